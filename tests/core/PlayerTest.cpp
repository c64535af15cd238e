/*
 * Follows one player controller from its creation out of a stored record, through gaining and
 * losing experience, to standing idle outside battle. Records are hired and saved first, because
 * the controller copies them when TO builds it; later changes are made on the controller's own
 * chara. Experience is tested in battle mode, where reaching a threshold changes the level and
 * writes the record.
 */
#include "battle/Player.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CoreFixture.h"
#include "battle/Bar.h"

namespace {

class PlayerTest : public core_test::CoreTest {
protected:
    Player& build(int id, int mode) {
        // The hero leads every party built here. For id 0 the second place stays empty so that the
        // hero isn't listed twice.
        DO->Party_List = {0, id == 0 ? -1 : id, -1, -1};
        TO->setTempPlayers(mode);
        return *member(id);
    }
};

TEST_F(PlayerTest, StartPlayerCopiesTheRosterRecordAndItsMaps) {
    CharacterSave record = hire(0, "Hero");
    record.job_id = 2;
    // Keys and values are parallel lists paired by position: job 2 has level 3 and job 0 has level
    // 1. The map built from them is sorted by job.
    record.job_level_Keys = {2, 0};
    record.job_level_Vals = {3, 1};
    record.LEVEL = 12;
    // hire() returned a copy, so the edits reach the controller only after this save.
    DS->CharaSave(record);
    Player& hero = build(0, 1);
    EXPECT_EQ(hero.status_mode, 1);
    EXPECT_EQ(hero.chara.player_id, 0);
    EXPECT_EQ(hero.chara.LEVEL, 12);
    EXPECT_EQ(hero.chara.job_level, (std::map<int, int>{{0, 1}, {2, 3}}));
    EXPECT_EQ(hero.job_code, "Mg");
    EXPECT_TRUE(hero.isLeader);
    EXPECT_EQ(hero.LeaderPlayer.get(), &hero);
    EXPECT_FALSE(hero.isDefeat);
    ASSERT_NE(hero.HPBar.get(), nullptr);
    EXPECT_FLOAT_EQ(hero.HPBar->max_point, static_cast<float>(hero.chara.MAX_HP));
    EXPECT_FLOAT_EQ(hero.HPBar->point, static_cast<float>(hero.chara.HP));
}

TEST_F(PlayerTest, ExperienceIsRaisedByJobsAndRebirthAndLevelsRise) {
    hire(0, "Hero");
    Player& hero = build(0, 0);
    struct Case {
        int adventurer_level;
        int rechange_max_level;
        int exp;
        int gained;
    };
    // 1 + 10/100 of 10 gives 11; 1 + 250/500 of 11 gives 16.5, raised to 17.
    for (const Case c : {Case{0, 0, 0, 10}, Case{10, 0, 0, 11}, Case{10, 250, 0, 17}}) {
        hero.chara.job_level = {{0, c.adventurer_level}};
        hero.chara.rechange_max_level = c.rechange_max_level;
        hero.chara.LEVEL = 5;
        hero.chara.EXP = c.exp;
        hero.setPlakerExp(10);
        EXPECT_EQ(hero.chara.EXP, c.exp + c.gained) << c.adventurer_level << "/" << c.rechange_max_level;
    }
    hero.chara.job_level.clear();
    hero.chara.rechange_max_level = 0;
    hero.chara.LEVEL = 2;
    hero.chara.EXP = 5;
    hero.setPlakerExp(5);  // reaches 2^3 + 2
    EXPECT_EQ(hero.chara.LEVEL, 3);
    EXPECT_EQ(nlohmann::json::parse(game.store().getText("CHARA0KEY00", ""))["LEVEL"], 3);
    hero.chara.item = 12;  // held one point below the threshold
    hero.setPlakerExp(100);
    EXPECT_EQ(hero.chara.LEVEL, 3);
    // At level 3 the threshold is 3^3 + 2 = 29. The gain would go far past it, but item 12 stops
    // it at 28 and the level stays.
    EXPECT_EQ(hero.chara.EXP, 28);
    hero.isDefeat = true;
    hero.setPlakerExp(100);
    EXPECT_EQ(hero.chara.EXP, 28);
}

TEST_F(PlayerTest, TheShepherdLosesExperienceAndDropsALevel) {
    hire(0, "Hero");
    Player& hero = build(0, 0);
    hero.chara.job_id = 9;
    hero.chara.rechange_max_level = 0;
    hero.chara.LEVEL = 3;
    hero.chara.EXP = 12;
    hero.setPlakerExp(5);  // 7 is below the threshold of level 2, 10
    EXPECT_EQ(hero.chara.EXP, 7);
    EXPECT_EQ(hero.chara.LEVEL, 2);
    // The loss is larger than the 7 points left, so experience stops at 0 and does not turn
    // negative.
    hero.setPlakerExp(50);
    EXPECT_EQ(hero.chara.EXP, 0);
    hero.chara.weapon = 41;  // the instrument turns the loss into a gain
    hero.setPlakerExp(2);
    EXPECT_EQ(hero.chara.EXP, 2);
}

}  // namespace

namespace {

class PlayerOutsideBattleTest : public core_test::CoreTest {};

TEST_F(PlayerOutsideBattleTest, ARosterHolderSpendsNothingOutsideBattle) {
    CharacterSave record = hire(0, "Hero");
    record.job_id = 2;  // a Magician whose robe casts the barrier spell
    record.job_level_Keys = {0, 2};
    record.job_level_Vals = {0, 8};
    record.armor = 15;
    record.MP = 20;
    DS->CharaSave(record);
    // The text is taken after the save and before the controllers exist, so a write during the
    // steps would show as a difference.
    const std::string stored = game.store().getText("CHARA0KEY00", "");
    TO->setTempPlayers(1);
    game.step(3);
    EXPECT_EQ(member(0)->chara.MP, 20);
    EXPECT_EQ(member(0)->chara.status_time[9], 0.0f);
    EXPECT_FALSE(member(0)->gameObject().activeSelf());
    EXPECT_EQ(game.store().getText("CHARA0KEY00", ""), stored);
}

TEST_F(PlayerOutsideBattleTest, AHeroBuiltDeadWithoutAStageNeverOpensTheDefeatScreen) {
    // The defeat scene is registered so that an attempt to open it would succeed and appear in the
    // scene list, not go unnoticed.
    game.addSceneJson("GameOver", R"({"objects":[{"name":"Empty"}]})");
    CharacterSave record = hire(0, "Hero");
    record.HP = 0;
    DS->CharaSave(record);
    for (const int mode : {1, 0}) {
        TO->setTempPlayers(mode);
        ASSERT_TRUE(member(0)->isDeath);
        game.step(40);
        EXPECT_EQ(game.scenes(), std::vector<std::string>{"Title"}) << mode;
    }
}

}  // namespace
