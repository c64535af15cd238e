#pragma once

#include <climits>
#include <cstddef>
#include <optional>
#include <string_view>

// Text rules of the cloud protocol that the game and the reference server
// share, so both sides read a form or a reply the same way.

// The texts a cloud name may not hold. The ranking reply joins rows with
// "<BR>", ends them with "EOF" and splits fields at ",", so a name holding one
// of these would break every player's list; blanks and control characters
// are refused as well.
inline bool cloudNameHasRefusedText(std::string_view name) {
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == ' ' || c == ',') return true;
    }
    return name.find("<BR>") != std::string_view::npos || name.find("EOF") != std::string_view::npos;
}

// A whole number of the int range in decimal digits, with an optional "-",
// blanks and line breaks around it allowed; nothing for any other text.
inline std::optional<int> cloudWholeNumber(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > INT_MAX || value < INT_MIN) return std::nullopt;
    return static_cast<int>(value);
}

// One character of UTF-8 text at a byte offset: its length in bytes (at
// least 1, so a reader always moves on), its code point, and whether the
// sequence is sound (no stray, overlong, surrogate or out-of-range bytes).
struct CloudCharacter {
    std::size_t length = 1;
    unsigned int code = 0;
    bool valid = false;
};

inline CloudCharacter cloudCharacterAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return {1, lead, true};
    std::size_t length = 0;
    unsigned int code = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07u;
    } else {
        return {};
    }
    if (at + length > text.size()) return {};
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return {};
        code = (code << 6) | (next & 0x3Fu);
    }
    constexpr unsigned int kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
    return {length, code, true};
}
