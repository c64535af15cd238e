/*
 * Pulls two lists of texts out of a marked block in a Markdown document. The file reader loads the
 * document, passes it to the string parser and puts the path before any message the parser leaves.
 * Parsing ends at the first line it does not accept, so a caller gets the complete list or
 * nothing.
 */
#include "app/shots/LanguageExceptions.h"

#include <sstream>

#include "app/shots/TextFile.h"

namespace {

constexpr const char* kBegin = "<!-- language exceptions begin -->";
constexpr const char* kEnd = "<!-- language exceptions end -->";

// The text between the first pair of backticks after `prefix`, or nullopt.
std::optional<std::string> quoted(const std::string& line, const std::string& prefix) {
    if (!line.starts_with(prefix)) return std::nullopt;
    // The prefix already holds the opening backtick, so the search starts at the first character
    // of the text. Anything after the closing backtick, such as a reason in brackets, is dropped.
    const std::size_t close = line.find('`', prefix.size());
    if (close == std::string::npos || close == prefix.size()) return std::nullopt;
    return line.substr(prefix.size(), close - prefix.size());
}

}  // namespace

std::optional<LanguageExceptions> readLanguageExceptions(const std::string& markdown, std::string& error) {
    std::istringstream in(markdown);
    std::string line;
    int number = 0;
    bool inside = false;
    bool closed = false;
    LanguageExceptions list;
    while (std::getline(in, line)) {
        ++number;
        // Markers are compared as whole lines, so the carriage return of a CRLF file would keep
        // them from matching.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == kBegin) {
            inside = true;
            continue;
        }
        if (!inside) continue;
        if (line == kEnd) {
            closed = true;
            break;
        }
        if (line.empty()) continue;
        if (const auto text = quoted(line, "- on English screens: `")) {
            list.english.push_back(*text);
        } else if (const auto other = quoted(line, "- on Japanese screens: `")) {
            list.japanese.push_back(*other);
        } else {
            error = "line " + std::to_string(number) +
                    ": expected \"- on English screens: `text`\" or \"- on Japanese screens: `text`\"";
            return std::nullopt;
        }
    }
    if (!closed) {
        // Once the begin marker was seen, only the end marker can be missing.
        error = inside ? std::string("no \"") + kEnd + "\" line" : std::string("no \"") + kBegin + "\" line";
        return std::nullopt;
    }
    return list;
}

std::optional<LanguageExceptions> readLanguageExceptionsFile(const std::string& path, std::string& error) {
    const std::optional<std::string> text = readTextFile(path, error);
    if (!text) return std::nullopt;
    std::optional<LanguageExceptions> list = readLanguageExceptions(*text, error);
    if (!list) error = path + ": " + error;
    return list;
}

std::string defaultLanguageExceptionsPath() { return DH_LANGUAGE_EXCEPTIONS; }
