#include "battle/Character.h"

#include <algorithm>
#include <cmath>

#include "core/CharacterSave.h"
#include "core/DataConst.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/FunctionScript.h"
#include "engine/scene/Game.h"
#include "tables/rules/DataMagic.h"

namespace {

DataSave* saveStore() {
    engine::Game* game = engine::Game::current();
    return game ? game->find<DataSave>() : nullptr;
}

const DataObject* slotState() {
    engine::Game* game = engine::Game::current();
    return game ? game->find<DataObject>() : nullptr;
}

}  // namespace

void Character::setStatus() {
    STR_T = STR + STR_B;
    VIT_T = VIT + VIT_B;
    DEX_T = DEX + DEX_B;
    AGI_T = AGI + AGI_B;
    MAG_T = MAG + MAG_B;
    INT_T = INT + INT_B;
    FAI_T = FAI + FAI_B;
    HLT_T = HLT + HLT_B;
    LUC_T = LUC + LUC_B;
}

int Character::calcMaxHP(float hp_per, int hp_plus, float hp_plus_per) {
    const float base = static_cast<float>(LEVEL + 2 * VIT_T + 10);
    const double raised = static_cast<double>(hp_plus) + std::ceil((hp_per + hp_plus_per) * base);
    const int result = static_cast<int>(std::min<double>(DataConst::max_hp, raised));
    if (HP > result) HP = result;
    return result;
}

int Character::calcMaxMP(float mp_per, int mp_plus, float mp_plus_per) {
    const float base = static_cast<float>(MAG_T + FAI_T);
    const double raised = static_cast<double>(mp_plus) + std::ceil((mp_per + mp_plus_per) * base);
    const int result = static_cast<int>(std::min<double>(DataConst::max_mp, raised));
    if (MP > result) MP = result;
    return result;
}

std::string Character::save() {
    CharacterSave record;
    record.setSaveData(*this);
    DataSave* store = saveStore();
    return store ? store->CharaSave(record) : record.toJson();
}

void Character::init_save() {
    CharacterSave record;
    record.initSaveData(*this);
    if (DataSave* store = saveStore()) {
        store->Save();
        store->CharaSave(record);
    }
}

void Character::addJobPoint(int amount) {
    const auto it = job_point.find(job_id);
    if (it == job_point.end()) {
        job_point[job_id] = 1;
    } else if (it->second < DataConst::max_job_point) {
        it->second += amount;
    }
}

int Character::getJobLevel(int job) const {
    const auto it = job_level.find(job);
    return it == job_level.end() ? 0 : it->second;
}

bool Character::checkMagicEquip(int check_magic_id) const {
    const DataObject* DO = slotState();
    MagicSetter setter;
    setter.job_id = job_id;
    setter.job_level = [this](int job) { return getJobLevel(job); };
    const auto points = magic_point.find(check_magic_id);
    const int point = points == magic_point.end() ? 0 : points->second;
    setter.proficiency = DO ? FunctionScript::getMagicJukuLevel(point, *DO) : 0.0f;
    setter.summoner_opened = DO && DO->open_job_list.count(8) > 0;
    setter.enemy_defeated = [DO](int enemy) { return DO && DO->enemy_defeat_list.count(enemy) > 0; };
    return DataMagic::canSetMagic(check_magic_id, setter);
}

std::pair<bool, bool> Character::checkJobLevelUp(const DataObject& DO, int isLEVELUP_DO) {
    bool rose = false;
    bool learned = false;
    for (const auto& [job, points] : job_point) {
        const long long level = getJobLevel(job);
        if (points < 10 * level * level + 10) continue;
        if (isLEVELUP_DO != 1) {
            rose = true;
            continue;
        }
        if (level >= FunctionScript::getMaxJobLevel(DO, job)) continue;
        const int next = static_cast<int>(level) + 1;
        job_level[job] = next;
        rose = true;
        if (DataMagic::checkMagicGet(job, next)) learned = true;
    }
    if (rose && isLEVELUP_DO == 1) {
        setStatus();
        save();
    }
    return {rose, learned};
}
