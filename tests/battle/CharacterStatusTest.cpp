/*
 * Checks how setStatus() turns base stats, equipment, proficiency, runes, job levels and enemy
 * rows into the battle values of a sheet. Each test fills the inputs on a Character or in the slot
 * state DO, derives the sheet and compares the results, often from a table of cases. The sheet's
 * mode decides which parts run: party members get maxima and equipment, while enemies get their
 * specials and resistances. Percentage steps on whole numbers round up, so the order in which
 * bonuses apply changes the results.
 */
#include <gtest/gtest.h>

#include "SheetFixture.h"
#include "tables/common/Cells.h"
#include "tables/enemies/DataEnemy.h"

namespace {

using sheet_test::SheetTest;

using Reader = float (*)(const Character&);
// These readers share one signature, so a row in a case table can name the value it checks. Whole
// numbers are widened to float for that.
float attackOf(const Character& c) { return static_cast<float>(c.attack_power); }
float defenceOf(const Character& c) { return static_cast<float>(c.attack_defence); }
float magicOf(const Character& c) { return static_cast<float>(c.magic_power); }
float healOf(const Character& c) { return static_cast<float>(c.magic_heal); }
float magicDefenceOf(const Character& c) { return static_cast<float>(c.magic_defence); }
float hitOf(const Character& c) { return c.hit_rate; }
float evasionOf(const Character& c) { return c.evation_rate; }
float mpRegenerationOf(const Character& c) { return static_cast<float>(c.mp_rgn); }
float maxHpOf(const Character& c) { return static_cast<float>(c.MAX_HP); }
float maxMpOf(const Character& c) { return static_cast<float>(c.MAX_MP); }
// The resistances are indexed by element: 0 poison, 1 fire, 2 thunder and 3 ice.
float poisonOf(const Character& c) { return c.anti_level[0]; }
float fireOf(const Character& c) { return c.anti_level[1]; }
float thunderOf(const Character& c) { return c.anti_level[2]; }
float iceOf(const Character& c) { return c.anti_level[3]; }
float spellReachOf(const Character& c) { return c.magic_dist_time_mod; }
float weaponReachOf(const Character& c) { return c.attacked_dist_time_mod; }
float criticalOf(const Character& c) { return c.critical_damage; }

class CharacterStatusTest : public SheetTest {
protected:
    // An enemy sheet filled from its row, as the enemy actor does before deriving it.
    Character enemy(int enemy_no) {
        const EnemyRecord row = DataEnemy::getEnemyData(0, enemy_no);
        Character c;
        // Mode 2 selects the enemy part of setStatus(), which leaves MAX_HP as it finds it.
        c.mode = 2;
        c.enemy_no = enemy_no;
        c.weapon = tables::cellInt(row[21]);
        c.magic = tables::cellInt(row[22]);
        // This order must match the row's columns: column 10 goes to STR and column 18 to LUC.
        int* stats[] = {&c.STR, &c.VIT, &c.DEX, &c.AGI, &c.MAG, &c.INT, &c.FAI, &c.HLT, &c.LUC};
        for (int i = 0; i < 9; ++i) *stats[i] = tables::cellInt(row[10 + i]);
        return c;
    }
};

TEST_F(CharacterStatusTest, BareHandedAdventurerFollowsTheBaseFormulas) {
    Character c = member();
    c.LEVEL = 5;
    c.STR = 10;
    // The bonus goes into STR_T, 10 + 2 = 12, and from there into the attack power, but not into
    // TOTAL.
    c.STR_B = 2;
    c.VIT = 6;
    c.DEX = 7;
    c.AGI = 9;
    c.MAG = 4;
    c.INT = 12;
    c.FAI = 3;
    c.HLT = 15;
    c.LUC = 8;
    // Far above any maximum this sheet can reach, so that the cut to 27 shows.
    c.HP = 500;
    c.setStatus(DO);

    EXPECT_EQ(c.STR_T, 12);
    EXPECT_EQ(c.TOTAL, 74);  // base stats only
    // Total strength, a fixed 2 and the weapon's attack, which is 1 for bare hands. Weapon 20
    // later puts its 20 in place of that 1.
    EXPECT_EQ(c.attack_power, 12 + 2 + 1);
    EXPECT_EQ(c.attack_defence, 6 + 2);
    EXPECT_EQ(c.magic_defence, 4 + 1);
    EXPECT_EQ(c.magic_power, 0);
    EXPECT_FLOAT_EQ(c.hit_rate, 96.4f);
    EXPECT_FLOAT_EQ(c.magic_hit_rate, 3.6f);
    EXPECT_FLOAT_EQ(c.attack_speed_base, 2.0f);
    EXPECT_FLOAT_EQ(c.attacked_speed_base, 0.5f);
    EXPECT_FLOAT_EQ(c.magiced_speed_base, 0.5f);
    EXPECT_FLOAT_EQ(c.evation_rate, 4.5f);
    EXPECT_FLOAT_EQ(c.magic_evation_rate, 6.0f);
    EXPECT_FLOAT_EQ(c.critical_rate, 1.14f);
    EXPECT_FLOAT_EQ(c.critical_damage, 2.23f);
    EXPECT_FLOAT_EQ(c.critical_rate_resist, 0.16f);
    // 2 + 0.02 x 9 from agility. The top speed is a third of it.
    EXPECT_FLOAT_EQ(c.move_speed, 2.18f);
    EXPECT_FLOAT_EQ(c.max_move_speed, 2.18f / 3.0f);
    EXPECT_FLOAT_EQ(c.anti_level[0], 2.0f);  // ceil(1.5) from health
    EXPECT_FLOAT_EQ(c.anti_level[1], 2.0f);  // ceil(1.2) from intelligence
    EXPECT_FLOAT_EQ(c.anti_level[3], 2.0f);
    EXPECT_FLOAT_EQ(c.anti_level[4], 0.0f);
    EXPECT_EQ(c.MAX_HP, 27);  // ceil(1.0 x (5 + 12 + 10))
    EXPECT_EQ(c.HP, 27);
    EXPECT_EQ(c.MAX_MP, 2);  // ceil(0.2 x 7)
    EXPECT_EQ(c.armor_special, -1);
    EXPECT_EQ(c.weapon_class, 0);
    EXPECT_FLOAT_EQ(c.hp_rgn_s, 10.0f);
    EXPECT_FLOAT_EQ(c.spTimeMax, 5.0f);
    EXPECT_FLOAT_EQ(c.mass, 1.0f);
    EXPECT_EQ(c.chara_attack_data_record[0], "-1");
    EXPECT_EQ(c.chara_attack_data_record[1], "0");
}

TEST_F(CharacterStatusTest, AttackPowerNeverFallsBelowOne) {
    Character c = member();
    // 1 - 10 + 2 + 1 would be -6.
    c.STR_B = -10;
    c.setStatus(DO);
    EXPECT_EQ(c.attack_power, 1);
}

TEST_F(CharacterStatusTest, TheSmallestRecruitHasThirteenHitPoints) {
    Character c = member();
    // 1 + 2 + 10 = 13, so 20 is cut down. The 5 further below is kept, so deriving the sheet again
    // does not heal.
    c.HP = 20;
    c.setStatus(DO);
    EXPECT_EQ(c.MAX_HP, 13);
    EXPECT_EQ(c.HP, 13);
    c.HP = 5;
    c.setStatus(DO);
    EXPECT_EQ(c.HP, 5);  // never raised
}

TEST_F(CharacterStatusTest, WornEquipmentAddsItsColumnsAndForgingRaisesDefences) {
    Character c = member(10);
    // This raises three values at once: the HP regeneration factor to 2, the magic evasion to 50
    // before the leg's 0.5, and the fire and ice resistances to 100 x 0.1 = 10.
    c.INT = 100;
    c.armor = 12;  // defence 28, move -0.2, cold -2
    c.head = 8;    // defence 3, magic defence 3, every element +1
    c.leg = 6;     // defence 2, move +0.2, evasion 0.5
    c.item = 9;    // HP regeneration 1
    c.setStatus(DO);
    // Vitality 10, the fixed 2, then 28 + 3 + 2 from armor, head and leg.
    EXPECT_EQ(c.attack_defence, 10 + 2 + 33);
    EXPECT_EQ(c.magic_defence, 10 + 1 + 3);
    // The armor's -0.2 and the leg's +0.2 cancel out, which leaves 2 + 0.02 x 10.
    EXPECT_FLOAT_EQ(c.move_speed, 2.2f);
    EXPECT_FLOAT_EQ(c.evation_rate, 5.5f);
    EXPECT_FLOAT_EQ(c.magic_evation_rate, 50.5f);
    EXPECT_EQ(c.hp_rgn, 2);  // 1 x (1 + floor(100 / 100))
    EXPECT_FLOAT_EQ(c.anti_level[0], 1.0f + 1.0f);
    EXPECT_FLOAT_EQ(c.anti_level[1], 10.0f + 1.0f);
    EXPECT_FLOAT_EQ(c.anti_level[3], 10.0f + 1.0f - 2.0f);
    EXPECT_FLOAT_EQ(c.anti_level[5], 1.0f);
    EXPECT_FLOAT_EQ(c.anti_level[6], 0.0f);  // equipment's seventh value is not worn

    // Forging scales with the piece's own defence: 10 x 28 x 0.05 = 14 for the armor and 20 x 3 x
    // 0.05 = 3 for the head. The head has both defences, so its 3 counts twice. The leg's level 0
    // adds nothing.
    DO->armor_level_list[12] = 10;  // + ceil(10 x 28 x 0.05)
    DO->head_level_list[8] = 20;    // + ceil(20 x 3 x 0.05) on both
    DO->leg_level_list[6] = 0;
    c.setStatus(DO);
    EXPECT_EQ(c.attack_defence, 45 + 14 + 3);
    EXPECT_EQ(c.magic_defence, 14 + 3);
}

TEST_F(CharacterStatusTest, WeaponForgingAddsAttackAndTheSecondHitChance) {
    Character c = member(10);
    c.weapon = 20;  // attack 20
    c.setStatus(DO);
    // 10 strength + 2 + 20 from the weapon.
    EXPECT_EQ(c.attack_power, 32);
    EXPECT_FLOAT_EQ(c.hit_rate_100, 0.0f);
    DO->weapon_level_list[20] = 10;
    c.setStatus(DO);
    EXPECT_EQ(c.attack_power, 42);
    EXPECT_FLOAT_EQ(c.hit_rate_100, 1.0f);
    DO->weapon_level_list[20] = 0;  // a level-0 entry leaves the last chance in place
    c.setStatus(DO);
    EXPECT_EQ(c.attack_power, 32);
    EXPECT_FLOAT_EQ(c.hit_rate_100, 1.0f);
}

TEST_F(CharacterStatusTest, WeaponProficiencyShortensTheSwingAndStrengthensAWeapon) {
    struct Case {
        int weapon;
        int points;
        // Proficiency normally stops at 100. Rune 18 at level 50 lifts that limit to 150.
        int cap_rune;  // level of rune 18, -1 unset
        // Points divided by 100 and cut to one decimal, so 999 gives 9.9 and 12345 gives 123.4
        // when the rune allows it.
        float juku;
        // The base time is shortened by half a percent per point of proficiency: 123.4 gives 1.0 x
        // (1 - 0.617) = 0.383. Bare hands start from 2.0, so 100 gives 1.0.
        float swing;
        // Reaching 100 multiplies the attack by 1.2, and 13 x 1.2 = 15.6 rounds up to 16. At 99.9
        // it is still 13, and going past 100 adds no more.
        int attack;
    };
    // Weapon 34 swings every 1.0 s with attack 1; bare hands every 2.0 s with attack 1.
    const Case cases[] = {
        {34, 0, -1, 0.0f, 1.0f, 13},
        {34, 999, -1, 9.9f, 0.9505f, 13},
        {34, 9999, -1, 99.9f, 0.5005f, 13},
        {34, 10000, -1, 100.0f, 0.5f, 16},
        {34, 15000, -1, 100.0f, 0.5f, 16},
        {34, 15000, 50, 150.0f, 0.25f, 16},
        {34, 12345, 50, 123.4f, 0.383f, 16},
        {0, 10000, -1, 100.0f, 1.0f, 13},  // bare hands: faster, not harder
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message()
                     << "weapon " << k.weapon << " points " << k.points << " rune " << k.cap_rune);
        // DO is shared by all cases, so the rune of an earlier row is removed first.
        DO->rune_list.erase(18);
        if (k.cap_rune >= 0) DO->rune_list[18] = k.cap_rune;
        Character c = member(10);
        c.weapon = k.weapon;
        c.weapon_point[k.weapon] = k.points;
        c.setStatus(DO);
        EXPECT_FLOAT_EQ(c.attack_juku_var, k.juku);
        EXPECT_NEAR(c.attack_speed_base, k.swing, 1e-6f);
        EXPECT_EQ(c.attack_power, k.attack);
    }
}

