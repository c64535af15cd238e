/*
 * Checks the reward formulas as plain functions, with no stage or random draws: odds and chances
 * go in and out as whole numbers. The tables pin the order in which bonuses are added, multiplied
 * and rounded, so a changed order shows up as a wrong figure.
 */
#include "battle/EnemyRewards.h"

#include <gtest/gtest.h>

namespace {

using namespace enemy_rewards;

TEST(EnemyRewardsTest, CarriedBaseFollowsTheItemsRarity) {
    struct Case {
        int kind;
        int rarity;
        int base;
    };
    // Rarities 7 and 1 give five times their value, 35 and 5, while 999 and 9999 give 50 and 500.
    // Kinds 0 and 6 give 50 even at rarities that yield 500 or 35 for other kinds.
    const Case cases[] = {{1, 9999, 500}, {2, 999, 50}, {5, 7, 35}, {3, 1, 5}, {0, 9999, 50}, {6, 7, 50}};
    for (const Case& c : cases) {
        EXPECT_EQ(carriedBase(c.kind, c.rarity), c.base) << c.kind << "/" << c.rarity;
    }
}

TEST(EnemyRewardsTest, CarriedOddsFallWithLuckThievesAndDifficulty) {
    struct Case {
        const char* what;
        int base;
        int rune12;
        bool debug;
        int thieves;
        int difficulty;
        int odds;
    };
    // Each thief and each difficulty step takes off one point. Debug play drops the base of 500 to
    // 0, and the thief and difficulty 2 still come off, so the result may be negative: 0 - 1 - 2 =
    // -3.
    const Case cases[] = {
        {"plain", 35, 0, false, 0, 0, 35},        {"luck 50", 35, 50, false, 0, 0, 18},  // ceil(17.5)
        {"luck 100", 500, 100, false, 0, 0, 0},   {"two thieves", 50, 0, false, 2, 0, 48},
        {"difficulty 3", 50, 0, false, 0, 3, 47}, {"debug play", 500, 0, true, 1, 2, -3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(carriedOdds(c.base, c.rune12, c.debug, c.thieves, c.difficulty), c.odds) << c.what;
    }
}

TEST(EnemyRewardsTest, TreasureChanceFromBossDebugThievesRuneHitAndBlessing) {
    struct Case {
        const char* what;
        bool boss;
        bool debug;
        int thieves;
        bool locked_rune;
        float item_up_rate;
        bool blessed;
        int chance;
    };
    // Thieves add before the special move multiplies: (2 + 1) x 6 = 18. The locked rune sets 100
    // outright, ignoring its three thieves, while debug play still adds one for 101. The blessing
    // doubles 95 to 190, so there is no cap at 100.
    const Case cases[] = {
        {"ordinary", false, false, 0, false, 0.0f, false, 2},
        {"boss", true, false, 0, false, 0.0f, false, 95},
        {"two thieves", false, false, 2, false, 0.0f, false, 4},
        {"debug with a thief", false, true, 1, false, 0.0f, false, 101},
        {"locked rune", false, false, 3, true, 0.0f, false, 100},
        {"thief's special move", false, false, 1, false, 6.0f, false, 18},
        {"blessed", true, false, 0, false, 0.0f, true, 190},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(treasureChance(c.boss, c.debug, c.thieves, c.locked_rune, c.item_up_rate, c.blessed, 2),
                  c.chance)
            << c.what;
    }
    EXPECT_EQ(goldOdds(false), 20);
    EXPECT_EQ(goldOdds(true), 90);
}

TEST(EnemyRewardsTest, TheLevelDrawLiftsTheRarityBound) {
    struct Case {
        int q;
        int thieves;
        int level;
    };
    // A draw up to the number of thieves lifts the bound by 2, one up to 10 plus the thieves by 1,
    // and a higher one by nothing. With two thieves the edges therefore move from 0 and 10 to 2
    // and 12.
    const Case cases[] = {{0, 0, 7}, {1, 0, 6}, {10, 0, 6}, {11, 0, 5},
                          {2, 2, 7}, {3, 2, 6}, {12, 2, 6}, {13, 2, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(treasureLevel(5, c.q, c.thieves), c.level) << c.q << "/" << c.thieves;
}

TEST(EnemyRewardsTest, CaptureChanceIsHalfTheLevelsRaisedAfterTheSpecialMove) {
    EXPECT_EQ(captureChance(21, 0.0f), 10);
    // The half is cut to a whole number before multiplying: 21 gives 10, then 20, not 21. For the
    // same reason level 1 stays at 0 whatever the factor.
    EXPECT_EQ(captureChance(21, 2.0f), 20);
    EXPECT_EQ(captureChance(7, 1.5f), 5);  // 3 x 1.5 = 4.5, raised
    EXPECT_EQ(captureChance(1, 2.0f), 0);
}

}  // namespace
