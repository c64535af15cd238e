#pragma once

#include <string>
#include <vector>

#include "engine/data/GameStore.h"

namespace engine {
class KeyValueStore;
}

// What makes a save slot readable, for the start-up's check of every slot
// and for the title screen: the slot state's JSON and each of the ten
// records, read as DataSave::Load reads them. A slot with none of them stored
// is empty.
engine::SlotCheck::Verdict readSaveSlot(const engine::KeyValueStore& store, int slot);

// The keys of slot 0..2: its state, then its ten records; none for another number.
std::vector<std::string> saveSlotKeys(int slot);

// The check of the three slots that the start-up gets from the game.
engine::SlotCheck saveSlotCheck();
