/*
 * Holds the rules that the equipment lists and their row scripts share for counted gear. Each kind
 * is a constant made of member pointers, table getters and column numbers, so one function serves
 * all five by reaching the worn slot and the stock through the kind it is given. The functions
 * change only the objects passed in and save nothing: after putOn the caller has to store both the
 * sheet and the slot state.
 */
#include "screens/EquipStock.h"

#include <charconv>
#include <climits>

#include "battle/Player.h"
#include "core/FunctionScript.h"
#include "core/SceneCotrol.h"
#include "core/TempObject.h"
#include "engine/scene/Game.h"
#include "tables/equipment/DataArmor.h"
#include "tables/equipment/DataHead.h"
#include "tables/equipment/DataItems.h"
#include "tables/equipment/DataLeg.h"
#include "tables/equipment/DataWeapon.h"
#include "tables/rules/DataJob.h"

namespace equip_kind {

// The values are matched to EquipKind's fields by position, so a field added or moved there must
// be moved in all five constants. Here 2 is the detail page kind, 17 the class column, {3, 5} the
// value columns and {19, 21} their labels.
const EquipKind weapon{&Character::weapon,
                       &SlotState::have_weapon_list,
                       &SlotState::weapon_level_list,
                       DataWeapon::getWeaponData,
                       DataWeapon::getWeaponClassData,
                       DataWeapon::getWeaponJob,
                       2,
                       17,
                       {3, 5},
                       {19, 21},
                       true};
const EquipKind head{&Character::head,
                     &SlotState::have_head_list,
                     &SlotState::head_level_list,
                     DataHead::getHeadData,
                     DataHead::getHeadClassData,
                     DataHead::getHeadJob,
                     4,
                     12,
                     {3, 4},
                     {20, 22},
                     false};
const EquipKind armor{&Character::armor,
                      &SlotState::have_armor_list,
                      &SlotState::armor_level_list,
                      DataArmor::getArmorData,
                      DataArmor::getArmorClassData,
                      DataArmor::getArmorJob,
                      5,
                      12,
                      {3, 4},
                      {20, 22},
                      false};
const EquipKind leg{&Character::leg,
                    &SlotState::have_leg_list,
                    &SlotState::leg_level_list,
                    DataLeg::getLegData,
                    DataLeg::getLegClassData,
                    DataLeg::getLegJob,
                    6,
                    12,
                    {3, 4},
                    {20, 22},
                    false};
// The null forge map makes forgeLevel return none before it reaches through the pointer.
const EquipKind item{&Character::item,
                     &SlotState::have_item_list,
                     nullptr,
                     DataItems::getItemData,
                     DataItems::getItemClassData,
                     DataItems::getItemJob,
                     7,
                     12,
                     {3, 4},
                     {20, 22},
                     false};

}  // namespace equip_kind

std::optional<int> forgeLevel(const SlotState& DO, const EquipKind& kind, int id) {
    // The null test has to come before kind.forge is applied to DO, as a null member pointer must
    // not be dereferenced.
    if (id == 0 || !kind.forge) return std::nullopt;
    const std::map<int, int>& levels = DO.*kind.forge;
    const auto found = levels.find(id);
    if (found == levels.end()) return std::nullopt;
    return found->second;
}

std::string forgeMark(const SlotState& DO, const EquipKind& kind, int id) {
    const std::optional<int> level = forgeLevel(DO, kind, id);
    // A stored level 3 gives "+3" and a stored 0 gives "+0"; only a missing level gives an empty
    // string.
    return level ? "+" + std::to_string(*level) : std::string();
}

bool jobMayWear(const EquipKind& kind, int id, int job_id) {
    return DataJob::isJobAdmitted(kind.restriction(id), job_id);
}

float weaponProficiency(const DataObject& DO, const Character& chara, int id) {
    const auto points = chara.weapon_point.find(id);
    // Looked up with find because the sheet is const and a weapon without points must not gain an
    // entry.
    return points == chara.weapon_point.end() ? 0.0f : FunctionScript::getAttackJukuLevel(points->second, DO);
}

bool mayUse(const DataObject& DO, const EquipKind& kind, const Character& chara, int id) {
    if (jobMayWear(kind, id, chara.job_id)) return true;
    // Reached only when the job is refused. A weapon at 50.0 passes and one at 49.9 does not; for
    // gear, wielded is false and the refusal stands.
    return kind.wielded && weaponProficiency(DO, chara, id) >= kWieldingProficiency;
}

const EquipKind* equipKindOfDetail(int detail_kind) {
    for (const EquipKind* kind :
         {&equip_kind::weapon, &equip_kind::head, &equip_kind::armor, &equip_kind::leg, &equip_kind::item}) {
        if (kind->detail_kind == detail_kind) return kind;
    }
    // Page kinds 1 and 3 end here, so callers must test for null. A found pointer stays valid,
    // since the kinds are constants of the whole program.
    return nullptr;
}

bool putOn(SlotState& DO, const EquipKind& kind, Character& chara, int id) {
    std::map<int, int>& stock = DO.*kind.stock;
    const int old = chara.*kind.worn;
    // The worn piece skips the stock test because its own copy is not counted: its stock may well
    // be 0.
    if (id != 0 && id != old) {
        const auto found = stock.find(id);
        if (found == stock.end() || found->second < 1) return false;
    }
    // Nothing is written before this point, which keeps a refusal free of changes. Changing from
    // piece 4 to piece 9 with stock {4: 0, 9: 2} leaves {4: 1, 9: 1}. Putting on the worn piece
    // again takes one copy and returns it, so 0 goes to -1 and back to 0.
    chara.*kind.worn = id;
    if (id != 0) --stock[id];
    if (old != 0) {
        // Creates the entry at 0 if the old piece has none yet. A full count stays at INT_MAX
        // instead of overflowing.
        int& count = stock[old];
        if (count < INT_MAX) ++count;
    }
    return true;
}

std::string proficiencyText(float proficiency) {
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, proficiency, std::chars_format::fixed);
    // to_chars writes no terminating zero, so the end of the text is taken from written.ptr.
    return std::string(digits, written.ptr);
}

void openDetailPage(engine::Game& game, int detail_kind, int id) {
    TempObject* TO = game.find<TempObject>();
    SceneCotrol* scene_control = game.find<SceneCotrol>();
    if (!TO || !scene_control) return;
    // The page reads its kind when it starts; closing it clears the kind.
    if (!TO->detailinfo_up) TO->detailinfo_kind = detail_kind;
    // Called whether the page is open or not, as the same call opens and closes it.
    scene_control->ToDetailInfo(id);
}
