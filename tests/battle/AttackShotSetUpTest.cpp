/*
 * Checks what a shot works out for itself when it is fired, from three sources: the fighter's
 * sheet, the weapon or spell row, and the party's job counts in TO. Tests change the sheet or the
 * job list, call shoot, and read the resulting fields straight away, without stepping the game.
 * The sheet and TO live through a whole test, so a value set for one shot still holds for the next
 * unless it is reset. Mode 0 fires for the party and mode 1 for an enemy.
 */
#include <string>

#include "ShotFixture.h"
#include "engine/scene/Widgets.h"
#include "tables/common/Cells.h"
#include "tables/equipment/DataWeapon.h"
#include "tables/rules/DataCommon.h"
#include "tables/rules/DataMagic.h"

namespace {

using shot_test::ShotTest;
using tables::cellFloat;
using tables::cellInt;

class AttackShotSetUpTest : public ShotTest {};

// The first weapon whose damage spread is `dice` and that carries no status.
int weaponWithDice(float dice) {
    for (const auto& row : DataWeapon::weapon_data) {
        if (cellFloat(row[4]) == dice && std::string(row[14]) == "-1,0") return cellInt(row[0]);
    }
    ADD_FAILURE() << "no weapon with spread " << dice;
    return 0;
}

TEST_F(AttackShotSetUpTest, ThePartysJobsSetTheModifiersOfEachSide) {
    struct Case {
        const char* what;
        int mode;
        int job;
        int count;
        // A member pointer lets one loop check a different modifier in each case.
        float AttackShot::*field;
        float expected;
    };
    // An expected 0 means that no modifier was given. This covers a count of zero, a count of
    // five, which gets no bonus although two does, and a job that only matters on the other side.
    const Case cases[] = {
        {"enemy shot, two Armor knights", 1, 10, 2, &AttackShot::attack_diffence_mod, 0.8f},
        {"enemy shot, no Armor knight", 1, 10, 0, &AttackShot::attack_diffence_mod, 0.0f},
        {"enemy shot, five Armor knights", 1, 10, 5, &AttackShot::attack_diffence_mod, 0.0f},
        {"enemy shot, three Ninjas", 1, 16, 3, &AttackShot::evasion_rate_mod, 1.15f},
        {"party shot, four Fighters", 0, 1, 4, &AttackShot::attack_power_mod, 1.4f},
        {"party shot, one Samurai", 0, 13, 1, &AttackShot::attacked_dist_time_mod, 1.1f},
        {"party shot, four Summoners", 0, 8, 4, &AttackShot::magic_dist_time_mod, 1.3f},
        {"party shot, Armor knights count not", 0, 10, 2, &AttackShot::attack_diffence_mod, 0.0f},
    };
    for (const Case& c : cases) {
        TO->party_jobs_list = {{c.job, c.count}};
        EXPECT_FLOAT_EQ(shoot(false, c.mode).*c.field, c.expected) << c.what;
    }
}

TEST_F(AttackShotSetUpTest, PartySpellsLiveLongerWithSummonersAndEnemySpellsKeepTheirRow) {
    sheet->magic = 2;
    const float row_life = cellFloat(DataMagic::getMagicData(0, 2)[15]);
    TO->party_jobs_list = {{8, 4}};
    EXPECT_FLOAT_EQ(shoot(true).attack_dist_time, row_life * 1.3f);
    TO->party_jobs_list = {{8, 3}};
    EXPECT_FLOAT_EQ(shoot(true).attack_dist_time, row_life * 1.15f);
    // The bonuses multiply: 1.15 for three Summoners times 1.5 from the sheet makes 1.725 times
    // the row's life. The enemy shot at the end has the same sheet and party and still keeps the
    // plain row value.
    sheet->magic_dist_time_mod = 1.5f;  // the sheet's own reach follows
    EXPECT_FLOAT_EQ(shoot(true).attack_dist_time, row_life * 1.15f * 1.5f);
    EXPECT_FLOAT_EQ(shoot(true, 1).attack_dist_time, row_life);
}

TEST_F(AttackShotSetUpTest, TheRollBoundsAreWorkedInSinglePrecision) {
    struct Case {
        int power;
        float dice;
        int min;
        int max;
    };
    // 7 with spread 0.3 reaches 2.1 either way, so 4.9 rounds down to 4 and 9.1 rounds up to 10. A
    // power of 1 keeps a low bound of 1 where 0.9 would round down to 0, while a power of 0 stays
    // 0 at both ends.
    const Case cases[] = {{7, 0.3f, 4, 10}, {1, 0.1f, 1, 2}, {3, 0.5f, 1, 5}, {0, 0.3f, 0, 0}};
    for (const Case& c : cases) {
        sheet->attack_power = c.power;
        sheet->weapon = weaponWithDice(c.dice);
        const AttackShot& shot = shoot(false, 1);
        EXPECT_EQ(shot.attack_power_min, c.min) << c.power << " / " << c.dice;
        EXPECT_EQ(shot.attack_power_max, c.max) << c.power << " / " << c.dice;
    }
    // A heal spell rolls its heal the same way (spell 8 spreads 0.2).
    sheet->magic = 8;
    // 7 * 0.2 = 1.4, so 5.6 goes down to 5 and 8.4 goes up to 9.
    sheet->magic_heal = 7;
    const AttackShot& heal = shoot(true);
    EXPECT_EQ(heal.magic_heal_min, 5);
    EXPECT_EQ(heal.magic_heal_max, 9);
}

TEST_F(AttackShotSetUpTest, SpecialSkillsRaiseThePartysFigures) {
    sheet->attack_power = 10;
    // The skills count only while this time is above zero; the end of the test sets it to 0 and
    // the bonus is gone.
    sheet->spTime = 3.0f;
    sheet->job_id = 14;
    TO->party_jobs_list = {};
    AttackShot& alone = shoot(false);
    EXPECT_FLOAT_EQ(alone.attack_power_mod, 1.5f);
    EXPECT_EQ(alone.attack_power, 15);
    TO->party_jobs_list = {{1, 2}};
    // The skill's 1.5 and the 1.2 of two Fighters multiply to 1.8.
    EXPECT_FLOAT_EQ(shoot(false).attack_power_mod, 1.5f * 1.2f);
    // Spells never take the power modifier.
    sheet->magic_power = 10;
    sheet->magic = 2;
    EXPECT_EQ(shoot(true).attack_power, 10);

    struct Case {
        int job;
        float AttackShot::*field;
        float expected;
    };
    // Each job raises a field of its own. The same sheet fired in mode 1 leaves that field at 0,
    // so the skills work for the party only.
    const Case skills[] = {{0, &AttackShot::attack_hit_rate_mod, 10.0f},
                           {7, &AttackShot::item_up_rate_mod, 6.0f},
                           {12, &AttackShot::capture_mod, 2.0f},
                           {13, &AttackShot::attack_critical_mod, 10.0f},
                           {16, &AttackShot::attack_critical_damage_mod, 1.5f}};
    for (const Case& c : skills) {
        sheet->job_id = c.job;
        EXPECT_FLOAT_EQ(shoot(false).*c.field, c.expected) << "job " << c.job;
        EXPECT_FLOAT_EQ(shoot(false, 1).*c.field, 0.0f) << "an enemy's shot, job " << c.job;
    }
    sheet->job_id = 0;
    sheet->hit_rate = 9.5f;
    // Job 0 raises the hit rate tenfold, from 9.5 to 95.
    EXPECT_FLOAT_EQ(shoot(false).hit_rate, 95.0f);
    sheet->spTime = 0.0f;
    EXPECT_FLOAT_EQ(shoot(false).hit_rate, 9.5f);
}

TEST_F(AttackShotSetUpTest, JobTechniquesHitAsWeaponsWithPowersOfTheirOwn) {
    // Each stat gets a different value, so the resulting power tells which one a technique read:
    // 35 takes attack_defence, 36 HLT_T, 37 DEX_T and 40 VIT_T. A power of 99 would mean that it
    // was treated as an ordinary spell.
    sheet->attack_defence = 21;
    sheet->HLT_T = 22;
    sheet->DEX_T = 23;
    sheet->VIT_T = 24;
    sheet->push_power = 0.9f;
    sheet->magic_power = 99;

    sheet->magic = 35;
    // The last argument works as a percentage here: 50 lengthens the shot's life by half, a factor
    // of 1.5.
    AttackShot& shock = shoot(true, 0, 1, 0.0f, -1, {0.35f, 1.55f, 0.0f}, 0.0f, 50.0f);
    EXPECT_FALSE(shock.isMagic);
    EXPECT_TRUE(shock.addMagic);
    EXPECT_EQ(shock.attack_power, 21);
    EXPECT_FLOAT_EQ(shock.attacked_dist_time_mod, 1.5f);
    EXPECT_FLOAT_EQ(shock.attack_dist_time, cellFloat(DataMagic::getMagicData(0, 35)[15]) * 1.5f);

    sheet->magic = 36;
    AttackShot& charge = shoot(true, 0, 1, 0.0f, -1, {0.35f, 1.55f, 0.0f}, 0.0f, 150.0f);
    EXPECT_EQ(charge.attack_power, 22);
    // The last argument of 150 adds two hits to the row's own number.
    EXPECT_EQ(charge.attack_times, cellInt(DataMagic::getMagicData(0, 36)[8]) + 2);
    EXPECT_FLOAT_EQ(sheet->magiced_speed_base, 0.1f);

    sheet->magic = 37;
    // Technique 36 has just set this to 0.1; without the reset the check for 37 would pass on the
    // old value.
    sheet->magiced_speed_base = 0.0f;
    AttackShot& volley = shoot(true);
    EXPECT_EQ(volley.attack_power, 23);
    EXPECT_TRUE(volley.sanpuImpuls);
    EXPECT_FLOAT_EQ(sheet->magiced_speed_base, 0.1f);

    sheet->magic = 40;
    AttackShot& tackle = shoot(true, 0, 1, 0.0f, -1, {0.35f, 1.55f, 0.0f}, 0.0f, 50.0f);
    EXPECT_EQ(tackle.attack_power, 24);
    // A third of the sheet's push (0.3), the row's own push in column 26, and 0.5 from the last
    // argument of 50.
    EXPECT_FLOAT_EQ(tackle.push_power, 0.9f / 3.0f + cellFloat(DataMagic::getMagicData(0, 40)[26]) + 0.5f);
}

TEST_F(AttackShotSetUpTest, TheCircleAndTheOffsetFollowTheFighterAndTheShotSizes) {
    struct Case {
        int fighter_size;
        int magic;  // of the wanted shot size
        float offset;
        float radius;
    };
    // Spell 2 is size 0, spell 19 size 2, spell 30 size 3.
    const Case cases[] = {{0, 30, 1.0f, 1.5f},
                          {3, 2, -0.6f, 1.5f},
                          {1, 19, 0.2f, 1.1f},
                          {0, 2, 0.0f, 0.4f},
                          {7, 2, 0.0f, 0.4f}};
    for (const Case& c : cases) {
        sheet->sprite_size = c.fighter_size;
        sheet->magic = c.magic;
        AttackShot& shot = shoot(true);
        EXPECT_FLOAT_EQ(shot.modify_position_y, c.offset) << c.fighter_size << " / " << c.magic;
        EXPECT_FLOAT_EQ(shot.gameObject().getComponent<engine::CircleCollider2D>()->radius, c.radius)
            << c.fighter_size << " / " << c.magic;
    }
}

TEST_F(AttackShotSetUpTest, TheStatusColumnAndTheInnateElementMakeThePayload) {
    struct Case {
        const char* cell;
        const char* innate_id;  // empty: none
        const char* innate_level;
        int status_id;
        std::vector<std::pair<int, int>> levels;  // id, level
    };
    // Groups are split by a slash and read as id, then level; a third number changes neither level
    // nor time. The innate element counts when the column names no status, or names the same one,
    // and then the levels add up: 2 + 3 = 5. Beside a different status it is dropped.
    const Case cases[] = {
        {"23,10/35,30", "", "", 35, {{23, 10}, {35, 30}}},
        {"23,30,50", "", "", 23, {{23, 30}}},
        {"-1,0", "1", "3", 1, {{1, 3}}},
        {"2,2", "1", "3", 2, {{1, 0}, {2, 2}}},
        {"1,2", "1", "3", 1, {{1, 5}}},
        {"-1,0", "-1", "0", -1, {}},
        {"23,10/-1,0", "", "", -1, {{23, 10}}},  // the last group decides
        {"120,5", "", "", -1, {}},               // outside the arrays: skipped
        {"-1,0", "150", "3", -1, {}},
    };
    for (const Case& c : cases) {
        sheet->chara_attack_data_record = {};
        sheet->chara_attack_data_record[0] = c.innate_id;
        sheet->chara_attack_data_record[1] = c.innate_level;
        AttackShot& shot = shoot(false, 1);
        // Firing has already filled these from the weapon's own row, so they are cleared before
        // statusPayload runs again on the test's cell.
        shot.status_id = -1;
        shot.status_level = {};
        shot.status_time = {};
        shot.attack_data_record[14] = c.cell;
        shot.statusPayload();
        EXPECT_EQ(shot.status_id, c.status_id) << c.cell << " with " << c.innate_id;
        for (const auto& [id, level] : c.levels) {
            EXPECT_EQ(shot.status_level[static_cast<std::size_t>(id)], level) << c.cell << " id " << id;
            // The time equals the level, and is checked only for a status that was really given.
            if (level > 0) {
                EXPECT_FLOAT_EQ(shot.status_time[static_cast<std::size_t>(id)], static_cast<float>(level));
            }
        }
    }
}

TEST_F(AttackShotSetUpTest, AFixedHealSpellHealsItsHealingColumn) {
    sheet->magic_heal = 40;
    sheet->magic = 17;  // status 19
    const AttackShot& shot = shoot(true);
    // The row's column 6 replaces the sheet's 40, and both roll bounds equal it, so this heal does
    // not vary.
    const int fixed = cellInt(DataMagic::getMagicData(0, 17)[6]);
    EXPECT_EQ(shot.status_id, 19);
    EXPECT_EQ(shot.magic_heal, fixed);
    EXPECT_EQ(shot.magic_heal_min, fixed);
    EXPECT_EQ(shot.magic_heal_max, fixed);
}

TEST_F(AttackShotSetUpTest, ARowNumberWithoutARowEndsTheShotAtOnce) {
    sheet->attack_power = 50;
    sheet->weapon = 999;
    AttackShot& shot = shoot(false);
    EXPECT_FALSE(shot.gameObject().alive());
    // A shot that ends for want of a row leaves no burst, unlike one that ends through setDestroy.
    EXPECT_FALSE(shot.isExplosionOut);
    sheet->magic = 2;
    // Spell 2 has a row, but the explicit row number 555 takes its place and has none.
    AttackShot& follow_up = shoot(true, 0, 1, 0.0f, 555);
    EXPECT_FALSE(follow_up.gameObject().alive());
}

TEST_F(AttackShotSetUpTest, TheShotShowsItsSpriteFacesItsWayAndPlaysItsSound) {
    sheet->weapon = 9;  // a bow
    AttackShot& shot = shoot(false, 0, -1);
    const int sprite = cellInt(DataWeapon::getWeaponData(0, 9)[1]);
    EXPECT_EQ(shot.gameObject().getComponent<engine::SpriteRenderer>()->sprite,
              (engine::Sprite{"Shot", sprite}));
    EXPECT_FLOAT_EQ(shot.gameObject().localScale().x, -1.0f);
    EXPECT_EQ(shot.se_no, 21);  // the class's sound
    ASSERT_FALSE(game.sounds().empty());
    // The sound number is not the clip number: column 1 of the sound table translates it.
    EXPECT_EQ(game.sounds().back().clip.index, cellInt(DataCommon::getSEData(21)[1]));

    // A sprite number past the bank shows nothing.
    shot.attakImage->AttackSpriteArray3.resize(2);
    shot.AttackStart(sheet, 0, 1, 0.0f, false, TO, -1, 0.0f);
    EXPECT_FALSE(shot.gameObject().getComponent<engine::SpriteRenderer>()->sprite.valid());
}

}  // namespace
