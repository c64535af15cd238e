/*
 * Two tests run a small scene in TestGame and check timing: how long sounds count as playing, and
 * when advert events reach a subscriber. Both load a scene, act through the engine's own objects,
 * move time on and then read what the test game recorded.
 */
#include "engine/scene/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/ads/AdService.h"
#include "engine/testing/TestGame.h"

namespace {

TEST(AudioSourceTest, OneShotsPlayForTheirLengthInGameTimeAndLoopsKeepPlaying) {
    engine::testing::TestGame game;
    game.addSceneJson("S", R"({"objects":[{"name":"Player"}]})");
    game.load("S");
    auto& holder = *game.object("Player");
    auto* shot = holder.addComponent<engine::AudioSource>();
    auto* music = holder.addComponent<engine::AudioSource>();
    // The last value is the clip's length of 0.5, which decides when the one-shot ends.
    shot->clip = {"se", 3, 0.5f};
    music->clip = {"bgm", 1, 0.5f};
    music->loop = true;
    shot->volume = 0.4f;
    shot->mute = true;
    shot->play();
    music->play();
    game.game().setTimeScale(2.0f);
    // 0.4 falls short of the 0.5 clip; the next 0.2 brings the total to 0.6 and ends it, while the
    // loop plays on.
    game.advance(0.4f);
    EXPECT_TRUE(shot->isPlaying());
    game.advance(0.2f);
    EXPECT_FALSE(shot->isPlaying());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(shot->volume, 0.4f);  // mute keeps the volume
    // A muted source still starts its sound, so both are recorded, in the order they were played.
    ASSERT_EQ(game.sounds().size(), 2u);
    EXPECT_EQ(game.sounds()[0].clip.index, 3);
    EXPECT_TRUE(game.sounds()[0].mute);
    EXPECT_TRUE(music->holds({"bgm", 1, 0.5f}));
    // Clearing stops the sound and also lets go of the clip, so the source no longer holds it.
    music->clear();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(music->holds({"bgm", 1, 0.5f}));
}

}  // namespace

namespace {

TEST(AdDeliveryTest, AdvertEventsArriveAtTheFramesDeliveryPoint) {
    engine::testing::TestGame game;
    game.addSceneJson("S", R"({"objects":[]})");
    game.load("S");
    engine::AdService* ads = game.game().service<engine::AdService>();
    // Stops the test here, because the pointer is dereferenced next.
    ASSERT_NE(ads, nullptr);
    const engine::AdHandle reward = ads->createRewarded("Android_Reward1");
    // Declared before the subscription, so the counter its callback refers to outlives it.
    int loaded = 0;
    engine::AdSubscription token = ads->subscribe(reward, [&](const engine::AdEvent& e) {
        if (e.kind == engine::AdEventKind::Loaded) ++loaded;
    });
    ads->load(reward);
    EXPECT_EQ(loaded, 0);  // nothing arrives inside the call
    // One frame delivers the queued event, exactly once.
    game.step();
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(game.ads().callCount("load", "Android_Reward1"), 1);
}

}  // namespace
