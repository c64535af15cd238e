#include <gtest/gtest.h>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cmath>
#include <random>

#include "engine/physics/ShapeOverlap.h"

namespace engine {
namespace {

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
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    if (std::abs(output.distance - 10.0f * b2_epsilon) < 1e-4f) return;
    const bool expected = b2TestOverlap(&a, 0, &b, 0, xfA, xfB);
    EXPECT_EQ(shapesOverlap(a, xfA, b, xfB), expected) << "distance " << output.distance;
    EXPECT_EQ(shapesOverlap(b, xfB, a, xfA), expected) << "distance " << output.distance;
}

TEST(ShapeOverlapTest, ACircleMeetsACircleOrABoxExactlyAsBox2DSays) {
    std::mt19937 random(20);
    std::uniform_real_distribution<float> place(-2.0f, 2.0f);
    std::uniform_real_distribution<float> size(0.05f, 1.2f);
    std::uniform_real_distribution<float> turn(-3.2f, 3.2f);
    int overlapping = 0;
    for (int k = 0; k < 4000; ++k) {
        const b2CircleShape round = circle(size(random), {place(random) * 0.2f, place(random) * 0.2f});
        const b2Transform xfRound = at(place(random), place(random), turn(random));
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
    EXPECT_LT(overlapping, 3200);
}

TEST(ShapeOverlapTest, TouchingAndInsideCountAsOverlapping) {
    const b2PolygonShape square = box(0.5f, 0.5f);
    const b2CircleShape round = circle(0.5f);
    // Inside, on an edge, at a corner (square's skin included), and just apart.
    EXPECT_TRUE(shapesOverlap(round, at(0.1f, 0.1f), square, at(0, 0)));
    EXPECT_TRUE(shapesOverlap(round, at(1.0f + b2_polygonRadius, 0), square, at(0, 0)));
    const float corner = 0.5f + (0.5f + b2_polygonRadius) / std::sqrt(2.0f) - 1e-4f;
    EXPECT_TRUE(shapesOverlap(round, at(corner, corner), square, at(0, 0)));
    EXPECT_FALSE(shapesOverlap(round, at(corner + 1e-3f, corner + 1e-3f), square, at(0, 0)));
    EXPECT_FALSE(shapesOverlap(round, at(1.02f, 0), square, at(0, 0)));
    EXPECT_TRUE(shapesOverlap(round, at(0, 0), circle(0.5f), at(1.0f, 0)));
    EXPECT_FALSE(shapesOverlap(round, at(0, 0), circle(0.5f), at(1.001f, 0)));
}

TEST(ShapeOverlapTest, TwoBoxesAreLeftToBox2D) {
    const b2PolygonShape a = box(0.5f, 0.5f);
    const b2PolygonShape b = box(0.5f, 0.5f);
    EXPECT_TRUE(shapesOverlap(a, at(0, 0), b, at(0.9f, 0.2f, 0.3f)));
    EXPECT_FALSE(shapesOverlap(a, at(0, 0), b, at(2.0f, 0)));
}

}  // namespace
}  // namespace engine
