#pragma once

#include <optional>
#include <string>
#include <vector>

// The texts a screen may show in the other language, because the game gives
// them in one language only: names that exist only in Japanese on English
// screens, Latin texts of the Japanese tables on Japanese ones. The list lives
// in docs/content-choices.md between two marker lines, one text a line:
//   <!-- language exceptions begin -->
//   - on English screens: `商人` (why)
//   - on Japanese screens: `ALL ON` (why)
//   <!-- language exceptions end -->
struct LanguageExceptions {
    std::vector<std::string> english;   // may stand on English screens
    std::vector<std::string> japanese;  // may stand on Japanese screens

    const std::vector<std::string>& of(const std::string& language) const {
        return language == "en" ? english : japanese;
    }
};

// Nullopt with `error` naming the line when the list is missing or malformed.
std::optional<LanguageExceptions> readLanguageExceptions(const std::string& markdown, std::string& error);
std::optional<LanguageExceptions> readLanguageExceptionsFile(const std::string& path, std::string& error);
// docs/content-choices.md of this source tree.
std::string defaultLanguageExceptionsPath();
