/*
 * Holds the enemy lists to fixed contents and checks them against the stage rows that name them.
 * Three helpers turn the raw tables into standard containers: one copies a list, one inverts the
 * list column into list-to-stages, one gathers the non-negative values of a column. The first
 * tests pin lengths and entries, the middle ones cross-check lists with stages and boss columns,
 * and the last two go through DataStage::getStageEnemyList.
 */
#include "tables/stages/DataStage.h"

#include <gtest/gtest.h>

#include "tables/common/Cells.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

using StageKey = std::pair<int, int>;

// The copy into a vector lets EXPECT_EQ compare and print a whole list. The row is not checked
// here, so it must be below kEnemyListRows.
std::vector<int> listOf(std::size_t row) {
    const auto entries = DataStage::stage_enemy_list[row];
    return {entries.begin(), entries.end()};
}

// Which stages (area, stage) name each enemy list.
std::map<int, std::set<StageKey>> stagesByList() {
    std::map<int, std::set<StageKey>> users;
    for (const auto& cells : DataStage::stage_data) {
        const int list = tables::cellInt(cells[20]);
        // Negative numbers stand for no list and are skipped, or they would add keys of their own.
        // The key swaps the cells, area (1) before stage (0).
        if (list >= 0) users[list].insert({tables::cellInt(cells[1]), tables::cellInt(cells[0])});
    }
    return users;
}

std::set<int> columnValues(std::size_t column) {
    std::set<int> values;
    for (const auto& cells : DataStage::stage_data) {
        const int value = tables::cellInt(cells[column]);
        if (value >= 0) values.insert(value);
    }
    return values;
}

TEST(StageEnemyListTest, ListLengthsAndEntries) {
    std::map<std::size_t, int> lengths;
    for (std::size_t row = 0; row < DataStage::kEnemyListRows; ++row) {
        const auto entries = DataStage::stage_enemy_list[row];
        // A new length starts at 0, so this builds a histogram of list sizes.
        ++lengths[entries.size()];
        EXPECT_LE(entries.size(), tables::kRowSlots);
        for (const int enemy : entries)
            EXPECT_TRUE(enemy >= 0 && enemy <= 181) << "row " << row << ": " << enemy;
    }
    // The counts add up to 155 lists, numbered 0 to 154.
    const std::map<std::size_t, int> expected = {{1, 33}, {2, 34}, {3, 35}, {4, 22}, {5, 10},
                                                 {6, 7},  {7, 6},  {8, 1},  {9, 1},  {13, 2},
                                                 {14, 1}, {15, 1}, {17, 1}, {18, 1}};
    EXPECT_EQ(lengths, expected);
}

TEST(StageEnemyListTest, GivenListsHoldTheirEntries) {
    // Fourteen times 143, then three 144 and one 145, make the single list of 18 entries.
    std::vector<int> wall(14, 143);
    wall.insert(wall.end(), {144, 144, 144, 145});
    // Order and repeats matter: list 82 runs 83 to 86 four times and ends with 87, 17 entries in
    // all.
    const std::map<std::size_t, std::vector<int>> given = {
        {0, {0}},
        {1, {0, 1}},
        {5, {0, 1, 2}},
        {30, {0, 1, 29, 29, 31}},
        {74, {75, 75, 75, 75, 75, 75, 76}},
        {82, {83, 84, 85, 86, 83, 84, 85, 86, 83, 84, 85, 86, 83, 84, 85, 86, 87}},
        {123, wall},
        {134, {157}},
        {146, {107}},
        {147, {107, 173}},
        {148, {107, 173, 174}},
        {154, {177, 178, 179, 181}},
    };
    for (const auto& [row, entries] : given) EXPECT_EQ(listOf(row), entries) << "row " << row;
}

