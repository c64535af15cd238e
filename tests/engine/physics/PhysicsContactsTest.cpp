#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace engine {
namespace {

using testkit::NamedWorld;

TEST(PhysicsContactsTest, TriggerEnterFiresOnceWhileOverlapping) {
    NamedWorld w;
    const BodyHandle enemy = w.body("enemy", kLayerEnemy, {0, 0});
    w.box(enemy, {1, 1});
    const BodyHandle shot = w.body("shot", kLayerShot, {0.2f, 0});
    w.circle(shot, 0.4f);

    w.run(60);
    EXPECT_EQ(w.events, std::vector<std::string>{"TriggerEnter:enemy/shot"});

    w.world.setPosition(shot, {10, 0});
    w.run(3);
    EXPECT_EQ(w.valueOf("TriggerExit:enemy/shot"), 1);
    EXPECT_EQ(w.events.size(), 2u);
}

TEST(PhysicsContactsTest, ShotsNeverTestAgainstShots) {
    NamedWorld w;
    const BodyHandle enemy = w.body("enemy", kLayerEnemy, {0, 0});
    w.box(enemy, {2, 2});
    constexpr int kShots = 50;
    for (int i = 0; i < kShots; ++i) {
        const BodyHandle shot = w.body("shot", kLayerShot, {0.01f * static_cast<float>(i), 0});
        w.circle(shot, 0.5f);
    }

    w.run(5);
    EXPECT_EQ(w.world.contactCount(kLayerShot, kLayerShot), 0);
    EXPECT_EQ(w.valueOf("TriggerEnter:shot/shot"), 0);
    EXPECT_EQ(w.world.contactCount(kLayerShot, kLayerEnemy), kShots);
    EXPECT_EQ(w.valueOf("TriggerEnter:enemy/shot"), kShots);

    // The count itself works: let shots meet and every pair shows up.
    w.world.setLayersMeet(kLayerShot, kLayerShot, true);
    w.run(2);
    EXPECT_EQ(w.world.contactCount(kLayerShot, kLayerShot), kShots * (kShots - 1) / 2);
    EXPECT_EQ(w.valueOf("TriggerEnter:shot/shot"), kShots * (kShots - 1) / 2);
}

// Handlers run once the solver has finished: bodies made there exist at once
// and meet others from the next step; pushes and resizes take effect.
TEST(PhysicsContactsTest, HandlersMayChangeTheWorld) {
    NamedWorld w;
    const BodyHandle enemy = w.body("enemy", kLayerEnemy, {0, 0});
    w.box(enemy, {1, 1});
    const BodyHandle shot = w.body("shot", kLayerShot, {0, 0});
    const ColliderHandle shotCircle = w.circle(shot, 0.3f);

    BodyHandle followUp;
    std::vector<std::string> seen;
    const auto handler = [&](const ContactEvent& e) {
        seen.push_back(w.describeSorted(e));
        if (!followUp.empty()) return;
        followUp = w.body("followup", kLayerShot, {0, 0});
        w.circle(followUp, 0.3f);
        w.world.applyImpulse(enemy, {0, 5});
        w.world.setColliderRadius(shotCircle, 0.6f);
    };

    EXPECT_EQ(w.world.step(testkit::kFrame30, handler), 2);
    ASSERT_TRUE(w.world.isAlive(followUp));
    EXPECT_EQ(seen, std::vector<std::string>{"TriggerEnter:enemy/shot"});  // not yet the new one
    EXPECT_FLOAT_EQ(w.world.velocity(enemy).y, 5.0f);
    EXPECT_FLOAT_EQ(w.world.colliderDef(shotCircle)->radius, 0.6f);

    w.world.step(testkit::kFrame30, handler);
    EXPECT_EQ(seen, (std::vector<std::string>{"TriggerEnter:enemy/shot", "TriggerEnter:enemy/followup"}));
}

struct DestroyCase {
    const char* name;
    int shots;
    int enemies;
    bool destroyShot;  // else the handler destroys the enemy it touched
    int delivered;
};
void PrintTo(const DestroyCase& c, std::ostream* os) { *os << c.name; }

class DestroyInHandlerTest : public ::testing::TestWithParam<DestroyCase> {};

// A shot overlapping several enemies, or several shots on one enemy: all
// enters are queued in the same step, and the handler of the first destroys
// one side. The event being handled still carries both sides; later events
// of the destroyed body are dropped.
TEST_P(DestroyInHandlerTest, LaterEventsOfADestroyedBodyAreDropped) {
    const DestroyCase& c = GetParam();
    NamedWorld w;
    std::vector<BodyHandle> all;
    for (int i = 0; i < c.enemies; ++i) {
        all.push_back(w.body("enemy", kLayerEnemy, {0.4f * static_cast<float>(i), 0}));
        w.box(all.back(), {0.2f, 0.2f});
    }
    for (int i = 0; i < c.shots; ++i) {
        all.push_back(w.body("shot", kLayerShot, {0.4f, 0.05f * static_cast<float>(i)}));
        w.circle(all.back(), 1.0f);
    }
    const std::size_t bodiesBefore = w.world.bodyCount();

    int delivered = 0;
    w.world.step(testkit::kFrame30, [&](const ContactEvent& e) {
        ++delivered;
        const bool aIsShot = w.world.layerOf(e.bodyA) == kLayerShot;
        const BodyHandle shot = aIsShot ? e.bodyA : e.bodyB;
        const BodyHandle enemy = aIsShot ? e.bodyB : e.bodyA;
        w.world.destroyBody(c.destroyShot ? shot : enemy);
        // The caller can still hand the event to both sides.
        EXPECT_EQ(w.names.at(aIsShot ? e.userA : e.userB), "shot");
        EXPECT_EQ(w.names.at(aIsShot ? e.userB : e.userA), "enemy");
    });
    EXPECT_EQ(delivered, c.delivered);
    EXPECT_EQ(w.world.bodyCount(), bodiesBefore - static_cast<std::size_t>(c.delivered));

    // The survivors' contacts with the dead end silently.
    w.run(5);
    EXPECT_TRUE(w.events.empty()) << w.events.front();
}

INSTANTIATE_TEST_SUITE_P(Cases, DestroyInHandlerTest,
                         ::testing::Values(DestroyCase{"ShotEndsOnFirstHit", 1, 3, true, 1},
                                           DestroyCase{"ShotKillsEachEnemy", 1, 3, false, 3},
                                           DestroyCase{"EnemyDiesToFirstShot", 2, 1, false, 1},
                                           DestroyCase{"EachShotEndsOnTheEnemy", 2, 1, true, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// A defeated enemy's box turns into a trigger: the walker it blocked gets the
// collision exit and a trigger enter, then walks through.
TEST(PhysicsContactsTest, SolidTurnedTriggerStopsBlocking) {
    NamedWorld w;
    const BodyHandle player = w.body("player", kLayerPlayer, {-2, 0});
    w.box(player, {1, 1});
    const BodyHandle enemy = w.body("enemy", kLayerEnemy, {0, 0}, BodyType::Kinematic);
    const ColliderHandle enemyBox = w.box(enemy, {1, 1});

    const auto walk = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            w.world.addFrameForce(player, {20, 0});
            w.run(1);
        }
    };
    walk(60);
    EXPECT_EQ(w.events, std::vector<std::string>{"CollisionEnter:enemy/player"});
    EXPECT_LT(w.world.position(player).x, -0.95f);  // held off by the enemy's box

    w.world.setColliderTrigger(enemyBox, true);
    EXPECT_TRUE(w.world.colliderDef(enemyBox)->trigger);
    walk(1);
    ASSERT_EQ(w.events.size(), 3u);
    EXPECT_EQ(w.events[1], "CollisionExit:enemy/player");
    EXPECT_EQ(w.events[2], "TriggerEnter:enemy/player");

    walk(60);
    EXPECT_GT(w.world.position(player).x, 1.0f);
    EXPECT_EQ(w.valueOf("TriggerExit:enemy/player"), 1);
    EXPECT_EQ(w.events.size(), 4u);
}

struct ResizeCase {
    const char* name;
    BodyType shot;
    BodyType enemy;
};
void PrintTo(const ResizeCase& c, std::ostream* os) { *os << c.name; }

class ResizeTest : public ::testing::TestWithParam<ResizeCase> {};

// Resizing rebuilds the shape but not the contact: still touching means no
// new enter; no longer touching means one exit.
TEST_P(ResizeTest, ResizeKeepsOrEndsTheContact) {
    NamedWorld w;
    const BodyHandle enemy = w.body("enemy", kLayerEnemy, {0, 0}, GetParam().enemy);
    w.box(enemy, {1, 1});
    const BodyHandle shot = w.body("shot", kLayerShot, {1.5f, 0}, GetParam().shot);
    const ColliderHandle circle = w.circle(shot, 1.5f);
    w.run(2);
    ASSERT_EQ(w.events, std::vector<std::string>{"TriggerEnter:enemy/shot"});

    w.world.setColliderRadius(circle, 1.2f);
    w.world.setColliderOffset(circle, {-0.1f, 0});
    w.run(3);
    EXPECT_EQ(w.events.size(), 1u);

    w.world.setColliderRadius(circle, 0.3f);
    w.run(3);
    EXPECT_EQ(w.events, (std::vector<std::string>{"TriggerEnter:enemy/shot", "TriggerExit:enemy/shot"}));
}

INSTANTIATE_TEST_SUITE_P(Bodies, ResizeTest,
                         ::testing::Values(ResizeCase{"FlyingShot", BodyType::Dynamic, BodyType::Static},
                                           ResizeCase{"KinematicSensor", BodyType::Kinematic,
                                                      BodyType::Dynamic}),
                         [](const auto& info) { return std::string(info.param.name); });

// Moving a body to a layer that does not meet the other, or changing the
// matrix, ends a running contact with an exit.
TEST_P(ResizeTest, LayerChangesEndTheContact) {
    NamedWorld w;
    const BodyHandle enemy = w.body("enemy", kLayerEnemy, {0, 0}, GetParam().enemy);
    w.box(enemy, {1, 1});
    const BodyHandle shot = w.body("shot", kLayerShot, {0.5f, 0}, GetParam().shot);
    w.circle(shot, 0.5f);
    w.world.setLayersMeet("Ghost", kLayerEnemy, false);
    w.run(2);
    w.world.setLayer(shot, "Ghost");
    EXPECT_EQ(w.world.layerOf(shot), "Ghost");
    w.run(2);
    w.world.setLayer(shot, kLayerShot);
    w.run(2);
    const LayerPair ignored[] = {{kLayerShot, kLayerEnemy}};
    w.world.setIgnoredLayerPairs(ignored);
    w.run(2);
    EXPECT_EQ(w.events, (std::vector<std::string>{"TriggerEnter:enemy/shot", "TriggerExit:enemy/shot",
                                                  "TriggerEnter:enemy/shot", "TriggerExit:enemy/shot"}));
    EXPECT_EQ(w.world.contactCount(kLayerShot, kLayerEnemy), 0);
}

// A dynamic enemy turned trigger and back: the walker pressing on it gets the
// collision exit and a trigger enter, walks into it, and when it turns solid
// again the trigger exit and a collision enter.
TEST(PhysicsContactsTest, DynamicBodySwitchesBetweenSolidAndTrigger) {
    NamedWorld w;
    const BodyHandle player = w.body("player", kLayerPlayer, {-1.2f, 0});
    w.box(player, {1, 1});
    const BodyHandle enemy = w.body("enemy", kLayerEnemy, {0, 0});
    w.world.setMass(enemy, 50.0f);
    w.world.setLinearDrag(enemy, 20.0f);
    const ColliderHandle enemyBox = w.box(enemy, {1, 1});
    const auto walk = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            w.world.addFrameForce(player, {5, 0});
            w.run(1);
        }
    };
    walk(30);
    ASSERT_EQ(w.events, std::vector<std::string>{"CollisionEnter:enemy/player"});

