#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Random.h"

namespace equipment_test {

using Rows = std::vector<std::vector<std::string>>;

template <std::size_t R, std::size_t W>
Rows rowsOf(const char* const (&table)[R][W]) {
    Rows rows;
    for (const auto& cells : table) rows.emplace_back(std::begin(cells), std::end(cells));
    return rows;
}

// FNV-1a over the cells, 0x1f between cells and 0x1e after each row: any
// changed, moved or lost character changes it.
inline std::uint64_t fingerprint(const Rows& rows) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    const auto mix = [&hash](unsigned char byte) {
        hash ^= byte;
        hash *= 0x100000001b3ull;
    };
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) mix(0x1f);
            for (const char c : row[i]) mix(static_cast<unsigned char>(c));
        }
        mix(0x1e);
    }
    return hash;
}

// What a drop pick returns when the game's draws are scripted 0, 1, ...,
// `entries`: the candidate list in order, then its last entry again (a draw
// past the end is clamped into the range the pick asked for).
inline std::vector<int> scriptedPicks(int (*pick)(int), int level, int entries) {
    engine::Random& random = engine::Random::game();
    random.clearScript();
    std::vector<int> picks;
    for (int i = 0; i <= entries; ++i) {
        random.scriptInts({i});
        picks.push_back(pick(level));
    }
    random.clearScript();
    return picks;
}

// The list `scriptedPicks` should give for these candidates.
inline std::vector<int> withLastRepeated(std::vector<int> candidates) {
    if (!candidates.empty()) candidates.push_back(candidates.back());
    return candidates;
}

}  // namespace equipment_test
