/*
 * Checks the stage table, its agreement with the area table and the English names, and the two
 * lookups built on it. The cells are text, so the helpers offer two views of a cell: stageCell for
 * its number and stageText for its exact spelling. The earlier tests walk raw rows by index and
 * prove rules for the whole table, such as unbroken stage numbering; the later ones ask
 * getStatgeData and getPreStatgeData for chosen stages, with misses and other language numbers
 * among them.
 */
#include "tables/stages/DataStage.h"

#include <gtest/gtest.h>

#include "tables/common/Cells.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t kRows = DataStage::kStageRows;

// Reads the cell as a number, so spellings that differ in padding compare equal; use stageText
// where the spelling itself matters.
int stageCell(std::size_t row, std::size_t column) {
    return tables::cellInt(DataStage::stage_data[row][column]);
}
std::string stageText(std::size_t row, std::size_t column) { return DataStage::stage_data[row][column]; }

// The parse must consume the whole text: "12" passes, while "12 " stops at the space and fails. A
// leading minus is accepted, so callers that need a lower bound must test it themselves.
bool isWholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

int stageCountOf(int area) { return tables::cellInt(DataStage::getAreaData(0, area)[3]); }
int kindOf(int area) { return tables::cellInt(DataStage::getAreaData(0, area)[4]); }

// Stages count from 0, so the last of an area with three stages is stage 2. The count comes from
// the area table, which ties both tables together in the tests that use this.
bool isLastStage(std::size_t row) { return stageCell(row, 0) == stageCountOf(stageCell(row, 1)) - 1; }

// Tallies a column by value. With an int key different spellings of a number fall together; with a
// string key they stay apart, as "0.00" and "0" would.
template <typename Key>
std::map<Key, int> countColumn(std::size_t column) {
    std::map<Key, int> counts;
    for (std::size_t i = 0; i < kRows; ++i) {
        // The choice has to be made at compile time, because the branch for the other key type
        // would not compile.
        if constexpr (std::is_same_v<Key, int>) {
            ++counts[stageCell(i, column)];
        } else {
            ++counts[stageText(i, column)];
        }
    }
    return counts;
}

TEST(StageTableTest, EveryBattleAreaHasItsStagesInOneRun) {
    std::set<std::pair<int, int>> keys;
    std::vector<int> area_order;
    for (std::size_t i = 0; i < kRows; ++i) {
        for (std::size_t c = 0; c < DataStage::kStageCells; ++c) {
            // Ends the test on a null cell before stageText builds a string from it.
            ASSERT_NE(DataStage::stage_data[i][c], nullptr);
            EXPECT_FALSE(stageText(i, c).empty()) << "row " << i << " cell " << c;
        }
        // The English rows pair with the Japanese ones by index, so both tables must list the same
        // stage and area in the same row. A row added to one table needs its partner at the same
        // place in the other.
        EXPECT_STREQ(DataStage::stage_data_E[i][0], DataStage::stage_data[i][0]) << "row " << i;
        EXPECT_STREQ(DataStage::stage_data_E[i][1], DataStage::stage_data[i][1]) << "row " << i;
        EXPECT_FALSE(std::string(DataStage::stage_data_E[i][2]).empty()) << "row " << i;

        const int area = stageCell(i, 1);
        const int stage = stageCell(i, 0);
        EXPECT_TRUE(keys.insert({area, stage}).second) << area << "/" << stage;
        // A change of area opens a new run, which must start at stage 0. The first row takes this
        // branch because area_order is still empty, so the other branch can read row i - 1.
        if (area_order.empty() || area_order.back() != area) {
            EXPECT_EQ(stage, 0) << "area " << area << " starts past stage 0";
            area_order.push_back(area);
        } else {
            EXPECT_EQ(stage, stageCell(i - 1, 0) + 1) << "area " << area;
        }
    }
    // An area that comes back after another one is pushed twice: runs 101, 102, 101 give three
    // entries but two distinct areas.
    const std::set<int> areas(area_order.begin(), area_order.end());
    EXPECT_EQ(areas.size(), area_order.size()) << "an area's stages are split";

    std::set<int> battle_areas;
    for (const auto& cells : DataStage::area_data) {
        const int kind = tables::cellInt(cells[4]);
        // The set comparison below works both ways: an area of these four kinds must have stage
        // rows, and an area of another kind must have none.
        if (kind == 0 || kind == 5 || kind == 6 || kind == 7) battle_areas.insert(tables::cellInt(cells[0]));
    }
    EXPECT_EQ(areas, battle_areas);
    for (const int area : areas) {
        int last = -1;
        // The set is sorted by area and then stage, so the last match is the highest stage. With
        // no gaps from 0, adding one gives the number of stages.
        for (const auto& [key_area, key_stage] : keys) {
            if (key_area == area) last = key_stage;
        }
        EXPECT_EQ(last + 1, stageCountOf(area)) << "area " << area;
    }
    // The table keeps its own order: the arena comes before the cove cave.
    const auto position = [&](int area) { return std::find(area_order.begin(), area_order.end(), area); };
    EXPECT_LT(position(506), position(312));
}

