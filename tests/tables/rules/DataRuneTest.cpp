/*
 * Checks the rune table and its English twin, the lookup over both, and the cost and level limit
 * of carving. Shape and content are checked on the raw arrays, the rest through the functions,
 * including rune numbers just outside the table.
 */
#include "tables/rules/DataRune.h"

#include <gtest/gtest.h>

#include "tests/tables/rules/RowExpect.h"
#include "tests/tables/rules/TableCheck.h"

namespace {

TEST(DataRuneTest, TablesHaveTheirShapeAndContent) {
    EXPECT_TRUE(rules_test::numberedRowsOfWidth(DataRune::rune_data, 7));
    EXPECT_TRUE(rules_test::numberedRowsOfWidth(DataRune::rune_data_E, 3));
    EXPECT_EQ(rules_test::fingerprint(DataRune::rune_data), 0x481c75879efa2afaull);
    EXPECT_EQ(rules_test::fingerprint(DataRune::rune_data_E), 0xceb5406a34e961d8ull);
}

TEST(DataRuneTest, LookUpLaysEnglishNameAndDescription) {
    // Slots 2 and 6 take the English text; the numbers between them come from the main table.
    rules_test::expectRow(DataRune::getRuneData(1, 5), {"5", "0", "Magic flute", "10", "200", "0,0",
                                                        "Increases the frequency of appearance of enemies"});
    rules_test::expectRow(DataRune::getRuneData(0, 25), {"25", "0", "時空", "1", "1", "0,0", "刻むと戦闘速度変更が可能になる"});
    EXPECT_EQ(DataRune::getRuneData(2, 15)[2], "封毒");
    for (const int language_id : {0, 1}) {
        EXPECT_TRUE(rules_test::isEmptyRow(DataRune::getRuneData(language_id, 30)));
        EXPECT_TRUE(rules_test::isEmptyRow(DataRune::getRuneData(language_id, -1)));
    }
}

TEST(DataRuneTest, CarvingCostsGrowWithTheCarvedLevel) {
    struct CostCase {
        int rune_no;
        int rune_level;
        int cost;
    };
    // The cost is a price per level times the level: rune 29 costs 200 a level, so level 99 gives
    // 19800. Level 0 and unknown runes cost 0.
    const CostCase cases[] = {
        {29, 1, 200}, {29, 99, 19800}, {0, 9, 90}, {6, 19, 19}, {25, 1, 1}, {30, 5, 0}, {-1, 5, 0}, {29, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DataRune::getRuneCarveCost(c.rune_no, c.rune_level), c.cost) << c.rune_no << " at " << c.rune_level;
    }
    // 200 times 2000000000 does not fit an int, so the result stops at the largest int and does
    // not wrap into a negative cost.
    EXPECT_EQ(DataRune::getRuneCarveCost(29, 2000000000), 2147483647);
    EXPECT_EQ(DataRune::getRuneMaxLevel(25), 1);
    EXPECT_EQ(DataRune::getRuneMaxLevel(29), 100);
    EXPECT_EQ(DataRune::getRuneMaxLevel(22), 300);
    EXPECT_EQ(DataRune::getRuneMaxLevel(30), 0);
}

}  // namespace
