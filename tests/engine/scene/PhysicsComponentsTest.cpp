/*
 * Runs the 2D physics inside a small game and checks how bodies move their objects and how
 * contacts reach components. The fixture loads an arena with a shot hanging above two enemies; a
 * test typically sets a velocity, advances the game, and reads positions or counts the lines that
 * Recorder's trigger hook left in the shared Journal. Some tests add a component of their own
 * whose handler destroys, creates or alters objects while contacts are being delivered. The last
 * test does without the fixture and follows a body on a canvas, measured in pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Recorder.h"
#include "engine/scene/Physics2D.h"
#include "engine/testing/TestGame.h"

namespace {

using engine::testing::TestGame;

// A shot falls onto two overlapping targets; each target's trigger hook records.
const char* kArena = R"({"objects":[
  {"name":"Ground","layer":"Ground","position":[0,-1],"components":[{"type":"BoxCollider2D","size":[40,1]}]},
  {"name":"Shot","layer":"Shot","position":[0,3],"components":[{"type":"RigidBody2D","gravityScale":0},
     {"type":"CircleCollider2D","radius":0.3,"isTrigger":true},{"type":"Recorder"}]},
  {"name":"EnemyA","layer":"Enemy","position":[0,1],"components":[{"type":"RigidBody2D"},
     {"type":"BoxCollider2D","size":[1,1]},{"type":"Recorder"}]},
  {"name":"EnemyB","layer":"Enemy","position":[0.2,1],"components":[{"type":"RigidBody2D"},
     {"type":"BoxCollider2D","size":[1,1]},{"type":"Recorder"}]}
]})";

class PhysicsComponentsTest : public ::testing::Test {
protected:
    // The Journal and recordUpdates outlive a test, so both are set here. Recorder is registered
    // before the load because the arena names it, and the shot can be looked up only once the
    // scene is there.
    void SetUp() override {
        Journal::clear();
        Recorder::recordUpdates = false;
        game.game().registry().add<Recorder>("Recorder", Recorder::describe);
        game.addSceneJson("Arena", kArena);
        game.load("Arena");
        shot = game.object("Shot")->getComponent<engine::RigidBody2D>();
    }
    // Counts whole lines that match exactly, so an expected 1 also rules out a contact reported
    // twice.
    int hits(const std::string& line) const { return static_cast<int>(std::count(Journal::lines().begin(), Journal::lines().end(), line)); }
    TestGame game;
    engine::RigidBody2D* shot = nullptr;
};

TEST_F(PhysicsComponentsTest, BodiesFallAndObjectsFollowThem) {
    game.advance(1.0f);
    // The ground is 1 high around y -1, so its top is at -0.5, and a box 1 high comes to rest with
    // its centre at 0.
    EXPECT_LT(game.object("EnemyA")->position().y, 0.1f);
    EXPECT_GT(game.object("EnemyA")->position().y, -0.1f);  // resting on the ground
    EXPECT_FLOAT_EQ(game.object("Shot")->position().y, 3.0f);
}

TEST_F(PhysicsComponentsTest, TriggerContactsReachBothSidesAfterTheStep) {
    shot->setVelocity({0.0f, -6.0f});
    game.advance(1.0f);
    EXPECT_EQ(hits("trigger:EnemyA:Shot"), 1);
    // Of the two colliders just the shot's is a trigger, yet the hook runs on both objects, each
    // line naming the other one first.
    EXPECT_EQ(hits("trigger:Shot:EnemyA"), 1);
    EXPECT_EQ(hits("trigger:Shot:EnemyB"), 1);
}

TEST_F(PhysicsComponentsTest, EventsAfterAnObjectIsDestroyedAreDropped) {
    // The shot is used up by its first hit: the second target never hears of it,
    // but the target of the hit that destroyed it still does.
    struct Spend : engine::Component {
        void onTriggerEnter(const engine::Contact&) override { game().destroy(gameObject()); }
    };
    game.object("Shot")->addComponent<Spend>();
    shot->setVelocity({0.0f, -6.0f});
    game.advance(1.0f);
    // Both targets stand at the same height, so the sum is checked rather than which of them is
    // hit first.
    const int onTargets = hits("trigger:EnemyA:Shot") + hits("trigger:EnemyB:Shot");
    EXPECT_EQ(onTargets, 1);
    EXPECT_EQ(game.object("Shot"), nullptr);
}

TEST_F(PhysicsComponentsTest, AComponentAddedToAnObjectNobodyListenedOnHearsTheNextContact) {
    // Three shots pass through a gate that has only its collider: after the
    // first shot's enter and exit, the gate is known to have no listener.
    game.addSceneJson("Gate", R"({"objects":[
      {"name":"Gate","layer":"Enemy","position":[0,0],"components":[{"type":"BoxCollider2D","size":[0.5,4]}]},
      {"name":"Shot1","layer":"Shot","position":[-2,0],"components":[{"type":"RigidBody2D","gravityScale":0},
         {"type":"CircleCollider2D","radius":0.2,"isTrigger":true},{"type":"Recorder"}]},
      {"name":"Shot2","layer":"Shot","position":[-4,0],"components":[{"type":"RigidBody2D","gravityScale":0},
         {"type":"CircleCollider2D","radius":0.2,"isTrigger":true},{"type":"Recorder"}]},
      {"name":"Shot3","layer":"Shot","position":[-10,0],"components":[{"type":"RigidBody2D","gravityScale":0},
         {"type":"CircleCollider2D","radius":0.2,"isTrigger":true},{"type":"Recorder"}]}]})");
    game.load("Gate");
    for (const char* name : {"Shot1", "Shot2", "Shot3"})
        game.object(name)->getComponent<engine::RigidBody2D>()->setVelocity({8.0f, 0.0f});
    // The gate's collider reaches from x -0.25 to 0.25 and the shots have radius 0.2, so contact
    // lasts from -0.45 to 0.45. At 8 units a second Shot1 and Shot2 are through after about 0.31
    // and 0.56 seconds, while Shot3, from -10, arrives only after about 1.19.
    game.advance(0.8f);
    // A hit is noted as "trigger:<other>:<self>".
    ASSERT_EQ(hits("trigger:Gate:Shot1"), 1);
    ASSERT_EQ(hits("trigger:Gate:Shot2"), 1);
    ASSERT_EQ(hits("trigger:Gate:Shot3"), 0);
    game.object("Gate")->addComponent<Recorder>();
    game.advance(1.5f);
    EXPECT_EQ(hits("trigger:Gate:Shot3"), 1);
    EXPECT_EQ(hits("trigger:Shot3:Gate"), 1);
    // Contacts that ended before the Recorder was added are not delivered to it afterwards.
    EXPECT_EQ(hits("trigger:Shot1:Gate") + hits("trigger:Shot2:Gate"), 0);
}

TEST_F(PhysicsComponentsTest, HandlersMayCreateBodiesAndSwitchSolidsToTriggers) {
    struct Dropper : engine::Component {
        int made = 0;
        void onTriggerEnter(const engine::Contact& c) override {
            // The count doubles as a guard: a second contact with EnemyA must not drop another
            // treasure.
            if (c.other->name() != "EnemyA" || made > 0) return;
            auto& treasure = game().createObject("Treasure");
            treasure.setPosition({0.0f, 2.0f, 0.0f});
            treasure.addComponent<engine::RigidBody2D>();
            treasure.addComponent<engine::BoxCollider2D>()->size = {0.3f, 0.3f};
            ++made;
            // A defeated enemy stops blocking.
            c.other->getComponent<engine::BoxCollider2D>()->setTrigger(true);
        }
    };
    auto* dropper = game.object("Shot")->addComponent<Dropper>();
    shot->setVelocity({0.0f, -6.0f});
    game.advance(1.5f);
    EXPECT_EQ(dropper->made, 1);
    ASSERT_NE(game.object("Treasure"), nullptr);
    // It was placed at y 2, so a lower place shows that a body made inside a contact handler is
    // simulated like the others.
    EXPECT_LT(game.object("Treasure")->position().y, 2.0f);
    EXPECT_TRUE(game.object("EnemyA")->getComponent<engine::BoxCollider2D>()->isTrigger);
}

TEST_F(PhysicsComponentsTest, TimeScaleTwoDoublesTheDistancePerRealSecond) {
    auto distanceIn = [&](float scale) {
        TestGame fresh;
        fresh.addSceneJson("Flat", R"({"objects":[{"name":"Runner","components":[
            {"type":"RigidBody2D","gravityScale":0},{"type":"BoxCollider2D"}]}]})");
        fresh.load("Flat");
        fresh.game().setTimeScale(scale);
        auto* body = fresh.object("Runner")->getComponent<engine::RigidBody2D>();
        body->setVelocity({1.0f, 0.0f});
        for (int i = 0; i < 60; ++i) fresh.step();  // one real second
        return fresh.object("Runner")->position().x;
    };
    // The speed is 1 unit per game second, so the runs cover about 2 and 1 units.
    EXPECT_NEAR(distanceIn(2.0f), 2.0f * distanceIn(1.0f), 0.02f);
}

TEST(UiBodyTest, ABodyOnAUiObjectMovesItsRectangleInCanvasPixels) {
    TestGame game;
    game.addSceneJson("Menu", R"({"objects":[
      {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
        {"name":"Star","rect":{"anchor":[0,0],"position":[100,500],"size":[20,20]},
         "components":[{"type":"RigidBody2D","gravityScale":10,"fixedRotation":true}]}]}]})");
    game.load("Menu");
    engine::GameObject* star = game.object("Canvas/Star");
    auto* body = star->getComponent<engine::RigidBody2D>();
    EXPECT_FLOAT_EQ(body->position().x, 100.0f);
    EXPECT_FLOAT_EQ(body->position().y, 500.0f);
    const engine::Rect before = star->screenRect();
    const engine::Vec3 world = star->position();

    body->setVelocity({-30.0f, 0.0f});
    game.advance(1.0f);
    // About half of 98.1 px/s² over a second down, and 30 px to the left.
    const engine::Vec2 at = star->rect().anchoredPosition;
    EXPECT_NEAR(at.y, 500.0f - 49.05f, 2.0f);
    EXPECT_NEAR(at.x, 70.0f, 1.0f);
    EXPECT_FLOAT_EQ(body->position().y, at.y);
    EXPECT_NEAR(star->screenRect().y, before.y + (at.y - 500.0f), 0.01f);
    EXPECT_FLOAT_EQ(star->position().x, world.x);  // the world place is not the body's

    // Moving the body puts the rectangle there; moving the rectangle takes the body along.
    body->setVelocity({0.0f, 0.0f});
    // This direction takes effect at once, whereas a rectangle that was moved is checked against
    // the body only after the next frame.
    body->moveTo({40.0f, 600.0f, 0.0f});
    EXPECT_FLOAT_EQ(star->rect().anchoredPosition.x, 40.0f);
    EXPECT_FLOAT_EQ(star->rect().anchoredPosition.y, 600.0f);
    star->rect().anchoredPosition = {200.0f, 300.0f};
    game.step();
    EXPECT_NEAR(body->position().x, 200.0f, 0.01f);
    // Gravity already pulls during that same frame, so y is a little below 300 and just x can be
    // checked closely.
    EXPECT_LT(body->position().y, 300.0f);
}

}  // namespace
