/*
 * Exercises the area chip scene through the shared game fixture. A test shapes the slot and
 * roster, calls enterGame, scripts random draws where a text depends on them, and then arrives at
 * a spot. The arrival writes its texts to the canvas and its counts, stock and runes to the live
 * slot, and the tests read both. Storage is checked separately, because an arrival alone stores
 * nothing and the next scene's save has to carry it. Most expected texts come from the game's own
 * tables, so rewording a table entry does not break them.
 */
#include "adventure/AreaChipScript.h"
#include "core/FunctionScript.h"
#include "tables/common/Cells.h"
#include "tables/rules/DataJob.h"
#include "tables/rules/DataRune.h"
#include "tables/text/DataName.h"
#include "tables/text/StoreTexts.h"
#include "tests/adventure/AdventureFixture.h"

namespace {

using adventure_test::AdventureTest;

constexpr int kDennisVillage = 104;
constexpr int kFarewell = 102;
constexpr int kTullyRiver = 207;
constexpr int kLostForest = 212;
constexpr int kOldStone = 2;

class AreaChipScriptTest : public AdventureTest {
protected:
    // The map number is the spot divided by 100 without remainder: 104 gives map 1, 207 gives map
    // 2 and spot 2 gives map 0. A failed ASSERT here leaves only this helper, so the calling test
    // runs on.
    void arrive(int spot) {
        live().setMapNo(spot / 100);
        switcher().ToAreaChip(spot);
        ASSERT_EQ(currentScene(), "AreaChip");
    }
    // A comment cell holds several texts separated by semicolons, and n counts them from zero. The
    // at call throws when the cell has fewer pieces, so a wrong index fails loudly.
    static std::string piece(int entry, std::size_t n) {
        const std::vector<std::string> pieces = tables::splitCell(DataName::getComment(0, 14, entry), ';');
        return pieces.at(n);
    }
    std::string centre() { return game.text("Canvas/CenterPanel/AreaName"); }
    static std::string jobLine(int job) {
        return "[" + DataJob::getJobData(0, job)[2] + "]への転職が可能になりました！";
    }
    static const std::string& stockLine() { return DataName::getLabel(0, 2, 109); }
};

TEST_F(AreaChipScriptTest, AFirstArrivalAtDennisVillageOpensTheJobStocksTheShopAndCounts) {
    // Weapon 6 starts with stock to show that a first arrival adds to it: 10 + 5 = 15. The weapons
    // without an entry end at 5.
    slot().sell_weapon_list[6] = 10;
    enterGame();
    // Taken after enterGame, so anything enterGame stores is already part of the snapshot and only
    // a write by the arrival could change it.
    const std::vector<std::string> before = storedTexts();
    arrive(kDennisVillage);
    EXPECT_EQ(game.text("Canvas/TopPanel/Title"), "デニス村");
    EXPECT_EQ(centre(), piece(6, 0));
    EXPECT_EQ(comment(), fairy(piece(7, 0)) + "\n" + jobLine(4) + "\n" + stockLine());
    DataObject& s = slot();
    EXPECT_EQ(s.open_job_list.at(4), 1);
    EXPECT_EQ(s.sell_weapon_list.at(5), 5);
    EXPECT_EQ(s.sell_weapon_list.at(6), 15);
    EXPECT_EQ(s.sell_weapon_list.at(7), 5);
    EXPECT_EQ(s.sell_weapon_list.at(8), 5);
    for (const int head : {4, 5, 6}) EXPECT_EQ(s.sell_head_list.at(head), 5) << head;
    EXPECT_EQ(s.area_clear_list.at(kDennisVillage), 1);
    EXPECT_EQ(game.object("Canvas/StageIcon")->getComponent<engine::Image>()->sprite.index, 66);
    EXPECT_EQ(storedTexts(), before) << "the arrival waits for the next save of the slot";
}

TEST_F(AreaChipScriptTest, ALaterArrivalShowsALaterPieceAndRestocksOnlyWhatTheShopLacks) {
    slot().area_clear_list[kDennisVillage] = 1;
    slot().open_job_list[4] = 1;
    // Weapon 6 has an entry at zero and weapon 8 has none. Only the missing entry is filled, so 6
    // stays sold out while 8 gets 5.
    slot().sell_weapon_list = {{5, 2}, {6, 0}, {7, 1}};
    slot().sell_head_list = {{4, 3}, {5, 3}, {6, 3}};
    enterGame();
    // The first draw picks the piece for the centre text and the second the fairy's remark, hence
    // piece 2 of entry 6 and piece 1 of entry 7.
    engine::Random::game().scriptInts({2, 1});
    arrive(kDennisVillage);
    EXPECT_EQ(centre(), piece(6, 2));
    EXPECT_EQ(comment(), fairy(piece(7, 1)) + "\n" + stockLine());
    EXPECT_EQ(slot().sell_weapon_list, (std::map<int, int>{{5, 2}, {6, 0}, {7, 1}, {8, 5}}));
    EXPECT_EQ(slot().sell_head_list, (std::map<int, int>{{4, 3}, {5, 3}, {6, 3}}));
    EXPECT_EQ(slot().area_clear_list.at(kDennisVillage), 2);

    // With nothing missing there is no stock line.
    ASSERT_TRUE(game.press("Canvas/NextButton"));
    EXPECT_EQ(currentScene(), "Map");
    arrive(kDennisVillage);
    EXPECT_EQ(comment().find(stockLine()), std::string::npos);
    EXPECT_EQ(slot().area_clear_list.at(kDennisVillage), 3);
}

TEST_F(AreaChipScriptTest, ArrivingAtTheFarewellOpensTheAreasBehindItOnTheMap) {
    slot().area_clear_list[101] = 1;
    enterGame();
    arrive(kFarewell);
    ASSERT_TRUE(game.press("Canvas/NextButton"));
    ASSERT_EQ(currentScene(), "Map");
    for (const char* slot_name : {"Stage003", "Stage004", "Stage005"})
        EXPECT_TRUE(game.visible(std::string("Canvas/") + slot_name)) << slot_name;
    EXPECT_EQ(game.text("Canvas/Stage003"), "ゴブリンの洞窟");
    EXPECT_TRUE(storedState().area_clear_list.contains(kFarewell)) << "the map's save stores the arrival";
}

// The rows check both sides of each gate. The river counts once area 311 is cleared, and the
// forest turns between hero levels 99 and 100. An unmet gate shows other texts and leaves no entry
// in area_clear_list.
TEST_F(AreaChipScriptTest, GateSpotsCountOnlyOnceTheirConditionIsMet) {
    struct Case {
        int spot;
        int cleared;  // an area cleared before, -1 none
        int hero_level;
        bool counts;
        std::string centre;
        std::string remark;
    };
    const Case cases[] = {
        {kTullyRiver, -1, 10, false, piece(21, 0), piece(22, 0)},
        {kTullyRiver, 311, 10, true, piece(26, 0), piece(27, 0)},
        {kLostForest, -1, 99, false, piece(116, 0), piece(118, 0)},
        {kLostForest, -1, 100, true, piece(117, 0), piece(120, 0)},
        {502, 506, 10, true, piece(42, 0), piece(43, 0)},
    };
    for (const Case& c : cases) {
        // Starting over for each row keeps a clear or a counted arrival from leaking into the next
        // one.
        restart();
        if (c.cleared >= 0) slot().area_clear_list[c.cleared] = 1;
        roster[0].level = c.hero_level;
        enterGame();
        engine::Random::game().scriptInts({0, 0});
        arrive(c.spot);
        SCOPED_TRACE(::testing::Message() << c.spot << " level " << c.hero_level);
        EXPECT_EQ(slot().area_clear_list.contains(c.spot), c.counts);
        EXPECT_EQ(centre(), c.centre);
        EXPECT_EQ(comment(), fairy(c.remark));
    }
}

TEST_F(AreaChipScriptTest, ARuneFoundAtASpotOpensOnceAndIsAnnounced) {
    struct Case {
        // No entry and an entry at level 0 are separate cases, and both must open the rune at
        // level 1. A rune already at level 2 keeps its level and is not announced.
        std::optional<int> held;
        int after;
        bool announced;
    };
    for (const Case& c : {Case{std::nullopt, 1, true}, Case{0, 1, true}, Case{2, 2, false}}) {
        restart();
        if (c.held) slot().rune_level_list[25] = *c.held;
        enterGame();
        arrive(kOldStone);
        const std::string line = "\n[" + DataRune::getRuneData(0, 25)[2] + "]のルーンを手にいれた！";
        EXPECT_EQ(comment(), fairy(piece(113, 0)) + (c.announced ? line : "")) << c.held.value_or(-1);
        EXPECT_EQ(slot().rune_level_list.at(25), c.after);
    }
}

TEST_F(AreaChipScriptTest, TheTownButtonSavesTheRecordsAndLeavesForTheTownSide) {
    roster[0].hp = 77;
    enterGame();
    const std::string slot_before = storedSlot();
    arrive(kDennisVillage);
    // Changed after the arrival, so a stored 66 proves that the button saves the live value and
    // not the 77 the game was entered with.
    member(0)->chara.HP = 66;
    ASSERT_TRUE(game.press("Canvas/TownButton"));
    EXPECT_EQ(currentScene(), "Town");
    EXPECT_EQ(live().getMapNo(), 0);
    EXPECT_EQ(storedCharacter(0)->HP, 66);
    // The village stores no slot state; the town's start does, arrival included.
    EXPECT_NE(storedSlot(), slot_before);
    EXPECT_NE(storedSlot().find("\"area_clear_list_Keys\":[0,104]"), std::string::npos);
}

TEST_F(AreaChipScriptTest, AFailedRecordSaveKeepsThePlayerInTheVillage) {
    enterGame();
    arrive(kDennisVillage);
    // Armed after the arrival, so the flush that fails is the record save behind the town button.
    // The scene and the map number may change only once that save has succeeded.
    memory().failNextFlush();
    ASSERT_TRUE(game.press("Canvas/TownButton"));
    EXPECT_EQ(currentScene(), "AreaChip");
    EXPECT_EQ(comment(), fairy(StoreTexts::saveFailed(0)));
    EXPECT_EQ(live().getMapNo(), 1);
}

TEST_F(AreaChipScriptTest, TheCalendarIsRepairedBeforeTheDateIsShown) {
    slot().year = 1;
    slot().month = 1;
    // Months have 30 days here, so day 45 of month 1 becomes day 15 of month 2.
    slot().date = 45;
    enterGame();
    arrive(kDennisVillage);
    EXPECT_EQ(slot().month, 2);
    EXPECT_EQ(slot().date, 15);
    EXPECT_EQ(game.text("Canvas/TopPanel/YYYYMMDD"), FunctionScript::getDateString(slot(), 0));
}

}  // namespace
