#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The debug log. Lines go to stderr until the game sends them to its log file
// (toFile); a test can capture them instead and read them back. Callers write
// whole lines without the line feed.
class Log {
public:
    // A log file that reaches this size is renamed to "<name>.1" (replacing
    // the older one) and started afresh, so the two stay near 2 MB together.
    static constexpr std::uintmax_t kRotateBytes = 1024 * 1024;

    static void write(std::string_view line);
    // A line the player has already read on stderr: kept in the log file only.
    static void keep(std::string_view line);

    // From now on lines go to the file at `path`, each after its UTC time,
    // and with `echo` to stderr as well. The file and a folder made for it
    // are the player's alone (the log may quote the slot state). False, with
    // the reason in `error`, when the file cannot be opened: lines then go
    // to stderr only when echoed.
    static bool toFile(const std::filesystem::path& path, bool echo, std::string* error = nullptr);
    // Back to printing every line on stderr, as at start.
    static void toStderr();
    // The file lines go to; empty when they go to stderr.
    static std::filesystem::path filePath();

    // Start keeping lines in memory (and stop printing them) until stopCapture.
    static void startCapture();
    static void stopCapture();
    static const std::vector<std::string>& captured();
    static void clearCaptured();
    // True when some captured line contains `text`.
    static bool capturedContains(std::string_view text);
};

}  // namespace engine
