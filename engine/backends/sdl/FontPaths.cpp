#include "engine/backends/sdl/FontPaths.h"

#include <filesystem>
#include <system_error>

namespace engine {

const std::vector<std::string>& japaneseFontPaths() {
    static const std::vector<std::string> paths = {
        "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
        "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
        "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/opentype/noto/NotoSansCJKjp-Regular.otf",
        "/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf",
    };
    return paths;
}

std::optional<std::string> firstExistingFont(const std::vector<std::string>& candidates) {
    for (const std::string& path : candidates) {
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) return path;
    }
    return std::nullopt;
}

std::string missingFontMessage() {
    return "no font with Japanese glyphs found; install one with: sudo apt-get install fonts-ipafont-gothic "
           "(or fonts-noto-cjk)";
}

}  // namespace engine
