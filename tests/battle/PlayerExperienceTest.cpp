#include <climits>

#include <gtest/gtest.h>

#include "SheetFixture.h"
#include "battle/Player.h"
#include "core/DataConst.h"
#include "engine/scene/GameObject.h"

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
    TO->players[0] = &hero;
    struct Case {
        int award;
        int exp_after;
    };
    for (const Case k : {Case{3, 12}, Case{1000000000, DataConst::max_exp}}) {
        hero.chara.EXP = 0;
        hero.chara.LEVEL = 999;
        TO->setExp(k.award);
        EXPECT_EQ(hero.chara.EXP, k.exp_after) << k.award;
    }
}

}  // namespace
