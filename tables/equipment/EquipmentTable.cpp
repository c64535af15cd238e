/*
 * Picks one entry, not one distinct number, so a number listed three times is three times as
 * likely.
 */
#include "tables/equipment/EquipmentTable.h"

#include "engine/Random.h"

namespace tables::equipment {

int drawCandidate(const std::vector<int>& candidates) {
    if (candidates.empty()) return 0;
    const int index = engine::Random::game().range(0, static_cast<int>(candidates.size()));
    return candidates[static_cast<std::size_t>(index)];
}

}  // namespace tables::equipment
