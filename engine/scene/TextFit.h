#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How a text of a UI box is laid out: its lines and the pixel size they are
// drawn at. A text that does not fit its box shrinks (with best fit, step by
// step down to its minimum) before a caption is wrapped. A caption (see
// isCaption) first tries the sizes down to two thirds of its own with its
// lines broken at blanks only, then with them broken between phrases, then
// the smaller sizes the same two ways, so a word is never broken while a
// smaller size holds it whole. Only then, or for a taller box, are the lines
// wrapped by all the rules of LineBreak.h. Where even the minimum
// does not fit, the lines at the minimum are returned as they are: they run
// out of the box, and the screenshots' check says so.
struct FittedText {
    std::vector<std::string> lines;
    int pixelSize = 0;
    int lineHeight = 0;
};

// The font the text is measured with.
struct FontMetrics {
    std::function<int(std::string_view, int pixelSize)> width;  // pixels of one line
    std::function<int(int pixelSize)> lineHeight;
};

// `boxWidth` 0 or less: no wrapping. Without best fit the size stays `pixelSize`.
// `buttonCaption`: the text is the caption of a button.
FittedText fitText(std::string_view text, int pixelSize, int boxWidth, int boxHeight, bool bestFit,
                   int minSize, bool buttonCaption, const FontMetrics& font);

// Whether a text is laid out as a caption: a button's caption whose box, at
// the line height of the text's own size, holds at most one line more than
// it has paragraphs, or a text of one paragraph in a box one line high.
bool isCaption(std::string_view text, int boxHeight, int lineHeight, bool buttonCaption);

// Whether `lines` at `pixelSize` fit a box (a full stop may hang past its edge).
bool linesFit(const std::vector<std::string>& lines, int pixelSize, int boxWidth, int boxHeight,
              const FontMetrics& font);

}  // namespace engine