    w.world.setColliderTrigger(enemyBox, true);
    walk(1);
    ASSERT_EQ(w.events.size(), 3u);
    EXPECT_EQ(w.events[1], "CollisionExit:enemy/player");
    EXPECT_EQ(w.events[2], "TriggerEnter:enemy/player");
    walk(6);
    EXPECT_GT(w.world.position(player).x - w.world.position(enemy).x, -0.95f);  // inside the enemy now
    EXPECT_EQ(w.events.size(), 3u);

    w.world.setColliderTrigger(enemyBox, false);
    walk(1);
    ASSERT_EQ(w.events.size(), 5u);
    EXPECT_EQ(w.events[3], "TriggerExit:enemy/player");
    EXPECT_EQ(w.events[4], "CollisionEnter:enemy/player");
}

// A slot reused at once by a new body in the same place: the old body's
// contact ends silently and the new one gets its own enter.
TEST(PhysicsContactsTest, ReplacedBodyGetsItsOwnEnter) {
    NamedWorld w;
    BodyHandle enemy = w.body("old", kLayerEnemy, {0, 0}, BodyType::Static);
    const ColliderHandle oldBox = w.box(enemy, {1, 1});
    const BodyHandle shot = w.body("shot", kLayerShot, {0, 0});
    w.circle(shot, 0.5f);
    w.run(2);
    w.world.destroyBody(enemy);
    enemy = w.body("new", kLayerEnemy, {0, 0}, BodyType::Static);
    const ColliderHandle newBox = w.box(enemy, {1, 1});
    ASSERT_EQ(newBox.id, oldBox.id);  // the case that matters: same slot, new generation
    w.run(2);
    EXPECT_EQ(w.events, (std::vector<std::string>{"TriggerEnter:old/shot", "TriggerEnter:new/shot"}));
}

