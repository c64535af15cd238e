/*
 * Follows a fighter between its two forms: the live Character, which holds maps and derived
 * totals, and the CharacterSave record, which holds the maps as paired key and value lists that
 * can be written as JSON. setSaveData goes from fighter to record, setCharaData goes back, and
 * initSaveData turns a fighter into a new recruit. The HP and MP formulas read totals that
 * setStatus derives from the base stats, so it has to run before them. Records that arrive as
 * outside text are checked by isAcceptableRecord for a valid roster id and lists that pair up.
 */
#include "core/CharacterSave.h"

#include <gtest/gtest.h>

#include <cmath>

#include "battle/Character.h"
#include "engine/Random.h"
#include "engine/data/JsonRecord.h"
#include "tables/common/Cells.h"
#include "tables/rules/DataJob.h"

namespace {

TEST(CharacterSaveTest, JsonHoldsEveryFieldInOrderWithoutTheMaps) {
    const auto& fields = CharacterSave::fields().fields();
    ASSERT_EQ(fields.size(), 51u);
    EXPECT_STREQ(fields.front().name, "player_id");
    EXPECT_STREQ(fields[17].name, "job_level_Keys");
    EXPECT_STREQ(fields[25].name, "LEVEL");
    EXPECT_STREQ(fields.back().name, "leg");
    const std::string json = CharacterSave{}.toJson();
    // The closing quote is part of the search, so "job_level_Keys" does not match and only the
    // map's own name would.
    EXPECT_EQ(json.find("\"job_level\""), std::string::npos);
    EXPECT_NE(json.find("\"job_level_Keys\":[]"), std::string::npos);
    // rfind from position 0 can only match at the very start, which makes this a test of how the
    // text begins.
    EXPECT_EQ(json.rfind("{\"player_id\":0,", 0), 0u);
}

// The map goes out in key order, 3, 7, 12, with its values moved along to 5, 0, 1. The trip then
// passes through JSON text, so a field left out of the field list would be lost on the way and
// fail below.
TEST(CharacterSaveTest, FighterToRecordToFighterKeepsEveryFieldAndSortsTheLists) {
    Character hero;
    hero.player_id = 3;
    hero.chara_name = "Aria";
    hero.LEVEL = 42;
    hero.VIT_B = 7;
    hero.HP = 55;
    hero.leg = 9;
    hero.rechange_point = 12;
    hero.job_level = {{12, 1}, {3, 5}, {7, 0}};
    hero.magic_point = {{8, 900}};

    CharacterSave record;
    record.setSaveData(hero);
    EXPECT_EQ(record.job_level_Keys, (std::vector<int>{3, 7, 12}));
    EXPECT_EQ(record.job_level_Vals, (std::vector<int>{5, 0, 1}));

    CharacterSave read;
    ASSERT_TRUE(engine::readJson(record.toJson(), CharacterSave::fields(), read));
    Character copy;
    CharacterSave scratch;
    // The data comes from the second argument; the record that the method is called on is not the
    // source, so an empty one will do.
    scratch.setCharaData(copy, read);
    EXPECT_EQ(copy.player_id, 3);
    EXPECT_EQ(copy.chara_name, "Aria");
    EXPECT_EQ(copy.LEVEL, 42);
    EXPECT_EQ(copy.VIT_B, 7);
    EXPECT_EQ(copy.HP, 55);
    EXPECT_EQ(copy.leg, 9);
    EXPECT_EQ(copy.rechange_point, 12);
    EXPECT_EQ(copy.job_level, hero.job_level);
    EXPECT_EQ(copy.magic_point, hero.magic_point);
}

// The old entry {4, 4} has to go: the maps are replaced by what the lists hold, not merged with
// it.
TEST(CharacterSaveTest, AFighterFilledFromANewRecordHasEmptyMaps) {
    Character fighter;
    fighter.job_level = {{4, 4}};
    CharacterSave fresh;
    CharacterSave scratch;
    scratch.setCharaData(fighter, fresh);
    EXPECT_TRUE(fighter.job_level.empty());
    EXPECT_TRUE(fighter.job_point.empty());
    EXPECT_TRUE(fighter.weapon_point.empty());
    EXPECT_TRUE(fighter.magic_point.empty());
}

TEST(CharacterSaveTest, InitSaveDataMakesAFreeRecruitNeverBornInDecember) {
    // The birthday is random, so 300 recruits are made to look for a month 12, and the fixed seed
    // makes every run draw the same ones.
    engine::Random::game().seed(7);
    for (int trial = 0; trial < 300; ++trial) {
        Character fighter;
        fighter.player_id = 6;
        fighter.chara_name = "Old";
        fighter.LEVEL = 300;
        fighter.STR_B = 9;
        fighter.weapon = 4;
        fighter.rechange_num = 3;
        fighter.job_level = {{2, 9}};
        CharacterSave record;
        record.chara_name = "kept";
        record.initSaveData(fighter);
        ASSERT_EQ(record.player_id, 6);
        ASSERT_EQ(record.chara_name, "kept");  // only the roster id is taken
        ASSERT_TRUE(fighter.chara_name.empty());
        ASSERT_GE(fighter.birth_month, 1);
        ASSERT_LE(fighter.birth_month, 11);
        ASSERT_GE(fighter.birth_date, 1);
        ASSERT_LE(fighter.birth_date, 30);
        ASSERT_EQ(fighter.LEVEL, 1);
        ASSERT_EQ(fighter.STR_B, 0);
        ASSERT_EQ(fighter.weapon, 0);
        ASSERT_EQ(fighter.rechange_num, 0);
        // Job 0 at level 0 is the one entry left; the old job 2 is gone.
        ASSERT_EQ(fighter.job_level, (std::map<int, int>{{0, 0}}));
        ASSERT_GT(fighter.MAX_HP, 0);
        ASSERT_EQ(fighter.HP, fighter.MAX_HP);
        ASSERT_EQ(fighter.MP, fighter.MAX_MP);
    }
}

// The HP and MP formulas read the stat totals, which only setStatus derives: a
// strong fighter made a new recruit gets a new recruit's HP and MP, not ones
// worked out from its old totals.
TEST(CharacterSaveTest, InitSaveDataWorksHpAndMpOutOfTheNewStats) {
    const JobRecord job = DataJob::getJobData(0, 0);
    // Level 1 and every stat 1: HP from 1 + 2 x VIT + 10, MP from MAG + FAI.
    const int new_hp = static_cast<int>(std::ceil(tables::cellFloat(job[8]) * 13.0f));
    const int new_mp = static_cast<int>(std::ceil(tables::cellFloat(job[9]) * 2.0f));
    Character veteran;
    veteran.LEVEL = 250;
    veteran.VIT = 900;
    veteran.VIT_B = 40;
    veteran.MAG = 800;
    veteran.FAI = 700;
    veteran.setStatus();
    Character unset;  // never derived: its totals are still 0
    // Both kinds of stale total are tried. Without a new setStatus the veteran would get far too
    // much HP, and the unset fighter would be worked out from 1 + 0 + 10 = 11 instead of 13.
    for (Character* fighter : {&veteran, &unset}) {
        CharacterSave record;
        record.initSaveData(*fighter);
        EXPECT_EQ(fighter->VIT_T, 1);
        EXPECT_EQ(fighter->MAX_HP, new_hp);
        EXPECT_EQ(fighter->HP, new_hp);
        EXPECT_EQ(fighter->MAX_MP, new_mp);
        EXPECT_EQ(fighter->MP, new_mp);
    }
}

// Keys and values pair up by position, so each key needs a value, while a spare value has no key
// and does no harm. A key given twice would leave two values for one map entry, so the record is
// refused. Roster ids run from 0 to 9.
TEST(CharacterSaveTest, RecordsFromOutsideTextNeedARosterIdAndSoundLists) {
    struct Case {
        const char* what;
        int player_id;
        std::vector<int> keys;
        std::vector<int> vals;
        bool accepted;
    };
    const Case cases[] = {
        {"plain", 9, {1, 2}, {3, 4}, true},
        {"longer values are ignored", 0, {1}, {3, 4}, true},
        {"id 10", 10, {}, {}, false},
        {"id 29", 29, {}, {}, false},
        {"id -1", -1, {}, {}, false},
        {"a value missing", 2, {1, 2}, {3}, false},
        {"a repeated key", 2, {1, 1}, {3, 4}, false},
    };
    for (const Case& c : cases) {
        CharacterSave record;
        record.player_id = c.player_id;
        record.weapon_point_Keys = c.keys;
        record.weapon_point_Vals = c.vals;
        EXPECT_EQ(isAcceptableRecord(record), c.accepted) << c.what;
    }
}

TEST(CharacterTest, MaxHpAndMpFollowTheirFormulasAndLowerTheCurrentValue) {
    Character c;
    c.LEVEL = 10;
    c.VIT = 5;
    c.MAG = 3;
    c.FAI = 4;
    // Derives the totals the formulas read; without it VIT, MAG and FAI would count as 0.
    c.setStatus();
    c.HP = 500;
    c.MP = 1;
    // ceil(1.5 x (10 + 10 + 10)) + 3 = 48
    EXPECT_EQ(c.calcMaxHP(1.0f, 3, 0.5f), 48);
    // The current value is only ever pulled down to the new maximum here: HP falls from 500 to 48,
    // while MP stays at 1 under a maximum of 8.
    EXPECT_EQ(c.HP, 48);
    // ceil(1.1 x 7) = 8
    EXPECT_EQ(c.calcMaxMP(1.1f, 0, 0.0f), 8);
    EXPECT_EQ(c.MP, 1);
    // 5000 x 30 would be 150000, so the result is held at 99999.
    EXPECT_EQ(c.calcMaxHP(5000.0f, 0, 0.0f), 99999);
}

// The first award for a job stores 1 whatever its amount, and the next adds in full: 1 + 50 = 51.
// The cap is compared with the points before adding, so 99999 still takes 50 and ends at 100049,
// where further awards are ignored. Points alone do not raise the job level, which stays 0.
TEST(CharacterTest, JobPointsStartAtOneThenAddWhileBelowTheCap) {
    Character c;
    c.job_id = 4;
    c.addJobPoint(50);
    EXPECT_EQ(c.job_point[4], 1);
    c.addJobPoint(50);
    EXPECT_EQ(c.job_point[4], 51);
    c.job_point[4] = 99999;
    c.addJobPoint(50);
    EXPECT_EQ(c.job_point[4], 100049);
    c.addJobPoint(50);
    EXPECT_EQ(c.job_point[4], 100049);
    EXPECT_EQ(c.getJobLevel(4), 0);
}

}  // namespace