TEST(StageTableTest, StagesChainToTheLastOne) {
    int padded = 0;
    for (std::size_t i = 0; i < kRows; ++i) {
        const int area = stageCell(i, 1);
        const bool last = isLastStage(i);
        SCOPED_TRACE("area " + std::to_string(area) + " stage " + stageText(i, 0));
        // Cell 7 names the next stage of the area: in area 101 the cells run 1, 2, -1.
        EXPECT_EQ(stageCell(i, 7), last ? -1 : stageCell(i, 0) + 1);
        const bool valhalla = area >= 111 && area <= 113;
        // Cell 6 is "1" on the last stage of an area, except in areas 111 to 113, where it stays
        // "0".
        EXPECT_EQ(stageText(i, 6), last && !valhalla ? "1" : "0");
        for (std::size_t c = 0; c < DataStage::kStageCells; ++c) {
            if (stageText(i, c).find(' ') != std::string::npos) ++padded;
        }
    }
    // Exactly one cell of the table contains a space, the "-1 " pinned below. It still has to read
    // as -1 in the chain check above.
    EXPECT_EQ(padded, 1);
    EXPECT_EQ(DataStage::getStatgeData(0, 703, 5)[7], "-1 ");
}

TEST(StageTableTest, ColumnsKeepTheirFormsAndCounts) {
    // The counts sum to the 170 rows of the table (149 + 13 + 6 + 2), as do those of the next two
    // columns. Adding or removing a stage means updating all of them.
    EXPECT_EQ(countColumn<std::string>(3),
              (std::map<std::string, int>{{"10", 149}, {"15", 13}, {"5", 6}, {"50", 2}}));
    EXPECT_EQ(countColumn<int>(23), (std::map<int, int>{{1, 64}, {2, 95}, {3, 11}}));
    EXPECT_EQ(countColumn<int>(26), (std::map<int, int>{{0, 3}, {2, 1}, {3, 5}, {50, 161}}));
    // A missing key would give 0 here and fail the comparison.
    EXPECT_EQ(countColumn<std::string>(19)["0,0,0,0"], 87);

    // Maps a sprite column to the number of rows holding -1 there and the spellings allowed in the
    // factor column right after it. Column 12, for instance, is -1 in 70 rows, and column 13 has
    // three permitted texts.
    const std::map<std::size_t, std::pair<int, std::set<std::string>>> layers = {
        {8, {0, {"0.02"}}},
        {10, {26, {"0.00", "0.01"}}},
        {12, {70, {"0.003", "0.00", "0.03"}}},
        {14, {101, {"0.04", "0.00"}}},
        {16, {0, {"0.01"}}},
        {24, {141, {"0.01", "0.05"}}},
    };
    for (const auto& [column, expected] : layers) {
        int hidden = 0;
        for (std::size_t i = 0; i < kRows; ++i) {
            if (stageCell(i, column) == -1) ++hidden;
            EXPECT_GE(stageCell(i, column), -1);
            // The factor is checked on rows without a sprite too: area 703, stage 5 has -1 in
            // column 14 and still "0.04" in column 15.
            EXPECT_TRUE(expected.second.contains(stageText(i, column + 1)))
                << "row " << i << " factor " << column + 1;
        }
        EXPECT_EQ(hidden, expected.first) << "layer sprite column " << column;
    }

    int several_remarks = 0;
    for (std::size_t i = 0; i < kRows; ++i) {
        const int area = stageCell(i, 1);
        const std::string length = stageText(i, 3);
        SCOPED_TRACE("area " + std::to_string(area) + " stage " + stageText(i, 0));
        // These conditions run one way: a length of 5 implies area 506 or 1, but a row of those
        // areas is not required to have it. The totals at the top of the test fix how many such
        // rows exist.
        if (length == "5") {
            EXPECT_TRUE(area == 506 || area == 1);
        }
        if (length == "50") {
            EXPECT_TRUE(area == 3 || area == 1101);
        }
        // Nine rows differ from the usual 50 in column 26: five with 3, one with 2 and three with
        // 0, each value bound to one area.
        if (stageCell(i, 26) == 3) {
            EXPECT_EQ(area, 506);
        }
        if (stageCell(i, 26) == 2) {
            EXPECT_EQ(area, 3);
        }
        if (stageCell(i, 26) == 0) {
            EXPECT_EQ(area, 0);
        }

        const float interval = tables::cellFloat(stageText(i, 5));
        EXPECT_TRUE(interval >= 1.0f && interval <= 5.0f);
        // The interval must be written with a decimal point, so "5.0" passes where "5" would not,
        // although both are the same number.
        EXPECT_NE(stageText(i, 5).find('.'), std::string::npos);
        EXPECT_TRUE(stageCell(i, 18) >= 20 && stageCell(i, 18) <= 31);

        const auto gates = tables::splitCell(stageText(i, 19), ',');
        EXPECT_EQ(gates.size(), 4u);
        // Whole numbers may be negative, hence the second condition. A valid cell looks like
        // "1,10,1,7".
        for (const auto& gate : gates) EXPECT_TRUE(isWholeNumber(gate) && tables::cellInt(gate) >= 0) << gate;

        const int list = stageCell(i, 20);
        // The two negative values are told apart on purpose: area 0 uses -1 and area 1 uses -2.
        // Other areas must name an existing list.
        if (area == 0) {
            EXPECT_EQ(list, -1);
        } else if (area == 1) {
            EXPECT_EQ(list, -2);
        } else {
            EXPECT_TRUE(list >= 0 && list < static_cast<int>(DataStage::kEnemyListRows));
        }

        EXPECT_TRUE(stageCell(i, 21) >= 41 && stageCell(i, 21) <= 82);
        // Splits in two steps: "0/0,5/1,10/2,15/3" gives four pairs, and each pair gives two
        // numbers. The first pair must start at 0, and the right-hand number may be as low as -1.
        const auto pairs = tables::splitCell(stageText(i, 22), ',');
        if (pairs.size() > 1) ++several_remarks;
        EXPECT_EQ(pairs.front().substr(0, 2), "0/");
        for (const auto& pair : pairs) {
            const auto halves = tables::splitCell(pair, '/');
            // Stops the test before halves[1] is read from a pair without exactly two parts.
            ASSERT_EQ(halves.size(), 2u) << pair;
            EXPECT_TRUE(isWholeNumber(halves[0]) && isWholeNumber(halves[1])) << pair;
            EXPECT_GE(tables::cellInt(halves[1]), -1) << pair;
        }
    }
    EXPECT_EQ(several_remarks, 4);
}

