/*
 * Checks how an award changes EXP and LEVEL, given to one member by setPlakerExp or shared out by
 * TO->setExp. The first group uses bare players made on the spot, to reach the limits of the
 * number range; the second uses a running stage, where jobs, rune, rebirth and gear change the
 * award and a level change writes messages and plays sounds. Sheet fields, party_jobs_list and
 * Rune22f are inputs of the calculation, so they are set before the award is given.
 */
#include <climits>

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "SheetFixture.h"
#include "StageFixture.h"
#include "battle/Player.h"
#include "core/DataConst.h"
#include "engine/scene/GameObject.h"
#include "tables/text/DataName.h"

namespace {

using sheet_test::SheetTest;

class PlayerExperienceTest : public SheetTest {};

TEST_F(PlayerExperienceTest, AHugeAwardIsCappedInsteadOfWrappingAround) {
    struct Case {
        int job_id;
        int exp_before;
        int exp_after;
    };
    // Three monks in the party add 3 to every award before the jobs' factors.
    for (const Case k : {Case{1, 5, DataConst::max_exp}, Case{9, 500, 0}}) {
        SCOPED_TRACE(k.job_id);
        Player& hero = *game.game().createObject("Hero").addComponent<Player>();
        // Comes before the sheet is filled in, since it loads the record and sets the defeat flag
        // that the next line takes back.
        hero.startPlayer(0, 0);
        hero.isDefeat = false;  // the empty record has no HP
        hero.chara.job_id = k.job_id;
        hero.chara.job_level = {{0, 50}, {9, 50}};
        hero.chara.LEVEL = 3;
        hero.chara.EXP = k.exp_before;
        TO->party_jobs_list[5] = 3;
        hero.setPlakerExp(INT_MAX);
        EXPECT_EQ(hero.chara.EXP, k.exp_after);
    }
}

TEST_F(PlayerExperienceTest, ALoneSurvivorsFourfoldShareStaysInRange) {
    Player& hero = *game.game().createObject("Hero").addComponent<Player>();
    hero.startPlayer(0, 0);
    hero.isDefeat = false;
    hero.chara.rechange_max_level = 0;
    // setExp finds the members to reward through players, so a player made by hand must be entered
    // there. As the sole living member it gets four times the award.
    TO->players[0] = &hero;
    struct Case {
        int award;
        int exp_after;
    };
    // 3 becomes 12. Four times 1000000000 is 4000000000, above the int limit of 2147483647, and
    // must end at the cap.
    for (const Case k : {Case{3, 12}, Case{1000000000, DataConst::max_exp}}) {
        hero.chara.EXP = 0;
        hero.chara.LEVEL = 999;
        TO->setExp(k.award);
        EXPECT_EQ(hero.chara.EXP, k.exp_after) << k.award;
    }
}

}  // namespace

