#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where a text may be broken into lines, by the common rules of Japanese
// layout, for a box of a given width. No line starts with a closing mark, a
// small kana or a prolonged-sound mark (。、」ッー and their half-width
// forms), no line ends with an opening mark (「（), and a run of Latin
// letters, digits and their punctuation, or of katakana, is never broken
// inside unless it is wider than the box by itself; only a bracketed part
// of a word may go to the next line, brackets first ("skills|[Curious]"). A full stop or comma that does not
// fit hangs past the edge; any other mark that may not start a line takes the character before it along to
// the next line. Blanks at a break are dropped.

// Width in pixels of a run of text, as it would be drawn.
using MeasureText = std::function<int(std::string_view)>;

// Lines of `text`: broken at every line feed (a carriage return before it is
// dropped), then wrapped to `maxWidth`; 0 or less does not wrap.
std::vector<std::string> wrapText(std::string_view text, int maxWidth, const MeasureText& measure);
// One paragraph (no line feeds) wrapped to `maxWidth`.
std::vector<std::string> breakParagraph(std::string_view paragraph, int maxWidth, const MeasureText& measure);
// Where lines may break besides at line feeds.
enum class BreakRule {
    Anywhere,        // wherever the rules above allow
    BetweenPhrases,  // only between words: blanks, marks that end a phrase, and isPhraseBoundary
    AtBlanks,        // only at blanks
};
// Lines of `text` broken by `rule`; empty when a word (a piece `rule` does
// not break) is wider than `maxWidth` by itself.
std::optional<std::vector<std::string>> wrapWholeWords(std::string_view text, int maxWidth,
                                                       const MeasureText& measure, BreakRule rule);

// Whether a Japanese caption may break between the two characters as
// between words, though no blank parts them: after a mark that ends a phrase
// (、。！」/), where katakana starts ("訓練|スライム"), where kanji follows
// katakana ("ランキング|登録"), after a particle before kanji ("名を|変える"),
// and where Latin letters meet Japanese ones.
bool isPhraseBoundary(char32_t before, char32_t after);

// The line without a full stop or comma hanging at its end: the part that
// must fit the box.
std::string_view withoutHangingMark(std::string_view line);

bool mayNotStartLine(char32_t c);
bool mayNotEndLine(char32_t c);

// Katakana, its prolonged-sound mark and small forms, full and half width: a
// run of them is one loanword or name ("クラウドセーブ"). The middle dot parts
// names, so it is no part of a run.
bool isKatakana(char32_t c);

// The code points of UTF-8 text; a malformed byte stands for itself.
std::u32string codePoints(std::string_view text);

}  // namespace engine
