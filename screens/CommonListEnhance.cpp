// The generic list's enhancement at the smith: weapons (mode 17), body
// armour (18), head gear (19) and leg gear (20). Copies in stock and gold buy
// the next forge level of an item number; every copy, worn or kept, has it.

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <map>
#include <string>

#include "core/DataConst.h"
#include "core/DataObject.h"
#include "core/FacilityScreen.h"
#include "core/FunctionScript.h"
#include "screens/CommonScroll.h"
#include "screens/CommonScroll2.h"
#include "tables/common/Cells.h"
#include "tables/equipment/DataArmor.h"
#include "tables/equipment/DataHead.h"
#include "tables/equipment/DataLeg.h"
#include "tables/equipment/DataWeapon.h"
#include "tables/rules/DataJob.h"
#include "tables/text/DataName.h"

// One enhancement list: its table, its stock, shop and forge-level maps, the
// price column and the two values shown with their bonus (label and column).
struct EnhanceKind {
    // Counts table rows, not items: enhanceList skips rows whose number is 0.
    std::size_t rows;
    // Gives the item number in a table row, while rowOf and jobOf take that item number and not
    // the row.
    int (*numberAt)(std::size_t row);
    tables::TextRow (*rowOf)(int language_id, int item_no);
    std::string (*jobOf)(int item_no);
    // The three maps are named by member pointers and applied to the live DataObject, so one list
    // function and one action serve all four kinds of gear.
    std::map<int, int> SlotState::*stock;
    // Used only to decide whether the player knows an item; nothing here changes the shop.
    std::map<int, int> SlotState::*shop;
    std::map<int, int> SlotState::*levels;
    // The column indexes refer to the row that rowOf returns, and the labels to group 3 of
    // DataName.
    std::size_t price_column;
    int first_label;
    std::size_t first_column;
    int second_label;
    std::size_t second_column;
};

namespace {

constexpr int kBuyingEffect = 16;

// The table is a template argument, so each one gets its own plain function whose address fits
// numberAt. The item number stands in column 0.
template <auto& table>
int numberOf(std::size_t row) {
    return tables::cellInt(table[row][0]);
}

// The initialisers go by position. The first 19 is the price column and the second 19 a label:
// weapons show column 3 under label 19 and column 5 under label 21.
const EnhanceKind kWeapons{std::size(DataWeapon::weapon_data),
                           numberOf<DataWeapon::weapon_data>,
                           DataWeapon::getWeaponData,
                           DataWeapon::getWeaponJob,
                           &SlotState::have_weapon_list,
                           &SlotState::sell_weapon_list,
                           &SlotState::weapon_level_list,
                           19,
                           19,
                           3,
                           21,
                           5};
// Body armour, head gear and leg gear share one layout: price in column 11, column 3 under label
// 20 and column 4 under label 22.
const EnhanceKind kBodyArmour{std::size(DataArmor::armor_data),
                              numberOf<DataArmor::armor_data>,
                              DataArmor::getArmorData,
                              DataArmor::getArmorJob,
                              &SlotState::have_armor_list,
                              &SlotState::sell_armor_list,
                              &SlotState::armor_level_list,
                              11,
                              20,
                              3,
                              22,
                              4};
const EnhanceKind kHeadGear{std::size(DataHead::head_data),
                            numberOf<DataHead::head_data>,
                            DataHead::getHeadData,
                            DataHead::getHeadJob,
                            &SlotState::have_head_list,
                            &SlotState::sell_head_list,
                            &SlotState::head_level_list,
                            11,
                            20,
                            3,
                            22,
                            4};
const EnhanceKind kLegGear{std::size(DataLeg::leg_data),
                           numberOf<DataLeg::leg_data>,
                           DataLeg::getLegData,
                           DataLeg::getLegJob,
                           &SlotState::have_leg_list,
                           &SlotState::sell_leg_list,
                           &SlotState::leg_level_list,
                           11,
                           20,
                           3,
                           22,
                           4};

// What the next forge level of one item number takes.
struct Enhancement {
    int level = 0;   // the forge level now
    int copies = 0;  // copies in stock
    int needed = 0;  // copies the next level consumes
    int gold = 0;    // gold it costs
    int spare = 0;   // copies that may go: one is always kept back
};

// Both the list and the smith's action take their figures from here, so the price shown and the
// price charged cannot drift apart.
Enhancement enhancementOf(const DataObject& DO, const EnhanceKind& kind, const tables::TextRow& item,
                          int item_no) {
    Enhancement e;
    e.level = valueOf(DO.*kind.levels, item_no);
    e.copies = valueOf(DO.*kind.stock, item_no);
    e.needed = FunctionScript::weaponLevelUpNeedNum(e.level);
    e.gold = FunctionScript::weaponLevelUpNeedGold(e.level, tables::cellInt(item[kind.price_column]));
    // Five copies leave four to spare; with none in stock the result is held at 0 instead of -1.
    e.spare = std::max(e.copies - 1, 0);
    return e;
}

// Past the highest level there is nothing more to forge: levels run to 100.
bool belowTop(int level) { return level <= DataConst::max_weapon_level; }

// Shows the base value and the forge bonus side by side, not their sum: a value of 120 with a
// bonus of 6 ends in "120+6".
std::string withBonus(int lang, int label, int value, int level) {
    return DataName::getLabel(lang, 3, label) + DataName::KUGIRI + std::to_string(value) + "+" +
           std::to_string(FunctionScript::weaponLevelUpPlus(level, value));
}

}  // namespace

