#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Sprite.h"

namespace engine {

// One sound voice on an object: a clip, played once or looping, with its own
// volume and a mute flag that keeps the volume. Headless, a clip "plays"
// until its length has passed in game time; the desktop backend plays the
// real sound for every source that is playing.
class AudioSource : public Component {
public:
    AudioClip clip;
    bool loop = false;
    float volume = 1.0f;
    bool mute = false;

    void play();
    void stop();
    void clear();
    bool isPlaying() const { return playing_; }
    bool holds(const AudioClip& other) const { return clip.valid() && clip == other; }
    // Game seconds since the current play began.
    float elapsed() const { return elapsed_; }
    // Bumped at every play, so a backend can tell a restart from a long play.
    unsigned playCount() const { return play_count_; }

    void update(float dt) override;
    void onDisable() override { stop(); }

private:
    bool playing_ = false;
    float elapsed_ = 0.0f;
    unsigned play_count_ = 0;
};

// What has been started, for tests and for the headless record.
struct PlayedSound {
    AudioClip clip;
    bool loop = false;
    float volume = 1.0f;
    bool mute = false;
    double time = 0.0;
};

class AudioLog {
public:
    static std::vector<PlayedSound>& played();
    static void clear() { played().clear(); }
};

}  // namespace engine
