/*
 * Checks two kinds of background movement: a scroller that drifts at its own speed and jumps back
 * at its end, and stage layers that follow the leader or drift against its walking. The first runs
 * in a small scene written inline. The second uses the real stage scene, where sprites and factors
 * come from the copied stage row, so cells must be edited before startStage(). Positions are then
 * compared frame by frame, each frame lasting 1/30 s.
 */
#include "tests/adventure/StageFixture.h"

#include "adventure/ScrollObject.h"
#include "adventure/ScrollObjectStage.h"
#include "core/SpriteBanks.h"

namespace {

using stage_test::StageTest;

TEST(ScrollObjectTest, AScrollerDriftsLeftAndReappearsAtItsStartKeepingTheOvershoot) {
    engine::testing::TestGame game;
    registerGameComponents(game.game().registry());
    game.addSceneJson("S", R"({"objects":[{"name":"Cloud","position":[10,2,0],
        "components":[{"type":"ScrollObject","speed":1,"startPosition":10,"endPosition":-10}]}]})");
    game.load("S");
    engine::GameObject* cloud = game.object("Cloud");
    game.setFrameTime(0.5f);
    // Two frames of 0.5 s at speed 1 move the cloud from 10 to 9. The 38 frames after that cover
    // 19 more and bring it exactly to -10.
    game.step(2);
    EXPECT_FLOAT_EQ(cloud->localPosition().x, 9.0f);
    game.step(38);
    EXPECT_FLOAT_EQ(cloud->localPosition().x, 10.0f);  // reached -10: 20 to the right
    cloud->setLocalPosition({-9.95f, 2.0f, 0.0f});
    game.setFrameTime(0.1f);
    // The step leads from -9.95 to -10.05, and adding 20 gives 9.95. The 0.05 past the end is
    // kept, so no distance is lost at the jump.
    game.step();
    EXPECT_NEAR(cloud->localPosition().x, 9.95f, 1e-5f);
    EXPECT_EQ(cloud->localPosition().y, 2.0f);
    // this_x still holds the position from before the jump.
    EXPECT_EQ(cloud->getComponent<ScrollObject>()->this_x, cloud->localPosition().x - 20.0f);
}

class ScrollObjectStageTest : public StageTest {
protected:
    ScrollObjectStageTest() {
        // enter() fills the copied rows that quietStage() then edits, so the order matters.
        enter(0, 0);
        quietStage();
    }
    engine::GameObject& layer(int k) { return *game.object("BackLayer" + std::to_string(k)); }
    ScrollObjectStage& scroller(int k) { return *layer(k).getComponent<ScrollObjectStage>(); }
    // The layer's x seen from the leader: -12 means that it begins 12 units to the leader's left.
    float offset(int k) { return layer(k).localPosition().x - leader().gameObject().localPosition().x; }
    engine::Sprite tile(int k, int t = 0) {
        return layer(k).child(static_cast<std::size_t>(t))->getComponent<engine::SpriteRenderer>()->sprite;
    }
};

TEST_F(ScrollObjectStageTest, TheTrainingGroundsFirstStageGivesEachLayerItsSpriteAndFactor) {
    startStage();
    const Background& bank = *game.game().find<Background>();
    const struct {
        int layer;
        engine::Sprite sprite;
        float factor;
        bool pinned;
    } cases[] = {
        {0, engine::spriteAt(bank.BackgroundImage10, 5), 0.02f, false},
        {1, engine::spriteAt(bank.BackgroundImage20, 3), 0.0f, true},
        {2, engine::spriteAt(bank.BackgroundImage30, 3), 0.0f, true},
        {3, engine::spriteAt(bank.BackgroundImage40, 0), 0.04f, false},
        {4, engine::spriteAt(bank.BackgroundImage50, 0), 0.01f, false},
        {5, engine::Sprite{}, 0.0f, true},
    };
    for (const auto& c : cases) {
        // The four tiles of a layer must show the same sprite.
        for (int t = 0; t < 4; ++t) EXPECT_EQ(tile(c.layer, t), c.sprite) << c.layer << " " << t;
        EXPECT_FLOAT_EQ(scroller(c.layer).scroll_speed, c.factor) << c.layer;
        EXPECT_EQ(scroller(c.layer).scroll_stop, c.pinned) << c.layer;
    }
    // Shows that the comparisons above did not merely match empty sprites with each other.
    EXPECT_TRUE(tile(0).valid());
}

