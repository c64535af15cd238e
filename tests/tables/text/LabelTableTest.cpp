/*
 * Checks the label tables in both languages, through the whole tables and through the lookup
 * functions that take a language number, 0 for Japanese and 1 for English. The group sizes are
 * settled first, then single texts, then the use of ';' across all labels. Unlike the dialogue
 * tables, both languages have the same number of entries in every group, so one size list serves
 * for the two.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "tables/text/DataName.h"
#include "tables/text/TextTables.h"

namespace {

// The position in this list is the group number, and the sizes add up to the 495 checked below. A
// surplus value does not compile, while one too few leaves a 0 that shows up as a size mismatch.
constexpr int kGroupSizes[tables::text::kLabelGroups] = {11, 2, 195, 75, 3,  41, 29, 72, 15,
                                                         7,  4, 7,   10, 11, 7,  2,  4};

TEST(LabelTableTest, EveryGroupHasItsSizeInBothLanguages) {
    // The order matters: the index into this array is also passed to getLabelNum as the language.
    const tables::text::TextGroups* tables[] = {&DataName::LabelJ(), &DataName::LabelE()};
    for (int language = 0; language < 2; ++language) {
        const auto& groups = *tables[language];
        ASSERT_EQ(groups.size(), 17u);
        std::size_t total = 0;
        for (int g = 0; g < 17; ++g) {
            EXPECT_EQ(groups[g].size(), static_cast<std::size_t>(kGroupSizes[g]))
                << "language " << language << ", group " << g;
            // The same size is asked for through the lookup function, so the test also shows that
            // it picks the right language and group.
            EXPECT_EQ(DataName::getLabelNum(language, g), kGroupSizes[g]);
            total += groups[g].size();
        }
        EXPECT_EQ(total, 495u);
    }
}

struct Cell {
    int language;
    int group;
    int entry;
    const char* text;
};

// Blanks at either end are part of the text, as in "Ver " and " Rune", and so are unusual
// spellings. Tidying one of these labels in the table makes this test fail.
TEST(LabelTableTest, OddCellsStandLetterForLetter) {
    const Cell cells[] = {
        {0, 0, 0, "Duskhelm2"},
        {1, 0, 2, "Ver "},
        {0, 0, 7, "English[in dev]\n"},
        {1, 0, 7, "English[in dev]\n"},
        {0, 0, 3, "冒険開始\nセーブ01"},
        {0, 1, 1, "フェアリー"},
        {1, 2, 3, "[SET]"},
        {1, 2, 4, "/"},
        {1, 2, 5, "/"},
        {1, 2, 6, "/"},
        {0, 2, 4, "年"},
        {0, 2, 5, "月"},
        {0, 2, 6, "日"},
        {1, 2, 32, "ALL "},
        {0, 2, 32, "全"},
        {1, 2, 88, " Rune"},
        {1, 2, 111, "Manu"},
        {0, 2, 129, ""},
        {1, 2, 129, ""},
        {1, 2, 130, " Returning"},
        {0, 2, 130, "から帰還中・・・・"},
        {1, 2, 155, "Play "},
        {1, 2, 179, "YYYYMMDD"},
        {1, 2, 186, "] job is opend!"},
        {0, 2, 194, ""},
        {1, 2, 194, ""},
        {1, 3, 27, "Critical magnific"},
        {0, 3, 44, "パーティー\nステータス"},
        {0, 5, 12, "酒場doda亭"},
        {1, 5, 12, "Pub Dudadid"},
        {0, 5, 18, "duzod商店"},
        {1, 5, 18, "VadoVur Store"},
        {0, 5, 40, "飛空挺"},
        {0, 6, 3, "マスター\nちょうどこんな奴がみつかったぜ！\n一緒に冒険するのか？"},
        {1, 6, 21, "Master\nIf you go on an adventure together select it in 'Party organization'."},
        {1, 7, 66, "Esaza "},
        {0, 7, 66, "エサーザ"},
        {1, 11, 4, "Adventurer Monthly sallary"},
        {0, 11, 6, "モンスターパレード発生:"},
        {0, 12, 9, "ランダム"},
        {1, 13, 3, "1C → 10G"},
        {0, 13, 3, "1C→10G"},
        {1, 16, 3, "Cancel"},
    };
    for (const Cell& c : cells) {
        EXPECT_EQ(DataName::getLabel(c.language, c.group, c.entry), c.text)
            << "language " << c.language << ", " << c.group << "/" << c.entry;
    }
}

TEST(LabelTableTest, OnlyThePubGreetingHoldsAlternatives) {
    const tables::text::TextGroups* tables[] = {&DataName::LabelJ(), &DataName::LabelE()};
    for (const auto* groups : tables) {
        for (std::size_t g = 0; g < groups->size(); ++g) {
            for (std::size_t i = 0; i < (*groups)[g].size(); ++i) {
                // The comparison works in both directions: entry 6/8 must contain a ';' and no
                // other label may. A ';' used as plain punctuation in a label therefore fails
                // here.
                const bool greeting = g == 6 && i == 8;
                EXPECT_EQ((*groups)[g][i].find(';') != std::string::npos, greeting) << g << "/" << i;
            }
        }
    }
}

// Only the presence of a text is checked, so the wording of these five labels can change without
// touching this test.
TEST(LabelTableTest, TextsLeftToTheGameAreFilledIn) {
    for (const int language : {0, 1}) {
        EXPECT_FALSE(DataName::getLabel(language, 0, 1).empty());
        EXPECT_FALSE(DataName::getLabel(language, 2, 177).empty());
        EXPECT_FALSE(DataName::getLabel(language, 5, 36).empty());
        EXPECT_FALSE(DataName::getLabel(language, 15, 0).empty());
        EXPECT_FALSE(DataName::getLabel(language, 15, 1).empty());
    }
}

}  // namespace
