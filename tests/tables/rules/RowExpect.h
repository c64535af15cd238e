#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "tables/common/TextRow.h"

namespace rules_test {

using Slots = std::vector<const char*>;

// The row holds exactly `slots` in its first slots and no text after them.
inline void expectRow(const tables::TextRow& row, const Slots& slots) {
    for (std::size_t i = 0; i < slots.size(); ++i) EXPECT_EQ(row[i], slots[i]) << "slot " << i;
    for (std::size_t i = slots.size(); i < tables::kRowSlots; ++i) EXPECT_TRUE(row[i].empty()) << "slot " << i;
}

inline bool isEmptyRow(const tables::TextRow& row) {
    for (const auto& slot : row) {
        if (!slot.empty()) return false;
    }
    return true;
}

}  // namespace rules_test
