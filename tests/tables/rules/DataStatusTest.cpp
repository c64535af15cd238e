/*
 * Checks the status and resistance tables, their English twins and the two lookups. The raw arrays
 * are checked first for shape, content and the spread of kinds and sprites. Both lookups are then
 * run through the same kind of case list, with expectRow comparing every slot of the record. The
 * last test makes sure that a caller may change a returned record without touching the tables.
 */
#include "tables/rules/DataStatus.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "tests/tables/rules/TableCheck.h"

namespace {

using Slots = std::vector<const char*>;

// Slots beyond the given list must be blank, so an empty list asserts that nothing was found.
void expectRow(const tables::TextRow& row, const Slots& slots) {
    for (std::size_t i = 0; i < slots.size(); ++i) EXPECT_EQ(row[i], slots[i]) << "slot " << i;
    for (std::size_t i = slots.size(); i < tables::kRowSlots; ++i) EXPECT_TRUE(row[i].empty()) << "slot " << i;
}

TEST(DataStatusTest, TablesHaveTheirShapeAndContent) {
    EXPECT_TRUE(rules_test::numberedRowsOfWidth(DataStatus::status_data, 5));
    EXPECT_TRUE(rules_test::numberedRowsOfWidth(DataStatus::status_data_E, 4));
    EXPECT_TRUE(rules_test::numberedRowsOfWidth(DataStatus::anti_data, 4));
    EXPECT_TRUE(rules_test::numberedRowsOfWidth(DataStatus::anti_data_E, 4));
    EXPECT_EQ(rules_test::fingerprint(DataStatus::status_data), 0x99a1fb5d83957e58ull);
    EXPECT_EQ(rules_test::fingerprint(DataStatus::status_data_E), 0x369f9bb32c81b45aull);
    EXPECT_EQ(rules_test::fingerprint(DataStatus::anti_data), 0x4f8e5e43bfc93446ull);
    EXPECT_EQ(rules_test::fingerprint(DataStatus::anti_data_E), 0x1ab0a84f676347cdull);
    for (std::size_t i = 0; i < std::size(DataStatus::status_data); ++i) {
        // The twin repeats id and sprite; resistances repeat their id.
        EXPECT_STREQ(DataStatus::status_data_E[i][1], DataStatus::status_data[i][1]);
    }
    // Cell 1 repeats the id in each resistance row, where a status row has its sprite in that
    // place.
    for (const auto& row : DataStatus::anti_data) EXPECT_STREQ(row[1], row[0]);
}

TEST(DataStatusTest, KindsAndSpritesCoverTheirRanges) {
    std::map<int, int> kinds;
    std::set<int> sprites;
    for (const auto& row : DataStatus::status_data) {
        ++kinds[tables::cellInt(row[3])];
        sprites.insert(tables::cellInt(row[1]));
    }
    // The kinds add up to 14 + 6 + 5 + 12 = 37, one for each status id from 0 to 36. A new status
    // changes one of these counts.
    EXPECT_EQ(kinds, (std::map<int, int>{{0, 14}, {1, 6}, {2, 5}, {3, 12}}));
    EXPECT_EQ(sprites.size(), 21u);
    // With 21 different sprites and 20 as the highest, the numbers from 0 to 20 are all in use,
    // provided none is negative.
    EXPECT_EQ(*sprites.rbegin(), 20);
    for (int id = 11; id <= 19; ++id) EXPECT_EQ(DataStatus::getStatusData(0, id)[1], "6") << id;
}

struct LookUpCase {
    int language_id;
    // A status id or a resistance id, depending on the test that uses the case.
    int key;
    Slots slots;
};

TEST(DataStatusTest, StatusLookUpLaysEnglishOverFoundRowsOnly) {
    // The twin has no cell for the kind, so its text in cell 3 belongs in slot 4 and slot 3 keeps
    // the kind from the main table: status 17 keeps 3. Status 4 shows that a blank English text is
    // accepted and gives a blank slot. Languages 2 and -1 read the Japanese row.
    const LookUpCase cases[] = {
        {0, 36, {"36", "20", "MP増幅", "3", "Lv%/MP増幅"}},
        {1, 22, {"22", "12", "Special", "0", "Critical rate is increased by%"}},
        {1, 4, {"4", "4", "Light", "0", ""}},
        {1, 17, {"17", "6", "Attack speed UP", "3", "Numeric%"}},
        {2, 9, {"9", "9", "バリア", "2", "HPダメージをMPダメージに変換"}},
        {-1, 0, {"0", "0", "毒", "0", "1秒間に毒レベルダメージ"}},
        {1, 37, {}},
        {1, -1, {}},
        {0, 99, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "language " << c.language_id << " status " << c.key);
        expectRow(DataStatus::getStatusData(c.language_id, c.key), c.slots);
    }
}

TEST(DataStatusTest, ResistanceLookUpLaysEnglishOverFoundRowsOnly) {
    // Resistance rows are four cells wide in both languages, so here name and text sit in the same
    // places. The ids run from 0 to 6.
    const LookUpCase cases[] = {
        {1, 6, {"6", "6", "Physical", "1 damage increase / decrease by 1%, maximum 100"}},
        {0, 6, {"6", "6", "物理", "1で1%ダメージ増減、最大100"}},
        {1, 5, {"5", "5", "Darkness", ""}},
        {3, 2, {"2", "2", "雷", "麻痺で攻撃不可"}},
        {0, 7, {}},
        {1, 7, {}},
        {1, -1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "language " << c.language_id << " resistance " << c.key);
        expectRow(DataStatus::getAntiData(c.language_id, c.key), c.slots);
    }
}

TEST(DataStatusTest, ReturnedRowsAreIndependentCopies) {
    StatusRecord first = DataStatus::getStatusData(1, 9);
    first[2] = "changed";
    // Slot 50 lies far beyond the table's cells, so this also shows that a later lookup starts
    // from blank slots.
    first[50] = "x";
    EXPECT_EQ(DataStatus::getStatusData(1, 9)[2], "Barrier");
    EXPECT_TRUE(DataStatus::getStatusData(1, 9)[50].empty());
    // The raw array is checked as well, since the lookup could be right by rebuilding the text
    // from elsewhere.
    EXPECT_STREQ(DataStatus::status_data_E[9][2], "Barrier");
}

}  // namespace
