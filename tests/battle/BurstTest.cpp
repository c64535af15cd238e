/*
 * Checks pooled bursts inside a running test game: how a size number shapes them, how long they
 * stay visible and how two pool classes hand them out again. The fixture loads a small scene and
 * looks up the burst template, then burst() takes a copy from Pool and sets it up, so the tests
 * only read its collider, renderer and transform. The last test uses PoolE instead, with a probe
 * component that notes the order in which a copy is marked and shown.
 */
#include "battle/Explosion.h"

#include <vector>

#include <gtest/gtest.h>

#include "battle/Pool.h"
#include "battle/PoolE.h"
#include "core/FunctionScript.h"
#include "game/GameComponents.h"
#include "engine/Random.h"
#include "engine/scene/Physics2D.h"
#include "engine/scene/Widgets.h"
#include "engine/testing/TestGame.h"

namespace {

// Records, when its object is shown, whether the burst beside it was already in use.
struct InUseProbe : engine::Component {
    // One entry per enabling, in order, so a copy that is hidden and handed out again adds a
    // second entry. Nothing is added when the object has no Explosion.
    std::vector<bool> seen;
    void onEnable() override {
        if (const Explosion* burst = gameObject().getComponent<Explosion>()) seen.push_back(burst->isActive);
    }
};

const char* kField = R"({"objects":[
  {"name":"Tagged","tag":"POOLE","components":[{"type":"PoolE","poolTemplate":{"template":"ProbeBurst"}}]},
  {"name":"Bare","tag":"POOLE"}],
  "templates":[{"name":"ProbeBurst","components":[{"type":"Explosion"},{"type":"InUseProbe"}]}]})";

class BurstTest : public ::testing::Test {
protected:
    // The scene text names its component types by string, so they are registered before the scene
    // is loaded.
    BurstTest() {
        registerGameComponents(game.game().registry());
        game.game().registry().add<InUseProbe>("InUseProbe");
        game.useAssets();
        game.addSceneJson("Field", kField);
        game.setFrameTime(1.0f / 30.0f);
        game.load("Field");
        burst_template = game.game().library().findTemplate("", "Burst");
    }
    // A burst from the battle's pool of the shipped template, set up.
    Explosion& burst(int sprite, int size, float life = 0.5f) {
        // The pool keeps the copy. Once a burst has gone back, a later call can return the same
        // object, so an older reference may then point at a reused burst.
        engine::GameObject* copy = Pool::GetObjectPool(burst_template)->GetInstance();
        Explosion* explosion = copy->getComponent<Explosion>();
        explosion->setSpriteTime(sprite, size, life, 7, true);
        return *explosion;
    }
    static float radius(const Explosion& b) {
        return b.gameObject().getComponent<engine::CircleCollider2D>()->radius;
    }

    engine::testing::TestGame game;
    engine::TemplateRef burst_template;
};

TEST_F(BurstTest, TheSizeNumberSetsTheRadiusAndTheLargestOnesAreMirroredAndScaled) {
    const float template_radius = 0.3f;
    struct Case {
        int size;
        float radius;
        engine::Vec3 scale;
    };
    // Radii do not grow with the size number: 9 gives 0.14 but 5 gives 0.59. Sizes 10 and 11 share
    // 1.8 and differ only in scale, where the negative x does the mirroring. Sizes 12 and -1 keep
    // the template's radius.
    const Case cases[] = {{9, 0.14f, {1, 1, 1}},           {0, 0.04f, {1, 1, 1}},
                          {5, 0.59f, {1, 1, 1}},           {10, 1.8f, {-2, 2, 1}},
                          {11, 1.8f, {-3, 3, 1}},          {12, template_radius, {1, 1, 1}},
                          {-1, template_radius, {1, 1, 1}}};
    for (const Case& c : cases) {
        Explosion& b = burst(2, c.size);
        EXPECT_FLOAT_EQ(radius(b), c.radius) << c.size;
        EXPECT_EQ(b.gameObject().localScale(), c.scale) << c.size;
        EXPECT_TRUE(b.gameObject().getComponent<engine::CircleCollider2D>()->isTrigger);
        EXPECT_TRUE(b.isActive);
        EXPECT_EQ(b.power, 7);
    }
}

