#include "tables/common/RowIndex.h"

#include <gtest/gtest.h>

#include <cstddef>

#include "tables/common/Cells.h"
#include "tables/equipment/EquipmentTable.h"
#include "tables/rules/RuleRows.h"

namespace {

// Keys out of order, twice over, malformed (read as 0), blank, and a row too
// short to have the key column at all.
const char* const kRules[][3] = {
    {"a", "4", "x"}, {"b", "2", "x"}, {"c", "4", "x"}, {"d", "x1", "x"},
    {"e"},           {"f", " 7 ", ""}, {"g", "", "x"},  {"h", "0", "x"},
};
const char* const kEquipment[][2] = {{"3", "a"}, {"1", "b"}, {"3", "c"}, {"bad", "d"}, {"-1", "e"}, {"0", "f"}};

template <std::size_t Rows, std::size_t Width>
int scanned(const char* const (&table)[Rows][Width], int key, std::size_t column) {
    for (std::size_t i = 0; i < Rows; ++i) {
        if (column < tables::rules::rowWidth(table[i]) && tables::cellInt(table[i][column]) == key)
            return static_cast<int>(i);
    }
    return -1;
}

TEST(RowIndexTest, ALookUpFindsTheRowAScanFromTheTopWould) {
    for (int key = -3; key <= 9; ++key) {
        EXPECT_EQ(tables::rules::findRow(kRules, key, 1), scanned(kRules, key, 1)) << "key " << key;
        EXPECT_EQ(tables::rules::findRow(kRules, key, 0), scanned(kRules, key, 0)) << "key " << key;
        EXPECT_EQ(tables::equipment::findRow(kEquipment, key), scanned(kEquipment, key, 0)) << "key " << key;
    }
    // Spelled out: the first of twins, malformed and blank cells as 0, no row past the end.
    EXPECT_EQ(tables::rules::findRow(kRules, 4, 1), 0);
    EXPECT_EQ(tables::rules::findRow(kRules, 0, 1), 3);
    EXPECT_EQ(tables::rules::findRow(kRules, 7, 1), 5);
    EXPECT_EQ(tables::rules::findRow(kRules, 5, 1), -1);
    EXPECT_EQ(tables::equipment::findRow(kEquipment, 3), 0);
    EXPECT_EQ(tables::equipment::findRow(kEquipment, 0), 3);
    EXPECT_EQ(tables::equipment::findRow(kEquipment, -1), 4);
}

TEST(RowIndexTest, EachColumnOfATableHasAnIndexOfItsOwn) {
    // Column 2 holds no number anywhere: every row with it reads as 0.
    EXPECT_EQ(tables::rules::findRow(kRules, 0, 2), 0);
    EXPECT_EQ(tables::rules::findRow(kRules, 4, 2), -1);
    EXPECT_EQ(tables::rules::findRow(kRules, 4, 1), 0);
}

}  // namespace
