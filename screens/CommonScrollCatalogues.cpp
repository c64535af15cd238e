// The generic list's catalogues: weapons (mode 2), magic (3), head gear (4),
// body armour (5), leg gear (6), accessories and shields (7). Each walks its
// table in row order; equipment is listed while held (in stock or worn by a
// named member), in the shop or in debug play; a spell while any roster
// member may set it.

#include <cstddef>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "battle/Player.h"
#include "core/DataObject.h"
#include "core/FacilityScreen.h"
#include "core/TempObject.h"
#include "screens/CommonScroll.h"
#include "tables/common/Cells.h"
#include "tables/equipment/DataArmor.h"
#include "tables/equipment/DataHead.h"
#include "tables/equipment/DataItems.h"
#include "tables/equipment/DataLeg.h"
#include "tables/equipment/DataWeapon.h"
#include "tables/rules/DataJob.h"
#include "tables/rules/DataMagic.h"
#include "tables/text/DataName.h"

// One equipment catalogue: its table, the member's slot counted as held
// (the race of TempObject::partyPlayerHaveItem) and the stock and shop maps.
struct CatalogueKind {
    // Number of table rows, the bound for the index given to numberAt. Row indexes and item
    // numbers are separate things: numberAt turns the first into the second.
    std::size_t rows;
    int (*numberAt)(std::size_t row);
    // Takes an item number, not a row index, and gives the row for the wanted language.
    tables::TextRow (*rowOf)(int language_id, int item_no);
    tables::TextRow (*classOf)(int language_id, int class_no);
    // Column of the item's row that holds its class number, the argument for classOf. It is 17 for
    // weapons and 12 for the other four kinds.
    std::size_t class_column;
    std::string (*jobOf)(int item_no);
    // These codes do not follow the list modes: head gear is mode 4 and also race 4, but body
    // armour is mode 5 and race 2.
    int race;
    // Pointers to members rather than to maps, so the constants below can be built without a
    // DataObject; equipmentList applies them to the live one on each call.
    std::map<int, int> SlotState::*stock;
    std::map<int, int> SlotState::*shop;
    // Weapons show their picture and attack values and list bare hands
    // (number 0); the other kinds show defence values and skip number 0.
    bool weapon;
};

namespace {

template <auto& table>
int numberOf(std::size_t row) {
    // The table is a template argument, so each table gets a plain function of its own that fits
    // the numberAt pointer. The number sits in column 0.
    return tables::cellInt(table[row][0]);
}

// The initialisers are positional: values must follow the field order of CatalogueKind, and a swap
// of two fields of the same type, such as stock and shop, would still compile.
const CatalogueKind kWeapons{std::size(DataWeapon::weapon_data),
                             numberOf<DataWeapon::weapon_data>,
                             DataWeapon::getWeaponData,
                             DataWeapon::getWeaponClassData,
                             17,
                             DataWeapon::getWeaponJob,
                             1,
                             &SlotState::have_weapon_list,
                             &SlotState::sell_weapon_list,
                             true};
const CatalogueKind kHeadGear{std::size(DataHead::head_data),
                              numberOf<DataHead::head_data>,
                              DataHead::getHeadData,
                              DataHead::getHeadClassData,
                              12,
                              DataHead::getHeadJob,
                              4,
                              &SlotState::have_head_list,
                              &SlotState::sell_head_list,
                              false};
const CatalogueKind kBodyArmour{std::size(DataArmor::armor_data),
                                numberOf<DataArmor::armor_data>,
                                DataArmor::getArmorData,
                                DataArmor::getArmorClassData,
                                12,
                                DataArmor::getArmorJob,
                                2,
                                &SlotState::have_armor_list,
                                &SlotState::sell_armor_list,
                                false};
const CatalogueKind kLegGear{std::size(DataLeg::leg_data),
                             numberOf<DataLeg::leg_data>,
                             DataLeg::getLegData,
                             DataLeg::getLegClassData,
                             12,
                             DataLeg::getLegJob,
                             5,
                             &SlotState::have_leg_list,
                             &SlotState::sell_leg_list,
                             false};
const CatalogueKind kAccessories{std::size(DataItems::item_data),
                                 numberOf<DataItems::item_data>,
                                 DataItems::getItemData,
                                 DataItems::getItemClassData,
                                 12,
                                 DataItems::getItemJob,
                                 3,
                                 &SlotState::have_item_list,
                                 &SlotState::sell_item_list,
                                 false};

// The job level a spell is learned at: the second value of its learning cell.
std::string learnLevel(const std::string& learning) {
    const std::vector<std::string> parts = tables::splitCell(learning, ',');
    // A cell "3,12" gives "12"; a cell with a single value gives an empty text, so the caption
    // then stands alone.
    return parts.size() > 1 ? parts[1] : std::string();
}

}  // namespace

// The five lists share one routine and differ only in the CatalogueKind they hand over.
void CommonScroll::weaponList() { equipmentList(kWeapons); }
void CommonScroll::headList() { equipmentList(kHeadGear); }
void CommonScroll::armorList() { equipmentList(kBodyArmour); }
void CommonScroll::legList() { equipmentList(kLegGear); }
void CommonScroll::itemList() { equipmentList(kAccessories); }

