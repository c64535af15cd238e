/*
 * Checks how tables::resistanceValues turns a comma-separated cell into a fixed array of ints,
 * covering negative numbers, stray blanks and cells with too few readable parts.
 */
#include "tables/equipment/EquipmentRecord.h"

#include <gtest/gtest.h>

namespace {

using Values = std::array<int, tables::kResistanceValues>;

TEST(EquipmentRecordTest, ResistancesReadSevenBlankTolerantValues) {
    EXPECT_EQ(tables::resistanceValues("0,-2,0,0,0,0,0"), (Values{0, -2, 0, 0, 0, 0, 0}));
    EXPECT_EQ(tables::resistanceValues("-10,-10,-10,-10,-999,-10,0"), (Values{-10, -10, -10, -10, -999, -10, 0}));
    // Blanks before a comma or at the end of the cell must not spoil the number: "5 " still reads
    // as 5.
    EXPECT_EQ(tables::resistanceValues("5 ,10,10,10,10,10,80"), (Values{5, 10, 10, 10, 10, 10, 80}));
    EXPECT_EQ(tables::resistanceValues("0  ,30,-20,-20,0,0,80"), (Values{0, 30, -20, -20, 0, 0, 80}));
    EXPECT_EQ(tables::resistanceValues("0,99,0,-99,0,0,50 "), (Values{0, 99, 0, -99, 0, 0, 50}));
    // Short or malformed cells read the missing values as 0.
    EXPECT_EQ(tables::resistanceValues("1,x"), (Values{1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(tables::resistanceValues(""), (Values{}));
}

}  // namespace