TEST_F(ScrollObjectStageTest, APinnedLayerStaysBehindTheLeaderWalkingOrStanding) {
    startStage();
    game.advance(1.0f);  // the party has landed and stands
    EXPECT_FLOAT_EQ(offset(1), -12.0f);
    // With the leader at 7.5 the pinned layer has to move to -4.5 in the next frame to keep its
    // distance.
    walkLeaderTo(7.5f);
    game.step();
    EXPECT_FLOAT_EQ(offset(1), -12.0f);
    // Placed where the leader was when the frame began; it walks on in the physics step.
    leader().move_mode = 1;
    game.step(3);
    EXPECT_NEAR(offset(1), -12.0f, 0.2f);
    EXPECT_EQ(layer(1).localPosition().y, 0.0f);
}

TEST_F(ScrollObjectStageTest, LayersStandWithTheLeaderAndDriftAgainstItsWalking) {
    startStage();
    const float start = layer(0).localPosition().x;
    game.step(5);
    EXPECT_EQ(layer(0).localPosition().x, start);
    leader().move_mode = 1;
    const float speed = leader().chara.move_speed;
    ASSERT_GT(speed, 0.0f);
    // One frame of walking passes before the position is taken, so the measured frame is walking
    // from start to end.
    game.step();
    const float before = layer(0).localPosition().x;
    game.step();
    // 0.02 is the factor of layer 0. A move_speed of 3 would shift it by 3 * 0.02 / 30 = 0.002 in
    // a frame, against the walking direction.
    EXPECT_FLOAT_EQ(layer(0).localPosition().x, before - speed * 0.02f * (1.0f / 30.0f));
    leader().move_mode = -1;
    game.step();
    EXPECT_FLOAT_EQ(layer(0).localPosition().x, before);
}

TEST_F(ScrollObjectStageTest, ALayerWrapsForwardInTheFrameItReachesItsEnd) {
    startStage();
    game.advance(1.0f);
    leader().move_mode = 1;
    const float leader_x = leader().gameObject().localPosition().x;
    // The layer stands just short of -12 from the leader. The frame carries it past, and a shift
    // of 6 puts it near -6 at once, not a frame later.
    layer(3).setLocalPosition({leader_x - 11.999f, 0.0f, 0.0f});
    game.step();
    EXPECT_NEAR(layer(3).localPosition().x - leader_x, -6.0f, 0.01f);
    // Walking left, the other end of the window shifts it back.
    leader().move_mode = -1;
    const float back_x = leader().gameObject().localPosition().x;
    // Now it stands just short of -6 and drifts right, so the shift of 6 goes the other way and
    // ends near -12.
    layer(3).setLocalPosition({back_x - 6.001f, 0.0f, 0.0f});
    game.step();
    EXPECT_NEAR(layer(3).localPosition().x - back_x, -12.0f, 0.01f);
}

TEST_F(ScrollObjectStageTest, ALayerWithoutASpriteKeepsTheScrollSpeedOfTheSceneData) {
    stageCell(8) = "-1";
    // With a sprite cell of -1 this factor must be ignored: the layer ends with speed 0 and
    // pinned.
    stageCell(9) = "0.5";
    startStage();
    EXPECT_FALSE(tile(0).valid());
    EXPECT_EQ(scroller(0).scroll_speed, 0.0f);
    EXPECT_TRUE(scroller(0).scroll_stop);
}

TEST_F(ScrollObjectStageTest, WithoutALeaderNothingMoves) {
    startStage();
    leader().move_mode = 1;
    // A frame of walking first, so that layer 0 is known to have a reason to move before the
    // leader goes.
    game.step();
    const float walking = layer(0).localPosition().x;
    const float pinned = layer(1).localPosition().x;
    game.game().destroy(leader().gameObject());
    // Neither the drifting nor the pinned layer may move, or fail, once the leader they measure
    // from is gone.
    game.step(5);
    EXPECT_EQ(layer(0).localPosition().x, walking);
    EXPECT_EQ(layer(1).localPosition().x, pinned);
}

}  // namespace
