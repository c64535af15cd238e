/*
 * Joins the filled parts of a start-up message into one line, prints it and hands it to the log.
 */
#include "engine/StartupMessage.h"

#include <cstdio>

#include "engine/Log.h"

namespace engine {

std::string formatStartupMessage(const StartupMessage& message) {
    std::string line = "duskhelm2: " + message.what;
    if (!message.path.empty()) line += ": " + message.path;
    if (!message.remedy.empty()) line += "; " + message.remedy;
    if (!message.detail.empty()) line += " (" + message.detail + ")";
    // One line whatever a library put into its message.
    for (char& c : line) {
        // Swapped one for one, so "\r\n" leaves two spaces.
        if (c == '\n' || c == '\r') c = ' ';
    }
    return line;
}

void reportStartup(const StartupMessage& message) {
    const std::string line = formatStartupMessage(message);
    std::fprintf(stderr, "%s\n", line.c_str());
    // Log::write could echo the line to stderr a second time.
    Log::keep(line);
}

}  // namespace engine
