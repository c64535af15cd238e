/*
 * Runs spawned enemies through whole game frames and checks how they approach, hover, stand and
 * animate. Tests set an enemy up with hunting, which fixes its target, place and gravity, then
 * step the game and read back position, velocity, move_mode or sprite state. A frame lasts a
 * thirtieth of a second, so timers given in seconds become frame counts here. In move_mode, -1
 * walks left and 0 stands. Tests that measure a force switch gravity off, so the velocity shows
 * the enemy's own push.
 */
#include <algorithm>
#include <cmath>

#include "StageFixture.h"
#include "core/SpriteBanks.h"

namespace battle_stage {
namespace {

constexpr int kSlime = 0;         // walker, keep-away 1
constexpr int kHarpy = 10;        // flyer, keep-away 0.8
constexpr int kDragonScout = 55;  // move type 4, keep-away 1.6
constexpr int kIce = 3;

class EnemyMoveTest : public StageTest {
protected:
    EnemyMoveTest() { startStage(); }

    // An enemy at (x, y) walking toward member 0, in the air when gravity is off.
    Enemy& hunting(int enemy_no, float x, float y, bool gravity) {
        // The target and position are set after the spawn, so they replace whatever the spawn
        // chose. Without gravity the body stays at the given height instead of dropping to the
        // ground.
        Enemy& enemy = spawn(enemy_no, x);
        enemy.target = &member(0);
        place(enemy, x, y);
        if (!gravity) body(enemy).setGravityScale(0.0f);
        return enemy;
    }
    float x(const engine::Component& c) const { return c.gameObject().position().x; }
    float y(const engine::Component& c) const { return c.gameObject().position().y; }
};

// Enemies start at x 5 and walk left toward member 0 for 300 frames, about ten seconds. The pairs
// of heights separate the rules: a walker halts at either height, while type 4 and the flyer halt
// low down and pass over the target when high up.
TEST_F(EnemyMoveTest, WalkersHaltNearTheTargetWhateverTheirHeightFlyersAndTypeFourOnlyWhenLow) {
    struct Case {
        const char* what;
        int enemy_no;
        float y;
        bool gravity;
        bool halts;
    };
    const Case cases[] = {
        {"walker on the ground", kSlime, 1.55f, true, true},
        {"walker high above its target", kSlime, 3.5f, false, true},
        {"type 4 on the ground", kDragonScout, 1.55f, true, true},
        {"type 4 high above its target", kDragonScout, 3.5f, false, false},
        {"flyer high above its target", kHarpy, 3.5f, false, false},
        {"flyer hovering low", kHarpy, 1.55f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Enemy& enemy = hunting(c.enemy_no, 5.0f, c.y, c.gravity);
        const float target_x = x(member(0));
        float nearest = x(enemy);
        // Both records cover the whole run, since a halt may last a few frames and the enemy may
        // turn back after passing: nearest keeps the smallest x reached, stood remembers a single
        // frame at move_mode 0.
        bool stood = false;
        for (int frame = 0; frame < 300; ++frame) {
            game.step();
            nearest = std::min(nearest, x(enemy));
            stood = stood || enemy.move_mode == 0;
        }
        if (c.halts) {
            EXPECT_TRUE(stood);
            EXPECT_GT(nearest, target_x);  // it never passes its target
        } else {
            EXPECT_FALSE(stood);
            EXPECT_LT(nearest, target_x);
        }
        // The enemy is removed and a frame run before the next case spawns its own, so the cases
        // don't meet on the stage.
        game.game().destroy(enemy.gameObject());
        game.step();
    }
}

TEST_F(EnemyMoveTest, ALowFlyerIsLiftedEveryFrameWhileItsTargetLives) {
    Enemy& harpy = hunting(kHarpy, 4.0f, 1.55f, false);
    // 1.1 x up_base x the target's y: the hover line.
    ASSERT_LT(y(harpy), 1.1f * harpy.up_base * y(member(0)));
    // With gravity off nothing takes the lift away again, so the rise adds up: 0.6, 1.2, then 1.8
    // after three frames.
    for (int frame = 1; frame <= 3; ++frame) {
        game.step();
        EXPECT_NEAR(body(harpy).velocity().y, 0.6f * static_cast<float>(frame), 1e-3f) << frame;
    }
    // Twice the lift at twice the battle speed.
    body(harpy).setVelocity({0.0f, 0.0f});
    // The three lifts have moved the flyer up, so it goes back below the hover line and starts
    // from rest; otherwise the old speed would be added to the 1.2 expected.
    place(harpy, 4.0f, 1.55f);
    DO->game_speed = 2.0f;
    game.step();
    EXPECT_NEAR(body(harpy).velocity().y, 1.2f, 1e-3f);
}

TEST_F(EnemyMoveTest, AFlyerWhoseTargetHasFallenIsLiftedOnlyAtAReview) {
    // All four members fall, so no target draw can find a living one and bring back the lift of
    // each frame.
    for (int id = 0; id < 4; ++id) {
        member(id).isDefeat = true;
        member(id).chara.HP = 0;
    }
    Enemy& harpy = hunting(kHarpy, 4.0f, 1.55f, false);
    // The first review comes after 0.3 s, at the tenth frame.
    for (int frame = 1; frame <= 9; ++frame) {
        game.step();
        EXPECT_FLOAT_EQ(body(harpy).velocity().y, 0.0f) << frame;
    }
    game.step();
    // A reading of 0.6 is one lift, not ten added up, which shows that the nine frames before gave
    // nothing.
    EXPECT_NEAR(body(harpy).velocity().y, 0.6f, 1e-3f);
}

TEST_F(EnemyMoveTest, IceLeavesOnlyTheWeakPushAndTheBattleSpeedScalesTheForce) {
    // The push a walker gains from rest in one frame, in the air.
    const auto gain = [&](float game_speed, bool iced) {
        DO->game_speed = game_speed;
        Enemy& slime = hunting(kSlime, 8.0f, 4.0f, false);
        if (iced) {
            slime.chara->status_level[kIce] = 1;
            // Ten seconds outlast the single frame measured, so the ice can't run out before the
            // push is worked out.
            slime.chara->status_time[kIce] = 10.0f;
        }
        game.step();
        const float vx = body(slime).velocity().x;
        game.game().destroy(slime.gameObject());
        game.step();
        return vx;
    };
    // The stage's time scale stays 1, so only the force changes.
    game.game().setTimeScale(1.0f);
    const float plain = gain(1.0f, false);
    // Asserted rather than expected, because the ratios below divide by this value and would mean
    // nothing at zero.
    ASSERT_LT(plain, 0.0f);  // toward the party
    // Ice leaves a twentieth of the normal push, and double battle speed doubles it.
    EXPECT_NEAR(gain(1.0f, true) / plain, 0.05f, 1e-4f);
    EXPECT_NEAR(gain(2.0f, false) / plain, 2.0f, 1e-4f);
}

// Both enemies get the same velocity, 1.5 across and 1 up. Standing clears the sideways part for
// both, but the upward part for the walker alone.
TEST_F(EnemyMoveTest, StandingKeepsAFlyersFallOrRiseAndStopsAWalker) {
    Enemy& harpy = hunting(kHarpy, 6.0f, 4.0f, false);
    Enemy& slime = hunting(kSlime, 8.0f, 4.0f, false);
    for (Enemy* enemy : {&harpy, &slime}) {
        enemy->move_mode = 0;
        enemy->chara->directionTime = 5.0f;  // no turn sets it walking again
        body(*enemy).setVelocity({1.5f, 1.0f});
    }
    game.step();
    EXPECT_FLOAT_EQ(body(harpy).velocity().x, 0.0f);
    EXPECT_FLOAT_EQ(body(harpy).velocity().y, 1.0f);
    EXPECT_FLOAT_EQ(body(slime).velocity().x, 0.0f);
    EXPECT_FLOAT_EQ(body(slime).velocity().y, 0.0f);
    // The weapon shows while it stands.
    EXPECT_TRUE(slime.attack->gameObject().activeSelf());
    EXPECT_EQ(slime.player_sprite_state, 1);
}

TEST_F(EnemyMoveTest, WalkingFacesTheWayItGoesAndStepsThroughTheWalkCycle) {
    Enemy& slime = hunting(kSlime, 8.0f, 1.55f, true);
    // Stunned, so no swing holds the walk cycle.
    slime.chara->status_level[2] = 1;
    slime.chara->status_time[2] = 100.0f;
    slime.move_mode = -1;
    game.step();
    EXPECT_FLOAT_EQ(slime.gameObject().localScale().x, -1.0f);
    EXPECT_FALSE(slime.attack->gameObject().activeSelf());

    // A step every 0.2 s: 1 -> 2 -> 3 -> 0 -> 1 showing frames B, A, B, A.
    const CharacterImage& images = *slime.charaImage.get();
    // Starting from state 1 makes the first recorded change 2, so the order can be compared with a
    // fixed list.
    slime.player_sprite_state = 1;
    std::vector<int> states;
    std::vector<engine::Sprite> shown;
    // Forty frames are about 1.3 s, enough for the four steps wanted at 0.2 s each. Frames in
    // which the state stays the same are skipped, so each step is recorded once with the sprite it
    // put up.
    for (int frame = 0; frame < 40; ++frame) {
        const int before = slime.player_sprite_state;
        game.step();
        if (slime.player_sprite_state == before) continue;
        states.push_back(slime.player_sprite_state);
        shown.push_back(slime.MainSpriteRenderer->sprite);
    }
    ASSERT_GE(states.size(), 4u);
    // Further steps may fall within the forty frames; the first four already close the cycle.
    states.resize(4);
    EXPECT_EQ(states, (std::vector<int>{2, 3, 0, 1}));
    const int n = slime.enemy_sprite;
    EXPECT_EQ(shown[0], engine::spriteAt(images.PlayerSpriteArray2, n));
    EXPECT_EQ(shown[1], engine::spriteAt(images.PlayerSpriteArray1, n));
    EXPECT_EQ(shown[2], engine::spriteAt(images.PlayerSpriteArray2, n));
    EXPECT_EQ(shown[3], engine::spriteAt(images.PlayerSpriteArray1, n));
}

}  // namespace
}  // namespace battle_stage
