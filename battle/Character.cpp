/*
 * Holds the sheet's simple lookups, totals and saving. The slot state and the save store are found
 * through the current game, and both may be absent: saving then reports false, and slotOrEmpty
 * offers an empty slot in place of a null one.
 */
#include "battle/Character.h"

#include <algorithm>
#include <climits>

#include "core/CharacterSave.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "engine/scene/Game.h"

namespace {

DataSave* saveStore() {
    engine::Game* game = engine::Game::current();
    return game ? game->find<DataSave>() : nullptr;
}

}  // namespace

const DataObject* Character::slotState() const {
    // The linked slot wins; the search by type is only the fallback when DO is unset or gone.
    if (DO) return DO.get();
    engine::Game* game = engine::Game::current();
    return game ? game->find<DataObject>() : nullptr;
}

const DataObject& Character::slotOrEmpty(const DataObject* slot) {
    static const DataObject empty_slot;
    return slot ? *slot : empty_slot;
}

int Character::getJobLevel(int job) const {
    const auto it = job_level.find(job);
    return it == job_level.end() ? 0 : it->second;
}

int Character::getJobPoint(int job) const {
    const auto it = job_point.find(job);
    return it == job_point.end() ? 0 : it->second;
}

int Character::checkJobLevelPoint(int check_job_level) {
    const long long level = check_job_level;
    // Level 3 needs 3 x 3 x 10 + 10 = 100 points. The wide type keeps high levels from overflowing
    // before the cap.
    return static_cast<int>(std::min<long long>(level * level * 10 + 10, INT_MAX));
}

void Character::setTotal() {
    const long long sum = static_cast<long long>(STR) + DEX + VIT + AGI + MAG + FAI + INT + HLT + LUC;
    TOTAL = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

void Character::setPartySpeed(float parm_party_speed) {
    party_speed = parm_party_speed;
    // A party speed of 6 gives a maximum of 2.
    max_party_speed = parm_party_speed / 3.0f;
}

void Character::initHPMP() {
    HP = MAX_HP;
    MP = MAX_MP;
}

bool Character::save(std::string* json) {
    CharacterSave record;
    record.setSaveData(*this);
    if (json) *json = record.toJson();
    DataSave* store = saveStore();
    return store && store->CharaSave(record);
}

bool Character::init_save() {
    CharacterSave record;
    record.initSaveData(*this);
    DataSave* store = saveStore();
    if (!store) return false;
    // The batch opens before both writes so that the slot state and the record are stored by one
    // commit.
    DataSave::Batch batch = store->batch();
    store->Save();
    store->CharaSave(record);
    return batch.commit();
}
