/*
 * Drives the smith's scene through its button paths and checks the spoken line, the panels, the
 * amounts and what reaches the store. Tests that need special amounts enter a slot, edit state()
 * and only then open the scene. The list overlay is observed through the shared TempObject, whose
 * flag and mode id tell whether a list is up and for which service. Trades are checked in three
 * places: the live state, the stored text and the count of effects played.
 */
#include "tests/town/TownFixture.h"

namespace {

class SmithTest : public TownTest {
protected:
    std::string says() { return game.text("Canvas/BottomPanel/Comment"); }
    // The result of find is dereferenced unchecked, so a TempObject must exist when this is
    // called.
    TempObject& live() { return *game.game().find<TempObject>(); }
};

// The speaker number passed to comment() for this keeper's lines.
constexpr int kSmith = 7;
// Counted after crystal sales and coin exchanges alike.
constexpr int kTradeEffect = 17;

TEST_F(SmithTest, TheGreetingAndTheCaptionsInBothLanguages) {
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language);
        restart();
        enter("Smith", language);
        // On entry two entries are joined, 0 and then 1. Later answers replace the whole text with
        // a single entry.
        EXPECT_EQ(says(), comment(kSmith, 0, language) + comment(kSmith, 1, language));
        EXPECT_EQ(game.text("Canvas/TopPanel/Title"), label(5, 15, language));
        EXPECT_EQ(game.text("Canvas/GreaveRune"), label(13, 0, language));
        EXPECT_EQ(game.text("Canvas/SellCrysyal"), label(13, 2, language));
        EXPECT_EQ(game.text("Canvas/ChangeCoin"), label(2, 182, language));
        EXPECT_EQ(game.text("Canvas/CrystalPanel/Change03"), label(13, 5, language));
        EXPECT_EQ(game.text("Canvas/NextButton"), label(2, 11, language));
        EXPECT_FALSE(game.visible("Canvas/CrystalPanel"));
        EXPECT_FALSE(game.visible("Canvas/CoinPanel"));
        EXPECT_EQ(lastMusic(), 17);
    }
    // The loop ends with language 1, so this literal pins the English greeting without going
    // through comment(), the lookup used above.
    EXPECT_EQ(says(), "Dwarven Craftsman\nWhat is it like?");
}

TEST_F(SmithTest, RuneCarvingOpensTheRuneListOnlyWithACarvedRune) {
    struct Case {
        std::map<int, int> carved;
        bool opens;
    };
    // An id at level 0 is not carved, so the first case is refused. One id above 0 is enough, and
    // id 0 counts too when its level is 2.
    for (const Case& c : {Case{{{0, 0}}, false}, Case{{{0, 0}, {10, 1}}, true}, Case{{{0, 2}}, true}}) {
        restart();
        enterSlot();
        state().rune_level_list = c.carved;
        open("Smith");
        ASSERT_TRUE(game.press("Canvas/GreaveRune"));
        game.step();
        EXPECT_EQ(says(), comment(kSmith, c.opens ? 7 : 6));
        EXPECT_EQ(live().common_list_up, c.opens);
        // The mode id is 11 for the rune list and stays -1 when no list opens.
        EXPECT_EQ(live().common_list_status_id, c.opens ? 11 : -1);
    }
}

TEST_F(SmithTest, TheEnhancementEntriesShowWithTheirInvestmentsAndOpenTheirModes) {
    enterSlot();
    // Investments 4 to 7 reveal WeaponUp, ArmorUp, HeadUp and LegUp. The list mode each one opens
    // is the index plus 13: investment 6 gives mode 19.
    state().invest_list[4] = 1;
    state().invest_list[6] = 1;
    open("Smith");
    EXPECT_TRUE(game.visible("Canvas/WeaponUp"));
    EXPECT_FALSE(game.visible("Canvas/ArmorUp"));
    EXPECT_TRUE(game.visible("Canvas/HeadUp"));
    EXPECT_FALSE(game.visible("Canvas/LegUp"));
    ASSERT_TRUE(game.press("Canvas/HeadUp"));
    game.step();
    EXPECT_EQ(live().common_list_status_id, 19);
    EXPECT_EQ(says(), comment(kSmith, 8));
    // A second entry while the list is open only closes it.
    ASSERT_TRUE(game.press("Canvas/WeaponUp"));
    game.step();
    EXPECT_FALSE(live().common_list_up);
    EXPECT_EQ(live().common_list_status_id, -1);
    // Closing the list leaves the spoken line from its opening in place.
    EXPECT_EQ(says(), comment(kSmith, 8));
    ASSERT_TRUE(game.press("Canvas/WeaponUp"));
    game.step();
    EXPECT_EQ(live().common_list_status_id, 17);

    restart();
    enterSlot();
    for (int invest : {5, 7}) state().invest_list[invest] = 1;
    open("Smith");
    ASSERT_TRUE(game.press("Canvas/ArmorUp"));
    EXPECT_EQ(live().common_list_status_id, 18);
    // The first ArmorUp press opened the list, so this one closes it. Without it the LegUp press
    // would only close the list and mode 20 would not be reached.
    ASSERT_TRUE(game.press("Canvas/ArmorUp"));
    ASSERT_TRUE(game.press("Canvas/LegUp"));
    EXPECT_EQ(live().common_list_status_id, 20);
}

