/*
 * Checks the order in which components' hooks run, and what destroying, hiding or re-parenting an
 * object does to hooks, timed tasks, look-ups, weak references and world transforms. A test loads
 * a scene from JSON into a TestGame, runs frames with step or advance, and often then reads the
 * Journal, to which Recorder components add lines such as "awake:A". The Journal and
 * Recorder::recordUpdates are shared between tests, so the fixture resets both before each of its
 * tests. Several tests clear the Journal midway, so that a comparison covers just the calls after
 * that point.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Recorder.h"
#include "engine/scene/Game.h"
#include "engine/testing/TestGame.h"

namespace {

using engine::testing::TestGame;

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Journal::clear();
        // Some tests switch this off and it is shared, so without this line a later test's frames
        // would write no update lines.
        Recorder::recordUpdates = true;
        game.game().registry().add<Recorder>("Recorder", Recorder::describe);
    }
    TestGame game;
};

TEST_F(LifecycleTest, SceneLoadRunsCreationHooksThenStartsBeforeAnyFrame) {
    game.addSceneJson("S", R"({"objects":[
        {"name":"A","components":[{"type":"Recorder"}]},
        {"name":"B","components":[{"type":"Recorder"}],"children":[{"name":"C","components":[{"type":"Recorder"}]}]}
    ]})");
    game.load("S");
    // Each object gets awake and enable together before the next one, a parent ahead of its child,
    // and the starts come after all of these. No frame has been stepped yet, so load itself makes
    // the start calls.
    EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"awake:A", "enable:A", "awake:B", "enable:B", "awake:C",
                                                          "enable:C", "start:A", "start:B", "start:C"}));
    Journal::clear();
    game.step();
    EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"update:A", "update:B", "update:C"}));
}

TEST_F(LifecycleTest, HiddenObjectsWaitForActivationAndGetNoFrames) {
    game.addSceneJson("S", R"({"objects":[{"name":"H","active":false,"components":[{"type":"Recorder"}]}]})");
    game.load("S");
    game.step();
    EXPECT_TRUE(Journal::lines().empty());
    game.object("H")->setActive(true);
    game.step();
    EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"awake:H", "enable:H", "start:H", "update:H"}));
    Journal::clear();
    game.object("H")->setActive(false);
    game.step();
    EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"disable:H"}));
}

TEST_F(LifecycleTest, ComponentAddedAtRunTimeAwakesAtOnceAndStartsBeforeItsFirstFrame) {
    game.addSceneJson("S", R"({"objects":[{"name":"A"}]})");
    game.load("S");
    auto& made = game.game().createObject("New");
    made.addComponent<Recorder>();
    EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"awake:New", "enable:New"}));
    game.step();
    EXPECT_EQ(Journal::lines().back(), "update:New");
    EXPECT_EQ(Journal::lines()[2], "start:New");
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    game.addSceneJson("S", R"({"objects":[{"name":"Row","components":[{"type":"Recorder"}],
        "children":[{"name":"Label"}]}]})");
    game.load("S");
    Recorder::recordUpdates = false;
    Journal::clear();
    engine::GameObject* row = game.object("Row");
    engine::Weak<engine::GameObject> weak = row->weak();

    // Inside a frame: the row reads as gone at once but stays readable.
    struct Killer : engine::Component {
        engine::GameObject* victim = nullptr;
        bool sawChild = false;
        void update(float) override {
            if (!victim) return;
            game().destroy(*victim);
            game().destroy(*victim);  // twice is harmless
            sawChild = victim->findPath("Label") == nullptr && victim->childCount() == 1;
            // Cleared so that a later frame does not touch the row once it is freed.
            victim = nullptr;
        }
    };
    auto* killer = game.game().createObject("K").addComponent<Killer>();
    killer->victim = row;
    game.step();  // Killer starts
    game.step();
    EXPECT_FALSE(weak);
    EXPECT_TRUE(killer->sawChild);  // destroyed children are skipped by look-ups but still there
    EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"disable:Row", "destroy:Row"}));
    EXPECT_EQ(game.object("Row"), nullptr);
}

TEST_F(LifecycleTest, DestroyedRowsLeaveTheOthersInTheirOrderAndEachIsFreedOnce) {
    game.addSceneJson("S", R"({"objects":[{"name":"List","children":[
        {"name":"A","children":[{"name":"A1","components":[{"type":"Recorder"}]}]},
        {"name":"B","components":[{"type":"Recorder"}],"children":[{"name":"B1","components":[{"type":"Recorder"}]}]},
        {"name":"C"},{"name":"D","components":[{"type":"Recorder"}]},{"name":"E"},{"name":"F"}]},
        {"name":"Loose","components":[{"type":"Recorder"}]}]})");
    game.load("S");
    Recorder::recordUpdates = false;
    Journal::clear();
    engine::Game& g = game.game();
    engine::GameObject* list = game.object("List");
    g.destroy(*game.object("List/B/B1"));  // queued with its parent too
    g.destroy(*game.object("List/B"));
    g.destroy(*game.object("List/D"));
    g.destroy(*game.object("List/A/A1"));
    g.destroy(*game.object("List/E"));
    g.destroy(*game.object("Loose"));
    game.step();
    std::vector<std::string> left;
    for (std::size_t i = 0; i < list->childCount(); ++i) left.push_back(list->child(i)->name());
    // B, D and E of the six children are gone, and the gaps close without moving A, C and F past
    // each other.
    EXPECT_EQ(left, (std::vector<std::string>{"A", "C", "F"}));
    EXPECT_EQ(game.object("List/A")->childCount(), 0u);
    EXPECT_EQ(game.object("Loose"), nullptr);
    // B1 was queued ahead of its parent, yet it is taken down as part of B's subtree, B first, and
    // gets each hook once. The rest follow in the order of the destroy calls; E has no Recorder
    // and so leaves no line.
    EXPECT_EQ(Journal::lines(),
              (std::vector<std::string>{"disable:B", "disable:B1", "destroy:B", "destroy:B1", "disable:D",
                                        "destroy:D", "disable:A1", "destroy:A1", "disable:Loose",
                                        "destroy:Loose"}));
}

TEST_F(LifecycleTest, ObjectDestroyedInItsCreationHookNeverStarts) {
    struct SelfDestruct : engine::Component {
        void awake() override { game().destroy(gameObject()); }
        void start() override { Journal::add("started"); }
    };
    game.addSceneJson("S", R"({"objects":[{"name":"A"}]})");
    game.load("S");
    auto& object = game.game().createObject("Doomed");
    object.addComponent<SelfDestruct>();
    object.addComponent<Recorder>();  // harmless on a destroyed object
    game.step(2);
    // An empty Journal covers two things: SelfDestruct's start never ran, and the Recorder added
    // later got neither awake nor enable.
    EXPECT_EQ(Journal::lines(), std::vector<std::string>{});
}

TEST_F(LifecycleTest, TimedTasksFollowGameTimeAndStopWithTheirOwner) {
    game.addSceneJson("S", R"({"objects":[{"name":"A","components":[{"type":"Recorder"}]}]})");
    game.load("S");
    auto* owner = game.object("A")->getComponent<Recorder>();
    int repeats = 0, once = 0;
    // The first number is the delay before the first call, the second the interval: calls fall due
    // at 1, 2 and 3 game seconds.
    owner->repeat(1.0f, 1.0f, [&] { ++repeats; });
    owner->after(0.5f, [&] { ++once; });
    game.game().setTimeScale(2.0f);
    game.advance(3.0f);  // 3 game seconds = 1.5 real seconds
    EXPECT_EQ(repeats, 3);
    EXPECT_EQ(once, 1);
    // Disabling the owner drops its tasks; the two seconds that follow would otherwise bring
    // further calls.
    owner->setEnabled(false);
    game.advance(2.0f);
    EXPECT_EQ(repeats, 3);
    // A task set after that stops with the next disable just the same.
    owner->setEnabled(true);
    owner->repeat(0.25f, 0.5f, [&] { ++repeats; });
    game.advance(1.0f);
    // Calls at 0.25 and 0.75 seconds take the count from 3 to 5, so enabling the owner again did
    // not bring back the first task.
    EXPECT_EQ(repeats, 5);
    owner->setEnabled(false);
    game.advance(2.0f);
    EXPECT_EQ(repeats, 5);
}

TEST_F(LifecycleTest, FramesStepTheSurvivorsInCreationOrderAfterManyAreFreed) {
    std::string json = R"({"objects":[)";
    for (int i = 0; i < 12; ++i) {
        json += std::string(i ? "," : "") + R"({"name":"R)" + std::to_string(i) + R"(","components":[{"type":"Recorder"}]})";
    }
    game.addSceneJson("S", json + "]}");
    game.load("S");
    engine::Game& g = game.game();
    for (const int i : {0, 1, 2, 4, 5, 7, 8}) g.destroy(*game.object("R" + std::to_string(i)));
    game.step();
    g.createObject("N").addComponent<Recorder>();
    g.destroy(*game.object("R10"));
    game.step();
    Journal::clear();
    game.step();
    EXPECT_EQ(Journal::lines(),
              (std::vector<std::string>{"update:R3", "update:R6", "update:R9", "update:R11", "update:N"}));
}

TEST_F(LifecycleTest, ComponentsWaitingToStartKeepTheirCreationOrderWhenTheFrameListClosesUp) {
    // H waits hidden while most of the list is freed and closed up; N comes
    // later. Both then start, and everything steps, in creation order.
    std::string json = R"({"objects":[{"name":"H","active":false,"components":[{"type":"Recorder"}]})";
    for (int i = 0; i < 10; ++i) json += R"(,{"name":"R)" + std::to_string(i) + R"(","components":[{"type":"Recorder"}]})";
    game.addSceneJson("S", json + "]}");
    game.load("S");
    engine::Game& g = game.game();
    for (int i = 0; i < 6; ++i) g.destroy(*game.object("R" + std::to_string(i)));
    game.step();
    g.createObject("N").addComponent<Recorder>();
    game.object("H")->setActive(true);
    // Setting H active has already run its awake and enable; clearing here leaves just the starts
    // and updates to compare.
    Journal::clear();
    game.step();
    // H starts ahead of N although N was made before H was shown: the order is that of creation,
    // not of activation. Both starts precede the first update.
    EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"start:H", "start:N", "update:H", "update:R6", "update:R7",
                                                          "update:R8", "update:R9", "update:N"}));
}

TEST_F(LifecycleTest, PollersRunEachFrameUntilDoneOrOwnerGone) {
    game.addSceneJson("S", R"({"objects":[{"name":"A","components":[{"type":"Recorder"}]}]})");
    game.load("S");
    auto* owner = game.object("A")->getComponent<Recorder>();
    int calls = 0;
    // Returning true ends a poller: the third call does so, and the last two of the five frames
    // add nothing.
    owner->poll([&] { return ++calls == 3; });
    game.step(5);
    EXPECT_EQ(calls, 3);
    int orphan = 0;
    owner->poll([&] { ++orphan; return false; });
    game.step();
    game.game().destroy(*game.object("A"));
    game.step(3);
    EXPECT_EQ(orphan, 1);
}

TEST_F(LifecycleTest, TheActivityVersionMovesOnShowHideAndDestroyOnly) {
    game.addSceneJson("S", R"({"objects":[{"name":"A"},{"name":"B","children":[{"name":"C"}]}]})");
    game.load("S");
    engine::Game& g = game.game();
    engine::GameObject* a = game.object("A");
    engine::GameObject* c = game.object("B/C");
    std::uint64_t seen = g.activityVersion();
    auto moved = [&] {
        // Compares with the last version seen, and the next line takes the new one as the
        // baseline, so each check covers just the calls since the previous check.
        const bool changed = g.activityVersion() != seen;
        seen = g.activityVersion();
        return changed;
    };
    a->setActive(true);  // already shown
    a->setLocalPosition({1.0f, 2.0f, 0.0f});
    g.createObject("D");
    EXPECT_FALSE(moved());
    a->setActive(false);
    EXPECT_TRUE(moved());
    c->setParent(a);  // under a hidden parent it is hidden too
    EXPECT_TRUE(moved());
    // C was moved to A before this, so it is not destroyed along with B.
    g.destroy(*game.object("B"));
    EXPECT_TRUE(moved());
    // With a delay the destruction is only scheduled, and the version stays as it is until the 0.5
    // seconds are over; advancing by 0.6 passes that point.
    g.destroy(*c, 0.5f);
    EXPECT_FALSE(moved());
    game.advance(0.6f);
    EXPECT_TRUE(moved());
}

TEST(WeakReferenceTest, AReferenceThatOutlivesItsGameTestsFalse) {
    engine::Weak<engine::GameObject> object;
    engine::Weak<Recorder> component;
    {
        TestGame short_lived;
        short_lived.game().registry().add<Recorder>("Recorder", Recorder::describe);
        short_lived.addSceneJson("S", R"({"objects":[{"name":"A","components":[{"type":"Recorder"}]}]})");
        short_lived.load("S");
        object = short_lived.object("A");
        component = short_lived.object("A")->getComponent<Recorder>();
        ASSERT_TRUE(object.alive());
        ASSERT_TRUE(component.alive());
    }
    // Freed with its game, never destroyed: it still reads as gone.
    EXPECT_FALSE(object.alive());
    EXPECT_EQ(object.get(), nullptr);
    EXPECT_FALSE(component.alive());
}

// An object keeps its world transform between reads: every change above it
// (a parent moved, turned, scaled or swapped, a move of its own) shows in the
// next read, the same as working it out afresh.
TEST_F(LifecycleTest, AKeptWorldTransformFollowsEveryChangeAboveIt) {
    game.addSceneJson("S", R"({"objects":[
        {"name":"A","position":[1,2,0.5],"children":[{"name":"B","position":[1,0],"children":[{"name":"C","position":[0,1]}]}]},
        {"name":"D","position":[10,0]}]})");
    game.load("S");
    engine::GameObject* a = game.object("A");
    engine::GameObject* b = game.object("A/B");
    engine::GameObject* c = game.object("A/B/C");
    auto at = [&] { return c->position(); };
    // The positions add up along the chain: x is 1 + 1 + 0 = 2, y is 2 + 0 + 1 = 3, and z comes
    // from A.
    EXPECT_FLOAT_EQ(at().x, 2.0f);
    EXPECT_FLOAT_EQ(at().y, 3.0f);
    EXPECT_FLOAT_EQ(at().z, 0.5f);
    a->setLocalPosition({2, 2, 0});
    EXPECT_FLOAT_EQ(at().x, 3.0f);
    a->setLocalRotation(90.0f);  // B now lies above A, C to the left of B
    // B's offset (1, 0) turns into (0, 1) and C's (0, 1) into (-1, 0), so x is 2 + 0 - 1 = 1 and y
    // is 2 + 1 + 0 = 3.
    EXPECT_NEAR(at().x, 1.0f, 1e-5f);
    EXPECT_NEAR(at().y, 3.0f, 1e-5f);
    EXPECT_FLOAT_EQ(c->rotation(), 90.0f);
    a->setLocalRotation(0.0f);
    b->setLocalScale({-2, 1, 1});
    c->setLocalPosition({1, 1, 0});
    EXPECT_FLOAT_EQ(at().x, 1.0f);
    // Sets the world place: under A at (2, 2) B's local position becomes (-2, -2), which the swap
    // of parents below builds on.
    b->setPosition({0, 0, 0});
    EXPECT_FLOAT_EQ(at().x, -2.0f);
    EXPECT_FLOAT_EQ(at().y, 1.0f);
    // False keeps B's local position instead of its world place, so B lands at x 10 - 2 = 8 and C
    // at 8 - 2 = 6.
    b->setParent(game.object("D"), false);
    EXPECT_FLOAT_EQ(at().x, 10.0f + -2.0f * 1.0f + -2.0f);
    b->setRotation(0.0f);
    // Works back through B's mirrored scale: with B at x 8, a world x of 5 needs a local x of (5 -
    // 8) / -2 = 1.5.
    c->setPosition({5, 5, 0});
    EXPECT_FLOAT_EQ(at().x, 5.0f);
    EXPECT_FLOAT_EQ(at().y, 5.0f);
}

TEST_F(LifecycleTest, TransformsComposeThroughParentsAndMirrorChildren) {
    game.addSceneJson("S", R"({"objects":[{"name":"P","position":[1,2],"scale":[-1,1],
        "children":[{"name":"C","position":[0.5,0]}]}]})");
    game.load("S");
    engine::GameObject* child = game.object("P/C");
    EXPECT_FLOAT_EQ(child->position().x, 0.5f);
    EXPECT_FLOAT_EQ(child->position().y, 2.0f);
    child->setPosition({3.0f, 3.0f, 0.0f});
    // The way back through the mirrored parent: (3 - 1) / -1 = -2 for x and (3 - 2) / 1 = 1 for y.
    EXPECT_FLOAT_EQ(child->localPosition().x, -2.0f);
    EXPECT_FLOAT_EQ(child->localPosition().y, 1.0f);
}

}  // namespace
