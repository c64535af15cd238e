/*
 * Sends each log line to one of two places: an in-memory list while capturing, otherwise the log
 * file and, when echo is on, stderr. One state object shared by the static methods holds the mode,
 * the open file and its byte count. The count decides when the file is rotated, which happens just
 * before a line is written. There is no locking here, so calls from several threads would need
 * their own.
 */
#include "engine/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

namespace engine {
namespace {

struct LogState {
    bool capturing = false;
    std::vector<std::string> lines;
    bool echo = true;
    std::filesystem::path path;
    std::FILE* file = nullptr;
    // Size of the open file, counted here so that no write has to ask the file system.
    std::uintmax_t bytes = 0;
};

// Built on first call, so logging works even from another file's static initialiser.
LogState& state() {
    static LogState instance;
    return instance;
}

void closeFile(LogState& s) {
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.bytes = 0;
}

// Appends to the file, creating it for the player alone.
std::FILE* openForAppend(const std::filesystem::path& path, std::string* error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    std::FILE* file = fd >= 0 ? ::fdopen(fd, "a") : nullptr;
    if (!file) {
        if (error) *error = std::strerror(errno);
        // The error text is taken before this close, which may change errno.
        if (fd >= 0) ::close(fd);
    }
    return file;
}

std::filesystem::path olderPath(const std::filesystem::path& path) {
    std::filesystem::path older = path;
    older += ".1";
    return older;
}

void rotate(LogState& s) {
    closeFile(s);
    std::error_code ignored;
    std::filesystem::rename(s.path, olderPath(s.path), ignored);
    s.file = openForAppend(s.path, nullptr);
}

void writeToFile(LogState& s, std::string_view line) {
    if (!s.file) return;
    // Tested before the write, so a file at 1048575 bytes still takes one whole line and rotates
    // on the next.
    if (s.bytes >= Log::kRotateBytes) {
        rotate(s);
        if (!s.file) return;
    }
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ ", &utc);
    // A view need not end in a null character, hence the explicit length. The stamp takes 21
    // characters, so a 10-character line adds 32 bytes with its line feed.
    const int written = std::fprintf(s.file, "%s%.*s\n", stamp, static_cast<int>(line.size()), line.data());
    // Flushed at once, so the lines before a crash are there to read.
    std::fflush(s.file);
    if (written > 0) s.bytes += static_cast<std::uintmax_t>(written);
}

}  // namespace

void Log::write(std::string_view line) {
    LogState& s = state();
    // Capturing comes first: neither the file nor stderr sees the line.
    if (s.capturing) {
        s.lines.emplace_back(line);
        return;
    }
    if (!s.path.empty()) writeToFile(s, line);
    if (s.echo) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void Log::keep(std::string_view line) {
    LogState& s = state();
    if (s.capturing)
        s.lines.emplace_back(line);
    else if (!s.path.empty())
        writeToFile(s, line);
}

bool Log::toFile(const std::filesystem::path& path, bool echo, std::string* error) {
    LogState& s = state();
    closeFile(s);
    // Path and echo are set before anything can fail, so echo applies even when this returns
    // false.
    s.path = path;
    s.echo = echo;
    std::error_code failed;
    const std::filesystem::path folder = path.parent_path();
    if (!folder.empty() && !std::filesystem::exists(folder, failed)) {
        std::filesystem::create_directories(folder, failed);
        if (failed) {
            if (error) *error = failed.message();
            return false;
        }
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, failed);
    }
    s.file = openForAppend(path, error);
    if (!s.file) return false;
    const std::uintmax_t size = std::filesystem::file_size(path, failed);
    // An existing file is appended to, so its present size counts towards rotation.
    s.bytes = failed ? 0 : size;
    return true;
}

void Log::toStderr() {
    LogState& s = state();
    closeFile(s);
    s.path.clear();
    s.echo = true;
}

std::filesystem::path Log::filePath() { return state().path; }

void Log::startCapture() {
    state().capturing = true;
    state().lines.clear();
}

void Log::stopCapture() { state().capturing = false; }

const std::vector<std::string>& Log::captured() { return state().lines; }

void Log::clearCaptured() { state().lines.clear(); }

bool Log::capturedContains(std::string_view text) {
    for (const std::string& line : state().lines) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace engine
