/*
 * Presses the buttons of the generic list's rows and checks which page opens, what is rebuilt and
 * what is saved. The list mode decides the outcome: a press reads the row's key text, then either
 * records a detail page in the live state or refills the rows. Most tests start from
 * enterFullSlot(), open a mode and close the list again before the next one, because asking for a
 * list that is already open closes it. The last test runs over the guild instead and follows the
 * shared ending of actions that spend gold.
 */
#include <string>
#include <vector>

#include "battle/Player.h"
#include "screens/CommonScroll2.h"
#include "tests/screens/CommonListFixture.h"

namespace {

class CommonListActionsTest : public CommonListTest {
protected:
    // A slot whose every list has rows: debug play, a priest hero, a defeat
    // in the bestiary, an opened job and a ranking.
    void enterFullSlot() {
        enterSlot();
        state().isDebug = true;
        state().enemy_defeat_list[0] = 1;
        CharacterSave& hero = record(0);
        hero.job_id = 3;
        // The two lists are read in pairs: job 0 has level 0 and job 3 has level 1. They must stay
        // equally long and in the same order.
        hero.job_level_Keys = {0, 3};
        hero.job_level_Vals = {0, 1};
        open("ListBase");
        // The ranking goes into the live state and not into the slot. Its 120 rows fill more than
        // one page, which a later test needs in order to turn the page.
        setRanking(rankingRows(120));
    }
    CommonScroll2& row(int index) { return *game.object(rowPath(index))->getComponent<CommonScroll2>(); }
    engine::Text& key(int index) { return *rowTextBox(index, "Key"); }
};

TEST_F(CommonListActionsTest, DetailsOpenThePageOfTheRowWithTheModeAsItsKind) {
    enterFullSlot();
    for (int mode = 1; mode <= 7; ++mode) {
        SCOPED_TRACE(mode);
        openList(mode);
        // The key text is the row's link to its record, so it is read before the press and
        // compared with the id the page received.
        const std::string first = rowText(0, "Key");
        ASSERT_TRUE(pressRow(0, "Button0"));
        EXPECT_TRUE(live().detailinfo_up);
        EXPECT_EQ(std::to_string(live().detailinfo_id), first);
        EXPECT_EQ(live().detailinfo_kind, mode);
        EXPECT_EQ(live().common_list_status_id, mode);
        EXPECT_EQ(game.scenes().back(), "DetailInfo");
        // The page closes back onto the list, which keeps its mode.
        ASSERT_TRUE(game.press("DetailInfo/DetailInfoPanel/CloseButton"));
        EXPECT_FALSE(live().detailinfo_up);
        EXPECT_EQ(live().common_list_status_id, mode);
        ASSERT_TRUE(pressFrame("CloseButton"));
        EXPECT_FALSE(listOpen());
    }
}

TEST_F(CommonListActionsTest, TheRowItselfOpensThePageOnlyInTheCatalogues) {
    enterFullSlot();
    // Mode 1 has a details button but its row does not open the page, so it belongs with the
    // refusals. Mode 8 follows mode 7, so expecting -1 there also shows that the kind does not
    // outlive the closed page.
    for (const int mode : {0, 1, 2, 3, 4, 5, 6, 7, 8, 13, 15, 22, 23}) {
        SCOPED_TRACE(mode);
        openList(mode);
        ASSERT_TRUE(pressRow(0));
        const bool catalogue = mode >= 2 && mode <= 7;
        EXPECT_EQ(live().detailinfo_up, catalogue);
        EXPECT_EQ(live().detailinfo_kind, catalogue ? mode : -1);
        EXPECT_TRUE(listOpen());
        EXPECT_EQ(live().common_list_status_id, mode);
        if (catalogue) {
            ASSERT_TRUE(game.press("DetailInfo/DetailInfoPanel/CloseButton"));
        }
        ASSERT_TRUE(pressFrame("CloseButton"));
    }
}

// Modes without an action of their own, and the rune buttons outside the
// rune list, only rebuild the page shown: a text spoiled by hand comes back.
TEST_F(CommonListActionsTest, ModesWithoutAnActionOnlyRebuildTheSamePage) {
    enterFullSlot();
    using Handler = void (CommonScroll2::*)();
    struct Case {
        int mode;
        Handler handler;
        const char* what;
    };
    const Case cases[] = {
        {0, &CommonScroll2::choiceAction, "main"},  {8, &CommonScroll2::choiceAction, "main"},
        {15, &CommonScroll2::choiceAction, "main"}, {22, &CommonScroll2::choiceAction, "main"},
        {2, &CommonScroll2::b1Action, "plus"},      {2, &CommonScroll2::b2Action, "minus"},
        {22, &CommonScroll2::b1Action, "plus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + c.what);
        openList(c.mode);
        // A rebuild that went back to the first page would go unnoticed there, so this mode is
        // moved to its second page first.
        if (c.mode == 22) {
            ASSERT_TRUE(pressFrame("NextPageButton"));
        }
        const std::string page = pageLabel();
        const std::vector<std::string> keys = shownKeys();
        const std::size_t scenes = game.scenes().size();
        // The keys look the same with or without a rebuild, so a spoiled text is the proof. The
        // pointer is used again after the handler, which relies on the rows being refilled in
        // place and not replaced.
        engine::Text* spoiled = rowTextBox(0, "Text8");
        spoiled->text = "spoiled";
        (row(0).*c.handler)();
        EXPECT_NE(spoiled->text, "spoiled");
        EXPECT_EQ(pageLabel(), page);
        EXPECT_EQ(shownKeys(), keys);
        EXPECT_FALSE(live().detailinfo_up);
        game.step();
        EXPECT_EQ(game.scenes().size(), scenes);
        ASSERT_TRUE(pressFrame("CloseButton"));
    }
}

TEST_F(CommonListActionsTest, AnUnreadableKeyRunsNothingAndTheListIsRebuilt) {
    enterFullSlot();
    openList(2);
    const std::string first = rowText(0, "Key");
    // The whole text must be a number that fits an int: "12x" is not taken as 12, "1.5" not as 1,
    // and eleven nines overflow. After each refusal the rebuild restores the real key, so the next
    // text starts from a good row.
    for (const char* junk : {"abc", "99999999999", "", "12x", "1.5"}) {
        SCOPED_TRACE(junk);
        key(0).text = junk;
        ASSERT_TRUE(pressRow(0, "Button0"));
        EXPECT_FALSE(live().detailinfo_up);
        EXPECT_EQ(rowText(0, "Key"), first);
    }
    openList(2);  // closes it
    openList(23);
    key(0).text = "abc";
    ASSERT_TRUE(pressRow(0, "Button0"));
    game.step();
    EXPECT_TRUE(listOpen());
    EXPECT_EQ(game.scenes().front(), "ListBase");
}

TEST_F(CommonListActionsTest, APressOnARowThatIsGoneOrHiddenDoesNothing) {
    enterFullSlot();
    openList(2);
    CommonScroll2& hidden = row(0);
    game.object(rowPath(0))->setActive(false);
    // Called directly on a reference taken before the row was hidden, so the handler itself has to
    // notice that its row is not shown.
    hidden.choiceAction();
    EXPECT_FALSE(live().detailinfo_up);
    EXPECT_FALSE(game.visible(rowPath(0)));  // no rebuild showed it again
}

// Over the guild, whose party panel shows the gold.
TEST_F(CommonListActionsTest, TheEndOfASpendingActionRedrawsTheScreenAndSaves) {
    enterSlot();
    state().gold = 500;
    addMember(1, "Bea", 1);
    open("Guild");
    const std::string gold = "Canvas/PartyPanel/GoldPanel/GoldText";
    ASSERT_NE(game.text(gold).find("500"), std::string::npos) << game.text(gold);
    ASSERT_TRUE(game.press("Canvas/JobInvest"));
    ASSERT_EQ(live().common_list_status_id, 9);
    // The guild levels come later; a row is copied by hand for its handlers.
    engine::GameObject* copy = game.game().instantiate(rows().rowTemplate, *game.object(kContent));
    game.step();
    CommonScroll2& handlers = *copy->getComponent<CommonScroll2>();
    // The gold is changed by hand because finishAction does not take it. The caller pays first,
    // and the call then redraws, plays the effect, stores the state and reports whether that
    // worked.
    state().gold = 380;
    Player* bea = member(1);
    ASSERT_NE(bea, nullptr);
    bea->chara.LEVEL = 7;
    EXPECT_TRUE(handlers.finishAction(16, &bea->chara));
    EXPECT_NE(game.text(gold).find("380"), std::string::npos) << game.text(gold);
    EXPECT_EQ(effectsPlayed(16), 1);
    EXPECT_EQ(game.text(std::string(kPanel) + "/CommonText"), "380G");
    EXPECT_TRUE(storedHas("\"gold\":380"));
    // Passing the member's character is what carries the new level into its stored record.
    EXPECT_NE(storedRecord(1).find("\"LEVEL\":7"), std::string::npos);

    state().gold = 120;
    memoryStore().setWritesFail(true);
    // With writes failing, the result is false but the screen still shows 120. The -1 and the null
    // leave out the effect and the member, so the count for effect 16 stays at 1.
    EXPECT_FALSE(handlers.finishAction(-1, nullptr));
    EXPECT_NE(game.text(gold).find("120"), std::string::npos);
    EXPECT_EQ(effectsPlayed(16), 1);
}

}  // namespace
