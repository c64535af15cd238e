#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The debug log. Lines go to stderr in the game; a test can capture them
// instead and read them back. Callers write whole lines without the line feed.
class Log {
public:
    static void write(std::string_view line);

    // Start keeping lines in memory (and stop printing them) until stopCapture.
    static void startCapture();
    static void stopCapture();
    static const std::vector<std::string>& captured();
    static void clearCaptured();
    // True when some captured line contains `text`.
    static bool capturedContains(std::string_view text);
};

}  // namespace engine
