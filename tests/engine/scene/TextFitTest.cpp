/*
 * Checks how a text is broken into lines and shrunk to fit a box, and which texts count as
 * captions. A made-up font gives widths that can be worked out by hand, so the expected lines and
 * sizes follow from simple sums. The first test runs a table of boxes through fitText, the second
 * follows one long text through three boxes, and the last probes the height limits of isCaption.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/TextFit.h"

namespace engine {
namespace {

// A fixed-pitch stand-in for a font: a Japanese character is as wide as the
// size, a Latin one half as wide; a line is as high as the size.
int characters(std::string_view text, bool latin) {
    int count = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length of a UTF-8 character, so the text must be well formed.
        // One-byte characters count as Latin, longer ones as Japanese.
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        count += (length == 1) == latin;
        i += length;
    }
    return count;
}

// At size 14 the seven characters of "ランキング登録" are 98 wide and fit a box of 100; at 15 they would
// be 105.
const FontMetrics kFont{[](std::string_view run, int size) {
                            return characters(run, false) * size + characters(run, true) * size / 2;
                        },
                        [](int size) { return size; }};

using Lines = std::vector<std::string>;

struct FitCase {
    const char* text;
    int size;
    int width;
    int height;
    bool bestFit;
    int minimum;
    bool buttonCaption;
    Lines lines;
    int fittedSize;
    const char* why;
};

TEST(TextFitTest, ACaptionShrinksBeforeItWrapsAndNeverBreaksAWord) {
    // text, size, box width and height, best fit, minimum, a button's caption; lines, size
    const FitCase cases[] = {
        {"ランキング登録", 20, 100, 45, true, 6, true, {"ランキング登録"}, 14,
         "one line at a smaller size"},
        {"ランキング登録", 20, 100, 100, true, 6, false, {"ランキング", "登録"}, 20,
         "a tall box of a mere text wraps"},
        {"ヴァルハラを呼び寄せる", 15, 104, 42, true, 6, true, {"ヴァルハラを", "呼び寄せる"}, 15,
         "below two thirds of its size it breaks between phrases first"},
        {"とじる", 20, 40, 25, true, 6, true, {"とじる"}, 13,
         "no phrase to break at: smaller still"},
        {"訓練スライム撃破\nランキング", 16, 110, 45, true, 6, true, {"訓練スライム撃破", "ランキング"}, 13,
         "each paragraph on its own line"},
        {"Auto Restart OFF", 20, 100, 25, true, 6, false, {"Auto Restart OFF"}, 12,
         "a one-line box is a caption too"},
        {"とじる", 20, 40, 25, false, 6, true, {"とじ", "る"}, 20,
         "without best fit it keeps its size and runs out"},
        {"とじる", 20, 40, 25, true, 14, true, {"とじ", "る"}, 14,
         "where the minimum does not fit either: the lines at the minimum"},
    };
    // The phrase case, traced: eleven characters on one line of 104 would need size 9, below two
    // thirds of 15. Broken after "を", the longer phrase is 6 * 15 = 90 wide and two lines are 30
    // high, so size 15 stays.
    for (const auto& c : cases) {
        const FittedText fitted =
            fitText(c.text, c.size, c.width, c.height, c.bestFit, c.minimum, c.buttonCaption, kFont);
        EXPECT_EQ(fitted.lines, c.lines) << c.why;
        EXPECT_EQ(fitted.pixelSize, c.fittedSize) << c.why;
        // The font's lines are as high as its size, so one expected number serves for both.
        EXPECT_EQ(fitted.lineHeight, c.fittedSize) << c.why;
    }
}

TEST(TextFitTest, ALongTextWrapsAtItsSizeAndShrinksOnlyWhenTheBoxIsFull) {
    const std::string text = "あいうえおかきくけこさしすせそ";  // 15 characters
    FittedText fitted = fitText(text, 10, 50, 40, true, 6, false, kFont);
    EXPECT_EQ(fitted.lines, (Lines{"あいうえお", "かきくけこ", "さしすせそ"}));
    EXPECT_EQ(fitted.pixelSize, 10);
    // At size 9 five characters fit a line, and three lines are 27 high, too much for 25. At 8 six
    // fit, and three lines are 24.
    fitted = fitText(text, 10, 50, 25, true, 6, false, kFont);
    EXPECT_EQ(fitted.lines, (Lines{"あいうえおか", "きくけこさし", "すせそ"}));
    EXPECT_EQ(fitted.pixelSize, 8) << "three lines of six: the first size that holds it";
    EXPECT_EQ(fitText(text, 10, 0, 0, false, 6, false, kFont).lines, Lines{text}) << "no box width: one line";
}

// The arguments after the text are box height, line height and whether it is a button's caption. A
// mere text stops being a caption at two full lines, a button's at three, or at more than 39 when
// it has two paragraphs.
TEST(TextFitTest, WhichTextsAreCaptions) {
    EXPECT_TRUE(isCaption("とじる", 19, 10, false)) << "a box one line high";
    EXPECT_FALSE(isCaption("とじる", 20, 10, false));
    EXPECT_FALSE(isCaption("a\nb", 15, 10, false)) << "two paragraphs are no caption of a mere text";
    EXPECT_TRUE(isCaption("とじる", 29, 10, true)) << "a button's caption may have a line to spare";
    EXPECT_FALSE(isCaption("とじる", 30, 10, true));
    EXPECT_TRUE(isCaption("a\nb", 39, 10, true));
}

}  // namespace
}  // namespace engine