TEST_F(CharacterStatusTest, MagicProficiencyShortensTheCastAndStrengthensSpells) {
    struct Case {
        int magic;
        int points;
        // Same rule as for weapons: 5000 points are a proficiency of 50, which takes a quarter off
        // spell 8's 4.0 s and leaves 3.0.
        float cast;
        int power;
        int heal;
    };
    const Case cases[] = {
        {7, 0, 8.0f, 17, 0},      // 12 + ceil(10 x 0.04 x 12)
        {7, 10000, 4.0f, 21, 0},  // ceil(17 x 1.2)
        {8, 5000, 3.0f, 0, 6},    // 4 + ceil(10 x 0.04 x 4), not yet 100
        {8, 10000, 2.0f, 0, 8},   // ceil(6 x 1.2)
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "magic " << k.magic << " points " << k.points);
        Character c = member(10);
        c.magic = k.magic;
        c.magic_point[k.magic] = k.points;
        c.setStatus(DO);
        EXPECT_FLOAT_EQ(c.magic_speed_base, k.cast);
        EXPECT_EQ(c.magic_power, k.power);
        EXPECT_EQ(c.magic_heal, k.heal);
    }
    // No spell: its points are not read.
    Character none = member(10);
    // Unlike bare hands, which collect and use proficiency under number 0, an empty spell slot
    // must ignore this entry.
    none.magic_point[0] = 10000;
    none.setStatus(DO);
    EXPECT_FLOAT_EQ(none.magic_juku_var, 0.0f);
}

