#include <array>

#include "adventure/GameStageClear.h"
#include "core/DataSave.h"
#include "tables/common/Cells.h"
#include "tables/rules/DataCount.h"
#include "tests/adventure/AdventureFixture.h"

namespace {

using adventure_test::AdventureTest;
using adventure_test::Member;

constexpr int kMeadow = 101;  // map 1: three stages, bosses on stages 1 and 2, crystal base 1
constexpr int kWeapon = 1;
constexpr const char* kInterstitial = "local-android-interstitial";
constexpr int kRank = 3;  // an adventurer's rank with a monthly salary

// The loot of an outing as the party carries it, kind by kind (weapons, armour, accessories,
// head gear, leg gear; magic and runes left out: they are no stock).
struct Loot {
    std::array<std::vector<std::pair<int, int>>, 5> kinds;
};

// One adventure through the real scenes, tables and actors, headless: the town, the gate, the
// world map, the preparation screen, three stages fought by the party with two camps between,
// the result screen and home; then a weak party wiped out on the same area, and home. Frames are
// 1/30 s, the random source is the test game's seeded one, and every phase has a budget of game
// time, so a stuck stage fails fast.
class AdventureEndToEndTest : public AdventureTest {
protected:
    void SetUp() override {
        AdventureTest::SetUp();
        strongParty();
    }
    // A strong hero with an equipped and stocked weapon, and a companion; AUTO mode 1, 29 December,
    // a rank with a salary.
    void strongParty() {
        game.game().find<DataSystem>()->ADINTERPERI = 1;
        Member hero;
        hero.level = 80;
        hero.stat = 150;
        hero.hp = 5000;
        hero.max_hp = 5000;
        hero.weapon = kWeapon;
        roster[0] = hero;
        DataObject& s = slot();
        s.isAUTO_MODE = 1;
        s.isAttack = true;
        s.have_weapon_list[kWeapon] = 2;
        s.area_clear_list[0] = 1;  // the training ground, which opens the way to the world maps
        s.month = 12;
        s.date = 29;
        s.count_class = kRank;
    }
    static int salary() { return tables::cellInt(DataCount::getCountData(0, kRank)[1]); }

