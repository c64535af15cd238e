#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tables/rules/RuleRows.h"

// Helpers for the rule-table tests: a fingerprint of a whole table, so a
// changed, lost or moved cell anywhere shows up, and a shape check.
namespace rules_test {

// FNV-1a over the cells, with a unit separator after each cell and a record
// separator after each row.
template <std::size_t Rows, std::size_t Width>
std::uint64_t fingerprint(const char* const (&table)[Rows][Width]) {
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](unsigned char byte) {
        hash ^= byte;
        hash *= 1099511628211ull;
    };
    for (const auto& row : table) {
        for (std::size_t c = 0; c < tables::rules::rowWidth(row); ++c) {
            for (const char ch : std::string_view(row[c])) mix(static_cast<unsigned char>(ch));
            mix(0x1f);
        }
        mix(0x1e);
    }
    return hash;
}

// True when every row is exactly `width` cells wide and cell 0 is its position.
template <std::size_t Rows, std::size_t Width>
bool numberedRowsOfWidth(const char* const (&table)[Rows][Width], std::size_t width) {
    for (std::size_t i = 0; i < Rows; ++i) {
        if (tables::rules::rowWidth(table[i]) != width) return false;
        if (tables::cellInt(table[i][0]) != static_cast<int>(i)) return false;
    }
    return true;
}

}  // namespace rules_test
