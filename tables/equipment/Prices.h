#pragma once

namespace tables {

// What the store pays for a weapon or a piece of equipment: half its price,
// the remainder dropped (5 gives 2, 0 gives 0).
constexpr int sellPrice(int price) { return price / 2; }

}  // namespace tables
