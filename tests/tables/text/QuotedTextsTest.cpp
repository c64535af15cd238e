/*
 * Pins comment texts looked up through DataName by language, group and entry. Texts fixed as a
 * whole are compared in full. Entries holding several alternatives are split at the separator
 * first, and then either each piece is checked for its fixed opening and closing words or a single
 * piece is checked for its exact text. The expected texts sit in tables beside the loops that read
 * them, so a further text needs only a new row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tables/text/DataName.h"

// The lines the town's people and the fairy say on the screens, pinned letter
// for letter in each language: blanks, "・・・", "!!" and line breaks included.
namespace {

// These are the language numbers that DataName::getComment takes as its first argument.
constexpr int kJapanese = 0;
constexpr int kEnglish = 1;

// The order here is group, entry, language, while getComment wants the language first. All three
// are plain ints, so a mix-up compiles and merely looks up a different text.
struct Quoted {
    int group;
    int entry;
    int language;
    const char* text;
};

// Each row stands for one language, so a text can be pinned in one language alone: 1/1 has only an
// English row, 4/1 has both. Entries 1/1 and 1/2, like 1/3 and 11/1, are written out twice, so a
// change to such a text touches two rows.
const Quoted kWholeEntries[] = {
    // The town fairy's first words; entry 2 repeats entry 1.
    {1, 1, kEnglish,
     "Nice to meet you!\nYou are my master from today!\nI will do my best to do what I can, so I look forward to working "
     "with you in the future!\nLet's go to the bar to find companion!"},
    {1, 2, kEnglish,
     "Nice to meet you!\nYou are my master from today!\nI will do my best to do what I can, so I look forward to working "
     "with you in the future!\nLet's go to the bar to find companion!"},
    {1, 3, kEnglish, "Now, let's start the adventure!\nFirst, let's test our skills at the training ground!"},
    // The innkeeper.
    {4, 1, kJapanese, "こんにちは！ここは冒険者の宿だよ。\n疲れたら帰ってきてゆっくり休むんだよ。"},
    {4, 1, kEnglish, "Hello! Here'm inn of adventurers. Once tired\n'm rest slowly came back."},
    {4, 2, kJapanese, "お帰りなさい！\n今日も一日大変だったろうね！\nさあ、ゆっくりと休んでいきな。"},
    {4, 2, kEnglish, "Welcome back!\nIt must have been a tough day today!\nNow, let's take a rest."},
    // The librarian.
    {5, 1, kJapanese, "ここは王立魔道図書館です。今日は何をお探しですか？"},
    {5, 1, kEnglish, "This is the Royal Mage Library. What are you looking for today?"},
    // The high priest's revival lines.
    {8, 2, kJapanese, "復活ですな・・・・。\nおお、至高の神よ！今一度、たましいの門を開き、魂と肉体の道をつなげたまえ！"},
    {8, 2, kEnglish,
     "It's a resurrection ...\nOh, Supreme God! Open the gate of the soul once again and connect the way of the soul and "
     "the body!"},
    {8, 3, kJapanese, "復活ですな・・・・。\nおお、至高の神よ！なんとお金が足りていません！この者に金運を与えたまえ！"},
    {8, 3, kEnglish, "It's a resurrection ...\nOh, Supreme God! I don't have enough money! Give this person good luck!"},
    {8, 4, kJapanese, "復活ですな・・・・。\nおお、至高の神よ！なんとこの者は生きております。\nこのうつけ者に天罰テキメン！"},
    {8, 4, kEnglish, "It's a resurrection ...\nOh, the Supreme God! This person is alive.\nHe is a punishment for this god!"},
    // The owner of the playhouse.
    {10, 1, kJapanese,
     "よくきたワね！\nここでは骨抜きなるぐらい遊ぶことができるワよ！\nウフフフ・・・どんな遊びかはあなた次第ヨ！\nただレベル"
     "が下がるから遊びすぎには注意してね！"},
    {10, 1, kEnglish,
     "Wow, it's good!\nYou can play as much as you can water here!\nUfufufu ... It's up to you what kind of play!\nJust be "
     "careful not to play too much! "},
    {10, 5, kJapanese, "さあ、パーっと遊びましょう！！\n・・・・\n・・・・\n・・・・"},
    {10, 5, kEnglish, "Let's play with it !!\n・ ・ ・ ・\n・ ・ ・\n・ ・ ・ ・"},
    // The fairy at the gate; entry 1 is the town's 1/3.
    {11, 1, kEnglish, "Now, let's start the adventure!\nFirst, let's test our skills at the training ground!"},
    {11, 2, kEnglish,
     "The outskirts of town are kind of lonely...;It's out of town.\nWind is blowing.;There is a lot of land left on the "
     "outskirts of town ..."},
    // The gatekeeper of the dead.
    {15, 1, kJapanese, "まだあちらに行くのは早いようだな・・・。\nもう一度、その魂を元の世界に戻そう。"},
    {15, 1, kEnglish, "It seems like it's too early to go over there ...\nLet's return that soul to the original world again."},
    // The fairy on the result screen.
    {17, 2, kEnglish, "Thank you for your hard work!\nThis is the end of the training!\nAre you ready?\nLet's go out of town!"},
    {17, 3, kEnglish, "Thank you for your hard work!\nLet's go home here today!"},
    {17, 4, kEnglish,
     "Thank you for your hard work!\nTraining is in progress, but let's go home today!\nLet's do our best again!"},
    {17, 7, kEnglish, "Uh, let's admit the loss and start again ..."},
    // The guild receptionist.
    {22, 1, kJapanese,
     "いらっしゃいませ！\n冒険者ギルドでは職業の変更が可能となっております。\n各ギルドへの投資も受け付けております。\nギルドの"
     "レベルが上がると、その職業の最大レベルも上がったりしますよ！\nまたエリアへ投資するとさらに強力な敵が出現しますよ！"},
    {22, 1, kEnglish,
     "Welcome!\nYou can change jobs in the Adventurer's Guild.\nWe also accept investments in each guild.\nAs the guild "
     "level goes up, the maximum level of that job also increases. It will go up! "},
    // The fairy's holiday greetings.
    {30, 0, kEnglish, "A Happy New Year! Let's do our best this year!"},
    {30, 1, kEnglish, "It's getting colder and colder. Let's take a bath and warm up!"},
    {30, 2, kEnglish, "It's a hot pot when it's cold! Let's do a slime hot pot!"},
    {30, 3, kEnglish, "It's getting warmer! A lot of delicious insects are coming out!"},
    {30, 4, kEnglish, "Yes! Let's go on a picnic!"},
    {30, 5, kEnglish, "The stars are beautiful! I want to go to that star someday!"},
    {30, 6, kEnglish, "Half has passed this year too. It's early, isn't it?"},
    {30, 7, kEnglish, "Hot death! After all summer nights are limited to chilled slime!"},
    {30, 8, kEnglish, "It's still hot death! Let's cool it with ice magic!"},
    {30, 9, kEnglish, "The rice is delicious and I can't stop! The nuts are also delicious this season!"},
    {30, 10, kEnglish, "I eat too much and can't fly high! I have to eat three meals a day ..."},
    {30, 11, kEnglish, "This year is over! Let's have a year-end party together!"},
    {30, 12, kEnglish, "Finally this year is New Year's Eve! Thank you for coming next year!"},
    // The master of the rebirth dojo; note the double blank.
    {31, 1, kEnglish,
     "Adventurer, I'm here!\nYou can reincarnate by training at this dojo.\nBy the way, reincarnation training requires "
     "levels  and a reasonable cost."},
    {31, 5, kEnglish, "Now, let's practice!\nOra Ora Ora!\nAtatata!\nAchou!..."},
};

// Gives the label for failure messages, so that a failed row can be found without counting: group
// 4, entry 1 in English reads "comment 4/1 en".
std::string where(int group, int entry, int language) {
    return "comment " + std::to_string(group) + "/" + std::to_string(entry) +
           (language == kJapanese ? " ja" : " en");
}

TEST(QuotedTexts, WholeEntriesStandLetterForLetter) {
    for (const Quoted& quoted : kWholeEntries) {
        EXPECT_EQ(DataName::getComment(quoted.language, quoted.group, quoted.entry), quoted.text)
            << where(quoted.group, quoted.entry, quoted.language);
    }
}

// Splits at DataName's own separator constant. The vector starts with one empty piece, so a text
// without a separator comes back whole as a single piece, and a separator at the very end yields
// an empty last piece.
std::vector<std::string> alternatives(const std::string& entry) {
    std::vector<std::string> out(1);
    for (const char c : entry) {
        if (c == DataName::SP_VALUE) {
            out.emplace_back();
        } else {
            out.back().push_back(c);
        }
    }
    return out;
}

// Searching backwards from position 0 leaves index 0 as the only possible match, so the rest of
// the text is not scanned. An empty head always matches.
bool startsWith(const std::string& text, const std::string& head) { return text.rfind(head, 0) == 0; }
// The size test has to come first: with a tail longer than the text the subtraction would wrap
// around and compare would throw std::out_of_range.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Entries of which only some words are fixed: every alternative opens (and
// where given, closes) with them; the rest is the speaker's own.
struct Framed {
    int group;
    int entry;
    int language;
    // The exact number of alternatives the entry must split into, checked before any of their
    // words.
    std::size_t count;
    const char* head;
    // An empty string means that the closing words are free; endsWith accepts it for every text.
    const char* tail;
};

// In the two rows for 2/2 only the opening is fixed, while 17/1 fixes both ends and leaves the
// middle open. The wording between can be rewritten freely as long as the number of pieces stays.
const Framed kFramed[] = {
    {2, 2, kJapanese, 5, "冒険者よ、よく来た！", ""},
    {2, 2, kEnglish, 5, "Adventurer, welcome!", ""},
    {17, 1, kEnglish, 3, "Thank you for your hard work!", "Now, let's go home with the magic of returning!"},
};

TEST(QuotedTexts, FramedAlternativesOpenAndCloseWithTheirWords) {
    for (const Framed& framed : kFramed) {
        SCOPED_TRACE(where(framed.group, framed.entry, framed.language));
        const auto pieces = alternatives(DataName::getComment(framed.language, framed.group, framed.entry));
        // The loop below looks only at the pieces that are there, so a dropped alternative would
        // pass unseen without this count. Being an ASSERT, it ends the test at the first wrong row
        // and the rows after it are not looked at.
        ASSERT_EQ(pieces.size(), framed.count);
        for (const std::string& piece : pieces) {
            EXPECT_TRUE(startsWith(piece, framed.head)) << piece;
            EXPECT_TRUE(endsWith(piece, framed.tail)) << piece;
            // The piece must be strictly longer than its fixed words, so it has some text of its
            // own. "Adventurer, welcome!" is 20 bytes, so each English piece of 2/2 needs at least
            // 21. It also keeps head and tail from overlapping within a short piece. Sizes are in
            // bytes, on both sides alike, so Japanese text needs no special care.
            EXPECT_GT(piece.size(), std::string(framed.head).size() + std::string(framed.tail).size()) << piece;
        }
    }
}

TEST(QuotedTexts, QuotedAlternativesStandLetterForLetter) {
    // The innkeeper's first good morning of eight, in each language.
    for (const Quoted& first : {Quoted{4, 3, kJapanese, "おはよう！！\n今日も一日元気で頑張るんだよ！"},
                                Quoted{4, 3, kEnglish, "Good morning !!\nI'll do my best today as well !"}}) {
        const auto pieces = alternatives(DataName::getComment(first.language, first.group, first.entry));
        // Only the first of the eight pieces is pinned, so the other seven may change their
        // wording but not their number, and the first must keep its place.
        ASSERT_EQ(pieces.size(), 8u) << where(first.group, first.entry, first.language);
        EXPECT_EQ(pieces.front(), first.text) << where(first.group, first.entry, first.language);
    }
    // One of the town fairy's idle remarks.
    const auto idle = alternatives(DataName::getComment(kEnglish, 1, 4));
    // The remark may stand at any position among the alternatives, but it must be a whole piece:
    // std::find compares complete strings, so a longer text that contains it does not count.
    EXPECT_NE(std::find(idle.begin(), idle.end(), "Comeon storm!\nCall Lightning!\nThunder !!\n... Magical practice."),
              idle.end());
}

}  // namespace
