/*
 * Checks the stat rules for gaining and losing levels, with each random draw either scripted, to
 * name the stat it hits, or seeded, where just the sums matter. A fighter's nine stats are passed
 * by reference and changed in place, while the level comes back as the return value. The level
 * functions also take the stat total as an argument, so a case has to pass one that agrees with
 * its stats. The rules meet in one number, the minimum total for a level, 4 x level + 5: levelUp
 * draws extra points to reach it and levelMinus cuts down towards it.
 */
#include "battle/StatGrowth.h"

#include <gtest/gtest.h>

#include "engine/Random.h"

using namespace stat_growth;

namespace {

// The row adds up to 3 points a level, which is the 3 in the expected totals below.
const Stats kFighterGrowth = {2, 1, 0, 0, 0, 0, 0, 0, 0};
const Stats kNoGrowth = {};
const Stats kOnes = {1, 1, 1, 1, 1, 1, 1, 1, 1};

bool allAtLeastOne(const Stats& stats) {
    for (int stat : stats)
        if (stat < 1) return false;
    return true;
}

}  // namespace

// The scripted draw adds 1 to agility at index 3, then the growth row adds 2 to strength and 1 to
// vitality: 9 + 1 + 3 = 13.
TEST(StatGrowthLevelUp, FighterAtLevelOneGainsOneDrawAndItsGrowthRow) {
    engine::Random random;
    random.scriptInts({kAGI});
    Stats stats = kOnes;
    EXPECT_EQ(levelUp(stats, 1, 9, 1, kFighterGrowth, 1000, random), 2);
    EXPECT_EQ(stats, (Stats{3, 2, 1, 2, 1, 1, 1, 1, 1}));
    EXPECT_EQ(total(stats), 13);
    EXPECT_EQ(random.drawCount(), 1u);
}

TEST(StatGrowthLevelUp, DrawCountsByJobAndCatchUp) {
    struct Case {
        int job_id;
        int level;
        int stored_total;
        unsigned draws;
    };
    const Case cases[] = {
        {1, 1, 9, 1},                    // at the minimum: one draw
        {0, 1, 9, 4},                    // adventurers draw three more
        {9, 1, 9, 4},                    // so do playboys
        {1, 20, 60, 26},                 // 25 points behind level 20's minimum of 85
        {0, 20, 60, 29}, {1, 5, 40, 1},  // ahead of the minimum: no catch-up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "job " << c.job_id << " level " << c.level << " total " << c.stored_total);
        engine::Random random(7);
        Stats stats = kOnes;
        // The other eight stats are 1, so this makes the real sum equal the total passed in: 60
        // gives a strength of 52, and 52 + 8 = 60.
        stats[kSTR] = c.stored_total - 8;
        levelUp(stats, c.level, c.stored_total, c.job_id, kFighterGrowth, 1000, random);
        EXPECT_EQ(random.drawCount(), c.draws);
        // A draw is worth exactly one point, whichever stat it hits. Job 1 at level 20 goes from
        // 60 to 60 + 26 + 3 = 89.
        EXPECT_EQ(total(stats), c.stored_total + static_cast<int>(c.draws) + 3);
    }
}

TEST(StatGrowthLevelUp, AtTheLevelCapDrawsAreSpentWithoutEffect) {
    // The total of 4500 is above level 1000's minimum of 4005, so there is no catch-up and job 0
    // spends its usual four draws. Neither these nor the growth row change a stat, but the
    // generator still moves on by four.
    engine::Random random(3);
    Stats stats = {500, 500, 500, 500, 500, 500, 500, 500, 500};
    EXPECT_EQ(levelUp(stats, 1000, 4500, 0, kFighterGrowth, 1000, random), 1000);
    EXPECT_EQ(stats, (Stats{500, 500, 500, 500, 500, 500, 500, 500, 500}));
    EXPECT_EQ(random.drawCount(), 4u);
    // A level past the cap comes back to it.
    EXPECT_EQ(levelUp(stats, 1200, 4500, 1, kFighterGrowth, 1000, random), 1000);
}

