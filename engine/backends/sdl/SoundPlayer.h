#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/scene/Sprite.h"
#include "engine/scene/Weak.h"

namespace engine {

class AudioSource;
class Component;
class Game;

// Plays every AudioSource of the game that is playing, on SDL_mixer
// channels: a source starts when its play count changes, stops when it no
// longer plays or is gone, and gets its volume and mute every frame. A clip
// file under <assets>/sounds/<bank>/<index>.ogg or .wav replaces the
// generated tone of that number.
class SoundPlayer {
public:
    explicit SoundPlayer(std::string assetsDirectory);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    bool open() const { return open_; }
    void update(const Game& game);

private:
    struct Voice {
        Weak<Component> source;
        unsigned playCount = 0;
        int channel = -1;
        Mix_Chunk* chunk = nullptr;
    };
    struct Clip {
        Mix_Chunk* chunk = nullptr;
        std::vector<std::int16_t> samples;  // generated clips keep their sound here
    };

    Mix_Chunk* chunk(const AudioClip& clip, bool loop);
    void halt(Voice& voice);

    std::string assets_;
    bool open_ = false;
    std::vector<Voice> voices_;
    std::map<std::tuple<std::string, int, bool>, Clip> clips_;
};

}  // namespace engine
