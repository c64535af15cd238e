/*
 * Checks that the mixer follows the audio sources of a running game. The sources only hold the
 * wanted state; once per frame, after the game's step, the player reads it and starts, stops or
 * adjusts its channels. Without a usable device the player must stay quiet and harmless, and the
 * reason must reach the log instead of the console.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/backends/sdl/SoundPlayer.h"
#include "engine/scene/AudioSource.h"
#include "engine/testing/TestGame.h"

namespace engine {
namespace {

constexpr const char* kSounds = R"({"objects": [
  {"name": "Music", "components": [{"type": "AudioSource", "clip": {"bank": "BGM", "index": 1, "length": 60}, "loop": true}]},
  {"name": "Effect", "components": [{"type": "AudioSource", "clip": {"bank": "SE", "index": 3, "length": 5}}]}
]})";

// The mixer on SDL's silent audio driver: it mixes in real time but plays nowhere.
class SoundPlayerTest : public ::testing::Test {
protected:
    SoundPlayerTest() {
        // SDL reads the driver's name when audio is opened, so it must be set before open().
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        test_.addSceneJson("Sounds", kSounds);
        test_.load("Sounds");
        player_ = std::make_unique<SoundPlayer>("");
        music_ = test_.object("Music")->getComponent<AudioSource>();
        effect_ = test_.object("Effect")->getComponent<AudioSource>();
    }
    // The step comes first, so the player sees the sources as this frame leaves them.
    void frame() {
        test_.step();
        player_->update(test_.game());
    }

    testing::TestGame test_;
    // Declared after the game and therefore destroyed before it.
    std::unique_ptr<SoundPlayer> player_;
    // Both sources belong to the scene; a pointer is dead once its object is destroyed.
    AudioSource* music_ = nullptr;
    AudioSource* effect_ = nullptr;
};

TEST_F(SoundPlayerTest, SourcesStartStopAndCarryTheirVolumeEveryFrame) {
    ASSERT_TRUE(player_->open());
    frame();
    EXPECT_EQ(player_->playingChannels(), 0);

    music_->volume = 0.5f;
    music_->play();
    frame();
    EXPECT_EQ(player_->playingChannels(), 1);
    // SDL's full volume is 128, so 0.5 gives 64.
    EXPECT_EQ(player_->volumeOf(*music_), 64);
    music_->mute = true;
    frame();
    EXPECT_EQ(player_->volumeOf(*music_), 0) << "muted, still playing";
    EXPECT_EQ(player_->playingChannels(), 1);
    music_->mute = false;
    music_->volume = 2.0f;
    frame();
    EXPECT_EQ(player_->volumeOf(*music_), 128) << "volume is capped";

    effect_->play();
    frame();
    EXPECT_EQ(player_->playingChannels(), 2);
    // Playing again restarts on one channel instead of piling up.
    effect_->play();
    frame();
    EXPECT_EQ(player_->playingChannels(), 2);

    music_->stop();
    frame();
    // A source without a channel reports -1, which tells it from a muted one at 0.
    EXPECT_EQ(player_->volumeOf(*music_), -1);
    // The effect plays in real time and may have ended by now, so 0 and 1 are both right.
    EXPECT_LE(player_->playingChannels(), 1);
}

TEST_F(SoundPlayerTest, ADestroyedSourceFallsSilent) {
    ASSERT_TRUE(player_->open());
    music_->play();
    frame();
    ASSERT_EQ(player_->playingChannels(), 1);
    test_.game().destroy(*test_.object("Music"));
    frame();
    frame();
    EXPECT_EQ(player_->playingChannels(), 0);
}

TEST(SoundPlayerWithoutDeviceTest, RunsSilentAndTheLibrariesOwnLinesGoToTheLog) {
    testing::TestGame test;  // captures the log
    // ALSA with a device name that names nothing prints its own error lines.
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("AUDIODEV", "dh-no-such-device", 1);
    ::testing::internal::CaptureStderr();
    {
        // The inner block destroys the player while stderr is still captured, so lines printed on
        // closing count too.
        SoundPlayer player("");
        EXPECT_FALSE(player.open());
        EXPECT_FALSE(player.failure().empty());
        player.update(test.game());
        EXPECT_EQ(player.playingChannels(), 0);
    }
    const std::string printed = ::testing::internal::GetCapturedStderr();
    // The environment belongs to the whole process, so it is put back for the tests that follow.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("AUDIODEV");
    EXPECT_EQ(printed, "");
    EXPECT_TRUE(test.logContains("no sound: "));
}

}  // namespace
}  // namespace engine
