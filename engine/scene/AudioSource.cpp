/*
 * Keeps a sound's play state in game time, logging each start and ending an unlooped clip once its
 * length has passed.
 */
#include "engine/scene/AudioSource.h"

#include "engine/scene/Game.h"

namespace engine {

std::vector<PlayedSound>& AudioLog::played() {
    static std::vector<PlayedSound> sounds;
    return sounds;
}

void AudioSource::play() {
    // Without a valid clip nothing changes, not even a play already under way.
    if (!clip.valid()) return;
    playing_ = true;
    elapsed_ = 0.0f;
    ++play_count_;
    AudioLog::played().push_back({clip, loop, volume, mute, game().time()});
}

void AudioSource::stop() {
    playing_ = false;
    elapsed_ = 0.0f;
}

void AudioSource::clear() {
    stop();
    clip = {};
}

void AudioSource::update(float dt) {
    if (!playing_) return;
    elapsed_ += dt;
    if (!loop && elapsed_ >= clip.length) playing_ = false;
}

}  // namespace engine
