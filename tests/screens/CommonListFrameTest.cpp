/*
 * Drives the shared list panel as a player would and checks the frame around the rows: captions,
 * header, multiplier button, layout and page label. A test enters a scene, fills the saved slot
 * through state() or the running values through live(), opens a list by mode number, then reads
 * texts and rectangles back from the scene objects. live().common_list_status_id ties the steps
 * together: it holds the open mode and goes back to -1 on closing. Slot data is written before
 * openList, because the checks read what the opening drew.
 */
#include <string>

#include "core/FacilityScreen.h"
#include "engine/scene/GameObject.h"
#include "tests/screens/CommonListFixture.h"

namespace {

class CommonListFrameTest : public CommonListTest {
protected:
    std::string header() { return game.text(std::string(kPanel) + "/CommonText"); }
    // Returns a reference to the live rectangle, so a test that compares before and after must
    // copy it first.
    engine::RectTransform& layoutOf(const std::string& path) { return game.object(path)->rect(); }
};

TEST_F(CommonListFrameTest, OpeningAnotherModeWhileTheListIsOpenOnlyClosesIt) {
    enterBase();
    openList(12);
    EXPECT_EQ(live().common_list_status_id, 12);
    // The panel is still open with mode 12, so this call acts as a close: the id becomes -1, not
    // 9. Mode 9 needs a further call once the panel is down.
    openList(9);
    EXPECT_FALSE(listOpen());
    EXPECT_FALSE(live().common_list_up);
    EXPECT_EQ(live().common_list_status_id, -1);
    openList(9);
    EXPECT_TRUE(listOpen());
    EXPECT_EQ(live().common_list_status_id, 9);
    ASSERT_TRUE(pressFrame("CloseButton"));
    EXPECT_FALSE(listOpen());
    EXPECT_EQ(live().common_list_status_id, -1);
}

TEST_F(CommonListFrameTest, CaptionsInBothLanguages) {
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language);
        restart();
        enterBase(language);
        openList(0);
        EXPECT_EQ(game.text(std::string(kPanel) + "/CloseButton"), label(2, 19, language));
        EXPECT_EQ(game.text(std::string(kPanel) + "/PrePageButton"), "<");
        EXPECT_EQ(game.text(std::string(kPanel) + "/NextPageButton"), ">");
        EXPECT_EQ(game.text(std::string(kPanel) + "/BaiButton"), "X1");
        EXPECT_EQ(header(), "");
        EXPECT_EQ(pageLabel(), "1/1");
    }
}

TEST_F(CommonListFrameTest, TheMultiplierStepsAndIsKeptAcrossOpenings) {
    enterBase();
    state().rune_level_list[3] = 5;
    openList(11);
    const std::string bai = std::string(kPanel) + "/BaiButton";
    // The caption starts at X1 and the presses step it 10, 100, 1, 10. The fourth press leaves the
    // value at 10, so the check after reopening cannot be met by the starting value.
    for (const char* caption : {"X10", "X100", "X1", "X10"}) {
        ASSERT_TRUE(game.press(bai));
        EXPECT_EQ(game.text(bai), caption);
    }
    ASSERT_TRUE(pressFrame("CloseButton"));
    EXPECT_EQ(live().rune_bai, 10);
    openList(11);
    EXPECT_EQ(game.text(bai), "X10");
    // A value off the steps goes back to 1.
    ASSERT_TRUE(pressFrame("CloseButton"));
    live().rune_bai = 7;
    openList(11);
    // Opening shows the held value as it is, even 7; the return to 1 happens on the next press.
    EXPECT_EQ(game.text(bai), "X7");
    ASSERT_TRUE(game.press(bai));
    EXPECT_EQ(live().rune_bai, 1);
}