TEST_F(BurstTest, ABurstShowsItsSpriteForItsLifetimeThenGoesBackToItsPool) {
    Explosion& b = burst(4, 2, 0.5f);
    const engine::SpriteRenderer* renderer = b.gameObject().getComponent<engine::SpriteRenderer>();
    EXPECT_EQ(renderer->sprite, (engine::Sprite{"Burst", 4}));
    EXPECT_TRUE(renderer->enabled());
    // The two advances reach 0.45 s and 0.55 s around a life of 0.5 s, so each check is more than
    // one 1/30 s frame away from the limit.
    game.advance(0.45f);
    EXPECT_TRUE(b.gameObject().activeSelf());
    game.advance(0.1f);
    EXPECT_FALSE(b.gameObject().activeSelf());
    EXPECT_FALSE(b.isActive);
    // The next request reuses it.
    EXPECT_EQ(&burst(1, 0), &b);

    // A number past the bank, or a burst set up hidden, shows nothing.
    Explosion& hidden = burst(99, 0);
    EXPECT_FALSE(hidden.gameObject().getComponent<engine::SpriteRenderer>()->sprite.valid());
    hidden.setSprite(1, false);
    EXPECT_FALSE(hidden.gameObject().getComponent<engine::SpriteRenderer>()->enabled());
    // burst() had asked for 0.5, so the 1 comes from setSprite.
    EXPECT_FLOAT_EQ(hidden.lifeTime, 1.0f);
}

TEST_F(BurstTest, TheOfferedScaleDrawExcludesItsTop) {
    Explosion& b = burst(1, 0);
    // Scripted after burst(), so the setup cannot use the value up. A draw of 5 from the range 2
    // to 5 ends at 4, the highest value allowed.
    engine::Random::game().scriptInts({5});
    b.voidSetSize(2, 5);
    EXPECT_EQ(b.gameObject().localScale(), (engine::Vec3{4, 4, 1}));
    engine::Random::game().clearScript();
}

TEST_F(BurstTest, TheBurstPoolTwinIsFoundLikePoolAndMarksAReusedBurstInUseBeforeShowingIt) {
    const engine::TemplateRef probe = game.game().library().findTemplate("scene:Field", "ProbeBurst");
    // The tagged pool is found, and a tagged object without a pool is listed empty.
    const std::vector<PoolE*> tagged = FunctionScript::getPoolE();
    ASSERT_EQ(tagged.size(), 2u);
    PoolE* placed = PoolE::GetObjectPool(probe);
    EXPECT_EQ(placed, game.object("Tagged")->getComponent<PoolE>());
    // A template nobody placed gets a pool on the holder, found first from then on.
    PoolE* made = PoolE::GetObjectPool(burst_template);
    EXPECT_EQ(&made->gameObject(), game.object("ObjectPool"));
    EXPECT_EQ(PoolE::GetObjectPool(burst_template), made);
    // Pool never looks among the "POOLE" objects.
    EXPECT_EQ(&Pool::GetObjectPool(probe)->gameObject(), game.object("ObjectPool"));

    engine::GameObject* first = placed->GetInstance();
    InUseProbe* seen = first->getComponent<InUseProbe>();
    EXPECT_EQ(seen->seen, std::vector<bool>{false});  // a new copy comes back without the mark
    // Going back hides the copy, so the next GetInstance must enable it again, and the probe then
    // sees the mark already set.
    first->getComponent<Explosion>()->toPool();
    EXPECT_EQ(placed->GetInstance(), first);
    EXPECT_EQ(seen->seen, (std::vector<bool>{false, true}));
}

}  // namespace
