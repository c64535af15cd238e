#pragma once

#include <string_view>

#include "tables/common/TextRow.h"

// Small readers the fighter sheet uses on table cells and on its own values.
namespace sheet_records {

// Rounds a single-precision value up / down to a whole number, held inside
// the range of int (a value beyond it, or not a number, is clamped).
int ceilInt(float value);
int floorInt(float value);

// ceil(numerator / denominator) of whole numbers, exact, clamped to int.
int ceilDiv(long long numerator, long long denominator);

// Splits a cell into the slots of a fresh row; pieces past 99 are dropped.
tables::TextRow splitToRow(std::string_view cell, char separator);

// A record "number,value" (a third value is ignored); missing parts read 0.
struct NumberValue {
    int number = 0;
    int value = 0;
};
NumberValue numberValue(std::string_view record);

}  // namespace sheet_records
