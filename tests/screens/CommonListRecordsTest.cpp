/*
 * Checks the two record modes of the common list, the bestiary (1) and the area record (0),
 * against the slot's counters. Tests write defeats, captures, levels and clears into the slot,
 * open "ListBase" and then the list, and compare row texts with the enemy and area tables. The
 * bestiary lists every enemy and reveals each one by its counters, while the area record leaves
 * out areas that were not cleared. Debug play lifts both limits. Some tests also follow the
 * Details button to the enemy's page and back.
 */
#include <string>
#include <vector>

#include "tables/enemies/DataEnemy.h"
#include "tables/stages/DataStage.h"
#include "tests/screens/CommonListFixture.h"

namespace {

constexpr int kBestiary = 1;
constexpr int kAreaRecord = 0;

class CommonListRecordsTest : public CommonListTest {
protected:
    // The row of `key` on the page shown, or -1.
    int rowOfKey(const std::string& key) {
        const std::vector<std::string> keys = shownKeys();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] == key) return static_cast<int>(i);
        }
        return -1;
    }
    // Counts from the page now shown to the last one and leaves the list there, so a test that
    // needs the first page has to read it beforehand. The loop ends when the next button is gone,
    // and also when pressing it fails, so a stuck button cannot keep it running.
    std::vector<int> rowsPerPage() {
        std::vector<int> pages;
        for (;;) {
            pages.push_back(static_cast<int>(shownKeys().size()));
            if (!frameShows("NextPageButton")) return pages;
            if (!pressFrame("NextPageButton")) return pages;
        }
    }
    // Six question marks stand for a single value that is still hidden. The name of an enemy never
    // defeated is a different placeholder with five, so the two must not be mixed up in the
    // expectations.
    static std::string hidden() { return "??????"; }
};

TEST_F(CommonListRecordsTest, ANewSlotsBestiaryIsAllPlaceholdersOnFourPages) {
    enterBase();
    openList(kBestiary);
    // On the first page the row index equals the enemy number, because enemies count from 0 and
    // the page holds 0 to 48. The tests below use the one for the other.
    for (int row = 0; row < 49; ++row) {
        ASSERT_EQ(rowText(row, "Text0"), "?????") << row;
        ASSERT_EQ(rowText(row, "Text99"), "") << row;
        ASSERT_FALSE(game.visible(rowPath(row) + "/Button0")) << row;
        ASSERT_EQ(rowPicture(row), (engine::Sprite{"Common", 0})) << row;
    }
    // 49 + 50 + 50 + 36 makes 185 rows: even enemies never met take a place, so the page count
    // does not depend on progress.
    EXPECT_EQ(rowsPerPage(), (std::vector<int>{49, 50, 50, 36}));
}

TEST_F(CommonListRecordsTest, DefeatsRevealAnEnemyStepByStep) {
    const int enemy = 12;
    // Expected texts come from the table itself: column 3 is the name, 8 the class looked up for
    // the race, 4 the HP and 1 the picture. A change of the enemy's data therefore needs no change
    // here.
    const EnemyRecord row = DataEnemy::getEnemyData(0, enemy);
    const std::string name = row[3];
    const std::string race = "種族:" + DataEnemy::getEnemyClassData(0, std::stoi(row[8]))[2];
    const std::string hp = "HP:" + row[4];
    const std::string total = "総合力:" + std::to_string(DataEnemy::getEnemyTotal(0, enemy));
    struct Case {
        int defeats;
        std::string text0, text1, text2, text6;
    };
    const Case cases[] = {
        {1, hidden(), "種族:" + hidden(), "HP:" + hidden(), "総合力:" + hidden()},
        {2, name, "種族:" + hidden(), "HP:" + hidden(), "総合力:" + hidden()},
        {5, name, race, "HP:" + hidden(), "総合力:" + hidden()},
        {10, name, race, hp, "総合力:" + hidden()},
        {20, name, race, hp, total},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.defeats);
        // Each case starts from a new slot, and the count is written before the scene and list
        // open, so nothing revealed by an earlier case carries over.
        restart();
        enterSlot();
        state().enemy_defeat_list[enemy] = c.defeats;
        open("ListBase");
        openList(kBestiary);
        // These parts do not depend on the step: one defeat is enough for the number, the defeat
        // count, the picture and the Details button. The capture text stays empty because this
        // enemy was never captured.
        EXPECT_EQ(rowText(enemy, "Text99"), "No.12");
        EXPECT_EQ(rowText(enemy, "Text0"), c.text0);
        EXPECT_EQ(rowText(enemy, "Text1"), c.text1);
        EXPECT_EQ(rowText(enemy, "Text2"), c.text2);
        EXPECT_EQ(rowText(enemy, "Text3"), "");
        EXPECT_EQ(rowText(enemy, "Text6"), c.text6);
        EXPECT_EQ(rowText(enemy, "Text7"), "撃破数:" + std::to_string(c.defeats));
        EXPECT_TRUE(game.visible(rowPath(enemy) + "/Button0"));
        EXPECT_EQ(rowText(enemy, "Button0"), "詳細");
        EXPECT_EQ(rowPicture(enemy), (engine::Sprite{"Enemy1", std::stoi(row[1])}));
    }
}

