/*
 * Finds the largest font size at which a wrapped text fits its box, trying sizes from large to
 * small. fitText takes the sizes from candidateSizes, asks isCaption whether whole-word wrapping
 * comes first, and tests attempts with linesFit. No state is kept between calls, and all measuring
 * goes through the caller's FontMetrics.
 */
#include "engine/scene/TextFit.h"

#include <algorithm>
#include <optional>

#include "engine/scene/LineBreak.h"

namespace engine {

namespace {

int paragraphCount(std::string_view text) {
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// The sizes tried, largest first: a tenth smaller each step, the minimum last.
std::vector<int> candidateSizes(int pixelSize, bool bestFit, int minSize) {
    const int largest = std::max(pixelSize, 1);
    if (!bestFit) return {largest};
    // A minimum above the text's own size is cut down to it, which leaves a single size to try.
    const int smallest = std::clamp(minSize, 1, largest);
    std::vector<int> sizes;
    // The step is at least 1, so sizes below 10 still shrink. From 30 with a minimum of 24 the
    // list is 30, 27, 25, 24.
    for (int size = largest; size > smallest; size -= std::max(1, size / 10)) sizes.push_back(size);
    sizes.push_back(smallest);
    return sizes;
}

}  // namespace

bool isCaption(std::string_view text, int boxHeight, int lineHeight, bool buttonCaption) {
    const int paragraphs = paragraphCount(text);
    // One paragraph with 20-pixel lines is a caption in a button box under 60 pixels high.
    if (buttonCaption) return boxHeight < (paragraphs + 2) * lineHeight;
    return paragraphs == 1 && boxHeight < 2 * lineHeight;
}

bool linesFit(const std::vector<std::string>& lines, int pixelSize, int boxWidth, int boxHeight,
              const FontMetrics& font) {
    if (font.lineHeight(pixelSize) * static_cast<int>(lines.size()) > boxHeight) return false;
    return std::all_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return font.width(withoutHangingMark(line), pixelSize) <= boxWidth;
    });
}

FittedText fitText(std::string_view text, int pixelSize, int boxWidth, int boxHeight, bool bestFit,
                   int minSize, bool buttonCaption, const FontMetrics& font) {
    const std::vector<int> sizes = candidateSizes(pixelSize, bestFit, minSize);
    const auto measureAt = [&](int size) {
        return [&font, size](std::string_view run) { return font.width(run, size); };
    };
    const auto fitted = [&](std::vector<std::string> lines, int size) {
        return FittedText{std::move(lines), size, font.lineHeight(size)};
    };
    if (boxWidth > 0 && isCaption(text, boxHeight, font.lineHeight(sizes.front()), buttonCaption)) {
        // Down to two thirds of its size, then to the minimum: a caption that
        // would shrink to small type breaks between its phrases first.
        const int readable = (sizes.front() * 2 + 2) / 3;
        for (const bool small : {false, true}) {
            for (const BreakRule rule : {BreakRule::AtBlanks, BreakRule::BetweenPhrases}) {
                for (const int size : sizes) {
                    // Each outer pass takes one part of the same list. From size 30 `readable` is
                    // 20, so phrase breaks at 20 and up come before blanks at anything smaller.
                    if ((size < readable) != small) continue;
                    std::optional<std::vector<std::string>> lines =
                        wrapWholeWords(text, boxWidth, measureAt(size), rule);
                    if (lines && linesFit(*lines, size, boxWidth, boxHeight, font))
                        return fitted(std::move(*lines), size);
                }
            }
        }
    }
    for (const int size : sizes) {
        std::vector<std::string> lines = wrapText(text, boxWidth, measureAt(size));
        // The last size is accepted without a fit test, so the loop returns a result even for a
        // text that overflows.
        if (size == sizes.back() || linesFit(lines, size, boxWidth, boxHeight, font))
            return fitted(std::move(lines), size);
    }
    return {};
}

}  // namespace engine
