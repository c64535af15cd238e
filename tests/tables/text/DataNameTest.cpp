/*
 * Checks how texts are picked by language, group and entry, first on two tiny tables and then on
 * the real ones behind DataName. A missing English entry falls back to Japanese, but counts do not
 * fall back, so the two kinds of test differ on purpose. The last tests cover random picks from
 * texts split at ';'. They share the game's random generator, so they have to clear its script
 * before or after use.
 */
#include "tables/text/DataName.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/Random.h"
#include "tables/common/Cells.h"

namespace {

using tables::text::TextGroups;

// A small pair of tables: English group 0 is shorter and holds an empty
// entry, English lacks group 3 altogether, group 2 is empty in both.
const TextGroups kJapanese = {{"あ", "い", "う"}, {"か"}, {}, {"さ"}};
const TextGroups kEnglish = {{"a", ""}, {"ka"}, {}};

struct PickCase {
    int language;
    int group;
    int entry;
    const char* expected;
};

TEST(DataNameLookupTest, EnglishFallsBackOnlyWhereTheEntryIsMissing) {
    // Language 1 alone tries English first; 5, -1 and 2 read the Japanese table like 0 does.
    const PickCase cases[] = {
        {1, 0, 0, "a"},   // English entry
        {1, 0, 1, ""},    // English entry exists and is empty: no fallback
        {1, 0, 2, "う"},  // English group too short
        {1, 3, 0, "さ"},  // English group missing
        {0, 0, 1, "い"},
        {5, 0, 0, "あ"},
        {-1, 1, 0, "か"},
        {2, 0, 1, "い"},
        // Outside the Japanese table: the empty text, never the English one.
        {0, 0, 3, ""},
        {1, 2, 0, ""},
        {1, 4, 0, ""},
        {0, -1, 0, ""},
        {1, 0, -1, ""},
    };
    for (const PickCase& c : cases) {
        EXPECT_EQ(tables::text::pickEntry(kJapanese, kEnglish, c.language, c.group, c.entry), c.expected)
            << "language " << c.language << ", " << c.group << "/" << c.entry;
    }
}

struct CountCase {
    int language;
    int group;
    int expected;
};

TEST(DataNameLookupTest, CountsBelongToTheirLanguageOnly) {
    // An English group missing from its table counts 0, although its entry 3/0 can still be read
    // through the fallback. Unknown languages count 0 too, even though they read Japanese text, so
    // a count is no upper bound for readable entries.
    const CountCase cases[] = {
        {0, 0, 3}, {1, 0, 2},  {1, 3, 0}, {0, 3, 1},  {0, 2, 0},  {1, 2, 0},
        {5, 0, 0}, {-1, 0, 0}, {0, 4, 0}, {0, -1, 0}, {1, -1, 0},
    };
    for (const CountCase& c : cases) {
        EXPECT_EQ(tables::text::countEntries(kJapanese, kEnglish, c.language, c.group), c.expected)
            << "language " << c.language << ", group " << c.group;
    }
}

TEST(DataNameTest, DialogueFallsBackWhereTheEnglishGroupIsShorter) {
    // The English group 31 ends at entry 11.
    EXPECT_EQ(DataName::getCommentNum(1, 31), 12);
    // Without this, the comparison below could pass on two empty texts.
    EXPECT_FALSE(DataName::getComment(0, 31, 12).empty());
    EXPECT_EQ(DataName::getComment(1, 31, 12), DataName::getComment(0, 31, 12));
    // Entry 11 is the last of the 12 English ones, so it must still differ from the Japanese.
    EXPECT_NE(DataName::getComment(1, 31, 11), DataName::getComment(0, 31, 11));
    EXPECT_EQ(DataName::getComment(5, 13, 13), "モンスターパレードだ！");
    EXPECT_EQ(DataName::getCommentNum(5, 13), 0);
    EXPECT_EQ(DataName::getCommentNum(0, 21), 20);
    EXPECT_EQ(DataName::getCommentNum(1, 21), 16);
}

TEST(DataNameTest, FixedSymbolsAndTheirLabelTwins) {
    EXPECT_EQ(DataName::KAIGYOU, "\n");
    EXPECT_EQ(DataName::KUGIRI, ":");
    EXPECT_EQ(DataName::HATENA3, "???");
    EXPECT_EQ(DataName::HATENA6, "??????");
    EXPECT_EQ(DataName::SPACE1, " ");
    EXPECT_EQ(DataName::CRITICAL, "Critical!");
    EXPECT_EQ(DataName::GUARD, "Guard!");
    EXPECT_EQ(DataName::MISS, "Miss!");
    EXPECT_EQ(DataName::BARRIER, "Barrier!");
    // A single character, and the same one the random tests below split on.
    EXPECT_EQ(DataName::SP_VALUE, ';');
    EXPECT_EQ(DataName::SLASH, "/");
    EXPECT_EQ(DataName::TOUGOU_R, ">");
    EXPECT_EQ(DataName::TOUGOU_L, "<");
    // The label table repeats these symbols in both languages, so a constant and its label must
    // change together.
    for (const int language : {0, 1}) {
        EXPECT_EQ(DataName::getLabel(language, 2, 23), DataName::ON);
        EXPECT_EQ(DataName::getLabel(language, 2, 24), DataName::OFF);
        EXPECT_EQ(DataName::getLabel(language, 2, 51), DataName::Yajirushi_R);
        EXPECT_EQ(DataName::getLabel(language, 2, 52), DataName::Yajirushi_L);
        EXPECT_EQ(DataName::getLabel(language, 2, 154), DataName::BAI);
        EXPECT_EQ(DataName::getLabel(language, 2, 181), DataName::BAI);
    }
    EXPECT_EQ(DataName::Yajirushi_R, "→");
    EXPECT_EQ(DataName::Yajirushi_L, "←");
}

TEST(DataNameTest, RealTablesFollowTheLanguageRules) {
    // The English 2/49 exists and is empty, so the Japanese honorific is not used.
    EXPECT_EQ(DataName::getLabel(1, 2, 49), "");
    EXPECT_EQ(DataName::getLabel(0, 2, 49), "さん");
    EXPECT_EQ(DataName::getLabel(5, 2, 49), "さん");
    EXPECT_EQ(DataName::getLabelNum(5, 2), 0);
    EXPECT_EQ(DataName::getLabelNum(1, 17), 0);
    EXPECT_EQ(DataName::getLabelNum(0, 17), 0);
    EXPECT_EQ(DataName::getLabel(0, 17, 0), "");
    EXPECT_EQ(DataName::getCommentNum(1, 83), 0);
    // Empty even after the fallback, so the Japanese table offers no text here either.
    EXPECT_EQ(DataName::getComment(1, 83, 0), "");
    for (const int language : {0, 1}) EXPECT_EQ(DataName::getCommentNum(language, 25), 0);
    EXPECT_EQ(DataName::getComment(1, 14, 115), "You don't have enough money!");
    EXPECT_EQ(DataName::getComment(7, 14, 115), "お金が足りませんよ！");
    EXPECT_EQ(DataName::getCommentNum(7, 14), 0);
}

TEST(DataNameTest, RandomLabelDrawsEachGreetingOfItsLanguage) {
    const std::size_t pieces[] = {8, 5};  // Japanese, English
    for (const int language : {0, 1}) {
        const std::string whole = DataName::getLabel(language, 6, 8);
        const auto expected = tables::splitCell(whole, ';');
        // Runs before a script is set, so leaving the test here leaves none behind. It also shows
        // that both languages really have several pieces.
        ASSERT_EQ(expected.size(), pieces[language]);
        engine::Random& random = engine::Random::game();
        for (std::size_t i = 0; i < expected.size(); ++i) {
            // Scripts the next draw as i, which must select piece i; this way all pieces are
            // reached without relying on chance.
            random.scriptInts({static_cast<int>(i)});
            EXPECT_EQ(DataName::getRandomLabel(language, 6, 8), expected[i]) << "piece " << i;
        }
        // The generator is shared, so a leftover script could steer later draws.
        random.clearScript();
    }
    // A comma does not separate pieces: this one keeps both of its greetings.
    EXPECT_EQ(tables::splitCell(DataName::getLabel(0, 6, 8), ';')[1], "よろしくお願いします!,よろしくな！");
}

TEST(DataNameTest, RandomCommentIsUniformOverPiecesAndWholeWithoutThem) {
    engine::Random& random = engine::Random::game();
    // Clears any script first so that the draws follow the seed, and the fixed seed makes the
    // counts repeatable.
    random.clearScript();
    random.seed(7);
    // 14/6 is the village chief's line in three alternatives.
    std::map<std::string, int> seen;
    // 3000 draws over three pieces average 1000 each, and the tolerance of 150 accepts 850 to
    // 1150. That is almost six standard deviations (about 26), so an even generator passes easily.
    constexpr int kDraws = 3000;
    for (int i = 0; i < kDraws; ++i) ++seen[DataName::getRandomComment(0, 14, 6)];
    ASSERT_EQ(seen.size(), 3u);
    for (const auto& [piece, count] : seen) {
        // Finding the prefix at position 0 shows that each alternative carries the speaker's line
        // itself.
        EXPECT_EQ(piece.rfind("村長\n", 0), 0u) << piece;
        EXPECT_NEAR(count, kDraws / 3, 150) << piece;
    }
    // A text without a separator comes back whole, and an empty one comes back empty.
    EXPECT_EQ(DataName::getRandomComment(1, 14, 115), "You don't have enough money!");
    EXPECT_EQ(DataName::getRandomLabel(1, 2, 49), "");
}

}  // namespace
