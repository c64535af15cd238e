/*
 * Checks the screen on which an outing is prepared. A test fills the slot, enters the game and
 * opens an area through the scene switcher, then reads the labels and presses the buttons. Clear
 * records decide which difficulty levels are offered, the switches for laps and the bless live
 * only in the live state, and slime training takes a fee that has to be saved before the stage
 * opens. Where saving matters, the stored texts or state are compared as well as the slot in
 * memory.
 */
#include "adventure/GameStageStart.h"
#include "tables/text/DataName.h"
#include "tables/text/StoreTexts.h"
#include "tests/adventure/AdventureFixture.h"

namespace {

using adventure_test::AdventureTest;

constexpr int kMeadow = 101;  // map 1, three stages
constexpr int kSlimeTraining = 3;

// Adds the steps these tests share: filling in clears, opening the screen for an area, and
// pressing through its difficulty levels. The slot has to be filled before open, since the screen
// reads it on opening.
class GameStageStartTest : public AdventureTest {
protected:
    // Clears of area 101 at the given difficulties, and an investment in it.
    void clearedAt(std::initializer_list<int> levels, int count = 1) {
        // The position in this array is the difficulty level, so levels must lie between 0 and 7.
        std::map<int, int>* by_level[] = {&slot().area_clear_list0, &slot().area_clear_list1,
                                          &slot().area_clear_list2, &slot().area_clear_list3,
                                          &slot().area_clear_list4, &slot().area_clear_list5,
                                          &slot().area_clear_list6, &slot().area_clear_list7};
        for (const int level : levels) (*by_level[level])[kMeadow] = count;
        // The overall count is set to the same number, not to the sum over the levels.
        slot().area_clear_list[kMeadow] = count;
        slot().area_invest_list[kMeadow] = 1;
    }
    // The assertion ends only this helper, not the test that called it, so a test goes on after a
    // failed opening.
    void open(int area) {
        switcher().ToGameStage(area);
        game.step();
        ASSERT_EQ(currentScene(), "GameStageStart");
    }
    // The level before the first press is included, so n presses return n + 1 entries.
    std::vector<int> levelWalk(int presses) {
        std::vector<int> walk{live().game_level};
        for (int i = 0; i < presses; ++i) {
            EXPECT_TRUE(game.press("Canvas/LevelButton"));
            walk.push_back(live().game_level);
        }
        return walk;
    }
    std::string center(const std::string& name) { return game.text("Canvas/CenterPanel/" + name); }
};

// The level 4 left in the live state must not reach an area that offers no choice, so opening puts
// it back to 0. The record labels are emptied, not hidden.
TEST_F(GameStageStartTest, ANeverClearedAreaOffersNoLevelAndShowsOnlyItsNameAndLength) {
    enterGame();
    live().game_level = 4;
    open(kMeadow);
    EXPECT_EQ(game.text("Canvas/TopPanel/Title"), "冒険の準備");
    EXPECT_EQ(center("AreaNameT"), "エリア名");
    EXPECT_EQ(center("AreaName"), "モルヴァーン草原");
    EXPECT_EQ(center("RangeName"), "3日");
    for (const char* name : {"ClearNumT", "ClearNum", "ClearLevelNum", "SoloClearNum", "AreaDefeatNum",
                             "GetNum", "StepNameT", "StepName"}) {
        EXPECT_EQ(center(name), "") << name;
    }
    EXPECT_FALSE(game.visible("Canvas/LevelButton"));
    EXPECT_EQ(live().game_level, 0);
    EXPECT_TRUE(game.visible("Canvas/NextButton"));
    EXPECT_FALSE(game.visible("Canvas/StartButton"));
    EXPECT_FALSE(game.visible("Canvas/UseCoinPanel"));
    EXPECT_EQ(comment(), fairy(DataName::getComment(0, 14, 2)));
    EXPECT_EQ(game.game().timeScale(), 1.0f);
}

TEST_F(GameStageStartTest, ACountedButUninvestedAreaShowsItsRecordsWithoutALevel) {
    clearedAt({0});
    // The helper has just made the investment. Taking it away again leaves an area with clears but
    // no right to a level.
    slot().area_invest_list.erase(kMeadow);
    // The overall count and the count of level 0 are separate records: the screen shows 7 for the
    // first and 1 for the second.
    slot().area_clear_list[kMeadow] = 7;
    slot().soro_area_clear_list[kMeadow] = 2;
    slot().area_defeat_list[kMeadow] = 40;
    slot().enemy_get_list = {{0, 0}, {12, 2}, {30, 1}};
    enterGame();
    open(kMeadow);
    EXPECT_FALSE(game.visible("Canvas/LevelButton"));
    EXPECT_EQ(center("ClearNumT"), "クリア数");
    EXPECT_EQ(center("ClearNum"), "7");
    EXPECT_EQ(center("SoloClearNum"), "2");
    EXPECT_EQ(center("AreaDefeatNum"), "40");
    EXPECT_EQ(center("GetNum"), "3");
    EXPECT_EQ(center("ClearLevelNum"), "1");
}

// Area 0 is given all that opens the levels elsewhere, namely clears at 0 and 1 and an investment.
// It still shows no button, and the level left at 1 falls back to 0.
TEST_F(GameStageStartTest, TheTownSideAreasOfMapZeroRunAtLevelZeroWithoutTheDifficultyLine) {
    slot().area_clear_list[0] = 3;
    slot().area_clear_list0[0] = 3;
    slot().area_clear_list1[0] = 1;
    slot().area_invest_list[0] = 1;
    enterGame();
    live().game_level = 1;
    open(0);
    EXPECT_FALSE(game.visible("Canvas/LevelButton"));
    EXPECT_FALSE(game.visible("Canvas/CenterPanel/ClearLevelNum"));
    EXPECT_FALSE(game.visible("Canvas/CenterPanel/ClearLevelNumT"));
    EXPECT_EQ(live().game_level, 0);
    EXPECT_EQ(center("ClearNum"), "3");
}

// The highest level offered is one above the unbroken run of clears from 0, and never above 5.
// Clears at 0, 1 and 2 open level 3, after which the button returns to 0. Clears at 0 and 2 open
// only level 1, because the gap ends the run. A level carried over from another area is cut to the
// highest one open here, so 5 becomes 3.
TEST_F(GameStageStartTest, LevelsOpenOneAfterAnotherWithoutGapsUpToFive) {
    struct Case {
        std::vector<int> cleared;
        int left_from_elsewhere;
        int at_start;
        std::vector<int> walk;
    };
    const Case cases[] = {
        {{0, 1, 2}, 0, 0, {0, 1, 2, 3, 0}},
        {{0, 1, 2}, 5, 3, {3, 0, 1}},
        {{0, 1, 2, 3, 4, 5}, 0, 0, {0, 1, 2, 3, 4, 5, 0}},
        {{0, 1, 2, 3, 4, 5, 6, 7}, 0, 0, {0, 1, 2, 3, 4, 5, 0}},
        {{0, 2}, 0, 0, {0, 1, 0}},
        {{0}, 0, 0, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "cleared " << c.cleared.size() << " from " << c.left_from_elsewhere);
        // The loop only adds clears, so each case needs a fresh slot; otherwise the full lists of
        // one case would close the gap in a later one.
        restart();
        for (const int level : c.cleared) {
            std::map<int, int>* lists[] = {&slot().area_clear_list0, &slot().area_clear_list1,
                                           &slot().area_clear_list2, &slot().area_clear_list3,
                                           &slot().area_clear_list4, &slot().area_clear_list5,
                                           &slot().area_clear_list6, &slot().area_clear_list7};
            (*lists[level])[kMeadow] = 1;
        }
        slot().area_clear_list[kMeadow] = 1;
        slot().area_invest_list[kMeadow] = 1;
        enterGame();
        live().game_level = c.left_from_elsewhere;
        open(kMeadow);
        ASSERT_TRUE(game.visible("Canvas/LevelButton"));
        EXPECT_EQ(live().game_level, c.at_start);
        // The expected walk includes the starting level, hence one press fewer than its length.
        EXPECT_EQ(levelWalk(static_cast<int>(c.walk.size()) - 1), c.walk);
    }
}

TEST_F(GameStageStartTest, TheLevelButtonNamesTheDifficultyInEitherLanguage) {
    // The language is stored before the restart so that the new run picks it up. The slot is
    // filled after it.
    game.store().setInt("LANGUAGEKEY", 1);
    restart();
    clearedAt({0});
    enterGame();
    open(kMeadow);
    EXPECT_EQ(game.text("Canvas/LevelButton"), "Difficulty\nLV0. Real world");
    ASSERT_TRUE(game.press("Canvas/LevelButton"));
    EXPECT_NE(game.text("Canvas/LevelButton"), "Difficulty\nLV0. Real world");
    EXPECT_EQ(game.text("Canvas/TopPanel/Title"), "Adventure preparation");
}

// Levels without a clear are left out of the line and get no placeholder, so clears at 0 and 2
// read 5/2. The button still stops at level 1, as the clear at 2 lies beyond the gap.
TEST_F(GameStageStartTest, TheDifficultyLineListsEachLevelTheAreaHolds) {
    slot().area_clear_list[kMeadow] = 7;
    slot().area_clear_list0[kMeadow] = 5;
    slot().area_clear_list2[kMeadow] = 2;
    slot().area_invest_list[kMeadow] = 1;
    enterGame();
    open(kMeadow);
    EXPECT_EQ(center("ClearLevelNumT"), "難易度別");
    EXPECT_EQ(center("ClearLevelNum"), "5/2");
    EXPECT_EQ(levelWalk(2), (std::vector<int>{0, 1, 0}));
}

// Two coins are just enough for the button and one is too few.
TEST_F(GameStageStartTest, TheCoinButtonNeedsTheCoinsOfOneLap) {
    for (const int coins : {2, 1}) {
        restart();
        slot().coin = coins;
        enterGame();
        open(kMeadow);
        EXPECT_EQ(game.visible("Canvas/CoinButton"), coins == 2) << coins;
    }
}

// The coin button only opens and closes the panel; the button inside it turns the laps on, and
// both captions must then agree. The bless button sets isUseCoin and leaves the lap captions
// alone. No coin is spent by switching.
TEST_F(GameStageStartTest, TheLapSwitchRelabelsBothLapCaptionsAndTheBlessOnlyItsOwn) {
    enterGame();
    open(kMeadow);
    // Taken before the first press, so that any write to the store by a switch would show at the
    // end.
    const std::vector<std::string> before = storedTexts();
    EXPECT_EQ(game.text("Canvas/CoinButton"), "自動周回OFF");
    EXPECT_EQ(game.text("Canvas/BlessButton"), "祝福OFF");
    ASSERT_TRUE(game.press("Canvas/CoinButton"));
    EXPECT_TRUE(game.visible("Canvas/UseCoinPanel"));
    EXPECT_EQ(game.text("Canvas/UseCoinPanel/CoinText"), "所持コイン:4");
    EXPECT_EQ(game.text("Canvas/UseCoinPanel/UseCoinPanelText"), DataName::getComment(0, 27, 0));
    EXPECT_EQ(game.text("Canvas/UseCoinPanel/AutoRestartButton"), "自動周回OFF");

    ASSERT_TRUE(game.press("Canvas/UseCoinPanel/AutoRestartButton"));
    EXPECT_TRUE(live().isAutoRestart);
    EXPECT_EQ(game.text("Canvas/CoinButton"), "自動周回ON");
    EXPECT_EQ(game.text("Canvas/UseCoinPanel/AutoRestartButton"), "自動周回ON");

    ASSERT_TRUE(game.press("Canvas/BlessButton"));
    EXPECT_TRUE(live().isUseCoin);
    EXPECT_EQ(game.text("Canvas/BlessButton"), "祝福ON");
    EXPECT_EQ(game.text("Canvas/CoinButton"), "自動周回ON");
    EXPECT_EQ(game.text("Canvas/UseCoinPanel/AutoRestartButton"), "自動周回ON");

    ASSERT_TRUE(game.press("Canvas/CoinButton"));
    EXPECT_FALSE(game.visible("Canvas/UseCoinPanel"));
    EXPECT_EQ(slot().coin, 4);
    EXPECT_EQ(storedTexts(), before) << "the switches are not saved";
}

// The state follows the caption directly, without a space, and the expected texts hold to that.
TEST_F(GameStageStartTest, InEnglishTheCaptionsRunOnIntoTheirState) {
    game.store().setInt("LANGUAGEKEY", 1);
    restart();
    enterGame();
    open(kMeadow);
    EXPECT_EQ(game.text("Canvas/CoinButton"), "Auto RestartOFF");
    EXPECT_EQ(game.text("Canvas/BlessButton"), "BLESSOFF");
    ASSERT_TRUE(game.press("Canvas/BlessButton"));
    EXPECT_EQ(game.text("Canvas/BlessButton"), "BLESSON");
    EXPECT_EQ(game.text("Canvas/CoinButton"), "Auto RestartOFF");
}

// Opening the screen clears what an earlier outing left behind and works out the last stage,
// counted from 0: three stages give 2. The way back depends on the map number, with map 1 leading
// to the map and map 0 to the departure screen.
TEST_F(GameStageStartTest, TheOutingOptionsStartClearedAndTheButtonsLeadOn) {
    enterGame();
    TempObject& to = live();
    to.isSolo = to.isBless = to.isUseCoin = to.isAutoRestart = true;
    to.temp_defeat_num = 9;
    to.setMapNo(1);
    open(kMeadow);
    EXPECT_FALSE(to.isSolo || to.isBless || to.isUseCoin || to.isAutoRestart);
    EXPECT_EQ(to.temp_defeat_num, 0);
    EXPECT_EQ(to.last_stage_no, 2);
    EXPECT_EQ(to.stage_no, 0);
    ASSERT_TRUE(game.press("Canvas/ReturnButton"));
    EXPECT_EQ(currentScene(), "Map");

    open(kMeadow);
    ASSERT_TRUE(game.press("Canvas/NextButton"));
    EXPECT_EQ(currentScene(), "GameStage");

    to.setMapNo(0);
    open(0);
    ASSERT_TRUE(game.press("Canvas/ReturnButton"));
    EXPECT_EQ(currentScene(), "Departure");
}

// With no record yet the fee is 0, so the 1000 gold stays whole and the challenge still starts.
TEST_F(GameStageStartTest, SlimeTrainingChargesItsRecordAndAFreeFirstStart) {
    enterGame();
    open(kSlimeTraining);
    EXPECT_FALSE(game.visible("Canvas/NextButton"));
    EXPECT_FALSE(game.visible("Canvas/LevelButton"));
    EXPECT_FALSE(game.visible("Canvas/CoinButton"));
    EXPECT_EQ(game.text("Canvas/StartButton"), "挑戦する\n0G");
    EXPECT_EQ(game.text("Canvas/CenterPanel/AreaDefeatNumT"), "MAX訓練スラ数");
    EXPECT_EQ(game.text("Canvas/CenterPanel/AreaDefeatNum"), "0");
    EXPECT_EQ(game.text("Canvas/CenterPanel/GetNum"), "");
    ASSERT_TRUE(game.press("Canvas/StartButton"));
    EXPECT_EQ(currentScene(), "GameStage");
    EXPECT_EQ(slot().gold, 1000);
    EXPECT_EQ(storedState().gold, 1000);
}

TEST_F(GameStageStartTest, SlimeTrainingShortOfGoldSpendsAndStoresNothing) {
    // The fee is 100 gold for each slime of the record: 12 make 1200, and 1199 is one short.
    slot().max_slime_defeat = 12;
    slot().gold = 1199;
    enterGame();
    open(kSlimeTraining);
    EXPECT_EQ(game.text("Canvas/StartButton"), "挑戦する\n1200G");
    const std::vector<std::string> before = storedTexts();
    ASSERT_TRUE(game.press("Canvas/StartButton"));
    EXPECT_EQ(currentScene(), "GameStageStart");
    EXPECT_EQ(comment(), fairy("お金が足りませんよ！"));
    EXPECT_EQ(slot().gold, 1199);
    EXPECT_EQ(storedTexts(), before);

    // The slot is topped up while the screen is open, so the press must check the gold anew. It
    // leaves 1500 - 1200 = 300, and that is also what the store holds.
    slot().gold = 1500;
    ASSERT_TRUE(game.press("Canvas/StartButton"));
    EXPECT_EQ(currentScene(), "GameStage");
    EXPECT_EQ(storedState().gold, 300);
}

// A record of 2 costs 200 gold. The fee is taken before the save is known to work, so a failure
// has to put it back and keep the player on this screen.
TEST_F(GameStageStartTest, AFeeWhoseSaveFailsIsGivenBackAndTheScreenStays) {
    slot().max_slime_defeat = 2;
    enterGame();
    open(kSlimeTraining);
    memory().failNextFlush();
    ASSERT_TRUE(game.press("Canvas/StartButton"));
    EXPECT_EQ(currentScene(), "GameStageStart");
    EXPECT_EQ(comment(), fairy(StoreTexts::saveFailed(0)));
    EXPECT_EQ(slot().gold, 1000);
    // Throws away writes that never got flushed, so the next line reads only what the store really
    // kept.
    memory().dropUnflushed();
    EXPECT_EQ(storedState().gold, 1000);
}

}  // namespace
