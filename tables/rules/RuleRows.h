#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>

#include "tables/common/Cells.h"
#include "tables/common/RowIndex.h"
#include "tables/common/TextRow.h"

// Shared steps of the rule tables' row look-ups. A table is a fixed grid of
// cells; a null cell ends a row that is narrower than the grid.
namespace tables::rules {

// Number of cells in a row (up to its first null cell).
template <std::size_t Width>
constexpr std::size_t rowWidth(const char* const (&cells)[Width]) {
    std::size_t width = 0;
    while (width < Width && cells[width] != nullptr) ++width;
    return width;
}

// Position of the first row that `match` accepts; -1 when none does.
template <std::size_t Rows, std::size_t Width, typename Match>
int findRowWhere(const char* const (&table)[Rows][Width], Match match) {
    for (std::size_t i = 0; i < Rows; ++i) {
        if (match(table[i])) return static_cast<int>(i);
    }
    return -1;
}

// Position of the first row whose cell `column` reads as `key`; -1 when none
// does. `table` is one of the program's fixed tables: its index is kept.
template <std::size_t Rows, std::size_t Width>
int findRow(const char* const (&table)[Rows][Width], int key, std::size_t column = 0) {
    using Table = const char* const[Rows][Width];
    const RowIndex& index = rowIndexOf(&table, column, [](const void* at, std::size_t keyColumn) {
        const Table& cells = *static_cast<const Table*>(at);
        return RowIndex(Rows, [&](std::size_t row) -> std::optional<int> {
            if (keyColumn >= rowWidth(cells[row])) return std::nullopt;
            return cellInt(cells[row][keyColumn]);
        });
    });
    return index.find(key);
}

// A row with no text in any slot: what every miss returns.
inline TextRow emptyRow() {
    TextRow row;
    return row;
}

// A fresh copy of one row; slots past its width hold no text.
template <std::size_t Width>
TextRow copyRow(const char* const (&cells)[Width]) {
    TextRow row = emptyRow();
    const std::size_t width = rowWidth(cells);
    for (std::size_t slot = 0; slot < width && slot < kRowSlots; ++slot) row[slot] = cells[slot];
    return row;
}

// The row at `position`, or the empty row for -1.
template <std::size_t Rows, std::size_t Width>
TextRow copyAt(const char* const (&table)[Rows][Width], int position) {
    if (position < 0 || position >= static_cast<int>(Rows)) return emptyRow();
    return copyRow(table[position]);
}

// Which twin cell replaces which slot of the copied row: {slot, twin cell}.
using Overlay = std::initializer_list<std::pair<std::size_t, std::size_t>>;

// The row at `position` (the empty row for -1); for language 1 the twin row
// at the same position is laid over the named slots. A miss never touches the twin.
template <std::size_t Rows, std::size_t Width, std::size_t TwinWidth>
TextRow copyWithTwin(const char* const (&table)[Rows][Width], const char* const (&twin)[Rows][TwinWidth],
                     Overlay overlay, int language_id, int position) {
    TextRow row = copyAt(table, position);
    if (position < 0 || position >= static_cast<int>(Rows) || language_id != 1) return row;
    for (const auto& cells : overlay) {
        const std::size_t width = rowWidth(twin[position]);
        row[cells.first] = cells.second < width ? twin[position][cells.second] : "";
    }
    return row;
}

// The common look-up: the first row whose cell `column` reads as `key`, with
// the twin laid over it for language 1.
template <std::size_t Rows, std::size_t Width, std::size_t TwinWidth>
TextRow lookUp(const char* const (&table)[Rows][Width], const char* const (&twin)[Rows][TwinWidth],
               Overlay overlay, int language_id, int key, std::size_t column = 0) {
    return copyWithTwin(table, twin, overlay, language_id, findRow(table, key, column));
}

}  // namespace tables::rules
