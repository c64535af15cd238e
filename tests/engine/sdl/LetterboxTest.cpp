/*
 * Checks the mapping between a window of arbitrary size and the 360 x 640 design canvas. The fit
 * yields one scale for both axes and the bars that centre the canvas. Points and rectangles then
 * pass through it in either direction, with y turned over, because windows count rows downwards
 * and the canvas counts upwards.
 */
#include <gtest/gtest.h>

#include "engine/backends/sdl/Letterbox.h"

namespace engine {
namespace {

struct FitCase {
    int width, height;
    float scale, offsetX, offsetY;
};

TEST(LetterboxTest, CanvasFitsWholeAndCentred) {
    const FitCase cases[] = {
        {450, 800, 1.25f, 0.0f, 0.0f},     // the default window: no bars
        {720, 1280, 2.0f, 0.0f, 0.0f},     // exactly twice
        {1000, 800, 1.25f, 275.0f, 0.0f},  // wide: bars left and right
        {360, 1280, 1.0f, 0.0f, 320.0f},   // tall: bars above and below
        {720, 1300, 2.0f, 0.0f, 10.0f},
    };
    for (const FitCase& c : cases) {
        const Letterbox box = fitCanvas(c.width, c.height);
        EXPECT_FLOAT_EQ(box.scale, c.scale) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(box.offsetX, c.offsetX) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(box.offsetY, c.offsetY) << c.width << "x" << c.height;
    }
}

TEST(LetterboxTest, WindowPixelsTurnIntoCanvasPixelsYUp) {
    const Letterbox box = fitCanvas(1000, 800);
    const Vec2 bottomLeft = box.windowToCanvas(275.0f, 800.0f);
    EXPECT_FLOAT_EQ(bottomLeft.x, 0.0f);
    EXPECT_FLOAT_EQ(bottomLeft.y, 0.0f);
    const Vec2 topRight = box.windowToCanvas(725.0f, 0.0f);
    EXPECT_FLOAT_EQ(topRight.x, kCanvasWidth);
    EXPECT_FLOAT_EQ(topRight.y, kCanvasHeight);
    const Vec2 back = box.canvasToWindow(box.windowToCanvas(333.0f, 123.0f));
    EXPECT_NEAR(back.x, 333.0f, 1e-3f);
    EXPECT_NEAR(back.y, 123.0f, 1e-3f);
    // A press in the bar lands outside the canvas, where nothing can be hit.
    EXPECT_LT(box.windowToCanvas(100.0f, 400.0f).x, 0.0f);

    const Rect r = box.canvasToWindow(Rect{100.0f, 200.0f, 40.0f, 20.0f});
    EXPECT_FLOAT_EQ(r.x, 275.0f + 125.0f);
    // A window rectangle starts at its top edge, which is canvas y 200 + 20 = 220.
    EXPECT_FLOAT_EQ(r.y, (640.0f - 220.0f) * 1.25f);
    EXPECT_FLOAT_EQ(r.width, 50.0f);
    EXPECT_FLOAT_EQ(r.height, 25.0f);
}

TEST(LetterboxTest, MinimisedWindowDoesNotDivideByZero) {
    const Letterbox box = fitCanvas(0, 0);
    EXPECT_FLOAT_EQ(box.scale, 0.0f);
    const Vec2 p = box.windowToCanvas(10.0f, 10.0f);
    EXPECT_FLOAT_EQ(p.x, 0.0f);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
}

}  // namespace
}  // namespace engine
