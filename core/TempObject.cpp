/*
 * Keeps the unsaved state of an outing and builds the member controllers that the party operations
 * walk. The area and stage numbers select the table rows that setAreaData copies, and
 * setTempPlayers fills the players array from the party list of the slot state. LootMap, the type
 * of the loot lists, is a vector of id and count pairs searched from the front.
 */
#include "core/TempObject.h"

#include <algorithm>

#include "battle/Player.h"
#include "core/DataObject.h"
#include "core/DataSystem.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "tables/common/Cells.h"
#include "tables/stages/DataStage.h"

LootMap::LootMap(std::initializer_list<Entry> entries) { *this = entries; }

// Adds through operator[], so repeated ids merge: {{3, 1}, {3, 2}} becomes one entry for id 3 with
// count 3.
LootMap& LootMap::operator=(std::initializer_list<Entry> entries) {
    entries_.clear();
    for (const auto& [id, count] : entries) (*this)[id] += count;
    return *this;
}

// The reference points into the vector; adding another id may reallocate it, so do not hold on to
// the result.
int& LootMap::operator[](int id) {
    for (Entry& entry : entries_) {
        if (entry.first == id) return entry.second;
    }
    return entries_.emplace_back(id, 0).second;
}

int LootMap::valueOf(int id) const {
    const auto at = find(id);
    return at == end() ? 0 : at->second;
}

std::vector<LootMap::Entry>::const_iterator LootMap::find(int id) const {
    return std::find_if(entries_.begin(), entries_.end(),
                        [id](const Entry& entry) { return entry.first == id; });
}

DataObject* TempObject::slotState() {
    if (!DO) DO = game().find<DataObject>();
    return DO.get();
}

void TempObject::start() {
    slotState();
    game().keep(gameObject());
    // With a negative area number the row copies stay as they are.
    if (area_no >= 0) setAreaData(area_no, stage_no);
}

void TempObject::Destroy() { game().destroy(gameObject()); }

void TempObject::setAreaData(int area_no_parm, int stage_no_parm) {
    const DataSystem* DSYS = game().find<DataSystem>();
    const int language_id = DSYS ? DSYS->language_id : 0;
    area_no = area_no_parm;
    stage_no = stage_no_parm;
    area_data_record = DataStage::getAreaData(language_id, area_no);
    stage_data_record = DataStage::getStatgeData(language_id, area_no, stage_no);
    // An area the table lacks has no stage count: it reads as 0 stages.
    last_stage_no = tables::cellInt(area_data_record[3]) - 1;
}

void TempObject::clear() {
    area_no = 0;
    stage_no = 0;
    last_stage_no = 0;
}

void TempObject::areaTempClear() {
    AREA_CLEAR = false;
    // Each list restarts with one entry of id 0 and count 0, so its size is 1 and empty() is
    // false.
    for (LootMap* loot : {&temp_weapon_list, &temp_magic_list, &temp_armor_list, &temp_head_list,
                          &temp_leg_list, &temp_item_list, &temp_rune_list}) {
        *loot = {{0, 0}};
    }
    isBossOut = false;
    isGAMESTAGE = false;
    isSolo = false;
    item_get_num = 0;
    temp_defeat_num = 0;
    temp_skill_use = {};
}

bool TempObject::inParty(int player_id) const {
    // A const method cannot store what it finds in DO, so it searches again while DO is empty.
    const DataObject* state = DO ? DO.get() : game().find<DataObject>();
    if (!state) return false;
    return std::find(state->Party_List.begin(), state->Party_List.end(), player_id) !=
           state->Party_List.end();
}

void TempObject::setTempPlayers(int status_mode) {
    DataObject* state = slotState();
    if (!state) return;
    const std::vector<int>& party = state->Party_List;
    // The member's slot in the party; 0 outside it.
    const auto slotOf = [&party](int id) {
        const auto at = std::find(party.begin(), party.end(), id);
        return at == party.end() ? 0 : static_cast<int>(at - party.begin());
    };
    for (int p = 0; p < DataConst::max_player_num; ++p) {
        bool wanted = status_mode == 1 || inParty(p);
        for (const engine::Weak<Player>& entry : players) {
            if (!entry || entry->chara.player_id != p) continue;
            // A party member built in another mode is switched to battle and activated rather than
            // built twice.
            if (status_mode == 0 && inParty(p) && entry->status_mode != 0) {
                entry->status_mode = 0;
                entry->gameObject().setActive(true);
            }
            wanted = false;
        }
        if (!wanted || !player.valid()) continue;

        // Slot 0 stands at x 0, slot 2 two player distances to the left.
        const float x = -(DataConst::player_distance * static_cast<float>(slotOf(p)));
        const engine::Vec3 position{x, DataConst::base_position_y - 0.1f, gameObject().position().z};
        engine::GameObject* copy = game().instantiate(player, position);
        Player* controller = copy ? copy->getComponentInChildren<Player>(false) : nullptr;
        if (!controller) continue;
        players[static_cast<std::size_t>(p)] = controller;
        controller->startPlayer(p, status_mode);
    }
    for (const engine::Weak<Player>& entry : players) {
        if (!entry) continue;
        entry->LeaderPlayer = players[0];
        entry->party_number = slotOf(entry->chara.player_id);
        // The leader is first in the walk, so its party_number is set before the others read it.
        entry->leader_party_number = entry->LeaderPlayer ? entry->LeaderPlayer->party_number : 0;
    }
}
