#pragma once

#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "battle/AttackShot.h"
#include "battle/Character.h"
#include "battle/Emitter.h"
#include "core/DataSystem.h"
#include "game/GameComponents.h"
#include "core/SpriteBanks.h"
#include "core/TempObject.h"
#include "engine/Random.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Physics2D.h"
#include "engine/testing/TestGame.h"

namespace shot_test {

// A fighter on an empty field with the persistent objects and the sound
// player: its two emitters bound to the shipped "Shot" template, an
// AttackImage bank on its root, and a shared sheet. Frames are 1/30 s with
// the physics world on and a seeded random source.
inline const char* kFieldScene = R"({"objects":[
  {"name":"GameData","components":[
    {"type":"DataSystem"},{"type":"DataObject"},{"type":"DataSave"},{"type":"CharacterObject"},{"type":"TempObject"}]},
  {"name":"SoundManager","components":[{"type":"SoundManagerScript","SE":{"bank":"se","count":28,"length":1}}]},
  {"name":"Fighter","position":[0,1.55,0],"components":[
    {"type":"AttackImage","AttackSpriteArray1":{"bank":"Item1","count":160},
     "AttackSpriteArray2":{"bank":"Item2","count":160}}],
   "children":[
    {"name":"Attack","position":[0.35,0,0],"components":[
      {"type":"SpriteRenderer"},{"type":"Attack","attackImage":"Fighter","attackShotBase":{"template":"Shot"}}]},
    {"name":"Magic","position":[0.35,0.2,0],"components":[
      {"type":"SpriteRenderer"},{"type":"Magic","attackImage":"Fighter","attackShotBase":{"template":"Shot"}}]}]}]})";

class ShotTest : public ::testing::Test {
protected:
    ShotTest() {
        registerGameComponents(game.game().registry());
        game.useAssets();
        game.addSceneJson("Field", kFieldScene);
        game.setFrameTime(1.0f / 30.0f);
        game.load("Field");
        game.step();
        DSYS = game.game().find<DataSystem>();
        TO = game.game().find<TempObject>();
        fighter = game.object("Fighter");
        sheet->fighter_object = fighter;
        sheet->chara_name = "Rell";
        sheet->player_id = 0;
        engine::Random::game().clearScript();
        engine::Random::game().seed(20);
    }
    ~ShotTest() override { engine::Random::game().clearScript(); }

    engine::TemplateRef shared(const char* name) { return game.game().library().findTemplate("", name); }
    Attack& attack() { return *fighter->findChild("Attack")->getComponent<Attack>(); }
    Magic& magic() { return *fighter->findChild("Magic")->getComponent<Magic>(); }

    // A fresh shot from the shipped template at `at`, set up for the sheet.
    AttackShot& shoot(bool isMagic, int mode = 0, int direction = 1, float speed = 0.0f, int row = -1,
                      engine::Vec3 at = {0.35f, 1.55f, 0.0f}, float rotation = 0.0f, float juku = 0.0f) {
        engine::GameObject* copy = game.game().instantiate(shared("Shot"), at, rotation);
        EXPECT_NE(copy, nullptr) << (game.game().loadErrors().empty() ? "" : game.game().loadErrors().back());
        AttackShot* shot = copy->getComponent<AttackShot>();
        shot->AttackStart(sheet, mode, direction, speed, isMagic, TO, row, juku);
        return *shot;
    }

    // The live shots, in scene order.
    std::vector<AttackShot*> shots() { return game.game().findAll<AttackShot>(); }
    // Counts every shot seen from now on, by object, while frames pass.
    struct Tally {
        std::set<std::uint64_t> seen;
        void look(const std::vector<AttackShot*>& live) {
            for (const AttackShot* shot : live) seen.insert(shot->gameObject().id());
        }
    };

    engine::testing::TestGame game;
    DataSystem* DSYS = nullptr;
    TempObject* TO = nullptr;
    engine::GameObject* fighter = nullptr;
    std::shared_ptr<Character> sheet = std::make_shared<Character>();
};

}  // namespace shot_test
