/*
 * Sorts the key and position pairs gathered by the constructor so that find can use a binary
 * search, and keeps one finished index per table and column for the whole program.
 */
#include "tables/common/RowIndex.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

namespace tables {

void RowIndex::settle() {
    // A stable sort keeps rows of one key in table order: the first stays first.
    std::stable_sort(firsts_.begin(), firsts_.end(),
                     [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first < b.first; });
    // unique drops only neighbours, so it relies on the sort: (5,0), (2,1), (5,2) becomes (2,1),
    // (5,0).
    firsts_.erase(std::unique(firsts_.begin(), firsts_.end(),
                              [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first == b.first; }),
                  firsts_.end());
}

int RowIndex::find(int key) const {
    const auto at = std::lower_bound(firsts_.begin(), firsts_.end(), key,
                                     [](const std::pair<int, int>& entry, int k) { return entry.first < k; });
    return at != firsts_.end() && at->first == key ? at->second : -1;
}

const RowIndex& rowIndexOf(const void* table, std::size_t column, RowIndex (*make)(const void* table, std::size_t column)) {
    static std::mutex guard;
    static std::map<std::pair<const void*, std::size_t>, std::unique_ptr<const RowIndex>> made;
    // The lock stays held while make runs, so make must not call rowIndexOf itself: std::mutex is
    // not recursive.
    const std::lock_guard<std::mutex> lock(guard);
    std::unique_ptr<const RowIndex>& index = made[{table, column}];
    if (!index) index = std::make_unique<const RowIndex>(make(table, column));
    return *index;
}

}  // namespace tables
