/*
 * Exercises the sound player that survives scene loads: one looping music source, and two pools of
 * sixteen sources for effects and voices. Tests call the player directly, advance the game's clock
 * and then read the list of started sounds, counting from the end of set-up. Volumes and muting
 * come from the settings component once per frame, and repeats are also worked off frame by frame,
 * so a step is needed before either shows.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/DataSystem.h"
#include "game/GameComponents.h"
#include "core/ScreenWidgets.h"
#include "core/SoundManagerScript.h"
#include "engine/testing/TestGame.h"

namespace {

using engine::testing::TestGame;

// The counts fix the valid numbers: 0 to 36 for music, 0 to 27 for effects and 0 to 3 for voices.
// The lengths in seconds decide when a source becomes free again. The three volumes differ, so a
// mix-up between the groups would show.
const char* const kSoundScene = R"({"objects": [
  {"name": "Settings", "components": [{"type": "DataSystem", "BGM": 0.9, "SE": 0.5, "Voice": 0.4}]},
  {"name": "Sound", "components": [{"type": "SoundManagerScript",
    "BGM": {"bank": "bgm", "count": 37, "length": 60},
    "SE": {"bank": "se", "count": 28, "length": 0.5},
    "Voice": {"bank": "voice", "count": 4, "length": 1}}]}
]})";

class SoundManagerScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene text names its components by type, so the types are registered before it is
        // loaded.
        registerGameComponents(game.game().registry());
        game.addSceneJson("Sound", kSoundScene);
        game.addSceneJson("Next", R"({"objects": [{"name": "Empty"}]})");
        game.load("Sound");
        game.step();
        player = SoundManagerScript::Instance();
        ASSERT_NE(player, nullptr);
        sounds_before = game.sounds().size();
    }
    // Sounds of `bank` started since the set-up.
    std::vector<engine::PlayedSound> played(const std::string& bank) const {
        // A new list is built on each call, so a result does not grow with later sounds and must
        // be asked for again.
        std::vector<engine::PlayedSound> found;
        for (std::size_t i = sounds_before; i < game.sounds().size(); ++i) {
            if (game.sounds()[i].clip.bank == bank) found.push_back(game.sounds()[i]);
        }
        return found;
    }

    TestGame game;
    SoundManagerScript* player = nullptr;
    std::size_t sounds_before = 0;
};

TEST_F(SoundManagerScriptTest, CreationBuildsOneLoopingMusicSourceAndTwoPoolsOfSixteen) {
    ASSERT_NE(player->BGMsource, nullptr);
    EXPECT_TRUE(player->BGMsource->loop);
    for (const auto* source : player->SEsources) EXPECT_NE(source, nullptr);
    for (const auto* source : player->VoiceSources) EXPECT_NE(source, nullptr);
    // The script itself, the music source and the two pools make 34 components. Being kept is what
    // carries the player over a scene load.
    EXPECT_EQ(player->gameObject().componentCount(), 1u + 1u + 16u + 16u);
    EXPECT_TRUE(player->gameObject().kept());
}

TEST_F(SoundManagerScriptTest, TheSameMusicGoesOnAndStopBgmLetsItStartAfresh) {
    player->PlayBGM(3);
    // Ten frames are about 0.17 s. The position checked below exceeds 0.1 s only if the second
    // request did not restart the music.
    game.step(10);
    player->PlayBGM(3);
    EXPECT_EQ(played("bgm").size(), 1u);
    EXPECT_GT(player->BGMsource->elapsed(), 0.1f);
    player->StopBGM();
    player->PlayBGM(3);
    ASSERT_EQ(played("bgm").size(), 2u);
    EXPECT_TRUE(played("bgm")[1].loop);
    EXPECT_FLOAT_EQ(played("bgm")[1].volume, 0.9f);
    player->PlayBGM(4);
    EXPECT_EQ(played("bgm").back().clip.index, 4);
}

TEST_F(SoundManagerScriptTest, TitledMusicPlaysItsRowAndATitleWithoutARowPlaysNothing) {
    for (const char* title : {"NoSuchScreen", "title", ""}) playTitledMusic(title);
    EXPECT_TRUE(played("bgm").empty()) << "not the music of row 0";
    playTitledMusic("Setting");
    ASSERT_EQ(played("bgm").size(), 1u);
    EXPECT_EQ(played("bgm")[0].clip.index, 10);
    playTitledMusic("NoSuchScreen");
    EXPECT_EQ(player->BGMsource->clip.index, 10) << "the music playing goes on";
}

TEST_F(SoundManagerScriptTest, NumbersOutsideTheClipArraysPlayNothing) {
    // 37, 28 and 4 are the clip counts and so the first invalid numbers; 27 and 3, played below,
    // are the last valid ones.
    for (const int index : {-1, 37, 1000}) player->PlayBGM(index);
    for (const int index : {-1, 28}) player->PlaySE(index);
    for (const int index : {-1, 4}) player->PlayVoice(index);
    EXPECT_EQ(game.sounds().size(), sounds_before);
    player->PlaySE(27);
    player->PlayVoice(3);
    EXPECT_EQ(game.sounds().size(), sounds_before + 2);
}

TEST_F(SoundManagerScriptTest, AFullPoolDropsTheSeventeenthRequestAndCutsNothingShort) {
    // Requests 0 to 15 take one source each. Number 16 finds none free, so 15 remains the last
    // effect started.
    for (int i = 0; i < 17; ++i) player->PlaySE(i);
    ASSERT_EQ(played("se").size(), 16u);
    EXPECT_EQ(played("se").back().clip.index, 15);
    for (const auto* source : player->SEsources) EXPECT_TRUE(source->isPlaying());
    // Longer than the 0.5 s effect, so the whole pool is free again and the next request takes the
    // first source.
    game.advance(0.6f);
    player->PlaySE(20);
    EXPECT_EQ(played("se").back().clip.index, 20);
    EXPECT_EQ(player->SEsources[0]->clip.index, 20);
}

TEST_F(SoundManagerScriptTest, StopSeFreesThePoolButTheRepeatRunsOn) {
    for (int i = 0; i < 16; ++i) player->PlaySE(1);
    player->RepeatSE(9, 0.25f, 2);
    player->StopSE();
    for (const auto* source : player->SEsources) EXPECT_FALSE(source->isPlaying());
    // StopSE silenced the sources but left the repeat armed, so its first play comes with this
    // frame.
    game.step();
    EXPECT_EQ(played("se").back().clip.index, 9);
}

TEST_F(SoundManagerScriptTest, RepeatPlaysInTheNextFrameThenOnceMoreThanTheIntervalHasPassed) {
    const double armed = game.game().time();
    player->RepeatSE(9, 0.25f, 2);
    game.step();
    ASSERT_EQ(played("se").size(), 1u);
    EXPECT_NEAR(played("se")[0].time - armed, 1.0 / 60.0, 1e-6);
    game.advance(1.0f);
    ASSERT_EQ(played("se").size(), 2u);
    // The interval is checked once per frame, so the gap must exceed 0.25 s but may overshoot it
    // by up to two frames, to about 0.283 s.
    EXPECT_GT(played("se")[1].time - played("se")[0].time, 0.25);
    EXPECT_LT(played("se")[1].time - played("se")[0].time, 0.25 + 2.0 / 60.0);
    EXPECT_EQ(player->repeat_num, 0);
}

TEST_F(SoundManagerScriptTest, ANewRepeatReplacesTheOneUnderWay) {
    player->RepeatSE(9, 0.09f, 10);
    // At 0.2 s only a few of the ten plays have been made, so the old repeat is still running when
    // it is replaced.
    game.advance(0.2f);
    const std::size_t before = played("se").size();
    player->RepeatSE(14, 0.25f, 2);
    EXPECT_EQ(player->repeat_num, 2);
    game.step();
    ASSERT_EQ(played("se").size(), before + 1);
    EXPECT_EQ(played("se").back().clip.index, 14);
    game.advance(2.0f);
    // Just the two plays of the new repeat are added. Any left over from the old one would raise
    // the count within these two seconds.
    EXPECT_EQ(played("se").size(), before + 2);
}

TEST_F(SoundManagerScriptTest, ARepeatRunsAcrossASceneLoadAndIsCountedWhenThePoolIsFull) {
    for (int i = 0; i < 16; ++i) player->PlaySE(2);  // all busy for 0.5 s
    player->RepeatSE(9, 0.6f, 3);
    game.step();  // the first play finds the pool full: dropped but counted
    EXPECT_EQ(player->repeat_num, 2);
    game.game().loadScene("Next");
    // The remaining two plays fall due at about 0.6 s and 1.2 s, when the pool is free again.
    // Three counted plays thus give two sounds.
    game.advance(2.0f);
    EXPECT_EQ(player->repeat_num, 0);
    std::size_t nines = 0;
    for (const auto& s : played("se")) nines += s.clip.index == 9;
    EXPECT_EQ(nines, 2u);
}

TEST_F(SoundManagerScriptTest, MuteAndVolumesFollowTheSettingsEveryFrame) {
    DataSystem* settings = game.game().find<DataSystem>();
    settings->Mute = true;
    settings->BGM = 0.25f;
    settings->SE = 0.75f;
    settings->Voice = 0.1f;
    game.step();
    EXPECT_TRUE(player->BGMsource->mute);
    EXPECT_FLOAT_EQ(player->BGMsource->volume, 0.25f);
    for (const auto* s : player->SEsources) {
        EXPECT_TRUE(s->mute);
        EXPECT_FLOAT_EQ(s->volume, 0.75f);
    }
    for (const auto* s : player->VoiceSources) {
        EXPECT_TRUE(s->mute);
        EXPECT_FLOAT_EQ(s->volume, 0.1f);
    }
    settings->Mute = false;
    game.step();
    EXPECT_FALSE(player->BGMsource->mute);
    EXPECT_FALSE(player->VoiceSources[15]->mute);
}

TEST_F(SoundManagerScriptTest, WithoutSettingsTheLastAppliedValuesStay) {
    // This frame applies the volumes before the settings object is destroyed; the later frames
    // have no source for new ones.
    game.step();
    game.game().find<DataSystem>()->Destroy();
    game.step(3);
    EXPECT_FLOAT_EQ(player->BGMsource->volume, 0.9f);
    EXPECT_FLOAT_EQ(player->SEsources[0]->volume, 0.5f);
}

TEST_F(SoundManagerScriptTest, ASecondPlayerBroughtByALaterSceneRemovesItselfAndTheMusicGoesOn) {
    player->PlayBGM(0);
    // The same scene text brings a second player. The first must stay the instance, and its music
    // must not be started again.
    game.addSceneJson("Again", kSoundScene);
    game.game().loadScene("Again");
    game.step(2);
    EXPECT_EQ(game.game().findAllIncludingInactive<SoundManagerScript>().size(), 1u);
    EXPECT_EQ(SoundManagerScript::Instance(), player);
    EXPECT_TRUE(player->BGMsource->isPlaying());
    EXPECT_EQ(played("bgm").size(), 1u);
}

// Uses a game of its own instead of the fixture, whose set-up loads a player and requires it to
// exist.
TEST(SoundManagerInstanceTest, NoPlayerIsLoggedAndGivesNone) {
    TestGame game;
    registerGameComponents(game.game().registry());
    game.addSceneJson("Empty", R"({"objects": [{"name": "Nothing"}]})");
    game.load("Empty");
    EXPECT_EQ(SoundManagerScript::Instance(), nullptr);
    EXPECT_TRUE(game.logContains("SoundManager Instance Error"));
}

}  // namespace