    // Frames until `scene` is current, keeping the loot the party holds and adding up the gold it
    // picks up on the stages; fails after `budget` s.
    ::testing::AssertionResult reach(const std::string& scene, double budget) {
        const double until = game.game().time() + budget;
        while (currentScene() != scene) {
            if (game.game().time() > until) {
                return ::testing::AssertionFailure()
                       << "still on " << currentScene() << " after " << budget << " s, waiting for " << scene;
            }
            const bool on_stage = currentScene() == "GameStage";
            if (on_stage) carried = lootOf(live());
            const int gold_before = slot().gold;
            game.step();
            if (on_stage && currentScene() == "GameStage") picked_up_gold += slot().gold - gold_before;
        }
        return ::testing::AssertionSuccess();
    }
    static Loot lootOf(const TempObject& to) {
        Loot loot;
        const LootMap* maps[] = {&to.temp_weapon_list, &to.temp_armor_list, &to.temp_item_list,
                                 &to.temp_head_list, &to.temp_leg_list};
        for (std::size_t k = 0; k < loot.kinds.size(); ++k)
            loot.kinds[k].assign(maps[k]->begin(), maps[k]->end());
        return loot;
    }
    static std::array<std::map<int, int>, 5> stocksOf(const SlotState& state) {
        return {state.have_weapon_list, state.have_armor_list, state.have_item_list, state.have_head_list,
                state.have_leg_list};
    }
    // From the town through the gate and the first world map into the meadow's first stage.
    void setOut() {
        ASSERT_EQ(currentScene(), "Town");
        ASSERT_TRUE(game.press("Canvas/GateT"));
        ASSERT_EQ(currentScene(), "Departure");
        ASSERT_TRUE(game.press("Canvas/Gate01"));
        ASSERT_EQ(currentScene(), "Map");
        EXPECT_EQ(storedState().date, slot().date) << "the map saves the slot";
        ASSERT_TRUE(game.press("Canvas/Stage006"));
        ASSERT_EQ(currentScene(), "GameStageStart");
        ASSERT_TRUE(game.press("Canvas/NextButton"));
        ASSERT_EQ(currentScene(), "GameStage");
    }
    // The slot state as the game holds it now, as its saved text.
    std::string heldSlot() {
        DataSave* save = game.game().find<DataSave>();
        return save ? save->SaveDataOut() : std::string();
    }
    // As a crash would: what was not flushed is lost; then the title loads the slot again.
    void reloadFromTitle() {
        memory().dropUnflushed();
        switcher().ToTitleScene();
        game.step();
        ASSERT_EQ(currentScene(), "Title");
        ASSERT_TRUE(game.press("Canvas/Save1Button"));
        game.advance(2.0f);
        ASSERT_EQ(currentScene(), "Prologue");
    }
    // The hero's experience as one number: its level, then its points within the level.
    long long heroExperience() {
        const std::optional<CharacterSave> hero = storedCharacter(0);
        return hero ? hero->LEVEL * 100000000LL + hero->EXP : -1;
    }
    // The clear run from the town to the result screen.
    void clearRun() {
        picked_up_gold = 0;
        ASSERT_NO_FATAL_FAILURE(setOut());
        game.advance(1.0f);
        ASSERT_TRUE(game.press("Canvas/Card0/OpeButton")) << "slot 0 fires its special skill";
        EXPECT_TRUE(live().temp_skill_use[0]);
        for (int stage = 0; stage < 2; ++stage) {
            const std::string slot_before = storedSlot();
            ASSERT_TRUE(reach("GameStageInter", 240.0)) << "stage " << stage;
            EXPECT_EQ(storedSlot(), slot_before) << "a stage saves records only";
            for (int touch = 0; touch < 5; ++touch) ASSERT_TRUE(game.press("Canvas/FireImage"));
            EXPECT_EQ(live().fire_touch, 5);
            ASSERT_TRUE(game.press("Canvas/NextButton"));
            ASSERT_EQ(currentScene(), "GameStage");
            EXPECT_EQ(storedSlot(), slot_before)
                << "the camp saves records only; the new date stays in memory";
            EXPECT_FALSE(game.visible("Canvas/Card0/OpeButton")) << "the special is spent for the outing";
        }
        ASSERT_TRUE(reach("GameStageClear", 240.0));
    }

    // The result screen offers its ways on after a moment; the town button leads home.
    void homeFromResult() {
        ASSERT_FALSE(game.visible("Canvas/TownButton"));
        game.advance(1.6f);
        const std::vector<std::string> stored_by_result = storedTexts();
        ASSERT_TRUE(game.press("Canvas/TownButton"));
        ASSERT_EQ(currentScene(), "Town");
        EXPECT_EQ(live().getMapNo(), 0);
        EXPECT_EQ(storedTexts(), stored_by_result) << "everything was saved already";
    }