TEST_F(CharacterStatusTest, WeaponAttributesRaiseMaximaAndShortenTheCast) {
    Character c = member(10);
    // Attribute 23 shortens the cast by its percentage, 8.0 x 0.9 = 7.2. Attribute 35 raises the
    // maximum HP by 30 percent.
    c.weapon = 72;  // "23,10/35,30"
    c.magic = 7;
    c.setStatus(DO);
    // Level 1, twice the vitality of 10 and the fixed 10 make 31. Times 1.3 that is 40.3, rounded
    // up.
    EXPECT_EQ(c.MAX_HP, 41);  // ceil(1.3 x 31)
    EXPECT_FLOAT_EQ(c.magic_speed_base, 7.2f);
    EXPECT_EQ(c.weapon_data_records[0], "23,10");
    EXPECT_EQ(c.weapon_data_records[1], "35,30");
    // This array holds the parts of one attribute at a time and is left with those of the last one
    // read.
    EXPECT_EQ(c.weapon_data_record[0], "35");

    // Attribute 36 raises the maximum MP instead. MAX_HP falls back to 31, so maxima are worked
    // out anew and do not build up over repeated calls.
    c.weapon = 73;  // "23,10/36,30"
    c.setStatus(DO);
    EXPECT_EQ(c.MAX_HP, 31);
    EXPECT_EQ(c.MAX_MP, 10);  // ceil((0.2 + 0.3) x 20)
}

