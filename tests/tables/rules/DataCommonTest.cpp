/*
 * Checks the common, sound, sound effect and investment tables together with their look-ups. The
 * raw arrays are tested first for width, content and key order; the later tests then call the
 * look-ups and compare single cells with known texts. Language 1 selects the English cells, other
 * languages get the Japanese ones, and a key without a row gives an empty row. The last test
 * covers which investments are on offer for a given list of holdings.
 */
#include "tables/rules/DataCommon.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/tables/rules/RowExpect.h"
#include "tests/tables/rules/TableCheck.h"

namespace {

using rules_test::isEmptyRow;
using tables::cellInt;
using tables::rules::rowWidth;

// Taking the table by reference keeps its dimensions in the type, so one function serves tables of
// different sizes. It stops at the first row whose width differs.
template <std::size_t Rows, std::size_t Width>
bool widthsAre(const char* const (&table)[Rows][Width], std::size_t width) {
    for (const auto& row : table) {
        if (rowWidth(row) != width) return false;
    }
    return true;
}

TEST(DataCommonTest, TablesHaveTheirShapeAndContent) {
    // The common tables get a plain width check because their rows start with a group and a number
    // within it, not with their own position in the table.
    EXPECT_TRUE(widthsAre(DataCommon::common_data, 13));
    EXPECT_TRUE(widthsAre(DataCommon::common_data_E, 7));
    EXPECT_TRUE(rules_test::numberedRowsOfWidth(DataCommon::sound_data, 5));
    EXPECT_TRUE(rules_test::numberedRowsOfWidth(DataCommon::se_data, 4));
    EXPECT_TRUE(rules_test::numberedRowsOfWidth(DataCommon::invest_data, 5));
    EXPECT_TRUE(rules_test::numberedRowsOfWidth(DataCommon::invest_data_E, 3));
    EXPECT_EQ(rules_test::fingerprint(DataCommon::common_data), 0xf5625d9aad8d3474ull);
    EXPECT_EQ(rules_test::fingerprint(DataCommon::common_data_E), 0x5f00476f35be5cc6ull);
    EXPECT_EQ(rules_test::fingerprint(DataCommon::sound_data), 0x933a1dc6e193483aull);
    EXPECT_EQ(rules_test::fingerprint(DataCommon::se_data), 0x69fd19c9108a5d9bull);
    EXPECT_EQ(rules_test::fingerprint(DataCommon::invest_data), 0xe5fb9410928e7f0full);
    EXPECT_EQ(rules_test::fingerprint(DataCommon::invest_data_E), 0xc47e6b8aab8f117eull);
}

// Walks the table once with a single running row index, so a missing, doubled or misplaced row
// shifts the keys that follow it and fails there.
TEST(DataCommonTest, CommonRowsAreGroupedInNumberOrderWithAlignedTwins) {
    // Adding a row to a group means raising its size here. The four groups make 8 + 5 + 13 + 8 =
    // 34 rows.
    const int group_sizes[] = {8, 5, 13, 8};
    std::size_t row = 0;
    for (int group = 0; group < 4; ++group) {
        for (int number = 0; number < group_sizes[group]; ++number, ++row) {
            EXPECT_EQ(cellInt(DataCommon::common_data[row][0]), group) << row;
            EXPECT_EQ(cellInt(DataCommon::common_data[row][1]), number) << row;
            // A twin must carry the same two keys at the same index as its Japanese row.
            EXPECT_STREQ(DataCommon::common_data_E[row][0], DataCommon::common_data[row][0]) << row;
            EXPECT_STREQ(DataCommon::common_data_E[row][1], DataCommon::common_data[row][1]) << row;
        }
    }
    // Shows that no rows are left over after the last group.
    EXPECT_EQ(row, std::size(DataCommon::common_data));
}

struct CommonCase {
    int language_id;
    int fx_code;
    int common_no;
    std::size_t slot;
    const char* text;
};

// Numbers repeat from group to group, so the group and the number are needed together: number 7 is
// a different row in groups 0, 2 and 3.
TEST(DataCommonTest, CommonLookUpTakesBothKeysAndTheEnglishCells) {
    const CommonCase cases[] = {
        {1, 0, 1, 3, "Garden tent"},
        {1, 0, 1, 12, ""},
        {1, 0, 0, 12, "Good morning !!\nDid you sleep well?"},
        {1, 0, 7, 6, "1200"},
        {0, 0, 7, 7, "100"},
        {1, 2, 8, 3, "status"},
        {1, 2, 7, 3, "Status"},
        {1, 2, 5, 5, "Fire resist/ Thundaer resist/ Ice resist"},
        {0, 1, 2, 4, "2,3,0"},
        {1, 1, 2, 4, "2,3,0"},
        {2, 3, 4, 4, "LV4.霊界"},
        {-1, 3, 7, 7, "300"},
        {1, 3, 7, 4, "LV7. Genesis"},
        {0, 3, 7, 8, "0"},
    };
    for (const auto& c : cases) {
        const CommonRecord row = DataCommon::getCommonData(c.language_id, c.fx_code, c.common_no);
        EXPECT_EQ(row[c.slot], c.text) << c.language_id << " (" << c.fx_code << ", " << c.common_no << ") slot " << c.slot;
        // A common row has 13 cells, so the record's remaining slots must be empty in either
        // language.
        for (std::size_t i = 13; i < tables::kRowSlots; ++i) EXPECT_TRUE(row[i].empty());
    }
    for (const int language_id : {0, 1}) {
        // Group 0 ends at number 7, there is no group 4, and a negative number matches nothing.
        EXPECT_TRUE(isEmptyRow(DataCommon::getCommonData(language_id, 0, 8)));
        EXPECT_TRUE(isEmptyRow(DataCommon::getCommonData(language_id, 4, 0)));
        EXPECT_TRUE(isEmptyRow(DataCommon::getCommonData(language_id, 3, -1)));
    }
}

TEST(DataCommonTest, SoundLookUpsByNumberAndExactTitle) {
    EXPECT_EQ(DataCommon::getSoundDataTitle("Stage11")[0], "30");
    EXPECT_EQ(DataCommon::getSoundDataTitle("Stage11")[3], "湖");
    EXPECT_EQ(DataCommon::getSoundDataTitle("Town")[0], "2");
    EXPECT_EQ(DataCommon::getSoundDataTitle("INN")[1], "5");
    // The title must match in case as well: "Town" is found, "town" is not.
    EXPECT_TRUE(isEmptyRow(DataCommon::getSoundDataTitle("town")));
    EXPECT_TRUE(isEmptyRow(DataCommon::getSoundDataTitle("")));
    rules_test::expectRow(DataCommon::getSoundData(36), {"36", "36", "Map3", "冒険3", "0"});
    EXPECT_TRUE(isEmptyRow(DataCommon::getSoundData(37)));
    EXPECT_TRUE(isEmptyRow(DataCommon::getSoundData(-1)));
    rules_test::expectRow(DataCommon::getSEData(27), {"27", "27", "SE", "装備変更"});
    EXPECT_TRUE(isEmptyRow(DataCommon::getSEData(28)));
    // The clip alone reads as cell 1 of the same row, for every effect and a miss.
    for (int se_no = -1; se_no <= 28; ++se_no)
        EXPECT_EQ(DataCommon::getSEClip(se_no), cellInt(DataCommon::getSEData(se_no)[1])) << se_no;
}

TEST(DataCommonTest, SoundTestOffersItsFlaggedRowsInOrder) {
    std::vector<std::string> offered;
    for (const auto& row : DataCommon::sound_data) {
        // Cell 4 is the flag for the sound test. Map3, number 36, holds 0 there and is not
        // offered.
        if (cellInt(row[4]) == 1) offered.push_back(row[2]);
    }
    // This has to stop the test on failure, because front() and back() must not be called on an
    // empty list.
    ASSERT_EQ(offered.size(), 29u);
    EXPECT_EQ(offered.front(), "Title");
    EXPECT_EQ(offered.back(), "Boss2");
}

TEST(DataCommonTest, InvestmentLookUpAndPrerequisites) {
    const InvestRecord playhouse = DataCommon::getInvestData(1, 8);
    EXPECT_EQ(playhouse[4], "Build a'Playhouse'");
    EXPECT_EQ(playhouse[2], "30000");
    EXPECT_EQ(DataCommon::getInvestData(2, 8)[4], "「遊びの館」を建てる");
    for (const int language_id : {0, 1}) {
        EXPECT_TRUE(isEmptyRow(DataCommon::getInvestData(language_id, 12)));
        EXPECT_TRUE(isEmptyRow(DataCommon::getInvestData(language_id, -1)));
    }

    // The map goes from investment number to the value held for it, and the offer lists the
    // investment numbers in rising order.
    struct OfferCase {
        std::map<int, int> invest_list;
        std::vector<int> offer;
    };
    // Investments 2 and 3 are the ones with a prerequisite: holding 1 opens 2, and holding 0 opens
    // 3. With nothing held both are missing, and with both keys held the offer is complete.
    const OfferCase cases[] = {
        {{}, {0, 1, 4, 5, 6, 7, 8, 9, 10, 11}},
        {{{0, 1}}, {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {{{1, 1}}, {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11}},
        // A key held at 0 still counts as held for the offer.
        {{{0, 0}, {1, 1}}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    };
    for (const auto& c : cases) EXPECT_EQ(DataCommon::getInvestOffer(c.invest_list), c.offer);
    // A number without a row is never offered, even when the list itself holds that number, as
    // with -1.
    EXPECT_FALSE(DataCommon::isInvestOffered(12, {}));
    EXPECT_FALSE(DataCommon::isInvestOffered(-1, {{-1, 1}}));
}

}  // namespace