void CommonScroll::weaponUpList() { enhanceList(kWeapons); }
void CommonScroll::armorUpList() { enhanceList(kBodyArmour); }
void CommonScroll::headUpList() { enhanceList(kHeadGear); }
void CommonScroll::legUpList() { enhanceList(kLegGear); }

void CommonScroll::enhanceList(const EnhanceKind& kind) {
    // The old rows go even when DO is missing, so the list is then empty rather than out of date.
    removeAllItem();
    if (!DO) return;
    const int lang = language();
    const std::string enhance = DataName::getLabel(lang, 2, 150);
    const std::string gold_unit = DataName::getLabel(lang, 2, 33);
    for (std::size_t row = 0; row < kind.rows; ++row) {
        const int item_no = kind.numberAt(row);
        if (item_no == 0) continue;
        // An item is listed if it appears in any of the three maps. enhance writes the level map,
        // so a forged item keeps its row after its copies are used up.
        const bool known = holdsKey(DO.get()->*kind.stock, item_no) ||
                           holdsKey(DO.get()->*kind.shop, item_no) ||
                           holdsKey(DO.get()->*kind.levels, item_no);
        if (!known && !DO->isDebug) continue;
        const tables::TextRow item = kind.rowOf(lang, item_no);
        const Enhancement e = enhancementOf(*DO, kind, item, item_no);
        // The row's texts and image are members reused for each item. Clearing them first keeps
        // the entries not set here, such as item_text[4] and [5], from showing what another row
        // left behind.
        clearRow();
        image1 = attackSprite(tables::cellInt(item[1]));
        item_text99 = DataName::getLabel(lang, 2, 15) + std::to_string(item_no);
        item_text[0] = item[2] + "+" + std::to_string(e.level);
        item_text[1] = DataName::getLabel(lang, 3, 4) + DataName::KUGIRI +
                       DataJob::changeJobCodeIn(lang, kind.jobOf(item_no));
        item_text[2] = withBonus(lang, kind.first_label, tables::cellInt(item[kind.first_column]), e.level);
        item_text[3] = withBonus(lang, kind.second_label, tables::cellInt(item[kind.second_column]), e.level);
        // Past the top level a fixed label takes the place of the number of copies.
        const std::string needed =
            belowTop(e.level) ? std::to_string(e.needed) : DataName::getLabel(lang, 2, 151);
        // The second number is the spare copies, not the stock: with five copies and three needed
        // it shows 3 and 4.
        item_text[6] = DataName::getLabel(lang, 2, 147) + DataName::KUGIRI + needed + DataName::SLASH +
                       std::to_string(e.spare);
        item_text[7] = DataName::getLabel(lang, 2, 148) + DataName::KUGIRI + amountText(e.gold, gold_unit);
        // The button counts spare copies, so with four needed and four in stock it stays off, and
        // a fifth copy turns it on. Debug play enables it regardless, but the action still checks
        // gold, copies and level itself.
        const bool affordable = e.spare >= e.needed && DO->gold >= e.gold && belowTop(e.level);
        dispItem(item_no, enhance, DO->isDebug || affordable);
    }
}

// Each action must use the same kind as its list above, or it would charge one sort of gear and
// raise the level of another.
void CommonScroll2::weaponUp(int weapon_id) { enhance(weapon_id, kWeapons); }
void CommonScroll2::armorUp(int armor_id) { enhance(armor_id, kBodyArmour); }
void CommonScroll2::headUp(int head_id) { enhance(head_id, kHeadGear); }
void CommonScroll2::legUp(int leg_id) { enhance(leg_id, kLegGear); }

// The action asks for the copies it consumes, not for one more as the
// button does: in debug play the last copy may go.
void CommonScroll2::enhance(int item_id, const EnhanceKind& kind) {
    // The lambda captures by reference, so it has to run before enhance returns.
    onePress([&] {
        if (!DO) return;
        const tables::TextRow item = kind.rowOf(languageOf(DSYS.get()), item_id);
        const Enhancement e = enhancementOf(*DO, kind, item, item_id);
        // An item known only from the shop or the level map can have a row, so the stock is
        // checked again here.
        if (!holdsKey(DO.get()->*kind.stock, item_id) || e.copies <= 0) return;
        // All refusals come before openCommit, so a refused press changes nothing.
        if (DO->gold < e.gold || e.copies < e.needed || !belowTop(e.level)) return;
        // The slot changes stand between openCommit and finishAction, and a further change belongs
        // there too. With five copies, three needed and level 2, the stock becomes 2 and the level
        // 3, and the figures in e stay those from before the purchase.
        openCommit();
        DO->gold -= e.gold;
        (DO.get()->*kind.stock)[item_id] = e.copies - e.needed;
        (DO.get()->*kind.levels)[item_id] = e.level + 1;
        finishAction(kBuyingEffect, nullptr);
    });
}
