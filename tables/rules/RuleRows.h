#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>

#include "tables/common/Cells.h"
#include "tables/common/TextRow.h"

// Shared steps of the rule tables' row look-ups. A table is a fixed grid of
// cells; a null cell ends a row that is narrower than the grid.
namespace tables::rules {

// Position of the first row whose cell 0 reads as `key`; -1 when no row does.
template <std::size_t Rows, std::size_t Width>
int findRow(const char* const (&table)[Rows][Width], int key) {
    for (std::size_t i = 0; i < Rows; ++i) {
        if (table[i][0] != nullptr && cellInt(table[i][0]) == key) return static_cast<int>(i);
    }
    return -1;
}

// A fresh copy of one row; slots past its width hold no text.
template <std::size_t Width>
TextRow copyRow(const char* const (&cells)[Width]) {
    TextRow row{};
    for (std::size_t slot = 0; slot < Width && slot < kRowSlots && cells[slot] != nullptr; ++slot) {
        row[slot] = cells[slot];
    }
    return row;
}

// Number of cells in a row (up to its first null cell).
template <std::size_t Width>
constexpr std::size_t rowWidth(const char* const (&cells)[Width]) {
    std::size_t width = 0;
    while (width < Width && cells[width] != nullptr) ++width;
    return width;
}

// A row with no text in any slot: what every miss returns.
inline TextRow emptyRow() {
    TextRow row;
    return row;
}

// Which twin cell replaces which slot of the copied row.
using Overlay = std::initializer_list<std::pair<std::size_t, std::size_t>>;

// The common look-up: copy the row keyed `key`; for language 1 lay the
// twin row at the same position over the named slots. A miss stays empty
// in every language and never touches the twin.
template <std::size_t Rows, std::size_t Width, std::size_t TwinWidth>
TextRow lookUp(const char* const (&table)[Rows][Width], const char* const (&twin)[Rows][TwinWidth],
               Overlay overlay, int language_id, int key) {
    const int position = findRow(table, key);
    if (position < 0) return emptyRow();
    TextRow row = copyRow(table[position]);
    if (language_id != 1) return row;
    for (const auto& cells : overlay) {
        const char* text = cells.second < TwinWidth ? twin[position][cells.second] : nullptr;
        row[cells.first] = text != nullptr ? text : "";
    }
    return row;
}

}  // namespace tables::rules