void CommonScroll::equipmentList(const CatalogueKind& kind) {
    // Runs before the null check, so the old rows are removed even when nothing can be listed.
    removeAllItem();
    if (!DO || !TO) return;
    const int lang = language();
    const auto label = [lang](int group, int n) { return DataName::getLabel(lang, group, n) + DataName::KUGIRI; };
    const std::string details = DataName::getLabel(lang, 2, 77);
    for (std::size_t row = 0; row < kind.rows; ++row) {
        const int item_no = kind.numberAt(row);
        if (item_no == 0 && !kind.weapon) continue;
        // Stock and worn pieces are added up: two in stock and one worn give 3. An item whose last
        // piece is worn therefore stays listed.
        const int held = valueOf(DO.get()->*kind.stock, item_no) + TO->partyPlayerHaveItem(kind.race, item_no);
        const int shop = valueOf(DO.get()->*kind.shop, item_no);
        // Either count is enough. Held 0 with shop 5 is listed; 0 and 0 is passed over unless
        // debug play is on.
        if (held <= 0 && shop <= 0 && !DO->isDebug) continue;
        if (!nextRowShown()) {
            // A row that is not shown still goes through dispItem with its number, but skips the
            // table lookups and text building below. The filters above must come first so that
            // only listed items get here.
            dispItem(item_no, details, true);
            continue;
        }
        const tables::TextRow item = kind.rowOf(lang, item_no);
        // Two lookups in a chain: the item's row gives the class number, and the class row gives
        // the name used in slot 1.
        const tables::TextRow item_class = kind.classOf(lang, tables::cellInt(item[kind.class_column]));
        // Puts the shared row fields into their starting state, so it has to come before the
        // assignments below, which would otherwise be overwritten.
        setHantena();
        // Only weapons have a picture of their own, named by column 1; the other kinds all take
        // common sprite 0.
        image1 = kind.weapon ? attackSprite(tables::cellInt(item[1])) : commonSprite(0);
        item_text99 = DataName::getLabel(lang, 2, 15) + std::to_string(item_no);
        item_text[0] = item[2];
        item_text[1] = label(2, 43) + item_class[2];
        item_text[2] = kind.weapon ? label(3, 19) + item[3] : label(3, 20) + item[3];
        // The column differs as well as the caption: weapons read column 5 here, the other kinds
        // column 4.
        item_text[3] = kind.weapon ? label(3, 21) + item[5] : label(3, 22) + item[4];
        item_text[6] = label(3, 4) + DataJob::changeJobCodeIn(lang, kind.jobOf(item_no));
        // Shop count first, held count second: shop 5 and held 3 read as the two captions with 5
        // and 3, parted by the slash.
        item_text[7] = label(2, 42) + std::to_string(shop) + DataName::SLASH + label(2, 9) + std::to_string(held);
        dispItem(item_no, details, true);
    }
}

void CommonScroll::magicList() {
    removeAllItem();
    if (!TO) return;
    const int lang = language();
    const auto label = [lang](int group, int n) { return DataName::getLabel(lang, group, n) + DataName::KUGIRI; };
    const std::string details = DataName::getLabel(lang, 2, 77);
    for (const auto& stored : DataMagic::magic_data) {
        const int magic_no = tables::cellInt(stored[0]);
        // Number 0 is skipped for spells, with no exception such as the weapon list makes.
        if (magic_no == 0) continue;
        // Every roster entry is asked, free slots too.
        bool settable = false;
        for (const auto& member : TO->players) {
            // One member who may set the spell is enough, so the search stops there. Null entries
            // are passed over.
            if (member && member->chara.checkMagicEquip(magic_no)) {
                settable = true;
                break;
            }
        }
        // Debug play does not widen this list, unlike the equipment lists.
        if (!settable) continue;
        if (!nextRowShown()) {
            dispItem(magic_no, details, true);
            continue;
        }
        const AttackRecord spell = DataMagic::getMagicData(lang, magic_no);
        const AttackRecord spell_class = DataMagic::getMagicClassData(lang, tables::cellInt(spell[17]));
        setHantena();
        image1 = magicSprite(tables::cellInt(spell[1]));
        item_text[0] = spell[2];
        item_text[1] = label(2, 43) + spell_class[2];
        // Column 6 wins when it is not zero. With 30 in column 6 the slot shows 30 under label 41
        // and column 5 is not shown; with 0 there it shows column 5 under label 21.
        item_text[2] = tables::cellInt(spell[6]) != 0 ? label(3, 41) + spell[6] : label(3, 21) + spell[5];
        item_text[3] = label(2, 48) + spell[10];
        item_text[6] = label(3, 4) + DataJob::changeJobCodeIn(lang, DataMagic::getMagicJob(magic_no));
        item_text[7] = label(2, 72) + learnLevel(spell[23]);
        dispItem(magic_no, details, true);
    }
}