TEST_F(CharacterStatusTest, RunesRaiseTheirValues) {
    struct Case {
        int rune;
        int level;
        int magic;
        Reader read;
        // Some runes work in percent and others add their level. Rune 16 at 50 gives 13 x 1.5 =
        // 19.5, rounded up to 20, while rune 23 at 100 gives 31 + 100 = 131 and rune 27 at 50
        // gives 4 + 50 = 54.
        float expected;
    };
    // A bare-handed adventurer with every stat 10: attack 13, defence 12, hit 97, evasion 5.
    const Case cases[] = {
        {16, 50, 0, attackOf, 20.0f},  {20, 10, 0, defenceOf, 14.0f}, {21, 10, 0, hitOf, 106.7f},
        {26, 30, 7, magicOf, 23.0f},   {28, 20, 0, evasionOf, 6.0f},  {29, 3, 0, mpRegenerationOf, 3.0f},
        {23, 100, 0, maxHpOf, 131.0f}, {27, 50, 0, maxMpOf, 54.0f},   {15, 5, 0, poisonOf, 6.0f},
        {0, 7, 0, fireOf, 8.0f},       {3, 4, 0, thunderOf, 5.0f},    {11, 2, 0, iceOf, 3.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "rune " << k.rune);
        // Assigning the whole list leaves one rune in force per case.
        DO->rune_list = {{k.rune, k.level}};
        Character c = member(10);
        c.magic = k.magic;
        c.setStatus(DO);
        EXPECT_FLOAT_EQ(k.read(c), k.expected);
    }
}

