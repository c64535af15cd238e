#pragma once

#include <cstdint>
#include <deque>
#include <random>

namespace engine {

// The game's one random source. Seedable, and scriptable so a test can decide
// exactly what the next draws return. Every random choice of the game goes
// through Random::game().
class Random {
public:
    explicit Random(std::uint64_t seed = 20261227u);

    // The process-wide generator the game draws from; tests reseed or script it.
    static Random& game();

    void seed(std::uint64_t value);

    // Uniform whole number in [lo, hi); hi <= lo gives lo.
    int range(int lo, int hi);
    // Uniform whole number in [lo, hi]; hi < lo gives lo.
    int rangeInclusive(int lo, int hi);
    // Uniform float in [lo, hi], both ends included; hi < lo gives lo.
    float rangeFloat(float lo, float hi);

    // Scripted draws are returned before any generated one, clamped into the
    // range asked for. Integer and float draws have separate queues.
    void scriptInts(std::initializer_list<int> values);
    void scriptFloats(std::initializer_list<float> values);
    void clearScript();
    std::size_t scriptedIntsLeft() const { return scripted_ints_.size(); }
    std::size_t scriptedFloatsLeft() const { return scripted_floats_.size(); }

    // How many draws were made since the last seed (scripted ones included).
    std::uint64_t drawCount() const { return draws_; }

private:
    std::mt19937_64 engine_;
    std::deque<int> scripted_ints_;
    std::deque<float> scripted_floats_;
    std::uint64_t draws_ = 0;
};

}  // namespace engine
