#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/backends/sdl/OffscreenView.h"
#include "engine/scene/Widgets.h"
#include "engine/testing/TestGame.h"

namespace engine {
namespace {

// A title-like screen: a yellow caption, a green button, a hidden red
// button, a placeholder sprite in the world, on a black camera background.
constexpr const char* kScreen = R"({"objects": [
  {"name": "Camera", "components": [{"type": "Camera", "orthographicSize": 5, "background": [0, 0, 0, 1]}]},
  {"name": "Hero", "position": [0, -3, 0],
   "components": [{"type": "SpriteRenderer", "sprite": {"bank": "Chara", "index": 2}, "size": [2, 2]}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Caption", "rect": {"anchor": [0.5, 0.8], "size": [300, 60]},
     "components": [{"type": "Text", "text": "Duskhelm2 はじめから", "fontSize": 28, "color": [1, 1, 0, 1]}]},
    {"name": "Start", "rect": {"anchor": [0.5, 0.5], "size": [160, 50]},
     "components": [{"type": "Image", "color": [0, 1, 0, 1]},
                    {"type": "Button", "onClick": [{"target": "Canvas/Secret", "component": "Button", "method": "click"}]}]},
    {"name": "Secret", "active": false, "rect": {"anchor": [0.5, 0.35], "size": [160, 50]},
     "components": [{"type": "Image", "color": [1, 0, 0, 1]}, {"type": "Button"}]}]}
]})";

// An overlay that covers the whole canvas in blue.
constexpr const char* kCover = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
     "components": [{"type": "Image", "color": [0, 0, 1, 1]}]}]}
]})";

bool isYellow(Rgba p) { return p.r > 150 && p.g > 150 && p.b < 90; }
bool isBlack(Rgba p) { return p.r < 10 && p.g < 10 && p.b < 10; }
bool isBlue(Rgba p) { return p.r < 10 && p.g < 10 && p.b > 245; }
bool isGreen(Rgba p) { return p.r < 10 && p.g > 245 && p.b < 10; }

struct Region {
    int x0, y0, x1, y1;
};

class OffscreenRenderTest : public ::testing::Test {
protected:
    // Twice the design canvas: what a 720 x 1280 window shows.
    OffscreenRenderTest() : view_(720, 1280) {
        test_.addSceneJson("Screen", kScreen);
        test_.addSceneJson("Cover", kCover);
        test_.load("Screen");
        test_.step();
    }

