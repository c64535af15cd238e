/*
 * Pins the Japanese and English grade tables and the lookup that reads them. The first test works
 * on the raw arrays, checking fingerprints, row widths and the cells both languages must share.
 * The second goes through getCountData and checks finished rows, the top grade and numbers just
 * outside the table. Neither test changes any state, so their order does not matter.
 */
#include "tables/rules/DataCount.h"

#include <gtest/gtest.h>

#include "tests/tables/rules/RowExpect.h"
#include "tests/tables/rules/TableCheck.h"

namespace {

using tables::cellInt;
using tables::rules::rowWidth;

TEST(DataCountTest, TablesHaveTheirShapeAndContent) {
    EXPECT_EQ(rules_test::fingerprint(DataCount::count_data), 0x0cafaf77abc2d385ull);
    EXPECT_EQ(rules_test::fingerprint(DataCount::count_data_E), 0x5292c123d2a1ebe0ull);
    for (std::size_t grade = 0; grade < std::size(DataCount::count_data); ++grade) {
        const auto& row = DataCount::count_data[grade];
        const auto& twin = DataCount::count_data_E[grade];
        EXPECT_EQ(cellInt(row[0]), static_cast<int>(grade));
        // Grade 14 is one cell short in the Japanese table while its twin has the full five, so
        // the width is measured row by row and not taken from the array type.
        EXPECT_EQ(rowWidth(row), grade == 14 ? 4u : 5u) << grade;
        EXPECT_EQ(rowWidth(twin), 5u) << grade;
        EXPECT_STREQ(twin[0], row[0]);
        EXPECT_STREQ(twin[1], row[1]);
        // Up to grade 13 cell 3 is a number and must agree in both languages. In grade 14 it is a
        // sentence, which differs by language.
        if (grade < 14) {
            EXPECT_STREQ(twin[3], row[3]) << grade;
        }
    }
    // Promotion needs grow with every grade.
    for (std::size_t grade = 1; grade < 14; ++grade) {
        EXPECT_GT(tables::cellLong(DataCount::count_data[grade][3]), tables::cellLong(DataCount::count_data[grade - 1][3]));
    }
}

TEST(DataCountTest, LookUpOfGradesAndTheTopRow) {
    rules_test::expectRow(DataCount::getCountData(0, 14), {"14", "0", "最高位", "現在の最高等級"});
    rules_test::expectRow(DataCount::getCountData(1, 14), {"14", "0", "Highest", "Current highest grade", ""});
    rules_test::expectRow(DataCount::getCountData(0, 13), {"13", "20000", "ダスクヘルム", "1000000000", ""});
    EXPECT_EQ(DataCount::getCountData(1, 13)[2], "Duskhelm");
    EXPECT_EQ(DataCount::getCountData(1, 12)[2], "Special Level 1: Platina Adventurer");
    EXPECT_EQ(DataCount::getCountData(0, 12)[2], "特1級：銀羽冒険者");
    EXPECT_EQ(DataCount::getCountData(1, 6)[2], "4th:Yellow wing adventurer");
    // A language id other than 0 and 1 still gets a filled row.
    EXPECT_EQ(DataCount::getCountData(5, 7)[1], "100");
    for (const int language_id : {0, 1}) {
        EXPECT_TRUE(rules_test::isEmptyRow(DataCount::getCountData(language_id, 15)));
        EXPECT_TRUE(rules_test::isEmptyRow(DataCount::getCountData(language_id, -1)));
    }
}

}  // namespace
