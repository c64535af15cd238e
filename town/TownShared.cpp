#include "town/TownShared.h"

#include "battle/Player.h"
#include "core/CharacterObject.h"
#include "core/CharacterSave.h"
#include "core/FacilityScreen.h"
#include "core/TempObject.h"
#include "engine/scene/Game.h"
#include "screens/PartyMembers.h"
#include "screens/PartyPanelScript.h"

namespace {

constexpr int kTrainingGround = 0;
constexpr int kStoryAfterTraining = 3;

}  // namespace

bool trainingGroundCleared(const DataObject& DO) { return valueOf(DO.area_clear_list, kTrainingGround) > 0; }

bool raiseStoryAfterTraining(DataObject& DO) {
    if (!trainingGroundCleared(DO) || DO.game_point >= kStoryAfterTraining) return false;
    DO.game_point = kStoryAfterTraining;
    return true;
}

Player* namedPartyMember(const DataObject& DO, TempObject& TO, int sort_id) {
    Player* member = rosterMember(TO, partySlotMember(DO, sort_id));
    return member && !member->chara.chara_name.empty() ? member : nullptr;
}

void redrawPartyPanel(engine::Game& game) {
    if (PartyPanelScript* panel = game.find<PartyPanelScript>()) panel->DataSet();
}

ServiceUndo::ServiceUndo(DataObject* DO, std::initializer_list<Player*> members) : DO_(DO) {
    if (DO) state_ = DO->state();
    for (Player* member : members) {
        if (member) members_.push_back({member, member->chara, member->isDefeat, member->job_code});
    }
}

void ServiceUndo::restore() {
    if (DO_) DO_->state() = state_;
    for (const Member& kept : members_) {
        if (!kept.player) continue;
        Player& member = *kept.player;
        member.chara = kept.chara;
        member.isDefeat = kept.isDefeat;
        member.job_code = kept.job_code;
        member.REFRESH_STATUS = true;
        if (CharacterObject* roster = member.game().find<CharacterObject>()) {
            CharacterSave record;
            record.setSaveData(member.chara);
            roster->setCharacterSave(record);
        }
    }
}
