/*
 * Turns table text into numbers and pieces. A numeric cell is trimmed, loses a leading plus and
 * goes to std::from_chars, and its value counts only when the whole text was consumed. cellInt
 * narrows what cellLong read, while cellFloat first drops grouping commas. pickAlternative draws
 * among the pieces splitCell copies out. No state is kept here between calls.
 */
#include "tables/common/Cells.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/Random.h"

namespace tables {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// from_chars takes no leading '+', which cells may carry.
std::string_view withoutPlus(std::string_view text) {
    // "+-5" keeps its plus, so from_chars rejects it and the cell reads as 0.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

}  // namespace

long long cellLong(std::string_view cell) {
    const std::string_view text = withoutPlus(trimmed(cell));
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Leftover text makes the whole cell malformed: "12.0" and "1,000" give 0 here, though
    // cellFloat reads both.
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

int cellInt(std::string_view cell) {
    const long long value = cellLong(cell);
    // Out of range gives 0, not the nearest limit.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return 0;
    return static_cast<int>(value);
}

float cellFloat(std::string_view cell) {
    // A "," among the digits before the point groups thousands ("1,000.5").
    std::string digits;
    const std::string_view raw = trimmed(cell);
    const std::size_t point = raw.find('.');
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // Without a point, find returned npos and i < point holds throughout, so "1,5" reads as
        // 15. A comma lacking a digit on either side stays and makes the parse fail.
        const bool grouping = raw[i] == ',' && i < point && i > 0 && i + 1 < raw.size() &&
                              std::isdigit(static_cast<unsigned char>(raw[i - 1])) &&
                              std::isdigit(static_cast<unsigned char>(raw[i + 1]));
        if (!grouping) digits.push_back(raw[i]);
    }
    const std::string_view text = withoutPlus(digits);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also accepts "inf" and "nan", which isfinite turns into 0.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return 0.0f;
    return value;
}

std::vector<std::string> splitCell(std::string_view cell, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = cell.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.emplace_back(cell.substr(start));
            return pieces;
        }
        pieces.emplace_back(cell.substr(start, at - start));
        start = at + 1;
    }
}

std::string pickAlternative(std::string_view text, engine::Random& random) {
    const std::vector<std::string> parts = splitCell(text, ';');
    // splitCell returns at least one piece, so the range is not empty even for an empty text.
    const int index = random.range(0, static_cast<int>(parts.size()));
    return parts[static_cast<std::size_t>(index)];
}

}  // namespace tables
