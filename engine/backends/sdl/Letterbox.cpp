/*
 * fitCanvas() works out one scale and two bar widths, and the conversions apply them in either
 * direction, flipping y on the way.
 */
#include "engine/backends/sdl/Letterbox.h"

#include <algorithm>

namespace engine {

Letterbox fitCanvas(int windowWidth, int windowHeight) {
    Letterbox box;
    if (windowWidth <= 0 || windowHeight <= 0) {
        box.scale = 0.0f;
        return box;
    }
    const float w = static_cast<float>(windowWidth);
    const float h = static_cast<float>(windowHeight);
    // The tighter direction decides: a 720 x 1000 window gives min(2, 1.5625) = 1.5625, so the
    // canvas is 562.5 wide with bars of 78.75.
    box.scale = std::min(w / kCanvasWidth, h / kCanvasHeight);
    box.offsetX = (w - kCanvasWidth * box.scale) * 0.5f;
    box.offsetY = (h - kCanvasHeight * box.scale) * 0.5f;
    return box;
}

Vec2 Letterbox::windowToCanvas(float windowX, float windowY) const {
    // Avoids dividing by the zero scale of an empty window.
    if (scale <= 0.0f) return {};
    return {(windowX - offsetX) / scale, kCanvasHeight - (windowY - offsetY) / scale};
}

Vec2 Letterbox::canvasToWindow(Vec2 canvas) const {
    return {offsetX + canvas.x * scale, offsetY + (kCanvasHeight - canvas.y) * scale};
}

Rect Letterbox::canvasToWindow(const Rect& canvas) const {
    // With y up, the top edge is y + height.
    const Vec2 topLeft = canvasToWindow(Vec2{canvas.x, canvas.y + canvas.height});
    return {topLeft.x, topLeft.y, canvas.width * scale, canvas.height * scale};
}

}  // namespace engine
