/*
 * Reads the command line into DesktopOptions; an argument that is unknown, lacks its value or has
 * a malformed one is passed over, and the setting stays as it was.
 */
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/backends/sdl/Desktop.h"

namespace engine {

namespace {

// Takes a pair such as 450x800 and writes width and height only when both parts pass, so half a
// size is not taken over. A number too large for strtol comes back as the largest long and fails
// the upper limit.
bool parseSize(const char* text, int& width, int& height) {
    char* end = nullptr;
    const long w = std::strtol(text, &end, 10);
    if (end == text || (*end != 'x' && *end != 'X')) return false;
    const char* rest = end + 1;
    const long h = std::strtol(rest, &end, 10);
    if (end == rest || *end != '\0' || w < 90 || h < 160 || w > 16384 || h > 16384) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

DesktopOptions parseDesktopOptions(int argc, char** argv) {
    DesktopOptions options;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (std::strcmp(arg, "--fullscreen") == 0) {
            options.fullscreen = true;
        } else if (std::strcmp(arg, "--screenshot") == 0 && value) {
            options.screenshotPath = value;
            ++i;
        } else if (std::strcmp(arg, "--after") == 0 && value) {
            char* end = nullptr;
            const float seconds = std::strtof(value, &end);
            // The comparisons also turn down "nan" and "inf", which strtof accepts.
            if (end != value && *end == '\0' && seconds >= 0.0f && seconds < 86400.0f) options.screenshotAfterSeconds = seconds;
            ++i;
        } else if (std::strcmp(arg, "--window") == 0 && value) {
            parseSize(value, options.windowWidth, options.windowHeight);
            ++i;
        }
    }
    return options;
}

}  // namespace engine