TEST(StageEnemyListTest, EveryListServesItsStages) {
    const auto users = stagesByList();
    EXPECT_EQ(users.size(), DataStage::kEnemyListRows);
    // Sharing explains the totals: nine lists with one extra stage and list 55 with two give 155 +
    // 11 = 166 stages that name a list.
    const std::map<int, std::set<StageKey>> shared = {
        {0, {{101, 0}, {101, 1}}},  {2, {{103, 0}, {103, 1}}},
        {5, {{105, 0}, {106, 0}}},  {10, {{107, 1}, {107, 2}}},
        {11, {{107, 3}, {107, 4}}}, {37, {{401, 0}, {401, 1}}},
        {54, {{407, 1}, {407, 2}}}, {55, {{407, 3}, {407, 4}, {407, 5}}},
        {62, {{312, 0}, {312, 1}}}, {141, {{608, 2}, {608, 3}}},
    };
    std::map<int, std::set<StageKey>> found;
    for (const auto& [list, stages] : users) {
        if (stages.size() > 1) found[list] = stages;
    }
    EXPECT_EQ(found, shared);
    const std::map<int, StageKey> single = {
        {1, {101, 2}},   {30, {206, 3}},  {74, {701, 0}},  {82, {703, 5}},   {123, {1101, 0}}, {134, {3, 0}},
        {146, {111, 0}}, {147, {112, 0}}, {148, {113, 0}}, {154, {1202, 2}}, {99, {606, 3}}};
    for (const auto& [list, stage] : single) {
        // at() throws for a list that no stage names, which fails the test. Comparing the whole
        // set also catches a second stage.
        EXPECT_EQ(users.at(list), std::set<StageKey>{stage}) << "row " << list;
    }
}

TEST(StageEnemyListTest, ListsKeepBossesAndSpecialEnemiesApart) {
    const std::set<int> bosses = columnValues(4);
    std::set<int> rare_bosses = columnValues(27);
    // Values already present stay behind in the temporary set, so duplicates between the two
    // columns do no harm.
    rare_bosses.merge(columnValues(28));
    std::set<int> listed;
    for (std::size_t row = 0; row < DataStage::kEnemyListRows; ++row) {
        for (const int enemy : DataStage::stage_enemy_list[row]) {
            listed.insert(enemy);
            EXPECT_FALSE(rare_bosses.contains(enemy)) << "rare boss " << enemy << " in row " << row;
            // The training slime, the rare slimes and the date bosses come only where their rules send them.
            if (enemy == 157) {
                EXPECT_EQ(row, 134u);
            }
            if (enemy == 107 || enemy == 173 || enemy == 174) {
                EXPECT_TRUE(row >= 146 && row <= 148) << row;
            }
            EXPECT_TRUE(enemy != 158 && enemy != 91 && enemy != 106 && enemy != 109)
                << enemy << " in row " << row;
        }
    }
    // Being listed and being a boss can overlap elsewhere: enemy 0 is in list 0 and also guards
    // area 0, stage 2. These ten must not overlap.
    for (const int enemy : {56, 58, 60, 62, 64, 122, 143, 144, 145, 177}) {
        EXPECT_TRUE(listed.contains(enemy)) << enemy;
        EXPECT_FALSE(bosses.contains(enemy)) << enemy;
    }
    // Every enemy has a part: a boss, a rare boss, a list entry or one of the named specials.
    for (int enemy = 0; enemy <= 184; ++enemy) {
        // The same four numbers are barred from the lists above, so they need this exemption.
        const bool special = enemy == 91 || enemy == 106 || enemy == 109 || enemy == 158;
        EXPECT_TRUE(special || bosses.contains(enemy) || rare_bosses.contains(enemy) ||
                    listed.contains(enemy))
            << enemy;
    }
}

TEST(StageEnemyListTest, StagesOfOneListDrawFromTheSameEntries) {
    const auto third = DataStage::getStageEnemyList(tables::cellInt(DataStage::getStatgeData(0, 407, 3)[20]));
    for (const int stage : {4, 5}) {
        const auto other =
            DataStage::getStageEnemyList(tables::cellInt(DataStage::getStatgeData(0, 407, stage)[20]));
        // Equal pointers show that the stages share one stored list, not equal copies.
        EXPECT_EQ(other.data(), third.data());
        EXPECT_EQ(other.size(), third.size());
    }
}

TEST(StageEnemyListTest, NegativeOrUnknownListNumbersGiveNoEnemies) {
    // Stage rows do carry -1 and -2, and 155 is the first number past the last list.
    for (const int row : {-1, -2, -100, 155, 1000})
        EXPECT_TRUE(DataStage::getStageEnemyList(row).empty()) << row;
    const auto slimes = DataStage::getStageEnemyList(0);
    // Must stop the test on an empty result, before slimes[0] is read.
    ASSERT_EQ(slimes.size(), 1u);
    EXPECT_EQ(slimes[0], 0);
    EXPECT_EQ(DataStage::getStageEnemyList(154).size(), 4u);
    EXPECT_EQ(DataStage::getStageEnemyList(123).size(), 18u);
}

}  // namespace
