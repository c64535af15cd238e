#pragma once

#include <string>
#include <string_view>

#include "battle/Player.h"
#include "core/CharacterObject.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/DataSystem.h"
#include "core/FacilityScreen.h"
#include "core/TempObject.h"
#include "engine/scene/Game.h"
#include "tables/text/DataName.h"
#include "tables/text/StoreTexts.h"

// Small pieces the adventure screens share; the language, the fairy's
// remarks and map look-ups are the facility functions of core/FacilityScreen.h.

// The hero's level: the live hero's, else its stored record's. The map
// builds no fighters, and those of the scene before are gone with it.
inline int heroLevel(const TempObject* TO, engine::Game& game) {
    if (const Player* hero = TO ? TO->players[0].get() : nullptr) return hero->chara.LEVEL;
    CharacterObject* roster = game.find<CharacterObject>();
    return roster ? roster->getCharacterSave(0).LEVEL : 0;
}

// Saves the record of every built, named adventurer in one commit; true when stored.
inline bool saveRosterRecords(TempObject* TO, DataSave* DS) {
    if (!TO || !DS) return false;
    DataSave::Batch batch = DS->batch();
    TO->partyPlayerSaveInStatus();
    return batch.commit();
}

// The battle speeds in turn: 1.0, 1.2, 1.5, 2.0, then 1.0 again; any other value goes to 1.0.
inline float nextBattleSpeed(float speed) {
    if (speed == 1.0f) return 1.2f;
    if (speed == 1.2f) return 1.5f;
    if (speed == 1.5f) return 2.0f;
    return 1.0f;
}

// The speed as the speed button shows it after its "X"; "1.0" for any value off the list.
inline const char* battleSpeedText(float speed) {
    if (speed == 1.2f) return "1.2";
    if (speed == 1.5f) return "1.5";
    if (speed == 2.0f) return "2.0";
    return "1.0";
}
