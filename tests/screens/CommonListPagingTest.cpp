/*
 * Checks how the common list cuts its rows into pages and how it reuses row objects between them.
 * Most tests feed the ranking mode (22) a generated reply of a known length, so that the keys
 * simply count up from 1, then turn pages with the frame buttons and compare label, buttons and
 * keys. The bestiary (mode 1) serves where rows of one list must differ in what they reveal. The
 * first page holds 49 rows and later ones up to 50, and the row objects made for an opening are
 * refilled on each turn instead of being made anew.
 */
#include <string>
#include <vector>

#include "tests/screens/CommonListFixture.h"

namespace {

using Keys = std::vector<std::string>;

// Gives consecutive keys as text: keysFrom(50, 3) is "50", "51", "52". A count of 0 gives an empty
// list, which the case without rows relies on.
Keys keysFrom(int first, int count) {
    Keys keys;
    for (int key = first; key < first + count; ++key) keys.push_back(std::to_string(key));
    return keys;
}

class CommonListPagingTest : public CommonListTest {};

TEST_F(CommonListPagingTest, RowNumberNLiesOnPageNOverFifty) {
    struct Case {
        int rows;
        std::vector<int> pages;  // rows on each page
    };
    // Rows are numbered from 1 and row n lies on page n / 50 counted from 0, so page 0 takes rows
    // 1 to 49 and row 50 already opens the next page. With 120 rows that makes 1-49, 50-99 and
    // 100-120, hence 49, 50 and 21. No rows still make one empty page.
    for (const Case& c : {Case{0, {0}}, Case{49, {49}}, Case{50, {49, 1}}, Case{120, {49, 50, 21}},
                          Case{200, {49, 50, 50, 50, 1}}}) {
        SCOPED_TRACE(c.rows);
        restart();
        enterBase();
        setRanking(rankingRows(c.rows));
        openList(22);
        const int pages = static_cast<int>(c.pages.size());
        int first = 1;
        for (int page = 0; page < pages; ++page) {
            SCOPED_TRACE(page);
            EXPECT_EQ(pageLabel(), std::to_string(page + 1) + "/" + std::to_string(pages));
            EXPECT_EQ(frameShows("PrePageButton"), page > 0);
            EXPECT_EQ(frameShows("NextPageButton"), page + 1 < pages);
            EXPECT_EQ(shownKeys(), keysFrom(first, c.pages[static_cast<std::size_t>(page)]));
            // Moves on by the size of the page just checked. With 120 rows the pages start at keys
            // 1, 50 and 100, so a row lost or shown twice at a page border would fail the
            // comparison.
            first += c.pages[static_cast<std::size_t>(page)];
            if (page + 1 < pages) {
                ASSERT_TRUE(pressFrame("NextPageButton"));
            }
        }
    }
}

TEST_F(CommonListPagingTest, TurningBackShowsTheSameRowsAndThePageNeverGoesBelowTheFirst) {
    enterBase();
    setRanking(rankingRows(120));
    openList(22);
    const Keys first_page = shownKeys();
    ASSERT_TRUE(pressFrame("NextPageButton"));
    EXPECT_EQ(pageLabel(), "2/3");
    EXPECT_TRUE(frameShows("PrePageButton"));
    EXPECT_TRUE(frameShows("NextPageButton"));
    ASSERT_TRUE(pressFrame("NextPageButton"));
    EXPECT_EQ(pageLabel(), "3/3");
    EXPECT_TRUE(frameShows("PrePageButton"));
    EXPECT_FALSE(frameShows("NextPageButton"));
    ASSERT_TRUE(pressFrame("PrePageButton"));
    ASSERT_TRUE(pressFrame("PrePageButton"));
    EXPECT_EQ(pageLabel(), "1/3");
    EXPECT_EQ(shownKeys(), first_page);
    EXPECT_EQ(rowText(0, "Text2"), "P1");
    EXPECT_FALSE(frameShows("PrePageButton"));
    // On the first page the back button is hidden and cannot be pressed, so the component's method
    // is called directly. The page number has to stay at 0 and not become -1.
    live().lib_page = 0;
    game.game().findPath(kPanel)->root().getComponent<CommonList>()->setPrePage();
    EXPECT_EQ(live().lib_page, 0);
    EXPECT_EQ(pageLabel(), "1/3");
}

TEST_F(CommonListPagingTest, EveryOpeningShowsTheFirstPage) {
    enterBase();
    setRanking(rankingRows(120));
    openList(22);
    // Leaves the list on page 2 before closing it, so that the next opening would show "2/3" if
    // the page number outlived the close.
    ASSERT_TRUE(pressFrame("NextPageButton"));
    ASSERT_TRUE(pressFrame("CloseButton"));
    EXPECT_FALSE(listOpen());
    openList(22);
    EXPECT_EQ(pageLabel(), "1/3");
    EXPECT_EQ(shownKeys(), keysFrom(1, 49));
}

TEST_F(CommonListPagingTest, PageTurnsReuseTheSameFiftyRowObjects) {
    enterBase();
    setRanking(rankingRows(200));
    openList(22);
    // The first page shows 49 rows, but 50 objects exist from the start because later pages need
    // that many. The spare one stays hidden here.
    ASSERT_EQ(rows().rows().size(), 50u);
    EXPECT_EQ(game.object(kContent)->childCount(), 50u);
    EXPECT_EQ(rows().rowsMade(), 50);
    // This copy of the handles is taken before any turn. Comparing it slot by slot at the end
    // shows that the same objects survived in the same order, which an unchanged count alone would
    // not prove.
    const std::vector<engine::Weak<engine::GameObject>> kept = rows().rows();
    // 200 rows make five pages, so four turns reach the last one, which holds row 200 alone. The
    // other 49 objects must then be hidden but kept for the way back.
    for (int turn = 0; turn < 4; ++turn) ASSERT_TRUE(pressFrame("NextPageButton"));
    EXPECT_EQ(shownKeys(), Keys{"200"});
    for (int turn = 0; turn < 4; ++turn) ASSERT_TRUE(pressFrame("PrePageButton"));
    EXPECT_EQ(shownKeys(), keysFrom(1, 49));
    EXPECT_EQ(rows().rowsMade(), 50);
    EXPECT_EQ(game.object(kContent)->childCount(), 50u);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        EXPECT_TRUE(kept[i]) << i;
        EXPECT_EQ(rows().rows()[i], kept[i]) << i;
    }
}

