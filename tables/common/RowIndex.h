#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace tables {

// Where each key first appears in one column of a fixed table. A shot's
// start looks up three or four rows by number, and a scan would read every
// key on its way as text; the index is made at a table's first look-up.
class RowIndex {
public:
    // keyOf(position) is the row's key, or nothing for a row without one.
    template <typename KeyOf>
    RowIndex(std::size_t rows, KeyOf keyOf) {
        for (std::size_t i = 0; i < rows; ++i) {
            if (const std::optional<int> key = keyOf(i)) firsts_.emplace_back(*key, static_cast<int>(i));
        }
        settle();
    }
    // The first row keyed `key`; -1 when none is.
    int find(int key) const;

private:
    void settle();  // sorted by key, only the first row of each key kept
    std::vector<std::pair<int, int>> firsts_;  // key, position
};

// The index of `column` of the table at `table`, made on first use by
// `make`. Tables are fixed for the life of the program, so it is never
// made again; safe to call from any thread.
const RowIndex& rowIndexOf(const void* table, std::size_t column, RowIndex (*make)(const void* table, std::size_t column));

}  // namespace tables
