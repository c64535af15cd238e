/*
 * Covers the comment groups that the dialogue tests leave aside: the area remarks in group 14 and
 * the step remarks in groups 40 to 82, in both languages. Sizes come first, then the number of
 * alternatives, then the speakers' names that open the area remarks, and lastly which step remarks
 * are empty. Entries are numbered alike in the two languages, so one table of expectations serves
 * both, with separate values only where the texts differ.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tables/common/Cells.h"
#include "tables/text/DataName.h"

namespace {

using tables::text::TextGroups;

std::vector<std::string> alternatives(const std::string& entry) { return tables::splitCell(entry, ';'); }

// Matches the language numbers of DataName, with 1 for English; every other value gives the
// Japanese table.
const TextGroups& byLanguage(int language) {
    return language == 1 ? DataName::CommentE() : DataName::CommentJ();
}

constexpr int kFirstStepGroup = 40;
// Position i stands for group 40 + i: the second value, 11, is the size of group 41, and the last
// of the 43 values belongs to group 82. A value inserted in the middle would shift all groups
// after it.
constexpr int kStepGroupSizes[] = {
    4, 11, 3, 4, 4, 5, 4, 4, 3, 5,  // 40-49
    4, 6,  6, 6, 5, 7, 5, 5, 2, 4,  // 50-59
    2, 3,  6, 3, 5, 4, 4, 4, 5, 5,  // 60-69
    3, 4,  4, 4, 3, 4, 3, 3, 4, 4,  // 70-79
    4, 3,  3,                       // 80-82
};

TEST(RemarkGroupsTest, AreaAndStepGroupsHaveTheirSizesInBothLanguages) {
    for (const int language : {0, 1}) {
        const TextGroups& groups = byLanguage(language);
        // Stops the test before the groups are indexed by number below.
        ASSERT_EQ(groups.size(), 83u);
        EXPECT_EQ(groups[14].size(), 138u) << "language " << language;
        std::size_t steps = 0;
        for (int i = 0; i < static_cast<int>(std::size(kStepGroupSizes)); ++i) {
            const int group = kFirstStepGroup + i;
            // The size is checked through getCommentNum, while the sum below reads the table
            // itself, so the two ways in have to agree on the total of 184.
            EXPECT_EQ(DataName::getCommentNum(language, group), kStepGroupSizes[i])
                << "language " << language << ", group " << group;
            steps += groups[static_cast<std::size_t>(group)].size();
        }
        EXPECT_EQ(steps, 184u) << "language " << language;
    }
}

// Area remarks with more than one alternative: {entry, Japanese, English}.
// Every entry not listed has exactly one.
const std::map<int, std::pair<std::size_t, std::size_t>> kAlternatives = {
    {4, {4, 4}},   {6, {3, 3}},   {7, {2, 2}},   {11, {2, 2}},  {12, {3, 4}},  {17, {4, 4}},  {24, {5, 5}},
    {32, {2, 2}},  {35, {2, 2}},  {51, {3, 3}},  {66, {3, 3}},  {67, {3, 3}},  {74, {4, 4}},  {78, {3, 3}},
    {79, {3, 3}},  {81, {3, 3}},  {82, {3, 3}},  {87, {3, 3}},  {88, {3, 3}},  {90, {4, 4}},  {91, {3, 3}},
    {95, {2, 2}},  {98, {3, 3}},  {99, {3, 3}},  {102, {2, 2}}, {105, {5, 4}}, {106, {2, 2}}, {112, {2, 2}},
    {122, {6, 4}}, {123, {4, 4}}, {124, {4, 4}}, {125, {3, 3}}, {131, {3, 3}}, {134, {3, 3}}, {135, {3, 3}},
};

TEST(RemarkGroupsTest, AreaRemarksHaveTheirAlternativesAndNoneEmpty) {
    // Entries 68 and 69 must be empty in both languages. They leave the loop early because the
    // check further down rejects empty pieces.
    const std::set<int> emptyEntries = {68, 69};
    for (const int language : {0, 1}) {
        const auto& area = byLanguage(language)[14];
        for (int i = 0; i < static_cast<int>(area.size()); ++i) {
            const std::string& entry = area[static_cast<std::size_t>(i)];
            if (emptyEntries.count(i)) {
                EXPECT_EQ(entry, "") << "14/" << i;
                continue;
            }
            const auto found = kAlternatives.find(i);
            // An entry not in the map must have exactly one piece, so a stray ';' in any other
            // area remark fails. Entry 12 is listed as {3, 4} and gives 3 for Japanese and 4 for
            // English; entry 5 is not listed and gives 1.
            const std::size_t expected = found == kAlternatives.end()
                                             ? 1
                                             : (language == 0 ? found->second.first : found->second.second);
            const auto pieces = alternatives(entry);
            EXPECT_EQ(pieces.size(), expected) << "language " << language << ", 14/" << i;
            for (const auto& piece : pieces)
                EXPECT_FALSE(piece.empty()) << "language " << language << ", 14/" << i;
        }
    }
}

// The English name comes before the Japanese one here, the other way round from the counts in
// kAlternatives.
struct Speaker {
    int entry;
    const char* english;
    const char* japanese;
};

TEST(RemarkGroupsTest, EveryAlternativeOfAPersonsLineStartsWithTheSpeaker) {
    const Speaker speakers[] = {
        {3, "Kingdom Soldier Earth", "王国兵士アース"},
        {6, "Village chief", "村長"},
        {11, "Warrior", "武闘家"},
        {14, "Kingdom Scout Blast", "王国偵察兵ブラスト"},
        {17, "Hunter", "狩長"},
        {24, "Thief head", "盗賊頭"},
        {29, "Kingdom Tenma Soldier Theta", "王国天馬兵シータ"},
        {32, "Chief of the Tribe", "部族長"},
        {35, "Stone board", "石板"},
        {38, "Kingdom Dragoon Knigt Douglas", "王国竜騎兵ダグラス"},
        {40, "King Bamyan", "バミャン王"},
        {42, "King Bamyan", "バミャン王"},
        {45, "Captain", "船長"},
        {47, "Captain", "船長"},
        {51, "Master", "マスター"},
        {53, "商人", "商人"},
        {59, "Kingdom Wizard Ellen", "王国魔術師エレン"},
        {66, "Island fisherman", "島の漁師"},
        {71, "Kingdom engineer Flugel", "王国技師フリューゲル"},
        {74, "Sheep man", "羊男"},
        {78, "Samurai Master", "サムライマスター"},
        {81, "Satocho", "里長"},
        {84, "Kingdom covert guy", "王国隠密ガイ"},
        {87, "王国呪術師ホーリン", "王国呪術師ホーリン"},
        {95, "Stone board", "石板"},
        {98, "Mayor Dwarf", "ドワーフ村長"},
        {102, "Stone board", "石板"},
        {105, "Ancient civilizations", "古代文明人"},
        {110, "Kingdom Jäger Yzak", "王国猟兵イザーク"},
        {112, "Stone board", "石板"},
        {116, "Forest of Lost", "迷いの森"},
        {117, "Forest of Lost", "迷いの森"},
        {122, "Seaman O Taka", "海人オ・タカ"},
        {124, "Master", "里長"},
        {130, "Ancient people excavating.", "発掘している古代人"},
        {134, "Magic King Wapar", "魔法王ワパール"},
        {136, "Information board tinged with magic power", "魔力を帯びた案内板"},
    };
    for (const Speaker& s : speakers) {
        for (const int language : {0, 1}) {
            // The line break belongs to the prefix, so the name has to fill the first line:
            // "Captain" would not be accepted for a line that reads "Captain Hook". Each
            // alternative is tested by itself because each must carry the name again, not just the
            // first.
            const std::string prefix = std::string(language == 1 ? s.english : s.japanese) + "\n";
            for (const auto& piece : alternatives(DataName::getComment(language, 14, s.entry))) {
                EXPECT_EQ(piece.rfind(prefix, 0), 0u)
                    << "language " << language << ", 14/" << s.entry << ": " << piece;
            }
        }
    }
}

TEST(RemarkGroupsTest, QuotedAreaTextsAndTwinAlternatives) {
    EXPECT_EQ(DataName::getComment(0, 14, 0), "フェアリー\n");
    EXPECT_EQ(DataName::getComment(1, 14, 0), "Fairy\n");
    EXPECT_EQ(DataName::getComment(0, 14, 115), "お金が足りませんよ！");
    EXPECT_EQ(DataName::getComment(1, 14, 115), "You don't have enough money!");
    // These spots say the same thing on the first two visits.
    for (const int entry : {79, 81, 82, 87, 88}) {
        for (const int language : {0, 1}) {
            const auto pieces = alternatives(DataName::getComment(language, 14, entry));
            // Both indexes below need two pieces, so the test stops here if the split gives fewer.
            // Further pieces are free to differ; entry 79, for instance, has three.
            ASSERT_GE(pieces.size(), 2u);
            EXPECT_EQ(pieces[0], pieces[1]) << "language " << language << ", 14/" << entry;
        }
    }
    // Both end notices are one text.
    for (const int language : {0, 1}) {
        EXPECT_EQ(DataName::getComment(language, 14, 56), DataName::getComment(language, 14, 94));
    }
}

// The set lists 25 of the 184 step remarks as {group, entry}, the same for both languages. The
// other 159 must hold text.
TEST(RemarkGroupsTest, StepRemarksAreEmptyExactlyWhereNoStageShowsThem) {
    const std::set<std::pair<int, int>> empty = {
        {61, 1}, {62, 1}, {62, 2}, {62, 3}, {64, 1}, {64, 2}, {64, 3}, {65, 1}, {65, 2},
        {66, 1}, {66, 2}, {68, 1}, {68, 2}, {68, 3}, {69, 2}, {69, 3}, {70, 1}, {71, 1},
        {71, 2}, {72, 1}, {72, 2}, {73, 1}, {73, 2}, {80, 1}, {80, 2},
    };
    for (const int language : {0, 1}) {
        const TextGroups& groups = byLanguage(language);
        for (int group = kFirstStepGroup; group <= 82; ++group) {
            const auto& entries = groups[static_cast<std::size_t>(group)];
            for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
                const std::string& text = entries[static_cast<std::size_t>(i)];
                // Comparing two truth values makes the check work both ways: a listed entry with
                // text fails, and so does an unlisted empty one. In group 61, which has three
                // entries, entry 1 must be empty while 0 and 2 must not be.
                EXPECT_EQ(text.empty(), empty.count({group, i}) == 1)
                    << "language " << language << ", " << group << "/" << i;
                // Step remarks have no alternatives, so the separator may not appear in them even
                // as punctuation.
                EXPECT_EQ(text.find(';'), std::string::npos)
                    << "language " << language << ", " << group << "/" << i;
            }
        }
    }
}

}  // namespace
