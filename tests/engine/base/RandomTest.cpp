/*
 * Checks that random draws stay within their bounds, repeat for the same seed and can be scripted
 * in advance by a test.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

namespace {

TEST(RandomTest, RangesFollowTheirBounds) {
    engine::Random random(7);
    bool saw_lo = false, saw_top = false;
    for (int i = 0; i < 2000; ++i) {
        const int half_open = random.range(0, 3);
        ASSERT_GE(half_open, 0);
        ASSERT_LT(half_open, 3);
        const int inclusive = random.rangeInclusive(0, 3);
        ASSERT_GE(inclusive, 0);
        ASSERT_LE(inclusive, 3);
        saw_lo |= inclusive == 0;
        saw_top |= inclusive == 3;
        const float f = random.rangeFloat(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_TRUE(saw_lo && saw_top);
    // An empty or reversed range gives its lower bound instead of failing.
    EXPECT_EQ(random.range(5, 5), 5);
    EXPECT_EQ(random.range(5, 2), 5);
    EXPECT_EQ(random.rangeFloat(3.0f, 1.0f), 3.0f);
}

TEST(RandomTest, SameSeedSameDraws) {
    engine::Random a(42), b(42);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
}

TEST(RandomTest, ScriptedDrawsComeFirstAndAreClamped) {
    engine::Random random(1);
    // The scripted values are used in order and fitted to the range asked for: 99 becomes 9
    // because 10 is excluded, and -3 becomes 0.
    random.scriptInts({4, 99, -3});
    random.scriptFloats({0.25f});
    EXPECT_EQ(random.range(0, 10), 4);
    EXPECT_EQ(random.range(0, 10), 9);
    EXPECT_EQ(random.rangeInclusive(0, 10), 0);
    EXPECT_FLOAT_EQ(random.rangeFloat(0.0f, 1.0f), 0.25f);
    EXPECT_EQ(random.scriptedIntsLeft(), 0u);
}

}  // namespace
