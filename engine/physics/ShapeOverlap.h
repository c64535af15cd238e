#pragma once

#include <box2d/b2_math.h>

#include <algorithm>
#include <cmath>
#include <optional>

struct b2Shape;
struct b2Transform;

namespace engine {

// Whether two shapes overlap, decided as b2TestOverlap decides it: their
// distance less both radii is under 10 b2_epsilon. A circle against a circle
// or a polygon is worked in closed form (the triggers of shots meet hundreds
// of fighters' boxes a step); any other pair goes to b2TestOverlap.
bool shapesOverlap(const b2Shape& a, const b2Transform& xfA, const b2Shape& b, const b2Transform& xfB);

// A box with its faces along the axes on a body that is not turned, as most
// fighters are: its core corners in world space and its rounded skin.
struct AxisBox {
    b2Vec2 low;
    b2Vec2 high;
    float skin = 0.0f;
    float extent = 0.0f;  // its largest coordinate, for the rounding allowance
};
// The box `shape` makes in its body's frame, when it is one of those (four
// faces along the axes, finite).
std::optional<AxisBox> axisBoxOf(const b2Shape& shape);
// Where such a box lies on a body at `xf`; nothing when the body is turned.
inline std::optional<AxisBox> placedAxisBox(const AxisBox& own, const b2Transform& xf) {
    if (xf.q.s != 0.0f || xf.q.c != 1.0f || !std::isfinite(xf.p.x) || !std::isfinite(xf.p.y)) return {};
    AxisBox box{own.low + xf.p, own.high + xf.p, own.skin, 0.0f};
    box.extent = std::max(std::max(std::abs(box.low.x), std::abs(box.low.y)),
                          std::max(std::abs(box.high.x), std::abs(box.high.y)));
    if (!std::isfinite(box.extent)) return {};
    return box;
}

// Closer than this, b2TestOverlap calls two shapes overlapping.
inline constexpr float kTouchingDistance = 10.0f * b2_epsilon;

// A circle as the quick test below takes it, worked out once for the many
// boxes one trigger meets.
struct QuickCircle {
    b2Vec2 centre;
    float radius = 0.0f;
    float extent = 0.0f;  // its centre's largest coordinate
    bool finite = false;
};
inline QuickCircle quickCircle(b2Vec2 centre, float radius) {
    return {centre, radius, std::max(std::abs(centre.x), std::abs(centre.y)),
            std::isfinite(centre.x) && std::isfinite(centre.y) && std::isfinite(radius)};
}

// What shapesOverlap says of a circle (its centre in world space) against
// such a box, when the answer is clear by more than either computation can
// be off by rounding; nothing when the two are too close to call, for
// shapesOverlap to settle. Thousands of such pairs come up in a step.
inline std::optional<bool> circleMeetsAxisBox(const QuickCircle& circle, const AxisBox& box) {
    // Both computations stay within a few units in the last place of the
    // largest coordinate; the allowance is 32 of them.
    constexpr float kRelativeSlack = 32.0f * b2_epsilon;
    constexpr float kAbsoluteSlack = 1e-5f;
    if (!circle.finite) return {};
    // The circle meets the box when its centre lies nearer the core than this.
    const float reach = circle.radius + box.skin + kTouchingDistance;
    const b2Vec2 c = circle.centre;
    const float dx = std::max(std::max(box.low.x - c.x, c.x - box.high.x), 0.0f);
    const float dy = std::max(std::max(box.low.y - c.y, c.y - box.high.y), 0.0f);
    const float largest = std::max(std::max(circle.extent, box.extent), reach);
    const float slack = kAbsoluteSlack + kRelativeSlack * largest;
    const float distance2 = dx * dx + dy * dy;
    if (reach > slack && distance2 < (reach - slack) * (reach - slack)) return true;
    if (distance2 > (reach + slack) * (reach + slack)) return false;
    return {};
}
inline std::optional<bool> circleMeetsAxisBox(b2Vec2 centre, float radius, const AxisBox& box) {
    return circleMeetsAxisBox(quickCircle(centre, radius), box);
}

}  // namespace engine
