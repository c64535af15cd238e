/*
 * Turns fractions, quotients and text cells into bounded ints and row slots, without keeping any
 * state.
 */
#include "battle/SheetRecords.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "tables/common/Cells.h"

namespace sheet_records {

namespace {

// NaN is caught first because clamping would let it through to an undefined cast; double holds
// both int limits exactly, which float cannot.
int clampToInt(double value) {
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp<double>(value, INT_MIN, INT_MAX));
}

}  // namespace

int ceilInt(float value) { return clampToInt(std::ceil(value)); }

int floorInt(float value) { return clampToInt(std::floor(value)); }

int ceilDiv(long long numerator, long long denominator) {
    if (denominator == 0) return 0;
    long long quotient = numerator / denominator;
    // Division truncates toward zero, so only a positive inexact quotient needs the step up: 7/2
    // gives 3, then 4, while -7/2 is already -3.
    if (numerator % denominator != 0 && ((numerator < 0) == (denominator < 0))) ++quotient;
    return static_cast<int>(std::clamp<long long>(quotient, INT_MIN, INT_MAX));
}

tables::TextRow splitToRow(std::string_view cell, char separator) {
    return tables::rowFrom(tables::splitCell(cell, separator));
}

NumberValue numberValue(std::string_view record) {
    const std::vector<std::string> parts = tables::splitCell(record, ',');
    NumberValue result;
    result.number = tables::cellInt(parts[0]);
    if (parts.size() > 1) result.value = tables::cellInt(parts[1]);
    return result;
}

}  // namespace sheet_records
