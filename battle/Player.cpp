#include "battle/Player.h"

#include <algorithm>
#include <cmath>

#include "core/CharacterObject.h"
#include "core/CharacterSave.h"
#include "core/DataConst.h"
#include "core/DataSave.h"
#include "core/DataSystem.h"
#include "core/FunctionScript.h"
#include "core/SpriteBanks.h"
#include "core/TempObject.h"
#include "engine/Log.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "tables/common/Cells.h"
#include "tables/rules/DataJob.h"

namespace {

// amount x factor in single precision, raised to the next whole number.
int raised(int amount, float factor) {
    const float product = static_cast<float>(amount) * factor;
    const double up = std::ceil(static_cast<double>(product));
    return static_cast<int>(std::min<double>(up, DataConst::max_exp));
}

}  // namespace

void Player::update(float /*dt*/) {
    // A roster holder only carries its character; it is never seen.
    if (status_mode == 1) gameObject().setActive(false);
}

void Player::startPlayer(int p_player_id, int status_mode_parm) {
    status_mode = status_mode_parm;
    engine::Game& world = game();
    const DataSystem* DSYS = world.find<DataSystem>();
    CharacterObject* CO = world.find<CharacterObject>();

    player_id = p_player_id;
    if (CO) {
        CharacterSave scratch;
        scratch.setCharaData(chara, CO->getCharacterSave(p_player_id));
    }
    chara.mode = 0;
    chara.player_id = p_player_id;
    chara.fighter_object = &gameObject();
    chara.language_id = DSYS ? DSYS->language_id : 0;
    if (p_player_id == 0) {
        isLeader = true;
        LeaderPlayer = this;
    }

    const JobRecord job = DataJob::getJobData(chara.language_id, chara.job_id);
    job_code = job[6];
    sprite_no = tables::cellInt(job[1]);
    auto* picture = gameObject().getComponentInChildren<engine::SpriteRenderer>();
    if (picture && charaImage) picture->sprite = engine::spriteAt(charaImage->PlayerSpriteArray1, sprite_no);

    if (!world.find<TempObject>()) {
        world.createObject("TempObject").addComponent<TempObject>();
    }

    chara.setStatus();
    if (chara.HP < 1) {
        isDefeat = true;
        isDeath = true;
        attack_visible = false;
        if (picture && charaImage) picture->sprite = engine::spriteAt(charaImage->PlayerSpriteArray6, 0);
    }
    hp_bar_fill = chara.MAX_HP > 0 ? static_cast<float>(chara.HP) / static_cast<float>(chara.MAX_HP) : 0.0f;
}

void Player::setPlakerExp(int parm_exp) {
    if (isDefeat) return;
    int amount = std::min(parm_exp, DataConst::max_exp);
    if (const TempObject* TO = game().find<TempObject>()) {
        const auto farmers = TO->party_jobs_list.find(5);
        if (farmers != TO->party_jobs_list.end()) {
            amount = static_cast<int>(std::min<long long>(0LL + amount + farmers->second, DataConst::max_exp));
        }
    }
    if (const int adventurer = chara.getJobLevel(0); adventurer > 0) {
        amount = raised(amount, 1.0f + static_cast<float>(adventurer) / 100.0f);
    }
    if (const int shepherd = chara.getJobLevel(9); chara.job_id == 9 && shepherd > 0) {
        amount = raised(amount, 1.0f + static_cast<float>(shepherd) / 100.0f);
    }
    if (chara.rechange_max_level > 0) {
        amount = raised(amount, 1.0f + static_cast<float>(chara.rechange_max_level) / 500.0f);
    }

    if (chara.job_id == 9 && chara.weapon != 41) {
        chara.EXP = std::max(0, chara.EXP - amount);
        if (chara.LEVEL >= 2 && chara.EXP < FunctionScript::getStatusLevelUpCheck(chara.LEVEL - 1)) levelDown();
        return;
    }
    if (chara.LEVEL >= DataConst::max_level) return;
    chara.EXP = static_cast<int>(std::min<long long>(static_cast<long long>(chara.EXP) + amount, DataConst::max_exp));
    const int threshold = FunctionScript::getStatusLevelUpCheck(chara.LEVEL);
    if (chara.EXP >= threshold) {
        if (chara.item == 12) {
            chara.EXP = threshold - 1;
        } else {
            levelUp();
        }
    }
}

bool Player::PlayerInitSave() {
    DataSave* store = game().find<DataSave>();
    if (!store) return false;
    DataSave::Batch batch = store->batch();
    chara.init_save();
    engine::Log::write("PlayerInitSave:" + std::to_string(chara.player_id) + "/" + chara.chara_name);
    chara.save();
    return batch.commit();
}

bool Player::PartyPlayerSave() {
    TempObject* TO = game().find<TempObject>();
    return TO && TO->partyPlayerSave();
}

void Player::levelUp() {
    chara.levelUp();
    REFRESH_STATUS = true;
}

void Player::levelDown() {
    chara.levelMinus();
    REFRESH_STATUS = true;
}
