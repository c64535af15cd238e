/*
 * Checks the game's number rules and the colour palette against small tables of inputs and
 * expected results. Plain formulas are called directly, while rules that depend on the slot or the
 * party run on the CoreTest fixture, whose slot state and live state are filled by hand and passed
 * in. The rows sit mainly at the edges of a rule, where a changed rounding, cap or threshold shows
 * first.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "core/Colors.h"
#include "core/FunctionScript.h"

namespace {

using core_test::CoreTest;

TEST(RulesTest, ForgingBonusesAndCosts) {
    struct Case {
        int level, value, plus;
    };
    // The rows fit level times value divided by 20, rounded up: 10 * 25 / 20 = 12.5 gives 13, and
    // 99 * 999 / 20 = 4945.05 gives 4946.
    for (const Case c : {Case{10, 25, 13}, Case{1, 20, 1}, Case{0, 500, 0}, Case{99, 999, 4946}}) {
        EXPECT_EQ(FunctionScript::weaponLevelUpPlus(c.level, c.value), c.plus) << c.level << "/" << c.value;
    }
    struct Hit {
        int level, chance;
    };
    // One point for every ten levels begun, capped at 50: level 10 gives 1, 11 gives 2, 491
    // reaches 50 and 9999 stays there.
    for (const Hit h : {Hit{1, 1}, Hit{10, 1}, Hit{11, 2}, Hit{490, 49}, Hit{491, 50}, Hit{9999, 50}}) {
        EXPECT_EQ(FunctionScript::weaponLevelHit100(h.level), h.chance) << h.level;
    }
    EXPECT_EQ(FunctionScript::weaponLevelUpNeedNum(4), 5);
    EXPECT_EQ(FunctionScript::weaponLevelUpNeedGold(0, 100), 10);
    EXPECT_EQ(FunctionScript::weaponLevelUpNeedGold(3, 155), 63);
}

TEST_F(CoreTest, ProficiencyIsCutToOneDecimalAndCappedByItsRune) {
    struct Case {
        int points;
        int rune_level;  // -1: no entry for the rune
        float level;
    };
    // A hundred points make one level, cut and not rounded: 1234 gives 12.3. The cap is 100 plus
    // the rune's level, so 10550 points with a rune of 5 stop at 105. Negative points count as 0.
    const Case cases[] = {{0, -1, 0.0f},       {70, -1, 0.7f},     {1234, -1, 12.3f},
                          {15000, -1, 100.0f}, {10550, 5, 105.0f}, {-20, 5, 0.0f}};
    for (const Case& c : cases) {
        // Reset for each row, so that a rune level from the row before cannot raise the cap.
        DO->rune_list = {{0, 0}};
        if (c.rune_level >= 0) DO->rune_list[18] = c.rune_level;
        EXPECT_FLOAT_EQ(FunctionScript::getAttackJukuLevel(c.points, *DO), c.level) << c.points;
    }
    // Rune 19 raises the cap for magic and rune 18 the one for attacks. With 19 alone at level 10,
    // the same 20000 points give 110 and 100.
    DO->rune_list = {{19, 10}};
    EXPECT_FLOAT_EQ(FunctionScript::getMagicJukuLevel(20000, *DO), 110.0f);
    EXPECT_FLOAT_EQ(FunctionScript::getAttackJukuLevel(20000, *DO), 100.0f);
}

TEST_F(CoreTest, GuildCapsJobLevelsAndRunes) {
    // Indexed by guild grade: 20 up to grade 5, then 30, 50 and 70, and 90 from grade 9 on.
    const int caps[] = {20, 20, 20, 20, 20, 20, 30, 50, 70, 90, 90, 90, 90, 90, 90};
    for (int grade = 0; grade <= 14; ++grade) {
        DO->count_class = grade;
        EXPECT_EQ(FunctionScript::getGuildLevelMax(*DO), caps[grade]) << grade;
    }
    EXPECT_EQ(FunctionScript::getGuildLevelGold(3), 100);
    // The list maps a job to the levels added to a base of 10: job 2 gets 10 + 7, and job 5, which
    // has no entry, stays at 10.
    DO->guild_level_list = {{2, 7}};
    EXPECT_EQ(FunctionScript::getMaxJobLevel(*DO, 2), 17);
    EXPECT_EQ(FunctionScript::getMaxJobLevel(*DO, 5), 10);
    EXPECT_EQ(FunctionScript::getRuneLevelCrystal(200, 99), 19800);
    // Both totals add up the values and ignore the keys: 0 + 4 + 6 = 10 here, and 0 + 2 + 3 = 5
    // below.
    DO->rune_list = {{0, 0}, {3, 4}, {9, 6}};
    EXPECT_EQ(FunctionScript::getCurrentCrysyal(*DO), 10);
    DO->enemy_get_list = {{0, 0}, {5, 2}, {8, 3}};
    EXPECT_EQ(FunctionScript::getCurrentGetNum(*DO), 5);
}

TEST_F(CoreTest, TheRuneCapFollowsTheHeroOnlyWhileInTheParty) {
    hire(0, "Hero");
    TO->setTempPlayers(1);
    // The cap is the larger of the hero's level and the sum of the two rebirth fields: 140 + 10 =
    // 150 beats 120, but a level of 400 beats 150.
    member(0)->chara.LEVEL = 120;
    member(0)->chara.rechange_max_level = 140;
    member(0)->chara.rechange_num = 10;
    EXPECT_EQ(FunctionScript::getMaxRune(*DO, *TO), 150);
    member(0)->chara.LEVEL = 400;
    EXPECT_EQ(FunctionScript::getMaxRune(*DO, *TO), 400);
    // Player 0 is the hero. His live data are unchanged, but without him in the party the cap
    // drops to 0.
    DO->Party_List = {3, -1, -1, -1};
    EXPECT_EQ(FunctionScript::getMaxRune(*DO, *TO), 0);
}

TEST(RulesTest, FeesLevelsAndRebirthPoints) {
    EXPECT_EQ(FunctionScript::getStatusLevelUpCheck(1), 3);
    // The cube of the level plus 2: 1 + 2 = 3, and 1000000000 + 2.
    EXPECT_EQ(FunctionScript::getStatusLevelUpCheck(1000), 1000000002);
    EXPECT_EQ(FunctionScript::getResurrectionFee(42), 42);
    EXPECT_EQ(FunctionScript::getDojoFee(42), 8400);
    struct Fee {
        int level, steps, gold;
    };
    // 30 gold times the levels passed, counted down from the given one: 30 * (10 + 9 + 8) = 810.
    // Five steps from level 2 run out early, 30 * (2 + 1) = 90.
    for (const Fee f : {Fee{10, 3, 810}, Fee{2, 5, 90}, Fee{5, 0, 0}, Fee{1, 1, 30}}) {
        EXPECT_EQ(FunctionScript::getPlayFee(f.level, f.steps), f.gold) << f.level << " by " << f.steps;
    }
    struct Points {
        int level, points;
    };
    // The pairs 199/200 and 999/1000 sit on both sides of a threshold; from 1000 to 5000 the
    // result stays at 80.
    for (const Points p : {Points{1, 1}, Points{199, 1}, Points{200, 2}, Points{300, 4}, Points{499, 7},
                           Points{650, 16}, Points{999, 40}, Points{1000, 80}, Points{5000, 80}}) {
        EXPECT_EQ(FunctionScript::getRechangePoint(p.level), p.points) << p.level;
    }
    EXPECT_FLOAT_EQ(FunctionScript::getEnemySpornTime(10.0f, 3), 7.0f);
    EXPECT_FLOAT_EQ(FunctionScript::getEnemySpornTime(10.0f, 6), 10.0f);
    EXPECT_FLOAT_EQ(FunctionScript::getEnemySpornTime(10.0f, 0), 10.0f);
}

TEST_F(CoreTest, AdventurerPointsCountEachDifficultyAndSoloOnceAndDifficultyOneAlways) {
    // Emptied first, so that the total comes from the entries set below and nothing else.
    for (auto* clears : {&DO->area_clear_list0, &DO->area_clear_list1, &DO->area_clear_list2,
                         &DO->area_clear_list3, &DO->area_clear_list4, &DO->area_clear_list5,
                         &DO->area_clear_list6, &DO->area_clear_list7, &DO->soro_area_clear_list}) {
        clears->clear();
    }
    DO->area_clear_list = {{0, 9}, {2, 9}};   // not counted itself
    DO->area_clear_list0 = {{0, 1}, {2, 4}};  // area 2 has no stages
    DO->area_clear_list2 = {{0, 2}};
    DO->soro_area_clear_list = {{0, 1}, {7, 0}};
    // Area 0 counts once in list 0, once in list 2 and once solo, which makes 3. The clear counts
    // themselves do not matter, and the solo entry with 0 clears adds nothing.
    EXPECT_EQ(FunctionScript::getADpoint(*DO), 3);
    // Area 2 added nothing through list 0, but in list 1 an area counts even without stages.
    DO->area_clear_list1 = {{2, 1}};
    EXPECT_EQ(FunctionScript::getADpoint(*DO), 4);
    EXPECT_EQ(FunctionScript::setADpoint(0), 1);
    EXPECT_EQ(FunctionScript::setADpoint(2), 0);
    EXPECT_EQ(FunctionScript::setADpoint(99999), 0);
}

TEST_F(CoreTest, TreasureGoesToItsKindsList) {
    DO->gold = 10;
    // For kind 0 the third argument is the amount of gold and the last one is ignored: 10 + 500,
    // not 10 + 1500.
    FunctionScript::getItemAction(*DO, 0, 500, 3);
    EXPECT_EQ(DO->gold, 510);
    FunctionScript::getItemAction(*DO, 1, 7, 2);
    FunctionScript::getItemAction(*DO, 1, 7, 1);
    EXPECT_EQ(DO->have_weapon_list.at(7), 3);
    DO->rune_level_list[4] = 3;
    FunctionScript::getItemAction(*DO, 7, 4, 2);
    EXPECT_EQ(DO->rune_level_list.at(4), 5);
    // Kinds 6 and 9 must change nothing. Comparing the whole state as JSON catches a change in any
    // field it writes.
    const SlotState before = DO->state();
    FunctionScript::getItemAction(*DO, 6, 4, 2);
    FunctionScript::getItemAction(*DO, 9, 4, 2);
    EXPECT_EQ(slotStateJson(DO->state()), slotStateJson(before));
}

TEST_F(CoreTest, ThePartyIsCompactedAndItsJobsCountedWithoutTheFallen) {
    struct Case {
        std::vector<int> before, after;
    };
    // Empty places (-1) move to the end and the members keep their order. Player 0 is a real
    // member, so 0 must not be taken for empty.
    for (const Case& c : {Case{{-1, 3, -1, 5}, {3, 5, -1, -1}}, Case{{-1, -1, -1, 0}, {0, -1, -1, -1}},
                          Case{{4, 2, 0, 1}, {4, 2, 0, 1}}}) {
        DO->Party_List = c.before;
        FunctionScript::setPartyReOrg(*DO);
        EXPECT_EQ(DO->Party_List, c.after);
    }
    for (int id : {0, 1, 2}) hire(id, "M");
    DO->Party_List = {0, 1, 2, -1};
    TO->setTempPlayers(0);
    member(0)->chara.job_id = 1;
    member(1)->chara.job_id = 1;
    member(1)->isDeath = true;
    member(2)->chara.job_id = 2;
    // The result maps a job to its living members. Members 0 and 1 share job 1, but member 1 has
    // fallen, so it counts once.
    EXPECT_EQ(FunctionScript::getPartyJobsCount(*DSYS, *DO, *TO), (std::map<int, int>{{1, 1}, {2, 1}}));
}

TEST(ColorsTest, PaletteChannelsAreValuesOver255) {
    EXPECT_EQ(Colors::White, (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(Colors::Black, (engine::Color{0, 0, 0, 1}));
    EXPECT_FLOAT_EQ(Colors::Gray.r, 128.0f / 255.0f);
    // These are the game's own values, not the web colour of that name (220, 20, 60).
    EXPECT_EQ(Colors::Crimson, Colors::rgb(188, 6, 12));
    EXPECT_EQ(Colors::Aqua, Colors::Cyan);
    EXPECT_EQ(Colors::Fuchsia, Colors::Magenta);
    EXPECT_EQ(Colors::Alpha(Colors::Red, 0.5f), (engine::Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(Colors::Mediumpurple, Colors::rgb(147, 112, 219));
    EXPECT_EQ(Colors::Deepblack, Colors::rgb(31, 31, 31));
}

}  // namespace
