#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/Player.h"
#include "core/CharacterObject.h"
#include "core/CharacterSave.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/DataSystem.h"
#include "game/GameComponents.h"
#include "core/SoundManagerScript.h"
#include "core/TempObject.h"
#include "engine/Random.h"
#include "engine/data/MemoryStore.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Physics2D.h"
#include "engine/scene/Widgets.h"
#include "engine/testing/TestGame.h"

#include "StageScene.h"

namespace member_test {

// One adventurer of the test roster.
struct Recruit {
    int id = 0;
    std::string name = "Rell";
    int job = 1;
    int job_level = 0;  // level in `job`
    int hp = 100;
    int level = 10;
};

// A field with no stage controller: the persistent objects with the shipped
// "PartyMember" template, the sound player and a ground under the party line.
// Members are built from the real template by setTempPlayers; frames are
// 1/30 s with the physics world on and a seeded random source.
inline const char* kFieldScene = R"({"objects":[
  {"name":"GameData","components":[
    {"type":"DataSystem"},{"type":"DataObject"},{"type":"DataSave"},{"type":"CharacterObject"},
    {"type":"TempObject","player":{"template":"PartyMember"}}]},
  {"name":"SoundManager","components":[{"type":"SoundManagerScript","SE":{"bank":"se","count":28,"length":1}}]},
  {"name":"Ground","layer":"Ground","position":[0,0.55,0],"components":[{"type":"BoxCollider2D","size":[400,1]}]}]})";

class MemberTest : public ::testing::Test {
protected:
    MemberTest() {
        registerGameComponents(game.game().registry());
        game.useAssets();
        game.addSceneJson("Field", kFieldScene);
        game.addSceneJson("GameOver", R"({"objects":[{"name":"Empty"}]})");
        game.setFrameTime(1.0f / 30.0f);
        game.load("Field");
        game.step();
        DO = game.game().find<DataObject>();
        DS = game.game().find<DataSave>();
        DSYS = game.game().find<DataSystem>();
        TO = game.game().find<TempObject>();
        CO = game.game().find<CharacterObject>();
        engine::Random::game().clearScript();
        engine::Random::game().seed(19);
    }
    ~MemberTest() override { engine::Random::game().clearScript(); }

    // Stored roster records; the first four form the party in this order.
    void hire(const std::vector<Recruit>& recruits) {
        DO->Party_List = {-1, -1, -1, -1};
        for (std::size_t slot = 0; slot < recruits.size(); ++slot) {
            const Recruit& r = recruits[slot];
            CharacterSave record;
            record.player_id = r.id;
            record.chara_name = r.name;
            record.job_id = r.job;
            record.job_level_Keys = {0, r.job};
            record.job_level_Vals = {0, r.job_level};
            record.LEVEL = r.level;
            record.VIT = 40;
            record.MAX_HP = 100;
            record.HP = r.hp;
            record.rechange_max_level = 0;
            DS->CharaSave(record);
            if (slot < 4) DO->Party_List[slot] = r.id;
        }
    }

    // The party in battle mode, built from the template.
    void buildParty() { TO->setTempPlayers(0); }

    Player& member(int id) { return *TO->players[static_cast<std::size_t>(id)].get(); }
    engine::RigidBody2D& body(const Player& p) { return *p.gameObject().getComponent<engine::RigidBody2D>(); }
    std::size_t bodies() { return engine::PhysicsBridge::of(game.game()).world().bodyCount(); }
    engine::Sprite sprite(const Player& p) {
        return p.gameObject().getComponent<engine::SpriteRenderer>()->sprite;
    }
    engine::MemoryStore& memory() { return static_cast<engine::MemoryStore&>(game.store()); }
    // The stored record of roster slot `id` of slot 0.
    std::string stored(int id) { return game.store().getText("CHARA0KEY0" + std::to_string(id), ""); }
    int played(int se) { return stage_scene::effectsPlayed(game, se); }
    // Texts of the floating numbers now shown.
    std::vector<std::string> floatingTexts() {
        std::vector<std::string> texts;
        for (engine::Text* text : game.game().findAll<engine::Text>()) texts.push_back(text->text);
        return texts;
    }

    engine::testing::TestGame game;
    DataObject* DO = nullptr;
    DataSave* DS = nullptr;
    DataSystem* DSYS = nullptr;
    TempObject* TO = nullptr;
    CharacterObject* CO = nullptr;
};

}  // namespace member_test
