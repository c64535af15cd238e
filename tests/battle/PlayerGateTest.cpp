#include <algorithm>
#include <string>
#include <vector>

#include "StageFixture.h"
#include "engine/data/MemoryStore.h"
#include "tables/text/DataName.h"
#include "tables/text/StoreTexts.h"

namespace battle_stage {
namespace {

// The party walks through the start and goal gates of the quiet stage.
class PlayerGateTest : public StageTest {
protected:
    PlayerGateTest() {
        for (const char* scene : {"GameStageClear", "GameStageInter", "GameOver"}) {
            game.addSceneJson(scene, R"({"objects":[{"name":"Empty"}]})");
        }
        DO->Supporter_name = "Pip";
        startStage();
        for (int id = 0; id < 4; ++id) member(id).chara.setPartySpeed(3.0f);
    }
    engine::MemoryStore& memory() { return static_cast<engine::MemoryStore&>(game.store()); }
    // The hero walks `direction` through the gate at `gate_x`, from 1.5 before
    // it to 0.9 past it, while the companions stand well inside the stage.
    // Stops early once the stage is left or has turned the party.
    void walkThrough(float gate_x, int direction) {
        const float d = static_cast<float>(direction);
        Player& hero = member(0);
        body(hero).moveTo({gate_x - 1.5f * d, stage_scene::kPartyLine, 0.0f});
        body(hero).setVelocity({0.0f, 0.0f});
        hero.move_mode = direction;
        for (int id = 1; id < 4; ++id) {
            member(id).move_mode = 0;
            body(member(id)).moveTo({gate_x - 5.0f * d, stage_scene::kPartyLine, 0.0f});
        }
        for (int frame = 0; frame < 150; ++frame) {
            game.step();
            if (game.scenes() != std::vector<std::string>{"Stage"}) return;
            if (hero.move_mode != direction) return;
            if ((hero.gameObject().position().x - gate_x) * d > 0.9f) return;
        }
        ADD_FAILURE() << "the hero did not get through";
    }
    // The start gate in walking mode `auto_mode` ends the outing.
    void expectTheOutingEnds(int auto_mode) {
        DO->isAUTO_MODE = auto_mode;
        const int flushes = memory().flushCount();
        walkThrough(startGate(), -1);
        game.advance(0.6f);
        EXPECT_EQ(game.scenes(), std::vector<std::string>{"GameStageClear"});
        EXPECT_FALSE(TO->AREA_CLEAR);
        EXPECT_EQ(memory().flushCount(), flushes + 1);
        EXPECT_EQ(played(9), 2);
    }
    // The open goal of stage `stage_no` of `last_stage_no`.
    void takeTheGoal(int stage_no, int last_stage_no) {
        TO->stage_no = stage_no;
        TO->last_stage_no = last_stage_no;
        const int flushes = memory().flushCount();
        stage->ISEND = true;
        stage->ISGOALOPEN = true;
        game.step();
        EXPECT_EQ(memory().flushCount(), flushes + 1) << "one party save for the four members";
        game.advance(0.6f);
        EXPECT_EQ(played(9), 2);
    }
    float startGate() { return game.object("StartGate")->position().x; }
    float goalGate() { return game.object("GoalGate")->position().x; }
};

TEST_F(PlayerGateTest, TheStartGateEndsTheOutingInManualWalking) { expectTheOutingEnds(0); }

TEST_F(PlayerGateTest, TheStartGateEndsTheOutingInAutomaticWalking) { expectTheOutingEnds(1); }

TEST_F(PlayerGateTest, TheStartGateTurnsTheSeekersRoundAndIgnoresTheFallen) {
    struct Case {
        int auto_mode;
        bool fallen;
        int turned;  // the companions' walk afterwards
    };
    for (const Case c : {Case{2, false, 1}, Case{3, false, 1}, Case{0, true, 0}, Case{2, true, 0}}) {
        SCOPED_TRACE(std::to_string(c.auto_mode) + (c.fallen ? " fallen" : ""));
        Player& hero = member(0);
        DO->isAUTO_MODE = c.auto_mode;
        hero.isDefeat = hero.isDeath = c.fallen;
        hero.chara.directionTime = 100.0f;  // seeking, it would turn itself toward the goal side
        const int flushes = memory().flushCount();
        walkThrough(startGate(), -1);
        EXPECT_EQ(game.scenes(), std::vector<std::string>{"Stage"});
        EXPECT_EQ(memory().flushCount(), flushes);
        EXPECT_EQ(member(1).move_mode, c.turned);
        hero.isDefeat = hero.isDeath = false;
    }
}

TEST_F(PlayerGateTest, TheGoalGateWaitsForTheBossAndThenIsReachedOnce) {
    struct Case {
        int auto_mode;
        bool boss_out;
        int turned;
        bool reached;
    };
    stage->goal_open_time_base = 1000.0f;  // the goal stays shut while the hero walks on
    for (const Case c : {Case{0, true, 0, false}, Case{1, true, 0, false}, Case{2, true, -1, false},
                         Case{3, true, -1, false}, Case{0, false, 0, true}, Case{2, false, 0, true}}) {
        SCOPED_TRACE(std::to_string(c.auto_mode) + (c.boss_out ? " boss" : ""));
        DO->isAUTO_MODE = c.auto_mode;
        TO->isBossOut = c.boss_out;
        walkThrough(goalGate(), 1);
        EXPECT_EQ(member(1).move_mode, c.turned);
        EXPECT_EQ(stage->ISEND, c.reached);
    }
    // The fairy's camp line came once, though the hero entered and left the gate.
    const std::string line = "Pip\n" + DataName::getComment(0, 18, 10);
    std::size_t shown = 0;
    for (std::size_t at = stage->LeftCommentLog.find(line); at != std::string::npos;
         at = stage->LeftCommentLog.find(line, at + 1)) {
        ++shown;
    }
    EXPECT_EQ(shown, 1u);
}

TEST_F(PlayerGateTest, TheOpenGoalOfAnEarlyStageIsTakenOnceTowardTheCamp) {
    TO->stage_data_record[7] = "1";
    takeTheGoal(0, 2);
    EXPECT_EQ(game.scenes(), std::vector<std::string>{"GameStageInter"});
    EXPECT_EQ(TO->stage_no, 1);
}

TEST_F(PlayerGateTest, TheOpenGoalOfTheLastStageIsTakenOnceAsAClear) {
    takeTheGoal(2, 2);
    EXPECT_EQ(game.scenes(), std::vector<std::string>{"GameStageClear"});
    EXPECT_TRUE(TO->AREA_CLEAR);
}

TEST_F(PlayerGateTest, TwoEndsOfTheSameStageInOneFrameActOnce) {
    const int flushes = memory().flushCount();
    std::vector<bool> left;
    // In one frame, as contacts and the return spell would: the switch comes after it.
    stage->after(0.0f, [&] {
        left = {member(0).returnAction(), member(1).returnAction(), member(2).clearAction()};
    });
    game.step();
    EXPECT_EQ(left, (std::vector<bool>{true, false, false}));
    game.advance(0.6f);
    EXPECT_EQ(memory().flushCount(), flushes + 1);
    EXPECT_EQ(played(9), 2);
    EXPECT_EQ(game.scenes(), std::vector<std::string>{"GameStageClear"});
}

TEST_F(PlayerGateTest, AFailedSaveAtTheStartGateStaysAndTheNextWalkThroughEndsTheStage) {
    memory().setWritesFail(true);  // in and out of the gate
    walkThrough(startGate(), -1);
    game.step();
    ASSERT_EQ(game.scenes(), std::vector<std::string>{"Stage"});
    const std::string failed = "Pip\n" + StoreTexts::saveFailed(0);
    EXPECT_NE(std::find(bottomLog().begin(), bottomLog().end(), failed), bottomLog().end());
    EXPECT_EQ(played(9), 0);
    memory().setWritesFail(false);
    walkThrough(startGate(), -1);
    game.step();
    EXPECT_EQ(game.scenes(), std::vector<std::string>{"GameStageClear"});
}

}  // namespace
}  // namespace battle_stage
