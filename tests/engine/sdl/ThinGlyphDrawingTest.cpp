#include <gtest/gtest.h>

#include <string>

#include "engine/backends/sdl/OffscreenView.h"
#include "engine/scene/Widgets.h"
#include "engine/testing/TestGame.h"

namespace engine {
namespace {

// Three white lines on black at scale 1 (canvas pixel (x, y) is window pixel
// (x, 639 - y)): two letters a blank apart, the same with an underscore between them, and
// with an overline. The marks are thin bars, the underscore on the font's
// descent line, so they are the first to go when a glyph is squeezed.
constexpr const char* kLines = R"({"objects": [
  {"name": "Camera", "components": [{"type": "Camera", "background": [0, 0, 0, 1]}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Plain", "rect": {"anchor": [0, 0], "pivot": [0, 0], "position": [10, 560], "size": [300, 60]},
     "components": [{"type": "Text", "text": "A A", "align": "upperLeft", "color": [1, 1, 1, 1]}]},
    {"name": "Under", "rect": {"anchor": [0, 0], "pivot": [0, 0], "position": [10, 480], "size": [300, 60]},
     "components": [{"type": "Text", "text": "A_A", "align": "upperLeft", "color": [1, 1, 1, 1]}]},
    {"name": "Over", "rect": {"anchor": [0, 0], "pivot": [0, 0], "position": [10, 400], "size": [300, 60]},
     "components": [{"type": "Text", "text": "A‾A", "align": "upperLeft", "color": [1, 1, 1, 1]}]}]}
]})";

struct Ink {
    int pixels = 0;
    int lowestRow = -1;  // window row, y down
};

// The ink of one line's box, as drawn.
Ink inkOf(const OffscreenView& view, float canvasY) {
    Ink ink;
    const int top = static_cast<int>(639.0f - canvasY - 60.0f);
    for (int y = top; y < top + 60; ++y) {
        for (int x = 10; x < 310; ++x) {
            if (view.pixel(x, y).r < 24) continue;  // a tenth of white: a thin bar at a small size is faint
            ++ink.pixels;
            ink.lowestRow = y - top;
        }
    }
    return ink;
}

TEST(ThinGlyphDrawingTest, UnderscoreAndOverlineShowAtEverySize) {
    testing::TestGame test;
    test.addSceneJson("Lines", kLines);
    test.load("Lines");
    OffscreenView view(360, 640);
    ASSERT_TRUE(view.ready()) << view.error();
    ASSERT_EQ(view.error(), "") << "a Japanese font is needed for this test";
    for (int size = 8; size <= 40; ++size) {
        for (const char* path : {"Canvas/Plain", "Canvas/Under", "Canvas/Over"}) {
            test.object(path)->getComponent<Text>()->fontSize = size;
        }
        view.draw(test.game());
        const Ink plain = inkOf(view, 560.0f);
        const Ink under = inkOf(view, 480.0f);
        const Ink over = inkOf(view, 400.0f);
        ASSERT_GT(plain.pixels, 0) << size;
        EXPECT_GT(under.pixels, plain.pixels) << "no underscore at size " << size;
        EXPECT_GT(under.lowestRow, plain.lowestRow)
            << "the underscore lies below the letters at size " << size;
        EXPECT_GT(over.pixels, plain.pixels) << "no overline at size " << size;
    }
}

}  // namespace
}  // namespace engine
