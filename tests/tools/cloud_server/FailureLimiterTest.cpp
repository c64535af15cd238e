/*
 * Checks how a limiter spaces out a key's tries after repeated failures. fail() records a failure
 * at a given time, and waitLeft() tells how long the key must still hold off, seen from a given
 * time. Both take the time as an argument, so the tests cover many minutes without sleeping.
 */
#include "tools/cloud_server/FailureLimiter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using Clock = FailureLimiter::Clock;

// The defaults, as the hosted server has them: after five failures, 1 s,
// 2 s, 4 s, ... up to 15 minutes between tries; a quiet hour forgets.
TEST(FailureLimiterTest, FreeTriesThenAWaitThatDoublesUpToTheLongest) {
    const BackOff rules;
    FailureLimiter limiter(rules);
    const Clock::time_point start{};
    struct Step {
        int failures;
        Clock::duration wait;
    };
    // From the fifth failure the wait is 2^(n-5) s: 32 at 10 and 512 at 14. At 15 that would be
    // 1024, so the limit of 900 holds, and at 40 the plain 2^35 s would not fit a 64-bit count of
    // nanoseconds.
    const Step steps[] = {
        {1, Clock::duration::zero()},
        {4, Clock::duration::zero()},
        {5, seconds(1)},
        {6, seconds(2)},
        {7, seconds(4)},
        {10, seconds(32)},
        {14, seconds(512)},
        {15, seconds(900)},
        {40, seconds(900)},
    };
    int failed = 0;
    for (const Step& step : steps) {
        // The count carries over from row to row, so the rows must ascend.
        while (failed < step.failures) {
            limiter.fail("203.0.113.5", start);
            ++failed;
        }
        EXPECT_EQ(limiter.waitLeft("203.0.113.5", start), step.wait) << step.failures << " failures";
    }
    EXPECT_EQ(limiter.waitLeft("203.0.113.5", start + seconds(899)), seconds(1));
    EXPECT_EQ(limiter.waitLeft("203.0.113.5", start + seconds(900)), Clock::duration::zero());
    EXPECT_EQ(limiter.waitLeft("203.0.113.6", start), Clock::duration::zero());  // keys stand apart
}

TEST(FailureLimiterTest, AQuietKeyStartsAfreshAndAClearEndsItsWait) {
    FailureLimiter limiter({2, seconds(1), seconds(10), seconds(60)});
    const Clock::time_point start{};
    // The second failure costs 1 s and the fifth 8 s; the sixth would cost 16 and is cut to 10.
    for (int i = 0; i < 5; ++i) limiter.fail("id", start);
    EXPECT_EQ(limiter.waitLeft("id", start + seconds(59)), Clock::duration::zero());  // 8 s had passed
    limiter.fail("id", start + seconds(59));
    EXPECT_EQ(limiter.waitLeft("id", start + seconds(59)), seconds(10));  // still counting: 6 failures
    limiter.fail("id", start + seconds(200));                             // a quiet minute forgot them
    EXPECT_EQ(limiter.waitLeft("id", start + seconds(200)), Clock::duration::zero());
    limiter.fail("id", start + seconds(200));
    EXPECT_EQ(limiter.waitLeft("id", start + seconds(200)), seconds(1));
    limiter.clear("id");
    EXPECT_EQ(limiter.waitLeft("id", start + seconds(200)), Clock::duration::zero());
}

TEST(FailureLimiterTest, AFloodOfNewKeysPushesOutTheQuietestOnly) {
    FailureLimiter limiter({1, seconds(60), seconds(60), seconds(3600)}, 100);
    const Clock::time_point start{};
    limiter.fail("attacker", start + seconds(500));
    // These come later in call order but earlier in time: 299 ms at most against 500 s.
    for (int i = 0; i < 300; ++i) limiter.fail("flood-" + std::to_string(i), start + milliseconds(i));
    limiter.fail("attacker", start + seconds(500));
    // The flood's oldest went; the key that failed last is still held back.
    EXPECT_GT(limiter.waitLeft("attacker", start + seconds(501)), Clock::duration::zero());
    EXPECT_EQ(limiter.waitLeft("flood-0", start + seconds(501)), Clock::duration::zero());
}

}  // namespace
