/*
 * Turns the member's tactic into the next action, a weapon attack or a spell. setAI walks the
 * row's codes and stops at the first usable one, asking selectAIMagic to find a spell for a
 * category code. That pick overwrites chara.magic, so a 99 in a later call means the picked spell.
 */
#include <string>
#include <vector>

#include "battle/Player.h"
#include "core/DataObject.h"
#include "engine/Random.h"
#include "tables/common/Cells.h"
#include "tables/rules/DataCommon.h"
#include "tables/rules/DataMagic.h"

// A tactic row lists codes tried in order: 99 the assigned spell, 0 the
// weapon, 1 to 6 a random spell of that tactical category.

namespace {

constexpr int kTacticsKind = 1;
constexpr int kAssignedSpell = 99;
constexpr int kWeapon = 0;

}  // namespace

void Player::setAI() {
    std::string codes = DataCommon::getCommonData(chara.language_id, kTacticsKind, chara.ope_mode)[4];
    if (chara.ope_mode == kAssignedSpell || codes.empty()) {
        chara.ope_mode = 0;
        codes = "99,0";
    }
    // With "3,99,0", no affordable spell of category 3 and too little MP for the assigned one, the
    // weapon is chosen. If no code is usable, both flags keep their earlier values.
    for (const std::string& cell : tables::splitCell(codes, ',')) {
        const int code = tables::cellInt(cell);
        bool spell = false;
        if (code == kAssignedSpell) {
            if (chara.magic == 0 || chara.MP < magic_need_mp) continue;
            spell = true;
        } else if (code == kWeapon) {
            spell = false;
        } else if (code >= 1 && code <= 6) {
            if (!selectAIMagic(code)) continue;
            spell = true;
        } else {
            continue;
        }
        chara.isAttack = !spell;
        chara.isMagic = spell;
        return;
    }
}

bool Player::selectAIMagic(int ope_mode_magic) {
    std::vector<int> candidates;
    for (const auto& row : DataMagic::magic_data) {
        const int id = tables::cellInt(row[0]);
        if (id == 0 || tables::cellInt(row[9]) != ope_mode_magic) continue;
        if (chara.MP < tables::cellInt(row[10]) || !chara.checkMagicEquip(id)) continue;
        candidates.push_back(id);
    }
    if (candidates.empty()) return false;
    const int pick = candidates[static_cast<std::size_t>(
        engine::Random::game().range(0, static_cast<int>(candidates.size())))];
    // setStatus and setAttack run only when the spell changes; drawing the current one again
    // leaves everything as it is.
    if (pick != chara.magic) {
        chara.magic = pick;
        chara.setStatus(DO.get());
        setAttack();
    }
    return true;
}