TEST_F(CommonListFrameTest, TheHeaderSaysWhatTheModeSpendsOrRanks) {
    struct Case {
        int mode;
        int language;
        const char* header;
        bool multiplier;
    };
    const Case cases[] = {
        {9, 0, "12500G", false},
        {12, 1, "12500G", false},
        {17, 0, "12500G", false},
        {20, 0, "12500G", false},
        {11, 0, "クリスタル:88\nルーン最大刻印数:8/12", true},
        {11, 1, "Crystal:88\nMax Rune engrave:8/12", true},
        {22, 0, "キミのランク:7", false},
        {22, 1, "Your Rank:7", false},
        {0, 0, "", false},
        {16, 0, "", false},
        {21, 0, "", false},
        {23, 0, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // A list left open by the previous case would make openList close the panel instead of
        // showing the new mode.
        restart();
        enterSlot(c.language);
        state().gold = 12500;
        state().crystal = 88;
        // The values add up to 0 + 5 + 3 = 8 and LEVEL below is 12, which gives the 8/12 in the
        // header of mode 11.
        state().rune_list = {{0, 0}, {3, 5}, {7, 3}};
        record(0).LEVEL = 12;
        open("ListBase");
        setRanking(rankingRows(2));
        openList(c.mode);
        EXPECT_EQ(header(), c.header);
        EXPECT_EQ(frameShows("BaiButton"), c.multiplier);
    }
}

TEST_F(CommonListFrameTest, TheInnGetsItsOwnLayoutAndOtherModesKeepTheScenes) {
    const std::string scroll = std::string(kPanel) + "/Scroll View";
    enterBase();
    openList(0);
    // Copied by value: a reference would follow the inn's layout, and the comparisons below would
    // then compare the rectangle with itself.
    const engine::RectTransform panel = layoutOf(kPanel);
    const engine::RectTransform view = layoutOf(scroll);
    EXPECT_EQ(panel.sizeDelta.y, 352.0f);
    ASSERT_TRUE(pressFrame("CloseButton"));
    openList(12);
    EXPECT_EQ(layoutOf(kPanel).sizeDelta.y, 260.0f);
    EXPECT_EQ(layoutOf(kPanel).anchoredPosition.y, -274.0f);
    EXPECT_EQ(layoutOf(kPanel).sizeDelta.x, panel.sizeDelta.x);
    EXPECT_EQ(layoutOf(kPanel).anchoredPosition.x, panel.anchoredPosition.x);
    EXPECT_EQ(layoutOf(scroll).sizeDelta.y, 190.0f);
    EXPECT_EQ(layoutOf(scroll).anchoredPosition.y, -95.0f);
    EXPECT_EQ(layoutOf(scroll).sizeDelta.x, view.sizeDelta.x);
    ASSERT_TRUE(pressFrame("CloseButton"));
    // Opened right after the inn, so heights and positions that mode 12 left behind would show
    // here.
    openList(13);
    EXPECT_EQ(layoutOf(kPanel).sizeDelta.y, panel.sizeDelta.y);
    EXPECT_EQ(layoutOf(kPanel).anchoredPosition.y, panel.anchoredPosition.y);
    EXPECT_EQ(layoutOf(scroll).sizeDelta.y, view.sizeDelta.y);
    EXPECT_EQ(layoutOf(scroll).anchoredPosition.y, view.anchoredPosition.y);
}

// The frame and the rows may start in either order; the page label shows the
// first build both ways.
TEST_F(CommonListFrameTest, ThePageLabelShowsTheFirstBuildWhicheverPartStartsFirst) {
    enterBase();
    setRanking(rankingRows(120));
    live().lib_page_max = 9;  // left from an earlier list
    openList(22);
    // The 120 ranking rows make three pages; a frame that drew the old maximum would read 1/9.
    EXPECT_EQ(pageLabel(), "1/3");
    ASSERT_TRUE(pressFrame("CloseButton"));

    // A frame whose rows start first: the frame is not bound yet when the
    // first build asks for the label, and shows it when it starts.
    game.addSceneJson("RowsFirst", R"({"objects": [{"name": "Canvas",
        "components": [{"type": "Canvas"}, {"type": "CommonScroll"}, {"type": "CommonList"}],
        "children": [{"name": "InfoPanel", "rect": {"size": [300, 300]}, "components": [{"type": "Image"}],
                      "children": [{"name": "PageNum", "rect": {"size": [60, 30]}, "components": [{"type": "Text"}]}]}]}]})");
    live().lib_page_max = 9;
    // The scene is added directly, without openList, so the mode has to be in place before its
    // components start.
    live().common_list_status_id = 22;
    game.game().addScene("RowsFirst");
    game.step();
    EXPECT_EQ(pageLabel(), "1/3");
}

TEST_F(CommonListFrameTest, AnUnknownModeListsNothing) {
    // 23 is the highest mode opened in this file, so 24 tests the edge, with -1 and 99 further
    // out.
    for (const int mode : {-1, 24, 99}) {
        SCOPED_TRACE(mode);
        restart();
        enterBase();
        // Debug makes the area investment list show uncleared areas, so it is switched on to show
        // that it adds no rows to an unknown mode.
        state().isDebug = true;
        openList(mode);
        EXPECT_TRUE(shownKeys().empty());
        EXPECT_EQ(pageLabel(), "1/1");
        EXPECT_FALSE(frameShows("NextPageButton"));
    }
}

}  // namespace
