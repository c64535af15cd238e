/*
 * Checks the scene outside the town gate: which destinations it offers, where their buttons lead,
 * and what its start does. The tests prepare the slot's state, open "Departure", and then read the
 * visible buttons or press one and look at the scene and the TempObject values handed over to it.
 * The start itself resets the map, advances the story, saves and draws the fairy's remark, so
 * stale values, scripted random numbers and a failing store must all be in place before the scene
 * is opened.
 */
#include "tests/town/TownFixture.h"

namespace {

class DepartureTest : public TownTest {
protected:
    void SetUp() override {
        TownTest::SetUp();
        for (const char* name : {"Map", "GameStageStart", "AreaChip", "Cloud", "DojoTensei"}) {
            if (!game.game().library().has(name)) {
                game.addSceneJson(
                    name,
                    R"({"objects": [{"name": "SceneCotrol", "components": [{"type": "SceneCotrol"}, {"type": "AdMobManager"}]}]})");
            }
        }
    }
    // The destinations shown, in scene order.
    std::vector<std::string> shownDestinations() {
        // The result follows the order of this list, so the expected vectors below have to name
        // the destinations in the same order.
        std::vector<std::string> shown;
        for (const char* name : {"Gate", "Stage000", "Stage002", "Stage003", "Stage004", "Gate01", "Gate02",
                                 "Cloud", "DojoTensei", "AirCraft"}) {
            if (game.visible(std::string("Canvas/") + name)) shown.push_back(name);
        }
        return shown;
    }
    // Looked up anew on each call, so no reference is kept across a restart. It needs a running
    // game that holds a TempObject.
    TempObject& live() { return *game.game().find<TempObject>(); }
};

using Shown = std::vector<std::string>;

TEST_F(DepartureTest, EachDestinationShowsOnceItIsOpen) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*set)(DataObject&);
        Shown shown;
    };
    // Each row changes one condition against a new slot, so the extra buttons can be put down to
    // it. Clearing area 0 opens two places at once, Stage003 and Gate01. In the last row area 1106
    // is entered with the value 0: having the entry is enough to show the airship.
    const Case cases[] = {
        {"new slot", [](DataObject&) {}, {"Gate", "Stage000", "Cloud"}},
        {"debug", [](DataObject& s) { s.isDebug = true; }, {"Gate", "Stage000", "Cloud", "AirCraft"}},
        {"training ground cleared",
         [](DataObject& s) { s.area_clear_list[0] = 1; },
         {"Gate", "Stage000", "Stage003", "Gate01", "Cloud"}},
        {"territory", [](DataObject& s) { s.invest_list[1] = 1; }, {"Gate", "Stage000", "Stage002", "Cloud"}},
        {"slime farm",
         [](DataObject& s) { s.invest_list[10] = 1; },
         {"Gate", "Stage000", "Stage004", "Cloud"}},
        {"rebirth dojo",
         [](DataObject& s) { s.invest_list[11] = 1; },
         {"Gate", "Stage000", "Cloud", "DojoTensei"}},
        {"South End reached",
         [](DataObject& s) { s.area_clear_list[1106] = 0; },
         {"Gate", "Stage000", "Cloud", "AirCraft"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        enterSlot();
        c.set(state());
        open("Departure");
        EXPECT_EQ(shownDestinations(), c.shown);
    }
}

TEST_F(DepartureTest, TheLastAdventureGateNeedsABattleAreaPastTheTownAndInvestmentZero) {
    struct Case {
        int last_area, invest0;
        bool shown;
        int map;
    };
    // The expected map agrees with the area number divided by 100: 101 gives map 1 and 606 gives
    // map 6. The hidden rows keep map 0, which is not checked because there is no button to press.
    const Case cases[] = {
        {101, 1, true, 1},    {606, 1, true, 6},   // a battle area; a special battle area
        {101, 0, false, 0},   {102, 1, false, 0},  // investment 0 unbought; an event spot
        {99, 1, false, 0},    {-1, 1, false, 0},   // the town's own areas; no battle yet
        {99999, 1, false, 0},                      // a number no area has
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last_area);
        restart();
        enterSlot();
        state().last_go_to_area = c.last_area;
        state().invest_list[0] = c.invest0;
        open("Departure");
        EXPECT_EQ(game.visible("Canvas/Gate02"), c.shown);
        if (!c.shown) continue;
        ASSERT_TRUE(game.press("Canvas/Gate02"));
        EXPECT_EQ(currentScene(), "Map");
        EXPECT_EQ(live().map_no, c.map);
    }
}

