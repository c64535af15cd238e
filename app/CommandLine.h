#pragma once

#include <string>

#include "engine/backends/sdl/Desktop.h"

// What the command line of `duskhelm2` asks for. The window options are read
// in every build; a build without the desktop front end runs headless
// whatever they say.
struct CommandLine {
    bool help = false;
    bool headless = false;
    float headlessSeconds = 3.0f;
    // The debug log is printed on stderr as well as written to its file.
    bool verbose = false;
    engine::DesktopOptions desktop;
    // Set when an argument is unknown or its value malformed: one line that
    // names it, without the "duskhelm2: " in front.
    std::string error;
};

// Options are "--name" or "--name VALUE" (also "--name=VALUE"); the first
// bad argument stops the reading and fills `error`.
CommandLine parseCommandLine(int argc, const char* const* argv);

// The options as --help prints them, ending in a line feed.
const std::string& usageText();
