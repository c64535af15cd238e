#include <gtest/gtest.h>

#include "adventure/GameStageMovePanel.h"
#include "battle/Player.h"
#include "game/GameComponents.h"
#include "engine/testing/TestGame.h"

namespace {

// The move panel is not part of the battle stage; it works in any scene with
// a main camera and party fighters.
TEST(GameStageMovePanelTest, PressesAboveTheBottomWalkTowardTheirSideOfXZeroAndAReleaseStops) {
    engine::testing::TestGame game;
    registerGameComponents(game.game().registry());
    game.addSceneJson("S", R"({"objects":[
        {"name":"Camera","components":[{"type":"Camera","orthographicSize":5}]},
        {"name":"A","components":[{"type":"Player"}]},
        {"name":"B","components":[{"type":"Player"}]},
        {"name":"Panel","components":[{"type":"GameStageMovePanel"}]}]})");
    game.load("S");
    game.step();
    auto* panel = game.object("Panel")->getComponent<GameStageMovePanel>();
    ASSERT_EQ(panel->players.size(), 2u);
    const auto modes = [&] {
        return std::vector<int>{game.object("A")->getComponent<Player>()->move_mode,
                                game.object("B")->getComponent<Player>()->move_mode};
    };
    // Canvas (100, 320) is world (-1.7, 0): above -4, left of 0.
    game.pointerDown({100, 320});
    game.step();
    EXPECT_TRUE(panel->isTouch);
    EXPECT_EQ(modes(), (std::vector<int>{-1, -1}));
    game.pointerUp({100, 320});
    game.step();
    EXPECT_FALSE(panel->isTouch);
    EXPECT_EQ(modes(), (std::vector<int>{0, 0}));
    game.pointerDown({300, 320});
    game.step();
    EXPECT_EQ(modes(), (std::vector<int>{1, 1}));
    game.pointerUp({300, 320});
    game.step();
    // Canvas y 10 is world y -4.8: below the bottom, only the touch is noted.
    game.pointerDown({100, 10});
    game.step();
    EXPECT_TRUE(panel->isTouch);
    EXPECT_EQ(modes(), (std::vector<int>{0, 0}));
}

}  // namespace
