#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where a text may be broken into lines, by the common rules of Japanese
// layout, for a box of a given width. No line starts with a closing mark, a
// small kana or a prolonged-sound mark (。、」ッー and their half-width
// forms), no line ends with an opening mark (「（), and a run of Latin
// letters, digits and their punctuation is never broken inside unless it is
// wider than the box by itself. A full stop or comma that does not fit hangs
// past the edge; any other mark that may not start a line takes the
// character before it along to the next line. Blanks at a break are dropped.

// Width in pixels of a run of text, as it would be drawn.
using MeasureText = std::function<int(std::string_view)>;

// Lines of `text`: broken at every line feed (a carriage return before it is
// dropped), then wrapped to `maxWidth`; 0 or less does not wrap.
std::vector<std::string> wrapText(std::string_view text, int maxWidth, const MeasureText& measure);
// One paragraph (no line feeds) wrapped to `maxWidth`.
std::vector<std::string> breakParagraph(std::string_view paragraph, int maxWidth, const MeasureText& measure);

// The line without a full stop or comma hanging at its end: the part that
// must fit the box.
std::string_view withoutHangingMark(std::string_view line);

bool mayNotStartLine(char32_t c);
bool mayNotEndLine(char32_t c);

}  // namespace engine
