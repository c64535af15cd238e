/*
 * Pins down the arithmetic of the shot rules, from size and hit chance to damage and guarding, by
 * calling the functions directly with plain numbers. No game, scene or random source is involved:
 * rolls are passed in as arguments, so each case gives the same result every time and the tests
 * can run in any order. Most cases sit on a limit or just beside it, where a changed comparison or
 * rounding would show first.
 */
#include "battle/ShotRules.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using namespace shot_rules;

// Counts outside one to four give 0 and not a neutral 1, so multiplying by the result without
// checking the count would wipe out the value.
TEST(ShotRulesTest, JobModifiersCountOneToFourMembers) {
    struct Case {
        const ByCount* table;
        int count;
        float expected;
    };
    const Case cases[] = {
        {&kArmorCut, 0, 0.0f},         {&kArmorCut, 1, 0.9f},     {&kArmorCut, 4, 0.6f},
        {&kArmorCut, 5, 0.0f},         {&kArmorCut, -1, 0.0f},    {&kSummonerLifetime, 3, 1.15f},
        {&kSummonerLifetime, 4, 1.3f},  // not 1.2
        {&kNinjaEvasion, 2, 1.1f},     {&kFighterPower, 4, 1.4f}, {&kSamuraiLifetime, 1, 1.1f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(byCount(*c.table, c.count), c.expected) << c.count;
}

TEST(ShotRulesTest, ShapesAndHeightsFollowTheSizeClasses) {
    struct Case {
        int fighter;
        int shot;
        float radius;
        float offset;
    };
    // The radius follows the larger of the two classes: 0.4, 0.7, 1.1 and 1.5 for 0 to 3. The
    // offset is positive when the shot is larger and negative when the fighter is. Classes outside
    // the table act like 0, so -1 with 2 gives 1.1 and 0.4.
    const Case cases[] = {
        {0, 0, 0.4f, 0.0f},  {0, 3, 1.5f, 1.0f}, {3, 0, 1.5f, -0.6f}, {1, 1, 0.7f, 0.0f},
        {2, 1, 1.1f, -0.2f}, {1, 2, 1.1f, 0.2f}, {9, 9, 0.4f, 0.0f},  {-1, 2, 1.1f, 0.4f},
    };
    for (const Case& c : cases) {
        const ShotShape shape = shotShape(c.fighter, c.shot);
        EXPECT_FLOAT_EQ(shape.radius, c.radius) << c.fighter << " / " << c.shot;
        EXPECT_FLOAT_EQ(shape.offset_y, c.offset) << c.fighter << " / " << c.shot;
    }
    EXPECT_FLOAT_EQ(emitterHeightOffset(2, 1), -0.2f);
    // Not the same table as the shape's offset, which is 1.0 for this pair. Classes outside the
    // range give no offset.
    EXPECT_FLOAT_EQ(emitterHeightOffset(0, 3), 0.6f);
    EXPECT_FLOAT_EQ(emitterHeightOffset(3, 0), -0.6f);
    EXPECT_FLOAT_EQ(emitterHeightOffset(4, 7), 0.0f);
}

TEST(ShotRulesTest, BurstSizesGiveTheRadiusTableAndTheLargeScales) {
    EXPECT_FLOAT_EQ(*burstRadius(0), 0.04f);
    EXPECT_FLOAT_EQ(*burstRadius(9), 0.14f);
    EXPECT_FLOAT_EQ(*burstRadius(11), 1.8f);
    // Sizes outside 0 to 11 give an empty result, so callers must check it before reading the
    // radius.
    EXPECT_FALSE(burstRadius(12).has_value());
    EXPECT_FALSE(burstRadius(-1).has_value());
    // Only the two largest sizes are scaled up, and their negative x also mirrors the picture.
    EXPECT_EQ(burstScale(10), (engine::Vec3{-2.0f, 2.0f, 1.0f}));
    EXPECT_EQ(burstScale(11), (engine::Vec3{-3.0f, 3.0f, 1.0f}));
    EXPECT_EQ(burstScale(9), (engine::Vec3{1.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(validStatusId(0) && validStatusId(98));
    EXPECT_FALSE(validStatusId(99) || validStatusId(-1) || validStatusId(120));
}

TEST(ShotRulesTest, AHitRollLandsAtThreeOrBelowTheChanceLeftByEvasion) {
    struct Case {
        float roll;
        float chance;
        float evasion;
        bool hits;
    };
    // Both limits count as hits. With a chance of 80 against an evasion of 20, a roll of 60 lands
    // and 60.01 misses.
    const Case cases[] = {
        {3.0f, 0.0f, 90.0f, true},                                   // a roll of 3 always hits
        {3.01f, 0.0f, 90.0f, false}, {100.0f, 150.0f, 50.0f, true},  // chance above evasion by 100 or more
        {60.0f, 80.0f, 20.0f, true}, {60.01f, 80.0f, 20.0f, false},
    };
    for (const Case& c : cases) EXPECT_EQ(rollHits(c.roll, c.chance, c.evasion), c.hits) << c.roll;
}

TEST(ShotRulesTest, CriticalChanceKeepsAFloorAndTakesTheSkillFactor) {
    EXPECT_FLOAT_EQ(criticalChance(5.0f, 2.0f, 0.0f), 3.0f);
    // The difference of -8 is raised to 0.01 before the skill factor applies, which is why a
    // factor of 10 gives 0.1 below. A factor of 0 means no skill and leaves the chance as it is.
    EXPECT_FLOAT_EQ(criticalChance(1.0f, 9.0f, 0.0f), 0.01f);
    EXPECT_FLOAT_EQ(criticalChance(5.0f, 2.0f, 10.0f), 30.0f);
    EXPECT_FLOAT_EQ(criticalChance(1.0f, 9.0f, 10.0f), 0.1f);
}

TEST(ShotRulesTest, ElementLevelsScaleDamageInSinglePrecision) {
    struct Case {
        int level;
        int damage;
    };
    // The expected value is the same float expression, not a hand sum:
    // ceil(0.3f * 10) lies on a rounding boundary.
    const Case cases[] = {{3, 10}, {5, 57}, {1, 1}, {-1, 40}, {-9, 100}, {0, 77}};
    for (const Case& c : cases) {
        // Must stay in float: 0.3f * 10 rounds to exactly 3 in single precision, while in double
        // it lies just above 3 and ceil would make it 4.
        const float f = static_cast<float>(c.level) / 10.0f;
        const int expected = c.level == 0 ? 0 : static_cast<int>(std::ceil(f * static_cast<float>(c.damage)));
        EXPECT_EQ(elementBonus(c.level, c.damage), expected) << c.level << " x " << c.damage;
    }
    // From -10 down 5 % of the damage is kept; at -9, 10 %.
    EXPECT_EQ(100 + elementBonus(-10, 100), 5);
    // By the plain formula -10 would remove all the damage and -11 more than all of it. Both are
    // held at -95 instead.
    EXPECT_EQ(100 + elementBonus(-11, 100), 5);
    EXPECT_EQ(100 + elementBonus(-9, 100), 10);
    EXPECT_EQ(elementBonus(5, 100), 50);
}

TEST(ShotRulesTest, DefenceCountsLessOnCriticalHitsAndOnFrozenReceivers) {
    EXPECT_EQ(physicalDefence(10, false, false), 10);
    // The two reductions multiply. The results fit a factor of 0.6 for the first flag and one half
    // for the second: 11 / 2 = 5.5 goes up to 6, and 10 * 0.6 * 0.5 = 3.
    EXPECT_EQ(physicalDefence(10, true, false), 6);
    EXPECT_EQ(physicalDefence(11, false, true), 6);
    EXPECT_EQ(physicalDefence(10, true, true), 3);
    EXPECT_EQ(physicalDefence(0, true, true), 0);
}

TEST(ShotRulesTest, GuardPointsSwallowAHitOrLetItPassAndEnd) {
    struct Case {
        float points;
        int damage;
        GuardResult expected;
    };
    const Case cases[] = {
        {20.0f, 57, {0, 14.0f, false}},  // 20 - 6
        {3.0f, 57, {30, 0.0f, true}},    // 3 - 6 = -3 passes 30
        {6.0f, 57, {0, 0.0f, true}},     // used up exactly: the guard ends, nothing passes
        {2.5f, 9, {0, 1.5f, false}},     // a fraction of a point still guards
    };
    for (const Case& c : cases) {
        // A hit costs a tenth of its damage in points, rounded up, so 57 costs 6 and 9 costs 1.
        // Missing points pass on as ten damage each, and the points left stop at 0.
        const GuardResult result = guardPoints(c.points, c.damage);
        EXPECT_EQ(result.damage, c.expected.damage) << c.points << " / " << c.damage;
        EXPECT_FLOAT_EQ(result.points_left, c.expected.points_left) << c.points << " / " << c.damage;
        EXPECT_EQ(result.ended, c.expected.ended) << c.points << " / " << c.damage;
    }
}

}  // namespace
