/*
 * Follows numbers from one rule table into another and checks that they lead to a real entry. Each
 * test walks the raw rows of one table and asks the other table's lookup, where an empty record
 * means the number is unknown.
 */
#include <gtest/gtest.h>

#include <string>

#include "tables/common/Cells.h"
#include "tables/rules/DataCommon.h"
#include "tables/rules/DataMagic.h"
#include "tables/rules/DataMap.h"
#include "tables/rules/DataRune.h"
#include "tests/tables/rules/RowExpect.h"

namespace {

using rules_test::isEmptyRow;
using tables::cellInt;

TEST(RuleCrossRefTest, MapMusicNamesTheMapPieces) {
    for (const auto& row : DataMap::map_data) {
        const SoundRecord sound = DataCommon::getSoundData(cellInt(row[6]));
        // Stops the test here, because the name of an empty record would give a second, misleading
        // failure.
        ASSERT_FALSE(isEmptyRow(sound)) << "map " << row[0];
        // Searching backwards from position 0 can match just at the start, so this asks whether
        // the name begins with Map.
        EXPECT_EQ(sound[2].rfind("Map", 0), 0u) << "map " << row[0] << " plays " << sound[2];
    }
}

TEST(RuleCrossRefTest, MagicClassEffectsExistOrAreNone) {
    for (const auto& row : DataMagic::magic_class_data) {
        const int se_no = cellInt(row[5]);
        // -1 stands for no sound effect and has no entry to find.
        if (se_no == -1) continue;
        EXPECT_FALSE(isEmptyRow(DataCommon::getSEData(se_no))) << "class " << row[0];
    }
}

TEST(RuleCrossRefTest, InvestmentPrerequisitesAndTheStoneRuneExist) {
    for (const auto& row : DataCommon::invest_data) {
        const int prerequisite = cellInt(row[3]);
        if (prerequisite == -1) continue;
        EXPECT_FALSE(isEmptyRow(DataCommon::getInvestData(0, prerequisite))) << "investment " << row[1];
        // An investment that required itself could never have its prerequisite met. Its own number
        // is in cell 1, not cell 0.
        EXPECT_NE(prerequisite, cellInt(row[1]));
    }
    // Investment 3 hands out rune 10 at level 1.
    EXPECT_GE(DataRune::getRuneMaxLevel(10), 1);
}

}  // namespace