TEST(StageTableTest, BossesGuardTheirStagesAndRareBossesTheLastOnes) {
    // Counts stages per regular boss; the totals below depend on each other. 170 rows less 22
    // without a boss leave 148, which is 144 different bosses with four of them used twice.
    std::map<int, int> guarded;
    std::set<int> rare;
    int without_boss = 0;
    for (std::size_t i = 0; i < kRows; ++i) {
        const int boss = stageCell(i, 4);
        SCOPED_TRACE("area " + stageText(i, 1) + " stage " + stageText(i, 0));
        if (boss == -1) {
            ++without_boss;
        } else {
            EXPECT_TRUE(boss >= 0 && boss <= 183);
            ++guarded[boss];
        }
        const int rare_boss = stageCell(i, 27);
        if (rare_boss != -1) {
            // A rare boss needs a last stage that also has a regular boss, in an area of kind 0 or
            // 6, and may appear in this column just once.
            EXPECT_TRUE(isLastStage(i));
            EXPECT_NE(boss, -1);
            EXPECT_TRUE(rare.insert(rare_boss).second);
            EXPECT_EQ(kindOf(stageCell(i, 1)) == 0 || kindOf(stageCell(i, 1)) == 6, true);
        }
        const bool top = stageCell(i, 1) == 1202;
        EXPECT_EQ(stageCell(i, 28), top && stageCell(i, 0) == 2 ? 184 : -1);
        // Area 1202 rises from 5 at stage 0 to 10 and then 20; all other rows hold 5.
        EXPECT_EQ(stageCell(i, 29), top && stageCell(i, 0) == 1 ? 10 : top && stageCell(i, 0) == 2 ? 20 : 5);
    }
    EXPECT_EQ(without_boss, 22);
    EXPECT_EQ(guarded.size(), 144u);
    std::set<int> twice;
    for (const auto& [boss, stages] : guarded) {
        EXPECT_LE(stages, 2) << boss;
        if (stages == 2) twice.insert(boss);
    }
    EXPECT_EQ(twice, (std::set<int>{2, 33, 43, 69}));
    EXPECT_EQ(rare.size(), 22u);
    for (const int boss : rare) EXPECT_FALSE(guarded.contains(boss)) << boss << " is also a regular boss";
    // 184 needs its own check because it stands in column 28, while the rare set is filled from
    // column 27.
    EXPECT_FALSE(guarded.contains(184));

    struct Case {
        int area, stage, boss, rare_boss;
    };
    // Boss 2 appears twice here, at 101/2 and 103/0, and is one of the four shared bosses.
    const Case cases[] = {{0, 2, 0, -1},      {101, 2, 2, 67},    {103, 0, 2, -1},
                          {111, 0, -1, -1},   {112, 0, 175, -1},  {113, 0, 176, -1},
                          {606, 3, 113, 114}, {1202, 2, 183, -1}, {1104, 2, 150, 151}};
    for (const auto& c : cases) {
        const StageRecord row = DataStage::getStatgeData(0, c.area, c.stage);
        EXPECT_EQ(tables::cellInt(row[4]), c.boss) << c.area << "/" << c.stage;
        EXPECT_EQ(tables::cellInt(row[27]), c.rare_boss) << c.area << "/" << c.stage;
    }
}

