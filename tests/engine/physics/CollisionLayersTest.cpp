/*
 * Checks the table that decides which collision layers meet. The tests go from the default pairs,
 * through replacing them with a list of ignored pairs, to filling the table up to its limit.
 * Layers are looked up by name, and the resulting index is then used for the meet and bit queries.
 */
#include "engine/physics/CollisionLayers.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"

namespace engine {
namespace {

struct MeetCase {
    std::string_view a;
    std::string_view b;
    bool meet;
};

TEST(CollisionLayersTest, DefaultMatrix) {
    const CollisionLayers layers;
    const MeetCase cases[] = {
        {kLayerPlayer, kLayerPlayer, false},  {kLayerEnemy, kLayerEnemy, false},
        {kLayerShot, kLayerShot, false},      {kLayerPlayer, kLayerEnemy, true},
        {kLayerShot, kLayerPlayer, true},     {kLayerShot, kLayerEnemy, true},
        {kLayerPlayer, kLayerItem, true},     {kLayerItem, kLayerGround, true},
        {kLayerItem, kLayerEnemy, true},      {kLayerPlayer, kLayerStageStart, true},
        {kLayerStageEnd, kLayerPlayer, true}, {kLayerPlayer, kLayerGround, true},
        {kLayerDefault, kLayerShot, true},
    };
    for (const MeetCase& c : cases) {
        const int a = layers.find(c.a);
        const int b = layers.find(c.b);
        // find gives -1 for an unknown name, so stop before using it as an index.
        ASSERT_GE(a, 0) << c.a;
        ASSERT_GE(b, 0) << c.b;
        EXPECT_EQ(layers.meet(a, b), c.meet) << c.a << "-" << c.b;
        // The matrix must be symmetric, so each pair is asked both ways round.
        EXPECT_EQ(layers.meet(b, a), c.meet) << c.b << "-" << c.a;
        // The bits the solver filters by say the same as the matrix.
        EXPECT_EQ((layers.maskBits(a) & layers.categoryBits(b)) != 0, c.meet) << c.a << "-" << c.b;
    }
}

TEST(CollisionLayersTest, IgnoredPairsReplaceTheWholeMatrix) {
    CollisionLayers layers;
    const LayerPair ignored[] = {{"Player", "Item"}, {"Water", "Enemy"}};
    layers.setIgnoredPairs(ignored);

    const int player = layers.find("Player");
    const int item = layers.find("Item");
    const int water = layers.find("Water");
    ASSERT_GE(water, 0);  // an unknown name in the table adds the layer
    EXPECT_FALSE(layers.meet(player, item));
    EXPECT_FALSE(layers.meet(water, layers.find("Enemy")));
    // Player against Player is off by default, but the new list does not name it, so it now meets.
    EXPECT_TRUE(layers.meet(player, player));  // the defaults are gone
    EXPECT_TRUE(layers.meet(water, water));

    layers.setMeet("Player", "Item", true);
    // Set as Player-Item and read as Item-Player: one call must change both directions.
    EXPECT_TRUE(layers.meet(item, player));
}

TEST(CollisionLayersTest, SixteenLayersAtMost) {
    CollisionLayers layers;
    for (int i = layers.count(); i < CollisionLayers::kMaxLayers; ++i) {
        // A new layer takes the next free index, which equals the count before the call.
        EXPECT_EQ(layers.add("Extra" + std::to_string(i)), i);
    }
    // The refused add is expected to log the rejected name, so the log is captured around it.
    Log::startCapture();
    EXPECT_EQ(layers.add("OneTooMany"), -1);
    EXPECT_TRUE(Log::capturedContains("OneTooMany"));
    Log::stopCapture();
    Log::clearCaptured();

    EXPECT_EQ(layers.find("OneTooMany"), -1);
    EXPECT_EQ(layers.add("Player"), 1);  // known names still resolve
    EXPECT_EQ(layers.name(CollisionLayers::kMaxLayers), "");
    // A negative index, such as a failed find returns, meets nothing.
    EXPECT_FALSE(layers.meet(-1, 0));
    // Each layer owns one bit: index 15 gives 1 << 15 = 0x8000.
    EXPECT_EQ(layers.categoryBits(15), 0x8000);
    EXPECT_TRUE(layers.meet(15, 15));
}

}  // namespace
}  // namespace engine
