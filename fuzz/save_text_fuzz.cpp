// Save texts and records from outside through the save store's three ways
// in. The first byte picks the way (its value modulo 3), the rest is the text:
//   0  a download: applySaveText, which splits the text, checks every piece
//      with the slot-state and record readers, stores and loads the slot;
//   1  the settings screen's import: SaveFromText, and the text as one record;
//   2  a tampered store: the text stands where the game keeps the slot and a
//      record, the slot is loaded and saved again.
// The slot is the text's length modulo 3. Seeds under fuzz/corpus/save_text_fuzz
// start with the digit of their way.
//
// One game and its store serve every input; building them costs far more than
// an input does. Between inputs the slot is put back to what a new game holds
// (store keys, slot state, roster, the roster holders' sheets, the random
// source), so an input behaves the same whatever ran before it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/Character.h"
#include "battle/Player.h"
#include "core/CharacterObject.h"
#include "core/DataConst.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "game/GameComponents.h"
#include "core/TempObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/testing/TestGame.h"

namespace {

const char* kTitleScene = R"({"objects":[
  {"name":"GameData","components":[
    {"type":"DataSystem"},{"type":"DataObject"},{"type":"DataSave"},{"type":"CharacterObject"},
    {"type":"TempObject","player":{"template":"Member"}}]}],
  "templates":[{"name":"Member","components":[{"type":"Player"}]}]})";

constexpr std::uint64_t kSeed = 1;
constexpr int kSlotCount = 3;

class World {
public:
    World() {
        registerGameComponents(game_.game().registry());
        game_.addSceneJson("Title", kTitleScene);
        game_.load("Title");
        DS_ = game_.game().find<DataSave>();
        DO_ = game_.game().find<DataObject>();
        CO_ = game_.game().find<CharacterObject>();
        TO_ = game_.game().find<TempObject>();
        // The roster holders exist from here on; later loads reuse them.
        DS_->Load(0);
        new_state_ = DO_->state();
        new_roster_ = CO_->chara_saves;
        for (int p = 0; p < DataConst::max_player_num; ++p) {
            if (const Player* holder = TO_->players[static_cast<std::size_t>(p)].get()) {
                new_sheets_[static_cast<std::size_t>(p)] = holder->chara;
            }
        }
        reset();
    }

    // Back to a new game in every slot, with the random source at its seed.
    void reset() {
        engine::KeyValueStore& store = game_.store();
        for (int slot = 0; slot < kSlotCount; ++slot) {
            store.remove(*DataSave::slotKey(slot));
            for (int id = 0; id < DataConst::max_player_num; ++id)
                store.remove(*DataSave::charaKey(slot, id));
        }
        store.flush();
        DO_->state() = new_state_;
        CO_->chara_saves = new_roster_;
        // Copying ten sheets costs more than most inputs: only after a way that may change them.
        if (sheets_touched_) {
            for (int p = 0; p < DataConst::max_player_num; ++p) {
                if (Player* holder = TO_->players[static_cast<std::size_t>(p)].get()) {
                    holder->chara = new_sheets_[static_cast<std::size_t>(p)];
                }
            }
            sheets_touched_ = false;
        }
        engine::Random::game().seed(kSeed);
        engine::Log::clearCaptured();
    }

    // A download resets the roster holders' sheets when it is stored.
    void touchSheets() { sheets_touched_ = true; }

    engine::KeyValueStore& store() { return game_.store(); }
    DataSave& DS() { return *DS_; }
    DataObject& DO() { return *DO_; }

private:
    engine::testing::TestGame game_{kSeed};
    DataSave* DS_ = nullptr;
    DataObject* DO_ = nullptr;
    CharacterObject* CO_ = nullptr;
    TempObject* TO_ = nullptr;
    SlotState new_state_;
    std::vector<CharacterSave> new_roster_;
    std::array<Character, DataConst::max_player_num> new_sheets_{};
    bool sheets_touched_ = true;
};

World& world() {
    static World made;
    return made;
}

enum class Way { Download, Import, TamperedStore };

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const Way way = static_cast<Way>(data[0] % 3);
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    World& w = world();
    w.reset();

    DataSave& DS = w.DS();
    DataObject& DO = w.DO();
    DO.save_id = static_cast<int>(text.size() % kSlotCount);
    switch (way) {
        case Way::Download:
            w.touchSheets();
            DS.applySaveText(text);
            break;
        case Way::Import:
            if (isImportText(text)) DS.SaveFromText(text);
            DS.CharaSaveFromText(text);
            break;
        case Way::TamperedStore:
            w.store().setText(*DataSave::slotKey(DO.save_id), text);
            w.store().setText(*DataSave::charaKey(DO.save_id, 3), text);
            DS.Load(DO.save_id);
            DS.AllSave();
            break;
    }
    return 0;
}