TEST_F(CommonListRecordsTest, CapturesRevealButANeverDefeatedEnemyStaysAPlaceholder) {
    enterSlot();
    // Three enemies separate the counters. Enemy 5 is captured but never defeated, enemy 6 is
    // captured twice and defeated once, and enemy 7 is defeated once with a highest level of 12.
    // One defeat alone would keep even the name hidden, so what enemy 6 shows comes from its
    // captures.
    state().enemy_get_list[5] = 1;
    state().enemy_get_list[6] = 2;
    state().enemy_defeat_list[6] = 1;
    state().enemy_defeat_list[7] = 1;
    state().enemy_max_level_list[7] = 12;
    open("ListBase");
    openList(kBestiary);
    EXPECT_EQ(rowText(5, "Text0"), "?????");
    EXPECT_EQ(rowText(5, "Text3"), "");
    EXPECT_FALSE(game.visible(rowPath(5) + "/Button0"));
    // Captured and defeated: everything shows, with the captures.
    EXPECT_EQ(rowText(6, "Text0"), DataEnemy::getEnemyData(0, 6)[3]);
    EXPECT_EQ(rowText(6, "Text3"), "捕獲数:2");
    EXPECT_EQ(rowText(6, "Text6"), "総合力:" + std::to_string(DataEnemy::getEnemyTotal(0, 6)));
    // The highest level met follows the total, shown or not.
    EXPECT_EQ(rowText(7, "Text6"), "総合力:" + hidden() + "/MAX Lv12");
}

TEST_F(CommonListRecordsTest, DebugRevealsEveryEnemyWithItsButtonInEnglish) {
    enterSlot(1);
    state().isDebug = true;
    open("ListBase");
    openList(kBestiary);
    // No counter is set in this slot, so the name shows through debug play alone, and the counts
    // are printed as 0 instead of being left empty.
    EXPECT_EQ(rowText(0, "Text0"), DataEnemy::getEnemyData(1, 0)[3]);
    EXPECT_EQ(rowText(0, "Text3"), "Captures count:0");
    EXPECT_EQ(rowText(0, "Text7"), "Defeats count:0");
    EXPECT_EQ(rowText(0, "Button0"), "Details");
    for (int row = 0; row < 49; ++row) ASSERT_TRUE(game.visible(rowPath(row) + "/Button0")) << row;
}

TEST_F(CommonListRecordsTest, DetailsOpensTheEnemysPageAndItsCloseButtonReturnsToTheList) {
    enterSlot();
    state().enemy_defeat_list[12] = 3;
    open("ListBase");
    openList(kBestiary);
    // Row 12 has to be scrolled into view before its button can take a press.
    scrollTo(12);
    ASSERT_TRUE(pressRow(12, "Button0"));
    EXPECT_TRUE(live().detailinfo_up);
    EXPECT_EQ(live().detailinfo_id, 12);
    EXPECT_EQ(live().detailinfo_kind, 1);
    // The list keeps its mode while the enemy's page lies on top. That is what lets the close
    // button lead back to the same bestiary.
    EXPECT_EQ(live().common_list_status_id, kBestiary);
    EXPECT_EQ(game.scenes().back(), "DetailInfo");
    // The page covers the whole list: the row takes no second press.
    EXPECT_FALSE(game.pressable(rowPath(12) + "/Button0"));
    ASSERT_TRUE(game.press("DetailInfo/DetailInfoPanel/CloseButton"));
    EXPECT_FALSE(live().detailinfo_up);
    EXPECT_EQ(live().detailinfo_kind, -1);
    EXPECT_EQ(game.scenes().back(), "CommonList");
    EXPECT_EQ(live().common_list_status_id, kBestiary);
}

