#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Sprite.h"

namespace engine {

// Sounds are not shipped, so each clip number gets a generated stand-in: a
// short tone for an effect or voice (its pitch and timbre follow the index
// and the bank), a simple repeating tune for a looping music clip.
// Mono 16-bit samples at `sampleRate`.
std::vector<std::int16_t> synthesizeClip(const AudioClip& clip, bool loop, int sampleRate);

}  // namespace engine