TEST_F(DepartureTest, TheStartMakesMapZeroCurrentChecksTheStorySavesAndOffersTheBanner) {
    enterSlot();
    // Leftovers from an earlier trip, set so that the checks below can tell a reset from a value
    // that was zero all along.
    live().map_no = 5;
    live().isGAMESTAGE = true;
    // Story step 2 together with a cleared area 0 is what lets the start move on to step 3.
    state().game_point = 2;
    state().area_clear_list[0] = 1;
    // The remark's entry, its alternative (a line without one still draws), then the banner.
    engine::Random::game().scriptInts({1, 0, 0});
    open("Departure");
    EXPECT_EQ(live().map_no, 0);
    EXPECT_FALSE(live().isGAMESTAGE);
    EXPECT_EQ(state().game_point, 3);
    EXPECT_TRUE(storedHas("\"game_point\":3"));
    EXPECT_EQ(lastMusic(), 11);
    // The banner is looked for after two more frames, not straight after the opening.
    game.step(2);
    EXPECT_EQ(game.ads().visibleAdverts().size(), 1u);
    // Entry 1 of the fairy's group was drawn.
    EXPECT_EQ(game.text("Canvas/BottomPanel/Comment"), "フェアリー\n" + comment(11, 1));
    EXPECT_EQ(game.text("Canvas/TopPanel/YYYYMMDD"), "王国暦1年1月1日");

    // Every start saves, also when nothing changed.
    const int flushes = memoryStore().flushCount();
    open("Departure");
    EXPECT_GT(memoryStore().flushCount(), flushes);
}

TEST_F(DepartureTest, TheFairysRemarkIsDrawnFromTheEntriesAfterTheSpeaker) {
    const std::vector<std::string> wind = alternatives(11, 2);
    for (int alternative = 0; alternative < static_cast<int>(wind.size()); ++alternative) {
        SCOPED_TRACE(alternative);
        restart();
        enterSlot();
        // The first number picks entry 2 and the second its alternative, so each pass of the loop
        // knows which line must appear.
        engine::Random::game().scriptInts({2, alternative});
        open("Departure");
        EXPECT_EQ(game.text("Canvas/BottomPanel/Comment"), "フェアリー\n" + wind[alternative]);
    }
}

TEST_F(DepartureTest, TheButtonsLeadWhereTheirTargetsSay) {
    struct Case {
        const char* button;
        const char* scene;
        int area;
    };
    // An area of -1 means that the button sets none and the check is skipped. The area numbers
    // differ from those in the button names: Stage002 hands over area 1 and Stage004 area 3.
    const Case cases[] = {
        {"Gate", "Town", -1},        {"Stage000", "GameStageStart", 0}, {"Stage002", "GameStageStart", 1},
        {"Stage003", "AreaChip", 2}, {"Stage004", "GameStageStart", 3}, {"Gate01", "Map", -1},
        {"Cloud", "Cloud", -1},      {"DojoTensei", "DojoTensei", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        restart();
        enterSlot();
        // Together these open every destination of the table, so each button can be pressed in its
        // turn.
        state().area_clear_list[0] = 1;
        state().invest_list[1] = 1;
        state().invest_list[10] = 1;
        state().invest_list[11] = 1;
        open("Departure");
        ASSERT_TRUE(game.press(std::string("Canvas/") + c.button));
        game.step();
        EXPECT_EQ(currentScene(), c.scene);
        if (c.area >= 0) {
            EXPECT_EQ(live().area_no, c.area);
        }
        if (std::string(c.button) == "Gate01") {
            EXPECT_EQ(live().map_no, 1);
        }
    }
    // The airship opens the generic list over the gate.
    restart();
    enterSlot();
    state().isDebug = true;
    open("Departure");
    ASSERT_TRUE(game.press("Canvas/AirCraft"));
    game.step();
    EXPECT_EQ(currentScene(), "Departure");
    EXPECT_EQ(live().common_list_status_id, 23);
    // The list is loaded on top of the gate: the current scene stays "Departure" while the last
    // loaded one is "CommonList".
    EXPECT_EQ(game.scenes().back(), "CommonList");
}

TEST_F(DepartureTest, CaptionsInEnglishAndTheAirshipsJapaneseName) {
    enterSlot(1);
    state().isDebug = true;
    state().area_clear_list[0] = 1;
    open("Departure");
    EXPECT_EQ(game.text("Canvas/TopPanel/Title"), "Out of town");
    EXPECT_EQ(game.text("Canvas/Gate"), "Morvane");
    EXPECT_EQ(game.text("Canvas/Stage000"), "Training ground");
    EXPECT_EQ(game.text("Canvas/Gate01"), "Morvane grassland");
    EXPECT_EQ(game.text("Canvas/Cloud"), "Cloud World");
    EXPECT_EQ(game.text("Canvas/AirCraft"), "AirCraft");
    EXPECT_EQ(game.text("Canvas/TopPanel/YYYYMMDD"), "K.C.1/1/1");
    // The slot runs in English, so the Japanese name is read from the label table instead of the
    // screen.
    EXPECT_EQ(label(5, 40, 0), "飛空挺");
}

TEST_F(DepartureTest, AFailedStartUpSaveSaysSoAndTheGateStaysUsable) {
    enterSlot();
    // Armed before the opening, because the save under test happens during the scene's start.
    memoryStore().failNextFlush();
    open("Departure");
    EXPECT_EQ(storedSlot(), "");
    EXPECT_EQ(game.text("Canvas/BottomPanel/Comment"), "フェアリー\n" + StoreTexts::saveFailed(0));
    // The failed save is only reported; the way back to town must still work.
    ASSERT_TRUE(game.press("Canvas/Gate"));
    EXPECT_EQ(currentScene(), "Town");
}

}  // namespace
