#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/data/DataPaths.h"

namespace bench {

// A scratch folder for a store benchmark, removed again when it goes. It sits
// where the game keeps its saves (a temporary folder may live in memory, where
// a sync costs nothing); DH_BENCH_DIR picks another disk. Empty when it cannot
// be made.
class BenchFolder {
public:
    explicit BenchFolder(std::string_view name) {
        const char* chosen = std::getenv("DH_BENCH_DIR");
        const std::filesystem::path parent =
            (chosen && *chosen) ? std::filesystem::path(chosen) : engine::userDataDirectory();
        std::error_code error;
        std::filesystem::create_directories(parent, error);
        std::string pattern = (parent / (std::string(name) + "-XXXXXX")).string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code error;
        if (!path_.empty()) std::filesystem::remove_all(path_, error);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace bench
