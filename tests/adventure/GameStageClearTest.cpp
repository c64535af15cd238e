/*
 * Covers the result screen after an outing. finish puts the party on an area's last stage and
 * switches the scene, and the rewards, banked treasure, records and save are settled during that
 * switch. Tests then read the canvas for what was announced and storedState for what was kept.
 * Time matters only afterwards: game.advance brings up the buttons and, with automatic laps armed,
 * runs the countdown. Random draws must be scripted after enterGame and in the order the screen
 * uses them: the remark, then the crystals, then the thieves' gold.
 */
#include "adventure/GameStageClear.h"
#include "tables/equipment/DataArmor.h"
#include "tables/equipment/DataLeg.h"
#include "tables/equipment/DataWeapon.h"
#include "tables/rules/DataJob.h"
#include "tables/rules/DataMagic.h"
#include "tables/rules/DataRune.h"
#include "tables/text/DataName.h"
#include "tables/text/StoreTexts.h"
#include "tests/adventure/AdventureFixture.h"

namespace {

using adventure_test::AdventureTest;
using adventure_test::Member;

constexpr int kMeadow = 101;  // three stages, crystal base 1
constexpr int kArena = 506;   // five stages, crystal base 2
constexpr int kValhalla = 111;
constexpr int kSlimeTraining = 3;
constexpr const char* kInterstitial = "local-android-interstitial";

class GameStageClearTest : public AdventureTest {
protected:
    void SetUp() override {
        AdventureTest::SetUp();
        // Every result screen that may show an interstitial does.
        game.game().find<DataSystem>()->ADINTERPERI = 1;
    }
    // The outing ends on the area's last stage, with a clear or a retreat.
    void finish(int area, bool clear) {
        TempObject& to = live();
        to.setMapNo(area / 100);
        // The first call makes last_stage_no known for this area, and the second uses it to stand
        // on that stage. For the meadow's three stages this is stage 2, counted from zero. The max
        // keeps a negative last stage from being passed on.
        to.setAreaData(area, 0);
        to.setAreaData(area, std::max(to.last_stage_no, 0));
        to.AREA_CLEAR = clear;
        game.ads().clearCalls();
        switcher().ToNextScene("GameStageClear");
        ASSERT_EQ(currentScene(), "GameStageClear");
    }
    // The pointer is dereferenced unchecked, so call this only while the result screen is the
    // current scene.
    GameStageClear& screen() { return *game.game().find<GameStageClear>(); }
    std::string defeats() { return game.text("Canvas/DefeatNumPanelTitle/DefeatNumText"); }
    std::string column(int n) { return game.text("Canvas/ItemPanelTitle/ItemGetText" + std::to_string(n)); }
    int interstitials() { return game.ads().callCount("show", kInterstitial); }
    static std::string weapon(int id) { return DataWeapon::getWeaponData(0, id)[2]; }
    static std::string rune(int id) { return DataRune::getRuneData(0, id)[2]; }
    // Steps over one semicolon for each piece skipped and returns the text up to the next one. In
    // the last piece find returns npos, and substr then simply takes the rest of the cell. The
    // requested piece must exist.
    static std::string remarkPiece(int entry, std::size_t piece = 0) {
        const std::string all = DataName::getComment(0, 17, entry);
        std::size_t from = 0;
        for (std::size_t i = 0; i < piece; ++i) from = all.find(';', from) + 1;
        return all.substr(from, all.find(';', from) - from);
    }
};

TEST_F(GameStageClearTest, AClearPaysCountsBanksPassesADayAndSavesEverything) {
    slot().crystal = 10;
    slot().date = 5;
    // Two of weapon 5 are owned beforehand, so banking the three found must add up to 5 and not
    // replace the stock.
    slot().have_weapon_list[5] = 2;
    enterGame();
    TempObject& to = live();
    to.temp_defeat_num = 12;
    to.temp_weapon_list[5] = 3;
    to.temp_weapon_list[9] = 1;
    to.temp_rune_list[4] = 2;
    engine::Random::game().scriptInts({0, 9});  // the highest reward: 1 or 2 for one crystal a day
    finish(kMeadow, true);
    EXPECT_EQ(game.text("Canvas/TopPanel/Title"), "冒険からの帰還");
    EXPECT_EQ(comment(), fairy(remarkPiece(1)));
    EXPECT_TRUE(game.visible("Canvas/CrystalPanelTitle"));
    EXPECT_EQ(game.text("Canvas/CrystalPanelTitle/CrystalGetText"), "2");
    EXPECT_EQ(defeats(), "12");
    // Weapons are listed before runes, each with its count. Only the rune lines carry the extra
    // word for a rune after the name.
    EXPECT_EQ(column(1), weapon(5) + " * 3\n" + weapon(9) + " * 1\n" + rune(4) + "のルーン * 2\n");
    EXPECT_EQ(game.text("Canvas/ReturnText"), "モルヴァーン草原から帰還中・・・・");

    const SlotState stored = storedState();
    EXPECT_EQ(stored.crystal, 12);
    EXPECT_EQ(stored.area_clear_list.at(kMeadow), 1);
    EXPECT_EQ(stored.area_clear_list0.at(kMeadow), 1);
    // The outing was not solo, so the solo clear list must not get an entry.
    EXPECT_FALSE(stored.soro_area_clear_list.contains(kMeadow));
    EXPECT_EQ(stored.area_defeat_list.at(kMeadow), 12);
    EXPECT_EQ(stored.have_weapon_list.at(5), 5);
    EXPECT_EQ(stored.have_weapon_list.at(9), 1);
    EXPECT_EQ(stored.rune_level_list.at(4), 2);
    EXPECT_EQ(stored.date, 6);
    EXPECT_EQ(stored.stray_ship_out, 1);
    EXPECT_EQ(stored.monst_out, 1);
    // The loot is reset once it has been banked, so the same treasure cannot be added to the slot
    // again.
    EXPECT_EQ(to.temp_weapon_list, (LootMap{{0, 0}}));
    EXPECT_EQ(to.temp_defeat_num, 0);
    EXPECT_FALSE(to.AREA_CLEAR);
    EXPECT_EQ(interstitials(), 1);
    EXPECT_EQ(game.game().timeScale(), 1.0f);
}

TEST_F(GameStageClearTest, TheWaysOnAreOfferedOnceAfterHalfASecondMoreThanASecond) {
    enterGame();
    finish(kMeadow, true);
    // The buttons are due at 1.5 seconds. The check at 1.45 falls just before and the one at 1.55
    // just after.
    game.advance(1.45f);
    EXPECT_TRUE(game.visible("Canvas/ReturnText"));
    for (const char* button : {"ReturnButton", "ReStartButton", "TownButton", "AutoReStartButton"})
        EXPECT_FALSE(game.visible(std::string("Canvas/") + button)) << button;
    game.advance(0.1f);
    EXPECT_FALSE(game.visible("Canvas/ReturnText"));
    for (const char* button : {"ReturnButton", "ReStartButton", "TownButton"})
        EXPECT_TRUE(game.pressable(std::string("Canvas/") + button)) << button;
    // Laps were not armed, so the countdown button stays hidden while the other three appear.
    EXPECT_FALSE(game.visible("Canvas/AutoReStartButton"));
    EXPECT_EQ(game.text("Canvas/ReturnButton"), "マップへ戻る");
    EXPECT_EQ(game.text("Canvas/ReStartButton"), "再度冒険する");
    EXPECT_EQ(game.text("Canvas/TownButton"), "モルヴァーンへ戻る");
}

TEST_F(GameStageClearTest, TheButtonsLeadBackToTheMapTheAreaOrTheTown) {
    struct Case {
        const char* button;
        const char* scene;
    };
    for (const Case c :
         {Case{"ReturnButton", "Map"}, Case{"ReStartButton", "GameStageStart"}, Case{"TownButton", "Town"}}) {
        restart();
        enterGame();
        finish(kMeadow, true);
        game.advance(1.6f);
        ASSERT_TRUE(game.press(std::string("Canvas/") + c.button));
        EXPECT_EQ(currentScene(), c.scene) << c.button;
        EXPECT_EQ(live().area_no, kMeadow);
        // Only the way to town resets the map number. The map and the restart keep 101 / 100 = 1,
        // and the area number survives all three ways.
        EXPECT_EQ(live().getMapNo(), std::string(c.scene) == "Town" ? 0 : 1);
    }
}

TEST_F(GameStageClearTest, ASpecialAreaNeverOffersTheAgainButton) {
    slot().valhara_out = 10000;
    enterGame();
    finish(kValhalla, true);
    game.advance(2.0f);
    EXPECT_TRUE(game.visible("Canvas/ReturnButton"));
    EXPECT_FALSE(game.visible("Canvas/ReStartButton"));
}

TEST_F(GameStageClearTest, ARetreatPaysNoRewardsBanksTheTreasureAndDisarmsTheOptions) {
    slot().crystal = 10;
    slot().coin = 9;
    enterGame();
    TempObject& to = live();
    to.isAutoRestart = to.isUseCoin = to.isBless = true;
    to.temp_weapon_list[3] = 1;
    // A member with job 7 could bring gold on a clear. The gold still being 1000 at the end shows
    // that a retreat pays none.
    to.party_jobs_list = {{7, 1}};
    roster[1].job = 7;
    finish(kMeadow, false);
    EXPECT_EQ(comment(), fairy(remarkPiece(3)));
    EXPECT_FALSE(game.visible("Canvas/CrystalPanelTitle"));
    EXPECT_FALSE(to.isAutoRestart || to.isUseCoin || to.isBless);
    EXPECT_EQ(interstitials(), 1);
    // Longer than the 1.5 seconds before the buttons plus the 5 of a countdown, so a lap still
    // armed would have started by now.
    game.advance(7.0f);
    EXPECT_FALSE(game.visible("Canvas/AutoReStartButton"));
    EXPECT_EQ(currentScene(), "GameStageClear");
    const SlotState stored = storedState();
    EXPECT_EQ(stored.crystal, 10);
    EXPECT_EQ(stored.coin, 9);
    EXPECT_FALSE(stored.area_clear_list.contains(kMeadow));
    EXPECT_FALSE(stored.area_clear_list0.contains(kMeadow));
    EXPECT_EQ(stored.have_weapon_list.at(3), 1);
    EXPECT_EQ(stored.gold, 1000);
}

TEST_F(GameStageClearTest, TheRemarkFollowsTheAreaAndTheOutcome) {
    struct Case {
        int area;
        bool clear;
        int entry;
    };
    // The training ground, area 0, and the arena have their own remarks for a clear and a retreat.
    // The meadow's retreat stands for an ordinary area.
    for (const Case c : {Case{0, true, 2}, Case{0, false, 4}, Case{kArena, true, 8}, Case{kArena, false, 7},
                         Case{kMeadow, false, 3}}) {
        restart();
        enterGame();
        engine::Random::game().scriptInts({0});
        finish(c.area, c.clear);
        EXPECT_EQ(comment(), fairy(remarkPiece(c.entry))) << c.area << " " << c.clear;
    }
}

TEST_F(GameStageClearTest, AClearWithLapsArmedButShortOfCoinsOffersNoCountdownAndNoAdvert) {
    // A lap costs two coins, so one is not enough. The armed laps still hold the advert back,
    // although no countdown follows.
    slot().coin = 1;
    enterGame();
    live().isAutoRestart = true;
    finish(kMeadow, true);
    EXPECT_EQ(interstitials(), 0);
    game.advance(8.0f);
    EXPECT_FALSE(game.visible("Canvas/AutoReStartButton"));
    EXPECT_EQ(currentScene(), "GameStageClear");
    EXPECT_TRUE(live().isAutoRestart);
}

TEST_F(GameStageClearTest, TheCountdownCanBeCancelledForAnAdvertWhileTheLapsStayArmed) {
    enterGame();
    live().isAutoRestart = true;
    finish(kMeadow, true);
    // The advert is held back while a countdown is ahead and is shown only if the player cancels
    // it.
    EXPECT_EQ(interstitials(), 0);
    game.advance(1.6f);
    ASSERT_TRUE(game.visible("Canvas/AutoReStartButton"));
    game.step();
    EXPECT_EQ(game.text("Canvas/AutoReStartButton"), "所持コイン:4/自動周回まであと・・・5");
    EXPECT_EQ(game.text("Canvas/AutoReStartButton/AutoReStartCancelButton"), "キャンセル");
    game.advance(1.0f);
    EXPECT_EQ(game.text("Canvas/AutoReStartButton"), "所持コイン:4/自動周回まであと・・・4");
    ASSERT_TRUE(game.press("Canvas/AutoReStartButton/AutoReStartCancelButton"));
    EXPECT_FALSE(game.visible("Canvas/AutoReStartButton"));
    EXPECT_EQ(interstitials(), 1);
    EXPECT_TRUE(live().isAutoRestart);
    // Together with the second already counted this exceeds the five seconds, so a countdown still
    // running would have started a lap. The four coins prove that cancelling costs nothing.
    game.advance(6.0f);
    EXPECT_EQ(currentScene(), "GameStageClear");
    EXPECT_EQ(slot().coin, 4);
}

TEST_F(GameStageClearTest, AnAutomaticLapTakesTwoCoinsOnceAndStartsTheAreaAgainDirectly) {
    enterGame();
    TempObject& to = live();
    to.isAutoRestart = true;
    to.isUseCoin = true;
    to.game_level = 2;
    to.isSolo = true;
    slot().area_clear_list[kMeadow] = 1;
    finish(kMeadow, true);
    // Taken after the settling's save. It must still match shortly before the countdown ends,
    // because the coins are paid only when the lap starts.
    const std::vector<std::string> after_settling = storedTexts();
    game.advance(1.6f);
    // 1.6 + 4.9 = 6.5 seconds, when the countdown is about to end. The 0.2 seconds that follow
    // carry it over.
    game.advance(4.9f);
    EXPECT_EQ(currentScene(), "GameStageClear");
    EXPECT_EQ(storedTexts(), after_settling);
    game.advance(0.2f);
    EXPECT_EQ(currentScene(), "GameStage");
    // The fixture starts with four coins. Two are taken for the lap, and using coins being
    // switched on as well takes no more.
    EXPECT_EQ(slot().coin, 2);
    EXPECT_EQ(storedState().coin, 2);
    EXPECT_EQ(to.stage_no, 0);
    EXPECT_EQ(to.area_no, kMeadow);
    EXPECT_EQ(to.last_stage_no, 2);
    EXPECT_EQ(to.game_level, 2);
    EXPECT_TRUE(to.isAutoRestart);
    EXPECT_TRUE(to.isUseCoin);
    // The solo flag is dropped for the new lap, while the difficulty and both armed options carry
    // over.
    EXPECT_FALSE(to.isSolo);
    EXPECT_EQ(to.temp_defeat_num, 0);
}

TEST_F(GameStageClearTest, CrystalsFollowTheBaseTheStagesAndTheDifficultyInSinglePrecision) {
    struct Bounds {
        int base, stages, level, low, high;
    };
    // The low bound can be paid and the high bound cannot: the arena at level 0 has bounds 3 and
    // 6, so it pays 3 to 5 crystals.
    for (const Bounds b :
         {Bounds{2, 5, 0, 3, 6}, Bounds{2, 5, 5, 5, 12}, Bounds{10, 5, 0, 13, 31}, Bounds{1, 3, 0, 1, 3}}) {
        const CrystalBounds got = crystalRewardBounds(b.base, b.stages, b.level);
        EXPECT_EQ(got.low, b.low) << b.base << "x" << b.stages << "+" << b.level;
        EXPECT_EQ(got.high, b.high) << b.base << "x" << b.stages << "+" << b.level;
    }
    struct Case {
        int area;
        int level;
        int draw;
        int paid;
    };
    // Draws outside the range are held inside it: the lowest and highest rewards.
    for (const Case c :
         {Case{kArena, 0, 0, 3}, Case{kArena, 0, 99, 5}, Case{kArena, 5, 0, 5}, Case{kArena, 5, 99, 11}}) {
        restart();
        // Close enough to the cap of 99999 to reach it in one row only: 99990 + 11 would be 100001
        // and is stored as 99999. The panel still shows the full 11. The other rows end at 99993
        // or 99995.
        slot().crystal = 99990;
        enterGame();
        live().game_level = c.level;
        engine::Random::game().scriptInts({0, c.draw});
        finish(c.area, true);
        EXPECT_EQ(game.text("Canvas/CrystalPanelTitle/CrystalGetText"), std::to_string(c.paid));
        EXPECT_EQ(storedState().crystal, std::min(99990 + c.paid, 99999));
        // Clears are also counted in a list per difficulty, so only the level 5 rows may leave an
        // entry in this one.
        EXPECT_EQ(storedState().area_clear_list5.contains(kArena), c.level == 5);
    }
}

TEST_F(GameStageClearTest, TheTrainingGroundHasNoCrystalsAndPaysNoThievesGold) {
    // The same thief who earns gold in the meadow is in the party here, so the unchanged gold is
    // due to the area and not to a missing thief.
    roster[1].job = 7;
    roster[1].job_levels = {{7, 5}};
    enterGame();
    live().party_jobs_list = {{1, 1}, {7, 1}};
    finish(0, true);
    EXPECT_FALSE(game.visible("Canvas/CrystalPanelTitle"));
    EXPECT_EQ(comment(), fairy(remarkPiece(2)));
    EXPECT_EQ(storedState().gold, 1000);
}

TEST_F(GameStageClearTest, ThievesBringGoldUpToTheirLevelsTimesTheStages) {
    struct Case {
        int draw;
        int gold;
    };
    // A thief of level 5 over three stages gives 5 * 3 = 15 as the exclusive limit. A draw of 11
    // pays 11, a draw of 99 is held to 14, and 0 pays nothing and leaves out the line.
    for (const Case c : {Case{11, 11}, Case{99, 14}, Case{0, 0}}) {
        restart();
        roster[1].job = 7;
        roster[1].job_levels = {{7, 5}};
        enterGame();
        live().party_jobs_list = {{1, 1}, {7, 1}};
        // The first two draws go to the remark and the crystals, so the gold draw must be third.
        engine::Random::game().scriptInts({0, 0, c.draw});
        finish(kMeadow, true);
        EXPECT_EQ(storedState().gold, 1000 + c.gold) << c.draw;
        const std::string line = "\n\n盗賊は" + std::to_string(c.gold) + "G手に入れた。";
        EXPECT_EQ(comment(), fairy(remarkPiece(1)) + (c.gold > 0 ? line : "")) << c.draw;
    }
}

TEST_F(GameStageClearTest, TheAreasRuneOpensOnceAndTheCollectedRuneAddsToIt) {
    struct Case {
        std::optional<int> held;  // the rune's carved level before
        int collected;
        int level_after;
        bool announced;
    };
    // In the last row the clear first opens the rune at level 1 and the two collected ones raise
    // it to 3. A rune already at level 3 is neither raised nor announced.
    for (const Case& c : {Case{std::nullopt, 0, 1, true}, Case{0, 0, 1, true}, Case{3, 0, 3, false},
                          Case{std::nullopt, 2, 3, true}}) {
        restart();
        if (c.held) slot().rune_level_list[4] = *c.held;
        enterGame();
        if (c.collected > 0) live().temp_rune_list[4] = c.collected;
        engine::Random::game().scriptInts({0});
        finish(605, true);  // the eastern sea opens rune 4 on a clear
        SCOPED_TRACE(::testing::Message() << "held " << c.held.value_or(-1) << " collected " << c.collected);
        const std::string line = "\n[" + rune(4) + "]のルーンを手にいれた！";
        EXPECT_EQ(comment(), fairy(remarkPiece(1)) + (c.announced ? line : ""));
        EXPECT_EQ(storedState().rune_level_list.at(4), c.level_after);
    }
}

TEST_F(GameStageClearTest, DefeatRecordsKeepTheBestOutingOfEachArea) {
    struct Case {
        std::optional<int> record;
        int kills;
        std::string shown;
        int stored;
    };
    // A first record is shown without a mark, and only beating an old one adds New. Equalling 40
    // shows the old maximum, just as falling short does. With no kills and no record nothing is
    // stored, which the test writes as -1.
    for (const Case& c :
         {Case{std::nullopt, 0, "0", -1}, Case{std::nullopt, 25, "25", 25}, Case{40, 52, "52(New)", 52},
          Case{40, 40, "40(MAX40)", 40}, Case{40, 12, "12(MAX40)", 40}}) {
        restart();
        if (c.record) slot().area_defeat_list[kMeadow] = *c.record;
        enterGame();
        live().temp_defeat_num = c.kills;
        // A retreat, to show that defeat records do not need a clear.
        finish(kMeadow, false);
        EXPECT_EQ(defeats(), c.shown) << c.kills;
        const SlotState stored = storedState();
        EXPECT_EQ(stored.area_defeat_list.contains(kMeadow) ? stored.area_defeat_list.at(kMeadow) : -1,
                  c.stored)
            << c.kills;
        // The slime record belongs to the training area alone and must not follow kills made
        // elsewhere.
        EXPECT_EQ(stored.max_slime_defeat, 0);
    }
}

TEST_F(GameStageClearTest, SlimeTrainingKeepsItsOwnRecordAndOpensTheSlimerOnce) {
    struct Case {
        int best;
        int kills;
        bool clear;
        int remark;
        int best_after;
        bool slimer;
    };
    // Entry 9 is the remark for a new best and entry 10 for any other result, an equal one
    // included. The Slimer depends on the best after the outing: a best of 100 reached on a
    // retreat opens it, and so does an old best of 120 after only 50 kills.
    for (const Case c : {Case{30, 31, true, 9, 31, false}, Case{30, 30, true, 10, 30, false},
                         Case{90, 100, false, 9, 100, true}, Case{120, 50, false, 10, 120, true}}) {
        restart();
        slot().max_slime_defeat = c.best;
        slot().area_defeat_list[kSlimeTraining] = c.best;
        enterGame();
        live().temp_defeat_num = c.kills;
        engine::Random::game().scriptInts({0, 0});
        finish(kSlimeTraining, c.clear);
        SCOPED_TRACE(::testing::Message() << c.best << " then " << c.kills);
        const std::string slimer = "\n[" + DataJob::getJobData(0, 15)[2] + "]の職業が解放された！";
        EXPECT_EQ(comment(), fairy(remarkPiece(c.remark)) + (c.slimer ? slimer : ""));
        const SlotState stored = storedState();
        EXPECT_EQ(stored.max_slime_defeat, c.best_after);
        EXPECT_EQ(stored.open_job_list.contains(15), c.slimer);
    }
    // Once open, the Slimer is not announced again.
    restart();
    // The best is high enough to open the job, so only the existing entry for job 15 can keep the
    // announcement away.
    slot().max_slime_defeat = 150;
    slot().open_job_list[15] = 1;
    enterGame();
    live().temp_defeat_num = 3;
    engine::Random::game().scriptInts({0, 0});
    finish(kSlimeTraining, false);
    EXPECT_EQ(comment(), fairy(remarkPiece(10)));
}

TEST_F(GameStageClearTest, SixteenTreasuresFillTheFirstColumnAndTheRestTheSecond) {
    enterGame();
    // Sixteen different weapons fill the first column exactly, so the armor becomes the
    // seventeenth line and starts the second.
    for (int id = 1; id <= 16; ++id) live().temp_weapon_list[id] = 1;
    live().temp_armor_list[2] = 4;
    finish(kMeadow, false);
    std::string first;
    for (int id = 1; id <= 16; ++id) first += weapon(id) + " * 1\n";
    EXPECT_EQ(column(1), first);
    EXPECT_EQ(column(2), DataArmor::getArmorData(0, 2)[2] + " * 4\n");
    // Counts the lines and not the pieces: four copies of the one armor add a single line.
    EXPECT_EQ(screen().item_count, 17);
    EXPECT_EQ(storedState().have_armor_list.at(2), 4);
}

TEST_F(GameStageClearTest, ClearCountsStopOneAboveTheirCap) {
    struct Case {
        int before;
        int after;
    };
    // The limit is tested before adding, so 9999 still becomes 10000, and 10000 then stays.
    for (const Case c : {Case{9998, 9999}, Case{9999, 10000}, Case{10000, 10000}}) {
        restart();
        slot().area_clear_list[kMeadow] = c.before;
        slot().area_clear_list0[kMeadow] = c.before;
        slot().soro_area_clear_list[kMeadow] = c.before;
        // These two counters stop in the same way around 100: 100 still goes up to 101, while 101
        // stays.
        slot().stray_ship_out = 100;
        slot().monst_out = 101;
        enterGame();
        // Needed for the solo clear list to be counted along with the other two.
        live().isSolo = true;
        finish(kMeadow, true);
        const SlotState stored = storedState();
        EXPECT_EQ(stored.area_clear_list.at(kMeadow), c.after) << c.before;
        EXPECT_EQ(stored.area_clear_list0.at(kMeadow), c.after) << c.before;
        EXPECT_EQ(stored.soro_area_clear_list.at(kMeadow), c.after) << c.before;
        EXPECT_EQ(stored.stray_ship_out, 101);
        EXPECT_EQ(stored.monst_out, 101);
    }
}

TEST_F(GameStageClearTest, AFailedSaveShowsTheCommentKeepsTheOldSlotAndTheNextSaveStoresTheResult) {
    for (const int language : {0, 1}) {
        restart();
        game.store().setInt("LANGUAGEKEY", language);
        restart();
        slot().crystal = 10;
        enterGame();
        const std::string old_slot = storedSlot();
        // Armed after enterGame, so the flush that fails is the one in the settling.
        memory().failNextFlush();
        finish(kMeadow, true);
        EXPECT_EQ(comment(), fairy(StoreTexts::saveFailed(language))) << language;
        memory().dropUnflushed();
        EXPECT_EQ(storedSlot(), old_slot) << language;
        game.advance(1.6f);
        ASSERT_TRUE(game.press("Canvas/ReturnButton"));
        EXPECT_EQ(currentScene(), "Map");
        // The failed save leaves the result in the live slot, so the player loses nothing as long
        // as a later save succeeds.
        EXPECT_GT(storedState().crystal, 10) << "the map's save stores the result";
        EXPECT_EQ(storedState().area_clear_list.at(kMeadow), 1);
    }
}

TEST_F(GameStageClearTest, TreasureIsListedKindByKindInTheOrderFirstCollected) {
    enterGame();
    TempObject& to = live();
    // The rune is collected first and still listed last, because the kinds have a fixed order:
    // weapons, armor, legs, magic, runes.
    to.temp_rune_list[4] += 1;
    to.temp_weapon_list[9] += 1;
    to.temp_leg_list[1] += 1;
    to.temp_weapon_list[2] += 1;
    // A second find of weapon 9 raises its count and leaves it in first place. Within a kind the
    // order is that of the first find, 9, 2, 5, and not that of the ids.
    to.temp_weapon_list[9] += 1;
    to.temp_magic_list[6] += 1;
    to.temp_armor_list[3] += 1;
    to.temp_weapon_list[5] += 2;
    finish(kMeadow, false);
    EXPECT_EQ(column(1), weapon(9) + " * 2\n" + weapon(2) + " * 1\n" + weapon(5) + " * 2\n" +
                             DataArmor::getArmorData(0, 3)[2] + " * 1\n" + DataLeg::getLegData(0, 1)[2] +
                             " * 1\n" + DataMagic::getMagicData(0, 6)[2] + " * 1\n" + rune(4) +
                             "のルーン * 1\n");
    const SlotState stored = storedState();
    EXPECT_EQ(stored.have_weapon_list.at(9), 2);
    EXPECT_EQ(stored.have_leg_list.at(1), 1);
    EXPECT_EQ(stored.rune_level_list.at(4), 1);
}

}  // namespace
