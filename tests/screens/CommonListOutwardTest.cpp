/*
 * Drives two modes of the common list, the ranking (22) and the airship destinations (23), from
 * the player's side. Each test enters a slot, sets up the ranking reply or the slot's cleared
 * areas, opens the list and reads back the keys, texts, pictures and buttons of the shown rows.
 * Rows are built from that data when the list opens, so the data must be in place first. A test
 * that changes it later closes the list before opening it again, because opening an open list
 * closes it.
 */
#include <string>
#include <vector>

#include "tables/rules/DataJob.h"
#include "tables/rules/DataMap.h"
#include "tables/stages/DataStage.h"
#include "tests/screens/CommonListFixture.h"

namespace {

constexpr int kRanking = 22;
constexpr int kAirship = 23;

using Keys = std::vector<std::string>;

class CommonListOutwardTest : public CommonListTest {
protected:
    void SetUp() override {
        CommonListTest::SetUp();
        // The last test here flies to the scene "Map", so an empty one is registered when the
        // library has none. The check keeps a scene that is already there from being added twice.
        if (!game.game().library().has("Map")) game.addSceneJson("Map", R"({"objects": []})");
    }
};

TEST_F(CommonListOutwardTest, RankingRowsShowInReplyOrderAndEmptyPiecesAddNone) {
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language);
        restart();
        enterBase(language);
        // Rows are split at <BR> and fields at commas. The first row gives key and rank 3, level
        // 41, the name, job 2, then 17 for "Text7" and 9000 points for "Text6". The double and the
        // trailing <BR> leave empty pieces, which must not become rows. The second argument is the
        // value shown in the panel's own text.
        setRanking("3,41,Arus,2,17,9000<BR><BR>8,12,Mina,16,0,120<BR>", "3");
        openList(kRanking);
        ASSERT_EQ(shownKeys(), (Keys{"3", "8"}));
        EXPECT_EQ(rowText(0, "Text2"), "Arus");
        EXPECT_EQ(rowText(0, "Text3"), "Lv.41");
        EXPECT_EQ(rowText(0, "Text4"), label(2, 169, language) + ":3");
        EXPECT_EQ(rowText(0, "Text6"), label(2, 167, language) + ":9000");
        EXPECT_EQ(rowText(0, "Text7"), label(3, 73, language) + ":17");
        EXPECT_EQ(rowText(0, "Text0"), "");
        EXPECT_FALSE(game.visible(rowPath(0) + "/Button0"));
        // The picture number is column 1 of the job's record. Language 0 is read in both passes,
        // so the English list has to show the same picture.
        EXPECT_EQ(rowPicture(0), (engine::Sprite{"Chara1", std::stoi(DataJob::getJobData(0, 2)[1])}));
        EXPECT_EQ(rowPicture(1), (engine::Sprite{"Chara1", std::stoi(DataJob::getJobData(0, 16)[1])}));
        EXPECT_EQ(game.text(std::string(kPanel) + "/CommonText"), label(2, 175, language) + ":3");
    }
}

TEST_F(CommonListOutwardTest, ARankOfZeroShowsOnlyInDebugPlayInItsPlace) {
    enterBase();
    // Ranks 0 and -2 stand between two ordinary ranks, so the debug listing can show that they
    // keep their place in the reply and are not sorted: 1, 0, -2, 2.
    setRanking("1,9,A,0,0,5<BR>0,9,B,0,0,4<BR>-2,9,C,0,0,3<BR>2,9,D,0,0,2");
    openList(kRanking);
    EXPECT_EQ(shownKeys(), (Keys{"1", "2"}));
    ASSERT_TRUE(pressFrame("CloseButton"));
    state().isDebug = true;
    openList(kRanking);
    EXPECT_EQ(shownKeys(), (Keys{"1", "0", "-2", "2"}));
}

// A damaged reply loses only its damaged rows, and they count for no page.
TEST_F(CommonListOutwardTest, DamagedRankingRowsAreSkippedAndUnknownJobsShowTheCommonPicture) {
    enterBase();
    std::string reply;
    reply += "1,10,Good,3,1,1<BR>";
    reply += "2,10,Short<BR>";             // three fields
    reply += "x,10,NoRank,3,1,1<BR>";      // rank not a number
    reply += "4,1e2,Float,3,1,1<BR>";      // level not a whole number
    reply += "5,10,Huge,3,1,99999999999<BR>";  // points past the int range
    reply += "6,10,Job99,99,1,1<BR>";      // no such job: listed with the common picture
    reply += "7,10,NoJob,-1,1,1<BR>";
    reply += "8,10,<b>Bold</b>,3,1,1";  // a name is plain text
    // The <BR> goes in front here because the row before the loop ends without one. Counted in,
    // these 60 rows would bring the total past 49 and the label to "1/2", so "1/1" below shows
    // that rows are dropped before pages are counted.
    for (int i = 0; i < 60; ++i) reply += "<BR>9,9,Bad,3,1,";  // 60 rows with an empty field
    setRanking(reply);
    openList(kRanking);
    EXPECT_EQ(shownKeys(), (Keys{"1", "6", "7", "8"}));
    EXPECT_EQ(pageLabel(), "1/1");
    EXPECT_EQ(rowPicture(1), (engine::Sprite{"Common", 0}));
    EXPECT_EQ(rowPicture(2), (engine::Sprite{"Common", 0}));
    EXPECT_EQ(rowText(3, "Text2"), "<b>Bold</b>");
}

