#include <gtest/gtest.h>

#include "battle/Bar.h"
#include "battle/Effect.h"
#include "game/GameComponents.h"
#include "engine/scene/Widgets.h"
#include "engine/testing/TestGame.h"

namespace {

// A fighter with its HP bar and a hidden marker, the marker bank, and a
// member card whose bar is a UI image.
const char* kScene = R"({"objects":[
  {"name":"Banks","components":[{"type":"EffectImage","EffectSpriteArray1":{"bank":"Effect","count":4}}]},
  {"name":"Fighter","children":[
    {"name":"HPBar","scale":[1,0.2,1],"components":[
      {"type":"Bar","BarSpriteArray":{"bank":"Bar","count":2}},{"type":"SpriteRenderer"}]},
    {"name":"Marker","active":false,"components":[{"type":"Effect","effectImage":"Banks"},{"type":"SpriteRenderer"}]},
    {"name":"LooseMarker","active":false,"components":[{"type":"Effect"},{"type":"SpriteRenderer"}]}]},
  {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
    {"name":"Card","rect":{"size":[120,12]},"components":[{"type":"Image"},{"type":"Bar","time_use":false}]}]}]})";

class BarEffectTest : public ::testing::Test {
protected:
    BarEffectTest() {
        registerGameComponents(game.game().registry());
        game.addSceneJson("Stage", kScene);
        game.load("Stage");
        bar = game.object("Fighter/HPBar")->getComponent<Bar>();
        card = game.object("Canvas/Card")->getComponent<Bar>();
        marker = game.object("Fighter/Marker")->getComponent<Effect>();
    }
    engine::Sprite markerSprite(const char* path) {
        return game.object(path)->getComponent<engine::SpriteRenderer>()->sprite;
    }
    // Frames until the object at `path` is hidden (at most `limit`).
    int framesUntilHidden(const char* path, int limit) {
        int frames = 0;
        while (game.object(path)->activeSelf() && frames < limit) {
            game.step();
            ++frames;
        }
        return frames;
    }

    engine::testing::TestGame game;
    Bar* bar = nullptr;
    Bar* card = nullptr;
    Effect* marker = nullptr;
};

TEST_F(BarEffectTest, TheBarWidthFollowsPointOfMaxPointHeldWithinAFullBar) {
    struct Case {
        float point;
        float max_point;
        float h_size;
        float scale;
        float fill;
    };
    const Case cases[] = {
        {0, 200, 0, 0, 0},   {50, 200, 0, 0.25f, 0.25f}, {50, 200, 2, 0.5f, 0.25f},
        {5, 0, 1, 0, 0},  // an empty base is an empty bar, not an endless one
        {250, 200, 1, 1, 1}, {-30, 200, 1, 0, 0},        {200, 200, 1.5f, 1.5f, 1},
    };
    for (const Case& k : cases) {
        for (Bar* b : {bar, card}) {
            b->point = k.point;
            b->max_point = k.max_point;
            b->h_size = k.h_size;
        }
        game.step();
        const engine::Vec3 scale = game.object("Fighter/HPBar")->localScale();
        EXPECT_FLOAT_EQ(scale.x, k.scale) << k.point << " of " << k.max_point;
        EXPECT_FLOAT_EQ(scale.y, 0.2f);
        EXPECT_FLOAT_EQ(scale.z, 1.0f);
        // The card's rectangle is drawn without its scale: its image fill shows the share.
        EXPECT_FLOAT_EQ(game.object("Canvas/Card")->getComponent<engine::Image>()->fillAmount, k.fill)
            << k.point;
    }
}

TEST_F(BarEffectTest, TheBarHidesOnceAfterItsDisplayTimeWhenItsTimerIsOn) {
    struct Case {
        bool time_use;
        float displayTime;
        float timeScale;
        int hidden_after;  // frames of 1/60 s of real time; 0: never
    };
    const Case cases[] = {
        {true, 3.0f, 1.0f, 180}, {true, 3.0f, 2.0f, 90}, {false, 3.0f, 1.0f, 0}, {true, 0.0f, 1.0f, 0}};
    for (const Case& k : cases) {
        game.load("Stage");
        game.game().setTimeScale(k.timeScale);
        bar = game.object("Fighter/HPBar")->getComponent<Bar>();
        bar->time_use = k.time_use;
        bar->displayTime = k.displayTime;
        const int frames = framesUntilHidden("Fighter/HPBar", 400);
        if (k.hidden_after == 0) {
            EXPECT_TRUE(game.object("Fighter/HPBar")->activeSelf()) << k.displayTime;
            continue;
        }
        EXPECT_NEAR(frames, k.hidden_after, 1) << k.timeScale;
        EXPECT_FLOAT_EQ(bar->displayTime, 0.0f);
        game.step(60);
        EXPECT_FALSE(game.object("Fighter/HPBar")->activeSelf());
        // Shown again, it never hides by itself: its time is spent.
        game.object("Fighter/HPBar")->setActive(true);
        game.step(400);
        EXPECT_TRUE(game.object("Fighter/HPBar")->activeSelf());
    }
    game.game().setTimeScale(1.0f);
}

TEST_F(BarEffectTest, BarStartShowsALookOfTheBarBank) {
    bar->barStart(1);
    EXPECT_EQ(game.object("Fighter/HPBar")->getComponent<engine::SpriteRenderer>()->sprite,
              (engine::Sprite{"Bar", 1}));
    bar->barStart(2);
    EXPECT_FALSE(game.object("Fighter/HPBar")->getComponent<engine::SpriteRenderer>()->sprite.valid());
}

TEST_F(BarEffectTest, AMarkerShowsItsStatusForItsTimeAndANewEffectRestartsIt) {
    marker->SetEffect(2, 1.0f);
    EXPECT_TRUE(game.object("Fighter/Marker")->activeSelf());
    EXPECT_EQ(markerSprite("Fighter/Marker"), (engine::Sprite{"Effect", 2}));
    game.step(30);
    // 5 s on a marker with about half a second left: the new sprite for 5 more seconds.
    marker->SetEffect(3, 5.0f);
    EXPECT_EQ(markerSprite("Fighter/Marker"), (engine::Sprite{"Effect", 3}));
    EXPECT_NEAR(framesUntilHidden("Fighter/Marker", 600), 300, 1);

    // Set with 0 s it hides at the next pass.
    marker->SetEffect(1, 0.0f);
    EXPECT_TRUE(game.object("Fighter/Marker")->activeSelf());
    game.step();
    EXPECT_FALSE(game.object("Fighter/Marker")->activeSelf());
}

TEST_F(BarEffectTest, AStatusNumberOutsideTheBankShowsNoSprite) {
    for (const int sprite_no : {4, -1, 1000}) {
        marker->SetEffect(sprite_no, 1.0f);
        EXPECT_FALSE(markerSprite("Fighter/Marker").valid()) << sprite_no;
        EXPECT_TRUE(game.object("Fighter/Marker")->activeSelf());
    }
    marker->toPool();
    EXPECT_FALSE(game.object("Fighter/Marker")->activeSelf());
    // A marker bound to no bank takes the scene's.
    game.object("Fighter/LooseMarker")->getComponent<Effect>()->SetEffect(0, 1.0f);
    EXPECT_EQ(markerSprite("Fighter/LooseMarker"), (engine::Sprite{"Effect", 0}));
}

}  // namespace
