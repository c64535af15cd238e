// Every number and code that the weapon and equipment tables use to name a
// row of another table names one that exists.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "tables/common/Cells.h"
#include "tables/equipment/AttackRecord.h"
#include "tables/equipment/DataArmor.h"
#include "tables/equipment/DataHead.h"
#include "tables/equipment/DataItems.h"
#include "tables/equipment/DataLeg.h"
#include "tables/equipment/DataWeapon.h"
#include "tables/equipment/EquipmentRecord.h"
#include "tables/rules/DataCommon.h"
#include "tables/rules/DataJob.h"
#include "tables/rules/DataStatus.h"

namespace {

// A set, because callers only ask whether a code is known; order and duplicates do not matter.
std::set<std::string> jobCodes() {
    std::set<std::string> codes;
    for (int job = 0; job < DataJob::kJobCount; ++job) codes.insert(DataJob::getJobCode(0, job));
    return codes;
}

// "ALL", "-" or a run of known two-letter job codes.
bool isRestriction(std::string_view text, const std::set<std::string>& codes) {
    // The two markers have to be accepted first: "ALL" has three characters and "-" has one, so
    // the even-length rule below would reject them.
    if (text == "ALL" || text == "-") return true;
    if (text.empty() || text.size() % 2 != 0) return false;
    // Steps by two, so four letters are read as 1-2 and 3-4. A known code sitting across letters
    // 2-3 does not count.
    for (std::size_t i = 0; i < text.size(); i += 2) {
        if (codes.count(std::string(text.substr(i, 2))) == 0) return false;
    }
    return true;
}

// Rows and Width are deduced from the array, which lets one check serve tables of different
// shapes. The caller must pass a cell below Width.
template <std::size_t Rows, std::size_t Width>
void expectRestrictions(const char* name, const char* const (&table)[Rows][Width], std::size_t cell,
                        bool empty_allowed) {
    const std::set<std::string> codes = jobCodes();
    for (std::size_t i = 0; i < Rows; ++i) {
        const std::string_view text = table[i][cell];
        // Where blanks are allowed they are skipped here, since isRestriction itself refuses empty
        // text.
        if (empty_allowed && text.empty()) continue;
        EXPECT_TRUE(isRestriction(text, codes)) << name << " row " << i << ": \"" << text << '"';
    }
}

// The class tables keep the restriction in cell 3 and must fill it in. The item tables may leave
// it blank and keep it in cell 10, except weapons, which use cell 18.
TEST(EquipmentCrossRefTest, RestrictionsNameKnownJobs) {
    expectRestrictions("weapon classes", DataWeapon::weapon_class_data, 3, false);
    expectRestrictions("weapons", DataWeapon::weapon_data, 18, true);
    expectRestrictions("armour classes", DataArmor::armor_class_data, 3, false);
    expectRestrictions("armour", DataArmor::armor_data, 10, true);
    expectRestrictions("head classes", DataHead::head_class_data, 3, false);
    expectRestrictions("head gear", DataHead::head_data, 10, true);
    expectRestrictions("accessory classes", DataItems::item_class_data, 3, false);
    expectRestrictions("accessories", DataItems::item_data, 10, true);
    expectRestrictions("leg classes", DataLeg::leg_class_data, 3, false);
    expectRestrictions("leg gear", DataLeg::leg_data, 10, true);
}

TEST(EquipmentCrossRefTest, WeaponAttributesNameStatusEffects) {
    const int statuses = static_cast<int>(std::size(DataStatus::status_data));
    for (int i = 0; i < static_cast<int>(std::size(DataWeapon::weapon_data)); ++i) {
        for (const auto& group : tables::statusGroups(DataWeapon::weapon_data[i][14])) {
            // The id has to be below the row count. The next check asks for text in slot 2, so a
            // status row that exists but is blank there fails too.
            EXPECT_LT(group.status_id, statuses) << "weapon " << i;
            EXPECT_FALSE(DataStatus::getStatusData(0, group.status_id)[2].empty()) << "weapon " << i;
            EXPECT_GT(group.level, 0) << "weapon " << i;
        }
    }
}

TEST(EquipmentCrossRefTest, WeaponClassSoundIsThePhysicalAttackEffect) {
    for (const auto& row : DataWeapon::weapon_class_data) {
        // The class cell holds the number of a sound effect. Comparing the effect's label instead
        // of the number lets effects be renumbered as long as both tables agree.
        const SeRecord effect = DataCommon::getSEData(tables::cellInt(row[5]));
        EXPECT_EQ(effect[3], "物理攻撃：発生時") << "class " << row[0];
    }
}

// The width is fixed at 16, not deduced, so passing a table with another number of cells fails to
// compile.
template <std::size_t Rows>
void expectOneValuePerResistance(const char* name, const char* const (&table)[Rows][16]) {
    const std::size_t resistances = std::size(DataStatus::anti_data);
    // Ties the constant used by the code to the number of rows in the resistance table. If they
    // differ, the comparison per row would say little, so the helper returns here.
    ASSERT_EQ(resistances, tables::kResistanceValues);
    for (std::size_t i = 0; i < Rows; ++i) {
        // Splitting keeps empty pieces, so this counts separators plus one: "1,,2" has three
        // values. Whether a piece is a number is not checked.
        EXPECT_EQ(tables::splitCell(table[i][8], ',').size(), resistances) << name << " row " << i;
    }
}

TEST(EquipmentCrossRefTest, ResistanceListsHaveOneValuePerResistance) {
    expectOneValuePerResistance("armour", DataArmor::armor_data);
    expectOneValuePerResistance("head gear", DataHead::head_data);
    expectOneValuePerResistance("accessories", DataItems::item_data);
    expectOneValuePerResistance("leg gear", DataLeg::leg_data);
}

}  // namespace
