/*
 * These tests check shapesOverlap against Box2D and hand-placed cases, then check a quicker route
 * for circles against unturned boxes. That route has three stages: axisBoxOf extracts a box from a
 * shape, placedAxisBox moves it into the world, and circleMeetsAxisBox answers or declines. Each
 * stage returns an optional, and an empty one means the caller must use the exact test. Random
 * cases use fixed seeds.
 */
#include <gtest/gtest.h>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cmath>
#include <optional>
#include <random>

#include "engine/physics/ShapeOverlap.h"

namespace engine {
namespace {

// Takes half extents, as SetAsBox does, so box(0.5, 0.5) is one unit wide.
b2PolygonShape box(float halfWidth, float halfHeight, b2Vec2 centre = {0, 0}, float angle = 0) {
    b2PolygonShape shape;
    shape.SetAsBox(halfWidth, halfHeight, centre, angle);
    return shape;
}

b2CircleShape circle(float radius, b2Vec2 centre = {0, 0}) {
    b2CircleShape shape;
    shape.m_radius = radius;
    shape.m_p = centre;
    return shape;
}

// The angle is in radians and turns the shape about the body's origin, not about the shape's own
// centre.
b2Transform at(float x, float y, float angle = 0) {
    b2Transform xf;
    xf.Set({x, y}, angle);
    return xf;
}

// The closed-form answer is Box2D's own answer, whichever side the circle is
// on, except within a hair of touching, where the two roundings may differ.
void expectAgrees(const b2Shape& a, const b2Transform& xfA, const b2Shape& b, const b2Transform& xfB) {
    b2DistanceInput input;
    input.proxyA.Set(&a, 0);
    input.proxyB.Set(&b, 0);
    input.transformA = xfA;
    input.transformB = xfB;
    input.useRadii = true;
    b2SimplexCache cache;
    // b2Distance reads the cache as a starting guess, so an empty count is needed for a fresh
    // query.
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    if (std::abs(output.distance - 10.0f * b2_epsilon) < 1e-4f) return;
    const bool expected = b2TestOverlap(&a, 0, &b, 0, xfA, xfB);
    EXPECT_EQ(shapesOverlap(a, xfA, b, xfB), expected) << "distance " << output.distance;
    EXPECT_EQ(shapesOverlap(b, xfB, a, xfA), expected) << "distance " << output.distance;
}

TEST(ShapeOverlapTest, ACircleMeetsACircleOrABoxExactlyAsBox2DSays) {
    // A fixed seed makes a failing case come back on the next run with the same standard library.
    std::mt19937 random(20);
    std::uniform_real_distribution<float> place(-2.0f, 2.0f);
    std::uniform_real_distribution<float> size(0.05f, 1.2f);
    std::uniform_real_distribution<float> turn(-3.2f, 3.2f);
    int overlapping = 0;
    for (int k = 0; k < 4000; ++k) {
        // The centre is moved off the body's origin so that the turn of the transform changes
        // where the circle lies.
        const b2CircleShape round = circle(size(random), {place(random) * 0.2f, place(random) * 0.2f});
        const b2Transform xfRound = at(place(random), place(random), turn(random));
        // The box is turned within its body and again by the transform, so both rotations have to
        // be combined correctly.
        const b2PolygonShape square =
            box(size(random), size(random), {place(random) * 0.2f, 0}, turn(random));
        const b2Transform xfSquare = at(place(random), place(random), turn(random));
        const b2CircleShape other = circle(size(random));
        const b2Transform xfOther = at(place(random), place(random));
        expectAgrees(round, xfRound, square, xfSquare);
        expectAgrees(round, xfRound, other, xfOther);
        overlapping += shapesOverlap(round, xfRound, square, xfSquare);
    }
    // Both answers come up often enough to mean something.
    EXPECT_GT(overlapping, 800);
    // Together with the check above, this keeps the overlapping share of the 4000 pairs between a
    // fifth and four fifths.
    EXPECT_LT(overlapping, 3200);
}

TEST(ShapeOverlapTest, TouchingAndInsideCountAsOverlapping) {
    const b2PolygonShape square = box(0.5f, 0.5f);
    const b2CircleShape round = circle(0.5f);
    // Inside, on an edge, at a corner (square's skin included), and just apart.
    EXPECT_TRUE(shapesOverlap(round, at(0.1f, 0.1f), square, at(0, 0)));
    // Box2D gives polygons a thin skin, so contact with the face comes at 0.5 + 0.5 plus
    // b2_polygonRadius.
    EXPECT_TRUE(shapesOverlap(round, at(1.0f + b2_polygonRadius, 0), square, at(0, 0)));
    // At a corner the circle's centre lies one radius plus the skin away along the diagonal.
    // Dividing by the root of 2 splits that distance between x and y, and the last term keeps the
    // point just inside.
    const float corner = 0.5f + (0.5f + b2_polygonRadius) / std::sqrt(2.0f) - 1e-4f;
    EXPECT_TRUE(shapesOverlap(round, at(corner, corner), square, at(0, 0)));
    // Moving 0.001 along both axes outweighs the 0.0001 margin taken off above, so the shapes
    // part.
    EXPECT_FALSE(shapesOverlap(round, at(corner + 1e-3f, corner + 1e-3f), square, at(0, 0)));
    EXPECT_FALSE(shapesOverlap(round, at(1.02f, 0), square, at(0, 0)));
    EXPECT_TRUE(shapesOverlap(round, at(0, 0), circle(0.5f), at(1.0f, 0)));
    // Circles have no skin, so radii of 0.5 and 0.5 meet at 1.0 and are apart at 1.001.
    EXPECT_FALSE(shapesOverlap(round, at(0, 0), circle(0.5f), at(1.001f, 0)));
}

TEST(ShapeOverlapTest, TwoBoxesAreLeftToBox2D) {
    const b2PolygonShape a = box(0.5f, 0.5f);
    const b2PolygonShape b = box(0.5f, 0.5f);
    // The centres are 0.9 apart along x, less than the combined half widths of 1.0; the second
    // pair leaves a gap of a whole unit.
    EXPECT_TRUE(shapesOverlap(a, at(0, 0), b, at(0.9f, 0.2f, 0.3f)));
    EXPECT_FALSE(shapesOverlap(a, at(0, 0), b, at(2.0f, 0)));
}

// The quick answer for a circle against an unturned box is shapesOverlap's
// own whenever it gives one, near the edge and far from the origin alike,
// and it leaves only a hair's breadth to the exact test.
TEST(ShapeOverlapTest, TheQuickCircleAgainstAxisBoxAnswerIsTheExactOne) {
    std::mt19937 random(36);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    int answered = 0;
    int overlapping = 0;
    const int cases = 20000;
    for (int k = 0; k < cases; ++k) {
        // Every fourth case spreads boxes up to 1500 units from the origin, where neighbouring
        // floats lie about 0.0001 apart and rounding matters most.
        const float far = k % 4 == 0 ? 3000.0f : 20.0f;
        const b2Vec2 boxAt{(unit(random) - 0.5f) * far, (unit(random) - 0.5f) * far};
        const b2PolygonShape square =
            box(0.05f + unit(random), 0.05f + unit(random), {(unit(random) - 0.5f) * 0.4f, 0.0f});
        const b2CircleShape round = circle(0.05f + 1.5f * unit(random));
        const std::optional<AxisBox> own = axisBoxOf(square);
        ASSERT_TRUE(own);
        // The box is first found in its body's own frame, then shifted by the body's position; the
        // second step can be repeated as the body moves.
        const std::optional<AxisBox> placed = placedAxisBox(*own, at(boxAt.x, boxAt.y));
        ASSERT_TRUE(placed);
        // Most circles end up within a little of touching the box: out from
        // a corner or a point on a face by the reach of both radii, give or take.
        const float reach = round.m_radius + square.m_radius;
        // A third of the cases lie within 0.0005 of touching and the rest within 0.1; a negative
        // value means overlap.
        const float off = k % 3 == 0 ? (unit(random) - 0.5f) * 1e-3f : (unit(random) - 0.5f) * 0.2f;
        const float sx = unit(random) < 0.5f ? -1.0f : 1.0f;
        const float sy = unit(random) < 0.5f ? -1.0f : 1.0f;
        // The signs pick one of the four corners, and the branches below may slide the point along
        // a face.
        b2Vec2 from{sx < 0 ? placed->low.x : placed->high.x, sy < 0 ? placed->low.y : placed->high.y};
        b2Vec2 out{sx, sy};
        if (k % 2 == 0) {
            const float angle = 1.5707963f * unit(random);
            // The angle stays within the quarter turn pointing away from the box, so the corner
            // remains its nearest point to the circle.
            out = {sx * std::cos(angle), sy * std::sin(angle)};
        } else if (unit(random) < 0.5f) {
            // A point on the top or bottom face, pushed straight up or down; the last branch does
            // the same for the left and right faces.
            from.x = placed->low.x + (placed->high.x - placed->low.x) * unit(random);
            out = {0.0f, sy};
        } else {
            from.y = placed->low.y + (placed->high.y - placed->low.y) * unit(random);
            out = {sx, 0.0f};
        }
        const b2Vec2 edge = from + (reach + off) * out;
        const bool exact = shapesOverlap(round, at(edge.x, edge.y), square, at(boxAt.x, boxAt.y));
        overlapping += exact;
        // An empty result means too close to call, which is allowed; an answer that is given must
        // match the exact one.
        if (const std::optional<bool> quick = circleMeetsAxisBox(edge, round.m_radius, *placed)) {
            ++answered;
            ASSERT_EQ(*quick, exact) << "circle at " << edge.x << "," << edge.y << " box at " << boxAt.x << ","
                                     << boxAt.y;
        }
    }
    EXPECT_GT(overlapping, cases / 5);
    EXPECT_LT(overlapping, cases * 4 / 5);
    // Without this floor a quick test that always declined would pass. At least 16000 of the 20000
    // cases must be answered.
    EXPECT_GT(answered, cases * 4 / 5);
}

TEST(ShapeOverlapTest, OnlyUnturnedBoxesAlongTheAxesTakeTheQuickTest) {
    // A box shifted within its body still qualifies, since only turning takes its sides off the
    // axes.
    EXPECT_TRUE(axisBoxOf(box(0.5f, 0.25f, {0.1f, 0.0f})));
    EXPECT_FALSE(axisBoxOf(box(0.5f, 0.25f, {0.0f, 0.0f}, 0.3f)));
    EXPECT_FALSE(axisBoxOf(circle(0.5f)));
    const std::optional<AxisBox> own = axisBoxOf(box(0.5f, 0.25f));
    ASSERT_TRUE(own);
    // The shape itself is unturned, but a turned body tilts it in the world, so the placing step
    // must decline.
    EXPECT_FALSE(placedAxisBox(*own, at(1.0f, 2.0f, 0.2f)));
    const std::optional<AxisBox> placed = placedAxisBox(*own, at(1.0f, 2.0f));
    ASSERT_TRUE(placed);
    // The bounds are the bare box without Box2D's skin: 1 - 0.5 = 0.5 on the left and 2 + 0.25 =
    // 2.25 on top.
    EXPECT_FLOAT_EQ(placed->low.x, 0.5f);
    EXPECT_FLOAT_EQ(placed->high.y, 2.25f);
    // This checks that the optional is empty, not that the answer is no: a NaN position gets no
    // quick answer at all.
    EXPECT_FALSE(circleMeetsAxisBox({NAN, 0.0f}, 0.5f, *placed));
}

}  // namespace
}  // namespace engine
