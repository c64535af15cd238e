/*
 * Checks the dialogue part of the Japanese and English comment tables against values typed in by
 * hand. Both tables are built once, on first use, and then read by the tests through shared const
 * references, so the tests leave no state behind and can run in any order. A group number picks a
 * list of entries, an entry number picks a text, and a ';' inside a text parts its alternatives.
 * The tests go from entry counts through the form of the texts to exact wording. They index
 * entries directly, so a change in group sizes has to be carried into the numbers here as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tables/text/TextTables.h"

namespace {

using tables::text::TextGroups;

// The local static is built at the first call and handed out by reference afterwards, so the
// references and pointers the tests take stay valid for the whole run. en() works the same way.
const TextGroups& ja() {
    static const TextGroups table = tables::text::buildCommentsJ();
    return table;
}
const TextGroups& en() {
    static const TextGroups table = tables::text::buildCommentsE();
    return table;
}

// The ';'-separated alternatives of an entry, empty pieces included.
std::vector<std::string> pieces(const std::string& entry) {
    // Starting with one empty string keeps back() valid from the first character on. It also makes
    // the result one longer than the number of ';': "a;;b" gives "a", "" and "b", and an empty
    // entry gives a single empty piece rather than none.
    std::vector<std::string> out(1);
    for (const char c : entry) {
        if (c == ';') {
            out.emplace_back();
        } else {
            out.back().push_back(c);
        }
    }
    return out;
}

bool isDialogueGroup(int group) { return group <= 39 && group != 14; }

// Sizes are kept per language because the two tables may differ: group 21 has 20 Japanese entries
// but 16 English ones.
struct GroupSize {
    int group;
    std::size_t japanese;
    std::size_t english;
};

// One row for each group that isDialogueGroup accepts, 39 in all, with the groups of size 0 listed
// too so that text added to them is noticed. Groups 19, 20, 29 and 31 have one Japanese entry more
// than English and group 21 has four more, which makes the difference of 8 between the totals 322
// and 314.
constexpr GroupSize kSizes[] = {
    {0, 6, 6},    {1, 5, 5},    {2, 12, 12},  {3, 3, 3},    {4, 11, 11},  {5, 5, 5},    {6, 4, 4},
    {7, 14, 14},  {8, 20, 20},  {9, 2, 2},    {10, 9, 9},   {11, 3, 3},   {12, 5, 5},   {13, 19, 19},
    {15, 3, 3},   {16, 7, 7},   {17, 11, 11}, {18, 16, 16}, {19, 13, 12}, {20, 26, 25}, {21, 20, 16},
    {22, 6, 6},   {23, 18, 18}, {24, 24, 24}, {25, 0, 0},   {26, 19, 19}, {27, 1, 1},   {28, 8, 8},
    {29, 6, 5},   {30, 13, 13}, {31, 13, 12}, {32, 0, 0},   {33, 0, 0},   {34, 0, 0},   {35, 0, 0},
    {36, 0, 0},   {37, 0, 0},   {38, 0, 0},   {39, 0, 0},
};

TEST(DialogueGroups, EveryGroupHasItsEntryCountInBothLanguages) {
    // ASSERT rather than EXPECT, because the loop below indexes the tables by group number and
    // must not run on a shorter table. The 83 groups are the 39 listed above, group 14 and the 43
    // step groups.
    ASSERT_EQ(ja().size(), 83u);
    ASSERT_EQ(en().size(), 83u);
    std::size_t totalJ = 0;
    std::size_t totalE = 0;
    for (const GroupSize& size : kSizes) {
        SCOPED_TRACE("group " + std::to_string(size.group));
        EXPECT_EQ(ja()[size.group].size(), size.japanese);
        EXPECT_EQ(en()[size.group].size(), size.english);
        // The totals add up the real sizes, not the expected ones, so they also guard kSizes
        // itself: if the row of a group with entries were dropped, its entries would be absent
        // from the sum.
        totalJ += ja()[size.group].size();
        totalE += en()[size.group].size();
    }
    // Everything but the area and step remarks.
    EXPECT_EQ(totalJ, 322u);
    EXPECT_EQ(totalE, 314u);
}

// Splitting covers both cases in the name, since an empty entry comes back as one empty piece. A
// leading, trailing or doubled ';' fails in the same way.
TEST(DialogueGroups, NoEntryIsEmptyOrHasAnEmptyAlternative) {
    for (int group = 0; group < 83; ++group) {
        if (!isDialogueGroup(group)) continue;
        for (const TextGroups* table : {&ja(), &en()}) {
            const auto& entries = (*table)[group];
            for (std::size_t n = 0; n < entries.size(); ++n) {
                for (const std::string& piece : pieces(entries[n])) {
                    EXPECT_FALSE(piece.empty()) << "entry " << group << "/" << n << ": \"" << entries[n] << "\"";
                }
            }
        }
    }
}

// Covers only the groups listed, whose entry 0 is a heading line of its own. Groups such as 13,
// where entry 0 is the sentence ending " has appeared!", are left out.
TEST(DialogueGroups, SpeakerEntryEndsWithLineBreak) {
    for (const int group : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15, 16, 17, 18, 19, 20, 21, 22, 23, 29, 31}) {
        SCOPED_TRACE("group " + std::to_string(group));
        for (const TextGroups* table : {&ja(), &en()}) {
            const std::string& speaker = (*table)[group][0];
            // back() on an empty string is undefined, so the test stops here before reaching it.
            ASSERT_FALSE(speaker.empty());
            EXPECT_EQ(speaker.back(), '\n');
            EXPECT_EQ(speaker.find('\n'), speaker.size() - 1);
        }
    }
}

// The two counts are numbers of pieces, so each is one more than the number of ';' in the text.
struct Alternatives {
    int group;
    int entry;
    std::size_t japanese;
    std::size_t english;
};

// Counts may differ by language: entry 1/4 splits into 24 Japanese pieces and 16 English ones. A 1
// states that the entry has no ';' at all. Entries not listed here are not checked for their
// count.
constexpr Alternatives kAlternatives[] = {
    {0, 1, 1, 1},   {0, 5, 2, 2},   {1, 4, 24, 16}, {2, 2, 5, 5},   {3, 1, 2, 2},   {3, 2, 1, 1},
    {4, 3, 8, 8},   {7, 1, 1, 1},   {11, 1, 1, 1},  {11, 2, 3, 3},  {16, 1, 19, 13}, {16, 6, 11, 8},
    {17, 1, 3, 3},  {17, 8, 1, 1},  {18, 13, 5, 5}, {19, 1, 1, 1},  {19, 4, 1, 1},  {23, 1, 3, 3},
    {23, 2, 4, 4},  {23, 3, 2, 2},  {23, 4, 3, 3},  {23, 5, 2, 2},  {23, 6, 3, 3},  {23, 7, 3, 3},
    {23, 8, 1, 1},  {23, 9, 1, 1},  {23, 10, 2, 2}, {23, 11, 3, 2}, {23, 12, 1, 1}, {23, 13, 3, 3},
    {23, 17, 1, 1},
};

TEST(DialogueGroups, RandomEntriesHoldTheirNumberOfAlternatives) {
    for (const Alternatives& alt : kAlternatives) {
        SCOPED_TRACE("entry " + std::to_string(alt.group) + "/" + std::to_string(alt.entry));
        EXPECT_EQ(pieces(ja()[alt.group][alt.entry]).size(), alt.japanese);
        EXPECT_EQ(pieces(en()[alt.group][alt.entry]).size(), alt.english);
    }
    // The settings greeting keeps its two Japanese sentences in one piece.
    EXPECT_NE(ja()[19][1].find(','), std::string::npos);
}

// Holds an entry's full text in both languages, so an entry can be listed only if it exists in
// both tables.
struct Cell {
    int group;
    int entry;
    const char* japanese;
    const char* english;
};

// Texts the screens join or show as they stand, odd blanks and spellings included.
const Cell kCells[] = {
    {0, 3, "ふむふむ、", "Hmmmm "},
    {2, 5, "気配がない", "No sign at all"},
    {2, 11, "そこかしこで地響きが！", "There is a sound of the earth!"},
    {4, 6, "職業レベルアップしたよ！", ", your Job level up!"},
    {4, 10, "ドドドドドドドドドドド！！", "DoDoDoDoDoDoDoDo!!"},
    {7, 7, "クリスタルを持っていれば、「魔法のアミュレット」に新たなルーンを刻んでやろう。\n刻めば刻むほどルーンは効果を発揮するぞ。",
     "If you have a crystal, let's carve a new Rune into the 'magic amulet'.\nThe more you carve, the more effective the Runes will be. "},
    {8, 1,
     "よく参られた！汝に神のご祝福を！\n何の御用かな？\n\n神に供物を捧げると、奇跡がそなたの過去の全滅数を減らせるだろう！\n\nまたコインを寄進すると魂を集めてヴァルハラに送ってやろう！",
     "Well visited! Bless you God!\nWhat do you want?"},
    {8, 17, "ヴァルハラを呼び寄せるには、", "To summon Valhalla,donate "},
    {8, 18, "コインを寄進するのだ。さすればさまよう魂たちでヴァルハラを呼びよてやろう！",
     " coins. Let's call Valhalla with the wandering souls!"},
    {8, 19, "ヴァルハラ魂充填率：", "Valhalla soul filling rate "},
    {9, 0, "？？？？\n", "???\n"},
    {13, 0, "があらわれた！！", " has appeared!"},
    {13, 1, "BOSS", "BOSS"},
    {13, 13, "モンスターパレードだ！", "Monster Parade!"},
    {13, 14, "の攻撃で", "'s attack! "},
    {13, 18, "冒険者たちに祝福あれ！！！", "Bless the adventurers!!"},
    {15, 0, "地獄の門番\n", "Hel's gatekeeper\n"},
    {16, 3,
     "ステージをクリアすると安全な結界の中でキャンプができますよ！\n焚き火で体を暖めて回復しましょう！\nちなみに「自動出発」をONにすると回復後に自動的に出発しますよ！",
     "If you clear the stage, you can camp in a safe barrier!\nLet's warm your body with a bonfire and recover!\nBy the way, if "
     "you turn on 'Automatic departure', you will automatically start after recovery! "},
    {17, 5, "盗賊は", "Thief"},
    {17, 6, "G手に入れた。", "G got it."},
    {18, 1, "さん、レベルアップおめでとうございます！", ", Congratulations on leveling up!"},
    {19, 11, "システムデータが正しい形式ではありません！", "System data is not in the correct format!"},
    {22, 4, "・・・", "···"},
    {23, 8, "の方角からか地響きが鳴り響いています！\nモンスターたちが集結しているようです！",
     ", the sound of the earth is ringing!\nIt seems that monsters are gathering!"},
    {23, 14, "さあ、冒険です！\nどんどんいきましょう！", "さあ、冒険です！\nどんどんいきましょう！"},
    {24, 9, ",や空白を入れないでください。", "Please do not put, in the password."},
    {24, 23, "登録に失敗しました。画面を閉じてから再度実行してください。", "Failed to save. Please close the screen and try again."},
    {27, 0, "自動周回の効果(周回時、コイン2枚消費)：\n・クリア時、同じステージを自動周回\n・クリア時広告非表示",
     "Effect of automatic lap (2 coin is consumed during lap): \n・ When clearing, the same stage is automatically lapped \n・ No "
     "ads when cleared"},
    {31, 9, "が必要", "Need"},
    {31, 10,
     "転生すると・・・\n・レベル1に戻ります\n・転生回数が増えます\n・主人公の転生回数により、刻める最大ルーン数が増えます\n・最大転生"
     "レベルが高いほど取得経験値が増えます\n・転生するレベルにより能力を引継ぎます((レベル/100)%)",
     "When reincarnated ...\n・Return to Level 1\n・The number of incarnations will increase\n・The maximum number of runes that "
     "can be engraved increases depending on the number of reincarnations of the main character. \n・The higher the "
     "reincarnation level, the more experience points you will get.\n・The ability will be taken over depending on the "
     "reincarnation level"},
    {31, 11, "お主が修行を行うんだな！転生する覚悟はいいか？", "Your training is done! Are you ready to reincarnate?"},
};

// The comparison is on whole strings, byte for byte, so a blank at the end counts: the English 7/7
// and 16/3 both end in one. Joined texts such as 8/17 and 8/18 carry the blanks on either side of
// the number put between them.
TEST(DialogueGroups, QuotedCellsStandLetterForLetter) {
    for (const Cell& cell : kCells) {
        SCOPED_TRACE("entry " + std::to_string(cell.group) + "/" + std::to_string(cell.entry));
        EXPECT_EQ(ja()[cell.group][cell.entry], cell.japanese);
        EXPECT_EQ(en()[cell.group][cell.entry], cell.english);
    }
}

// The extra Japanese entry has index 12, while the English groups 19 and 31 end at index 11.
// Keeping it last lets the indexes 0 to 11 be used for either language; placed earlier, it would
// shift the entries after it against the English ones.
TEST(DialogueGroups, JapaneseOnlyEntriesStandAtTheEndOfTheirGroups) {
    EXPECT_EQ(ja()[19][12], "データのバージョンが正しくありません！");
    EXPECT_EQ(ja()[31][12], "おおお、主は転生を極めておる・・・それ以上は転生できぬぞ！");
    // The English entry before them is the last English one.
    EXPECT_EQ(en()[19].back(), "System data is not in the correct format!");
    EXPECT_EQ(en()[31].back(), "Your training is done! Are you ready to reincarnate?");
}

// Each entry is compared with its twin in the same language, so rewording one text of a pair means
// rewording the other in both tables.
TEST(DialogueGroups, RepeatedEntriesMatchTheirTwins) {
    struct Twin {
        int group;
        int entry;
        int twinGroup;
        int twinEntry;
    };
    const Twin twins[] = {
        {1, 2, 1, 1}, {11, 1, 1, 3}, {5, 2, 5, 1}, {6, 2, 6, 1}, {6, 3, 6, 1}, {7, 10, 7, 3},
        {7, 11, 7, 4}, {23, 15, 23, 14}, {23, 16, 23, 14}, {26, 0, 18, 2},
    };
    for (const Twin& twin : twins) {
        SCOPED_TRACE("entry " + std::to_string(twin.group) + "/" + std::to_string(twin.entry));
        EXPECT_EQ(ja()[twin.group][twin.entry], ja()[twin.twinGroup][twin.twinEntry]);
        EXPECT_EQ(en()[twin.group][twin.entry], en()[twin.twinGroup][twin.twinEntry]);
    }
    // The pub master's entry 2 is the second line of entry 1 on its own.
    EXPECT_EQ(ja()[3][2], pieces(ja()[3][1])[1]);
    // Index 1 is the second alternative, and it exists because 3/1 splits into two pieces, as
    // kAlternatives states.
    EXPECT_EQ(en()[3][2], pieces(en()[3][1])[1]);
}

TEST(DialogueGroups, MilkDrinkerTipsRunUpToHisLastLineInEachLanguage) {
    // Tips open with the same question; the closing line about the milk does not,
    // so a lost or extra tip shows up as a shifted last line.
    const std::string questionJ = "知っているかね？\n";
    const std::string questionE = "Do you know?\n";
    // Entries 0 and 1 are no tips and the last entry is the closing line, so the loop runs over 2
    // to 24 in Japanese and 2 to 23 in English. Writing n + 1 < size() instead of n < size() - 1
    // avoids unsigned wrap-around on an empty group. rfind with position 0 can match only at the
    // start.
    for (std::size_t n = 2; n + 1 < ja()[20].size(); ++n) {
        EXPECT_EQ(ja()[20][n].rfind(questionJ, 0), 0u) << "ja 20/" << n;
    }
    for (std::size_t n = 2; n + 1 < en()[20].size(); ++n) {
        EXPECT_EQ(en()[20][n].rfind(questionE, 0), 0u) << "en 20/" << n;
    }
    // The closing lines are addressed by fixed numbers, 25 of 26 Japanese entries and 24 of 25
    // English ones, so adding a tip means raising these and the two star checks below.
    EXPECT_NE(ja()[20][25].rfind(questionJ, 0), 0u);
    EXPECT_NE(en()[20][24].rfind(questionE, 0), 0u);
    // The last tip, on skills, marks their names with a star in both languages.
    EXPECT_NE(ja()[20][24].find("★"), std::string::npos);
    EXPECT_NE(en()[20][23].find("★"), std::string::npos);
}

}  // namespace
