/*
 * Follows shots after they are fired: their velocity, scatter, lifetime, follow-up volleys, end
 * and contacts. A test sets the weapon or spell number on the shared sheet, fires with the
 * fixture's shoot, and then steps the game or calls the shot's own methods. Random draws are
 * scripted before the shot that uses them, two for each shot. Weak handles tell when a shot is
 * gone, since a plain reference cannot.
 */
#include <cmath>
#include <string>

#include "ShotFixture.h"
#include "battle/Explosion.h"
#include "battle/Pool.h"
#include "engine/physics/PhysicsWorld.h"
#include "tables/common/Cells.h"
#include "tables/equipment/DataWeapon.h"
#include "tables/rules/DataMagic.h"

namespace {

using shot_test::ShotTest;
using tables::cellFloat;

// The expected frame counts and speed changes below hold only while one step of the fixture's game
// lasts this long.
constexpr float kFrame = 1.0f / 30.0f;
constexpr int kBow = 9;
constexpr int kFairy = 13;   // a summon: 10 s, a volley of spell 2 every second, in front of its caster
constexpr int kVolley = 37;  // the arrow volley, dropped from above

class AttackShotFlightTest : public ShotTest {
protected:
    engine::Vec2 velocity(const AttackShot& shot) {
        return shot.gameObject().getComponent<engine::RigidBody2D>()->velocity();
    }
    // Downward speed gained in one frame: 9.81 * 0.05 / 30, about 0.0164.
    float gravityStep() const { return 9.81f * 0.05f * kFrame; }
    // Live shots of one spell or weapon row.
    int liveOf(int row) {
        int n = 0;
        for (const AttackShot* shot : shots()) n += tables::cellInt(shot->attack_data_record[0]) == row;
        return n;
    }
    // Shown bursts.
    int bursts() {
        Pool* pool = Pool::GetObjectPool(shared("Burst"));
        int n = 0;
        // Entries can be empty or hidden, and neither counts as a burst.
        for (const auto& entry : pool->pooledObjectList) n += entry && entry->activeSelf();
        return n;
    }
};

TEST_F(AttackShotFlightTest, TheVelocityFollowsTheRotationTheFacingAndTheFightersSpeed) {
    sheet->weapon = kBow;
    const float speed = cellFloat(DataWeapon::getWeaponData(0, kBow)[16]);
    struct Case {
        int direction;
        float rotation;
        engine::Vec2 expected;
    };
    // The fighter's speed of 0.5 adds to the row's speed in column 16. In the last case the facing
    // (-1, 0) turned by 90 degrees becomes (0, -1), so the shot flies straight down.
    const Case cases[] = {{1, 0.0f, {speed + 0.5f, 0.0f}},
                          {-1, 0.0f, {-(speed + 0.5f), 0.0f}},
                          {-1, 90.0f, {0.0f, -(speed + 0.5f)}}};
    for (const Case& c : cases) {
        const engine::Vec2 v = velocity(shoot(false, 0, c.direction, 0.5f, -1, {0, 1.55f, 0}, c.rotation));
        EXPECT_NEAR(v.x, c.expected.x, 1e-5f) << c.direction << " / " << c.rotation;
        EXPECT_NEAR(v.y, c.expected.y, 1e-5f) << c.direction << " / " << c.rotation;
    }
    // Dropped from above: straight down whatever the facing.
    sheet->magic = kVolley;
    // Two draws for each of the two shots; zeros take the scatter out and leave the pure drop
    // speed.
    engine::Random::game().scriptFloats({0.0f, 0.0f, 0.0f, 0.0f});
    const float drop = cellFloat(DataMagic::getMagicData(0, kVolley)[16]);
    for (const int direction : {1, -1}) {
        const engine::Vec2 v = velocity(shoot(true, 0, direction, 0.0f));
        EXPECT_NEAR(v.x, 0.0f, 1e-5f);
        EXPECT_NEAR(v.y, -drop, 1e-5f);
    }
}

TEST_F(AttackShotFlightTest, TheScatterPushesForOneFrameAndAVolleyIsThrownSidewaysAndDown) {
    sheet->weapon = kBow;
    engine::Random::game().scriptFloats({1.0f, 1.0f});
    AttackShot& arrow = shoot(false);
    const engine::Vec2 before = velocity(arrow);
    game.step();
    const engine::Vec2 pushed = velocity(arrow);
    // The push changes the speed by 2 / 30 sideways and 10 / 30 upward, less one frame of gravity.
    // After the next step only gravity has acted, which shows that the push does not last.
    EXPECT_NEAR(pushed.x - before.x, 2.0f * kFrame, 1e-4f);
    EXPECT_NEAR(pushed.y - before.y, 10.0f * kFrame - gravityStep(), 1e-4f);
    game.step();
    const engine::Vec2 coasting = velocity(arrow);
    EXPECT_NEAR(coasting.x, pushed.x, 1e-5f);
    EXPECT_NEAR(coasting.y - pushed.y, -gravityStep(), 1e-4f);

    sheet->magic = kVolley;
    // The first draw goes sideways and the second up or down: 1 gives 4 to the right, -1 gives 4
    // more downward on top of the drop speed.
    engine::Random::game().scriptFloats({1.0f, -1.0f});
    const engine::Vec2 thrown = velocity(shoot(true));
    EXPECT_NEAR(thrown.x, 4.0f, 1e-4f);
    EXPECT_NEAR(thrown.y, -cellFloat(DataMagic::getMagicData(0, kVolley)[16]) - 4.0f, 1e-4f);
}

TEST_F(AttackShotFlightTest, AShotAgesByGameTimeSoItEndsSoonerAtAHigherBattleSpeed) {
    sheet->weapon = kBow;
    const auto framesToEnd = [&](float scale) {
        game.game().setTimeScale(scale);
        const engine::Weak<engine::GameObject> arrow = shoot(false).gameObject().weak();
        int frames = 0;
        // The handle turns false when the shot is destroyed; the cap ends the loop if that never
        // happens.
        while (arrow && frames < 1000) {
            game.step();
            ++frames;
        }
        return frames;
    };
    const int normal = framesToEnd(1.0f);
    const int doubled = framesToEnd(2.0f);
    // A life of 1.2 s is 36 frames, plus one for the frame in which it ends: about 37, and about
    // half that at double speed.
    EXPECT_NEAR(static_cast<float>(normal), 1.2f / kFrame + 1.0f, 1.5f);
    EXPECT_NEAR(static_cast<float>(doubled), static_cast<float>(normal) / 2.0f, 1.0f);
}

TEST_F(AttackShotFlightTest, ASummonFollowsItsCasterAndReleasesAVolleyEverySecondAndOneAtItsEnd) {
    sheet->magic = kFairy;
    // An unusual value, so that the volleys' power checked below can be traced back to this sheet.
    sheet->magic_power = 33;
    AttackShot& fairy = shoot(true, 0, 1, 0.0f, -1, {2.0f, 1.55f, 0.0f});
    const engine::Weak<engine::GameObject> alive = fairy.gameObject().weak();
    EXPECT_EQ(fairy.summon_mode, 0);
    EXPECT_FLOAT_EQ(fairy.attack_dist_time, 10.0f);

    // It steps toward a place just in front of its caster, a little each frame.
    Tally volleys;
    float last_x = fairy.gameObject().position().x;
    for (int i = 0; i < 30; ++i) {
        game.step();
        const float x = fairy.gameObject().position().x;
        EXPECT_LE(std::abs(x - last_x), fairy.attack_move_speed + 1e-4f);
        EXPECT_LT(x, last_x + 1e-6f);  // toward the caster at x = 0
        last_x = x;
        for (const AttackShot* shot : shots()) {
            // Shots are recorded by object id, so one that lives for several frames counts once.
            if (shot->attack_data_record[0] == "2") volleys.seen.insert(shot->gameObject().id());
        }
    }
    // The caster leaves: the summon stops following and lives on.
    game.game().destroy(*fighter);
    game.step();
    const float parked_x = fairy.gameObject().position().x;
    // The 30 frames of the loop above plus the one stepped after the caster was destroyed.
    int frames_alive = 31;
    int released_at_end = 0;
    while (alive && frames_alive < 400) {
        // Taken before the step, so the difference gives the volleys that first appeared in the
        // frame the summon ended.
        const std::size_t seen_before = volleys.seen.size();
        game.step();
        ++frames_alive;
        for (const AttackShot* shot : shots()) {
            if (shot->attack_data_record[0] != "2") continue;
            volleys.seen.insert(shot->gameObject().id());
            EXPECT_EQ(shot->attack_power, 33);  // the shooter's sheet, after its object went
        }
        if (!alive) released_at_end = static_cast<int>(volleys.seen.size() - seen_before);
        // The summon may have ended in this very step, and its reference must not be used after
        // that.
        if (alive) {
            EXPECT_FLOAT_EQ(fairy.gameObject().position().x, parked_x);
        }
    }
    EXPECT_NEAR(static_cast<float>(frames_alive), 10.0f / kFrame, 2.0f);
    EXPECT_GE(released_at_end, 1);
    // One volley a second for 10 s and one at the end make 11; the range leaves room for the last
    // timed volley falling together with the end.
    EXPECT_GE(volleys.seen.size(), 10u);
    EXPECT_LE(volleys.seen.size(), 11u);
}

TEST_F(AttackShotFlightTest, AMirroredFollowUpShootsToBothSides) {
    sheet->magic = 2;
    AttackShot& shot = shoot(true);
    shot.next_attack = 2;
    shot.next_direction_mode = 4;
    shot.next_attack_num = 1;
    shot.direction = 1;
    // New shots come last in the list, so this count is also the index of the first follow-up.
    const std::size_t before = shots().size();
    shot.nextAttackCreate();
    const std::vector<AttackShot*> after = shots();
    // next_attack_num is 1, yet two shots appear: mode 4 adds a mirrored twin with the opposite
    // direction and a flipped x scale.
    ASSERT_EQ(after.size(), before + 2);
    EXPECT_EQ(after[before]->direction, 1);
    EXPECT_EQ(after[before + 1]->direction, -1);
    EXPECT_FLOAT_EQ(after[before + 1]->gameObject().localScale().x, -1.0f);
}

TEST_F(AttackShotFlightTest, AShotEndedTwiceInAFrameLeavesOneBurstAndOneLastVolley) {
    sheet->magic = kFairy;
    AttackShot& fairy = shoot(true);
    const engine::Weak<AttackShot> alive(&fairy);
    ASSERT_EQ(fairy.explosion_no, 6);
    fairy.setDestroy(0.0f);
    fairy.setDestroy(0.0f);
    // No step is run in between: with a delay of 0 the shot is gone as soon as setDestroy returns.
    EXPECT_FALSE(alive);
    EXPECT_EQ(liveOf(2), 1);
    EXPECT_EQ(bursts(), 1);
}

TEST_F(AttackShotFlightTest, AnExhaustedBurstPoolLeavesNoBurstAndTheShotStillEnds) {
    sheet->magic = 2;  // bursts with sprite 2
    Pool::GetObjectPool(shared("Burst"))->maxCount = 0;
    AttackShot& shot = shoot(true);
    const engine::Weak<engine::GameObject> alive = shot.gameObject().weak();
    shot.setDestroy(0.0f);
    EXPECT_FALSE(alive);
    // The flag is set although no burst could be had, so it must not be read as proof that one is
    // showing.
    EXPECT_TRUE(shot.isExplosionOut);
    EXPECT_EQ(bursts(), 0);
}

TEST_F(AttackShotFlightTest, ThreeHundredOverlappingShotsNeverTouchEachOtherButAllMeetAFighter) {
    game.game().createObject("Target").setLayer("Player");
    engine::GameObject& target = *game.object("Target");
    target.setPosition({0.35f, 1.55f, 0.0f});
    target.addComponent<engine::BoxCollider2D>();
    sheet->weapon = kBow;
    for (int i = 0; i < 300; ++i) shoot(false);
    // Contacts are counted by the physics world, so it needs a step after the shots are placed.
    game.step();
    const engine::PhysicsWorld& world = engine::PhysicsBridge::of(game.game()).world();
    // If the Shot layer met itself, 300 overlapping shots could make 300 * 299 / 2 = 44850 pairs.
    EXPECT_EQ(world.contactCount("Shot", "Shot"), 0);
    EXPECT_EQ(world.contactCount("Shot", "Player"), 300);
}

}  // namespace
