/*
 * Copies the slot state and the listed members on construction and writes those copies back in
 * restore. The objects are held weakly, so one that is gone by then is skipped.
 */
#include "core/ServiceUndo.h"

#include "battle/Player.h"
#include "core/CharacterObject.h"
#include "core/CharacterSave.h"
#include "engine/scene/Game.h"

ServiceUndo::ServiceUndo(DataObject* DO, std::initializer_list<Player*> members)
    : ServiceUndo(DO, std::span<Player* const>(members.begin(), members.size())) {}

ServiceUndo::ServiceUndo(DataObject* DO, std::span<Player* const> members) : DO_(DO) {
    if (DO) state_ = DO->state();
    for (Player* member : members) keep(member);
}

void ServiceUndo::keep(Player* member) {
    // Null entries are left out, so a list with empty places is accepted.
    if (member) members_.push_back({member, member->chara, member->isDefeat, member->job_code});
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
        // The roster record is built from the member's sheet, so the sheet has to be put back
        // first.
        if (CharacterObject* roster = member.game().find<CharacterObject>()) {
            CharacterSave record;
            record.setSaveData(member.chara);
            roster->setCharacterSave(record);
        }
    }
}
