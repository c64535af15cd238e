#include "engine/data/DataPaths.h"

#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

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

}  // namespace

std::filesystem::path userDataDirectory() {
    std::filesystem::path base = absoluteFromEnvironment("XDG_DATA_HOME");
    if (base.empty()) {
        std::filesystem::path home = absoluteFromEnvironment("HOME");
        if (home.empty()) home = std::filesystem::current_path();
        base = home / ".local" / "share";
    }
    return base / "duskhelm2";
}

std::filesystem::path assetsDirectory() {
    if (const char* value = std::getenv("DH_ASSETS"); value != nullptr && *value != '\0') {
        return std::filesystem::path(value);
    }
    std::error_code error;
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
