/*
 * Loads the shipped scenes and shared templates through the asset library and turns each reported
 * error into a test failure, then checks that Title can be loaded and run for a few frames.
 */
#include <gtest/gtest.h>

#include "game/GameComponents.h"
#include "engine/testing/TestGame.h"

namespace {

// Every shipped scene file must load without a single complaint: unknown
// components, fields, methods, missing targets and bad values all fail here.
TEST(SceneFilesTest, EverySceneLoadsWithoutErrors) {
    engine::testing::TestGame game;
    registerGameComponents(game.game().registry());
    game.useAssets();
    const auto names = game.game().library().sceneNames();
    // With no names the loop would run zero times and the test would pass on an empty library.
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        const auto errors = game.game().validateScene(name);
        for (const std::string& e : errors) ADD_FAILURE() << e;
    }
}

TEST(SceneFilesTest, EverySharedTemplateBuildsWithoutErrors) {
    engine::testing::TestGame game;
    registerGameComponents(game.game().registry());
    game.useAssets();
    ASSERT_FALSE(game.game().library().sharedTemplates().empty());
    // Each complaint becomes a failure of its own, so one run lists all that were returned.
    for (const std::string& e : game.game().validateSharedTemplates()) ADD_FAILURE() << e;
}

TEST(SceneFilesTest, TheGameStartsOnTheTitleScene) {
    engine::testing::TestGame game;
    registerGameComponents(game.game().registry());
    game.useAssets();
    game.load("Title");
    game.step(3);
    EXPECT_EQ(game.scenes().front(), "Title");
    EXPECT_TRUE(game.game().loadErrors().empty());
}

}  // namespace
