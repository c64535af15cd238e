/*
 * Checks how the cell helpers turn table text into ints, floats, pieces and drawn alternatives,
 * with the weight on what blank, malformed and out-of-range text yields.
 */
#include "tables/common/Cells.h"

#include <gtest/gtest.h>

#include "engine/Random.h"
#include "tables/common/TextRow.h"

namespace {

struct IntCase {
    const char* cell;
    int expected;
};

TEST(CellsTest, IntegersAreBlankTolerantAndZeroWhenMalformed) {
    // Malformed text gives 0, not its leading digits: "12a" is not read as 12. 99999999999 does
    // not fit a 32-bit int and also gives 0 rather than a clamped value.
    const IntCase cases[] = {
        {"12", 12}, {" 12 ", 12}, {"-1", -1}, {"+7", 7}, {"", 0},  {"  ", 0},
        {"1.5", 0}, {"x", 0},     {"12a", 0}, {"99999999999", 0},  {"\t3\t", 3},
    };
    for (const auto& c : cases) EXPECT_EQ(tables::cellInt(c.cell), c.expected) << '"' << c.cell << '"';
}

TEST(CellsTest, FloatsReadDecimalsIndependentOfLocale) {
    EXPECT_FLOAT_EQ(tables::cellFloat("0.5"), 0.5f);
    EXPECT_FLOAT_EQ(tables::cellFloat(" 1.25 "), 1.25f);
    EXPECT_FLOAT_EQ(tables::cellFloat("3"), 3.0f);
    EXPECT_FLOAT_EQ(tables::cellFloat("0,5"), 5.0f);  // "," groups digits, it is no decimal point
    EXPECT_FLOAT_EQ(tables::cellFloat("1,000.5"), 1000.5f);
    // A comma after the decimal point spoils the whole cell, so the result is 0 and not 1.5.
    EXPECT_FLOAT_EQ(tables::cellFloat("1.5,0"), 0.0f);
    EXPECT_FLOAT_EQ(tables::cellFloat(",5"), 0.0f);
    EXPECT_FLOAT_EQ(tables::cellFloat(""), 0.0f);
    // 1e40 is above the largest float, about 3.4e38, and must come back as 0, not infinity.
    EXPECT_FLOAT_EQ(tables::cellFloat("1e40"), 0.0f);
}

TEST(CellsTest, SplitKeepsEmptyPieces) {
    EXPECT_EQ(tables::splitCell("a,,b", ','), (std::vector<std::string>{"a", "", "b"}));
    // Splitting an empty cell still gives one piece, so taking piece 0 needs no size check.
    EXPECT_EQ(tables::splitCell("", ','), (std::vector<std::string>{""}));
    EXPECT_EQ(tables::splitCell("1/2", ','), (std::vector<std::string>{"1/2"}));
}

TEST(CellsTest, AlternativesAreDrawnFromTheGivenSource) {
    engine::Random random(1);
    // Scripted draws are used in order as piece indexes: 2 picks "c", then 0 picks "a".
    random.scriptInts({2, 0});
    EXPECT_EQ(tables::pickAlternative("a;b;c", random), "c");
    EXPECT_EQ(tables::pickAlternative("a;b;c", random), "a");
    EXPECT_EQ(tables::pickAlternative("whole", random), "whole");
}

TEST(CellsTest, RowCopiesLeaveTheRestEmpty) {
    const tables::TextRow row = tables::rowFrom(tables::RowCells{"0", "x", ""});
    EXPECT_EQ(row[1], "x");
    EXPECT_TRUE(row[2].empty());
    EXPECT_TRUE(row[98].empty());
}

}  // namespace
