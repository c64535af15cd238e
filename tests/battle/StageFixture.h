#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adventure/GameStage.h"
#include "battle/Emitter.h"
#include "battle/Enemy.h"
#include "battle/Player.h"
#include "core/CharacterObject.h"
#include "core/DataObject.h"
#include "core/DataSystem.h"
#include "core/TempObject.h"
#include "engine/Random.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Physics2D.h"
#include "engine/scene/Widgets.h"
#include "engine/testing/TestGame.h"

#include "StageScene.h"

namespace battle_stage {

using stage_scene::fourFighters;
using stage_scene::Member;

// A battle stage in a small scene of its own: the shipped templates, a camera,
// a ground under the party line, the persistent objects with plain party
// members, the real stage controller on a stage that sends no waves, both
// gates, the scene switcher and the sound player. Frames are 1/30 s with the
// physics world on; the random source is seeded and tests script draws at the
// edges. Enemies are made as the stage makes them: a copy of "Enemy", the
// boss flags and the direction, then startEnemy.
class StageTest : public ::testing::Test {
protected:
    StageTest() {
        engine::Random::game().clearScript();
        stage_scene::openBase(game);
        DO = game.game().find<DataObject>();
        DSYS = game.game().find<DataSystem>();
        TO = game.game().find<TempObject>();
        CO = game.game().find<CharacterObject>();
    }
    ~StageTest() override { engine::Random::game().clearScript(); }

    void setParty(const std::vector<Member>& members) { stage_scene::setParty(*CO, *DO, members); }

    // Loads the stage; its start builds the party. Then seeds the draws.
    GameStage& startStage() {
        stage = stage_scene::openStage(game);
        EXPECT_NE(stage, nullptr);
        EXPECT_TRUE(game.game().loadErrors().empty()) << game.game().loadErrors().front();
        engine::Random::game().seed(18);
        return *stage;
    }

    // An enemy made the way the stage makes one, at x on the party line.
    Enemy& spawn(int enemy_no, float x, int move_mode = -1, int forced_level = -1, bool boss = false,
                 bool last_stage = false) {
        return stage_scene::spawnEnemy(game.game(), *stage, enemy_no, x, move_mode, forced_level, boss,
                                       last_stage);
    }

    Player& member(int id) { return *TO->players[static_cast<std::size_t>(id)].get(); }
    engine::RigidBody2D& body(const engine::Component& c) {
        return *c.gameObject().getComponent<engine::RigidBody2D>();
    }
    void place(engine::Component& c, float x, float y) { body(c).moveTo({x, y, 0.0f}); }
    // The stage's bottom log, oldest line first.
    const std::vector<std::string>& bottomLog() const { return stage->comment_list; }
    bool logHas(const std::string& line) const {
        for (const std::string& l : stage->comment_list) {
            if (l == line) return true;
        }
        return false;
    }
    // How often effect clip `se` has played since the test began.
    int played(int se) { return stage_scene::effectsPlayed(game, se); }
    // Texts of the floating numbers now shown.
    std::vector<std::string> floatingTexts() {
        std::vector<std::string> texts;
        for (engine::Text* text : game.game().findAll<engine::Text>()) texts.push_back(text->text);
        return texts;
    }

    engine::testing::TestGame game;
    DataObject* DO = nullptr;
    DataSystem* DSYS = nullptr;
    TempObject* TO = nullptr;
    CharacterObject* CO = nullptr;
    GameStage* stage = nullptr;
};

}  // namespace battle_stage
