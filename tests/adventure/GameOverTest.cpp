/*
 * Checks how a lost outing is settled on the game over screen. wipeOut places the party on a stage
 * and switches the scene, and by the time that call returns the settling and its save attempt are
 * over. Tests therefore set up the slot, roster and temporary loot first, and afterwards compare
 * the live members with what was stored. The later tests cover the advert, the way back to town
 * and a save that fails.
 */
#include "adventure/GameOver.h"
#include "tables/text/DataName.h"
#include "tables/text/StoreTexts.h"
#include "tests/adventure/AdventureFixture.h"

namespace {

using adventure_test::AdventureTest;
using adventure_test::Member;

constexpr const char* kInterstitial = "local-android-interstitial";

class GameOverTest : public AdventureTest {
protected:
    // The last living member fell on a stage of area 101.
    void wipeOut() {
        live().setMapNo(1);
        live().setAreaData(101, 1);
        // Clearing the recorded calls here makes an advert count after a wipe-out cover that one
        // visit only.
        game.ads().clearCalls();
        switcher().ToNextScene("GameOver");
        ASSERT_EQ(currentScene(), "GameOver");
    }
    std::string gatekeeper(int language, const std::string& words) {
        return DataName::getComment(language, 15, 0) + words;
    }
};

TEST_F(GameOverTest, TheFallenOfThePartyComeBackWithOneHitPointAndTheBenchIsLeftAlone) {
    Member hero;
    hero.hp = 0;
    Member bea{1, "Bea"};
    bea.hp = -5;
    Member cid{2, "Cid"};
    cid.hp = 0;
    Member dora{3, "Dora"};
    dora.hp = 45;
    roster = {hero, bea, cid, dora};
    // The list holds roster ids, and -1 marks an empty place. Cid, id 2, is on the bench and keeps
    // his 0, while Dora is in the party but alive and keeps her 45. Bea's -5 shows that hit points
    // are set to 1, not raised by one.
    slot().Party_List = {0, 1, 3, -1};
    enterGame();
    wipeOut();
    EXPECT_EQ(member(0)->chara.HP, 1);
    EXPECT_EQ(member(1)->chara.HP, 1);
    EXPECT_EQ(member(2)->chara.HP, 0);
    EXPECT_EQ(member(3)->chara.HP, 45);
    EXPECT_EQ(storedCharacter(0)->HP, 1);
    EXPECT_EQ(storedCharacter(1)->HP, 1);
    EXPECT_EQ(storedCharacter(2)->HP, 0);
    EXPECT_EQ(storedCharacter(3)->HP, 45);
}

TEST_F(GameOverTest, APartyEntryOutsideTheRosterCountsAsAnEmptySlot) {
    roster[0].hp = 0;
    enterGame();
    // Changed after enterGame, so the entries 12 and -7 go straight to the settling, which must
    // skip them and still revive member 0.
    slot().Party_List = {0, 12, -7, -1};
    wipeOut();
    EXPECT_EQ(member(0)->chara.HP, 1);
    EXPECT_EQ(storedCharacter(0)->HP, 1);
    EXPECT_NE(storedSlot().find("\"wipeout_num\":1,"), std::string::npos);
}

TEST_F(GameOverTest, TheOutingsTreasureIsLostWhileItsGoldStaysAndEverythingIsSaved) {
    slot().gold = 1234;
    slot().wipeout_num = 7;
    enterGame();
    TempObject& to = live();
    to.temp_weapon_list[5] = 2;
    to.temp_rune_list[3] = 1;
    to.temp_defeat_num = 30;
    // Even with the clear flag left on, the 30 defeats must not become a record for area 101.
    to.AREA_CLEAR = true;
    to.isAutoRestart = true;
    wipeOut();
    EXPECT_EQ(game.text("Canvas/TopPanel/Title"), "魂の門");
    EXPECT_EQ(comment(), gatekeeper(0, DataName::getComment(0, 15, 1)));
    EXPECT_EQ(game.text("Canvas/ReturnButton"), "現世に戻る");
    // A reset loot map holds the single entry 0 with count 0 and is not empty.
    EXPECT_EQ(to.temp_weapon_list, (LootMap{{0, 0}}));
    EXPECT_EQ(to.temp_defeat_num, 0);
    EXPECT_EQ(to.area_no, 0);
    EXPECT_EQ(to.stage_no, 0);
    EXPECT_EQ(to.last_stage_no, 0);
    EXPECT_EQ(to.getMapNo(), 0);
    EXPECT_TRUE(to.isAutoRestart) << "the options are set afresh by the preparation screen";
    const SlotState stored = storedState();
    EXPECT_EQ(stored.gold, 1234);
    EXPECT_EQ(stored.wipeout_num, 8);
    EXPECT_FALSE(stored.have_weapon_list.contains(5));
    EXPECT_FALSE(stored.rune_level_list.contains(3));
    EXPECT_FALSE(stored.area_defeat_list.contains(101));
    EXPECT_EQ(stored.date, 2);
    EXPECT_EQ(game.game().timeScale(), 1.0f);
}

TEST_F(GameOverTest, AWipeOutOnTheLastDayOfTheYearPaysOneSalaryIntoTheNewYear) {
    // Day 30 of month 12 is the last of the year, so the day that passes leads to 1/1 of year 5.
    // The gold goes from 100 to 105, one salary of 5. The wipe-out count is already at its cap and
    // stays there.
    slot().year = 4;
    slot().month = 12;
    slot().date = 30;
    slot().count_class = 3;
    slot().gold = 100;
    slot().wipeout_num = 100000000;
    enterGame();
    wipeOut();
    const SlotState stored = storedState();
    EXPECT_EQ(stored.year, 5);
    EXPECT_EQ(stored.month, 1);
    EXPECT_EQ(stored.date, 1);
    EXPECT_EQ(stored.gold, 105);
    EXPECT_EQ(stored.wipeout_num, 100000000);
}

TEST_F(GameOverTest, EveryVisitAsksForAnInterstitialAndTheWayBackLeadsToTown) {
    enterGame();
    for (int visit = 0; visit < 2; ++visit) {
        wipeOut();
        EXPECT_EQ(game.ads().callCount("show", kInterstitial), 1) << visit;
        ASSERT_TRUE(game.press("Canvas/ReturnButton"));
        EXPECT_EQ(currentScene(), "Town");
    }
}

TEST_F(GameOverTest, AFailedSaveKeepsTheOldSlotAndSaysSo) {
    for (const int language : {0, 1}) {
        restart();
        // The language is written between two restarts so that the second one starts the game with
        // the setting already in the store.
        game.store().setInt("LANGUAGEKEY", language);
        restart();
        roster[0].hp = 0;
        enterGame();
        const std::vector<std::string> before = storedTexts();
        memory().failNextFlush();
        wipeOut();
        EXPECT_EQ(comment(), gatekeeper(language, StoreTexts::saveFailed(language))) << language;
        // Throws away what was written but never flushed, so the comparison below sees only what
        // would survive the failure.
        memory().dropUnflushed();
        EXPECT_EQ(storedTexts(), before) << "nothing of the settling was stored";
        EXPECT_TRUE(game.pressable("Canvas/ReturnButton"));
    }
}

}  // namespace
