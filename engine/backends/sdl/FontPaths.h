#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Fonts with Japanese glyphs where Debian's packages put them, best first.
const std::vector<std::string>& japaneseFontPaths();

// The first of `candidates` that exists as a file.
std::optional<std::string> firstExistingFont(const std::vector<std::string>& candidates);

// The message shown when no font is found: names the package to install.
std::string missingFontMessage();

}  // namespace engine