namespace battle_stage {
namespace {

// Experience on a stage: the jobs' factors, the growth rune and rebirth, all
// in single precision and raised to the next whole number.
class PlayerStageExperienceTest : public StageTest {
protected:
    PlayerStageExperienceTest() {
        DO->Supporter_name = "Pip";
        DSYS->language_id = 1;
        startStage();
    }
    bool logHasText(const std::string& text) const { return logHas(text); }
};

TEST_F(PlayerStageExperienceTest, TheAwardChainMatchesTheWorkedExamples) {
    struct Case {
        const char* what;
        int job;
        std::map<int, int> job_levels;
        int rune22;
        int rebirth_max;
        int martial_artists;
        int weapon;
        int item;
        int level;
        int exp;
        int award;
        int exp_after;
        int level_after;
    };
    // The first two rows fit factors of 1.5 for the job, 1.25 for the rune and 1.5 for rebirth,
    // with a rounding up after each: (100 + 2) * 1.5 = 153, * 1.25 = 191.25, raised to 192, * 1.5
    // = 288. Rounding just once at the end would give 287. In the third row 100 * 1.2 comes out
    // slightly above 120 in float and is raised to 121.
    for (const Case& c : {
             Case{"Adventurer 50, rune 25, rebirth 250", 1, {{0, 50}}, 25, 250, 0, 0, 0, 10, 0, 100, 282, 10},
             Case{"the same with two Martial artists", 1, {{0, 50}}, 25, 250, 2, 0, 0, 10, 0, 100, 288, 10},
             Case{"1 + 20/100 in float lies above 1.2", 1, {{0, 20}}, 0, 0, 0, 0, 0, 10, 0, 100, 121, 10},
             Case{"never reborn", 1, {{0, 0}}, 0, 1, 0, 0, 0, 10, 0, 10, 11, 10},
             Case{"a Playboy without the drum loses", 9, {{0, 0}, {9, 0}}, 0, 1, 0, 0, 0, 5, 70, 8, 61, 4},
             Case{"a Playboy with the drum gains", 9, {{0, 0}, {9, 0}}, 0, 1, 0, 41, 0, 5, 70, 8, 79, 5},
             Case{"the belt stops one short", 1, {{0, 0}}, 0, 0, 0, 0, 12, 9, 720, 11, 730, 9},
             Case{"at the EXP cap",
                  1,
                  {{0, 0}},
                  0,
                  0,
                  0,
                  0,
                  0,
                  999,
                  DataConst::max_exp,
                  50,
                  DataConst::max_exp,
                  1000},
             Case{"at the top level", 1, {{0, 0}}, 0, 0, 0, 0, 0, 1000, 5, 50, 5, 1000},
         }) {
        SCOPED_TRACE(c.what);
        Player& bea = member(1);
        Character& sheet = bea.chara;
        sheet.job_id = c.job;
        sheet.job_level = c.job_levels;
        sheet.rechange_max_level = c.rebirth_max;
        sheet.weapon = c.weapon;
        sheet.item = c.item;
        sheet.LEVEL = c.level;
        sheet.EXP = c.exp;
        stage->Rune22f = 1.0f + static_cast<float>(c.rune22) / 100.0f;
        // Takes away the count of an earlier row, so the two artists of the second row do not add
        // to the awards after it.
        TO->party_jobs_list.erase(5);
        if (c.martial_artists > 0) TO->party_jobs_list[5] = c.martial_artists;
        bea.setPlakerExp(c.award);
        // A level n lasts up to EXP n cubed plus 1. The loss from 70 to 61 falls to 65 or below,
        // hence level 4; with the belt, 720 + 11 = 731 would pass 730, so EXP is held at 730 and
        // the level stays 9.
        EXPECT_EQ(sheet.EXP, c.exp_after);
        EXPECT_EQ(sheet.LEVEL, c.level_after);
    }
    // The Playboy's loss showed its lines and sound.
    EXPECT_TRUE(logHas("Bea's level has dropped!"));
    EXPECT_NE(stage->LeftCommentLog.find(DataName::getComment(1, 18, 11)), std::string::npos);
    // One sound for all nine rows: the Playboy without the drum is the single row that loses a
    // level.
    EXPECT_EQ(played(12), 1);
}

TEST_F(PlayerStageExperienceTest, AFallenMemberGainsNothingAndIsNotCountedInTheShare) {
    Player& bea = member(1);
    bea.chara.EXP = 0;
    bea.isDefeat = true;
    bea.setPlakerExp(100);
    EXPECT_EQ(bea.chara.EXP, 0);
    // Three living members share: 1.5 times the award each.
    stage->Rune22f = 1.0f;
    for (int id : {0, 2, 3}) {
        // Job level 0 and no rebirth leave the award unchanged, so the result shows the share
        // alone: 10 * 1.5 = 15.
        member(id).chara.EXP = 0;
        member(id).chara.rechange_max_level = 0;
        member(id).chara.job_level = {{0, 0}};
    }
    TO->setExp(10);
    EXPECT_EQ(member(0).chara.EXP, 15);
    EXPECT_EQ(bea.chara.EXP, 0);
}

TEST_F(PlayerStageExperienceTest, ALevelUpSaysSoPlaysItsSoundSavesAndTheMaskRejuvenates) {
    struct Case {
        int age;
        bool younger;
    };
    // The mask takes off one year but does not go below 13: 14 becomes 13, and 13 stays without a
    // message.
    for (const Case c : {Case{14, true}, Case{13, false}}) {
        SCOPED_TRACE(c.age);
        Player& bea = member(1);
        Character& sheet = bea.chara;
        sheet.job_level = {{0, 0}};
        sheet.rechange_max_level = 0;
        sheet.head = 12;
        sheet.AGE = c.age;
        sheet.LEVEL = 3;
        sheet.EXP = 28;  // 3^3 + 1
        stage->Rune22f = 1.0f;
        // Without this the second row would still find the first row's line about rejuvenating.
        stage->comment_list.clear();
        const int chimes = played(11);
        // The record is removed so that its presence afterwards proves the level-up saved it.
        game.store().remove("CHARA0KEY01");
        // One point lifts EXP from 28, the last value of level 3, to 29, and so to level 4.
        bea.setPlakerExp(1);
        EXPECT_EQ(sheet.LEVEL, 4);
        EXPECT_TRUE(logHas("Bea has gone up level!"));
        EXPECT_NE(stage->LeftCommentLog.find("Pip\nBea, Congratulations on leveling up!"), std::string::npos);
        EXPECT_EQ(played(11), chimes + 1);
        EXPECT_TRUE(game.store().has("CHARA0KEY01"));
        EXPECT_EQ(sheet.AGE, c.younger ? c.age - 1 : c.age);
        EXPECT_EQ(logHas("Bea has rejuvenated!"), c.younger);
    }
}

}  // namespace
}  // namespace battle_stage