TEST_F(CharacterStatusTest, AttackBonusesApplyInTheirOrder) {
    // Base 32, proficiency x1.2 -> 39, rune 16 at 50 -> 59, fighter level 5 -> 64.
    DO->rune_list[16] = 50;
    Character c = member(10);
    c.weapon = 20;
    c.weapon_point[20] = 10000;
    c.job_level[1] = 5;
    c.setStatus(DO);
    // The order shows in the result: with the fighter's 5 added before the rune, (39 + 5) x 1.5
    // would give 66.
    EXPECT_EQ(c.attack_power, 64);
}

TEST_F(CharacterStatusTest, MoveSpeedIsCappedBeforeTheRune) {
    Character c = member();
    // 2 + 0.02 x 5000 = 102 is cut to 70, and a third of that, about 23.3, is cut to 10. The rune
    // at 100 then doubles both, so the final speeds may pass their limits.
    c.AGI = 5000;
    c.setStatus(DO);
    EXPECT_FLOAT_EQ(c.move_speed, 70.0f);
    EXPECT_FLOAT_EQ(c.max_move_speed, 10.0f);
    DO->rune_list[24] = 100;
    c.setStatus(DO);
    EXPECT_FLOAT_EQ(c.move_speed, 140.0f);
    EXPECT_FLOAT_EQ(c.max_move_speed, 20.0f);
}

TEST_F(CharacterStatusTest, CriticalResistanceFromLuckCharmsAndKnockOuts) {
    struct Case {
        int item;
        // Each knock-out adds 0.001 resistance, and each full thousand takes 1 from the dark
        // resistance. 2500 gives 1 + 2.5 = 3.5 and -2, while 999 stays short of the first step.
        int defeat_num;
        // Luck gives 50 x 0.02 = 1. Item 13 adds 1 and item 14 adds 2.
        float resist;
        float dark;
    };
    const Case cases[] = {
        {0, 0, 1.0f, 0.0f},     {13, 0, 2.0f, 0.0f},    {14, 0, 3.0f, 0.0f},
        {0, 2500, 3.5f, -2.0f}, {0, 999, 1.999f, 0.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "item " << k.item << " knock-outs " << k.defeat_num);
        Character c = member();
        c.LUC = 50;
        c.item = k.item;
        c.defeat_num = k.defeat_num;
        c.setStatus(DO);
        EXPECT_FLOAT_EQ(c.critical_rate_resist, k.resist);
        EXPECT_FLOAT_EQ(c.anti_level[5], k.dark);
    }
}

