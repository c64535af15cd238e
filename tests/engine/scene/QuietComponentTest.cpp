#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Recorder.h"
#include "engine/scene/Game.h"
#include "engine/testing/TestGame.h"

namespace {

using engine::testing::TestGame;
using Lines = std::vector<std::string>;

// A type without enable or disable hooks: showing and hiding its object
// passes it by, yet its timed tasks stop with every hide as before.
class Plain : public engine::Component {};

// Hides its own object from its enable hook while `hideOnEnable` is set.
class SelfHider : public engine::Component {
public:
    bool hideOnEnable = true;
    void onEnable() override {
        Journal::add("enable:hider");
        if (hideOnEnable) gameObject().setActive(false);
    }
    void onDisable() override { Journal::add("disable:hider"); }
};

// Adds a recorder to its own object from its first enable hook.
class Adder : public engine::Component {
public:
    void onEnable() override {
        if (added_) return;
        added_ = true;
        gameObject().addComponent<Recorder>();
    }

private:
    bool added_ = false;
};

class QuietComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Journal::clear();
        Recorder::recordUpdates = false;
        game.addSceneJson("S", R"({"objects":[{"name":"Holder"}]})");
        game.load("S");
    }
    engine::GameObject& copy() { return game.game().createObject("Copy"); }
    // How often a task `owner` sets now runs over a second of play after a
    // hide and a show of `o` within the frame.
    int runsAfterAHideAndShow(engine::GameObject& o, engine::Component& owner) {
        const int before = runs;
        owner.repeat(0.1f, 0.1f, [this] { ++runs; });
        o.setActive(false);
        o.setActive(true);
        game.advance(1.0f);
        return runs - before;
    }
    TestGame game;
    int runs = 0;  // of the tasks set through the fixture
};

TEST_F(QuietComponentTest, HooksAroundAHookLessComponentRunInOrderAtEveryShowAndHide) {
    engine::GameObject& o = copy();
    o.addComponent<Recorder>()->label = "first";
    o.addComponent<Plain>();
    o.addComponent<Recorder>()->label = "last";
    Journal::clear();
    for (int i = 0; i < 3; ++i) {
        o.setActive(false);
        o.setActive(true);
    }
    const Lines cycle{"disable:first", "disable:last", "enable:first", "enable:last"};
    Lines expected;
    for (int i = 0; i < 3; ++i) expected.insert(expected.end(), cycle.begin(), cycle.end());
    EXPECT_EQ(Journal::lines(), expected);
}

TEST_F(QuietComponentTest, AHookLessComponentsTasksStopAtAHideWhateverCameBefore) {
    engine::GameObject& o = copy();
    auto* plain = o.addComponent<Plain>();
    o.addComponent<Recorder>();
    // Passed by quietly twice, then a task, then a hide and a show within the frame.
    o.setActive(false);
    o.setActive(true);
    EXPECT_EQ(runsAfterAHideAndShow(o, *plain), 0);

    // Switched off while hidden and back on while shown: a task set then
    // stops with the next hide too.
    o.setActive(false);
    plain->setEnabled(false);
    o.setActive(true);
    plain->setEnabled(true);
    EXPECT_EQ(runsAfterAHideAndShow(o, *plain), 0);

    // Shown and left alone, its task runs.
    plain->repeat(0.1f, 0.1f, [this] { ++runs; });
    game.advance(0.35f);
    EXPECT_GT(runs, 0);
}

TEST_F(QuietComponentTest, AHookThatHidesItsOwnObjectLeavesTheLaterComponentsHidden) {
    engine::GameObject& o = copy();
    o.setActive(false);
    auto* hider = o.addComponent<SelfHider>();
    auto* plain = o.addComponent<Plain>();
    o.addComponent<Recorder>();
    o.setActive(true);
    // Awoken on the way, though the hook hid the object before their turn.
    EXPECT_EQ(Journal::lines(), (Lines{"enable:hider", "disable:hider", "awake:Copy"}));
    EXPECT_FALSE(o.activeSelf());

    Journal::clear();
    hider->hideOnEnable = false;
    o.setActive(true);
    EXPECT_EQ(runsAfterAHideAndShow(o, *plain), 0);
    EXPECT_EQ(Journal::lines(),
              (Lines{"enable:hider", "enable:Copy", "disable:hider", "disable:Copy", "enable:hider", "enable:Copy",
                     "start:Copy"}));
}

TEST_F(QuietComponentTest, AComponentAddedByAnEnableHookTakesPartInTheLaterShowsAndHides) {
    engine::GameObject& o = copy();
    o.addComponent<Adder>();
    o.addComponent<Plain>();
    EXPECT_EQ(Journal::lines(), (Lines{"awake:Copy", "enable:Copy"}));
    Journal::clear();
    o.setActive(false);
    o.setActive(true);
    EXPECT_EQ(Journal::lines(), (Lines{"disable:Copy", "enable:Copy"}));
}

}  // namespace