TEST_F(SmithTest, SellingCrystalsStepByStepHidesTheStepsBeyondWhatIsLeft) {
    enterSlot();
    state().crystal = 15;
    state().gold = 40;
    open("Smith");
    ASSERT_TRUE(game.press("Canvas/SellCrysyal"));
    EXPECT_EQ(says(), comment(kSmith, 2));
    EXPECT_TRUE(game.visible("Canvas/CrystalPanel"));
    EXPECT_TRUE(game.visible("Canvas/CrystalPanel/Change01"));
    EXPECT_TRUE(game.visible("Canvas/CrystalPanel/Change02"));
    EXPECT_FALSE(game.visible("Canvas/CrystalPanel/Change03"));
    EXPECT_TRUE(game.visible("Canvas/CrystalPanel/Change99"));
    EXPECT_EQ(game.text("Canvas/CrystalPanel/Crystal"), "15C");
    EXPECT_EQ(game.text("Canvas/CrystalPanel/Gold"), "40G");

    // Change02 sells ten crystals at 10 gold each: 15 - 10 leaves 5, and 40 + 100 gives 140. The 5
    // left no longer cover a step of ten, so the button disappears.
    ASSERT_TRUE(game.press("Canvas/CrystalPanel/Change02"));
    EXPECT_EQ(state().crystal, 5);
    EXPECT_EQ(state().gold, 140);
    EXPECT_TRUE(storedHas("\"crystal\":5"));
    EXPECT_EQ(effectsPlayed(kTradeEffect), 1);
    EXPECT_EQ(says(), comment(kSmith, 3));
    EXPECT_FALSE(game.visible("Canvas/CrystalPanel/Change02"));
    EXPECT_EQ(game.text("Canvas/CrystalPanel/Crystal"), "5C");
    EXPECT_EQ(game.text("Canvas/CrystalPanel/Gold"), "140G");

    // Close: the panel goes, nothing is saved.
    const int flushes = memoryStore().flushCount();
    ASSERT_TRUE(game.press("Canvas/CrystalPanel/Change99"));
    EXPECT_FALSE(game.visible("Canvas/CrystalPanel"));
    EXPECT_EQ(says(), comment(kSmith, 4));
    EXPECT_EQ(memoryStore().flushCount(), flushes);
}

TEST_F(SmithTest, TheGoldCapKeepsTheCrystalsSpentAndNoCrystalsMeansNoPanel) {
    enterSlot();
    state().crystal = 3;
    // One crystal brings 10 gold, and 9999994 + 10 would pass the cap. The gold stops at 9999999,
    // yet the whole crystal is spent, 3 to 2.
    state().gold = 9999999 - 5;
    open("Smith");
    ASSERT_TRUE(game.press("Canvas/SellCrysyal"));
    ASSERT_TRUE(game.press("Canvas/CrystalPanel/Change01"));
    EXPECT_EQ(state().gold, 9999999);
    EXPECT_EQ(state().crystal, 2);

    restart();
    // Entered with the starting amounts, which hold neither crystals nor coins: both services
    // answer with a line and keep their panels closed.
    enter("Smith");
    ASSERT_TRUE(game.press("Canvas/SellCrysyal"));
    EXPECT_EQ(says(), comment(kSmith, 5));
    EXPECT_FALSE(game.visible("Canvas/CrystalPanel"));
    ASSERT_TRUE(game.press("Canvas/ChangeCoin"));
    EXPECT_EQ(says(), comment(kSmith, 12));
    EXPECT_FALSE(game.visible("Canvas/CoinPanel"));
}

