#pragma once

#include <cstdio>
#include <string>

namespace engine {

// While it lives, what anything in the process prints on stderr is held
// back; when it ends, those lines go to the debug log, each after `prefix`.
// It wraps the opening of the sound device, whose libraries print their own
// error lines when there is none. Does nothing when stderr cannot be moved.
class StderrToLog {
public:
    explicit StderrToLog(std::string prefix);
    ~StderrToLog();
    StderrToLog(const StderrToLog&) = delete;
    StderrToLog& operator=(const StderrToLog&) = delete;

private:
    std::string prefix_;
    std::FILE* held_ = nullptr;
    int saved_ = -1;
};

}  // namespace engine
