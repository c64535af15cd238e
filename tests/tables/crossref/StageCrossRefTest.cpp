/*
 * Checks that the numbers in the area and stage tables lead to existing music, runes, maps, shop
 * goods, remarks and enemies. Most tests walk one table, skip cells that mean "none", and compare
 * a slot of the row found with the number that led there. Remarks are different: they are
 * positions in the built comment lists, so those tests check sizes before they index.
 */
#include <gtest/gtest.h>

#include "tables/common/Cells.h"
#include "tables/enemies/DataEnemy.h"
#include "tables/equipment/DataArmor.h"
#include "tables/equipment/DataHead.h"
#include "tables/equipment/DataItems.h"
#include "tables/equipment/DataLeg.h"
#include "tables/equipment/DataWeapon.h"
#include "tables/rules/DataCommon.h"
#include "tables/rules/DataMap.h"
#include "tables/rules/DataRune.h"
#include "tables/stages/DataStage.h"
#include "tables/text/TextTables.h"

#include <functional>
#include <string>
#include <vector>

namespace {

int cellOf(const char* cell) { return tables::cellInt(cell); }

std::string areaName(const char* const (&cells)[DataStage::kAreaCells]) {
    return std::string("area ") + cells[0];
}

// Stage rows keep the stage number in cell 0 and the area number in cell 1, whereas area rows have
// the area number in cell 0.
std::string stageName(const char* const (&cells)[DataStage::kStageCells]) {
    return std::string("area ") + cells[1] + " stage " + cells[0];
}

TEST(StageCrossRefTest, StageMusicIsAStageTheme) {
    for (const auto& cells : DataStage::stage_data) {
        const int music = cellOf(cells[18]);
        const SoundRecord sound = DataCommon::getSoundData(music);
        // Sound rows carry their number in slot 1, not in slot 0 as the other tables here do.
        EXPECT_EQ(sound[1], std::to_string(music)) << stageName(cells);
        // rfind with start position 0 can match only at the beginning, so this tests for the
        // prefix "Stage" and not for the word anywhere in the name.
        EXPECT_EQ(sound[2].rfind("Stage", 0), 0u) << stageName(cells) << ": " << sound[2];
    }
}

TEST(StageCrossRefTest, RunesOpenedByAreasExist) {
    int opened = 0;
    for (const auto& cells : DataStage::area_data) {
        const int rune = cellOf(cells[13]);
        if (rune < 0) continue;
        ++opened;
        EXPECT_EQ(DataRune::getRuneData(0, rune)[0], std::to_string(rune)) << areaName(cells);
    }
    // Without the count, a table in which all rune cells had turned negative would pass unnoticed.
    EXPECT_EQ(opened, 11);
}

TEST(StageCrossRefTest, LinksOpenMapsThatExist) {
    for (const auto& cells : DataStage::area_data) {
        const int map = cellOf(cells[1]);
        EXPECT_EQ(DataMap::getMapData(0, map)[0], std::to_string(map)) << areaName(cells);
        // Cell 9 is taken as a map number only in rows whose cell 4 is "2". Cell 1 has to name a
        // map in all area rows.
        if (std::string(cells[4]) != "2") continue;
        const int target = cellOf(cells[9]);
        EXPECT_EQ(DataMap::getMapData(0, target)[0], std::to_string(target)) << areaName(cells);
    }
}

TEST(StageCrossRefTest, ShopStockNamesItemsThatExist) {
    using Lookup = std::function<tables::TextRow(int, int)>;
    // Pairs each stock column with the look-up for its kind, since the same number means a
    // different item in each table. A new stock column needs an entry here to be checked.
    const std::pair<std::size_t, Lookup> shelves[] = {
        {14, DataWeapon::getWeaponData}, {15, DataHead::getHeadData},  {16, DataArmor::getArmorData},
        {17, DataLeg::getLegData},       {18, DataItems::getItemData},
    };
    for (const auto& cells : DataStage::area_data) {
        for (const auto& [column, lookup] : shelves) {
            const std::string stock = cells[column];
            if (stock == "-1") continue;
            for (const auto& id : tables::splitCell(stock, ',')) {
                const int item = tables::cellInt(id);
                // Blank and malformed pieces read as 0, so this catches a stray comma: "3," splits
                // into "3" and "", and the second piece fails.
                EXPECT_GT(item, 0) << areaName(cells);
                EXPECT_EQ(lookup(0, item)[0], std::to_string(item))
                    << areaName(cells) << " column " << column;
            }
        }
    }
}

TEST(StageCrossRefTest, StepRemarksNameEntriesThatHaveText) {
    const auto japanese = tables::text::buildCommentsJ();
    const auto english = tables::text::buildCommentsE();
    // Groups up to 82 are indexed below, so the list must have at least 83 entries.
    ASSERT_GT(japanese.size(), 82u);
    ASSERT_FALSE(japanese[40].empty());
    for (const auto& cells : DataStage::stage_data) {
        const std::size_t group = static_cast<std::size_t>(cellOf(cells[21]));
        // A negative number turns into a huge one in the cast and a blank cell reads as 0, so both
        // fall outside 41 to 82 and stop the test before the group is used as an index.
        ASSERT_TRUE(group >= 41 && group <= 82) << stageName(cells);
        std::vector<int> entries;
        // Each comma-separated piece is a pair parted by '/', and the entry is its second half:
        // "10/3,50/-1" gives entries 3 and -1. A piece without '/' would have no element 1 to
        // read.
        for (const auto& pair : tables::splitCell(cells[22], ','))
            entries.push_back(cellOf(tables::splitCell(pair, '/')[1].c_str()));
        // The territory swaps its remark for entry 0 or 1, by whether captured enemies exist.
        if (std::string(cells[1]) == "1") entries = {0, 1};
        for (const int entry : entries) {
            if (entry == -1) continue;
            // Has to come before the indexing below. Negative entries other than -1 become huge in
            // the cast and are stopped here as well.
            ASSERT_LT(static_cast<std::size_t>(entry), japanese[group].size())
                << stageName(cells) << " group " << group;
            EXPECT_FALSE(japanese[group][entry].empty()) << stageName(cells) << " entry " << entry;
            // For English only the position is checked; the text there may be empty, unlike the
            // Japanese one.
            EXPECT_LT(static_cast<std::size_t>(entry), english[group].size()) << stageName(cells);
        }
    }
}

TEST(StageCrossRefTest, AreaRemarksAndHeadlinesExist) {
    const auto japanese = tables::text::buildCommentsJ();
    ASSERT_GT(japanese.size(), 14u);
    for (const auto& cells : DataStage::area_data) {
        for (const std::size_t column : {10u, 11u}) {
            const int entry = cellOf(cells[column]);
            if (entry == -1) continue;
            // Area remarks share group 14. Only the position is checked, not whether the entry has
            // text.
            EXPECT_LT(static_cast<std::size_t>(entry), japanese[14].size())
                << areaName(cells) << " column " << column;
        }
    }
}

bool enemyExists(int enemy) { return DataEnemy::getEnemyData(0, enemy)[0] == std::to_string(enemy); }

TEST(StageCrossRefTest, StagesNameEnemiesThatExist) {
    for (const auto& cells : DataStage::stage_data) {
        for (const std::size_t column : {4u, 27u, 28u}) {
            const int enemy = cellOf(cells[column]);
            if (enemy == -1) continue;
            EXPECT_TRUE(enemyExists(enemy)) << stageName(cells) << " column " << column << ": " << enemy;
        }
    }
    for (std::size_t row = 0; row < DataStage::kEnemyListRows; ++row) {
        // Reads the raw list rows directly, without going through getStageEnemyList.
        for (const int enemy : DataStage::stage_enemy_list[row]) {
            EXPECT_TRUE(enemyExists(enemy)) << "enemy list " << row << ": " << enemy;
        }
    }
}

TEST(StageCrossRefTest, ValhallaSendsOnlyTheRareSlimes) {
    for (const int area : {111, 112, 113}) {
        // Slot 20 of the area's stage 0 holds the number of an enemy list, which is then fetched
        // to look at its members one by one.
        const int list = cellOf(DataStage::getStatgeData(0, area, 0)[20].c_str());
        for (const int enemy : DataStage::getStageEnemyList(list)) {
            // Slot 8 is the enemy's class number, and 22 is the class whose English name is
            // "Rare". The comparison is on text, so " 22" would fail.
            EXPECT_EQ(DataEnemy::getEnemyData(0, enemy)[8], "22") << "area " << area << ": " << enemy;
        }
    }
}

}  // namespace
