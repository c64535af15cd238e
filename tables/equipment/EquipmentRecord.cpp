/*
 * Parses a comma-separated resistance cell into a zero-filled array, so a short cell leaves zeros
 * and pieces beyond the seventh are dropped.
 */
#include "tables/equipment/EquipmentRecord.h"

#include <string>
#include <vector>

#include "tables/common/Cells.h"

namespace tables {

std::array<int, kResistanceValues> resistanceValues(std::string_view cell) {
    std::array<int, kResistanceValues> values{};
    const std::vector<std::string> pieces = splitCell(cell, ',');
    for (std::size_t i = 0; i < values.size() && i < pieces.size(); ++i) values[i] = cellInt(pieces[i]);
    return values;
}

}  // namespace tables
