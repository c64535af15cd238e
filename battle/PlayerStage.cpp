#include <string>

#include "battle/Player.h"
#include "core/DataSave.h"
#include "core/SceneCotrol.h"
#include "core/SoundManagerScript.h"
#include "core/TempObject.h"
#include "engine/Log.h"
#include "engine/scene/Game.h"
#include "tables/common/Cells.h"
#include "tables/rules/DataCommon.h"

// How a stage ends for the party (the goal, the start gate, the time-out,
// the return spell), and the member's saves.

namespace {

constexpr int kGateEffect = 9;

// The two chimes of a gate, 0.25 s apart.
void gateChimes() {
    if (SoundManagerScript* sound = SoundManagerScript::Instance()) {
        sound->RepeatSE(tables::cellInt(DataCommon::getSEData(kGateEffect)[1]), 0.25f, 2);
    }
}

}  // namespace

// Several members can end the same stage in one step (the return spell
// touching them all, two of them in the start gate, the time-out): only the
// first end that goes through acts. Without a stage controller every call acts.
bool Player::stageLeft() const { return GS && left_stage.get() == GS.get(); }

bool Player::leaveForResult(bool clear, bool save_party) {
    if (stageLeft()) return false;
    if (save_party && !PartyPlayerSave()) return false;
    if (TempObject* live = TO.get()) live->AREA_CLEAR = clear;
    gateChimes();
    openScene("GameStageClear");
    left_stage = GS;
    return true;
}

bool Player::nextStage() {
    if (stageLeft()) return false;
    gateChimes();
    if (SceneCotrol* scenes = game().find<SceneCotrol>()) {
        scenes->ToNextGameStage();
    } else {
        game().loadScene("GameStageInter");
    }
    left_stage = GS;
    return true;
}

bool Player::returnAction() { return leaveForResult(false, true); }

bool Player::clearAction() { return leaveForResult(true, false); }

bool Player::PlayerSave() { return chara.save(); }

bool Player::PartyPlayerSave() {
    TempObject* live = TO ? TO.get() : game().find<TempObject>();
    return live && live->partyPlayerSave();
}

bool Player::PlayerInitSave() {
    DataSave* store = DS ? DS.get() : game().find<DataSave>();
    if (!store) return false;
    DataSave::Batch batch = store->batch();
    chara.init_save();
    engine::Log::write("PlayerInitSave:" + std::to_string(chara.player_id) + "/" + chara.chara_name);
    chara.save();
    return batch.commit();
}

void Player::openScene(const std::string& scene_name) {
    if (SceneCotrol* scenes = game().find<SceneCotrol>()) {
        scenes->ToNextScene(scene_name);
    } else {
        game().loadScene(scene_name);
    }
}