TEST(StageTableTest, GivenRowsHoldEveryCell) {
    // Compared as text, so the trailing space in "-1 " and forms such as "0.00" must survive the
    // lookup.
    const std::vector<std::string> beastmen = {
        "5",  "703",  "獣人の国6", "10",    "88", "2.5",  "1",  "-1 ",  "5",  "0.02",
        "3",  "0.00", "1",         "0.003", "-1", "0.04", "0",  "0.01", "22", "0,0,0,0",
        "82", "62",   "0/5",       "2",     "-1", "0.01", "50", "89",   "-1", "5"};
    const std::vector<std::string> training = {"0",
                                               "0",
                                               "王国訓練場1",
                                               "10",
                                               "-1",
                                               "5.0",
                                               "0",
                                               "1",
                                               "5",
                                               "0.02",
                                               "3",
                                               "0.00",
                                               "3",
                                               "0.00",
                                               "0",
                                               "0.04",
                                               "0",
                                               "0.01",
                                               "20",
                                               "0,0,0,0",
                                               "-1",
                                               "41",
                                               "0/0,5/1,10/2,15/3",
                                               "1",
                                               "-1",
                                               "0.01",
                                               "0",
                                               "-1",
                                               "-1",
                                               "5"};
    const StageRecord row = DataStage::getStatgeData(0, 703, 5);
    const StageRecord first = DataStage::getStatgeData(0, 0, 0);
    // Both vectors are indexed without a check, so they must hold at least kStageCells strings.
    for (std::size_t slot = 0; slot < DataStage::kStageCells; ++slot) {
        EXPECT_EQ(row[slot], beastmen[slot]) << "703/5 slot " << slot;
        EXPECT_EQ(first[slot], training[slot]) << "0/0 slot " << slot;
    }
    // With language 1 the name is English, while the remaining cells come through as in the
    // Japanese record.
    const StageRecord ghost = DataStage::getStatgeData(1, 606, 3);
    EXPECT_EQ(ghost[2], "Ghost ship bottom");
    EXPECT_EQ(ghost[19], "1,10,1,7");
    EXPECT_EQ(ghost[24], "2");
    EXPECT_EQ(ghost[10], "-1");
    const StageRecord wall = DataStage::getStatgeData(0, 1101, 0);
    EXPECT_EQ(wall[22], "0/0,30/1,90/2");
    EXPECT_EQ(wall[13], "0.03");
    EXPECT_EQ(wall[20], "123");
    EXPECT_EQ(DataStage::getStatgeData(0, 1, 0)[20], "-2");
    EXPECT_EQ(DataStage::getStatgeData(0, 3, 0)[20], "134");
}

