/*
 * Checks how scenes are loaded, laid over one another and removed, and which objects are still
 * there or can be found afterwards. The fixture loads Title and keeps an object whose component
 * issues queued requests from its update, so a test can ask for a change within a frame or call
 * the game directly between frames. Requests made within a frame apply at its end. Between frames
 * a change applies at once, unless a removal is already waiting for the frame end.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Weak.h"
#include "engine/scene/Widgets.h"
#include "engine/testing/TestGame.h"

namespace {

using engine::testing::TestGame;

// Loads scene requests from inside a frame, the way a button handler would.
struct Switcher : engine::Component {
    std::vector<std::pair<char, std::string>> requests;  // 'L' load, 'A' add, 'R' remove
    void update(float) override {
        for (const auto& [kind, name] : requests) {
            if (kind == 'L') game().loadScene(name);
            if (kind == 'A') game().addScene(name);
            if (kind == 'R') game().removeScene(name);
        }
        // Without this the next step would issue the same requests again.
        requests.clear();
    }
};

class ScenesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Journal::clear();
        Recorder::recordUpdates = false;
        game.game().registry().add<Recorder>("Recorder", Recorder::describe);
        // Each scene holds one object with the scene's own name, so looking that object up also
        // tells whether the scene is loaded.
        for (const char* name : {"Title", "Town", "Map", "List", "Status"}) {
            game.addSceneJson(name, std::string(R"({"objects":[{"name":")") + name +
                                        R"(","components":[{"type":"Recorder"}]}]})");
        }
        game.load("Title");
        switcher = game.game().createObject("Switcher").addComponent<Switcher>();
        // Loading another scene would otherwise destroy this object and leave the fixture's
        // pointer dangling.
        game.game().keep(switcher->gameObject());
    }
    TestGame game;
    Switcher* switcher = nullptr;
};

TEST_F(ScenesTest, FirstLoadRequestInAFrameWinsAtTheEndOfTheFrame) {
    switcher->requests = {{'L', "Town"}, {'L', "Map"}};
    game.step();
    // Map was asked for second and is dropped, not loaded after Town.
    EXPECT_EQ(game.scenes(), std::vector<std::string>{"Town"});
    EXPECT_NE(game.object("Switcher"), nullptr);  // kept objects survive
    EXPECT_EQ(game.object("Title"), nullptr);
}

TEST_F(ScenesTest, OverlayOperationsApplyInCallOrder) {
    switcher->requests = {{'A', "List"}, {'A', "Status"}};
    game.step();
    EXPECT_EQ(game.scenes(), (std::vector<std::string>{"Title", "List", "Status"}));
    EXPECT_EQ(game.game().currentScene()->name(), "Title");
    // Remove and re-add the same overlay in one go; removing an absent one does nothing.
    switcher->requests = {{'R', "List"}, {'A', "List"}, {'R', "Map"}};
    game.step();
    // Traced from Title, List, Status: removing List leaves Title, Status, and adding it again
    // puts it at the end rather than in its old place.
    EXPECT_EQ(game.scenes(), (std::vector<std::string>{"Title", "Status", "List"}));
}

TEST_F(ScenesTest, BetweenFramesARemovalAtTheFrameEndWaitsAndLaterChangesQueueBehindIt) {
    game.game().addScene("List");  // nothing waiting: at once
    ASSERT_EQ(game.scenes(), (std::vector<std::string>{"Title", "List"}));
    const engine::Weak<engine::GameObject> list = game.object("List");
    game.game().removeSceneAtFrameEnd("List");
    game.game().addScene("Status");
    game.game().addScene("List");
    // Nothing changed yet: the removed overlay's objects are still there.
    EXPECT_EQ(game.scenes(), (std::vector<std::string>{"Title", "List"}));
    EXPECT_TRUE(list);
    game.step();
    // The queue ran as removal, Status, List. Had the additions overtaken the removal, List would
    // not be the last.
    EXPECT_EQ(game.scenes(), (std::vector<std::string>{"Title", "Status", "List"}));
    // The reference followed the old object, which is gone. The new object of the same name does
    // not bring it back to life.
    EXPECT_FALSE(list);
    EXPECT_NE(game.object("List"), nullptr);
    // With nothing waiting any more, a plain change between frames is immediate again.
    game.game().removeScene("Status");
    EXPECT_EQ(game.scenes(), (std::vector<std::string>{"Title", "List"}));
}

TEST_F(ScenesTest, UnknownSceneIsRefusedWithItsName) {
    game.game().loadScene("Nowhere");
    // A refused load must leave the current scene in place.
    EXPECT_EQ(game.scenes(), std::vector<std::string>{"Title"});
    EXPECT_TRUE(game.logContains("Nowhere"));
}

TEST_F(ScenesTest, FindByTypeSearchesKeptThenCurrentThenOverlays) {
    game.game().addScene("List");
    auto all = game.game().findAll<Recorder>();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->gameObject().name(), "Title");
    EXPECT_EQ(all[1]->gameObject().name(), "List");
    game.game().keep(*game.object("List"));
    all = game.game().findAll<Recorder>();
    // Keeping List moves it ahead of Title, which had come first while List was an overlay object.
    EXPECT_EQ(all[0]->gameObject().name(), "List");
    game.object("List")->setActive(false);
    // List still comes first in the search order but is hidden, so the plain search passes on to
    // Title. The search that includes inactive objects still counts both.
    EXPECT_EQ(game.game().find<Recorder>()->gameObject().name(), "Title");
    EXPECT_EQ(game.game().findAllIncludingInactive<Recorder>().size(), 2u);
}

TEST_F(ScenesTest, LoadingTheSameSceneAgainBringsASecondSetBesideKeptOnes) {
    game.game().keep(*game.object("Title"));
    game.game().loadScene("Title");
    // The kept Title outlives its scene, and the load makes another, so one plus one are found.
    EXPECT_EQ(game.game().findAll<Recorder>().size(), 2u);
}

TEST_F(ScenesTest, ObjectsMoveIntoAnotherLoadedScene) {
    game.game().addScene("List");
    auto& made = game.game().createObject("Row");
    game.game().moveToScene(made, "List");
    EXPECT_EQ(made.scene()->name(), "List");
    // Row goes with List because moving it changed the scene it belongs to, not just its place in
    // a listing.
    game.game().removeScene("List");
    EXPECT_EQ(game.object("Row"), nullptr);
}

TEST_F(ScenesTest, TaggedObjectsComeInAStableOrder) {
    game.addSceneJson("Pools", R"({"objects":[{"name":"P1","tag":"POOL"},{"name":"X","children":[
        {"name":"P2","tag":"POOL"}]},{"name":"P3","tag":"POOL","active":false}]})");
    game.game().loadScene("Pools");
    const auto pools = game.game().findWithTag("POOL");
    // Three objects carry the tag, but P3 is inactive and left out. P2 is found although it is a
    // child of an untagged object.
    ASSERT_EQ(pools.size(), 2u);
    EXPECT_EQ(pools[0]->name(), "P1");
    EXPECT_EQ(pools[1]->name(), "P2");
}

}  // namespace