    // A canvas rectangle (y up) as a window region.
    Region windowRegion(std::string_view path) {
        const Rect r = test_.object(path)->screenRect();
        const Vec2 topLeft = view_.canvasToWindow({r.x, r.y + r.height});
        const Vec2 bottomRight = view_.canvasToWindow({r.x + r.width, r.y});
        return {static_cast<int>(topLeft.x), static_cast<int>(topLeft.y), static_cast<int>(bottomRight.x),
                static_cast<int>(bottomRight.y)};
    }
    template <typename Predicate>
    int count(const Region& region, Predicate matches) {
        int n = 0;
        for (int y = region.y0; y < region.y1; ++y) {
            for (int x = region.x0; x < region.x1; ++x) n += matches(view_.pixel(x, y));
        }
        return n;
    }
    Rgba centre(const Region& r) { return view_.pixel((r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2); }

    testing::TestGame test_;
    OffscreenView view_;
};

TEST_F(OffscreenRenderTest, TextButtonAndSpriteShowHiddenButtonDoesNot) {
    ASSERT_TRUE(view_.ready()) << view_.error();
    ASSERT_EQ(view_.error(), "") << "a Japanese font is needed for this test";
    view_.draw(test_.game());

    const Region caption = windowRegion("Canvas/Caption");
    const int glyphPixels = count(caption, isYellow);
    const int area = (caption.x1 - caption.x0) * (caption.y1 - caption.y0);
    EXPECT_GT(glyphPixels, area / 50) << "the caption's box holds glyphs";
    EXPECT_LT(glyphPixels, area / 2) << "glyphs, not a filled box";

    const Region start = windowRegion("Canvas/Start");
    EXPECT_EQ(count(start, isGreen), (start.x1 - start.x0) * (start.y1 - start.y0));

    const Region secret = windowRegion("Canvas/Secret");
    EXPECT_EQ(count(secret, isBlack), (secret.x1 - secret.x0) * (secret.y1 - secret.y0)) << "hidden button drawn";

    // The hero stands 3 units below the camera centre: 2 units across, drawn as a placeholder.
    const Vec2 hero = view_.canvasToWindow({180.0f, 320.0f - 3.0f * 64.0f});
    const Region heroBox{static_cast<int>(hero.x) - 40, static_cast<int>(hero.y) - 40, static_cast<int>(hero.x) + 40,
                         static_cast<int>(hero.y) + 40};
    EXPECT_GT(count(heroBox, [](Rgba p) { return !isBlack(p); }), 800);
}

TEST_F(OffscreenRenderTest, OverlayCoversTheSceneUnderIt) {
    test_.game().addScene("Cover");
    test_.step();
    view_.draw(test_.game());
    for (const char* path : {"Canvas/Caption", "Canvas/Start"}) {
        const Region r = windowRegion(path);
        EXPECT_EQ(count(r, isBlue), (r.x1 - r.x0) * (r.y1 - r.y0)) << path;
    }
    EXPECT_TRUE(isBlue(view_.pixel(360, 1100))) << "over the world sprites too";
}

TEST(OffscreenWorldTextTest, AWorldTextFollowsTheCamera) {
    testing::TestGame test;
    test.addSceneJson("World", R"({"objects": [
      {"name": "Camera", "position": [10, 0, 0], "components": [{"type": "Camera", "background": [0, 0, 0, 1]}]},
      {"name": "Damage", "position": [10, 2, 0],
       "components": [{"type": "Text", "text": "123", "worldSize": 0.6, "color": [1, 1, 0, 1]}]}]})");
    test.load("World");
    OffscreenView view(360, 640);
    view.draw(test.game());
    // Two units above the camera centre at 64 pixels a unit: window y 192.
    int yellow = 0;
    int elsewhere = 0;
    for (int y = 0; y < 640; ++y) {
        for (int x = 0; x < 360; ++x) {
            const bool near = std::abs(x - 180) < 40 && std::abs(y - 192) < 25;
            (near ? yellow : elsewhere) += isYellow(view.pixel(x, y));
        }
    }
    EXPECT_GT(yellow, 50);
    EXPECT_EQ(elsewhere, 0);
}

TEST_F(OffscreenRenderTest, WritesThePictureAsPng) {
    view_.draw(test_.game());
    const std::string path = ::testing::TempDir() + "offscreen_render.png";
    std::string error;
    ASSERT_TRUE(view_.savePng(path, &error)) << error;
    EXPECT_FALSE(view_.savePng("/nonexistent-folder/x.png", &error));
    EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos);
}

TEST(OffscreenLetterboxTest, PressAtTheButtonsWindowPositionClicksItThroughTheBars) {
    // A wide window: the canvas is 800 high, 450 wide, with bars left and right.
    testing::TestGame test;
    test.addSceneJson("Screen", kScreen);
    test.load("Screen");
    OffscreenView view(1000, 800);
    ASSERT_TRUE(view.ready()) << view.error();
    // Start's scene-data binding clicks the hidden Secret button, which counts.
    int clicks = 0;
    test.object("Canvas/Secret")->getComponent<Button>()->addClickHandler([&] { ++clicks; });

    // Window x 500 is the canvas centre; the button spans canvas y 295..345,
    // window y 381..444 at scale 1.25.
    view.mouseButton(test.game(), 500, 412, true);
    view.mouseButton(test.game(), 500, 412, false);
    test.step();
    EXPECT_EQ(clicks, 1);

    // The same height at the window's left edge is in the bar: nothing is hit.
    view.mouseButton(test.game(), 150, 412, true);
    view.mouseButton(test.game(), 150, 412, false);
    test.step();
    EXPECT_EQ(clicks, 1);

    view.draw(test.game());
    EXPECT_TRUE(isBlack(view.pixel(100, 400))) << "bars stay black";
    EXPECT_TRUE(isGreen(view.pixel(500, 412)));
}

}  // namespace
}  // namespace engine