// The draw is a position in the loss order, not an index into the stats: draw 0 lands on index 6
// and draw 6 on index 0. The result is false when the drawn stat is at 1 while others still have
// points, and true when a point was taken or when no stat has one to give.
TEST(StatGrowthPowerMinus, TakesFromTheDrawnStatInLossOrder) {
    struct Case {
        const char* what;
        Stats before;
        int draw;
        bool result;
        Stats after;
    };
    const Case cases[] = {
        {"draw 0 is faith", {2, 2, 2, 2, 2, 2, 2, 2, 2}, 0, true, {2, 2, 2, 2, 2, 2, 1, 2, 2}},
        {"draw 6 is strength", {2, 2, 2, 2, 2, 2, 2, 2, 2}, 6, true, {1, 2, 2, 2, 2, 2, 2, 2, 2}},
        {"draw 3 is vitality", {2, 2, 2, 2, 2, 2, 2, 2, 2}, 3, true, {2, 1, 2, 2, 2, 2, 2, 2, 2}},
        {"a stat at 1 is left", {2, 2, 2, 2, 2, 2, 1, 2, 2}, 0, false, {2, 2, 2, 2, 2, 2, 1, 2, 2}},
        {"nothing left to take", kOnes, 4, true, kOnes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Random random;
        random.scriptInts({c.draw});
        Stats stats = c.before;
        EXPECT_EQ(powerMinus(stats, random), c.result);
        EXPECT_EQ(stats, c.after);
    }
}

// The loss is the larger of 4 and the distance to the new level's minimum, and it stops early when
// every stat is 1. From 60 at level 10 the distance to 41 is 19; from 44 it is just 3, so 4 go and
// the total ends at 40, below the minimum.
TEST(StatGrowthLevelMinus, CutsToTheNewMinimumOrTakesFour) {
    struct Case {
        int level;
        Stats stats;
        int new_level;
        int total_after;
    };
    const Case cases[] = {
        {10, {12, 8, 8, 8, 8, 4, 4, 4, 4}, 9, 41},  // 60: 19 points down to 4 x 9 + 5
        {10, {8, 8, 4, 4, 4, 4, 4, 4, 4}, 9, 40},   // 44: only 4 above the minimum, loses 4
        {10, {9, 8, 4, 4, 4, 4, 4, 4, 4}, 9, 41},   // 45: cut to exactly 41
        {5, kOnes, 4, 9},                           // nothing to take, the level still falls
        {1, kOnes, 1, 9},                           // never below level 1
        {2, {2, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 9},     // runs out of points before the count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " total " << total(c.stats));
        engine::Random random(11);
        Stats stats = c.stats;
        // Weapon 0 pins no stat, so the points come off random ones. That is why the checks look
        // at the sum and the floor of 1, not at single stats.
        EXPECT_EQ(levelMinus(stats, c.level, total(c.stats), 0, random), c.new_level);
        EXPECT_EQ(total(stats), c.total_after);
        EXPECT_TRUE(allAtLeastOne(stats));
    }
}

TEST(StatGrowthLevelMinus, InstrumentPinsTheDrainUntilItsStatIsOne) {
    // Weapon 47 takes agility; once it is 1 the points fall on random stats.
    engine::Random random(5);
    Stats stats = {5, 5, 5, 3, 5, 5, 5, 5, 5};
    // The total is 8 x 5 + 3 = 43, only 2 above level 9's minimum of 41, so 4 points go: 2 take
    // agility from 3 to 1 and the other 2 fall elsewhere.
    levelMinus(stats, 10, total(stats), 47, random);
    EXPECT_EQ(stats[kAGI], 1);
    EXPECT_EQ(total(stats), 43 - 4);

    // With agility to spare, only agility falls: level 11 with 49 points loses 4.
    Stats rich = {5, 5, 5, 9, 5, 5, 5, 5, 5};
    levelMinus(rich, 11, total(rich), 47, random);
    EXPECT_EQ(rich, (Stats{5, 5, 5, 5, 5, 5, 5, 5, 5}));
}

TEST(StatGrowthLevelMinus, EveryInstrumentPinsItsOwnStat) {
    // Indexed by weapon id minus 42, so weapon 47 reads entry 5, agility. Ids 41 and 51, just
    // outside the range, give -1 for no pinned stat.
    const StatIndex pinned[] = {kFAI, kINT, kMAG, kVIT, kDEX, kAGI, kSTR, kHLT, kLUC};
    for (int weapon = 42; weapon <= 50; ++weapon)
        EXPECT_EQ(pinnedDrainStat(weapon), pinned[weapon - 42]) << weapon;
    EXPECT_EQ(pinnedDrainStat(41), -1);
    EXPECT_EQ(pinnedDrainStat(51), -1);
    EXPECT_EQ(pinnedDrainStat(0), -1);
}