    Loot carried;
    int picked_up_gold = 0;
};

TEST_F(AdventureEndToEndTest, AClearThenAWipeOutSettleAndSurviveAReload) {
    enterGame();
    ASSERT_TRUE(game.press("Canvas/NextButton"));
    const SlotState before = storedState();
    const long long experience_before = heroExperience();
    ASSERT_NO_FATAL_FAILURE(clearRun());

    // The result screen saves everything.
    const SlotState after = storedState();
    const CrystalBounds crystals = crystalRewardBounds(1, 3, 0);
    EXPECT_GE(after.crystal, before.crystal + crystals.low);
    EXPECT_LT(after.crystal, before.crystal + crystals.high);
    EXPECT_EQ(after.area_clear_list.at(kMeadow), 1);
    EXPECT_EQ(after.area_clear_list0.at(kMeadow), 1);
    std::array<std::map<int, int>, 5> expected_stocks = stocksOf(before);
    for (std::size_t k = 0; k < carried.kinds.size(); ++k) {
        for (const auto& [id, count] : carried.kinds[k]) {
            if (count > 0) expected_stocks[k][id] += count;
        }
    }
    EXPECT_EQ(stocksOf(after), expected_stocks);
    EXPECT_EQ(after.year, 2);
    EXPECT_EQ(after.month, 1);
    EXPECT_EQ(after.date, 2);
    EXPECT_EQ(after.gold, before.gold + picked_up_gold + salary()) << "one salary at the change of year";
    EXPECT_GT(after.defeat_num, before.defeat_num) << "the party fought its way through";
    EXPECT_EQ(after.area_defeat_list.at(kMeadow), after.defeat_num - before.defeat_num);
    EXPECT_GT(heroExperience(), experience_before);
    EXPECT_EQ(after.stray_ship_out, before.stray_ship_out + 1);
    EXPECT_EQ(after.monst_out, before.monst_out + 1);
    EXPECT_EQ(live().temp_weapon_list, (LootMap{{0, 0}}));
    EXPECT_EQ(live().temp_skill_use, (std::array<bool, 10>{}));
    EXPECT_EQ(game.game().timeScale(), 1.0f);
    EXPECT_EQ(game.ads().callCount("show", kInterstitial), 1);

    const std::string left_by_result = heldSlot();
    ASSERT_NO_FATAL_FAILURE(homeFromResult());
    ASSERT_NO_FATAL_FAILURE(reloadFromTitle());
    EXPECT_EQ(heldSlot(), left_by_result);

    // The next outing: a weak party that stands still until it falls.
    ASSERT_TRUE(game.press("Canvas/NextButton"));
    for (const int id : {0, 1}) {
        CharacterSave& record = recordOf(id);
        record.HP = 3;
        for (int* stat : {&record.STR, &record.VIT, &record.DEX, &record.AGI, &record.MAG, &record.INT,
                          &record.FAI, &record.HLT, &record.LUC}) {
            *stat = 1;
        }
    }
    slot().isAUTO_MODE = 0;
    const SlotState before_defeat = storedState();
    picked_up_gold = 0;
    ASSERT_NO_FATAL_FAILURE(setOut());
    EXPECT_TRUE(game.visible("Canvas/Card0/OpeButton")) << "a new outing has its special again";
    game.ads().clearCalls();
    ASSERT_TRUE(reach("GameOver", 600.0));
    const SlotState defeated = storedState();
    EXPECT_EQ(defeated.date, before_defeat.date + 1);
    EXPECT_EQ(defeated.wipeout_num, before_defeat.wipeout_num + 1);
    EXPECT_EQ(storedCharacter(0)->HP, 1);
    EXPECT_EQ(storedCharacter(1)->HP, 1);
    EXPECT_EQ(stocksOf(defeated), stocksOf(before_defeat)) << "the outing's treasure is lost";
    EXPECT_EQ(defeated.gold, before_defeat.gold + picked_up_gold) << "picked-up gold stays";
    EXPECT_EQ(live().getMapNo(), 0);
    EXPECT_EQ(live().area_no, 0);
    EXPECT_EQ(game.ads().callCount("show", kInterstitial), 1);

    const std::string left_by_defeat = heldSlot();
    ASSERT_TRUE(game.press("Canvas/ReturnButton"));
    ASSERT_EQ(currentScene(), "Town");
    ASSERT_NO_FATAL_FAILURE(reloadFromTitle());
    EXPECT_EQ(heldSlot(), left_by_defeat);
}

// The clear run, from a fresh game to the town, for a test that runs it more than once.
class ClearRun : public AdventureEndToEndTest {
public:
    void TestBody() override {}
    // The stored slot and records at the end, text for text.
    void play(std::vector<std::string>& stored) {
        SetUp();
        enterGame();
        ASSERT_TRUE(game.press("Canvas/NextButton"));
        ASSERT_NO_FATAL_FAILURE(clearRun());
        ASSERT_NO_FATAL_FAILURE(homeFromResult());
        stored = storedTexts();
        TearDown();
    }
};

TEST(AdventureDeterminismTest, TheSameSeedGivesTheSameStoredSlot) {
    std::vector<std::string> runs[2];
    for (std::vector<std::string>& stored : runs) {
        ClearRun run;
        ASSERT_NO_FATAL_FAILURE(run.play(stored));
    }
    ASSERT_FALSE(runs[0].empty());
    EXPECT_NE(runs[0][0].find("\"area_clear_list_Keys\":[0,101]"), std::string::npos);
    EXPECT_EQ(runs[0], runs[1]);
}

}  // namespace