// Adding or removing a body's solid part moves the body into or out of the
// solver; the contacts of its trigger carry on without a second enter.
TEST(PhysicsContactsTest, TriggerContactsSurviveLosingAndRegainingASolidPart) {
    NamedWorld w;
    const BodyHandle enemy = w.body("enemy", kLayerEnemy, {0, 0}, BodyType::Static);
    w.box(enemy, {1, 1});
    const BodyHandle shot = w.body("shot", kLayerShot, {0.5f, 0});
    w.circle(shot, 0.5f);
    ColliderDef tail;
    tail.size = {0.1f, 0.1f};
    tail.offset = {5, 5};  // touches nothing
    ColliderHandle solid = w.world.addCollider(shot, tail);
    w.run(2);
    ASSERT_EQ(w.events, std::vector<std::string>{"TriggerEnter:enemy/shot"});

    w.world.removeCollider(solid);
    w.run(2);
    solid = w.world.addCollider(shot, tail);
    w.run(2);
    EXPECT_EQ(w.events.size(), 1u);

    w.world.setPosition(shot, {5, 0});
    w.run(2);
    EXPECT_EQ(w.events, (std::vector<std::string>{"TriggerEnter:enemy/shot", "TriggerExit:enemy/shot"}));
}

TEST(PhysicsContactsTest, ShotsMeetGatesAndTriggers) {
    NamedWorld w;
    const BodyHandle gate = w.body("gate", kLayerStageEnd, {3, 0}, BodyType::Static);
    w.box(gate, {1, 4}, true);
    const BodyHandle shot = w.body("shot", kLayerShot, {0, 0});
    w.circle(shot, 0.3f);
    w.world.setVelocity(shot, {6, 0});
    w.run(30);
    EXPECT_EQ(w.events, (std::vector<std::string>{"TriggerEnter:gate/shot", "TriggerExit:gate/shot"}));
}