TEST_F(CommonListOutwardTest, NoRankingListsNothing) {
    enterBase();
    // Two kinds of nothing are tried: no ranking data at all, and a reply that is an empty string.
    // Both must give an empty list that still counts as one page.
    live().rank_data.clear();
    openList(kRanking);
    EXPECT_TRUE(shownKeys().empty());
    ASSERT_TRUE(pressFrame("CloseButton"));
    setRanking("");
    openList(kRanking);
    EXPECT_TRUE(shownKeys().empty());
    EXPECT_EQ(pageLabel(), "1/1");
}

TEST_F(CommonListOutwardTest, MapTwelveIsAlwaysOfferedAndMapZeroOnlyInDebugPlay) {
    enterBase();
    openList(kAirship);
    // Nothing is cleared yet, so map 12 is listed without a destination, and both area texts stay
    // empty while the start button is shown.
    ASSERT_EQ(shownKeys(), (Keys{"12"}));
    EXPECT_EQ(rowText(0, "Text0"), DataMap::getMapData(0, 12)[1]);
    EXPECT_EQ(rowText(0, "Text5"), "");
    EXPECT_EQ(rowText(0, "Text8"), "");
    EXPECT_EQ(rowText(0, "Button0"), "出発する");
    EXPECT_TRUE(game.visible(rowPath(0) + "/Button0"));
    EXPECT_EQ(rowPicture(0), (engine::Sprite{"Common", 0}));
    ASSERT_TRUE(pressFrame("CloseButton"));

    // The estate (area 1, map 0) cleared: map 0 has a destination, shown in debug play alone.
    state().area_clear_list[1] = 1;
    openList(kAirship);
    EXPECT_EQ(shownKeys(), (Keys{"12"}));
    ASSERT_TRUE(pressFrame("CloseButton"));
    state().isDebug = true;
    openList(kAirship);
    EXPECT_EQ(shownKeys(), (Keys{"0", "12"}));
    EXPECT_EQ(rowText(0, "Text5"), "領地");
}

TEST_F(CommonListOutwardTest, OnlyClearedBattleAreasMakeAMapADestination) {
    enterSlot(1);
    // Map 2: a link and a village only.
    state().area_clear_list[200] = 1;
    // Map 2 has cleared areas, yet it must be missing from the keys below, since neither of them
    // is a battle area.
    state().area_clear_list[202] = 2;
    // Map 1: six battle areas, a link and a village.
    for (const int area : {101, 102, 103, 104, 105, 106, 107, 111}) state().area_clear_list[area] = 1;
    open("ListBase");
    openList(kAirship);
    ASSERT_EQ(shownKeys(), (Keys{"1", "12"}));
    EXPECT_EQ(rowText(0, "Text0"), DataMap::getMapData(1, 1)[1]);
    const auto name = [](int area) { return DataStage::getAreaData(1, area)[2]; };
    // Areas 102 and 104 are cleared but are not battle areas, so they are left out of the names.
    // Of the six that remain, the first four go to "Text5" and the other two to "Text8", joined by
    // slashes.
    EXPECT_EQ(rowText(0, "Text5"), name(101) + "/" + name(103) + "/" + name(105) + "/" + name(106));
    EXPECT_EQ(rowText(0, "Text8"), name(107) + "/" + name(111));
    EXPECT_EQ(rowText(0, "Button0"), "Start");
}

TEST_F(CommonListOutwardTest, StartFliesToTheMapAndClosesTheList) {
    enterSlot();
    state().area_clear_list[103] = 1;
    open("ListBase");
    openList(kAirship);
    ASSERT_EQ(shownKeys(), (Keys{"1", "12"}));
    // The length of the log before the press marks where the new lines begin, so the loop at the
    // end looks only at what the flight itself logged.
    const std::size_t log_lines = game.log().size();
    ASSERT_TRUE(pressRow(0, "Button0"));
    // The scene change is checked one step after the press. By then "Map" must be the only scene,
    // and the shared state must have the list down with its mode back at -1.
    game.step();
    EXPECT_EQ(game.scenes(), (std::vector<std::string>{"Map"}));
    EXPECT_EQ(live().map_no, 1);
    EXPECT_FALSE(live().common_list_up);
    EXPECT_EQ(live().common_list_status_id, -1);
    for (std::size_t i = log_lines; i < game.log().size(); ++i) {
        EXPECT_EQ(game.log()[i].find("CommonList"), std::string::npos) << game.log()[i];
    }
    EXPECT_TRUE(game.game().loadErrors().empty());
}

}  // namespace
