#pragma once

#include <string>
#include <vector>

namespace engine {

// A picture: an entry of a named sprite bank. Art is not shipped, so the
// drawing backend draws a placeholder per bank and index unless an image
// file exists for it. An empty bank means "no sprite".
struct Sprite {
    std::string bank;
    int index = -1;
    bool valid() const { return !bank.empty() && index >= 0; }
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

// Bounds-checked look-up into a sprite array: "no sprite" outside it.
inline Sprite spriteAt(const std::vector<Sprite>& sprites, int index) {
    if (index < 0 || index >= static_cast<int>(sprites.size())) return {};
    return sprites[static_cast<std::size_t>(index)];
}

// A sound clip: an entry of a named clip bank with its length in seconds.
struct AudioClip {
    std::string bank;
    int index = -1;
    float length = 1.0f;
    bool valid() const { return !bank.empty() && index >= 0; }
    friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

inline AudioClip clipAt(const std::vector<AudioClip>& clips, int index) {
    if (index < 0 || index >= static_cast<int>(clips.size())) return {};
    return clips[static_cast<std::size_t>(index)];
}

}  // namespace engine
