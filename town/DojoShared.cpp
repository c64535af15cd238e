/*
 * Holds the steps both dojo screens take around a service: timing the lock, saving and redrawing.
 */
#include "town/DojoShared.h"

#include "battle/Player.h"
#include "core/DataSave.h"
#include "core/TempObject.h"
#include "town/TownShared.h"

bool lockRunsOut(float& play_time, float dt) {
    // A lock already over gives false, so the caller's unlocking runs once per service.
    if (play_time <= 0.0f) return false;
    play_time -= dt;
    return play_time <= 0.0f;
}

bool saveMemberService(DataSave& DS, TempObject& TO) {
    DataSave::Batch batch = DS.batch();
    TO.partyPlayerSaveInStatus();
    DS.Save();
    return batch.commit();
}

void showServedMember(engine::Game& game, TempObject& TO, Player& member) {
    redrawPartyPanel(game);
    member.REFRESH_STATUS = true;
    TO.setTempPlayers(1);
}
