#pragma once

#include <filesystem>

namespace engine {

// Where the player's data lives: $XDG_DATA_HOME/duskhelm2, or
// ~/.local/share/duskhelm2 when that is unset or not absolute.
std::filesystem::path userDataDirectory();

// Where the game keeps what it writes for itself, such as the debug log:
// $XDG_STATE_HOME/duskhelm2, or ~/.local/state/duskhelm2 when that is unset or not absolute.
std::filesystem::path userStateDirectory();

// The folder holding scene data and deployment settings: $DH_ASSETS when set,
// otherwise the first "assets" folder found next to the executable, one or two
// levels above it, or in the working directory (the last is returned even if missing).
std::filesystem::path assetsDirectory();

}  // namespace engine
