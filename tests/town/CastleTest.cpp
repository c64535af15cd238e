/*
 * Drives the castle scene as a player would and checks the king's speech, the promotions and their
 * rewards. Each test enters a slot, sets the saved state, opens the scene and then presses buttons
 * by their path. State has to be set before the scene opens, because its start already decides
 * which panels, texts and overdue rewards appear. Results are read in three places: the texts on
 * screen, the live state and the store, which can differ until a save has gone through.
 */
#include "tables/rules/DataCount.h"
#include "tests/town/TownFixture.h"
#include "town/Castle.h"

namespace {

using CastleTest = TownTest;

constexpr int kKing = 2;
constexpr int kPromotionEffect = 11;

// Entry 0 of the king's group is the prefix of his lines, so the expected balloon is entry 0
// followed by the wanted entry.
std::string kingSays(int entry, int language = 0) {
    return DataName::getComment(language, kKing, 0) + DataName::getComment(language, kKing, entry);
}

// Column 4 of a grade's row is the reward text; the tests below read the salary from column 1 and
// the grade's name from column 2.
std::string rewardText(int grade, int language = 0) { return DataCount::getCountData(language, grade)[4]; }

TEST_F(CastleTest, AFirstVisitGivesTheSpeechTheStoryStepAndAPurseStoredOnlyByTheTown) {
    struct Case {
        int gold_before, gold_after;
    };
    // An empty purse is filled to 100, while one that already holds 250 gets nothing.
    for (const Case c : {Case{0, 100}, Case{250, 250}}) {
        SCOPED_TRACE(c.gold_before);
        // Each case needs a fresh game: the first one ends with a stored slot and game_point 1,
        // which would fail the empty-store check and skip the speech in the second.
        restart();
        enterSlot();
        state().gold = c.gold_before;
        open("Castle");
        EXPECT_EQ(state().game_point, 1);
        EXPECT_EQ(state().gold, c.gold_after);
        EXPECT_TRUE(game.game().find<Castle>()->isFIRST);
        EXPECT_TRUE(game.visible("Canvas/KingPanel"));
        EXPECT_FALSE(game.visible("Canvas/ReportPanel"));
        EXPECT_FALSE(game.visible("Canvas/BottomPanel"));
        EXPECT_EQ(game.text("Canvas/KingPanel/Comment"), kingSays(1));
        EXPECT_EQ(lastMusic(), 3);
        // The visit has changed the state in memory, but nothing is written until the town starts.
        EXPECT_EQ(storedSlot(), "");

        // Return is also the way out of the speech; the town's start stores the visit.
        ASSERT_TRUE(game.press("Canvas/NextButton"));
        EXPECT_EQ(currentScene(), "Town");
        EXPECT_TRUE(storedHas("\"game_point\":1"));
        EXPECT_TRUE(storedHas("\"gold\":" + std::to_string(c.gold_after)));
    }
}

TEST_F(CastleTest, NinePressesRaiseOneGradeEachSavingEveryStepWithTheRewardsInOrder) {
    enterSlot();
    state().game_point = 1;
    // Enough defeats for all nine thresholds, so the presses below need no further setup.
    state().defeat_num = 250000;
    open("Castle");
    EXPECT_FALSE(game.visible("Canvas/KingPanel"));
    // Entry 2 has several alternatives and one is drawn, so the greeting only has to equal one of
    // them behind the speaker's prefix.
    const std::vector<std::string> greetings = alternatives(kKing, 2);
    const std::string greeting = game.text("Canvas/BottomPanel/Comment");
    EXPECT_NE(std::find_if(greetings.begin(), greetings.end(),
                           [&](const std::string& g) { return greeting == comment(kKing, 0) + g; }),
              greetings.end())
        << greeting;

    // Grades 6 to 9 carry no reward; their balloon still ends in the line break that comes before
    // the empty text.
    const std::string rewards[] = {
        rewardText(1), rewardText(2), rewardText(3), rewardText(4), rewardText(5), "", "", "", ""};
    for (int grade = 1; grade <= 9; ++grade) {
        SCOPED_TRACE(grade);
        ASSERT_TRUE(game.press("Canvas/ReportPanel/Report"));
        EXPECT_EQ(state().count_class, grade);
        EXPECT_TRUE(storedHas("\"count_class\":" + std::to_string(grade)));
        // The count runs on across the loop: one effect per press makes it equal to the grade just
        // reached.
        EXPECT_EQ(effectsPlayed(kPromotionEffect), grade);
        EXPECT_EQ(game.text("Canvas/BottomPanel/Comment"), kingSays(3) + "\n" + rewards[grade - 1]);
        EXPECT_EQ(game.text("Canvas/ReportPanel/Count"), DataCount::getCountData(0, grade)[2]);
        EXPECT_EQ(game.text("Canvas/ReportPanel/Saraly"), DataCount::getCountData(0, grade)[1]);
    }
    // What the five rewarded grades handed out: weapons 10 and 15, items 9 and 10. count_list
    // marks grades 1 to 5 as paid, which keeps a later start from paying them again.
    EXPECT_EQ(state().have_weapon_list[10], 1);
    EXPECT_EQ(state().have_weapon_list[15], 1);
    EXPECT_EQ(state().have_item_list[9], 1);
    EXPECT_EQ(state().have_item_list[10], 1);
    for (int key = 1; key <= 5; ++key) EXPECT_EQ(state().count_list[key], 1) << key;

    // The top grade: no button, the top-grade text, no reward line.
    EXPECT_FALSE(game.visible("Canvas/ReportPanel/Report"));
    EXPECT_EQ(game.text("Canvas/ReportPanel/NextDefeatNum"), "現在の最高等級");
    EXPECT_EQ(game.text("Canvas/ReportPanel/NextRewardLabel"), "");
    EXPECT_EQ(game.text("Canvas/ReportPanel/NextReward"), "");

    // The next visit opens on the top-grade notice.
    open("Castle");
    EXPECT_EQ(game.text("Canvas/BottomPanel/Comment"), kingSays(4));
    EXPECT_FALSE(game.visible("Canvas/ReportPanel/Report"));
}

TEST_F(CastleTest, TheButtonShowsFromTheThresholdOnAndPromotes) {
    // One defeat below the first threshold of 100 and exactly on it: the texts are the same in
    // both cases, and only the button differs.
    for (const int defeats : {99, 100}) {
        SCOPED_TRACE(defeats);
        restart();
        enterSlot();
        state().game_point = 1;
        state().defeat_num = defeats;
        open("Castle");
        EXPECT_EQ(game.text("Canvas/ReportPanel/NextDefeatNum"), "100");
        EXPECT_EQ(game.text("Canvas/ReportPanel/DefeatNum"), std::to_string(defeats));
        EXPECT_EQ(game.text("Canvas/ReportPanel/NextReward"), rewardText(1));
        EXPECT_EQ(game.pressable("Canvas/ReportPanel/Report"), defeats == 100);
        if (defeats == 100) {
            ASSERT_TRUE(game.press("Canvas/ReportPanel/Report"));
            EXPECT_EQ(state().count_class, 1);
        }
    }
}

TEST_F(CastleTest, AGradeMissingItsRewardsGetsThemSilentlyAtStart) {
    enterSlot();
    state().game_point = 1;
    // Grade 5 with only key 1 marked as paid, so the start has to make up keys 2 to 5. Weapon 15
    // then goes from 2 to 3.
    state().count_class = 5;
    state().count_list = {{0, 0}, {1, 1}};
    state().have_weapon_list = {{0, 1}, {15, 2}};
    open("Castle");
    for (int key = 1; key <= 5; ++key) EXPECT_EQ(state().count_list[key], 1) << key;
    // count() looks the key up without creating it, as indexing a standard map would.
    EXPECT_EQ(state().have_weapon_list.count(10), 0u);  // key 1 was given before
    EXPECT_EQ(state().have_weapon_list[15], 3);
    EXPECT_EQ(state().have_item_list[9], 1);
    EXPECT_EQ(state().have_item_list[10], 1);
    // The reward mark would appear in the balloon after a promotion by button; rewards made up at
    // the start give neither text nor effect.
    EXPECT_EQ(game.text("Canvas/BottomPanel/Comment").find("[報酬]"), std::string::npos);
    EXPECT_EQ(effectsPlayed(kPromotionEffect), 0);
}

TEST_F(CastleTest, TheParadeLineFollowsTheCounterOnlyWithInvestmentNine) {
    struct Case {
        int monst_out, entry;
    };
    // The cases sit on both sides of a step: 10 still gives entry 5 and 11 gives entry 6, 90 gives
    // entry 10 and 91 gives entry 11. Past 100 the line stays at entry 11.
    for (const Case c : {Case{10, 5}, Case{11, 6}, Case{90, 10}, Case{91, 11}, Case{101, 11}}) {
        SCOPED_TRACE(c.monst_out);
        restart();
        enterSlot();
        state().game_point = 1;
        state().monst_out = c.monst_out;
        state().invest_list[9] = 1;
        open("Castle");
        EXPECT_TRUE(game.visible("Canvas/ReportPanel/MonPareLabel"));
        EXPECT_EQ(game.text("Canvas/ReportPanel/MonPare"), comment(kKing, c.entry));
    }
    // The same visit without investment 9: label and line are both hidden.
    restart();
    enterSlot();
    state().game_point = 1;
    open("Castle");
    EXPECT_FALSE(game.visible("Canvas/ReportPanel/MonPareLabel"));
    EXPECT_FALSE(game.visible("Canvas/ReportPanel/MonPare"));
}

TEST_F(CastleTest, TheTopGradePromotesNoFurtherEvenWhenTheButtonIsThere) {
    // Grade 9 is the top; 12 lies beyond it and has to be treated the same way.
    for (const int grade : {9, 12}) {
        SCOPED_TRACE(grade);
        restart();
        enterSlot();
        state().game_point = 1;
        state().count_class = grade;
        // Far more defeats than any promotion above needed, so a shortage of them cannot be what
        // stops this one.
        state().defeat_num = 2000000000;
        open("Castle");
        EXPECT_TRUE(game.game().find<Castle>()->COUNT_MAX);
        EXPECT_EQ(game.text("Canvas/BottomPanel/Comment"), kingSays(4));
        // A scene that kept the button on screen still cannot promote past the top.
        game.object("Canvas/ReportPanel/Report")->setActive(true);
        ASSERT_TRUE(game.press("Canvas/ReportPanel/Report"));
        EXPECT_EQ(state().count_class, grade);
        EXPECT_EQ(effectsPlayed(kPromotionEffect), 0);
    }
}

TEST_F(CastleTest, AFailedSaveKeepsTheGradeAndSaysSo) {
    enterSlot();
    state().game_point = 1;
    state().defeat_num = 100;
    open("Castle");
    // Armed after the scene has opened, so that the failure hits the save made by the press. It
    // covers one flush only, which is why the second press below succeeds.
    memoryStore().failNextFlush();
    ASSERT_TRUE(game.press("Canvas/ReportPanel/Report"));
    // The grade is put back when the save fails, so memory and store agree and the panel still
    // shows grade 0.
    EXPECT_EQ(state().count_class, 0);
    EXPECT_EQ(storedSlot(), "");
    EXPECT_EQ(game.text("Canvas/BottomPanel/Comment"), comment(kKing, 0) + StoreTexts::saveFailed(0));
    EXPECT_EQ(game.text("Canvas/ReportPanel/Count"), DataCount::getCountData(0, 0)[2]);
    EXPECT_EQ(effectsPlayed(kPromotionEffect), 0);
    // The next press tries again.
    ASSERT_TRUE(game.press("Canvas/ReportPanel/Report"));
    EXPECT_EQ(state().count_class, 1);
}

TEST_F(CastleTest, EnglishCaptionsAndTheKingsLines) {
    enterSlot(1);
    state().game_point = 1;
    // Above the first threshold of 100, so the report button is there to be read and pressed.
    state().defeat_num = 120;
    open("Castle");
    EXPECT_EQ(game.text("Canvas/TopPanel/Title"), "Morvane Castle");
    EXPECT_EQ(game.text("Canvas/ReportPanel/DefeatLabel"), "Current defeat count");
    EXPECT_EQ(game.text("Canvas/ReportPanel/SaralyLabel"), "Adventurer Monthly sallary");
    EXPECT_EQ(game.text("Canvas/ReportPanel/Report"), "Report the results of the war");
    EXPECT_EQ(game.text("Canvas/ReportPanel/Count"), "10th:Bell wing Adventurer");
    EXPECT_EQ(game.text("Canvas/NextButton"), "Return");
    ASSERT_TRUE(game.press("Canvas/ReportPanel/Report"));
    EXPECT_EQ(game.text("Canvas/BottomPanel/Comment"), kingSays(3, 1) + "\n" + "[Reward] Copper sword");
}

}  // namespace
