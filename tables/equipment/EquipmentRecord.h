#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "tables/common/TextRow.h"

// The 16-cell row of a piece of body armour, head gear, accessory or shield,
// or leg gear, and the 4-cell class row beside it. Handed out as fresh copies.
using EquipmentRecord = tables::TextRow;
using EquipmentClassRecord = tables::TextRow;

namespace tables {

// Cell 8 lists seven resistances in resistance-id order (poison, fire,
// thunder, ice, light, dark, physical); a wearer gains only the first six.
inline constexpr std::size_t kResistanceValues = 7;
inline constexpr std::size_t kWornResistances = 6;

// The seven values of a resistance cell, blanks around each allowed; missing
// or malformed values read as 0.
std::array<int, kResistanceValues> resistanceValues(std::string_view cell);

}  // namespace tables