TEST(StageTableTest, GetStatgeDataTakesAreaFirstAndLaysTheEnglishName) {
    struct Case {
        int language_id, area, stage;
        const char* name;
    };
    // Language 1 alone gives English here; 2 and 7 get the Japanese name, just like 0.
    const Case cases[] = {
        {0, 101, 2, "モルヴァーン草原3"},
        {1, 101, 2, "Morvane Meadow 3"},
        {2, 101, 2, "モルヴァーン草原3"},
        {0, 0, 1, "王国訓練場2"},
        {1, 0, 1, "Kingdom Training Ground 2"},
        {0, 1, 0, "領地"},
        {1, 312, 4, "Underground Lake"},
        {1, 1202, 2, "Magic barrier Valta3"},
        {7, 506, 4, "闘技場決勝"},
    };
    for (const auto& c : cases) {
        const StageRecord row = DataStage::getStatgeData(c.language_id, c.area, c.stage);
        EXPECT_EQ(row[2], c.name) << c.area << "/" << c.stage;
        // The arguments go area then stage, but the record stores stage in slot 0 and area in slot
        // 1. Swapped arguments would show up here.
        EXPECT_EQ(tables::cellInt(row[1]), c.area);
        EXPECT_EQ(tables::cellInt(row[0]), c.stage);
        // Slots beyond the table's own cells must stay empty, not hold leftovers.
        for (std::size_t slot = DataStage::kStageCells; slot < tables::kRowSlots; ++slot)
            EXPECT_TRUE(row[slot].empty());
    }
    const StageRecord japanese = DataStage::getStatgeData(0, 101, 2);
    const StageRecord english = DataStage::getStatgeData(1, 101, 2);
    for (std::size_t slot = 0; slot < tables::kRowSlots; ++slot) {
        if (slot != 2) {
            EXPECT_EQ(english[slot], japanese[slot]) << "slot " << slot;
        }
    }
}

TEST(StageTableTest, UnknownStagesGiveRowsWithoutText) {
    // Covers one past the last stage (0/3, 101/3, 1/1), areas without a stage 0 row (2, 109) and
    // negative numbers. A miss gives a record of empty slots in both languages.
    const std::pair<int, int> misses[] = {{0, 3}, {2, 0}, {101, 3}, {-1, -1}, {109, 0}, {1, 1}, {0, -1}};
    for (const auto& [area, stage] : misses) {
        for (const int language : {0, 1}) {
            for (const auto& slot : DataStage::getStatgeData(language, area, stage)) {
                EXPECT_TRUE(slot.empty()) << area << "/" << stage;
            }
        }
    }
}

TEST(StageTableTest, PreStatgeDataFindsTheStageThatLeadsHere) {
    struct Case {
        int area, stage, expected;
    };
    // The result is the stage whose next-stage cell equals the one asked for, so -1 finds the last
    // stage: 101/-1 gives 2, and 703/-1 gives 5 through the padded cell. Without a match the
    // result is 0, which looks the same as a real predecessor 0: 101/1 and 101/0 both give 0.
    const Case cases[] = {{101, 2, 1}, {101, 1, 0}, {101, 0, 0}, {101, -1, 2}, {703, -1, 5},
                          {407, 6, 5}, {2, 0, 0},   {0, -1, 2},  {111, -1, 0}, {1202, 3, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(DataStage::getPreStatgeData(c.area, c.stage), c.expected) << c.area << "/" << c.stage;
    }
}

}  // namespace
