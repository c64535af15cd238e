/*
 * Tests what follows when an enemy's HP has run out and damageAction is called: the one-time
 * defeat, the records, the log line, capture, rewards, drops and the fall. Most tests call start,
 * make an enemy with fallen, call damageAction and then read the records or a snapshot of the
 * items lying on the stage. Chance is controlled by a script of draws which are used up in the
 * order the defeat takes them: a boss's cry or a tamer's capture come before gold, then treasure,
 * kind, level lift and pick, with the carried-item or piece draw last. A script must therefore
 * match the path its enemy takes, or every later number lands on the wrong decision.
 */
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "StageFixture.h"
#include "battle/Item.h"

namespace battle_stage {
namespace {

constexpr int kSlime = 0;
constexpr int kCentaur = 86;      // carries weapon 51
constexpr int kGoblinLord = 108;  // carries rune 11
constexpr int kNullSlime = 107;   // class 22
constexpr int kBarbarossa = 71;   // wields weapon 58
constexpr int kThief = 7;
constexpr int kTamer = 12;
constexpr int kNoDraw = 99;  // a whole-number draw of 0..99 that drops nothing

// Treasure is started with (kind, number, gold, pieces).
struct Drop {
    // Kind 0 with number -1 is a bag of gold; everything else counts as treasure. The values are
    // copied out of the Item, so they stay usable after clearDrops has destroyed it.
    int kind;
    int number;
    int gold;
    int pieces;
    float x;
};

class EnemyDefeatTest : public StageTest {
protected:
    // The party's jobs decide the thieves and tamers; the stage starts with them.
    void start(const std::vector<Member>& party = fourFighters()) {
        setParty(party);
        startStage();
        // A known count to subtract from: spawn does not raise it, so the first defeat leaves 9
        // and the second 8.
        stage->enemy_current_num = 10;
    }
    // An enemy standing at x 4 whose HP has run out; `draws` are the next whole-number draws.
    Enemy& fallen(int enemy_no, std::initializer_list<int> draws = {}, int forced_level = -1,
                  bool boss = false) {
        // Spawning comes before the script is cleared and filled, so draws made by the spawn
        // cannot use up the scripted ones and leftovers of an earlier case are gone. Setting HP
        // directly triggers nothing; the defeat waits for damageAction.
        Enemy& enemy = spawn(enemy_no, 4.0f, -1, forced_level, boss, boss);
        enemy.chara->HP = 0;
        engine::Random::game().clearScript();
        engine::Random::game().scriptInts(draws);
        return enemy;
    }
    std::vector<Drop> drops() {
        std::vector<Drop> found;
        for (const Item* item : game.game().findAll<Item>()) {
            found.push_back(
                {item->item_id, item->item_no, item->gold, item->item_num, item->gameObject().position().x});
        }
        return found;
    }
    int goldBags() {
        int n = 0;
        for (const Drop& d : drops()) n += d.kind == 0 && d.number == -1 ? 1 : 0;
        return n;
    }
    std::vector<Drop> treasure() {
        std::vector<Drop> found;
        for (const Drop& d : drops()) {
            if (!(d.kind == 0 && d.number == -1)) found.push_back(d);
        }
        return found;
    }
    void clearDrops() {
        for (Item* item : game.game().findAll<Item>()) game.game().destroy(item->gameObject());
        // The step gives the destruction a frame to take effect before the next case counts its
        // drops.
        game.step();
    }
};

TEST_F(EnemyDefeatTest, ADefeatHappensOnceWhateverCallsAgain) {
    start();
    Enemy& slime = fallen(kSlime);
    slime.chara->HP = 1;
    slime.damageAction();  // HP left: nothing
    EXPECT_FALSE(slime.isDefeat);
    slime.chara->HP = 0;
    slime.damageAction();
    slime.damageAction();
    EXPECT_TRUE(slime.isDefeat);
    EXPECT_EQ(stage->enemy_current_num, 9);
    EXPECT_EQ(TO->temp_defeat_num, 1);
    EXPECT_EQ(DO->defeat_num, 1);

    // Poison fells the next one in its own frame; the hit that lands in the same frame changes nothing.
    Enemy& lord = spawn(kGoblinLord, 5.0f);
    // One HP left and a poison tick due in 0.01 s, well inside a frame of 1/30 s, so a single step
    // has to fell it.
    lord.chara->HP = 1;
    lord.chara->status_level[0] = 1;
    lord.chara->status_time[0] = 5.0f;
    lord.chara->secondTime = 0.01f;
    game.step();
    ASSERT_TRUE(lord.isDefeat);
    lord.chara->HP = -40;
    lord.damageAction();
    EXPECT_EQ(stage->enemy_current_num, 8);
    EXPECT_EQ(DO->defeat_num, 2);
    EXPECT_EQ(DO->enemy_defeat_list[kGoblinLord], 1);
}

TEST_F(EnemyDefeatTest, ABossOpensTheGoalAndCriesOneOfItsClassCries) {
    start();
    // Language 1 selects the English name and cries that the text below expects.
    DSYS->language_id = 1;
    TO->isBossOut = true;
    Enemy& boss = fallen(kSlime, {1}, -1, true);  // the second of "Pururun !!;Pisha !!"
    boss.damageAction();
    EXPECT_FALSE(TO->isBossOut);
    EXPECT_TRUE(stage->bossDefeat);
    EXPECT_NE(stage->RightCommentLog.find("Slime\nPisha !!"), std::string::npos) << stage->RightCommentLog;
}

TEST_F(EnemyDefeatTest, RecordsRiseByOneAndStopAtTheCap) {
    start();
    struct Case {
        int before;
        int after;
    };
    // 999999998 still gains one, while 999999999 stays put. The same start value goes into all
    // three counters because each has to respect the cap.
    const Case cases[] = {{0, 1}, {41, 42}, {999999998, 999999999}, {999999999, 999999999}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        DO->defeat_num = c.before;
        DO->valhara_out = c.before;
        DO->enemy_defeat_list[kSlime] = c.before;
        fallen(kSlime).damageAction();
        EXPECT_EQ(DO->defeat_num, c.after);
        EXPECT_EQ(DO->valhara_out, c.after);
        EXPECT_EQ(DO->enemy_defeat_list[kSlime], c.after);
    }
    // A first defeat starts the count at 1.
    DO->enemy_defeat_list.erase(kCentaur);
    fallen(kCentaur).damageAction();
    EXPECT_EQ(DO->enemy_defeat_list[kCentaur], 1);
}

TEST_F(EnemyDefeatTest, TheHighestLevelMetIsKept) {
    start();
    DO->enemy_max_level_list.erase(kSlime);
    fallen(kSlime, {}, 0).damageAction();  // a new key takes the level, 0 at table strength
    // The key is looked up with count first, because operator[] would itself insert a 0 and hide a
    // missing entry.
    ASSERT_EQ(DO->enemy_max_level_list.count(kSlime), 1u);
    EXPECT_EQ(DO->enemy_max_level_list[kSlime], 0);
    fallen(kSlime, {}, 12).damageAction();
    EXPECT_EQ(DO->enemy_max_level_list[kSlime], 12);
    // Level 5 after level 12 must not lower the record.
    fallen(kSlime, {}, 5).damageAction();
    EXPECT_EQ(DO->enemy_max_level_list[kSlime], 12);
}

TEST_F(EnemyDefeatTest, TheBattleLogNamesTheKillerOrTheCapture) {
    struct Case {
        int language;
        std::string killer;
        bool captured;
        std::string line;
    };
    const Case cases[] = {
        {1, "Rell", false, "Rell's attack! SlimeLV2 has defeated!(5)"},
        {1, "", false, "SlimeLV2 has defeated!(5)"},
        {1, "Rell", true, "SlimeLV2 captured!"},
        {0, "Rell", false, "Rellの攻撃でスライムLV2を倒した！(5)"},
        {0, "", false, "スライムLV2を倒した！(5)"},
        {0, "Rell", true, "スライムLV2を捕獲した！"},
    };
    // A tamer at level 100: a draw below 50 captures.
    start({{0, "Rell", kTamer, 100}, {1, "Bea"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        DSYS->language_id = c.language;
        // The number in brackets is temp_defeat_num after this defeat is added, so 4 here gives
        // (5) in each language.
        TO->temp_defeat_num = 4;
        // Half of level 100 is 50 and the draw must be below it: 0 captures and 50 just misses.
        // The forced level 2 supplies the LV2 in the text.
        Enemy& slime = fallen(kSlime, {c.captured ? 0 : 50}, 2);
        slime.chara->defeat_chara_name = c.killer;
        const int captures = DO->enemy_get_list[kSlime];
        slime.damageAction();
        EXPECT_EQ(bottomLog().back(), c.line);
        EXPECT_EQ(DO->enemy_get_list[kSlime], captures + (c.captured ? 1 : 0));
        // The killer's name is spent on the message only.
        EXPECT_EQ(slime.chara->defeat_chara_name, c.captured ? c.killer : "");
    }
}

TEST_F(EnemyDefeatTest, TamersCaptureBelowHalfTheirLevelsAndTheSpecialMoveMultiplies) {
    // Levels 10 and 5, the second with the shepherd's wand (counting twice): C = 20 / 2 = 10.
    start({{0, "Rell", kTamer, 10}, {1, "Bea", kTamer, 5, 57}, {2, "Cid"}});
    struct Case {
        float capture_mod;
        int draw;
        bool captured;
    };
    // A capture_mod of 0 means no multiplier, so the limit stays 10: 9 captures, 10 does not. With
    // 2.0 the limit is 20. With 1.55 it is 15.5, and a draw of 15 must still capture, which
    // cutting the limit down to 15 would lose.
    const Case cases[] = {{0.0f, 9, true},   {0.0f, 10, false}, {2.0f, 19, true},
                          {2.0f, 20, false}, {1.55f, 15, true}, {1.55f, 16, false}};  // ceil(15.5) = 16
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        // The cases share one capture count, so only the difference made by this defeat is
        // compared.
        const int before = DO->enemy_get_list[kSlime];
        Enemy& slime = fallen(kSlime, {c.draw});
        slime.chara->capture_mod = c.capture_mod;
        slime.damageAction();
        EXPECT_EQ(DO->enemy_get_list[kSlime] - before, c.captured ? 1 : 0);
    }
}

TEST_F(EnemyDefeatTest, ClassTwentyTwoAndTheSpecialAreasAreNeverCaptured) {
    // Half of level 200 is 100, above the highest draw of 99. Capture is certain for an ordinary
    // enemy, so only the exceptions tested here can prevent it.
    start({{0, "Rell", kTamer, 200}});
    DO->enemy_get_list[kNullSlime] = 0;
    fallen(kNullSlime, {0}).damageAction();
    EXPECT_EQ(DO->enemy_get_list[kNullSlime], 0);

    // A territory fought with captured enemies spends one of them, down to 0.
    TO->area_data_record[4] = "5";
    DO->enemy_get_list[kSlime] = 2;
    fallen(kSlime, {0}).damageAction();
    EXPECT_EQ(DO->enemy_get_list[kSlime], 1);
    // One capture is left: the first of these defeats takes it to 0, and the second must leave it
    // there, not at -1.
    fallen(kSlime, {0}).damageAction();
    fallen(kSlime, {0}).damageAction();
    EXPECT_EQ(DO->enemy_get_list[kSlime], 0);

    // The slime training leaves the captures alone.
    TO->area_data_record[4] = "7";
    DO->enemy_get_list[kSlime] = 2;
    fallen(kSlime, {0}).damageAction();
    EXPECT_EQ(DO->enemy_get_list[kSlime], 2);
}

TEST_F(EnemyDefeatTest, ACapturedEnemyStillGivesExperienceJobPointsGoldAndTreasure) {
    start({{0, "Rell", kTamer, 200}, {1, "Bea"}});
    // The second member is measured because she is not the tamer: the reward reaches the whole
    // party even when the enemy was captured.
    const int exp = member(1).chara.EXP;
    const int points = member(1).chara.getJobPoint(1);
    // The script ends after the treasure draw, so kind and pick are left to chance and only the
    // number of drops is checked.
    fallen(kSlime, {0, 0, 0}).damageAction();  // captured, gold, treasure
    EXPECT_EQ(DO->enemy_get_list[kSlime], 1);
    EXPECT_GT(member(1).chara.EXP, exp);
    EXPECT_EQ(member(1).chara.getJobPoint(1), points + 1);
    EXPECT_EQ(goldBags(), 1);
    EXPECT_EQ(treasure().size(), 1u);
}

TEST_F(EnemyDefeatTest, GoldAndTreasureDropAtTheirOdds) {
    struct Case {
        const char* what;
        int enemy_no;
        bool boss;
        int thieves;
        std::vector<int> draws;  // (the boss's cry), gold, treasure, kind, lift, pick
        int gold_bags;
        int pieces;
    };
    // The limits are inclusive. Gold drops up to 20 for an ordinary enemy and up to 90 for a boss;
    // treasure up to 2 and up to 95. Each thief raises the ordinary treasure limit by one, so
    // three thieves make it 2 + 3 = 5: a draw of 5 drops and 6 does not. Boss rows begin with an
    // extra 0 that the cry uses up.
    const Case cases[] = {
        {"gold, ordinary, 20", kSlime, false, 0, {20, kNoDraw}, 1, 0},
        {"gold, ordinary, 21", kSlime, false, 0, {21, kNoDraw}, 0, 0},
        {"gold, boss, 90", kSlime, true, 0, {0, 90, kNoDraw}, 1, 0},
        {"gold, boss, 91", kSlime, true, 0, {0, 91, kNoDraw}, 0, 0},
        {"treasure, ordinary, 2", kSlime, false, 0, {kNoDraw, 2, 2, 9999, 0}, 0, 1},
        {"treasure, ordinary, 3", kSlime, false, 0, {kNoDraw, 3, 2, 9999, 0}, 0, 0},
        {"treasure, boss, 95", kSlime, true, 0, {0, kNoDraw, 95, 2, 9999, 0}, 0, 1},
        {"treasure, boss, 96", kSlime, true, 0, {0, kNoDraw, 96, 2, 9999, 0}, 0, 0},
        {"treasure, one thief, 3", kSlime, false, 1, {kNoDraw, 3, 2, 9999, 0}, 0, 1},
        {"treasure, one thief, 4", kSlime, false, 1, {kNoDraw, 4, 2, 9999, 0}, 0, 0},
        {"treasure, three thieves, 5", kSlime, false, 3, {kNoDraw, 5, 2, 9999, 0}, 0, 1},
        {"treasure, three thieves, 6", kSlime, false, 3, {kNoDraw, 6, 2, 9999, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Member> party = fourFighters();
        for (int k = 0; k < c.thieves; ++k) party[static_cast<std::size_t>(k)].job = kThief;
        start(party);
        Enemy& slime = fallen(c.enemy_no, {}, -1, c.boss);
        // fallen takes an initializer list, which a vector cannot become, so the draws are
        // appended one by one in table order.
        for (const int draw : c.draws) engine::Random::game().scriptInts({draw});
        slime.damageAction();
        EXPECT_EQ(goldBags(), c.gold_bags);
        EXPECT_EQ(static_cast<int>(treasure().size()), c.pieces);
        // The flag follows treasure alone; a defeat that drops just a gold bag leaves it false.
        EXPECT_EQ(slime.isItemOut, c.pieces > 0);
        clearDrops();
    }
}

TEST_F(EnemyDefeatTest, TheGoldBagCarriesTheEnemysGold) {
    start();
    TO->game_level = 1;
    Enemy& slime = fallen(kSlime, {0, kNoDraw});
    slime.damageAction();
    ASSERT_EQ(goldBags(), 1);
    // The treasure draw of 99 drops nothing, so the bag is the sole item and index 0 is sure to be
    // it.
    EXPECT_EQ(drops()[0].gold, slime.gold);
    EXPECT_EQ(drops()[0].pieces, 1);
}

TEST_F(EnemyDefeatTest, ACarriedRuneNotYetUnlockedAlwaysDropsAndIsTheRune) {
    start();
    // Unlocked means that the key exists. Both draws would drop nothing, so the rune appears only
    // because its key is missing.
    DO->rune_level_list.erase(11);
    fallen(kGoblinLord, {kNoDraw, kNoDraw}).damageAction();
    ASSERT_EQ(treasure().size(), 1u);
    EXPECT_EQ(treasure()[0].kind, 7);
    EXPECT_EQ(treasure()[0].number, 11);
    clearDrops();

    // Unlocked, it is an ordinary carrier.
    DO->rune_level_list[11] = 0;
    fallen(kGoblinLord, {kNoDraw, kNoDraw}).damageAction();
    EXPECT_TRUE(treasure().empty());
}

TEST_F(EnemyDefeatTest, DebugPlayAlwaysDropsAndTheEnemysOwnThingsReplaceThePick) {
    start();
    // In debug play a treasure draw of 99 still drops, so the script has to go on with kind, lift
    // and pick.
    DO->isDebug = true;
    // Weapon kind drawn: the enemy's own weapon replaces the pick.
    Enemy& pirate = fallen(kBarbarossa, {kNoDraw, kNoDraw, 1, 9999, 0});
    // Rules out a carried item, so the 58 has to come from the weapon the enemy wields.
    pirate.have_item_race = -1;
    pirate.damageAction();
    ASSERT_EQ(treasure().size(), 1u);
    EXPECT_EQ(treasure()[0].kind, 1);
    EXPECT_EQ(treasure()[0].number, 58);
    clearDrops();

    // Any kind drawn: the carried weapon replaces it, whatever the last draw.
    fallen(kCentaur, {kNoDraw, kNoDraw, 3, 9999, 0, INT_MAX}).damageAction();
    ASSERT_EQ(treasure().size(), 1u);
    EXPECT_EQ(treasure()[0].kind, 1);
    EXPECT_EQ(treasure()[0].number, 51);
}

TEST_F(EnemyDefeatTest, TheLuckRuneAtOneHundredMakesTheCarriedItemCertain) {
    start();
    // True only when the single piece of treasure is the centaur's weapon 51. INT_MAX makes the
    // last draw as unlucky as it can be, so the replacement succeeds only where it is certain.
    // Drops are cleared on each call to keep the three trials apart.
    const auto carried = [&](int rune12) {
        stage->Rune12 = rune12;
        // Treasure drops (0), kind 3, no level lift, the pick, then a late carried draw.
        fallen(kCentaur, {kNoDraw, 0, 3, 9999, 0, INT_MAX}).damageAction();
        const std::vector<Drop> found = treasure();
        clearDrops();
        return found.size() == 1 && found[0].kind == 1 && found[0].number == 51;
    };
    EXPECT_FALSE(carried(0));
    EXPECT_FALSE(carried(50));
    EXPECT_TRUE(carried(100));
}

TEST_F(EnemyDefeatTest, AHigherDifficultyDropsOneToThatManyPieces) {
    start();
    TO->game_level = 3;
    // Scripted draws are held to the range that is asked for, so INT_MIN and INT_MAX reach its
    // ends: 1 and 3 at difficulty 3. The pieces lie in one Item as its item_num, which is why the
    // treasure count stays 1.
    for (const auto& [draw, pieces] : std::vector<std::pair<int, int>>{{INT_MIN, 1}, {2, 2}, {INT_MAX, 3}}) {
        SCOPED_TRACE(draw);
        // Treasure, kind 2, no lift, the pick, then the pieces.
        fallen(kSlime, {kNoDraw, 0, 2, 9999, 0, draw}, 0).damageAction();
        ASSERT_EQ(treasure().size(), 1u);
        EXPECT_EQ(treasure()[0].kind, 2);
        EXPECT_EQ(treasure()[0].pieces, pieces);
        clearDrops();
    }
}

TEST_F(EnemyDefeatTest, TheSpecialAreasDropNothingButCountAndReward) {
    start();
    for (const char* kind : {"5", "7"}) {
        SCOPED_TRACE(kind);
        TO->area_data_record[4] = kind;
        const int defeats = DO->defeat_num;
        const int exp = member(0).chara.EXP;
        const int points = member(0).chara.getJobPoint(1);
        // Draws of 0 would drop both gold and treasure in an ordinary area, so the empty stage is
        // due to the area kind.
        fallen(kSlime, {0, 0, 0}).damageAction();
        EXPECT_TRUE(drops().empty());
        EXPECT_EQ(DO->defeat_num, defeats + 1);
        EXPECT_GT(member(0).chara.EXP, exp);
        EXPECT_EQ(member(0).chara.getJobPoint(1), points + 1);
    }
}

TEST_F(EnemyDefeatTest, APickWithNoCandidateDropsNoPieceButTheGoldStillDrops) {
    start();
    Enemy& slime = fallen(kSlime, {0, 0, 2, 9999});
    // Set after spawning, which gives the enemy its level. With no candidate no pick is drawn, so
    // the script ends at the lift, and isItemOut stays false although the treasure draw succeeded.
    slime.chara->LEVEL = -10;  // no armour is that common
    slime.damageAction();
    EXPECT_EQ(goldBags(), 1);
    EXPECT_TRUE(treasure().empty());
    EXPECT_FALSE(slime.isItemOut);
}

TEST_F(EnemyDefeatTest, DropsLandWithinAFifthOfAUnitOfTheEnemy) {
    start();
    Enemy& slime = fallen(kSlime, {0, 0, 2, 9999, 0});
    const float x = slime.gameObject().position().x;
    // Queued after fallen, which clears the script. Each drop takes one of these draws for its x;
    // 5 and -5 are held to the range and become +0.2 for the gold and -0.2 for the treasure.
    engine::Random::game().scriptFloats({5.0f, -5.0f});
    slime.damageAction();
    const std::vector<Drop> found = drops();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_FLOAT_EQ(found[0].x, x + 0.2f);
    EXPECT_FLOAT_EQ(found[1].x, x - 0.2f);
}

class EnemyFallTest : public StageTest {
protected:
    EnemyFallTest() { startStage(); }
};

TEST_F(EnemyFallTest, TheFallenAreThrownUpAndBackBlinkAndGoAfterOnePointThreeSeconds) {
    Enemy& walker = spawn(kSlime, 6.0f, -1);
    Enemy& stander = spawn(kSlime, 9.0f, 0);
    // A long direction time keeps the stander from picking a new way to walk, so its throw has no
    // sideways part.
    stander.chara->directionTime = 1000.0f;
    game.step();
    for (Enemy* enemy : {&walker, &stander}) {
        // Walking speed is removed first, so what is measured after the next step comes from the
        // throw.
        body(*enemy).setVelocity({0.0f, 0.0f});
        enemy->chara->HP = 0;
        enemy->damageAction();
    }
    game.step();
    EXPECT_GT(body(walker).velocity().y, 0.0f);
    EXPECT_GT(body(walker).velocity().x, 0.5f);  // back, against its walk toward smaller x
    EXPECT_GT(body(stander).velocity().y, 0.0f);
    EXPECT_NEAR(body(stander).velocity().x, 0.0f, 1e-4f);

    // Alpha 1 and 0 by turns, every 0.1 s.
    std::vector<float> alphas;
    // 24 frames are 0.8 s, and a phase of 0.1 s lasts three frames, so about eight changes are
    // expected; asking for five leaves room for rounding.
    for (int frame = 0; frame < 24; ++frame) {
        game.step();
        const float a = walker.MainSpriteRenderer->color.a;
        if (alphas.empty() || alphas.back() != a) alphas.push_back(a);
    }
    ASSERT_GE(alphas.size(), 5u);
    for (std::size_t k = 1; k < alphas.size(); ++k) EXPECT_NE(alphas[k], alphas[k - 1]);

    // The weak handle turns false once the object is destroyed; the walker reference must not be
    // used after that.
    const engine::Weak<engine::GameObject> object = walker.gameObject().weak();
    // 25 frames, or 0.833 s, have run since the defeat. This advance brings the total to 1.25 s,
    // just before the limit, and the next one to 1.35 s, just past it.
    game.advance(1.3f - 25.0f / 30.0f - 0.05f);
    EXPECT_TRUE(object);
    game.advance(0.1f);
    EXPECT_FALSE(object);
}

TEST_F(EnemyFallTest, AFallenEnemyNoLongerBlocksTheParty) {
    Enemy& slime = spawn(kSlime, 1.5f, 0);
    slime.chara->directionTime = 1000.0f;
    slime.chara->HP = 0;
    slime.damageAction();
    // A trigger no longer rests on the ground, so gravity is switched off to keep the slime from
    // sinking out of the walker's path.
    body(slime).setGravityScale(0.0f);
    body(slime).setVelocity({0.0f, 0.0f});
    ASSERT_TRUE(slime.gameObject().getComponent<engine::BoxCollider2D>()->isTrigger);
    // A body on the party's layer moving through where the enemy lies.
    engine::GameObject& walker = game.game().createObject("Walker");
    walker.setLayer("Player");
    walker.setPosition({0.0f, stage_scene::kPartyLine, 0.0f});
    auto* walker_body = walker.addComponent<engine::RigidBody2D>();
    walker_body->fixedRotation = true;
    walker_body->setGravityScale(0.0f);
    walker.addComponent<engine::BoxCollider2D>()->setSize({0.5f, 1.0f});
    game.step();
    for (int frame = 0; frame < 30; ++frame) {
        // Set again every frame so that a blocked walker would keep pushing. One second at 3 units
        // per second carries it to about x 3, past the slime near 1.5; a solid body would have
        // held it back.
        walker_body->setVelocity({3.0f, 0.0f});
        game.step();
    }
    EXPECT_GT(walker.position().x, slime.gameObject().position().x + 0.5f);
}

}  // namespace
}  // namespace battle_stage
