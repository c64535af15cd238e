/*
 * Drives the Playhouse screen through its buttons and checks what a play costs, lowers, shows and
 * stores. Tests set up a hero and one companion, open the panel, choose a multiplier and press a
 * member's button. They then compare captions, the owner's line, the state in memory and the
 * stored data. A play goes through, is refused or fails to store, and both latter outcomes must
 * leave gold and level as they were. The panel must be open before a multiplier or member button
 * is pressed.
 */
#include <memory>
#include <string>
#include <vector>

#include "core/Colors.h"
#include "engine/scene/Widgets.h"
#include "tables/common/Cells.h"
#include "tables/rules/DataCommon.h"
#include "tests/town/RecordingStore.h"
#include "tests/town/TownFixture.h"

namespace {

// Comment group of the owner; its entry 0 is the prefix put before each spoken line.
constexpr int kOwner = 10;
constexpr int kRevivalEffect = 13;

class PlayhouseTest : public TownTest {
protected:
    // The hero in party slot 0 and Bea at `level` in slot 1, with `gold` in the slot.
    void enterWith(int level, int gold, bool dead = false, int language = 0) {
        // The slot is entered first, then its records and gold are edited, and the scene opens
        // last so that it starts from these values.
        enterSlot(language);
        record(0).HP = 9999;
        addMember(1, "Bea", 1, level).HP = dead ? 0 : 9999;
        state().gold = gold;
        open("Playhouse");
    }
    void openPanel() { ASSERT_TRUE(game.press("Canvas/StatusInit")); }
    // Presses the multiplier button until it shows X`bai`.
    void setBai(int bai) {
        // Five presses run through the whole cycle of 1, 2, 5, 10 and 100, so the bound ends the
        // loop when the wanted value never appears.
        for (int k = 0; k < 5 && game.text("Canvas/StatusInitPanel/BaiButton") != "X" + std::to_string(bai);
             ++k) {
            ASSERT_TRUE(game.press("Canvas/StatusInitPanel/BaiButton"));
        }
        // A failed ASSERT in a helper returns from the helper only; the calling test carries on.
        ASSERT_EQ(game.text("Canvas/StatusInitPanel/BaiButton"), "X" + std::to_string(bai));
    }
    // The slot is the party position, and the name holds a literal 0 before it, so only single
    // digits fit.
    std::string caption(int slot) {
        return game.text("Canvas/StatusInitPanel/StatusInit0" + std::to_string(slot));
    }
    engine::Color captionColour(int slot) {
        return game.object("Canvas/StatusInitPanel/StatusInit0" + std::to_string(slot))
            ->getComponentInChildren<engine::Text>()
            ->color;
    }
    void play(int slot) {
        ASSERT_TRUE(game.press("Canvas/StatusInitPanel/StatusInit0" + std::to_string(slot)));
    }
    std::string says() { return game.text("Canvas/BottomPanel/Comment"); }
    // Both parts are looked up in the same language, since the screen shows prefix and line as one
    // string.
    std::string ownerSays(int entry, int language = 0) {
        return comment(kOwner, 0, language) + comment(kOwner, entry, language);
    }
};

TEST_F(PlayhouseTest, TheOwnerGreetsAndThePanelOpensAtOneLevelAPress) {
    enterWith(10, 1000);
    EXPECT_EQ(lastMusic(), tables::cellInt(DataCommon::getSoundDataTitle("Temple")[1]));
    EXPECT_EQ(game.text("Canvas/TopPanel/Title"), label(5, 17));
    EXPECT_EQ(says(), ownerSays(1));
    EXPECT_EQ(game.text("Canvas/StatusInit"), label(2, 155));
    EXPECT_EQ(game.text("Canvas/NextButton"), label(2, 11));
    EXPECT_FALSE(game.visible("Canvas/StatusInitPanel"));
    openPanel();
    EXPECT_EQ(game.text("Canvas/StatusInitPanel/StatusInitPanelText"), comment(kOwner, 2));
    EXPECT_EQ(game.text("Canvas/StatusInitPanel/CloseButton"), label(2, 19));
    EXPECT_EQ(game.text("Canvas/StatusInitPanel/BaiButton"), "X1");
    // At level 1 there is nothing to lower, yet the caption still quotes 1 x 30 = 30G.
    EXPECT_EQ(caption(0), "AldoLV1->1\n30G");
    EXPECT_EQ(caption(1), "BeaLV10->9\n300G");
    // Party slots 2 and 3 are empty, so they get no button.
    EXPECT_FALSE(game.visible("Canvas/StatusInitPanel/StatusInit02"));
    EXPECT_FALSE(game.visible("Canvas/StatusInitPanel/StatusInit03"));
    ASSERT_TRUE(game.press("Canvas/StatusInitPanel/CloseButton"));
    EXPECT_FALSE(game.visible("Canvas/StatusInitPanel"));
}

// The fee is a sum over the steps: from level 10 with X5 it is (10+9+8+7+6) x 30 = 1200. From
// level 3 with X5 it is (3+2+1) x 30 = 180, so charging ends after a single step at level 1.
TEST_F(PlayhouseTest, EachLevelPlayedAwayCostsThirtyTimesTheLevelItWasPlayedAt) {
    struct Case {
        int level;
        int bai;
        std::string caption;
        int fee;
        int level_after;
    };
    const Case cases[] = {
        {10, 1, "BeaLV10->9\n300G", 300, 9},
        {10, 5, "BeaLV10->5\n1200G", 1200, 5},
        {3, 5, "BeaLV3->1\n180G", 180, 1},  // the step at level 1 costs 30 and lowers nothing
        {2, 2, "BeaLV2->1\n90G", 90, 1},
        {2, 1, "BeaLV2->1\n60G", 60, 1},
        {1000, 100, "BeaLV1000->900\n2851500G", 2851500, 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // Seven gold more than the fee shows that exactly the quoted amount is taken.
        enterWith(c.level, c.fee + 7);
        openPanel();
        setBai(c.bai);
        EXPECT_EQ(caption(1), c.caption);
        const int commits = memoryStore().flushCount();
        const int effects = effectsPlayed(kRevivalEffect);
        play(1);
        EXPECT_EQ(state().gold, 7);
        EXPECT_EQ(member(1)->chara.LEVEL, c.level_after);
        EXPECT_EQ(says(), ownerSays(5));
        EXPECT_EQ(effectsPlayed(kRevivalEffect), effects + 1);
        EXPECT_EQ(memoryStore().flushCount(), commits + 1);
        // A play also puts the multiplier back to X1, so a large one has to be chosen again.
        EXPECT_EQ(game.text("Canvas/StatusInitPanel/BaiButton"), "X1");
        EXPECT_TRUE(storedHas("\"gold\":7"));
        // The comma closes the number; without it a search for level 9 would also match 90.
        EXPECT_NE(storedRecord(1).find("\"LEVEL\":" + std::to_string(c.level_after) + ","),
                  std::string::npos);
        // Each case needs a fresh game, because the play has changed level, gold and store.
        restart();
    }
}

TEST_F(PlayhouseTest, RefusalsGoByLevelThenLifeThenGoldAndChangeNothing) {
    struct Case {
        int level;
        bool dead;
        int gold;
        int balloon;
    };
    // The cases overlap to fix the order: a dead member at level 1 without gold hears the level
    // refusal, and a dead one at level 5 without gold hears the one about life. Level 5 costs 150,
    // so 149 is one short.
    const Case cases[] = {{1, true, 0, 6}, {5, true, 0, 4}, {5, false, 149, 3}, {1, false, 1000, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balloon);
        enterWith(c.level, c.gold, c.dead);
        openPanel();
        EXPECT_EQ(captionColour(1), c.dead ? Colors::Red : Colors::White);
        // Taken after the panel is open, so that only the play could make a difference.
        const StoredSlot before = storedNow();
        const int effects = effectsPlayed(kRevivalEffect);
        play(1);
        EXPECT_EQ(says(), ownerSays(c.balloon));
        EXPECT_EQ(member(1)->chara.LEVEL, c.level);
        EXPECT_EQ(state().gold, c.gold);
        EXPECT_EQ(effectsPlayed(kRevivalEffect), effects);
        expectStoredAsBefore(before);
        restart();
    }
    // Exactly the fee goes through and leaves nothing.
    enterWith(5, 150);
    openPanel();
    play(1);
    EXPECT_EQ(state().gold, 0);
    EXPECT_EQ(member(1)->chara.LEVEL, 4);
}

// A second press during the lock must neither charge nor lower again.
TEST_F(PlayhouseTest, ThePanelIsHeldForATenthOfASecondAfterAPlay) {
    enterWith(10, 10000);
    openPanel();
    EXPECT_EQ(game.text("Canvas/MemberCard1/LV"), "10");
    play(1);
    ASSERT_EQ(member(1)->chara.LEVEL, 9);
    // The card and the party panel show the play at once; the panel's captions wait for the lock.
    EXPECT_EQ(game.text("Canvas/MemberCard1/LV"), "9");
    EXPECT_EQ(game.text("Canvas/PartyPanel/GoldPanel/GoldText"), "9700G");
    // The lock is still on, so level, gold and caption keep the values of the first play.
    play(1);  // one frame later
    EXPECT_EQ(member(1)->chara.LEVEL, 9);
    EXPECT_EQ(state().gold, 9700);
    EXPECT_EQ(caption(1), "BeaLV10->9\n300G");
    // 0.15 seconds is safely past the tenth; the caption then quotes 9 x 30 = 270G.
    game.advance(0.15f);
    EXPECT_EQ(says(), ownerSays(7));
    EXPECT_TRUE(game.visible("Canvas/StatusInitPanel"));
    EXPECT_EQ(caption(1), "BeaLV9->8\n270G");
    play(1);
    EXPECT_EQ(member(1)->chara.LEVEL, 8);
}

TEST_F(PlayhouseTest, TheMultiplierCyclesAndReopeningThePanelSetsItBackToOne) {
    enterWith(200, 0);
    openPanel();
    std::vector<std::string> shown;
    for (int k = 0; k < 5; ++k) {
        ASSERT_TRUE(game.press("Canvas/StatusInitPanel/BaiButton"));
        shown.push_back(game.text("Canvas/StatusInitPanel/BaiButton") + " " + caption(1));
    }
    // X100 from level 200 sums the levels 200 down to 101, which is 15050, times 30 = 451500G.
    EXPECT_EQ(shown, (std::vector<std::string>{"X2 BeaLV200->198\n11970G", "X5 BeaLV200->195\n29700G",
                                               "X10 BeaLV200->190\n58650G", "X100 BeaLV200->100\n451500G",
                                               "X1 BeaLV200->199\n6000G"}));
    // Leaves a multiplier other than 1 behind, so that the reset on reopening can be seen.
    setBai(10);
    ASSERT_TRUE(game.press("Canvas/StatusInitPanel/CloseButton"));
    openPanel();
    EXPECT_EQ(game.text("Canvas/StatusInitPanel/BaiButton"), "X1");
    EXPECT_EQ(caption(1), "BeaLV200->199\n6000G");
}

TEST_F(PlayhouseTest, APlayStoresTheRecordsFirstAndThenTheSlot) {
    auto recorder = std::make_shared<RecordingStore>();
    // The recording store is put in place before the slot is entered, so that the play's writes
    // reach it.
    game.game().provide<engine::KeyValueStore>(recorder);
    enterWith(10, 1000);
    openPanel();
    // Drops whatever was written while entering and opening; only the play's writes are compared.
    // The hero's record is among them although Bea played.
    recorder->written.clear();
    play(1);
    EXPECT_EQ(recorder->written, (std::vector<std::string>{"CHARA0KEY00", "CHARA0KEY01", "DATAKEY0"}));
}

TEST_F(PlayhouseTest, APlayThatCannotBeStoredIsPutBackAndTheOwnerSaysSo) {
    enterWith(10, 1000);
    openPanel();
    const StoredSlot before = storedNow();
    // Only one flush fails, which lets the second play below succeed.
    memoryStore().failNextFlush();
    play(1);
    expectStoredAsBefore(before);
    EXPECT_EQ(member(1)->chara.LEVEL, 10);
    EXPECT_EQ(state().gold, 1000);
    EXPECT_EQ(says(), comment(kOwner, 0) + StoreTexts::saveFailed(0));
    EXPECT_EQ(caption(1), "BeaLV10->9\n300G");
    // Works without advancing the clock, so a failed play does not leave the panel held.
    play(1);
    EXPECT_EQ(member(1)->chara.LEVEL, 9);
}

TEST_F(PlayhouseTest, InEnglishTheOwnerAndTheCaptionsSpeakEnglish) {
    // 100 gold is below the fee of 300, so the play at the end is refused for gold.
    enterWith(10, 100, false, 1);
    EXPECT_EQ(game.text("Canvas/TopPanel/Title"), label(5, 17, 1));
    EXPECT_EQ(game.text("Canvas/StatusInit"), label(2, 155, 1));
    openPanel();
    EXPECT_EQ(game.text("Canvas/StatusInitPanel/StatusInitPanelText"), comment(kOwner, 2, 1));
    // The currency mark comes from the label table in English, in place of the G used above.
    EXPECT_EQ(caption(1), "BeaLV10->9\n300" + label(2, 33, 1));
    play(1);
    EXPECT_EQ(says(), ownerSays(3, 1));
}

}  // namespace
