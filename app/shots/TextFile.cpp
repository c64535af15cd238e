/*
 * Loads a file's bytes in one pass, line endings unchanged, and writes `error` only when the open
 * fails.
 */
#include "app/shots/TextFile.h"

#include <fstream>
#include <sstream>

std::optional<std::string> readTextFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
