/*
 * Judges a save slot by trial reading: first the slot state, then the character records in id
 * order, stopping at the first value that doesn't read. The parsed results are thrown away and
 * only the verdict is kept. saveSlotCheck() bundles this reader with the slot count and the key
 * list, and both functions get their keys from DataSave.
 */
#include "core/SaveSlotCheck.h"

#include "core/DataConst.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "engine/data/JsonRecord.h"
#include "engine/data/KeyValueStore.h"

namespace {

using Verdict = engine::SlotCheck::Verdict;

constexpr int kSlotCount = 3;

// A failed read counts as a value that is there and does not read.
bool readsOrAbsent(const engine::StoreRead& read, bool& present, bool (*reads)(const std::string&)) {
    if (read.failed()) return false;
    if (!read.found() || read.text.empty()) return true;
    // Only ever set, never cleared, so one flag gathers the answer over the state and all records
    // of a slot.
    present = true;
    return reads(read.text);
}

bool stateReads(const std::string& text) {
    SlotState scratch;
    return static_cast<bool>(engine::readJson(slotStatePiece(text), DataObject::fields(), scratch));
}

bool recordReads(const std::string& text) { return readCharacterRecord(text).has_value(); }

}  // namespace

Verdict readSaveSlot(const engine::KeyValueStore& store, int slot) {
    const std::optional<std::string> state_key = DataSave::slotKey(slot);
    // A slot number without a key is Empty, not Unreadable.
    if (!state_key) return Verdict::Empty;
    bool present = false;
    if (!readsOrAbsent(store.readText(*state_key), present, stateReads)) return Verdict::Unreadable;
    for (int id = 0; id < DataConst::max_player_num; ++id) {
        if (!readsOrAbsent(store.readText(*DataSave::charaKey(slot, id)), present, recordReads)) {
            return Verdict::Unreadable;
        }
    }
    // Reached only when nothing failed to read. One readable record is enough for Reads, even with
    // no slot state stored.
    return present ? Verdict::Reads : Verdict::Empty;
}

std::vector<std::string> saveSlotKeys(int slot) {
    std::vector<std::string> keys;
    const std::optional<std::string> state_key = DataSave::slotKey(slot);
    if (!state_key) return keys;
    keys.push_back(*state_key);
    for (int id = 0; id < DataConst::max_player_num; ++id) keys.push_back(*DataSave::charaKey(slot, id));
    return keys;
}

engine::SlotCheck saveSlotCheck() {
    engine::SlotCheck check;
    check.count = kSlotCount;
    check.keys = saveSlotKeys;
    check.read = readSaveSlot;
    return check;
}
