/*
 * Checks the map table, its two-cell English twin and the lookup that joins them. The table tests
 * read the raw arrays, while the lookup test compares whole records, blank slots included, for
 * known and unknown map numbers.
 */
#include "tables/rules/DataMap.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tests/tables/rules/TableCheck.h"

namespace {

using Slots = std::vector<const char*>;

TEST(DataMapTest, TablesHaveTheirShapeAndContent) {
    EXPECT_TRUE(rules_test::numberedRowsOfWidth(DataMap::map_data, 7));
    EXPECT_TRUE(rules_test::numberedRowsOfWidth(DataMap::map_data_E, 2));
    EXPECT_EQ(rules_test::fingerprint(DataMap::map_data), 0xe627b4713294ceb0ull);
    EXPECT_EQ(rules_test::fingerprint(DataMap::map_data_E), 0xf887c6d2589bd944ull);
}

TEST(DataMapTest, RemarkEntriesSkipTheGatheringRemark) {
    std::set<int> remarks;
    for (const auto& row : DataMap::map_data) remarks.insert(tables::cellInt(row[5]));
    // The numbers run from 0 to 13 with 8 left out. Comparing the whole set catches both a map
    // that starts to use 8 and a remark that no map uses any more.
    EXPECT_EQ(remarks, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13}));
}

struct LookUpCase {
    int language_id;
    int map_no;
    // The expected leading slots. The slots after them must be blank, so an empty list asks for a
    // record without any text.
    Slots slots;
};

TEST(DataMapTest, LookUpLaysTheEnglishNameOverFoundMapsOnly) {
    // Map 12 is the last row and 13 the first number past it. Language 2 gets the Japanese name.
    const LookUpCase cases[] = {
        {0, 12, {"12", "魔法王国バーキン", "12", "18", "1", "13", "36"}},
        {1, 1, {"1", "Morvane Meadow", "1", "1", "12", "1", "18"}},
        {1, 8, {"8", "Horai Island", "1", "8", "11", "9", "19"}},
        {2, 3, {"3", "モス島", "1", "7", "10", "3", "18"}},
        {0, 13, {}},
        {0, -1, {}},
        // English for a number outside the table: empty, and no read past the twin.
        {1, 13, {}},
        {1, -1, {}},
        {1, 1000000, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "language " << c.language_id << " map " << c.map_no);
        const MapRecord row = DataMap::getMapData(c.language_id, c.map_no);
        for (std::size_t i = 0; i < c.slots.size(); ++i) EXPECT_EQ(row[i], c.slots[i]) << "slot " << i;
        for (std::size_t i = c.slots.size(); i < tables::kRowSlots; ++i) EXPECT_TRUE(row[i].empty()) << "slot " << i;
    }
}

}  // namespace
