/*
 * Decides whether two Box2D shapes overlap, with a short route for circles. shapesOverlap hands a
 * circle paired with a circle or polygon to circleOverlaps, which measures from the circle's
 * centre and compares through touching; other pairs go to b2TestOverlap. axisBoxOf stands apart
 * and picks out polygons simple enough for the box test in the header. Nothing here keeps state
 * between calls.
 */
#include "engine/physics/ShapeOverlap.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool touching(float distance, float radiusA, float radiusB) {
    return std::max(0.0f, distance - radiusA - radiusB) < kTouchingDistance;
}

// Whether a circle of `radius` about p (in the polygon's frame) meets a
// convex polygon. Its distance is at least its largest separation from a
// face, so most pairs a broad phase brings are settled by that alone.
bool circleMeetsPolygon(const b2Vec2& p, float radius, const b2PolygonShape& polygon) {
    float separations[b2_maxPolygonVertices];
    float separation = -b2_maxFloat;
    for (int i = 0; i < polygon.m_count; ++i) {
        // Signed distance from the face's line, positive outside; kept because the second loop
        // needs to know which faces look towards p.
        separations[i] = b2Dot(polygon.m_normals[i], p - polygon.m_vertices[i]);
        separation = std::max(separation, separations[i]);
    }
    // Inside the core. The edge loop would skip every face here and leave `nearest` at its
    // starting value.
    if (separation <= 0.0f) return true;
    if (!touching(separation, radius, polygon.m_radius)) return false;
    // The nearest point lies on an edge that faces the point.
    float nearest = b2_maxFloat;
    // Needed for corners: with a box corner at (1,1) and p at (2,2), both separations are 1 but
    // the distance is about 1.41, so radii totalling 1.21 pass the check above and miss here.
    for (int i = 0; i < polygon.m_count; ++i) {
        if (separations[i] <= 0.0f) continue;
        const b2Vec2 from = polygon.m_vertices[i];
        const b2Vec2 edge = polygon.m_vertices[i + 1 < polygon.m_count ? i + 1 : 0] - from;
        // Clamping keeps the nearest point on the edge itself; beyond either end it is that
        // corner.
        const float along = b2Clamp(b2Dot(p - from, edge) / b2Dot(edge, edge), 0.0f, 1.0f);
        nearest = std::min(nearest, b2DistanceSquared(p, from + along * edge));
    }
    return touching(std::sqrt(nearest), radius, polygon.m_radius);
}

bool circleOverlaps(const b2CircleShape& circle, const b2Transform& xfC, const b2Shape& other,
                    const b2Transform& xfO) {
    const b2Vec2 centre = b2Mul(xfC, circle.m_p);
    if (other.GetType() == b2Shape::e_circle) {
        const auto& round = static_cast<const b2CircleShape&>(other);
        return touching(b2Distance(centre, b2Mul(xfO, round.m_p)), circle.m_radius, round.m_radius);
    }
    // The cast relies on shapesOverlap having let only circles and polygons through.
    const auto& polygon = static_cast<const b2PolygonShape&>(other);
    return circleMeetsPolygon(b2MulT(xfO, centre), circle.m_radius, polygon);
}

bool closedForm(b2Shape::Type type) { return type == b2Shape::e_circle || type == b2Shape::e_polygon; }

bool finite(const b2Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

std::optional<AxisBox> axisBoxOf(const b2Shape& shape) {
    if (shape.GetType() != b2Shape::e_polygon) return {};
    const auto& polygon = static_cast<const b2PolygonShape&>(shape);
    if (polygon.m_count != 4) return {};
    b2Vec2 low = polygon.m_vertices[0];
    b2Vec2 high = low;
    for (int i = 0; i < 4; ++i) {
        const b2Vec2& n = polygon.m_normals[i];
        // Compared exactly, so a box turned even slightly is refused.
        const bool alongX = n.y == 0.0f && (n.x == 1.0f || n.x == -1.0f);
        const bool alongY = n.x == 0.0f && (n.y == 1.0f || n.y == -1.0f);
        if (!alongX && !alongY) return {};
        low = b2Min(low, polygon.m_vertices[i]);
        high = b2Max(high, polygon.m_vertices[i]);
    }
    if (!finite(low) || !finite(high) || !std::isfinite(polygon.m_radius)) return {};
    // The extent stays 0 until placedAxisBox works it out in world space.
    return AxisBox{low, high, polygon.m_radius, 0.0f};
}

bool shapesOverlap(const b2Shape& a, const b2Transform& xfA, const b2Shape& b, const b2Transform& xfB) {
    const b2Shape::Type ta = a.GetType();
    const b2Shape::Type tb = b.GetType();
    if (ta == b2Shape::e_circle && closedForm(tb))
        return circleOverlaps(static_cast<const b2CircleShape&>(a), xfA, b, xfB);
    if (tb == b2Shape::e_circle && closedForm(ta))
        return circleOverlaps(static_cast<const b2CircleShape&>(b), xfB, a, xfA);
    return b2TestOverlap(&a, 0, &b, 0, xfA, xfB);
}

}  // namespace engine