TEST_F(CharacterStatusTest, JobLevelsAddTheirBonusesWhateverTheCurrentJob) {
    struct Case {
        int job;
        int lv;
        // Some bonuses depend on what is held, so jobs 5, 13, 14 and 16 appear with two weapons
        // each. Job 16 at level 50 gives a critical damage of 3.8 with bare hands but 2.3 with
        // weapon 1.
        int weapon;
        int magic;
        Reader read;
        // Many bonuses add the job level itself: job 1 at 5 gives 13 + 5 = 18 and job 3 at 5 gives
        // a heal of 6 + 5 = 11. The last row expects the plain 13, since job 12 does not touch the
        // attack.
        float expected;
    };
    // Every stat 10, current job 0 (adventurer).
    const Case cases[] = {
        {1, 5, 0, 0, attackOf, 18.0f},       {2, 5, 0, 7, magicOf, 22.0f},
        {3, 5, 0, 8, healOf, 11.0f},         {4, 9, 0, 0, poisonOf, 2.0f},
        {5, 5, 0, 0, attackOf, 18.0f},       {5, 5, 1, 0, attackOf, 14.0f},
        {6, 5, 0, 0, hitOf, 97.5f},          {7, 5, 0, 0, evasionOf, 5.5f},
        {8, 4, 0, 0, magicDefenceOf, 15.0f}, {10, 3, 0, 0, defenceOf, 15.0f},
        {11, 10, 0, 0, spellReachOf, 1.2f},  {13, 10, 52, 0, weaponReachOf, 1.3f},
        {13, 10, 0, 0, weaponReachOf, 0.0f}, {14, 50, 5, 0, attackOf, 24.0f},
        {14, 50, 7, 0, attackOf, 16.0f},     {15, 10, 7, 0, attackOf, 18.0f},
        {16, 50, 0, 0, criticalOf, 3.8f},    {16, 50, 1, 0, criticalOf, 2.3f},
        {12, 30, 0, 0, attackOf, 13.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "job " << k.job << " lv " << k.lv << " weapon " << k.weapon);
        Character c = member(10);
        c.job_level[k.job] = k.lv;
        c.weapon = k.weapon;
        c.magic = k.magic;
        c.setStatus(DO);
        EXPECT_FLOAT_EQ(k.read(c), k.expected);
    }
}

TEST_F(CharacterStatusTest, ChargesRestOutsideABattleStageOnly) {
    Character c = member();
    c.attack_speed = 0.7f;
    c.magic_speed = 1.5f;
    // Deriving the sheet in the middle of a battle must not throw away charge time already
    // gathered. Outside a stage both charges return to zero.
    TO->isGAMESTAGE = true;
    c.setStatus(DO);
    EXPECT_FLOAT_EQ(c.attack_speed, 0.7f);
    EXPECT_FLOAT_EQ(c.magic_speed, 1.5f);
    TO->isGAMESTAGE = false;
    c.setStatus(DO);
    EXPECT_FLOAT_EQ(c.attack_speed, 0.0f);
    EXPECT_FLOAT_EQ(c.magic_speed, 0.0f);
}

TEST_F(CharacterStatusTest, LinksSettingsTacticAndSpecialTime) {
    DSYS->language_id = 1;
    Character c = member();
    // An unknown tactic number falls back to 0, while the valid 3 set further down is kept.
    c.ope_mode = 99;
    c.defeat_chara_name = "Orc";
    c.job_id = 3;
    c.job_level[3] = 7;
    c.setStatus(nullptr);  // the slot state is found by type
    EXPECT_EQ(c.language_id, 1);
    EXPECT_EQ(c.ope_mode, 0);
    EXPECT_TRUE(c.defeat_chara_name.empty());
    EXPECT_EQ(c.DO.get(), DO);
    // 5 + 0.2 x 7 for the current job's level 7.
    EXPECT_FLOAT_EQ(c.spTimeMax, 6.4f);
    c.ope_mode = 3;
    c.setStatus(DO);
    EXPECT_EQ(c.ope_mode, 3);
}

