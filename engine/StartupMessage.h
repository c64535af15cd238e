#pragma once

#include <string>

namespace engine {

// What the player reads on stderr when the game cannot start, or starts
// without something it wanted: one line that begins "duskhelm2: ", says in
// plain words what went wrong, names the file or folder concerned and says
// what to do. A library's own words, when there are any, come last in
// brackets for whoever reports the fault.
struct StartupMessage {
    std::string what;    // "the saves cannot be opened"
    std::string path;    // the file or folder concerned; empty when there is none
    std::string remedy;  // "make that folder writable, or set XDG_DATA_HOME to an absolute path"
    std::string detail;  // "SQLite: unable to open database file"; may be empty
};

// "duskhelm2: <what>: <path>; <remedy> (<detail>)", leaving out the parts that are empty.
std::string formatStartupMessage(const StartupMessage& message);

// Prints the message on stderr as one line and keeps a copy in the debug log file.
void reportStartup(const StartupMessage& message);

}  // namespace engine
