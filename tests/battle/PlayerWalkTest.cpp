/*
 * Plays one whole stage from a saved party to the next scene, with real frames and physics. The
 * fixture writes the save records, enters through the title's save button, adjusts the stage data
 * and only then loads the stage. The test then walks the party to the goal with the boss still
 * out, fells the boss, and sends the party away and back so that it touches the gate again. Both
 * runs differ only in DO->game_speed, which comes from the test parameter.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "adventure/GameStage.h"
#include "battle/Enemy.h"
#include "battle/Player.h"
#include "core/CharacterSave.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "game/GameComponents.h"
#include "core/TempObject.h"
#include "engine/Random.h"
#include "engine/data/MemoryStore.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/TestGame.h"

namespace {

// The party of four walks the shipped "GameStage" in automatic walk, from the
// start gate to the goal, with the physics world on. The stage sends no waves;
// its boss is put on the goal side by hand and felled there.
class PlayerWalkTest : public ::testing::TestWithParam<float> {
protected:
    // The order matters: the save texts must be in the store before the title's button loads them,
    // and TO and DO are looked up only after that load. The fixed seed makes each run draw the
    // same random numbers.
    PlayerWalkTest() {
        registerGameComponents(game.game().registry());
        game.useAssets();
        game.addSceneJson("GameStageInter", R"({"objects":[{"name":"Camp"}]})");
        game.setFrameTime(1.0f / 30.0f);
        engine::Random::game().clearScript();
        engine::Random::game().seed(19);
        game.store().setText("DATAKEY0", R"({"save_id": 0, "Supporter_name": "Pip", "isAUTO_MODE": 1,
                                 "Party_List": [0, 1, 2, 3]})");
        const char* names[] = {"Aldo", "Bea", "Cid", "Dora"};
        for (int id = 0; id < 4; ++id) {
            CharacterSave record;
            record.player_id = id;
            record.chara_name = names[id];
            record.job_id = 1;
            record.LEVEL = 10;
            record.VIT = 40;
            record.MAX_HP = 100;
            record.HP = 100;
            game.store().setText("CHARA0KEY0" + std::to_string(id), record.toJson());
        }
        game.store().flush();
        game.load("Title");
        game.step();
        EXPECT_TRUE(game.press("Canvas/Save1Button"));
        game.advance(2.0f);
        TO = game.game().find<TempObject>();
        DO = game.game().find<DataObject>();
        DO->game_speed = GetParam();
        // The two records are overwritten after the area is set and before the scene loads, so the
        // stage starts with the changed values.
        TO->setAreaData(101, 0);
        TO->stage_data_record[20] = "-1";  // no waves
        TO->stage_data_record[22] = "";    // no remarks
        game.game().loadScene("GameStage");
        game.step();
        stage = game.game().find<GameStage>();
    }
    ~PlayerWalkTest() override { engine::Random::game().clearScript(); }

    // The cast is unchecked and is needed for flushCount(). It holds as long as the test game
    // keeps a MemoryStore behind store().
    engine::MemoryStore& memory() { return static_cast<engine::MemoryStore&>(game.store()); }
    Player& member(int id) { return *TO->players[static_cast<std::size_t>(id)].get(); }

    engine::testing::TestGame game;
    TempObject* TO = nullptr;
    DataObject* DO = nullptr;
    GameStage* stage = nullptr;
};

TEST_P(PlayerWalkTest, ThePartyWalksToTheGoalWhichWaitsForTheBossAndOpensOnce) {
    ASSERT_NE(stage, nullptr);
    ASSERT_TRUE(game.game().loadErrors().empty()) << game.game().loadErrors().front();
    ASSERT_GT(member(0).chara.party_speed, 0.0f);
    const float goal = stage->base_end_limit_position;
    // The boss waits beyond the goal, where the party cannot reach it.
    stage->outEnemy(0, true, false);
    Enemy* boss = nullptr;
    for (Enemy* e : game.game().findAll<Enemy>()) boss = e;
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(TO->isBossOut);
    boss->gameObject().setPosition({goal + 30.0f, 5.0f, 0.0f});
    boss->setEnabled(false);

    // Walk until the hero stands at the goal.
    for (int frame = 0; frame < 60 * 30 && member(0).gameObject().position().x < goal; ++frame) game.step();
    ASSERT_GE(member(0).gameObject().position().x, goal - 0.5f);
    // Longer than the one second the goal takes to open, so a gate that wrongly accepted the party
    // would have changed the scene by now.
    game.advance(2.0f);
    ASSERT_EQ(game.game().currentScene()->name(), "GameStage");
    EXPECT_FALSE(stage->ISEND) << "the goal stays shut while the boss is out";
    for (int id = 1; id < 4; ++id) {
        // Member 3, for example, belongs 1.5 behind the hero, give or take 0.5.
        EXPECT_NEAR(member(id).gameObject().position().x, member(0).gameObject().position().x - 0.5f * id,
                    0.5f)
            << "in formation";
    }

    // The boss falls; the next touch of the gate reaches the goal, which opens a second later.
    boss->setEnabled(true);
    boss->chara->HP = 0;
    boss->damageAction();
    ASSERT_FALSE(TO->isBossOut);
    // Counted after the boss has fallen, so that only what reaching the goal writes is compared at
    // the end.
    const int flushes = memory().flushCount();
    // The party already stands at the gate. It has to walk off by more than 1.5 and come back for
    // a new touch.
    stage->MoveLeft();
    bool turned = false;
    for (int frame = 0; frame < 20 * 30; ++frame) {
        game.step();
        // Leaves before stage is used again, since it belongs to the scene that has just been
        // replaced.
        if (game.game().currentScene()->name() != "GameStage") break;
        if (!turned && member(0).gameObject().position().x < goal - 1.5f) {
            stage->MoveRight();
            turned = true;
        }
    }
    EXPECT_EQ(game.game().currentScene()->name(), "GameStageInter");
    EXPECT_EQ(memory().flushCount(), flushes + 1) << "one party save";
}

INSTANTIATE_TEST_SUITE_P(BattleSpeeds, PlayerWalkTest, ::testing::Values(1.0f, 2.0f));

}  // namespace
