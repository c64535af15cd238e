/*
 * Maps a store list status to the record that tells the store which lists, table lookups and price
 * cell to use. A constant table holds one buy and sell pair for each kind of goods, built by a
 * small helper so both halves share the same sources. The lookup hands out pointers into that
 * table, and the price reader takes its cell from the record it is given.
 */
#include "town/StoreCategory.h"

#include <array>

#include "tables/common/Cells.h"
#include "tables/equipment/DataArmor.h"
#include "tables/equipment/DataHead.h"
#include "tables/equipment/DataItems.h"
#include "tables/equipment/DataLeg.h"
#include "tables/equipment/DataWeapon.h"

namespace {

// Weapon rows keep the price in a different cell from the other four tables, so the index travels
// with the category.
constexpr std::size_t kWeaponPriceCell = 19;
constexpr std::size_t kEquipmentPriceCell = 11;

// One pair of lists: the buy list first, then the sell list.
constexpr std::array<StoreCategory, 2> pairOf(bool weapons, std::map<int, int> SlotState::*stock,
                                              std::map<int, int> SlotState::*owned,
                                              std::map<int, int> SlotState::*levels,
                                              tables::TextRow (*row)(int, int), std::string (*job)(int),
                                              std::size_t price_cell) {
    // The two entries differ only in the buying flag, which makes listed() choose the stock or the
    // owned map.
    return {StoreCategory{true, weapons, stock, owned, levels, row, job, price_cell},
            StoreCategory{false, weapons, stock, owned, levels, row, job, price_cell}};
}

// The order is fixed by the status numbers: row n serves statuses 2n and 2n + 1. The last row has
// no level map, so test levels for null before using it.
const std::array<std::array<StoreCategory, 2>, 5> kCategories = {
    pairOf(true, &SlotState::sell_weapon_list, &SlotState::have_weapon_list, &SlotState::weapon_level_list,
           &DataWeapon::getWeaponData, &DataWeapon::getWeaponJob, kWeaponPriceCell),
    pairOf(false, &SlotState::sell_head_list, &SlotState::have_head_list, &SlotState::head_level_list,
           &DataHead::getHeadData, &DataHead::getHeadJob, kEquipmentPriceCell),
    pairOf(false, &SlotState::sell_armor_list, &SlotState::have_armor_list, &SlotState::armor_level_list,
           &DataArmor::getArmorData, &DataArmor::getArmorJob, kEquipmentPriceCell),
    pairOf(false, &SlotState::sell_leg_list, &SlotState::have_leg_list, &SlotState::leg_level_list,
           &DataLeg::getLegData, &DataLeg::getLegJob, kEquipmentPriceCell),
    pairOf(false, &SlotState::sell_item_list, &SlotState::have_item_list, nullptr, &DataItems::getItemData,
           &DataItems::getItemJob, kEquipmentPriceCell),
};

}  // namespace

const StoreCategory* storeCategory(int list_status) {
    // The lower bound matters: -1 / 2 is 0 but -1 % 2 is -1, which would become a huge index after
    // the cast.
    if (list_status < 0 || list_status > 9) return nullptr;
    // Status 7 gives row 3, column 1: the leg gear sell list.
    return &kCategories[static_cast<std::size_t>(list_status / 2)][static_cast<std::size_t>(list_status % 2)];
}

int storeBuyPrice(const StoreCategory& category, const tables::TextRow& row) {
    return tables::cellInt(row[category.price_cell]);
}
