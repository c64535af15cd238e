#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "tables/common/Cells.h"
#include "tables/common/RowIndex.h"
#include "tables/common/TextRow.h"

// The look-ups that the weapon and equipment tables share. A table is a fixed
// grid of text cells whose cell 0 holds the row's position.
namespace tables::equipment {

// The restriction that matches no job; also the answer for a number that
// names no row (numbers come from saves and downloads).
inline constexpr const char* kNoJob = "-";

// The first row whose cell 0 reads as `key`; -1 when none does. `table` is
// one of the program's fixed tables: its index is kept.
template <std::size_t Rows, std::size_t Width>
int findRow(const char* const (&table)[Rows][Width], int key) {
    using Table = const char* const[Rows][Width];
    const RowIndex& index = rowIndexOf(&table, 0, [](const void* at, std::size_t) {
        const Table& cells = *static_cast<const Table*>(at);
        return RowIndex(Rows, [&](std::size_t row) -> std::optional<int> { return cellInt(cells[row][0]); });
    });
    return index.find(key);
}

// Which twin cell replaces which slot of the copied row.
using Overlay = std::initializer_list<std::pair<std::size_t, std::size_t>>;

// A fresh copy of the row keyed `key`; for language 1 the named cells of the
// twin row at the same position are laid over it. A miss is a row with no
// text in any language.
template <std::size_t Rows, std::size_t Width, std::size_t TwinWidth>
TextRow lookUp(const char* const (&table)[Rows][Width], const char* const (&twin)[Rows][TwinWidth],
               Overlay overlay, int language_id, int key) {
    static_assert(Width <= kRowSlots);
    TextRow row{};
    const int position = findRow(table, key);
    if (position < 0) return row;
    for (std::size_t slot = 0; slot < Width; ++slot) row[slot] = table[position][slot];
    if (language_id != 1) return row;
    for (const auto& [slot, twin_cell] : overlay) row[slot] = twin[position][twin_cell];
    return row;
}

// The job restriction of the item at position `id`: its own override when it
// has one, else the codes (cell 3) of the class its class cell names.
template <std::size_t Rows, std::size_t Width, std::size_t ClassRows, std::size_t ClassWidth>
std::string jobRestriction(const char* const (&items)[Rows][Width],
                           const char* const (&classes)[ClassRows][ClassWidth], int id,
                           std::size_t override_cell, std::size_t class_cell) {
    if (id < 0 || static_cast<std::size_t>(id) >= Rows) return kNoJob;
    const char* const* item = items[id];
    if (item[override_cell][0] != '\0') return item[override_cell];
    const int class_no = cellInt(item[class_cell]);
    if (class_no < 0 || static_cast<std::size_t>(class_no) >= ClassRows) return kNoJob;
    return classes[class_no][3];
}

// The drop candidates for `level`: every row but number 0 whose rarity is at
// most `level`, entered `weight(rarity)` times (none when the weight is below 1).
template <std::size_t Rows, std::size_t Width, typename Weight>
std::vector<int> dropCandidates(const char* const (&table)[Rows][Width], std::size_t rarity_cell, int level,
                                Weight weight) {
    std::vector<int> candidates;
    for (std::size_t i = 0; i < Rows; ++i) {
        const int number = cellInt(table[i][0]);
        const int rarity = cellInt(table[i][rarity_cell]);
        if (number == 0 || rarity > level) continue;
        for (int copies = weight(rarity); copies > 0; --copies) candidates.push_back(number);
    }
    return candidates;
}

// One candidate drawn uniformly from the game's random source; 0 (no drop)
// without a draw when there is none.
int drawCandidate(const std::vector<int>& candidates);

}  // namespace tables::equipment