TEST(PhysicsContactsTest, SwitchedOffBodyLeavesAndReentersTheGate) {
    for (const bool solid : {true, false}) {
        SCOPED_TRACE(solid ? "solid player" : "trigger-only player");
        NamedWorld w;
        const BodyHandle gate = w.body("gate", kLayerStageEnd, {0, 0}, BodyType::Static);
        w.box(gate, {1, 4}, true);
        const BodyHandle player = w.body("player", kLayerPlayer, {0, 0});
        w.box(player, {0.5f, 1}, !solid);

        w.run(2);
        w.world.setEnabled(player, false);
        EXPECT_FALSE(w.world.isEnabled(player));
        w.run(2);
        w.world.setEnabled(player, true);
        w.run(2);
        EXPECT_EQ(w.events, (std::vector<std::string>{"TriggerEnter:gate/player", "TriggerExit:gate/player",
                                                      "TriggerEnter:gate/player"}));
    }
}

TEST(PhysicsContactsTest, TreasureLandsOnTheGroundOnce) {
    NamedWorld w({0, -9.81f});
    const BodyHandle ground = w.body("ground", kLayerGround, {0, -0.5f}, BodyType::Static);
    w.box(ground, {40, 1});
    const BodyHandle item = w.body("item", kLayerItem, {0, 2});
    w.box(item, {0.4f, 0.4f});

    w.run(90);
    EXPECT_EQ(w.events, std::vector<std::string>{"CollisionEnter:ground/item"});
    EXPECT_NEAR(w.world.position(item).y, 0.2f, 0.02f);
    EXPECT_LT(w.world.speed(item), 0.01f);
}

TEST(PhysicsContactsTest, StepInsideAHandlerIsRefused) {
    NamedWorld w;
    const BodyHandle enemy = w.body("enemy", kLayerEnemy, {0, 0});
    w.box(enemy, {1, 1});
    const BodyHandle shot = w.body("shot", kLayerShot, {0, 0});
    w.circle(shot, 0.3f);

    int nested = -1;
    Log::startCapture();
    w.world.step(testkit::kFrame30, [&](const ContactEvent&) { nested = w.world.step(1.0f, {}); });
    Log::stopCapture();
    EXPECT_EQ(nested, 0);
    EXPECT_TRUE(Log::capturedContains("inside a contact handler"));
    Log::clearCaptured();
    EXPECT_EQ(w.world.step(testkit::kFrame30, {}), 2);  // and the world still steps afterwards
}

}  // namespace
}  // namespace engine
