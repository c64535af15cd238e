/*
 * Checks how an enemy chooses a party member to hunt and when it turns toward that member.
 * setTarget turns one random number into a party slot, and the enemy's loop draws again each frame
 * while its target is fallen. setDirection then compares facing, distance and the turn lock to set
 * move_mode. Scripted draws fix the choice, and the number left unused shows how many draws a
 * frame made. Tests also change DO->Party_List, which maps slots to member ids, with -1 for an
 * empty slot.
 */
#include "StageFixture.h"

namespace battle_stage {
namespace {

constexpr int kSlime = 0;
constexpr int kThunder = 2;

class EnemyTargetTest : public StageTest {
protected:
    EnemyTargetTest() { startStage(); }

    // An enemy that neither charges nor fires, so the loop's only whole-number
    // draw is the target's.
    Enemy& stunned(float x) {
        Enemy& enemy = spawn(kSlime, x);
        enemy.chara->status_level[kThunder] = 1;
        enemy.chara->status_time[kThunder] = 100.0f;
        return enemy;
    }
    // Sets the flag and the HP together, so the member counts as fallen whichever of the two is
    // looked at.
    void fell(int id) {
        member(id).isDefeat = true;
        member(id).chara.HP = 0;
    }
};

TEST_F(EnemyTargetTest, DrawPicksThePartySlot) {
    struct Case {
        int r;
        int slot;
    };
    // Draws come in pairs on either side of each limit: 40 and up is slot 0, 20 to 39 slot 1, 5 to
    // 19 slot 2, and below 5 slot 3.
    const Case cases[] = {{99, 0}, {40, 0}, {39, 1}, {20, 1}, {19, 2}, {5, 2}, {4, 3}, {0, 3}};
    Enemy& enemy = stunned(4.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        engine::Random::game().scriptInts({c.r});
        enemy.setTarget();
        EXPECT_EQ(enemy.target.get(), &member(DO->Party_List[static_cast<std::size_t>(c.slot)]));
        EXPECT_EQ(enemy.target_player_id, DO->Party_List[static_cast<std::size_t>(c.slot)]);
    }
}

TEST_F(EnemyTargetTest, AnEmptyOrFallenSlotKeepsTheOldTargetAndTheNextFrameDrawsAgain) {
    Enemy& enemy = stunned(4.0f);
    engine::Random::game().scriptInts({19});
    enemy.setTarget();
    ASSERT_EQ(enemy.target.get(), &member(2));

    // Its target falls; slot 1 is empty and slot 0 has fallen too.
    fell(2);
    fell(0);
    DO->Party_List[1] = -1;
    // 30 points at the empty slot 1 and 99 at the fallen slot 0, so neither frame finds a new
    // target.
    engine::Random::game().scriptInts({30, 99});
    game.step();
    EXPECT_EQ(enemy.target.get(), &member(2));
    // The id becomes -1 while the pointer still names the old target, so the two can disagree
    // after a failed draw.
    EXPECT_EQ(enemy.target_player_id, -1);
    // One number is left: a failed draw is not repeated until the next frame.
    EXPECT_EQ(engine::Random::game().scriptedIntsLeft(), 1u);
    game.step();
    EXPECT_EQ(enemy.target.get(), &member(2));
    EXPECT_EQ(engine::Random::game().scriptedIntsLeft(), 0u);

    // Slot 3 lives: the next draw for it finds it.
    engine::Random::game().scriptInts({0});
    game.step();
    EXPECT_EQ(enemy.target.get(), &member(3));
    EXPECT_EQ(enemy.target_player_id, 3);
}

// A draw below 5 walks the whole party instead of looking at slot 3 alone, and each living member
// on the way replaces the one before. With slot 3 empty the walk therefore ends on slot 2, and on
// slot 1 once that member has fallen.
TEST_F(EnemyTargetTest, TheSlotThreeDrawEndsOnTheLastLivingMemberInPartyOrder) {
    Enemy& enemy = stunned(4.0f);
    DO->Party_List[3] = -1;
    engine::Random::game().scriptInts({2});
    enemy.setTarget();
    EXPECT_EQ(enemy.target.get(), &member(2));
    EXPECT_EQ(enemy.target_player_id, -1);  // the last entry visited is the empty slot

    fell(2);
    engine::Random::game().scriptInts({2});
    enemy.setTarget();
    EXPECT_EQ(enemy.target.get(), &member(1));
}

TEST_F(EnemyTargetTest, ARosterIdOutsideTheRosterCountsAsAnEmptySlot) {
    Enemy& enemy = stunned(4.0f);
    engine::Random::game().scriptInts({99});
    enemy.setTarget();
    // Confirms that a target can be drawn normally before the party list is spoiled.
    ASSERT_EQ(enemy.target.get(), &member(0));
    for (const int bad : {10, 12, -7, 1000000}) {
        SCOPED_TRACE(bad);
        // Set again on each pass, because the draw for slot 3 at the end of the last pass moved
        // the target to member 3.
        enemy.target = &member(0);
        DO->Party_List[1] = bad;
        // 25 selects slot 1, the one holding the bad id, which must be rejected before it is used
        // to look up a member.
        engine::Random::game().scriptInts({25});
        enemy.setTarget();
        EXPECT_EQ(enemy.target.get(), &member(0));
        EXPECT_EQ(enemy.target_player_id, -1);
        // Slot 3's walk passes over it as well.
        engine::Random::game().scriptInts({0});
        enemy.setTarget();
        EXPECT_EQ(enemy.target.get(), &member(3));
    }
}

TEST_F(EnemyTargetTest, TurningFollowsTheFirstRuleThatHoldsAndWaitsOutTheTurnLock) {
    struct Case {
        const char* rule;
        float scale;
        float enemy_x;
        float target_x;
        int move_mode;  // before: 5, so an unchanged value shows
    };
    // Keep-away distance 1.
    const Case cases[] = {
        {"1: facing away, target ahead", -1.0f, 2.0f, 2.5f, 1},
        {"2: facing it, target behind", 1.0f, 2.0f, 1.5f, -1},
        {"3: facing it, target farther than d", 1.0f, 2.0f, 3.5f, 1},
        {"4: facing away, target farther than d behind", -1.0f, 2.0f, 0.5f, -1},
        {"none: facing it, target within d ahead", 1.0f, 2.0f, 2.5f, 5},
        {"none: facing away, target within d behind", -1.0f, 2.0f, 1.5f, 5},
    };
    Enemy& enemy = stunned(2.0f);
    enemy.target = &member(0);
    enemy.enemy_distance = 1.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        enemy.gameObject().setLocalScale({c.scale, 1.0f, 1.0f});
        enemy.gameObject().setPosition({c.enemy_x, 1.55f, 0.0f});
        member(0).gameObject().setPosition({c.target_x, 1.55f, 0.0f});
        enemy.move_mode = 5;
        // The lock must have run out, or setDirection would leave the mode alone whichever rule
        // holds.
        enemy.chara->directionTime = 0.0f;
        enemy.setDirection();
        EXPECT_EQ(enemy.move_mode, c.move_mode);
        // A turn starts a lock of 0.7 s; when no rule holds, the timer stays at 0 and the enemy
        // may turn in the next frame.
        EXPECT_FLOAT_EQ(enemy.chara->directionTime, c.move_mode == 5 ? 0.0f : 0.7f);
    }

    // Turned once; a second turn within 0.7 s is ignored.
    enemy.gameObject().setLocalScale({1.0f, 1.0f, 1.0f});
    member(0).gameObject().setPosition({0.0f, 1.55f, 0.0f});
    enemy.chara->directionTime = 0.0f;
    enemy.setDirection();
    ASSERT_EQ(enemy.move_mode, -1);
    member(0).gameObject().setPosition({5.0f, 1.55f, 0.0f});
    // The target now stands 3 to the right, which would set the mode to 1, but even 0.01 s of lock
    // left is enough to hold it at -1.
    enemy.chara->directionTime = 0.01f;
    enemy.setDirection();
    EXPECT_EQ(enemy.move_mode, -1);
}

}  // namespace
}  // namespace battle_stage
