#pragma once

#include "engine/scene/Math.h"

namespace engine {

// Where the 360 x 640 design canvas sits in a window of any size: scaled to
// fit whole, centred, with bars on the spare sides. Window pixels are y down;
// canvas pixels are y up.
struct Letterbox {
    float scale = 1.0f;
    float offsetX = 0.0f;  // window pixels left of the canvas
    float offsetY = 0.0f;  // window pixels above the canvas

    Vec2 windowToCanvas(float windowX, float windowY) const;
    Vec2 canvasToWindow(Vec2 canvas) const;
    // A canvas rectangle as a window rectangle (top-left corner, y down).
    Rect canvasToWindow(const Rect& canvas) const;
};

// A window of 0 pixels or less in either direction gets scale 0.
Letterbox fitCanvas(int windowWidth, int windowHeight);

}  // namespace engine
