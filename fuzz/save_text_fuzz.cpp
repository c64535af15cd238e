// Save texts and records from outside (a paste, a download, a tampered store)
// through every reader: the piece split and tests, the slot-state and record
// readers, and the save store's import, download and load paths.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "battle/Player.h"
#include "core/CharacterObject.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/GameComponents.h"
#include "core/TempObject.h"
#include "engine/Log.h"
#include "engine/testing/TestGame.h"

namespace {

const char* kTitleScene = R"({"objects":[
  {"name":"GameData","components":[
    {"type":"DataSystem"},{"type":"DataObject"},{"type":"DataSave"},{"type":"CharacterObject"},
    {"type":"TempObject","player":{"template":"Member"}}]}],
  "templates":[{"name":"Member","components":[{"type":"Player"}]}]})";

engine::testing::TestGame& world() {
    static std::unique_ptr<engine::testing::TestGame> game = [] {
        auto made = std::make_unique<engine::testing::TestGame>();
        registerGameComponents(made->game().registry());
        made->addSceneJson("Title", kTitleScene);
        made->load("Title");
        return made;
    }();
    return *game;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::testing::TestGame& game = world();
    engine::Log::clearCaptured();

    for (const std::string& piece : splitSaveText(text)) {
        SlotState state;
        if (isSlotStatePiece(piece)) readSlotState(piece, state);
        readCharacterRecord(piece);
    }
    (void)isImportText(text);

    DataSave& DS = *game.game().find<DataSave>();
    DataObject& DO = *game.game().find<DataObject>();
    DO.save_id = static_cast<int>(size % 3);
    DS.applySaveText(text);
    if (isImportText(text)) DS.SaveFromText(text);
    DS.CharaSaveFromText(text);
    // A tampered store: the text stands where the game keeps the slot and a record.
    game.store().setText("DATAKEY" + std::to_string(DO.save_id), text);
    game.store().setText(*DataSave::charaKey(DO.save_id, 3), text);
    DS.Load(DO.save_id);
    DS.AllSave();
    return 0;
}
