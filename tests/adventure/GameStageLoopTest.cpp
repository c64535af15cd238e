/*
 * Exercises the running stage frame by frame: waves and their limits, the side enemies come from,
 * the boss, remarks, the goal, the camera and the time limit. Tests write table cells and save
 * data first, because startStage() builds the stage from them, and then move the leader, set
 * timers or call the stage's own methods. Random scripts are set just before the draws they serve
 * and cleared where values could be left over. Results are read from the enemy list, the stage's
 * counters, the balloons and log, the played sounds and the stored texts.
 */
#include "tests/adventure/StageFixture.h"

#include "core/SoundManagerScript.h"
#include "tables/common/Cells.h"
#include "tables/enemies/DataEnemy.h"
#include "tables/rules/DataCommon.h"
#include "tables/stages/DataStage.h"
#include "tables/text/DataName.h"

namespace {

using stage_test::Member;
using stage_test::StageTest;

// A stage of a plain battle area (kind 6: no rare enemies, no parade) with one
// list of enemies, no boss and no remarks; waves are started by the test.
class GameStageLoopTest : public StageTest {
protected:
    GameStageLoopTest() {
        quietStage();
        areaCell(4) = "6";
        stageCell(20) = "0";
        stageCell(23) = "1";
        stageCell(5) = "1000";
    }
    // Lets the next frame start a wave.
    void waveNow() {
        // One second beyond the base passes the wave check whatever base the stage has. The wave
        // puts the timer back to zero, so each call starts one wave.
        stage->enemy_sporn_time = stage->enemy_sporn_time_base + 1.0f;
        game.step();
    }
    // Searches the sound history backwards for the latest music clip, skipping effects, and gives
    // -1 when no music was played. The history outlives a clip's end, so this is the last music
    // started.
    float playedMusic() {
        const auto& played = game.sounds();
        for (auto it = played.rbegin(); it != played.rend(); ++it) {
            if (it->clip.bank == "bgm") return static_cast<float>(it->clip.index);
        }
        return -1.0f;
    }
    // Looks up the clip index in column 1 of the sound table, in the same form as playedMusic()
    // returns it, so the two can be compared directly.
    static float musicOf(int sound_no) {
        return static_cast<float>(tables::cellInt(DataCommon::getSoundData(sound_no)[1]));
    }
};

TEST_F(GameStageLoopTest, TheWaveBoundAndTheJobFourSetHowManyComeAtOnce) {
    const struct {
        const char* bound;
        int rangers;
        std::initializer_list<int> draws;
        std::size_t spawned;
    } cases[] = {
        {"1", 0, {7}, 1},      // range(1, 1): one, whatever the draw
        {"4", 2, {1, 99}, 4},  // bound 4 + 1 = 5: one to four
        {"4", 2, {1, 0}, 1},
        {"4", 0, {99}, 3},
    };
    // A scripted value outside the range lands on its nearer end: 99 in range(1, 4) gives 3, and 0
    // in range(1, 5) gives 1. Only a party with fighters of job 4 makes the extra first draw that
    // raises the bound, so the scripts without them hold a single value.
    for (const auto& c : cases) {
        std::vector<Member> party = stage_test::fourFighters();
        for (int k = 0; k < c.rangers; ++k) party[static_cast<std::size_t>(k)].job = 4;
        setParty(party);
        enter(101, 0);
        quietStage();
        areaCell(4) = "6";
        stageCell(20) = "0";
        stageCell(5) = "1000";
        stageCell(23) = c.bound;
        startStage();
        engine::Random::game().scriptInts(c.draws);
        waveNow();
        engine::Random::game().clearScript();
        EXPECT_EQ(enemies().size(), c.spawned) << c.bound << " " << c.rangers;
        EXPECT_EQ(stage->enemy_current_num, static_cast<int>(c.spawned));
        EXPECT_EQ(stage->enemy_sporn_time, 0.0f);
    }
}

TEST_F(GameStageLoopTest, TheStageBoundStopsOrdinarySpawnsButNeverTheBoss) {
    stageCell(26) = "30";
    GameStage& s = startStage();
    // Forty attempts against a bound of 30 leave 30. The boss is let through regardless but still
    // counted, which makes 31.
    for (int k = 0; k < 40; ++k) s.outEnemy(1, false, false);
    EXPECT_EQ(s.enemy_stage_num, 30);
    s.outEnemy(2, true, false);
    EXPECT_EQ(s.enemy_stage_num, 31);
    EXPECT_TRUE(s.bossOut1);
    EXPECT_EQ(enemies().size(), 31u);
}

TEST_F(GameStageLoopTest, UpToOneHundredAndOneEnemiesMayBeAlive) {
    GameStage& s = startStage();
    // The stage bound is lifted out of the way so that only the limit on living enemies can
    // refuse. Setting the counter to 100 stands for a full field; the limit refuses only above
    // 100, so one more gets in.
    s.enemy_stage_max_num = 1000;
    s.enemy_current_num = 100;
    s.outEnemy(1, false, false);
    EXPECT_EQ(s.enemy_current_num, 101);
    s.outEnemy(1, false, false);
    EXPECT_EQ(s.enemy_current_num, 101);
    // The slime training's forced spawn passes both bounds once.
    s.IS_ABS_ENEMY_OUT = true;
    s.outEnemy(1, false, false);
    EXPECT_EQ(s.enemy_current_num, 102);
    EXPECT_FALSE(s.IS_ABS_ENEMY_OUT);
}

TEST_F(GameStageLoopTest, RareEnemiesComeOnlyInBattleAreas) {
    for (const int kind : {0, 6, 5}) {
        enter(101, 0);
        quietStage();
        stageCell(20) = "0";
        stageCell(23) = "1";
        stageCell(5) = "1000";
        areaCell(4) = std::to_string(kind);
        startStage();
        // Wave size, list index, the rare draw (battle areas only), the side.
        engine::Random::game().scriptInts({0, 0, 0, 5, 5});
        waveNow();
        engine::Random::game().clearScript();
        ASSERT_EQ(enemies().size(), 1u) << kind;
        // For kind 0 the third scripted zero hits the rare draw and brings enemy 107. Kinds 6 and
        // 5 skip that draw, so list index 0 gives the list's first enemy, and the values left over
        // are why the script is cleared.
        const int expected = kind == 0 ? 107 : DataStage::getStageEnemyList(0)[0];
        EXPECT_EQ(enemies()[0]->chara->enemy_no, expected) << kind;
        EXPECT_EQ(game.visible("Canvas/RightComment"), kind == 0);
    }
}

TEST_F(GameStageLoopTest, BackAttacksFollowTheTrainingAndWarningRunes) {
    const struct {
        int rune07;
        int rune13;
        std::initializer_list<int> draws;  // the side draw, then the warning's
        bool boss;
        bool behind;
    } cases[] = {
        {0, 0, {0}, false, true},      {0, 0, {1}, false, false},      {0, 0, {21}, false, false},
        {20, 0, {1}, false, false},    {20, 0, {0}, false, true},      {22, 0, {9}, false, true},
        {30, 0, {9}, false, true},     {0, 100, {0, 0}, false, false}, {0, 50, {0, 1}, false, true},
        {0, 50, {0, 0}, false, false}, {30, 0, {0}, true, false},
    };
    // The warning's draw is made only after the side draw has chosen an attack from behind, so it
    // can turn the enemy to the front but never the reverse: at level 50 a second draw of 0 averts
    // the attack and 1 does not. The boss comes from ahead even with a side draw of 0.
    for (const auto& c : cases) {
        DO->rune_list = {{7, c.rune07}, {13, c.rune13}};
        GameStage& s = startStage();
        engine::Random::game().scriptFloats({6.0f});
        engine::Random::game().scriptInts(c.draws);
        s.outEnemy(1, c.boss, false);
        engine::Random::game().clearScript();
        ASSERT_EQ(enemies().size(), 1u);
        const Enemy& e = *enemies()[0];
        const float x = e.gameObject().position().x;
        // The party is still near the start here, so the sign of x tells the side. An enemy from
        // behind moves with mode 1, one from ahead with -1.
        EXPECT_EQ(x < 0.0f, c.behind) << c.rune07 << " " << c.rune13 << " at " << x;
        EXPECT_EQ(e.move_mode, c.behind ? 1 : -1);
        // A boss is announced with log entry 1 and its name, which the boss test checks, so
        // neither line below applies to it.
        if (c.boss) continue;
        const std::string line = DataName::getComment(0, 13, c.behind ? 12 : 0);
        EXPECT_NE(bottomLog().find(line), std::string::npos);
    }
}

TEST_F(GameStageLoopTest, TheBossComesAheadClosesTheGateAndOnTheLastStageChangesTheMusic) {
    for (const bool last : {false, true}) {
        enter(101, last ? 2 : 1);
        quietStage();
        stageCell(4) = "2";
        stageCell(29) = "5";
        stageCell(3) = "10";
        GameStage& s = startStage();
        // Remembered before the boss appears, because the defeat has to bring back this very piece
        // on the last stage.
        const float stage_music = playedMusic();
        EXPECT_EQ(stage_music, musicOf(tables::cellInt(TO->stage_data_record[18])));
        // The trigger is strict: at exactly 15.0 nothing happens, at 15.01 the boss appears five
        // units ahead of the leader, at 20.01.
        walkLeaderTo(15.0f);
        game.step();
        EXPECT_FALSE(s.bossOut1);
        walkLeaderTo(15.01f);
        game.step();
        ASSERT_TRUE(s.bossOut1);
        EXPECT_TRUE(TO->isBossOut);
        ASSERT_EQ(enemies().size(), 1u);
        const Enemy& boss = *enemies()[0];
        EXPECT_TRUE(boss.isBoss);
        EXPECT_EQ(boss.isLASTSTAGE, last);
        EXPECT_FLOAT_EQ(boss.gameObject().position().x, 20.01f);
        EXPECT_EQ(s.PointEnd->getComponent<engine::SpriteRenderer>()->sprite,
                  engine::spriteAt(s.GoalStopSpriteArray, s.close_gate));
        EXPECT_EQ(playedMusic(), last ? musicOf(33) : stage_music);
        EXPECT_NE(bottomLog().find(DataName::getComment(0, 13, 1) + boss.chara->chara_name),
                  std::string::npos);
        EXPECT_NE(leftBalloon().find(DataName::getComment(0, 18, 9)), std::string::npos);
        EXPECT_EQ(rightBalloon(), boss.enemy_data_record[3] + "\n" + boss.enemy_data_record[29]);
        // Shown in this frame's spawn step and counted down in its balloon step.
        EXPECT_FLOAT_EQ(s.left_commnet_life, 5.0f - 1.0f / 30.0f);

        // The boss falls.
        s.minusEnemyNum();
        TO->isBossOut = false;
        s.defeatBoss("Gob", "Argh");
        EXPECT_TRUE(s.bossDefeat);
        EXPECT_EQ(rightBalloon(), "Gob\nArgh");
        EXPECT_NE(leftBalloon().find(DataName::getComment(0, 18, 8)), std::string::npos);
        EXPECT_EQ(s.PointEnd->getComponent<engine::SpriteRenderer>()->sprite,
                  engine::spriteAt(s.GoalGateSpriteArray, s.goal_gate));
        EXPECT_EQ(playedMusic(), stage_music);
        // With the boss defeated, neither an ordinary enemy nor another boss may spawn, so the
        // stage count stays at the one boss.
        s.outEnemy(1, false, false);
        s.outEnemy(1, true, false);
        EXPECT_EQ(s.enemy_stage_num, 1);
    }
}

TEST_F(GameStageLoopTest, TheRareBossBringsItsOwnMusicOnTheLastStage) {
    enter(101, 2);
    quietStage();
    stageCell(27) = "67";
    // The cleared area, the touch count and the boss cell have to be in place before startStage(),
    // after which isRare is already settled. Without isRare the music check below would be testing
    // the ordinary boss.
    DO->area_clear_list[101] = 1;
    TO->fire_touch = 99;
    GameStage& s = startStage();
    ASSERT_TRUE(s.isRare);
    s.outEnemy(s.boss_no, true, false);
    EXPECT_EQ(playedMusic(), musicOf(34));
    EXPECT_NE(leftBalloon().find(DataName::getComment(0, 18, 12)), std::string::npos);
}

TEST_F(GameStageLoopTest, AfterTheBossFallsWavesStillRunButSpawnNothing) {
    GameStage& s = startStage();
    s.defeatBoss("Gob", "Argh");
    // The wave timer must still return to zero after the defeat, even though the wave brings
    // nobody.
    waveNow();
    EXPECT_TRUE(enemies().empty());
    EXPECT_EQ(s.enemy_sporn_time, 0.0f);
}

TEST_F(GameStageLoopTest, AStepRemarkShowsOnceOnItsOwnStepWhileTheLeftBalloonIsFree) {
    for (const int area : {101, 0}) {
        enter(area, 0);
        quietStage();
        stageCell(21) = "42";
        // Each pair is a step and an entry of remark group 42: entry 1 on step 3, entry 2 on step
        // 5.
        stageCell(22) = "3/1,5/2";
        GameStage& s = startStage();
        // The step is the position rounded up, so 1.5 is step 2 and 2.5 is step 3. Step 4 comes
        // before step 3 here to show that a remark needs its exact step and is not caught up on
        // when passed.
        walkLeaderTo(1.5f);  // step 2
        game.step();
        EXPECT_FALSE(game.visible("Canvas/LeftComment"));
        walkLeaderTo(3.5f);  // step 4: no remark
        game.step();
        EXPECT_FALSE(game.visible("Canvas/LeftComment"));
        walkLeaderTo(2.5f);  // step 3
        game.step();
        EXPECT_TRUE(game.visible("Canvas/LeftComment"));
        EXPECT_EQ(leftBalloon().rfind("Pip\n", 0), 0u);
        // The balloon starts with the speaker's name and a line break, four characters for "Pip",
        // which are cut off before comparing.
        EXPECT_EQ(leftBalloon().substr(4), DataName::getComment(0, 42, 1));
        EXPECT_FLOAT_EQ(s.left_commnet_life, (area == 0 ? 4.0f : 6.0f) - 1.0f / 30.0f);
        EXPECT_EQ(s.comment_out_num, 1);
        // Step 5 waits for the balloon; walking back shows nothing again.
        walkLeaderTo(4.5f);
        game.step();
        EXPECT_EQ(s.comment_out_num, 1);
        // Seven seconds outlast the balloon in both areas, four seconds in area 0 and six in the
        // other. The leader still stands on step 5, so the waiting remark appears as soon as the
        // balloon is free.
        game.advance(7.0f);
        EXPECT_EQ(s.comment_out_num, 2);
        EXPECT_EQ(leftBalloon().substr(4), DataName::getComment(0, 42, 2));
        // Both remarks are used up by now, so standing on step 3 again must not raise the count.
        walkLeaderTo(2.5f);
        game.advance(7.0f);
        EXPECT_EQ(s.comment_out_num, 2);
    }
}

TEST_F(GameStageLoopTest, ATerritoryWithoutCapturesSpawnsNothingAndRemarksWithEntryOne) {
    enter(1, 0);
    stageCell(5) = "1000";
    GameStage& s = startStage();
    EXPECT_FALSE(s.isGet);
    game.step();
    EXPECT_EQ(leftBalloon().substr(4), DataName::getRandomComment(0, 63, 1));
    waveNow();
    EXPECT_TRUE(enemies().empty());

    // Only captures with a count above zero can appear: of these three entries just number 5,
    // twice. Three waves therefore bring two enemies. The stage counts down its own copy, so the
    // saved list still holds 2 afterwards.
    DO->enemy_get_list = {{0, 0}, {5, 2}, {9, 0}};
    GameStage& with = startStage();
    EXPECT_TRUE(with.isGet);
    game.step();
    EXPECT_EQ(leftBalloon().substr(4), DataName::getRandomComment(0, 63, 0));
    for (int k = 0; k < 3; ++k) waveNow();
    ASSERT_EQ(enemies().size(), 2u);
    EXPECT_EQ(enemies()[0]->chara->enemy_no, 5);
    EXPECT_EQ(with.temp_enemy_get_list[5], 0);
    EXPECT_EQ(DO->enemy_get_list[5], 2);
}

TEST_F(GameStageLoopTest, AListNumberWithoutARowOrNoListSpawnsNothing) {
    // A row that does not exist and the negative numbers all end in an empty list, and a wave on
    // an empty list must pass without a spawn.
    for (const char* list : {"999", "-1", "-2"}) {
        stageCell(20) = list;
        GameStage& s = startStage();
        EXPECT_EQ(s.enemy_list_length, 0);
        waveNow();
        EXPECT_TRUE(enemies().empty()) << list;
    }
}

TEST_F(GameStageLoopTest, TheGoalOpensOnTheFirstFrameMoreThanASecondAfterItWasReached) {
    GameStage& s = startStage();
    s.ISEND = true;
    s.ISGOAL = true;  // as if taken, so the party does not leave the stage when it opens
    // 29 frames are about 0.967 seconds, still below the limit.
    game.step(29);
    EXPECT_FALSE(s.ISGOALOPEN);
    // Thirty frames of 1/30 s add up to a little more than a second in single precision.
    game.step();
    EXPECT_GT(s.goal_open_time, 1.0f);
    EXPECT_TRUE(s.ISGOALOPEN);
}

TEST_F(GameStageLoopTest, FallenAndFledEnemiesFreeTheirPlaces) {
    GameStage& s = startStage();
    s.outEnemy(1, false, false);
    s.outEnemy(1, false, false);
    // A defeat frees a place and raises the defeat count, while a flight only frees a place. Two
    // flights after one defeat would take the counter from 2 to -1, but it stops at zero. The time
    // limit stays at 3600, since kills buy time only in the slime training.
    s.minusEnemyNum();
    EXPECT_EQ(s.enemy_current_num, 1);
    EXPECT_EQ(TO->temp_defeat_num, 1);
    s.fledEnemyNum();
    s.fledEnemyNum();
    EXPECT_EQ(s.enemy_current_num, 0);
    EXPECT_EQ(TO->temp_defeat_num, 1);
    EXPECT_EQ(s.outTime, 3600.0f);
}

TEST_F(GameStageLoopTest, TheStepsAndTheCameraFollowTheLeader) {
    DSYS->battle_camera_y = 1.0f;
    GameStage& s = startStage();
    game.advance(1.0f);  // the party has landed and stands
    walkLeaderTo(7.3f);
    game.step();
    EXPECT_EQ(s.steps_num, 8);
    EXPECT_EQ(game.text("Canvas/TopPanel/Steps"), "8/20ステップ");
    const engine::Vec3 camera = s.cameraObj->gameObject().position();
    // The camera takes the leader's x and stays 1.6 below the leader's height, shifted by the
    // configured battle_camera_y. The second spent waiting above lets the party land, so that the
    // height has settled.
    EXPECT_FLOAT_EQ(camera.x, 7.3f);
    EXPECT_FLOAT_EQ(camera.y, leader().gameObject().position().y - 1.6f + 1.0f);
    EXPECT_EQ(camera.z, -1.0f);
    // Behind the start gate (teleported past it, so it does not end the stage).
    walkLeaderTo(-3.5f);
    game.step();
    EXPECT_EQ(s.steps_num, 0);
}

TEST_F(GameStageLoopTest, AnyOtherStagesTimeLimitIsARetreatThatRunsOnce) {
    GameStage& s = startStage();
    s.outTime = 2.0f;
    // Set on the running character only, so finding it in the stored text proves that a retreat on
    // time also saves the party's progress.
    leader().chara.EXP = 4321;
    game.advance(1.0f);
    EXPECT_EQ(currentScene(), "GameStage");
    game.advance(1.1f);
    EXPECT_EQ(currentScene(), "GameStageClear");
    EXPECT_FALSE(TO->AREA_CLEAR);
    EXPECT_NE(game.store().getText("CHARA0KEY00", "").find("\"EXP\":4321"), std::string::npos);
}

// The load of the result screen applies at the frame's end, so a second tick
// never comes; the chimes of a stage end say how often it ran.
TEST_F(GameStageLoopTest, ATimeOutEndsTheStageOnceWithItsTwoChimes) {
    const int chime = tables::cellInt(DataCommon::getSEData(9)[1]);
    // Both kinds end with the same two chimes, but running out of time counts as a clear for kind
    // 7 and as a retreat for kind 6.
    for (const int kind : {6, 7}) {
        enter(101, 0);
        quietStage();
        areaCell(4) = std::to_string(kind);
        GameStage& s = startStage();
        s.outTime = 1.0f;
        const std::size_t before = game.sounds().size();
        game.advance(3.5f);
        std::size_t chimes = 0;
        for (std::size_t i = before; i < game.sounds().size(); ++i) {
            // Adds one for each matching sound. The bank is compared too, because a music clip may
            // carry the same index as the chime.
            chimes += game.sounds()[i].clip.bank == "se" && game.sounds()[i].clip.index == chime;
        }
        EXPECT_EQ(chimes, 2u) << kind;
        EXPECT_EQ(currentScene(), "GameStageClear") << kind;
        EXPECT_EQ(TO->AREA_CLEAR, kind == 7);
    }
}

class SlimeTrainingTest : public StageTest {
protected:
    // Area 3 starts with room for a single spawn and a short time limit, both of which grow
    // through kills.
    SlimeTrainingTest() {
        enter(3, 0);
        stageCell(22) = "";
    }
};

TEST_F(SlimeTrainingTest, EachKillBuysFiveSecondsAndOneMoreSlime) {
    GameStage& s = startStage();
    EXPECT_EQ(s.enemy_stage_max_num, 1);
    s.outEnemy(134, false, false);
    // The bound of one is already reached, so this call does nothing. The kill then adds five
    // seconds to the initial ten and sets the flag that carries the next spawn past the bound.
    s.outEnemy(134, false, false);
    EXPECT_EQ(s.enemy_stage_num, 1);
    s.minusEnemyNum();
    EXPECT_EQ(s.outTime, 15.0f);
    EXPECT_TRUE(s.IS_ABS_ENEMY_OUT);
    s.outEnemy(134, false, false);
    EXPECT_EQ(s.enemy_stage_num, 2);
    // Its level is the count spawned before it.
    EXPECT_EQ(enemies().back()->enemy_level, 1);
    EXPECT_EQ(enemies().back()->chara->chara_name, DataEnemy::getEnemyData(0, 134)[3] + "LV1");
}

TEST_F(SlimeTrainingTest, EveryHundredthSlimeIsTheBigOneAndFromStepNinetyAllComeFromBehind) {
    GameStage& s = startStage();
    // The count before the spawn decides: 100 is a multiple of a hundred, so number 158 replaces
    // the requested 134 and gets level 100. The flag is needed because the count is already far
    // above the bound.
    s.enemy_stage_num = 100;
    s.IS_ABS_ENEMY_OUT = true;
    engine::Random::game().scriptInts({5, 1});  // not a back attack; ahead
    s.outEnemy(134, false, false);
    ASSERT_EQ(enemies().size(), 1u);
    EXPECT_EQ(enemies()[0]->chara->enemy_no, 158);
    EXPECT_EQ(enemies()[0]->enemy_level, 100);
    EXPECT_GT(enemies()[0]->gameObject().position().x, 0.0f);

    // Position 89.5 rounds up to step 90. The draws are the same as for the slime that came from
    // ahead, so the change of side is due to the step alone.
    walkLeaderTo(89.5f);
    game.step();
    s.IS_ABS_ENEMY_OUT = true;
    engine::Random::game().scriptInts({5, 1});
    s.outEnemy(134, false, false);
    ASSERT_EQ(enemies().size(), 2u);
    EXPECT_LT(enemies()[1]->gameObject().position().x, 89.5f);
    EXPECT_EQ(enemies()[1]->move_mode, 1);
}

TEST_F(SlimeTrainingTest, TheTimeOutIsAClearThatKeepsThePartysProgress) {
    startStage();
    leader().chara.EXP = 777;
    member(1)->chara.EXP = 888;
    // Ten seconds are given: after 9.9 the display rounds the remaining tenth up to 1, and 0.2
    // more passes the limit.
    game.advance(9.9f);
    EXPECT_EQ(currentScene(), "GameStage");
    EXPECT_EQ(game.text("Canvas/PastTime"), "1");
    game.advance(0.2f);
    EXPECT_EQ(currentScene(), "GameStageClear");
    EXPECT_TRUE(TO->AREA_CLEAR);
    EXPECT_NE(game.store().getText("CHARA0KEY00", "").find("\"EXP\":777"), std::string::npos);
    EXPECT_NE(game.store().getText("CHARA0KEY01", "").find("\"EXP\":888"), std::string::npos);
}

}  // namespace
