/*
 * Picks a font for Japanese text by opening candidate files in order until SDL_ttf accepts one.
 * The built-in candidates and the message for when none loads are separate functions, so the
 * search itself works on any list.
 */
#include "engine/backends/sdl/FontPaths.h"

#include <filesystem>
#include <system_error>

#include <SDL_ttf.h>

#include "engine/Log.h"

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

std::optional<std::string> firstLoadableFont(const std::vector<std::string>& candidates) {
    // SDL_ttf must be running before a font is opened; it is started only if it isn't yet, and
    // left running on return.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::write(std::string("text drawing unavailable: ") + TTF_GetError());
        return std::nullopt;
    }
    for (const std::string& path : candidates) {
        std::error_code error;
        // With the error code overload, a missing or unreadable path gives false instead of
        // throwing, and is passed over without a log line.
        if (!std::filesystem::is_regular_file(path, error)) continue;
        // The size matters only to this trial; the font is closed again and just its path
        // returned.
        if (TTF_Font* font = TTF_OpenFont(path.c_str(), 16)) {
            TTF_CloseFont(font);
            return path;
        }
        Log::write("font " + path + " cannot be loaded (" + TTF_GetError() + "); trying the next");
    }
    return std::nullopt;
}

StartupMessage missingFontMessage() {
    return {"no font with Japanese glyphs could be loaded", "/usr/share/fonts",
            "install one with: sudo apt-get install fonts-ipafont-gothic (or fonts-noto-cjk)", ""};
}

}  // namespace engine
