#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace engine::testing {

// A fresh folder under the system's temporary folder, removed with everything
// in it when the object goes. `prefix` names it, for whoever finds one left over.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "dh-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace engine::testing