TEST_F(CommonListRecordsTest, TheRowItselfOnlyRebuildsTheSamePageInTheBestiary) {
    enterSlot();
    state().enemy_defeat_list[52] = 3;
    open("ListBase");
    openList(kBestiary);
    ASSERT_TRUE(pressFrame("NextPageButton"));
    const std::vector<std::string> page = shownKeys();
    // The slot changes while the list is open. Page 2 starts with enemy 49, so its row 2 is enemy
    // 51, and pressing that row must redraw the page from the new count without turning it or
    // opening the details.
    state().enemy_defeat_list[51] = 1;
    ASSERT_TRUE(pressRow(2));
    EXPECT_EQ(pageLabel(), "2/4");
    EXPECT_EQ(shownKeys(), page);
    EXPECT_FALSE(live().detailinfo_up);
    // Rebuilt from the changed slot: enemy 51 now shows its button.
    EXPECT_TRUE(game.visible(rowPath(2) + "/Button0"));
}

TEST_F(CommonListRecordsTest, ANewSlotHasNoAreaRecord) {
    enterBase();
    openList(kAreaRecord);
    EXPECT_TRUE(shownKeys().empty());
    EXPECT_EQ(pageLabel(), "1/1");
}

TEST_F(CommonListRecordsTest, AreaRowsShowTheirClearsByDifficultyWithoutGaps) {
    enterSlot();
    // The first counter holds all clears, 4, and the numbered ones split them by difficulty, 3 and
    // 1, which "Text7" joins as "3/1".
    state().area_clear_list[101] = 4;
    state().area_clear_list0[101] = 3;
    state().area_clear_list1[101] = 1;
    state().area_clear_list[103] = 3;
    state().area_clear_list0[103] = 2;
    // Only the first and the last difficulty have clears here. The two zeros between them are
    // dropped with their slashes, so the text reads "2/1" and not "2/0/0/1".
    state().area_clear_list3[103] = 1;
    state().soro_area_clear_list[103] = 2;
    state().area_defeat_list[103] = 57;
    // The training ground, on map 0: no difficulty text however it was cleared.
    state().area_clear_list[0] = 3;
    state().area_clear_list0[0] = 2;
    state().area_clear_list1[0] = 1;
    // An area without stages is not listed, cleared or not.
    state().area_clear_list[102] = 1;
    open("ListBase");
    openList(kAreaRecord);
    // Area 102 is cleared but missing, and area 0 is listed although its difficulty text ends
    // right after the colon.
    ASSERT_EQ(shownKeys(), (std::vector<std::string>{"0", "101", "103"}));
    EXPECT_EQ(rowText(0, "Text0"), "王国訓練場");
    EXPECT_EQ(rowText(0, "Text7"), "難易度別:");
    EXPECT_EQ(rowText(1, "Text7"), "難易度別:3/1");
    EXPECT_EQ(rowText(2, "Text0"), "ゴブリンの洞窟");
    EXPECT_EQ(rowText(2, "Text1"), "クリア数:3");
    EXPECT_EQ(rowText(2, "Text2"), "冒険日数:4日");
    EXPECT_EQ(rowText(2, "Text3"), "一人旅数:2");
    EXPECT_EQ(rowText(2, "Text6"), "最大撃破数:57");
    EXPECT_EQ(rowText(2, "Text7"), "難易度別:2/1");
    EXPECT_EQ(rowText(2, "Text99"), "");
    EXPECT_EQ(rowPicture(2), (engine::Sprite{"Area", 3}));
    EXPECT_FALSE(game.visible(rowPath(2) + "/Button0"));
}

TEST_F(CommonListRecordsTest, EnglishDaysEndInASlashAndDebugShowsEveryArea) {
    enterSlot(1);
    state().area_clear_list[107] = 1;
    open("ListBase");
    openList(kAreaRecord);
    ASSERT_EQ(shownKeys(), (std::vector<std::string>{"107"}));
    EXPECT_EQ(rowText(0, "Text2"), "Adv days:5/");
    ASSERT_TRUE(pressFrame("CloseButton"));
    state().isDebug = true;
    openList(kAreaRecord);
    // The first two pages take 49 + 50 = 99 rows, and the third takes the rest of the table. The
    // expectation has exactly three pages, so it holds for a table of 100 to 149 areas.
    EXPECT_EQ(rowsPerPage(), (std::vector<int>{49, 50, static_cast<int>(DataStage::kAreaRows) - 99}));
}

}  // namespace