TEST_F(CommonListPagingTest, AListOfOnePageMakesOnlyItsRowsAndHidesWhatItNoLongerNeeds) {
    enterBase();
    state().enemy_defeat_list[3] = 1;
    openList(1);
    EXPECT_EQ(rows().rowsMade(), 50);  // the bestiary has four pages
    ASSERT_TRUE(pressFrame("CloseButton"));

    setRanking(rankingRows(3));
    openList(22);
    // The count starts afresh with this opening: three rows on a single page need three objects,
    // whatever the bestiary needed before.
    EXPECT_EQ(rows().rowsMade(), 3);
    EXPECT_EQ(shownKeys(), keysFrom(1, 3));
    setRanking(rankingRows(2));
    // Redraws the open list without closing it. The reply is now one row shorter, so the third
    // object stays but must be hidden, and no old key may show.
    sceneControl().ToCommonListChangePage(22);
    EXPECT_EQ(shownKeys(), keysFrom(1, 2));
    EXPECT_FALSE(game.visible(rowPath(2)));
    EXPECT_FALSE(pressRow(2));  // a hidden row takes no press
}

// A kept row is filled whole, as a fresh copy of the template would be:
// the bestiary's page 2 row 0 (enemy 49, defeated) shows the Details button
// that page 1 row 0 (enemy 0, never met) hid, and page 2 row 3 (enemy 52,
// never met) keeps nothing of enemy 3, fully revealed on page 1.
TEST_F(CommonListPagingTest, AReusedRowShowsNothingOfItsPreviousPage) {
    enterBase();
    state().enemy_defeat_list[49] = 1;
    // Defeats, captures and a highest level together fill the texts of enemy 3 on page 1, so
    // anything left uncleared would show when the same object is used for enemy 52.
    state().enemy_defeat_list[3] = 25;
    state().enemy_get_list[3] = 2;
    state().enemy_max_level_list[3] = 9;
    openList(1);
    EXPECT_FALSE(game.visible(rowPath(0) + "/Button0"));
    EXPECT_TRUE(game.visible(rowPath(3) + "/Button0"));
    EXPECT_NE(rowText(3, "Text3"), "");
    ASSERT_TRUE(pressFrame("NextPageButton"));
    EXPECT_EQ(rowText(0, "Key"), "49");
    EXPECT_TRUE(game.visible(rowPath(0) + "/Button0"));
    EXPECT_EQ(rowText(0, "Button0"), label(2, 77));

    // What a fresh copy of the template holds before any fill.
    engine::GameObject* fresh = game.game().instantiate(rows().rowTemplate, *game.object(kPanel));
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(rowText(3, "Key"), "52");
    EXPECT_EQ(rowText(3, "Text0"), "?????");
    // "Text0" is missing from these names because a never met enemy shows its placeholder there.
    // The rest must be empty and have the template's font size.
    for (const char* child : {"Text99", "Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8"}) {
        SCOPED_TRACE(child);
        EXPECT_EQ(rowText(3, child), "");
        const engine::Text* reused = rowTextBox(3, child);
        const engine::Text* template_text = fresh->findChild(child)->getComponent<engine::Text>();
        EXPECT_EQ(reused->fontSize, template_text->fontSize);
        EXPECT_TRUE(reused->bestFit);
    }
    EXPECT_FALSE(game.visible(rowPath(3) + "/Button0"));
    // A hidden button still gets its caption, so the caption is checked apart from the visibility.
    EXPECT_EQ(rowText(3, "Button0"), label(2, 77));
    EXPECT_EQ(rowPicture(3), (engine::Sprite{"Common", 0}));
    // The copy was made only for the comparison and belongs to this test, so it is destroyed here.
    game.game().destroy(*fresh);
}

}  // namespace
