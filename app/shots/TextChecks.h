#pragma once

#include <string>
#include <vector>

#include "app/shots/LanguageExceptions.h"
#include "engine/backends/sdl/DrawRecord.h"

// The checks of every text a screenshot drew:
// - it fits: no line runs past its box (lines below its height, glyphs past
//   its sides) or off the screen, none runs over the edge of the panel or
//   picture it is drawn on, no later picture of its own panel covers part of
//   it, it runs into no other text of its panel, and best fit did not shrink
//   it below two thirds of its size;
// - it breaks well: no run of katakana and no Latin word is split between two
//   lines, and a caption (engine/scene/TextFit.h) breaks only between words;
// - it is in the screen's language: no kana or kanji on an English screen
//   and no text of Latin letters alone on a Japanese one, but for the texts of
//   the exception list.
// Lines a scroll view scrolls partly out of its viewport are left out.
struct TextCheckResult {
    std::vector<std::string> problems;  // each names the scene, the object path, the language and the text
    int textsChecked = 0;
};

TextCheckResult checkDrawnTexts(const engine::DrawRecord& record, const std::string& language,
                                const LanguageExceptions& exceptions);
