#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/monkey/Monkey.h"

namespace {

std::string assets() {
    const char* dir = std::getenv("DH_ASSETS");
    return dir ? dir : "assets";
}

std::string faultsOf(const MonkeyReport& report) {
    std::string text;
    for (const std::string& fault : report.faults) text += fault + "\n";
    return text;
}

// A short careless play from the title, a new game and the story slot: every
// press must leave the game running with a way on.
TEST(MonkeySmokeTest, RandomPlayFromTheTitleMeetsNoFault) {
    for (const bool story : {false, true}) {
        MonkeyPlan plan;
        plan.seed = 2;
        plan.actions = 400;
        plan.story = story;
        const MonkeyReport report = playMonkey(plan, assets());
        EXPECT_EQ(report.actions, 400) << (story ? "story" : "new game");
        EXPECT_TRUE(report.faults.empty()) << faultsOf(report);
        // The run got past the prologue into the town.
        EXPECT_GT(report.scenes.count("Town"), 0u) << (story ? "story" : "new game");
    }
}

}  // namespace
