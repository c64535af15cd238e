/*
 * Generates the samples of a clip from its index and bank alone, so the same clip sounds the same
 * each time. synthesizeClip() picks a timbre from the bank's hash, then effectTone() or
 * musicLoop() adds up a phase sample by sample, shapes it with wave() and an envelope, and
 * converts it with toSample().
 */
#include "engine/backends/sdl/SynthClip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/backends/sdl/Placeholder.h"

namespace engine {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Semitones of a pentatonic scale, so every generated tune sounds tolerable.
constexpr int kScale[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21};

// Twelve semitones double the frequency: 0 gives 220 Hz, 12 gives 440 Hz.
float noteFrequency(int semitonesAboveA3) { return 220.0f * std::pow(2.0f, static_cast<float>(semitonesAboveA3) / 12.0f); }

float wave(int timbre, float phase) {
    const float s = std::sin(phase);
    switch (timbre % 3) {
        case 0: return s;
        case 1: return s >= 0.0f ? 0.6f : -0.6f;  // square, softened
        default: return 0.7f * s + 0.3f * std::sin(2.0f * phase);
    }
}

std::int16_t toSample(float value) {
    return static_cast<std::int16_t>(std::clamp(value, -1.0f, 1.0f) * 12000.0f);
}

std::vector<std::int16_t> effectTone(int index, int timbre, int sampleRate) {
    // Length 0.12..0.33 s and pitch climbing with the index; a falling sweep
    // on odd indices so neighbours differ in shape as well as pitch.
    const float seconds = 0.12f + 0.03f * static_cast<float>(index % 8);
    // Index 13 takes kScale[3] = 7 plus one octave, 19 semitones, about 659 Hz. The octave wraps
    // after index 29.
    const float start = noteFrequency(kScale[index % 10] + 12 * ((index / 10) % 3));
    const float end = index % 2 ? start * 0.6f : start;
    const int count = static_cast<int>(seconds * static_cast<float>(sampleRate));
    std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
    float phase = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count);
        const float frequency = start + (end - start) * t;
        // Adding up the phase keeps the wave continuous while the frequency changes.
        phase += kTwoPi * frequency / static_cast<float>(sampleRate);
        // Rises over the first fortieth of the tone and falls to zero at its end, which avoids
        // clicks.
        const float envelope = std::min(1.0f, t * 40.0f) * (1.0f - t);
        samples[static_cast<std::size_t>(i)] = toSample(wave(timbre, phase) * envelope);
    }
    return samples;
}

std::vector<std::int16_t> musicLoop(int index, int timbre, int sampleRate) {
    // Eight notes of a quarter second, picked from the scale by the index.
    constexpr int kNotes = 8;
    const int noteSamples = sampleRate / 4;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(kNotes * noteSamples));
    for (int n = 0; n < kNotes; ++n) {
        // Index 5 starts at 15 % 10 = 5 and steps by 2: degrees 5, 7, 9, 1 and so on.
        const int degree = (index * 3 + n * (index % 4 + 1)) % 10;
        const float frequency = noteFrequency(kScale[degree] - 12);
        float phase = 0.0f;
        for (int i = 0; i < noteSamples; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(noteSamples);
            phase += kTwoPi * frequency / static_cast<float>(sampleRate);
            const float envelope = std::min(1.0f, t * 20.0f) * (1.0f - 0.7f * t);
            samples[static_cast<std::size_t>(n * noteSamples + i)] = toSample(0.5f * wave(timbre, phase) * envelope);
        }
    }
    return samples;
}

}  // namespace

std::vector<std::int16_t> synthesizeClip(const AudioClip& clip, bool loop, int sampleRate) {
    if (sampleRate <= 0) return {};
    // A negative index would make the remainders negative and read outside kScale.
    const int index = std::max(clip.index, 0);
    const int timbre = static_cast<int>(bankHash(clip.bank) % 3);
    return loop ? musicLoop(index, timbre, sampleRate) : effectTone(index, timbre, sampleRate);
}

}  // namespace engine
