/*
 * These tests drive a PhysicsWorld with forces, impulses and odd frame times, then check the
 * velocity, position or sub-step count that comes out. Most of them build bodies through
 * NamedWorld, queue input, advance with step or run, and read the state back through handles. Two
 * parameterised suites repeat one scenario over a table of frame lengths. The expected numbers
 * rest on a sub-step of 1/60 s, so a 1/30 s frame runs two, and time left over waits for the next
 * frame. Each scenario builds its own world, so no physics state passes between tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace engine {
namespace {

using testkit::NamedWorld;

// One row of the frame rate table; the name also becomes the suffix of the generated test's name.
struct FrameRateCase {
    const char* name;
    float frame;  // game seconds per frame
};
// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const FrameRateCase& c, std::ostream* os) { *os << c.name; }

class FrameForceTest : public ::testing::TestWithParam<FrameRateCase> {};

// A walker pushed by the same force every frame covers the same ground in a
// second of game time, however many sub-steps each frame runs.
TEST_P(FrameForceTest, DistanceDoesNotDependOnTheSubStepCount) {
    // Each call builds a fresh world and walks for one second of game time, so two calls differ
    // only in how that second is cut into frames.
    const auto walk = [](float frame) {
        NamedWorld w;
        const BodyHandle walker = w.body("walker", kLayerPlayer, {0, 0});
        w.box(walker, {0.5f, 1});
        w.world.setLinearDrag(walker, 0.5f);
        // Rounds rather than truncates: a quotient that lands just under 60 would otherwise lose a
        // whole frame and shorten the walk.
        const int frames = static_cast<int>(std::lround(1.0f / frame));
        for (int i = 0; i < frames; ++i) {
            // The force has to be queued again before each step, because it is spent by the frame
            // that follows it.
            w.world.addFrameForce(walker, {3, 0});
            w.world.step(frame, {});
        }
        return w.world.position(walker).x;
    };
    const float reference = walk(testkit::kFrame30);
    // A walker that never moved would agree with itself at every rate. With a mass of 1, force 3
    // and drag 0.5 it covers about 1.28 units, so 1 is a safe floor.
    ASSERT_GT(reference, 1.0f);
    // The tolerance is relative: about 0.00013 units on a walk of roughly 1.28.
    EXPECT_NEAR(walk(GetParam().frame), reference, reference * 1e-4f);
}

// The rates cover different ratios of frame to sub-step: one at 60 fps, half of one at 120, three
// at 20 and four at 15. At 40 fps a frame holds one and a half, so the remainder has to carry over
// for 40 frames to yield 60 sub-steps.
INSTANTIATE_TEST_SUITE_P(Rates, FrameForceTest,
                         ::testing::Values(FrameRateCase{"Fps60", 1.0f / 60.0f},
                                           FrameRateCase{"Fps120", 1.0f / 120.0f},
                                           FrameRateCase{"Fps20", 1.0f / 20.0f},
                                           FrameRateCase{"Fps15", 1.0f / 15.0f},
                                           FrameRateCase{"Fps40", 1.0f / 40.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A force added in one frame acts for that frame only: impulse = F x dt.
TEST(PhysicsMotionTest, FrameForceLastsOneFrame) {
    NamedWorld w;
    const BodyHandle shot = w.body("shot", kLayerShot, {0, 0});
    w.circle(shot, 0.4f);
    // A mass other than 1 makes the division visible: 6 x (1/30) / 2 = 0.1 along x, and -3 x
    // (1/30) / 2 = -0.05 along y.
    w.world.setMass(shot, 2.0f);
    w.world.addFrameForce(shot, {6, 0});
    w.world.addFrameForce(shot, {0, -3});  // forces of one frame add up
    w.run(1);
    EXPECT_NEAR(w.world.velocity(shot).x, 6.0f * testkit::kFrame30 / 2.0f, 1e-5f);
    EXPECT_NEAR(w.world.velocity(shot).y, -3.0f * testkit::kFrame30 / 2.0f, 1e-5f);
    // Ten frames without a new force, gravity or drag must leave the speed at 0.1; a force that
    // lingered would add 0.1 per frame.
    w.run(10);
    EXPECT_NEAR(w.world.velocity(shot).x, 0.1f, 1e-5f);

    // Paused frames (time scale 0) push nothing and save nothing up.
    for (int i = 0; i < 5; ++i) {
        w.world.addFrameForce(shot, {6, 0});
        w.run(1, 0.0f);
    }
    w.world.addFrameForce(shot, {6, 0});
    w.run(1);
    // One more push takes 0.1 to 0.2. Had the five paused frames stored their forces, the speed
    // would come out near 0.7.
    EXPECT_NEAR(w.world.velocity(shot).x, 0.2f, 1e-5f);
}

// Frames shorter than a sub-step carry both their time and their force over.
TEST(PhysicsMotionTest, ShortFramesAccumulate) {
    NamedWorld w;
    const BodyHandle body = w.body("body", kLayerPlayer, {0, 0});
    w.box(body, {1, 1});
    std::vector<int> steps;
    for (int i = 0; i < 4; ++i) {
        // Half of these calls land on frames that run no sub-step, so the force must survive until
        // a later one does.
        w.world.addFrameForce(body, {1, 0});
        steps.push_back(w.world.step(1.0f / 120.0f, {}));
    }
    // A 1/120 s frame is half a sub-step: the first frame only stores time, the second completes a
    // step, and the pattern repeats.
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 0, 1}));
    EXPECT_NEAR(w.world.pendingTime(), 0.0f, 1e-6f);
    // Four pushes of 1 x (1/120) on a mass of 1 give about 0.033. Losing the force of the frames
    // without a step would give half of that.
    EXPECT_NEAR(w.world.velocity(body).x, 4.0f / 120.0f, 1e-5f);

    // 0.01 s is below the 0.0167 s a sub-step needs, so nothing runs and the whole amount stays
    // pending.
    EXPECT_EQ(w.world.step(0.01f, {}), 0);
    EXPECT_NEAR(w.world.pendingTime(), 0.01f, 1e-6f);
}

TEST(PhysicsMotionTest, TimeScaleTwoDoublesDistancePerRealSecond) {
    // Time scale is modelled as a longer dt over the same 30 frames: at scale 2 each frame lasts
    // 1/15 s, so speed 4 covers 4 x 2 = 8 units.
    const auto travelled = [](float timeScale) {
        NamedWorld w;
        const BodyHandle shot = w.body("shot", kLayerShot, {0, 0});
        w.circle(shot, 0.4f);
        w.world.setVelocity(shot, {4, 0});
        w.run(30, testkit::kFrame30 * timeScale);  // one real second at 30 fps
        return w.world.position(shot).x;
    };
    EXPECT_NEAR(travelled(1.0f), 4.0f, 1e-4f);
    EXPECT_NEAR(travelled(2.0f), 8.0f, 1e-4f);
    EXPECT_NEAR(travelled(1.5f), 6.0f, 1e-4f);
}

TEST(PhysicsMotionTest, LongFrameIsCapped) {
    PhysicsSettings settings;
    // One second holds 60 sub-steps. With a cap of 4 the other 56 are dropped, which is the count
    // the log message must carry.
    settings.maxStepsPerFrame = 4;
    PhysicsWorld world(settings);
    // The log is captured around the step alone; the captured text stays readable after
    // stopCapture until it is cleared.
    Log::startCapture();
    EXPECT_EQ(world.step(1.0f, {}), 4);
    Log::stopCapture();
    EXPECT_TRUE(Log::capturedContains("56 sub-steps dropped"));
    Log::clearCaptured();
    // The surplus is discarded, not postponed. If it stayed pending, the following frames would
    // hit the cap too and the game would keep lagging.
    EXPECT_EQ(world.pendingTime(), 0.0f);
}

// One row of the table of frame times that must not advance the world.
struct BadTimeCase {
    const char* name;
    float dt;
};
void PrintTo(const BadTimeCase& c, std::ostream* os) { *os << c.name; }

class BadFrameTimeTest : public ::testing::TestWithParam<BadTimeCase> {};

TEST_P(BadFrameTimeTest, RunsNoSubStep) {
    NamedWorld w;
    const BodyHandle body = w.body("body", kLayerPlayer, {0, 0});
    w.box(body, {1, 1});
    // The body is already moving, so even a single sub-step would show up in its position.
    w.world.setVelocity(body, {1, 0});
    EXPECT_EQ(w.world.step(GetParam().dt, {}), 0);
    EXPECT_EQ(w.world.position(body).x, 0.0f);
    // An exact comparison also fails for NaN. A NaN or infinity left in the pending time would
    // spoil every later frame.
    EXPECT_EQ(w.world.pendingTime(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Times, BadFrameTimeTest,
                         ::testing::Values(BadTimeCase{"Zero", 0.0f}, BadTimeCase{"Negative", -0.5f},
                                           BadTimeCase{"NotANumber", std::numeric_limits<float>::quiet_NaN()},
                                           BadTimeCase{"Infinite", std::numeric_limits<float>::infinity()}),
                         [](const auto& info) { return std::string(info.param.name); });

// A mass in kilograms and the side of a square box, chosen independently of each other.
struct MassCase {
    float mass;
    float side;
};

// A knock-back impulse gives the same speed change whatever the box's size:
// the body weighs what its template says.
TEST(PhysicsMotionTest, MassIsSetNotDerivedFromTheCollider) {
    // The first two rows share a mass but not a size, so they must react alike; the last two pair
    // a heavy small box with a light large one.
    const MassCase cases[] = {{1.0f, 0.5f}, {1.0f, 2.7f}, {4.0f, 1.0f}, {0.25f, 4.0f}};
    for (const MassCase& c : cases) {
        NamedWorld w;
        const BodyHandle enemy = w.body("enemy", kLayerEnemy, {0, 0});
        w.box(enemy, {c.side, c.side});
        w.world.setMass(enemy, c.mass);
        w.world.applyImpulse(enemy, {2, 0});
        // The impulse changes the velocity at once, without a step: 2 / 4 = 0.5 for the heavy box
        // and 2 / 0.25 = 8 for the light one.
        EXPECT_FLOAT_EQ(w.world.velocity(enemy).x, 2.0f / c.mass) << c.mass << " kg, side " << c.side;
        EXPECT_FLOAT_EQ(w.world.mass(enemy), c.mass);
    }
}

// A body with only trigger colliders moves exactly as the solver would move
// it: gravity scale, drag, frame forces, impulses and velocity changes.
TEST(PhysicsMotionTest, TriggerOnlyBodyMovesLikeASolidOne) {
    // Runs one scripted flight; the flag that makes the circle a trigger is the only difference
    // between the two calls.
    const auto fly = [](bool trigger) {
        NamedWorld w({0, -9.81f});
        const BodyHandle shot = w.body("shot", kLayerShot, {0, 5});
        w.circle(shot, 0.4f, trigger);
        w.world.setGravityScale(shot, 0.3f);
        w.world.setLinearDrag(shot, 0.7f);
        w.world.setMass(shot, 0.5f);
        w.world.setVelocity(shot, {6, 1});
        for (int frame = 0; frame < 45; ++frame) {
            if (frame % 4 == 0) w.world.addFrameForce(shot, {-1.5f, 2});
            if (frame == 20) w.world.applyImpulse(shot, {0.5f, 0.5f});
            // Frames of 0.05 s and 1/30 s run three and two sub-steps, so forces are spread over
            // varying step counts.
            w.run(1, frame % 3 == 0 ? 0.05f : testkit::kFrame30);
        }
        return std::make_pair(w.world.position(shot), w.world.velocity(shot));
    };
    const auto solid = fly(false);
    const auto trigger = fly(true);
    EXPECT_NEAR(trigger.first.x, solid.first.x, 1e-4f);
    EXPECT_NEAR(trigger.first.y, solid.first.y, 1e-4f);
    EXPECT_NEAR(trigger.second.x, solid.second.x, 1e-5f);
    EXPECT_NEAR(trigger.second.y, solid.second.y, 1e-5f);
    // Makes sure the flight really went somewhere, since two bodies at rest would also match.
    EXPECT_GT(solid.first.x, 3.0f);
}

TEST(PhysicsMotionTest, GravityScaleDragAndTeleport) {
    NamedWorld w({0, -10});
    const BodyHandle faller = w.body("faller", kLayerItem, {0, 10});
    w.box(faller, {0.5f, 0.5f});
    const BodyHandle floater = w.body("floater", kLayerItem, {5, 10});
    w.box(floater, {0.5f, 0.5f});
    w.world.setGravityScale(floater, 0.0f);
    const BodyHandle dragged = w.body("dragged", kLayerShot, {10, 10});
    w.circle(dragged, 0.2f);
    w.world.setGravityScale(dragged, 0.0f);
    w.world.setLinearDrag(dragged, 2.0f);
    w.world.setVelocity(dragged, {5, 0});

    // Thirty frames of 1/30 s make one second, so the faller reaches -10 x 1 = -10. The three
    // bodies start 5 units apart and cannot disturb each other.
    w.run(30);
    EXPECT_NEAR(w.world.velocity(faller).y, -10.0f, 1e-3f);
    EXPECT_EQ(w.world.position(floater).y, 10.0f);
    // Continuous drag of 2 for one second would leave 5 x e^-2, about 0.677. The bounds of roughly
    // 0.61 and 0.71 leave room for drag applied step by step.
    EXPECT_LT(w.world.speed(dragged), 5.0f * std::exp(-2.0f) * 1.05f);
    EXPECT_GT(w.world.speed(dragged), 5.0f * std::exp(-2.0f) * 0.9f);

    // A fallen member is laid down and stood up again; a shot is put back on its start.
    w.world.setRotationDegrees(faller, -90.0f);
    // The kit creates bodies with fixedRotation, which stops the solver from turning them but not
    // an explicit call like this one.
    EXPECT_NEAR(w.world.rotationDegrees(faller), -90.0f, 1e-4f);
    w.world.setPosition(faller, {1, 2});
    EXPECT_EQ(w.world.position(faller), (PhysicsVec2{1, 2}));
    // Moving a body must leave its angle alone.
    EXPECT_NEAR(w.world.rotationDegrees(faller), -90.0f, 1e-4f);
    w.world.setRotationDegrees(faller, 0.0f);
    EXPECT_EQ(w.world.rotationDegrees(faller), 0.0f);
}

TEST(PhysicsMotionTest, DestroyedHandlesAreHarmless) {
    NamedWorld w;
    const BodyHandle first = w.body("first", kLayerEnemy, {3, 4});
    const ColliderHandle box = w.box(first, {1, 1});
    w.world.destroyBody(first);
    w.world.destroyBody(first);  // twice is fine

    EXPECT_FALSE(w.world.isAlive(first));
    // Destroying a body takes its colliders with it, so their handles die as well.
    EXPECT_FALSE(w.world.isAlive(box));
    EXPECT_EQ(w.world.bodyCount(), 0u);
    // Calls through dead handles are ignored, and the queries below answer with neutral values:
    // origin, zero speed, empty layer, no definition.
    w.world.applyImpulse(first, {1, 1});
    w.world.setColliderTrigger(box, true);
    EXPECT_EQ(w.world.position(first), (PhysicsVec2{}));
    EXPECT_EQ(w.world.speed(first), 0.0f);
    EXPECT_EQ(w.world.layerOf(first), "");
    EXPECT_FALSE(w.world.colliderDef(box).has_value());
    EXPECT_TRUE(w.world.addCollider(first, {}).empty());

    // The slot is reused under a new generation: the old handle stays dead.
    const BodyHandle second = w.body("second", kLayerEnemy, {0, 0});
    // The same id with a new generation is what tells the two bodies apart; comparing ids alone
    // would bring the old handle back to life.
    EXPECT_EQ(second.id, first.id);
    EXPECT_NE(second.generation, first.generation);
    EXPECT_FALSE(w.world.isAlive(first));
    EXPECT_TRUE(w.world.isAlive(second));
    // The kit numbers bodies in creation order and keeps counting after a destroy, so the second
    // body carries 1 even though it reuses the slot.
    EXPECT_EQ(w.world.userValue(second), 1u);
    // A default-built handle refers to no body, even while the world has live ones.
    EXPECT_FALSE(w.world.isAlive(BodyHandle{}));
}

TEST(PhysicsMotionTest, TinyCollidersAreRaisedWithAMessage) {
    NamedWorld w;
    const BodyHandle body = w.body("body", kLayerEnemy, {0, 0});
    Log::startCapture();
    // A zero width and a NaN radius are both accepted and raised to a minimum instead of being
    // refused.
    const ColliderHandle flat = w.box(body, {0.0f, 1.0f});
    const ColliderHandle dot = w.circle(body, std::numeric_limits<float>::quiet_NaN());
    Log::stopCapture();
    EXPECT_TRUE(Log::capturedContains("collider size raised"));
    Log::clearCaptured();
    // The least width is 0.01 and the least radius 0.005, so the smallest circle is as wide as the
    // smallest box.
    EXPECT_FLOAT_EQ(w.world.colliderDef(flat)->size.x, 0.01f);
    EXPECT_FLOAT_EQ(w.world.colliderDef(dot)->radius, 0.005f);
    w.run(2);  // and the solver copes
    EXPECT_TRUE(std::isfinite(w.world.position(body).x));
}

TEST(PhysicsMotionTest, SameInputsGiveTheSameRun) {
    // Each call builds its world and bodies in the same order from scratch, so a difference can
    // only come from the simulation itself.
    const auto run = [] {
        NamedWorld w({0, -9.81f});
        const BodyHandle ground = w.body("ground", kLayerGround, {0, -0.5f}, BodyType::Static);
        w.box(ground, {100, 1});
        std::vector<BodyHandle> movers;
        for (int i = 0; i < 20; ++i) {
            // Names repeat on purpose here: the event log only has to be comparable between runs,
            // not to identify single bodies.
            movers.push_back(w.body("enemy", kLayerEnemy, {0.7f * static_cast<float>(i), 1.0f + 0.1f * i}));
            w.box(movers.back(), {0.5f, 1});
            movers.push_back(w.body("shot", kLayerShot, {0.3f * static_cast<float>(i), 2.0f}));
            w.circle(movers.back(), 0.4f);
        }
        for (int frame = 0; frame < 90; ++frame) {
            for (std::size_t i = 0; i < movers.size(); ++i) {
                // The remainder runs from 0 to 6, giving pushes from -3 to 3 that vary by body and
                // frame but repeat exactly in the second run.
                w.world.addFrameForce(movers[i], {static_cast<float>((frame + i) % 7) - 3.0f, 0});
            }
            w.run(1, frame % 3 == 0 ? 0.05f : testkit::kFrame30);
        }
        std::vector<float> state;
        for (const BodyHandle b : movers) {
            state.push_back(w.world.position(b).x);
            state.push_back(w.world.position(b).y);
        }
        return std::make_pair(state, w.events);
    };
    const auto first = run();
    const auto second = run();
    // Exact float equality is intended: a tolerance would hide small drift that grows over a
    // longer run.
    EXPECT_EQ(first.first, second.first);
    // Comparing the lists in order also checks that events are delivered in the same sequence.
    EXPECT_EQ(first.second, second.second);
    EXPECT_FALSE(first.second.empty());
}

}  // namespace
}  // namespace engine
