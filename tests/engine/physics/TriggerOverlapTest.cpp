/*
 * The test flies trigger circles through a crowd of solid bodies and keeps its own set of touching
 * pairs, fed only by enter and exit events. After every step it rebuilds each shape from the
 * stored definitions and the world's positions, and asks shapesOverlap whether the pair meets. The
 * set and the geometry must agree, apart from pairs too near touching to call. User values link
 * events to entries in the two lists, with one bit marking the shots.
 */
#include <gtest/gtest.h>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cmath>
#include <numbers>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeOverlap.h"

namespace engine {
namespace {

// Used both as the world's fixed step and as the frame time, so each call to step is meant to run
// one sub-step and the check follows it directly.
constexpr float kStep = 1.0f / 60.0f;
// Bit 20 lies far above the indices of the 62 solids and 80 shots, so it can be added and removed
// without touching the index.
constexpr std::uint64_t kShotMark = 1u << 20;

// A solver body of the crowd, as the test itself knows it.
struct Solid {
    BodyHandle body;
    ColliderDef collider;
    float angle = 0.0f;  // radians, as the world turns it
};

// The position is read live, but the angle comes from the caller: these bodies have fixed rotation
// and keep the angle they started with.
b2Transform placeOf(const PhysicsWorld& world, BodyHandle body, float angle) {
    b2Transform xf;
    const PhysicsVec2 p = world.position(body);
    xf.Set({p.x, p.y}, angle);
    return xf;
}

// Whether two shapes are so near touching that a rounding may tip the answer.
bool withinAHair(const b2Shape& a, const b2Transform& xfA, const b2Shape& b, const b2Transform& xfB) {
    b2DistanceInput input;
    input.proxyA.Set(&a, 0);
    input.proxyB.Set(&b, 0);
    input.transformA = xfA;
    input.transformB = xfB;
    // Radii are left out here and subtracted at the end, so an overlapping pair gives a negative
    // gap. A circle of radius 0.5 whose centre is 0.3 outside a box gives about -0.2, clearly not
    // a near touch.
    input.useRadii = false;
    b2SimplexCache cache;
    // An empty cache makes b2Distance start afresh instead of reading uninitialised indices.
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    return std::abs(output.distance - a.m_radius - b.m_radius) < 1e-4f;
}

// Shots flying through a crowd of boxes and circles (turned and unturned,
// fixed and moving, one far off and one long like the ground) touch, after
// every step, exactly the solver colliders they overlap, by the trigger
// events they get.
TEST(TriggerOverlapTest, ShotsTouchExactlyTheCollidersTheyOverlap) {
    PhysicsSettings settings;
    settings.gravity = {0.0f, 0.0f};
    settings.fixedStep = kStep;
    PhysicsWorld world(settings);
    // With shots ignoring each other, each contact of a shot has a solid on the other side, which
    // the event handler relies on.
    world.setLayersMeet("Shot", "Shot", false);
    std::mt19937 random(36);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float degreesPerRadian = 180.0f / std::numbers::pi_v<float>;

    std::vector<Solid> solids;
    // Creates the body and keeps its collider definition and angle, from which the checking loop
    // rebuilds the shape later.
    auto addSolid = [&](BodyType type, PhysicsVec2 at, float degrees, const ColliderDef& collider, PhysicsVec2 v) {
        BodyDef def;
        def.type = type;
        def.layer = "Fighter";
        def.position = at;
        def.rotationDegrees = degrees;
        def.velocity = v;
        def.fixedRotation = true;
        // Read before the push at the end, so the value equals the solid's index in the list.
        def.userValue = solids.size();
        Solid solid{world.createBody(def), collider, degrees / degreesPerRadian};
        world.addCollider(solid.body, collider);
        solids.push_back(solid);
    };
    ColliderDef ground;
    ground.size = {200.0f, 1.0f};
    // The ground spans x from -50 to 150 with its top at -0.7. Shots start as low as -1, so some
    // touch it from the beginning.
    addSolid(BodyType::Static, {50.0f, -1.2f}, 0.0f, ground, {});
    ColliderDef farOff;
    // Far beyond the reach of the shots, which start within x 0 to 20 and fly at most 3 units a
    // second for two seconds.
    addSolid(BodyType::Static, {6000.0f, 0.0f}, 0.0f, farOff, {});
    for (int i = 0; i < 60; ++i) {
        ColliderDef c;
        if (i % 7 == 0) {
            c.shape = ColliderShape::Circle;
            c.radius = 0.2f + 0.5f * unit(random);
        } else {
            c.size = {0.3f + unit(random), 0.3f + 1.5f * unit(random)};
        }
        // An offset collider shows whether the overlap test uses the collider's place rather than
        // the body's.
        if (i % 5 == 0) c.offset = {0.2f * unit(random), 0.1f};
        const float degrees = i % 6 == 0 ? 90.0f * unit(random) : 0.0f;
        // A third of the crowd stands still; the others drift and may push each other, so their
        // positions must be read again after each step.
        const BodyType type = i % 3 == 0 ? BodyType::Static : BodyType::Dynamic;
        const PhysicsVec2 v{unit(random) - 0.5f, unit(random) - 0.5f};
        addSolid(type, {5.0f + 10.0f * unit(random), 3.0f * unit(random)}, degrees, c, v);
    }
    struct Shot {
        BodyHandle body;
        float radius;
    };
    std::vector<Shot> shots;
    for (int i = 0; i < 80; ++i) {
        BodyDef def;
        def.layer = "Shot";
        def.gravityScale = 0.0f;
        def.fixedRotation = true;
        def.position = {20.0f * unit(random), 5.0f * unit(random) - 1.0f};
        def.velocity = {6.0f * (unit(random) - 0.5f), 2.0f * (unit(random) - 0.5f)};
        // The low bits hold the shot's index and the mark tells the handler which side of an event
        // is the shot.
        def.userValue = kShotMark | shots.size();
        ColliderDef c;
        c.shape = ColliderShape::Circle;
        c.radius = 0.1f + 0.6f * unit(random);
        c.trigger = true;
        shots.push_back({world.createBody(def), c.radius});
        world.addCollider(shots.back().body, c);
    }

    std::set<std::pair<std::uint64_t, std::uint64_t>> touching;  // (shot, solid)
    auto onContact = [&](const ContactEvent& e) {
        const bool aIsShot = (e.userA & kShotMark) != 0;
        // Either side may be the shot, so the marked one is picked first and then stripped of its
        // mark to give the index.
        const std::uint64_t shot = (aIsShot ? e.userA : e.userB) & ~kShotMark;
        const std::uint64_t solid = aIsShot ? e.userB : e.userA;
        if (e.kind == ContactKind::TriggerEnter) {
            // Inserting fails if the pair is already there, so a second enter without an exit
            // between them is caught.
            EXPECT_TRUE(touching.insert({shot, solid}).second);
        } else if (e.kind == ContactKind::TriggerExit) {
            // Exactly one pair must go; an exit that no enter came before would erase none.
            EXPECT_EQ(touching.erase({shot, solid}), 1u);
        }
    };
    int overlaps = 0;
    int checked = 0;
    for (int step = 0; step < 120; ++step) {
        world.step(kStep, onContact);
        for (std::size_t s = 0; s < shots.size(); ++s) {
            b2CircleShape round;
            round.m_radius = shots[s].radius;
            const b2Transform xfShot = placeOf(world, shots[s].body, 0.0f);
            for (std::size_t k = 0; k < solids.size(); ++k) {
                const Solid& solid = solids[k];
                b2PolygonShape box;
                b2CircleShape circle;
                // Both shapes live on the stack for this pass, and the pointer selects the one
                // that gets filled in.
                const b2Shape* shape = &box;
                if (solid.collider.shape == ColliderShape::Box) {
                    box.SetAsBox(solid.collider.size.x * 0.5f, solid.collider.size.y * 0.5f,
                                 {solid.collider.offset.x, solid.collider.offset.y}, 0.0f);
                } else {
                    circle.m_radius = solid.collider.radius;
                    circle.m_p = {solid.collider.offset.x, solid.collider.offset.y};
                    shape = &circle;
                }
                const b2Transform xfSolid = placeOf(world, solid.body, solid.angle);
                // Close to touching, the world and this test may round differently, so such pairs
                // are neither compared nor counted.
                if (withinAHair(round, xfShot, *shape, xfSolid)) continue;
                const bool expected = shapesOverlap(round, xfShot, *shape, xfSolid);
                // A missing enter, a missing exit and an event for a pair that is apart all show
                // up here, at the step where they happen.
                ASSERT_EQ(touching.contains({s, k}), expected) << "shot " << s << " solid " << k << " step " << step;
                overlaps += expected;
                ++checked;
            }
        }
    }
    // The crowd was met often, and nearly every pair was checked.
    EXPECT_GT(overlaps, 3000);
    // 120 steps x 80 shots x 62 solids make 595200 pairs, of which more than nine tenths must have
    // been compared. The 62 are the crowd of 60 plus the ground and the far box.
    EXPECT_GT(checked, 120 * 80 * 62 * 9 / 10);
}

}  // namespace
}  // namespace engine
