/*
 * The constructor points the stderr descriptor at a temporary file and keeps a duplicate of the
 * old one; the destructor puts it back and logs the held lines.
 */
#include "engine/backends/sdl/StderrToLog.h"

#include <unistd.h>

#include "engine/Log.h"

namespace engine {

StderrToLog::StderrToLog(std::string prefix) : prefix_(std::move(prefix)) {
    std::fflush(stderr);
    // A file, not a pipe: a library that prints a lot can never block on it.
    held_ = std::tmpfile();
    if (!held_) return;
    saved_ = ::dup(STDERR_FILENO);
    if (saved_ < 0 || ::dup2(::fileno(held_), STDERR_FILENO) < 0) {
        if (saved_ >= 0) ::close(saved_);
        saved_ = -1;
        std::fclose(held_);
        held_ = nullptr;
    }
}

StderrToLog::~StderrToLog() {
    if (!held_) return;
    // Buffered text must reach the file before the descriptor is switched back.
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    std::rewind(held_);
    std::string line;
    for (int c = std::fgetc(held_);; c = std::fgetc(held_)) {
        // End of file also closes a last line that lacks a newline; empty lines are skipped.
        if (c == EOF || c == '\n') {
            if (!line.empty()) Log::write(prefix_ + line);
            line.clear();
            if (c == EOF) break;
        } else if (line.size() < 4096) {
            line.push_back(static_cast<char>(c));
        }
    }
    std::fclose(held_);
}

}  // namespace engine
