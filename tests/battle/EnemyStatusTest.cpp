/*
 * Steps enemies that stand still and checks what time alone does to them: poison and fire damage,
 * regeneration and flight. The tests write levels and timers straight into the enemy's sheet, run
 * frames of a thirtieth of a second, then compare HP, counters, floating texts and the log. Damage
 * hangs on secondTime, a one-second timer that poison and fire share. Several tests run one frame
 * first, because that timer starts run out and would tick at once.
 */
#include <algorithm>
#include <string>

#include "StageFixture.h"
#include "battle/Item.h"
#include "core/Colors.h"

namespace battle_stage {
namespace {

constexpr int kGoblinLord = 108;  // 160 HP, no regeneration
constexpr int kNullSlime = 107;   // flees after 20 s
constexpr int kPoison = 0;
constexpr int kFire = 1;

class EnemyStatusTest : public StageTest {
protected:
    EnemyStatusTest() { startStage(); }

    Enemy& standing(int enemy_no) {
        Enemy& enemy = spawn(enemy_no, 6.0f, 0);
        // A long turn lock keeps the enemy from turning toward a target and walking off during the
        // test.
        enemy.chara->directionTime = 1000.0f;
        enemy.chara->status_level[2] = 1;  // thunder: no swings to muddle the frame
        enemy.chara->status_time[2] = 1000.0f;
        return enemy;
    }
    // For poison and fire the level is also the HP lost at each tick; seconds is the time left
    // before the status ends.
    void afflict(Enemy& enemy, int id, int level, float seconds) {
        enemy.chara->status_level[static_cast<std::size_t>(id)] = level;
        enemy.chara->status_time[static_cast<std::size_t>(id)] = seconds;
    }
    int count(const std::vector<std::string>& texts, const std::string& text) {
        return static_cast<int>(std::count(texts.begin(), texts.end(), text));
    }
};

TEST_F(EnemyStatusTest, PoisonAndFireBiteOncePerSecondOnTheFrameTheTickRearms) {
    Enemy& lord = standing(kGoblinLord);
    afflict(lord, kPoison, 3, 10.0f);
    afflict(lord, kFire, 2, 10.0f);
    int bites = 0;
    int hp = lord.chara->HP;
    for (int frame = 0; frame < 95; ++frame) {
        game.step();
        // The timer reads exactly 1 only in the frame that resets it, before any time has been
        // taken off, so the exact comparison marks the tick.
        const bool rearmed = lord.chara->secondTime == 1.0f;
        if (lord.chara->HP != hp) {
            ++bites;
            EXPECT_TRUE(rearmed) << frame;
            // Both statuses bite in the same tick, 3 + 2 = 5, yet each shows its own number, as
            // the texts below confirm.
            EXPECT_EQ(hp - lord.chara->HP, 5) << frame;
            hp = lord.chara->HP;
        } else {
            EXPECT_FALSE(rearmed) << frame;
        }
    }
    // The first tick comes in the first frame (the timer starts run out), then every second.
    EXPECT_EQ(bites, 4);
    const std::vector<std::string> texts = floatingTexts();
    EXPECT_GE(count(texts, "-3"), 1);
    EXPECT_GE(count(texts, "-2"), 1);
    for (engine::Text* text : game.game().findAll<engine::Text>()) {
        if (text->text == "-3") {
            EXPECT_EQ(text->color, Colors::White);
        }
    }
}

TEST_F(EnemyStatusTest, AStatusRunningOutOnTheTickFrameShowsZeroAndTakesNothing) {
    Enemy& lord = standing(kGoblinLord);
    game.step();
    // Both timers hold less than one frame, so the status and the second run out together. The
    // status is cleared before the bite is worked out, so the tick shows 0 instead of taking 4 HP.
    lord.chara->secondTime = 0.01f;
    afflict(lord, kPoison, 4, 0.01f);
    const int hp = lord.chara->HP;
    game.step();
    EXPECT_EQ(lord.chara->HP, hp);
    EXPECT_EQ(lord.chara->status_level[kPoison], 0);
    EXPECT_FLOAT_EQ(lord.chara->status_time[kPoison], 0.0f);
    EXPECT_EQ(count(floatingTexts(), "0"), 1);
}

TEST_F(EnemyStatusTest, ABiteOfExactlyTheRemainingHpFellsTheEnemyInThatFrame) {
    Enemy& lord = standing(kGoblinLord);
    game.step();
    // HP equals the poison level, so the bite lands on exactly 0, the edge between surviving and
    // falling.
    lord.chara->HP = 3;
    lord.chara->secondTime = 0.01f;
    afflict(lord, kPoison, 3, 5.0f);
    game.step();
    EXPECT_EQ(lord.chara->HP, 0);
    EXPECT_TRUE(lord.isDefeat);
    // The fall clears what still ran.
    EXPECT_EQ(lord.chara->status_level[kPoison], 0);
    // The thunder had nearly 1000 seconds left, so it was the fall that removed it.
    EXPECT_EQ(lord.chara->status_level[2], 0);
}

TEST_F(EnemyStatusTest, RegenerationRestoresEveryTenSeconds) {
    Enemy& lord = standing(kGoblinLord);
    lord.chara->hp_rgn = 4;
    // 100 of 160 HP leaves room for the 4 points, so the maximum can't hide them.
    lord.chara->HP = 100;
    game.advance(9.9f);
    EXPECT_EQ(lord.chara->HP, 100);
    game.advance(0.2f);
    EXPECT_EQ(lord.chara->HP, 104);
}

// The parameter is the language id, 0 for Japanese and 1 for English, so the flight and its log
// line are checked in both.
class EnemyFlightTest : public EnemyStatusTest, public ::testing::WithParamInterface<int> {};

TEST_P(EnemyFlightTest, ItFleesInTheFirstFrameAfterItsTimeAndLeavesNothingBehind) {
    DSYS->language_id = GetParam();
    // Counters start at values other than zero, so a reset would show as clearly as a wrong step.
    stage->enemy_current_num = 5;
    TO->temp_defeat_num = 7;
    Enemy& slime = standing(kNullSlime);
    ASSERT_TRUE(slime.chara->RUNAWAY);
    slime.chara->runaway_time = 5.0f;
    // A weak handle turns false once the object is gone. The slime reference must not be used
    // after that point.
    const engine::Weak<engine::GameObject> object = slime.gameObject().weak();
    const int exp = member(0).chara.EXP;
    // Five seconds are 150 frames: after 149 the enemy must still be there, and two more frames
    // leave room for the timer's rounding.
    game.step(149);
    ASSERT_TRUE(object);
    game.step(2);
    EXPECT_FALSE(object);
    const std::string line = GetParam() == 1 ? "Null slime has run away!" : "ヌルスライムは逃げ出した！";
    EXPECT_TRUE(logHas(line)) << bottomLog().back();
    // Its place is free, and it counts as no defeat.
    EXPECT_EQ(stage->enemy_current_num, 4);
    EXPECT_EQ(TO->temp_defeat_num, 7);
    EXPECT_EQ(DO->defeat_num, 0);
    EXPECT_EQ(DO->enemy_defeat_list.count(kNullSlime), 0u);
    EXPECT_EQ(member(0).chara.EXP, exp);
    EXPECT_TRUE(game.game().findAll<Item>().empty());
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, EnemyFlightTest, ::testing::Values(0, 1));

TEST_F(EnemyStatusTest, NoTimeNeverFleesAndAFallenEnemyNeverFlees) {
    Enemy& stays = standing(kNullSlime);
    // Zero means no flight time at all, not an immediate flight, and it replaces the 20 seconds
    // this enemy normally has.
    stays.chara->runaway_time = 0.0f;
    const engine::Weak<engine::GameObject> stayed = stays.gameObject().weak();

    Enemy& falls = standing(kNullSlime);
    falls.chara->runaway_time = 0.5f;
    falls.chara->HP = 0;
    // Felled before its half second is up, it must not flee during the 1.2 seconds that follow.
    // The count is set afterwards, so a change to it would have to come from a flight.
    falls.damageAction();
    stage->enemy_current_num = 3;

    game.advance(1.2f);
    EXPECT_EQ(stage->enemy_current_num, 3);
    for (const std::string& line : bottomLog()) EXPECT_EQ(line.find("逃げ出した"), std::string::npos) << line;
    // Well past the usual 20 seconds, the enemy without a time is still there.
    game.advance(30.0f);
    EXPECT_TRUE(stayed);
}

}  // namespace
}  // namespace battle_stage