TEST_F(CharacterStatusTest, EnemySpecialsShapeTheSheet) {
    Character valkyrie = enemy(175);  // "4,30/23,40/26,3/34,40", spell 28 casts in 9.5 s
    // An arbitrary value that the derivation must neither replace nor use. The regeneration below
    // works from 8000, as 777 would give only 24.
    valkyrie.MAX_HP = 777;
    valkyrie.setStatus(DO);
    // The specials are split at the slashes, then each at its comma. The leading "4,30" also fills
    // the attack record as its element and amount.
    EXPECT_EQ(valkyrie.chara_attack_data_record[0], "4");
    EXPECT_EQ(valkyrie.chara_attack_data_record[1], "30");
    EXPECT_EQ(valkyrie.chara_data_records[3], "34,40");
    EXPECT_EQ(valkyrie.chara_data_record[0], "34");
    // Special 23 takes 40 percent off the 9.5 s.
    EXPECT_FLOAT_EQ(valkyrie.magic_speed_base, 5.7f);
    EXPECT_EQ(valkyrie.hp_rgn, 240);  // ceil(3 x 8000 / 100)
    EXPECT_FLOAT_EQ(valkyrie.evasion_rate_100, 40.0f);
    EXPECT_FALSE(valkyrie.RUNAWAY);
    EXPECT_FLOAT_EQ(valkyrie.push_power, 1.6f);
    EXPECT_EQ(valkyrie.MAX_HP, 777);  // the enemy actor sets the maxima
    // Resistances "9,9,9,9,65,-19,43" with health 600 and intelligence 350.
    EXPECT_FLOAT_EQ(valkyrie.anti_level[0], 69.0f);
    // 9 from the row and 350 x 0.1 = 35 from intelligence. The entries from 4 on are the row's
    // values with no stat added, and the seventh counts for enemies although it does not for worn
    // equipment.
    EXPECT_FLOAT_EQ(valkyrie.anti_level[2], 44.0f);
    EXPECT_FLOAT_EQ(valkyrie.anti_level[4], 65.0f);
    EXPECT_FLOAT_EQ(valkyrie.anti_level[5], -19.0f);
    EXPECT_FLOAT_EQ(valkyrie.anti_level[6], 43.0f);

    // Special 24 marks an enemy that runs away, with its second number as the time.
    Character runner = enemy(107);  // "24,20"
    runner.setStatus(DO);
    EXPECT_TRUE(runner.RUNAWAY);
    EXPECT_FLOAT_EQ(runner.runaway_time, 20.0f);
    // A bare-handed party member gets "-1" and "0" here instead, so code that reads the record has
    // to expect both forms.
    EXPECT_TRUE(runner.chara_attack_data_record[0].empty());  // no element

    Character quick = enemy(123);  // "28,10": both charges 10 % shorter
    quick.setStatus(DO);
    // 2.0 x 0.9.
    EXPECT_FLOAT_EQ(quick.attack_speed_base, 1.8f);

    Character hunter = enemy(74);  // "30,10"
    hunter.setStatus(DO);
    EXPECT_FLOAT_EQ(hunter.hit_rate_100, 10.0f);
}

TEST_F(CharacterStatusTest, TheSlowingRuneHoldsEnemiesAboveAFloor) {
    Character valkyrie = enemy(175);  // agility 500: top speed 4
    valkyrie.setStatus(DO);
    EXPECT_FLOAT_EQ(valkyrie.max_move_speed, 4.0f);
    DO->rune_list[17] = 50;
    valkyrie.setStatus(DO);
    // The rune at 50 halves the 4.
    EXPECT_FLOAT_EQ(valkyrie.max_move_speed, 2.0f);

    Character slime = enemy(0);
    // The rune is still set. The slime is so slow that the reduction stops at the floor of 0.7.
    slime.setStatus(DO);
    EXPECT_FLOAT_EQ(slime.max_move_speed, 0.7f);
    // Party members are not slowed.
    Character c = member();
    c.setStatus(DO);
    // About 0.673, which is under 0.7, so the floor is not applied to party members either.
    EXPECT_FLOAT_EQ(c.max_move_speed, 2.02f / 3.0f);
}

TEST_F(CharacterStatusTest, AnUnknownModeDerivesOnlyTheCommonValues) {
    Character c = member(10);
    // Mode 1 is neither the party's nor the enemies'. A party sheet with these stats would get 31
    // HP and a poison resistance of 1, while here MAX_HP stays as set and the resistance stays 0.
    c.mode = 1;
    c.MAX_HP = 55;
    c.setStatus(DO);
    EXPECT_EQ(c.MAX_HP, 55);
    EXPECT_EQ(c.attack_power, 13);
    EXPECT_FLOAT_EQ(c.anti_level[0], 0.0f);
}

}  // namespace
