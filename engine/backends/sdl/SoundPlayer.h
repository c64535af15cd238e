#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioSource;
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

    // False when there is no sound device (the game then runs silent).
    bool open() const;
    // Why there is no sound, in the sound library's words; empty when open.
    const std::string& failure() const;
    void update(const Game& game);

    // What the mixer is doing now.
    int playingChannels() const;
    // Mixer volume (0..128) of the channel `source` plays on; -1 when none.
    int volumeOf(const AudioSource& source) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
