#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tables {

// Every content row is handed out as a fresh copy of 99 text slots; slots past
// the row's own width hold no text. Callers index it by column number.
inline constexpr std::size_t kRowSlots = 99;
using TextRow = std::array<std::string, kRowSlots>;

// A row of a table written in the program: its cells, in column order.
using RowCells = std::initializer_list<const char*>;

// Copies `cells` into a fresh row; cells past 99 are dropped.
template <typename Cells>
TextRow rowFrom(const Cells& cells) {
    TextRow row{};
    std::size_t slot = 0;
    for (const auto& cell : cells) {
        if (slot == kRowSlots) break;
        row[slot++] = std::string(std::string_view(cell));
    }
    return row;
}

}  // namespace tables
