#pragma once

#include <string>

#include <gtest/gtest.h>

#include "battle/Player.h"
#include "core/CharacterObject.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/DataSystem.h"
#include "game/GameComponents.h"
#include "core/TempObject.h"
#include "engine/Random.h"
#include "engine/data/MemoryStore.h"
#include "engine/testing/TestGame.h"

namespace core_test {

// A title-like scene with the persistent objects and the party-member
// template, plus an empty "Next" scene to load over it.
inline const char* kTitleScene = R"({"objects":[
  {"name":"GameData","components":[
    {"type":"DataSystem"},{"type":"DataObject"},{"type":"DataSave"},{"type":"CharacterObject"},
    {"type":"TempObject","player":{"template":"Member"}}]}],
  "templates":[{"name":"Member","components":[{"type":"Player","HPBar":"Member/HPBar"}],
    "children":[{"name":"HPBar","components":[{"type":"Bar"}]}]}]})";

// A named adventurer's record whose level and stats derive the maxima it
// holds: ceil(1.0 x (2 + 88 + 10)) HP, ceil(0.2 x 100) MP.
inline CharacterSave namedRecord(int id, const std::string& name) {
    CharacterSave record;
    record.player_id = id;
    record.chara_name = name;
    record.LEVEL = 2;
    record.VIT = 44;
    record.MAG = 50;
    record.FAI = 50;
    record.MAX_HP = 100;
    record.HP = 100;
    record.MAX_MP = 20;
    record.MP = 20;
    record.rechange_max_level = 0;
    return record;
}

class CoreTest : public ::testing::Test {
protected:
    CoreTest() {
        registerGameComponents(game.game().registry());
        game.addSceneJson("Title", kTitleScene);
        game.addSceneJson("Next", R"({"objects":[{"name":"Empty"}]})");
        game.load("Title");
        DO = game.game().find<DataObject>();
        DS = game.game().find<DataSave>();
        DSYS = game.game().find<DataSystem>();
        TO = game.game().find<TempObject>();
        CO = game.game().find<CharacterObject>();
    }

    engine::MemoryStore& memory() { return static_cast<engine::MemoryStore&>(game.store()); }

    // A named roster record, stored and put into the roster.
    CharacterSave hire(int id, const std::string& name) {
        CharacterSave record = namedRecord(id, name);
        DS->CharaSave(record);
        return record;
    }

    Player* member(int id) { return TO->players[static_cast<std::size_t>(id)].get(); }

    engine::testing::TestGame game;
    DataObject* DO = nullptr;
    DataSave* DS = nullptr;
    DataSystem* DSYS = nullptr;
    TempObject* TO = nullptr;
    CharacterObject* CO = nullptr;
};

}  // namespace core_test
