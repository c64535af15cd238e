#include "engine/Log.h"

#include <cstdio>

namespace engine {
namespace {

struct LogState {
    bool capturing = false;
    std::vector<std::string> lines;
};

LogState& state() {
    static LogState instance;
    return instance;
}

}  // namespace

void Log::write(std::string_view line) {
    LogState& s = state();
    if (s.capturing) {
        s.lines.emplace_back(line);
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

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
