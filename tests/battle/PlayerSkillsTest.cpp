/*
 * Checks the job skills, the priests' share in regeneration and the barrier cast by armour, all of
 * which act on a member's own timers. A test sets the job, gear and points directly, winds the
 * timer concerned to 0.01 so that it runs out on the next frame, and compares the gain after one
 * step. The regeneration test instead lets real time pass, because its interval and the priest's
 * death have to run their course.
 */
#include "MemberFixture.h"
#include "battle/Effect.h"
#include "core/FunctionScript.h"

namespace {

using member_test::MemberTest;
using member_test::Recruit;

class PlayerSkillsTest : public MemberTest {
protected:
    // The hero and one companion, standing, their charges switched off.
    Player& companion(int job) {
        hire({{0, "Rell"}, {1, "Bea", job, 8}});
        buildParty();
        game.step();
        Player& bea = member(1);
        // With both charges off, whatever attack_speed or magic_speed gains in a test comes from
        // the skill alone.
        bea.chara.isAttack = false;
        bea.chara.isMagic = false;
        return bea;
    }
};

TEST_F(PlayerSkillsTest, SpecialSkillsActOnTheirTicksWhileTheSkillRuns) {
    Player& bea = companion(1);
    struct Case {
        const char* what;
        int job;
        int weapon;
        int weapon_class;
        float attack_gain;  // per half-second tick
        float magic_gain;   // once
    };
    // Job and gear decide together: the Martial artist gains only with weapon 0, the Slimer with
    // class 10 but not with class 1. The Summoner's gain of 4 matches the spTime of 4 set below,
    // which is used up at once, while the others gain 10 on the tick.
    for (const Case c :
         {Case{"Martial artist bare-handed", 5, 0, 0, 10.0f, 0.0f},
          Case{"Martial artist with a weapon", 5, 3, 1, 0.0f, 0.0f}, Case{"Hunter", 6, 3, 5, 10.0f, 0.0f},
          Case{"Slimer with a whip", 15, 3, 10, 10.0f, 0.0f},
          Case{"Slimer with a sword", 15, 3, 1, 0.0f, 0.0f}, Case{"Summoner", 8, 0, 0, 0.0f, 4.0f},
          Case{"Fighter", 1, 0, 0, 0.0f, 0.0f}}) {
        SCOPED_TRACE(c.what);
        bea.chara.job_id = c.job;
        bea.chara.weapon = c.weapon;
        bea.chara.weapon_class = c.weapon_class;
        bea.chara.attack_speed = 0.0f;
        bea.chara.magic_speed = 0.0f;
        bea.chara.spTime = 4.0f;
        bea.chara.second2Time = 0.01f;
        game.step();
        EXPECT_FLOAT_EQ(bea.chara.attack_speed, c.attack_gain);
        EXPECT_FLOAT_EQ(bea.chara.magic_speed, c.magic_gain);
        if (c.job == 8) {
            EXPECT_EQ(bea.chara.spTime, 0.0f);
        }
        // The tick falls due a second time with no skill time left, which shows that spTime and
        // not the tick alone allows the gain.
        bea.chara.spTime = 0.0f;
        bea.chara.second2Time = 0.01f;
        bea.chara.attack_speed = 0.0f;
        game.step();
        EXPECT_EQ(bea.chara.attack_speed, 0.0f) << "no skill time, no gain";
    }
}

TEST_F(PlayerSkillsTest, TheMagicianAndPriestSkillsRestoreAFiftiethEachSecond) {
    struct Case {
        int job;
        int mp_gain;
        int hp_gain;
    };
    Player& bea = companion(2);
    for (const Case c : {Case{2, 2, 0}, Case{3, 0, 2}}) {
        SCOPED_TRACE(c.job);
        bea.chara.job_id = c.job;
        // Neither maximum divides evenly by 50: 51 / 50 = 1.02 and 99 / 50 = 1.98 both restore 2,
        // so a fraction counts as a whole point.
        bea.chara.MAX_MP = 51;
        bea.chara.MAX_HP = 99;
        bea.chara.MP = 10;
        bea.chara.HP = 10;
        bea.chara.spTime = 3.0f;
        bea.chara.secondTime = 0.01f;
        game.step();
        EXPECT_EQ(bea.chara.MP, 10 + c.mp_gain);
        EXPECT_EQ(bea.chara.HP, 10 + c.hp_gain);
    }
}

TEST_F(PlayerSkillsTest, PriestsInThePartyAddToRegenerationAndADeadPriestAtOnceNoLonger) {
    hire({{0, "Rell", 3}, {1, "Bea", 3}, {2, "Cid", 3}});
    buildParty();
    TO->party_jobs_list = FunctionScript::getPartyJobsCount(*DSYS, *DO, *TO);
    ASSERT_EQ(TO->party_jobs_list[3], 3);
    Player& hero = member(0);
    hero.chara.hp_rgn = 0;
    hero.chara.hp_rgn_s = 0.5f;
    hero.chara.HP = 10;
    // One interval of 0.5 fits into 0.55 seconds. With hp_rgn at 0 the three priests give one
    // point each, from 10 to 13.
    game.advance(0.55f);
    EXPECT_EQ(hero.chara.HP, 13);

    Player& cid = member(2);
    cid.chara.HP = 0;
    cid.damageAction();
    game.advance(5.1f);
    ASSERT_TRUE(cid.isDeath);
    // The list is not counted again here; the death itself takes the priest off it.
    EXPECT_EQ(TO->party_jobs_list[3], 2);
    hero.chara.HP = 10;
    // Starting the interval from zero, with HP back at 10, leaves room for just one regeneration
    // in the next 0.55 seconds, whatever was gained while the priest was dying.
    hero.chara.hp_rgn_s_count = 0.0f;
    game.advance(0.55f);
    EXPECT_EQ(hero.chara.HP, 12);
}

TEST_F(PlayerSkillsTest, TheArmourCastsItsBarrierWhenItCan) {
    Player& bea = companion(2);
    bea.chara.armor_special = 0;  // spell 6 for 16 MP, learned by a Magician at job level 8
    struct Case {
        const char* what;
        int mp;
        float barrier_left;
        int job_level;
        bool cast;
    };
    // Each refused row differs from the first in one condition: 15 MP against a cost of 16, 2
    // seconds of barrier left, or job level 7 instead of 8.
    for (const Case c : {Case{"cast", 20, 0.0f, 8, true}, Case{"too little MP", 15, 0.0f, 8, false},
                         Case{"the barrier still up", 20, 2.0f, 8, false},
                         Case{"the spell not learned", 20, 0.0f, 7, false}}) {
        SCOPED_TRACE(c.what);
        bea.chara.MP = c.mp;
        bea.chara.status_time[9] = c.barrier_left;
        bea.chara.status_level[9] = c.barrier_left > 0.0f ? 30 : 0;
        bea.chara.job_level[2] = c.job_level;
        bea.chara.secondTime = 0.01f;
        game.step();
        EXPECT_EQ(bea.chara.MP, c.cast ? c.mp - 16 : c.mp);
        if (c.cast) {
            // The tolerance of 0.05 covers one frame of 0.033 that may already have run off the
            // barrier's 9 seconds.
            EXPECT_NEAR(bea.chara.status_time[9], 9.0f, 0.05f);
            EXPECT_EQ(bea.chara.status_level[9], 30);
            ASSERT_NE(bea.effect3.get(), nullptr);
            EXPECT_TRUE(bea.effect3->gameObject().activeSelf()) << "the barrier's marker";
            // Handing the marker back keeps the barrier of one row from showing in the next.
            bea.effect3->toPool();
        }
    }
}

}  // namespace
