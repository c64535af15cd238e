#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/StartupMessage.h"

namespace engine {

// Fonts with Japanese glyphs where Debian's packages put them, best first.
const std::vector<std::string>& japaneseFontPaths();

// The first of `candidates` that the font library opens. A file that exists
// but does not load (damaged, not a font) is skipped with a log line.
std::optional<std::string> firstLoadableFont(const std::vector<std::string>& candidates);

// What the player is told when no font loads: names the package to install.
StartupMessage missingFontMessage();

}  // namespace engine
