/*
 * Answers each draw from a scripted queue if it holds a value, otherwise from the seeded engine.
 * Both ways count as one draw, and seeding resets the count but leaves the queues alone.
 */
#include "engine/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

Random::Random(std::uint64_t seed) : engine_(seed) {}

Random& Random::game() {
    static Random instance;
    return instance;
}

void Random::seed(std::uint64_t value) {
    engine_.seed(value);
    draws_ = 0;
}

int Random::range(int lo, int hi) {
    if (hi <= lo) {
        ++draws_;
        // An empty range still uses up a scripted value, so later ones stay matched to their
        // draws.
        if (!scripted_ints_.empty()) scripted_ints_.pop_front();
        return lo;
    }
    // The draw is counted in the call: range(0, 3) becomes rangeInclusive(0, 2).
    return rangeInclusive(lo, hi - 1);
}

int Random::rangeInclusive(int lo, int hi) {
    ++draws_;
    if (hi < lo) hi = lo;
    if (!scripted_ints_.empty()) {
        const int value = scripted_ints_.front();
        scripted_ints_.pop_front();
        return std::clamp(value, lo, hi);
    }
    std::uniform_int_distribution<long long> dist(lo, hi);
    return static_cast<int>(dist(engine_));
}

float Random::rangeFloat(float lo, float hi) {
    ++draws_;
    // Written as a negation so that a NaN bound also ends here.
    if (!(hi > lo)) {
        if (!scripted_floats_.empty()) scripted_floats_.pop_front();
        return lo;
    }
    if (!scripted_floats_.empty()) {
        const float value = scripted_floats_.front();
        scripted_floats_.pop_front();
        return std::clamp(value, lo, hi);
    }
    // 24 random bits give every float step of [0, 1] with both ends reachable.
    const std::uint64_t bits = engine_() >> 40;
    // The largest value, 16777215, divided by itself gives exactly 1.
    const float unit = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
    const float value = lo + (hi - lo) * unit;
    // Rounding in the line above could step just past a bound.
    return std::clamp(value, lo, hi);
}

void Random::scriptInts(std::initializer_list<int> values) {
    scripted_ints_.insert(scripted_ints_.end(), values.begin(), values.end());
}

void Random::scriptFloats(std::initializer_list<float> values) {
    scripted_floats_.insert(scripted_floats_.end(), values.begin(), values.end());
}

void Random::clearScript() {
    scripted_ints_.clear();
    scripted_floats_.clear();
}

}  // namespace engine
