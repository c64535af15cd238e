#pragma once

#include <vector>

#include "engine/scene/Math.h"

namespace engine {

// One pointer event in canvas pixels (y up). Mouse and touch both map to it.
struct PointerEvent {
    enum class Kind { Down, Up, Move, Wheel };
    Kind kind = Kind::Move;
    Vec2 position{};
    float wheel = 0.0f;  // pixels to scroll, for Wheel
};

// The primary pointer as the game sees it this frame.
struct PointerState {
    Vec2 position{};
    bool held = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
};

}  // namespace engine
