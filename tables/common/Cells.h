#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Random;
}

namespace tables {

// Table cells are text; numbers are read where they are used. These readers
// skip blanks around the number, ignore the locale, and give 0 for empty or
// malformed text (or a number outside the type's range) instead of failing.
// Decimals use "." as the point; a "," among the digits before it groups
// thousands and is skipped.
int cellInt(std::string_view cell);
long long cellLong(std::string_view cell);
float cellFloat(std::string_view cell);

// Splits at every `separator`; empty pieces stay pieces, so "a,,b" has three
// and "" has one (empty) piece.
std::vector<std::string> splitCell(std::string_view cell, char separator);

// Draws one of the ";"-separated alternatives of `text` uniformly from
// `random`. A text without ";" comes back whole (one draw is still made).
std::string pickAlternative(std::string_view text, engine::Random& random);

}  // namespace tables
