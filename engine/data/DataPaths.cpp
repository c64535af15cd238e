/*
 * Works out the folders for saves, state and assets from environment variables, with fallbacks
 * when these are unset. The save and state folders share gameFolder, while the assets folder is
 * searched for around the running executable. Paths are only computed here: no folder is created.
 */
#include "engine/data/DataPaths.h"

#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

// An empty path stands for unset, empty or relative alike, so callers have one thing to test.
std::filesystem::path absoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return {};
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

bool isDirectory(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// The game's folder under an XDG base folder, or under its default below the home folder.
std::filesystem::path gameFolder(const char* variable, const char* fallbackBelowHome) {
    std::filesystem::path base = absoluteFromEnvironment(variable);
    if (base.empty()) {
        std::filesystem::path home = absoluteFromEnvironment("HOME");
        // Without a usable HOME the result depends on where the game was started.
        if (home.empty()) home = std::filesystem::current_path();
        base = home / fallbackBelowHome;
    }
    return base / "duskhelm2";
}

}  // namespace

std::filesystem::path userDataDirectory() { return gameFolder("XDG_DATA_HOME", ".local/share"); }

std::filesystem::path userStateDirectory() { return gameFolder("XDG_STATE_HOME", ".local/state"); }

std::filesystem::path assetsDirectory() {
    // Taken as it stands: a relative path is allowed and the folder need not exist.
    if (const char* value = std::getenv("DH_ASSETS"); value != nullptr && *value != '\0') {
        return std::filesystem::path(value);
    }
    std::error_code error;
    // On Linux this link names the running program; where it cannot be read, the search is
    // skipped.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path folder = executable.parent_path();
        // Beside an installed executable, or above one in a build folder (build/app/duskhelm2).
        for (const std::filesystem::path& candidate : {folder / "assets", folder.parent_path() / "assets",
                                                       folder.parent_path().parent_path() / "assets"}) {
            if (isDirectory(candidate)) return candidate;
        }
    }
    return std::filesystem::current_path(error) / "assets";
}

}  // namespace engine
