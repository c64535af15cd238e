#pragma once

struct b2Shape;
struct b2Transform;

namespace engine {

// Whether two shapes overlap, decided as b2TestOverlap decides it: their
// distance less both radii is under 10 b2_epsilon. A circle against a circle
// or a polygon is worked in closed form (the triggers of shots meet hundreds
// of fighters' boxes a step); any other pair goes to b2TestOverlap.
bool shapesOverlap(const b2Shape& a, const b2Transform& xfA, const b2Shape& b, const b2Transform& xfB);

}  // namespace engine