TEST_F(SmithTest, TheCoinExchangeStopsAtTheCrystalCapAndLosesWhatPassesIt) {
    enterSlot();
    // Exactly at the cap nothing could be gained, so both steps are refused before coins are taken
    // or anything is flushed.
    state().crystal = 99999;
    state().coin = 30;
    open("Smith");
    ASSERT_TRUE(game.press("Canvas/ChangeCoin"));
    EXPECT_EQ(says(), comment(kSmith, 9));
    EXPECT_EQ(game.text("Canvas/CoinPanel/Coin"), "30" + label(3, 72));
    EXPECT_EQ(game.text("Canvas/CoinPanel/CoinCrystal"), "99999" + label(3, 18));
    const int flushes = memoryStore().flushCount();
    for (const char* step : {"ChangeCoin01", "ChangeCoin02"}) {
        ASSERT_TRUE(game.press(std::string("Canvas/CoinPanel/") + step));
        EXPECT_EQ(says(), comment(kSmith, 13));
    }
    EXPECT_EQ(state().coin, 30);
    EXPECT_EQ(memoryStore().flushCount(), flushes);

    restart();
    enterSlot();
    // Below the cap the exchange goes through in full: ten coins bring 100 crystals, 99994 + 100
    // is cut to 99999, and the coins still fall from 30 to 20.
    state().crystal = 99999 - 5;
    state().coin = 30;
    open("Smith");
    ASSERT_TRUE(game.press("Canvas/ChangeCoin"));
    ASSERT_TRUE(game.press("Canvas/CoinPanel/ChangeCoin02"));
    EXPECT_EQ(state().crystal, 99999);
    EXPECT_EQ(state().coin, 20);
    EXPECT_EQ(says(), comment(kSmith, 10));
    EXPECT_EQ(effectsPlayed(kTradeEffect), 1);
    EXPECT_TRUE(storedHas("\"coin\":20"));
    ASSERT_TRUE(game.press("Canvas/CoinPanel/ChangeCoin99"));
    EXPECT_EQ(says(), comment(kSmith, 11));
    EXPECT_FALSE(game.visible("Canvas/CoinPanel"));
}

TEST_F(SmithTest, AStepButtonHiddenOnceStaysHiddenWhileTheSmithIsOpen) {
    enterSlot();
    // Too few crystals for Change03 when the scene opens. The exchange then raises them to 50 +
    // 100 = 150 before the crystal panel is first shown, and the button still does not come back.
    state().crystal = 50;
    state().coin = 10;
    open("Smith");
    ASSERT_TRUE(game.press("Canvas/ChangeCoin"));
    ASSERT_TRUE(game.press("Canvas/CoinPanel/ChangeCoin02"));
    EXPECT_EQ(state().crystal, 150);
    ASSERT_TRUE(game.press("Canvas/SellCrysyal"));
    EXPECT_FALSE(game.visible("Canvas/CrystalPanel/Change03"));
    EXPECT_EQ(game.text("Canvas/CrystalPanel/Crystal"), "150C");
    // Both panels may be open together.
    EXPECT_TRUE(game.visible("Canvas/CoinPanel"));
}

TEST_F(SmithTest, SelectRuneShowsItsFixedText) {
    enter("Smith");
    ASSERT_TRUE(game.press("Canvas/SelectRune"));
    EXPECT_EQ(says(), "SelectRune");
}

TEST_F(SmithTest, ASaleThatCannotBeStoredKeepsTheOldAmounts) {
    enterSlot();
    state().crystal = 15;
    state().gold = 40;
    open("Smith");
    ASSERT_TRUE(game.press("Canvas/SellCrysyal"));
    // Armed only after the panel is open, so the failure hits the sale's own commit.
    memoryStore().failNextFlush();
    ASSERT_TRUE(game.press("Canvas/CrystalPanel/Change01"));
    EXPECT_EQ(state().crystal, 15);
    EXPECT_EQ(state().gold, 40);
    // Nothing was stored before this sale, so the slot's text must still be empty.
    EXPECT_EQ(storedSlot(), "");
    EXPECT_EQ(game.text("Canvas/CrystalPanel/Crystal"), "15C");
    // The failure text follows entry 0 of the smith's lines, unlike the ordinary answers, which
    // stand alone.
    EXPECT_EQ(says(), comment(kSmith, 0) + StoreTexts::saveFailed(0));
    EXPECT_EQ(effectsPlayed(kTradeEffect), 0);
}

}  // namespace
