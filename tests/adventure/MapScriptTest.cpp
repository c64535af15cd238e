/*
 * Runs the map scene inside the test game and checks what a player would see: title, remark, area
 * buttons, label colours and the scene a button leads to. The usual path is to edit the stored
 * slot, call enterGame(), script the random draws and call openMap(), then read objects back by
 * their scene path. Scripted integers are taken in the order in which the map draws them, the
 * remark first and the ghost ship second. Tests that try several states call restart() between
 * them, so that one case does not leak into the next.
 */
#include "adventure/MapScript.h"
#include "core/Colors.h"
#include "core/FunctionScript.h"
#include "tables/common/Cells.h"
#include "tables/rules/DataMap.h"
#include "tables/stages/DataStage.h"
#include "tables/text/DataName.h"
#include "tables/text/StoreTexts.h"
#include "tests/adventure/AdventureFixture.h"

namespace {

using adventure_test::AdventureTest;

constexpr const char* kBanner = "local-android-banner";

// The slot number is padded to three digits, so slot 6 gives "Canvas/Stage006". The longest int
// needs 11 characters and the prefix 12, which fits in the buffer with its end mark.
std::string slotPath(int slot) {
    char name[32];
    std::snprintf(name, sizeof name, "Canvas/Stage%03d", slot);
    return name;
}

// The rows of the area table on one map, in table order.
std::vector<tables::TextRow> areasOf(int map_no) {
    std::vector<tables::TextRow> rows;
    for (const auto& row : DataStage::area_data) {
        // The raw table only serves to pick the ids on this map. The rows returned come from
        // getAreaData.
        if (tables::cellInt(row[1]) == map_no)
            rows.push_back(DataStage::getAreaData(0, tables::cellInt(row[0])));
    }
    return rows;
}

class MapScriptTest : public AdventureTest {
protected:
    void SetUp() override {
        AdventureTest::SetUp();
        game.game().find<DataSystem>()->ADINTERPERB = 1;
    }
    void openMap(int map_no) {
        // Ad calls recorded earlier are dropped, so a later callCount covers this opening alone.
        game.ads().clearCalls();
        switcher().ToMap(map_no);
        // An ASSERT leaves only this helper. The calling test goes on after a failure here, with
        // the failure recorded.
        ASSERT_EQ(currentScene(), "Map");
    }
    // The lookup is dereferenced at once, so call this only while the Map scene is loaded.
    MapScript& screen() { return *game.game().find<MapScript>(); }
    // The names on the shown area buttons, by slot.
    std::map<int, std::string> listedAreas() {
        // Hidden slots get no entry. Comparing the whole result therefore also proves that no
        // other area is listed.
        std::map<int, std::string> shown;
        for (int slot = 0; slot < MapScript::kAreaSlots; ++slot) {
            if (game.visible(slotPath(slot))) shown[slot] = game.text(slotPath(slot));
        }
        return shown;
    }
    // A comment cell holds several remarks parted by ';'. Piece 0 is the one a scripted draw of 0
    // selects, and at() throws when the cell has fewer pieces than asked for.
    static std::string pieceOf(int group, int entry, std::size_t n = 0) {
        return tables::splitCell(DataName::getComment(0, group, entry), ';').at(n);
    }
};

TEST_F(MapScriptTest, TheMapShowsItsNameDateBackgroundsAndRemarkAndSavesTheSlot) {
    slot().gold = 4321;
    enterGame();
    // Set to true beforehand so that the check below shows the map clearing it.
    live().isGAMESTAGE = true;
    engine::Random::game().scriptInts({0});
    openMap(1);
    EXPECT_EQ(game.text("Canvas/TopPanel/Title"), "モルヴァーン草原");
    EXPECT_EQ(game.text("Canvas/TopPanel/YYYYMMDD"), FunctionScript::getDateString(slot(), 0));
    EXPECT_EQ(comment(), fairy(pieceOf(23, 1)));
    const tables::TextRow map_row = DataMap::getMapData(0, 1);
    for (int layer = 1; layer <= 3; ++layer) {
        const engine::Image* image =
            game.object("Canvas/MapBackGround" + std::to_string(layer))->getComponent<engine::Image>();
        // The sprite index of layer k is in cell k + 1: layer 1 reads cell 2 and layer 3 reads
        // cell 4.
        EXPECT_EQ(image->sprite.index, tables::cellInt(map_row[static_cast<std::size_t>(layer + 1)]))
            << layer;
        EXPECT_EQ(image->sprite.bank, "MapBack" + std::to_string(layer));
    }
    EXPECT_FALSE(live().isGAMESTAGE);
    EXPECT_EQ(game.game().timeScale(), 1.0f);
    EXPECT_EQ(storedState().gold, 4321);
    EXPECT_GE(game.ads().callCount("show", kBanner), 1);
    // A new slot knows only the meadow and the way back to town.
    EXPECT_EQ(listedAreas(), (std::map<int, std::string>{{2, "モルヴァーン"}, {6, "モルヴァーン草原"}}));
}

TEST_F(MapScriptTest, EveryWorldMapListsAWayOutThatNeedsNothing) {
    enterGame();
    for (int map_no = 1; map_no <= 12; ++map_no) {
        // The second visit opens the map while that same map is already shown, and the way out
        // must still be listed.
        for (int visit = 0; visit < 2; ++visit) {
            openMap(map_no);
            int ways_out = 0;
            for (const tables::TextRow& row : areasOf(map_no)) {
                const int kind = tables::cellInt(row[4]);
                // A way out is an area of kind 2 or 3 whose cell 5 is -1, meaning no requirement.
                // A row of kind 2 with any other number there is passed over, as it may rightly be
                // hidden.
                if ((kind != 2 && kind != 3) || tables::cellInt(row[5]) != -1) continue;
                const int slot = tables::cellInt(row[8]);
                EXPECT_TRUE(game.visible(slotPath(slot))) << "map " << map_no << " area " << row[0];
                EXPECT_EQ(game.text(slotPath(slot)), row[2]);
                ways_out += 1;
            }
            EXPECT_GE(ways_out, 1) << "map " << map_no;
        }
    }
}

TEST_F(MapScriptTest, DebugPlayListsEveryAreaButOneValhallaAndTheGhostShipKeepsItsDraw) {
    enterGame();
    slot().isDebug = true;
    for (int map_no = 1; map_no <= 12; ++map_no) {
        // A map that takes no ghost-ship draw leaves the 9 unused. Without clearing, it would
        // become the next map's remark draw.
        engine::Random::game().clearScript();
        engine::Random::game().scriptInts({0, 9});  // the remark, then a losing ghost-ship draw
        openMap(map_no);
        std::map<int, std::string> expected;
        for (const tables::TextRow& row : areasOf(map_no)) {
            const int area = tables::cellInt(row[0]);
            // 112 and 113 are the Valhalla rows that are not expected, and 606 is left out because
            // the scripted 9 loses its draw.
            if (area == 112 || area == 113 || area == 606) continue;
            expected[tables::cellInt(row[8])] = row[2];
        }
        EXPECT_EQ(listedAreas(), expected) << "map " << map_no;
    }
}

TEST_F(MapScriptTest, TheValhallaAreaFollowsTheGaugeAndTheStoredHerosLevel) {
    struct Case {
        int gauge;
        int level;
        std::string listed;  // the name in slot 0, "" none
        bool cloud;
    };
    // The cases sit on both sides of each limit. A gauge of 9999 lists nothing and 10000 lists the
    // area; level 199 gives LV1, 200 to 499 give LV2, and 500 gives LV3.
    const Case cases[] = {
        {9999, 150, "", false},
        {10000, 199, "ヴァルハラLV1", true},
        {10000, 200, "ヴァルハラLV2", true},
        {10000, 499, "ヴァルハラLV2", true},
        {10000, 500, "ヴァルハラLV3", true},
    };
    for (const Case& c : cases) {
        restart();
        slot().valhara_out = c.gauge;
        slot().area_clear_list[101] = 1;
        roster[0].level = c.level;
        enterGame();
        // The map builds no fighters: the hero's level comes from the stored record.
        live().monst_parade_stage = 101;
        engine::Random::game().scriptInts({0});
        openMap(1);
        ASSERT_EQ(member(0), nullptr);
        SCOPED_TRACE(::testing::Message() << c.gauge << " level " << c.level);
        EXPECT_EQ(game.visible(slotPath(0)), !c.listed.empty());
        if (!c.listed.empty()) {
            EXPECT_EQ(game.text(slotPath(0)), c.listed);
        }
        const std::string parade = "モルヴァーン草原" + DataName::getComment(0, 23, 8);
        // Area 101 is cleared and holds the parade in every case, so the parade remark is always
        // due. It appears at gauge 9999, but from 10000 on the cloud remark takes its place.
        EXPECT_EQ(comment(), fairy(c.cloud ? pieceOf(23, 17) : parade));
    }
}

TEST_F(MapScriptTest, OnlyAClearedBattleAreaGivesTheParadeRemarkAndTheRedLabel) {
    struct Case {
        int parade;
        bool cleared;
        bool remark;
    };
    // 101 and 201 are battle areas and give the remark once cleared. 102 is cleared too but is a
    // spot, and 0 and 1 give no remark even when marked as cleared.
    for (const Case c : {Case{101, true, true}, Case{101, false, false}, Case{0, true, false},
                         Case{1, true, false}, Case{102, true, false}, Case{201, true, true}}) {
        restart();
        slot().area_clear_list[101] = 1;
        slot().area_clear_list[102] = 1;
        if (c.cleared) slot().area_clear_list[c.parade] = 1;
        // This must follow the lines that mark 101 as cleared, since the uncleared case takes that
        // same mark away again.
        if (!c.cleared) slot().area_clear_list.erase(c.parade);
        enterGame();
        live().monst_parade_stage = c.parade;
        engine::Random::game().scriptInts({0});
        openMap(1);
        SCOPED_TRACE(::testing::Message() << "parade at " << c.parade << (c.cleared ? " cleared" : ""));
        const std::string name = DataStage::getAreaData(0, c.parade)[2];
        EXPECT_EQ(comment(), fairy(c.remark ? name + DataName::getComment(0, 23, 8) : pieceOf(23, 1)));
        const engine::Color meadow = game.object(slotPath(6))->getComponentInChildren<engine::Text>()->color;
        // Red marks the parade's own area. With the parade at 201 the remark names that area,
        // while the meadow keeps its usual colour.
        EXPECT_EQ(meadow == Colors::Red, c.parade == 101 && c.cleared);
        const engine::Color farewell =
            game.object(slotPath(1))->getComponentInChildren<engine::Text>()->color;
        EXPECT_NE(farewell, Colors::Red);
    }
}

TEST(MapRulesTest, TheKindCellIsReadAsANumber) {
    tables::TextRow row{};
    row[0] = "101";
    // Spaces around the digit must not change the kind. Comparing the cell as text with "0" would
    // miss " 0".
    for (const char* kind : {"0", " 0", "0 ", " 0 "}) {
        row[4] = kind;
        EXPECT_TRUE(isBattleArea(row)) << "[" << kind << "]";
    }
    for (const char* kind : {"2", " 4", "6"}) {
        row[4] = kind;
        EXPECT_FALSE(isBattleArea(row)) << "[" << kind << "]";
    }
    EXPECT_FALSE(isBattleArea(tables::TextRow{})) << "a row no table holds";
}

TEST_F(MapScriptTest, AGhostShipThatWonItsDrawStaysListedUntilItsStageIsEntered) {
    slot().area_clear_list[312] = 1;
    slot().area_clear_list[602] = 1;
    enterGame();
    const std::string ghost_ship = slotPath(12);
    // The first number picks the remark and the second decides the ghost ship, where 0 wins and 1
    // loses.
    engine::Random::game().scriptInts({0, 1});
    openMap(6);
    EXPECT_FALSE(game.visible(ghost_ship)) << "one chance in ten";
    // A lost draw leaves the counter at 0, so opening the map does not itself count as an outing.
    EXPECT_EQ(storedState().stray_ship_out, 0);

    engine::Random::game().scriptInts({0, 0});
    openMap(6);
    EXPECT_TRUE(game.visible(ghost_ship));
    EXPECT_EQ(game.text(ghost_ship), "幽霊船");
    EXPECT_EQ(storedState().stray_ship_out, 100) << "kept by the map's own save";
    // No winning draw is scripted for these visits. The stored 100 alone keeps the ship listed.
    for (int visit = 0; visit < 3; ++visit) {
        openMap(6);
        EXPECT_TRUE(game.visible(ghost_ship)) << visit;
    }
    // The ghost ship's stage sets the counter back, and chance returns.
    slot().stray_ship_out = 0;
    engine::Random::game().scriptInts({0, 4});
    openMap(6);
    EXPECT_FALSE(game.visible(ghost_ship));
    // Nine outings later it always comes.
    slot().stray_ship_out = 9;
    // No new draw is scripted: a counter of 9 lists the ship by itself.
    openMap(6);
    EXPECT_TRUE(game.visible(ghost_ship));
}

TEST_F(MapScriptTest, AnAreaWhoseSlotLiesOffTheMapIsNotListed) {
    enterGame();
    openMap(1);
    // A real row is copied and only its slot cell changed, so the slot is the only thing that can
    // get it refused.
    tables::TextRow row = DataStage::getAreaData(0, 101);
    for (const char* slot : {"20", "-1", "x"}) {
        row[8] = slot;
        // The loop variable is a char pointer. Wrapping it in std::string compares the text and
        // not the addresses.
        EXPECT_EQ(screen().listed(row), std::string(slot) == "x") << slot << " (a malformed slot reads as 0)";
    }
}

TEST_F(MapScriptTest, EachKindOfAreaButtonOpensItsScene) {
    slot().area_clear_list = {{0, 0}, {101, 1}, {102, 1}, {105, 1}};
    enterGame();
    struct Case {
        int slot;
        const char* scene;
        int map_after;
        // -1 means that the area number is not checked for this case.
        int area_after;
    };
    // The meadow (battle), the gate (a named scene, which makes map 0 current), the farewell (a spot)
    // and the fairy forest (another map).
    for (const Case c : {Case{6, "GameStageStart", 1, 101}, Case{2, "Departure", 0, -1},
                         Case{1, "AreaChip", 1, 102}, Case{18, "Map", 2, -1}}) {
        // The map is opened anew for each case, because the press before it left for another scene
        // or another map.
        openMap(1);
        ASSERT_TRUE(game.press(slotPath(c.slot))) << c.slot;
        EXPECT_EQ(currentScene(), c.scene) << c.slot;
        EXPECT_EQ(live().getMapNo(), c.map_after) << c.slot;
        if (c.area_after >= 0) {
            EXPECT_EQ(live().area_no, c.area_after) << c.slot;
        }
    }
    openMap(1);
    screen().toArea(5, "1");
    screen().toArea(7, "3");
    // One frame is run so that a scene change put off until the next step would show up too.
    game.step();
    EXPECT_EQ(currentScene(), "Map") << "territory and slime training start from the gate";
    // An unknown scene name leaves the map in place and puts the name in the log.
    screen().toArea(3, "Nowhere");
    game.step();
    EXPECT_EQ(currentScene(), "Map");
    EXPECT_TRUE(game.logContains("Nowhere"));
    screen().toArea(6, "111");
    EXPECT_EQ(currentScene(), "GameStageStart");
    EXPECT_EQ(live().area_no, 111);
}

TEST_F(MapScriptTest, AFailedSaveSaysSoAndTheMapStaysUsable) {
    enterGame();
    // This has to stand between enterGame() and openMap(), so that the failure hits the save made
    // by the map. The failure message then takes the place of the remark.
    memory().failNextFlush();
    openMap(1);
    EXPECT_EQ(comment(), fairy(StoreTexts::saveFailed(0)));
    ASSERT_TRUE(game.press(slotPath(6)));
    EXPECT_EQ(currentScene(), "GameStageStart");
}

TEST_F(MapScriptTest, InEnglishTheMapAndItsAreasHaveTheirEnglishNames) {
    // The language is written to the store before restart(), so the restarted game finds it there.
    game.store().setInt("LANGUAGEKEY", 1);
    restart();
    enterGame();
    openMap(1);
    EXPECT_EQ(game.text("Canvas/TopPanel/Title"), "Morvane Meadow");
    EXPECT_EQ(game.text(slotPath(6)), "Morvane Meadow");
    EXPECT_EQ(game.text(slotPath(2)), "Morvane");
}

}  // namespace
