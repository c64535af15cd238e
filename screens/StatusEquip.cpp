// The status screen's whole-equipment actions: the best usable stocked piece
// into each of five slots, or all five taken off, by the stock rule.

#include <vector>

#include "battle/Character.h"
#include "battle/Player.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/FunctionScript.h"
#include "core/ScreenWidgets.h"
#include "core/ServiceUndo.h"
#include "core/TempObject.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "screens/EquipStock.h"
#include "screens/PartyMembers.h"
#include "screens/Status.h"
#include "tables/common/Cells.h"
#include "tables/text/StoreTexts.h"

namespace {

constexpr int kAllEquipChangedSound = 24;
constexpr int kMartialArtist = 5;

}  // namespace

void Status::setALLEquip(int mode) {
    Player* member = TO ? rosterMember(*TO, player_id) : nullptr;
    if (!member || !chara || !DS) return;
    chara = &member->chara;
    ServiceUndo undo(DO.get(), {member});
    if (mode == 1) {
        setBestWeapon(1);
        setBestHead(1);
        setBestArmor(1);
        setBestLeg(1);
        setBestItem(1);
    } else if (mode == 0) {
        setBestWeapon(0);
        setBestHead(0);
        setBestArmor(0);
        setBestLeg(0);
        setBestItem(0);
    }
    DataSave::Batch batch = DS->batch();
    CS.setSaveData(*chara);
    DS->CharaSave(CS);
    DS->Save();
    const bool saved = batch.commit();
    if (!saved) undo.restore();
    if (saved && mode == 0) playEffectRow(kAllEquipChangedSound);
    showSaveResult(saved);
    // In battle the member's emitters follow the new weapon at once, as the
    // weapon list makes them do; outside battle the next page write recomputes.
    if (member->status_mode == 0) {
        chara->setStatus(DO.get());
        member->setAttack();
    }
}

void Status::showSaveResult(bool saved) {
    engine::Text* line = SaveError.get();
    if (!line) return;
    if (!saved) line->text = StoreTexts::saveFailed(language());
    setShown(&line->gameObject(), !saved);
}

bool Status::setBestWeapon(int mode) { return setBest(equip_kind::weapon, mode); }
bool Status::setBestHead(int mode) { return setBest(equip_kind::head, mode); }
bool Status::setBestArmor(int mode) { return setBest(equip_kind::armor, mode); }
bool Status::setBestLeg(int mode) { return setBest(equip_kind::leg, mode); }
bool Status::setBestItem(int mode) { return setBest(equip_kind::item, mode); }

int Status::equipmentScore(const EquipKind& kind, int id) const {
    const tables::TextRow row = kind.row(0, id);
    // A weapon scores its attack and magic attack, the others both defences.
    const int first = tables::cellInt(row[static_cast<std::size_t>(kind.value_columns[0])]);
    const int second = tables::cellInt(row[static_cast<std::size_t>(kind.value_columns[1])]);
    const int level = forgeLevel(*DO, kind, id).value_or(0);
    return first + FunctionScript::weaponLevelUpPlus(level, first) + second +
           FunctionScript::weaponLevelUpPlus(level, second);
}

bool Status::usable(const EquipKind& kind, int id) const { return mayUse(*DO, kind, *chara, id); }

bool Status::setBest(const EquipKind& kind, int mode) {
    if (!chara || !DO || (mode != 0 && mode != 1)) return false;
    SlotState& slot = *DO;
    if (mode == 1) {
        putOn(slot, kind, *chara, 0);
        CS.setSaveData(*chara);
        return true;
    }
    const std::map<int, int>& stock = slot.*kind.stock;
    std::vector<int> keys;
    keys.reserve(stock.size());
    for (const auto& entry : stock) keys.push_back(entry.first);

    const bool bare_hands_only = &kind == &equip_kind::weapon && chara->job_id == kMartialArtist;
    bool taken = false;
    for (const int id : keys) {
        // Counts move during the pass; each id is judged by its count now.
        if (stock.at(id) < 1 || !usable(kind, id)) continue;
        const int current = chara->*kind.worn;
        const bool better =
            bare_hands_only ? id == 0 : equipmentScore(kind, current) < equipmentScore(kind, id);
        if (!better) continue;
        putOn(slot, kind, *chara, id);
        CS.setSaveData(*chara);
        taken = true;
    }
    return taken;
}
