/*
 * Follows numbers from one data table into the table they point at and checks that slot 0 of the
 * row found holds the same number. The later tests collect the bosses that the stage table names
 * and compare them with fixed sets and counts, so a data edit that changes an enemy's role shows
 * up here. Tables are only read, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "tables/common/Cells.h"
#include "tables/enemies/DataEnemy.h"
#include "tables/equipment/DataArmor.h"
#include "tables/equipment/DataHead.h"
#include "tables/equipment/DataItems.h"
#include "tables/equipment/DataWeapon.h"
#include "tables/rules/DataMagic.h"
#include "tables/rules/DataRune.h"
#include "tables/rules/DataStatus.h"
#include "tables/stages/DataStage.h"

// The enemy table names weapons, spells, statuses, classes and treasure by
// number, and the stage and magic tables name enemies: every such number has to
// find its row.
namespace {

constexpr int kEnemies = static_cast<int>(DataEnemy::kEnemyRows);

// Indexes the table directly with no range check, so the enemy must lie in 0 to kEnemies - 1. A
// malformed cell reads as 0, which can look like a real number.
int number(int enemy, std::size_t column) { return tables::cellInt(DataEnemy::enemy_data[enemy][column]); }

// An unknown number gives a row without text, so slot 0 is empty and cannot equal the number: 185
// and -1 both give false.
bool enemyExists(int enemy_no) { return DataEnemy::getEnemyData(0, enemy_no)[0] == std::to_string(enemy_no); }

std::string label(int enemy) { return "enemy " + std::to_string(enemy); }

TEST(EnemyCrossRefTest, WeaponsSpellsClassesAndStatusesExist) {
    for (int i = 0; i < kEnemies; ++i) {
        const int cls = number(i, 8);
        EXPECT_EQ(DataEnemy::getEnemyClassData(0, cls)[0], std::to_string(cls)) << label(i);
        const int weapon = number(i, 21);
        EXPECT_EQ(DataWeapon::getWeaponData(0, weapon)[0], std::to_string(weapon)) << label(i);
        const int spell = number(i, 22);
        const AttackRecord magic = DataMagic::getMagicData(0, spell);
        // This one stops the test, because the checks below read further slots of the same spell
        // row.
        ASSERT_EQ(magic[0], std::to_string(spell)) << label(i);
        // Spell 0 needs a row like the others but is exempt from the race and cost checks.
        if (spell == 0) continue;
        // An enemy casts its spell at the party: a summon would do nothing and the
        // special of spell 1 would end the party's outing.
        const int race = tables::cellInt(magic[9]);
        EXPECT_NE(race, 4) << label(i);
        EXPECT_NE(race, 5) << label(i);
        EXPECT_GE(number(i, 5), tables::cellInt(magic[10])) << label(i) << " cannot pay for its spell";
    }
}

TEST(EnemyCrossRefTest, SpecialsNameStatusesThatExist) {
    for (int i = 0; i < kEnemies; ++i) {
        const std::string specials = DataEnemy::enemy_data[i][26];
        // The marker is compared as whole text. Written any other way, such as "-1, 0", it would
        // be looked up as status -1.
        if (specials == "-1,0") continue;
        // Groups are parted by '/', and each starts with its status number: "0,60/17,50/22,40"
        // checks statuses 0, 17 and 22.
        for (const auto& group : tables::splitCell(specials, '/')) {
            const int status = tables::cellInt(tables::splitCell(group, ',')[0]);
            EXPECT_EQ(DataStatus::getStatusData(0, status)[0], std::to_string(status)) << label(i);
        }
    }
}

TEST(EnemyCrossRefTest, HeldTreasureExistsInItsKindsTable) {
    int held = 0;
    for (int i = 0; i < kEnemies; ++i) {
        const auto parts = tables::splitCell(DataEnemy::enemy_data[i][28], ',');
        // Both pieces are indexed below, so a cell without exactly one comma must end the test
        // here. "3,10" means row 10 of the kind 3 table.
        ASSERT_EQ(parts.size(), 2u) << label(i);
        const int kind = tables::cellInt(parts[0]);
        const int item = tables::cellInt(parts[1]);
        if (kind == -1) continue;
        ++held;
        std::string found;
        switch (kind) {
            case 1:
                found = DataWeapon::getWeaponData(0, item)[0];
                break;
            case 2:
                found = DataArmor::getArmorData(0, item)[0];
                break;
            case 3:
                found = DataItems::getItemData(0, item)[0];
                break;
            case 4:
                found = DataHead::getHeadData(0, item)[0];
                break;
            case 7:
                found = DataRune::getRuneData(0, item)[0];
                break;
            default:
                // found stays empty for an unknown kind, so the comparison after the switch
                // reports a failure as well.
                ADD_FAILURE() << label(i) << " holds kind " << kind;
        }
        EXPECT_EQ(found, std::to_string(item)) << label(i);
        EXPECT_NE(item, 0) << label(i) << " holds the empty row";
    }
    // The exact count shows that the loop did check something, and makes adding or removing a held
    // treasure a deliberate change here too.
    EXPECT_EQ(held, 48);
}

TEST(EnemyCrossRefTest, SummonedCreaturesAreEnemies) {
    std::set<int> creatures;
    // Covers spells 0 to 46. A spell added after those is not visited until this bound grows.
    for (int spell = 0; spell < 47; ++spell) {
        const std::string follow = DataMagic::getMagicData(0, spell)[24];
        if (follow.empty()) continue;
        // The creature is the last piece of the list. A cell without a comma is a single piece, so
        // back() then reads the whole cell.
        const int enemy = tables::cellInt(tables::splitCell(follow, ',').back());
        if (enemy < 0) continue;
        creatures.insert(enemy);
        EXPECT_TRUE(enemyExists(enemy)) << "spell " << spell;
    }
    EXPECT_EQ(creatures, (std::set<int>{66, 67, 80, 90, 151, 167, 172}));
}

TEST(EnemyCrossRefTest, StagesNameEnemiesThatExist) {
    for (const auto& stage : DataStage::stage_data) {
        for (const std::size_t column : {4u, 27u, 28u}) {
            const int enemy = tables::cellInt(stage[column]);
            // Only -1 stands for no enemy. Another negative number goes on to the look-up and
            // fails there.
            if (enemy == -1) continue;
            EXPECT_TRUE(enemyExists(enemy))
                << "area " << stage[1] << " stage " << stage[0] << " column " << column;
        }
    }
    for (std::size_t row = 0; row < DataStage::kEnemyListRows; ++row) {
        for (const int enemy : DataStage::getStageEnemyList(static_cast<int>(row))) {
            EXPECT_TRUE(enemyExists(enemy)) << "enemy list " << row;
        }
    }
}

TEST(EnemyCrossRefTest, BossRolesMatchTheStages) {
    // Column 4 supplies the regular bosses, columns 27 and 28 the rare ones. A blank cell would
    // read as 0 and count enemy 0 as a boss.
    std::set<int> regular, rare;
    for (const auto& stage : DataStage::stage_data) {
        if (tables::cellInt(stage[4]) >= 0) regular.insert(tables::cellInt(stage[4]));
        for (const std::size_t column : {27u, 28u}) {
            if (tables::cellInt(stage[column]) >= 0) rare.insert(tables::cellInt(stage[column]));
        }
    }
    EXPECT_EQ(regular.size(), 144u);
    EXPECT_EQ(rare, (std::set<int>{66,  67,  74,  80,  89,  90,  105, 108, 114, 115, 116, 117,
                                   129, 141, 142, 151, 154, 155, 156, 163, 167, 172, 184}));
    // Filled in ascending order, so the expected list below has to be sorted too.
    std::vector<int> guardNothing;
    for (int i = 0; i < kEnemies; ++i) {
        if (!regular.count(i) && !rare.count(i)) guardNothing.push_back(i);
    }
    // Besides the ten list-only enemies: the date bosses, the rare enemies and the training slimes.
    EXPECT_EQ(guardNothing, (std::vector<int>{56, 58, 60, 62, 64, 91, 106, 107, 109, 122, 143, 144, 145, 157,
                                              158, 173, 174, 177}));
}

TEST(EnemyCrossRefTest, RareBossesOutclassTheBossTheyReplace) {
    int checked = 0;
    for (const auto& stage : DataStage::stage_data) {
        const int boss = tables::cellInt(stage[4]);
        for (const std::size_t column : {27u, 28u}) {
            const int rare = tables::cellInt(stage[column]);
            if (rare < 0) continue;
            ++checked;
            const std::string where = std::string("area ") + stage[1] + " stage " + stage[0];
            // boss indexes the enemy table unchecked, so a stage with a rare boss must also have a
            // regular one; -1 would point before the first row. Column 4 and the total must be
            // strictly higher, while column 9 may tie.
            EXPECT_GT(number(rare, 4), number(boss, 4)) << where;
            EXPECT_GT(DataEnemy::getEnemyTotal(0, rare), DataEnemy::getEnemyTotal(0, boss)) << where;
            EXPECT_GE(number(rare, 9), number(boss, 9)) << where;
        }
    }
    // The set of rare bosses in the test above also has 23 members, so together the two tests show
    // that no rare boss is named twice.
    EXPECT_EQ(checked, 23);
}

}  // namespace
