#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/ShapeOverlap.h"

namespace engine {

namespace {

constexpr float kMinBoxSide = 0.01f;
constexpr float kMinRadius = 0.005f;
constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;
// A frame of exactly n sub-steps must run n of them despite rounding.
constexpr double kStepTolerance = 1e-4;

b2Vec2 toB2(PhysicsVec2 v) { return {v.x, v.y}; }
PhysicsVec2 fromB2(const b2Vec2& v) { return {v.x, v.y}; }

b2BodyType toB2(BodyType type) {
    switch (type) {
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

BodyType fromB2(b2BodyType type) {
    switch (type) {
        case b2_staticBody:
            return BodyType::Static;
        case b2_kinematicBody:
            return BodyType::Kinematic;
        case b2_dynamicBody:
            break;
    }
    return BodyType::Dynamic;
}

bool finite(PhysicsVec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

ColliderDef sanitised(ColliderDef def) {
    const bool tooSmall = def.shape == ColliderShape::Box
                              ? !(def.size.x >= kMinBoxSide && def.size.y >= kMinBoxSide)
                              : !(def.radius >= kMinRadius);
    if (tooSmall) Log::write("physics: collider size raised to the smallest allowed");
    // Written as !(x >= min) so a NaN is caught too.
    if (!(def.size.x >= kMinBoxSide) || !std::isfinite(def.size.x)) def.size.x = kMinBoxSide;
    if (!(def.size.y >= kMinBoxSide) || !std::isfinite(def.size.y)) def.size.y = kMinBoxSide;
    if (!(def.radius >= kMinRadius) || !std::isfinite(def.radius)) def.radius = kMinRadius;
    if (!finite(def.offset)) def.offset = {};
    return def;
}

struct BodySlot {
    b2Body* body = nullptr;
    std::uint32_t generation = 0;
    bool alive = false;
    int layer = 0;
    std::uint64_t user = 0;
    float mass = 1.0f;
    PhysicsVec2 frameForce;  // added this frame
    PhysicsVec2 forceTime;   // force x game seconds, since the last sub-step
    PhysicsVec2 stepForce;   // what a trigger-only body feels this sub-step
    bool forced = false;     // listed in Impl::forced
    bool enabled = true;     // as the caller set it
    // A dynamic body whose colliders are all triggers is moved and overlap-tested
    // by the world itself, its solver body kept switched off: shots then cost no
    // island, no broad-phase churn and no shot-against-shot pair checks.
    bool triggerOnly = false;
    // Where a trigger-only body is. The world moves it here every sub-step
    // and tells the solver body only before the library next reads it there
    // (a new shape, a new mass, a return to the solver): a placement costs
    // the library a sine, a cosine and a walk over its shapes.
    b2Transform place{b2Vec2(0.0f, 0.0f), b2Rot(0.0f)};
    float angle = 0.0f;
    bool placeAhead = false;  // the solver body still stands where it was
    std::vector<std::uint32_t> colliders;
};

struct ColliderSlot {
    b2Fixture* fixture = nullptr;
    std::uint32_t generation = 0;
    bool alive = false;
    std::uint32_t body = 0;
    ColliderDef def;
    std::optional<AxisBox> ownBox;         // a box along its body's axes, for the quick overlap test
    std::vector<ColliderHandle> touching;  // trigger-only bodies: what it overlaps, by id
    std::vector<ColliderHandle> found;     // and what its last overlap pass found, in the order found
};

}  // namespace

struct PhysicsWorld::Impl : b2ContactListener {
    explicit Impl(const PhysicsSettings& s) : settings(s), world(toB2(s.gravity)) {
        if (!(settings.fixedStep > 0.0f) || !std::isfinite(settings.fixedStep))
            settings.fixedStep = 1.0f / 60.0f;
        if (settings.maxStepsPerFrame < 1) settings.maxStepsPerFrame = 1;
        world.SetContactListener(this);
        world.SetContinuousPhysics(settings.continuousCollision);
    }

    PhysicsSettings settings;
    b2World world;
    CollisionLayers layers;
    ContactTracker tracker;
    std::vector<BodySlot> bodies;
    std::vector<std::uint32_t> freeBodies;
    std::vector<ColliderSlot> colliders;
    std::vector<std::uint32_t> freeColliders;
    std::vector<std::uint32_t> forced;         // bodies with a pending frame force
    std::vector<std::uint32_t> doomed;         // dead bodies still in the solver
    // Bodies moved by the world itself, in creation order. One that leaves is
    // only marked (its triggerOnly turns false); the list closes up before it
    // is next walked or added to, so the shots ending in a frame cost one pass.
    std::vector<std::uint32_t> triggerBodies;
    bool triggerListStale = false;
    std::vector<std::uint32_t> overlapIds;     // scratch for the overlap pass
    std::vector<b2AABB> overlapBoxes;
    std::vector<std::vector<ColliderHandle>> overlapFound;
    std::vector<std::size_t> overlapByLayer[CollisionLayers::kMaxLayers];
    std::vector<ContactEvent> queue;
    std::vector<ContactTracker::Change> changes;  // scratch
    double accumulator = 0.0;
    double forceSeconds = 0.0;                 // game time the pending frame forces cover
    std::uint32_t rebuilding = UINT32_MAX;     // collider whose shape is being rebuilt
    std::uint32_t switchingBody = UINT32_MAX;  // body moving into or out of the solver
    std::size_t liveBodies = 0;
    bool stepping = false;

    // --- lookup -----------------------------------------------------------

    BodySlot* body(BodyHandle h) {
        if (h.id >= bodies.size()) return nullptr;
        BodySlot& slot = bodies[h.id];
        return slot.alive && slot.generation == h.generation ? &slot : nullptr;
    }
    const BodySlot* body(BodyHandle h) const { return const_cast<Impl*>(this)->body(h); }

    ColliderSlot* collider(ColliderHandle h) {
        if (h.id >= colliders.size()) return nullptr;
        ColliderSlot& slot = colliders[h.id];
        return slot.alive && slot.generation == h.generation ? &slot : nullptr;
    }
    const ColliderSlot* collider(ColliderHandle h) const { return const_cast<Impl*>(this)->collider(h); }

    BodyHandle bodyHandle(std::uint32_t id) const { return {id, bodies[id].generation}; }
    ColliderHandle colliderHandle(std::uint32_t id) const { return {id, colliders[id].generation}; }
    // The library offers user data only through a non-const fixture; reading it changes nothing.
    static std::uint32_t colliderId(const b2Fixture* f) {
        return static_cast<std::uint32_t>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
    }

    // --- trigger-only places -----------------------------------------------

    // The solver body, first put where the world has moved it.
    static b2Body* solverBody(BodySlot& slot) {
        if (slot.placeAhead) {
            slot.body->SetTransform(slot.place.p, slot.angle);
            slot.placeAhead = false;
        }
        return slot.body;
    }
    static void takePlace(BodySlot& slot) {
        slot.place = slot.body->GetTransform();
        slot.angle = slot.body->GetAngle();
        slot.placeAhead = false;
    }
    static const b2Transform& placeOf(const BodySlot& slot) {
        return slot.triggerOnly ? slot.place : slot.body->GetTransform();
    }
    static float angleOf(const BodySlot& slot) { return slot.triggerOnly ? slot.angle : slot.body->GetAngle(); }
    const b2Transform& placeOf(const b2Fixture& f) const { return placeOf(bodies[colliders[colliderId(&f)].body]); }

    // --- mass and filters ---------------------------------------------------

    // The body weighs what it was told, whatever its colliders' areas; the
    // colliders only shape the rotational inertia and the centre of mass.
    void applyMass(BodySlot& slot) {
        b2Body* b = solverBody(slot);
        if (b->GetType() != b2_dynamicBody) return;
        b->ResetMassData();
        b2MassData data;
        b->GetMassData(&data);
        if (data.mass > 0.0f) {
            data.I *= slot.mass / data.mass;
        } else {
            data.center.SetZero();
            data.I = 0.0f;
        }
        data.mass = slot.mass;
        b->SetMassData(&data);
    }

    b2Filter filterFor(int layer) const {
        b2Filter filter;
        filter.categoryBits = layers.categoryBits(layer);
        filter.maskBits = layers.maskBits(layer);
        return filter;
    }

    void refilter(BodySlot& slot) {
        const b2Filter filter = filterFor(slot.layer);
        for (const std::uint32_t c : slot.colliders) colliders[c].fixture->SetFilterData(filter);
    }

    void refilterAll() {
        for (BodySlot& slot : bodies) {
            if (slot.alive) refilter(slot);
        }
    }

    // --- fixtures -----------------------------------------------------------

    b2Fixture* makeFixture(BodySlot& slot, std::uint32_t colliderId, const ColliderDef& def) {
        b2PolygonShape box;
        b2CircleShape circle;
        b2FixtureDef fd;
        if (def.shape == ColliderShape::Box) {
            box.SetAsBox(def.size.x * 0.5f, def.size.y * 0.5f, toB2(def.offset), 0.0f);
            fd.shape = &box;
        } else {
            circle.m_p = toB2(def.offset);
            circle.m_radius = def.radius;
            fd.shape = &circle;
        }
        fd.density = 1.0f;
        fd.friction = def.friction;
        fd.restitution = def.bounciness;
        fd.isSensor = def.trigger;
        fd.filter = filterFor(slot.layer);
        fd.userData.pointer = colliderId;
        return solverBody(slot)->CreateFixture(&fd);
    }

    // The contacts of the old shape are held, not ended, and settle after the
    // next sub-step against whatever the new shape touches.
    void rebuild(ColliderSlot& c, const ColliderDef& def) {
        BodySlot& owner = bodies[c.body];
        const auto id = static_cast<std::uint32_t>(&c - colliders.data());
        rebuilding = id;
        solverBody(owner)->DestroyFixture(c.fixture);
        rebuilding = UINT32_MAX;
        c.def = sanitised(def);
        c.fixture = makeFixture(owner, id, c.def);
        c.ownBox = axisBoxOf(*c.fixture->GetShape());
        applyMass(owner);
        owner.body->SetAwake(true);
        updateRepresentation(c.body);
    }

    // --- contacts -----------------------------------------------------------

    void queueChanges() {
        for (const ContactTracker::Change& change : changes) {
            const ColliderSlot& ca = colliders[change.a.id];
            const ColliderSlot& cb = colliders[change.b.id];
            ContactEvent e;
            e.kind = change.kind;
            e.colliderA = change.a;
            e.colliderB = change.b;
            e.bodyA = bodyHandle(ca.body);
            e.bodyB = bodyHandle(cb.body);
            e.userA = bodies[ca.body].user;
            e.userB = bodies[cb.body].user;
            queue.push_back(e);
        }
        changes.clear();
    }

    void BeginContact(b2Contact* contact) override {
        const b2Fixture* fa = contact->GetFixtureA();
        const b2Fixture* fb = contact->GetFixtureB();
        tracker.began(colliderHandle(colliderId(fa)), colliderHandle(colliderId(fb)),
                      fa->IsSensor() || fb->IsSensor(), changes);
        queueChanges();
    }

    void EndContact(b2Contact* contact) override {
        const std::uint32_t a = colliderId(contact->GetFixtureA());
        const std::uint32_t b = colliderId(contact->GetFixtureB());
        auto reason = ContactTracker::EndReason::Separated;
        if (!colliders[a].alive || !colliders[b].alive) {
            reason = ContactTracker::EndReason::Removed;
        } else if (a == rebuilding || b == rebuilding || colliders[a].body == switchingBody ||
                   colliders[b].body == switchingBody) {
            reason = ContactTracker::EndReason::Rebuilding;
        }
        tracker.ended(colliderHandle(a), colliderHandle(b), reason, changes);
        queueChanges();
    }

    bool deliverable(const ContactEvent& e) const {
        return body(e.bodyA) && body(e.bodyB) && collider(e.colliderA) && collider(e.colliderB);
    }

    void dispatch(const ContactHandler& onContact) {
        // Handlers may queue more (a switched-off body's exits): those go out in this pass too.
        for (std::size_t i = 0; i < queue.size(); ++i) {
            const ContactEvent e = queue[i];
            if (onContact && deliverable(e)) onContact(e);
        }
        queue.clear();
    }

    // --- removal ------------------------------------------------------------

    void freeCollider(std::uint32_t id) {
        ColliderSlot& c = colliders[id];
        tracker.forget(colliderHandle(id));
        c.fixture = nullptr;
        c.alive = false;
        c.touching.clear();
        c.found.clear();
        freeColliders.push_back(id);
    }

    void removeFromSolver(std::uint32_t id) {
        BodySlot& slot = bodies[id];
        if (slot.triggerOnly) {
            for (const std::uint32_t c : slot.colliders) endOverlaps(c, ContactTracker::EndReason::Removed);
            slot.triggerOnly = false;
            triggerListStale = true;
        }
        world.DestroyBody(slot.body);  // ends its contacts: silent, both sides are dead
        for (const std::uint32_t c : slot.colliders) freeCollider(c);
        slot.colliders.clear();
        slot.body = nullptr;
        freeBodies.push_back(id);
    }

    void removeDoomed() {
        for (const std::uint32_t id : doomed) removeFromSolver(id);
        doomed.clear();
    }

    // --- trigger-only bodies -----------------------------------------------

    bool wantsTriggerOnly(const BodySlot& slot) const {
        if (slot.body->GetType() != b2_dynamicBody || slot.colliders.empty()) return false;
        for (const std::uint32_t c : slot.colliders) {
            if (!colliders[c].def.trigger) return false;
        }
        return true;
    }

    // Ends every overlap a trigger-only collider holds.
    void endOverlaps(std::uint32_t id, ContactTracker::EndReason reason) {
        ColliderSlot& c = colliders[id];
        for (const ColliderHandle other : c.touching) {
            const auto why = collider(other) ? reason : ContactTracker::EndReason::Removed;
            tracker.ended(colliderHandle(id), other, why, changes);
        }
        c.touching.clear();
        c.found.clear();
        queueChanges();
    }

    std::vector<std::uint32_t>& liveTriggerBodies() {
        if (triggerListStale) {
            std::erase_if(triggerBodies, [this](std::uint32_t id) { return !bodies[id].triggerOnly; });
            triggerListStale = false;
        }
        return triggerBodies;
    }

    // Moves a body into or out of the solver as its colliders change. Its
    // contacts are held across the move and settle after the next sub-step.
    void updateRepresentation(std::uint32_t id) {
        BodySlot& slot = bodies[id];
        const bool wanted = wantsTriggerOnly(slot);
        if (wanted == slot.triggerOnly) return;
        if (wanted) {
            switchingBody = id;
            slot.body->SetEnabled(false);
            switchingBody = UINT32_MAX;
            liveTriggerBodies().push_back(id);
            takePlace(slot);
        } else {
            solverBody(slot);
            for (const std::uint32_t c : slot.colliders)
                endOverlaps(c, ContactTracker::EndReason::Rebuilding);
            triggerListStale = true;
            if (slot.enabled) {
                slot.body->SetEnabled(true);
                slot.body->SetAwake(true);
            }
        }
        slot.triggerOnly = wanted;
    }

    // The solver's own integration, for bodies outside it: gravity and force,
    // then drag, then the move, with the same cap on the distance per step.
    void integrateTriggerBodies(float h) {
        const b2Vec2 gravity = world.GetGravity();
        BodySlot* moved = nullptr;
        for (const std::uint32_t id : liveTriggerBodies()) {
            BodySlot& slot = bodies[id];
            if (!slot.enabled) continue;
            b2Body* b = slot.body;
            b2Vec2 v = b->GetLinearVelocity();
            v += h * (b->GetGravityScale() * gravity + (1.0f / slot.mass) * toB2(slot.stepForce));
            v *= 1.0f / (1.0f + h * b->GetLinearDamping());
            const b2Vec2 move = h * v;
            if (b2Dot(move, move) > b2_maxTranslation * b2_maxTranslation)
                v *= b2_maxTranslation / move.Length();
            float w = b->IsFixedRotation() ? 0.0f : b->GetAngularVelocity();
            w *= 1.0f / (1.0f + h * b->GetAngularDamping());
            b->SetLinearVelocity(v);
            b->SetAngularVelocity(w);
            const float angle = slot.angle + h * w;
            // The same rotation the library would make of it: worked out again only when it turns.
            if (std::bit_cast<std::uint32_t>(angle) != std::bit_cast<std::uint32_t>(slot.angle))
                slot.place.q.Set(angle);
            slot.place.p = slot.place.p + h * v;
            slot.angle = angle;
            slot.placeAhead = true;
            slot.stepForce = {};
            moved = &slot;
        }
        // A placed body makes the library look for new pairs at the start of
        // its next step, whatever else moved; one placement keeps that so.
        if (moved) solverBody(*moved);
    }

    static bool filtersMeet(const b2Filter& a, const b2Filter& b) {
        return (a.maskBits & b.categoryBits) != 0 && (a.categoryBits & b.maskBits) != 0;
    }

    // The solver's colliders as the overlap pass sees them: exact boxes grown
    // by kBoxMargin, far more than the exact test's tolerance, so no pair it
    // accepts is left out. They are filed in a grid of square cells over the
    // area they cover, so a trigger looks only at boxes near it (fighters
    // crowd together along one line); the few long ones (the ground) are
    // tried against every trigger.
    struct SolverBox {
        b2AABB box;
        const b2Fixture* fixture = nullptr;
        const b2Body* body = nullptr;
        ColliderHandle handle;
        b2Filter filter;
        std::optional<AxisBox> axis;  // most fighters: the quick test can answer
        std::uint32_t seen = 0;       // the last query that looked at it
    };
    struct BoxGrid {
        static constexpr float kBoxMargin = 0.01f;
        static constexpr float kCell = 1.0f;     // about a small fighter
        static constexpr float kLongest = 8.0f;  // longer boxes are tried against every trigger
        static constexpr int kMaxCells = 4096;   // cells grow when the boxes spread further
        std::vector<SolverBox> boxes;
        std::vector<SolverBox> wide;
        // Per cell, row by row, where its boxes begin in `filed`; one more at
        // the end. A run of cells in a row is one run of `filed`.
        std::vector<std::uint32_t> start;
        std::vector<std::uint32_t> filed;
        std::vector<std::uint32_t> cursor;  // scratch for filing
        b2Vec2 origin{0.0f, 0.0f};
        b2Vec2 end{0.0f, 0.0f};
        float cell = kCell;
        int width = 0;  // in cells; 0: no box in the grid
        int height = 0;
        std::uint32_t query = 0;

        // Clamped as floats first: a box reaching far outside must not overflow the conversion.
        int column(float x) const {
            return static_cast<int>(std::clamp((x - origin.x) / cell, 0.0f, static_cast<float>(width - 1)));
        }
        int row(float y) const {
            return static_cast<int>(std::clamp((y - origin.y) / cell, 0.0f, static_cast<float>(height - 1)));
        }
    };
    BoxGrid grid;

    // A trigger collider looking for what it overlaps.
    struct TriggerQuery {
        const b2Fixture* fixture = nullptr;
        const b2Body* body = nullptr;
        const b2Transform* place = nullptr;  // of its body
        b2AABB box;
        b2Filter filter;
        bool round = false;  // a circle, as the quick test takes it
        QuickCircle circle;
    };

    static bool finiteBox(const b2AABB& box) {
        return std::isfinite(box.lowerBound.x) && std::isfinite(box.lowerBound.y) &&
               std::isfinite(box.upperBound.x) && std::isfinite(box.upperBound.y);
    }

    // Every collider of a body in the solver (enabled bodies only, as the
    // library's own broad phase holds them), where it is now.
    void gatherSolverBoxes() {
        BoxGrid& g = grid;
        g.boxes.clear();
        g.wide.clear();
        g.query = 0;
        const b2Vec2 margin(BoxGrid::kBoxMargin, BoxGrid::kBoxMargin);
        for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
            if (!b->IsEnabled()) continue;
            for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                SolverBox entry;
                entry.fixture = f;
                entry.body = b;
                const std::uint32_t id = colliderId(f);
                entry.handle = colliderHandle(id);
                entry.filter = f->GetFilterData();
                if (const std::optional<AxisBox>& own = colliders[id].ownBox)
                    entry.axis = placedAxisBox(*own, b->GetTransform());
                if (entry.axis) {
                    // The library's own box of it, skin and all.
                    const b2Vec2 skin(entry.axis->skin, entry.axis->skin);
                    entry.box.lowerBound = entry.axis->low - skin;
                    entry.box.upperBound = entry.axis->high + skin;
                } else {
                    f->GetShape()->ComputeAABB(&entry.box, b->GetTransform(), 0);
                }
                entry.box.lowerBound -= margin;
                entry.box.upperBound += margin;
                const b2Vec2 size = entry.box.upperBound - entry.box.lowerBound;
                // Written so that a box with a non-finite side counts as long.
                const bool small = size.x <= BoxGrid::kLongest && size.y <= BoxGrid::kLongest;
                (small ? g.boxes : g.wide).push_back(entry);
            }
        }
        g.width = 0;
        g.height = 0;
        if (g.boxes.empty()) return;
        g.origin = g.boxes.front().box.lowerBound;
        g.end = g.boxes.front().box.upperBound;
        for (const SolverBox& e : g.boxes) {
            g.origin = b2Min(g.origin, e.box.lowerBound);
            g.end = b2Max(g.end, e.box.upperBound);
        }
        g.cell = BoxGrid::kCell;
        for (;;) {
            g.width = static_cast<int>((g.end.x - g.origin.x) / g.cell) + 1;
            g.height = static_cast<int>((g.end.y - g.origin.y) / g.cell) + 1;
            if (static_cast<long long>(g.width) * g.height <= BoxGrid::kMaxCells) break;
            g.cell *= 2.0f;
        }
        const auto cells = static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height);
        g.start.assign(cells + 1, 0);
        for (const SolverBox& e : g.boxes) {
            const int x0 = g.column(e.box.lowerBound.x);
            const int x1 = g.column(e.box.upperBound.x);
            const int y1 = g.row(e.box.upperBound.y);
            for (int y = g.row(e.box.lowerBound.y); y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) ++g.start[static_cast<std::size_t>(y * g.width + x) + 1];
            }
        }
        for (std::size_t i = 1; i <= cells; ++i) g.start[i] += g.start[i - 1];
        g.filed.resize(g.start[cells]);
        g.cursor.assign(g.start.begin(), g.start.end() - 1);
        for (std::size_t i = 0; i < g.boxes.size(); ++i) {
            const b2AABB& box = g.boxes[i].box;
            const int x0 = g.column(box.lowerBound.x);
            const int x1 = g.column(box.upperBound.x);
            const int y1 = g.row(box.upperBound.y);
            for (int y = g.row(box.lowerBound.y); y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x)
                    g.filed[g.cursor[static_cast<std::size_t>(y * g.width + x)]++] = static_cast<std::uint32_t>(i);
            }
        }
    }

    // The solver colliders the trigger overlaps, into `found`.
    // Inlined into its one caller: it runs for every trigger every sub-step.
    [[gnu::always_inline]] void findSolverOverlaps(const TriggerQuery& q, std::vector<ColliderHandle>& found) {
        BoxGrid& g = grid;
        for (const SolverBox& wide : g.wide) {
            if (b2TestOverlap(wide.box, q.box)) reportSolverOverlap(q, wide, found);
        }
        if (g.width == 0) return;
        if (!finiteBox(q.box)) {
            // No cell holds it; the plain test decides against every box, as it would anywhere.
            for (const SolverBox& e : g.boxes) {
                if (b2TestOverlap(e.box, q.box)) reportSolverOverlap(q, e, found);
            }
            return;
        }
        if (q.box.upperBound.x < g.origin.x || q.box.upperBound.y < g.origin.y || q.box.lowerBound.x > g.end.x ||
            q.box.lowerBound.y > g.end.y) {
            return;
        }
        const std::uint32_t query = ++g.query;
        const int x0 = g.column(q.box.lowerBound.x);
        const int x1 = g.column(q.box.upperBound.x);
        const int y1 = g.row(q.box.upperBound.y);
        // Read through plain pointers: the marks written below are of the
        // same type as the cell table, which the compiler would otherwise
        // read again for every box.
        const std::uint32_t* const filed = g.filed.data();
        SolverBox* const boxes = g.boxes.data();
        const b2AABB box = q.box;
        for (int y = g.row(q.box.lowerBound.y); y <= y1; ++y) {
            const std::uint32_t* const cells = g.start.data() + static_cast<std::size_t>(y * g.width);
            const std::uint32_t* const end = filed + cells[x1 + 1];
            for (const std::uint32_t* k = filed + cells[x0]; k < end; ++k) {
                SolverBox& e = boxes[*k];
                if (e.seen == query) continue;
                e.seen = query;
                if (b2TestOverlap(e.box, box)) reportSolverOverlap(q, e, found);
            }
        }
    }

    void reportSolverOverlap(const TriggerQuery& q, const SolverBox& e, std::vector<ColliderHandle>& found) {
        if (e.body == q.body || !filtersMeet(q.filter, e.filter)) return;
        std::optional<bool> meets;
        if (q.round && e.axis) meets = circleMeetsAxisBox(q.circle, *e.axis);
        if (!meets) {
            meets = shapesOverlap(*q.fixture->GetShape(), *q.place, *e.fixture->GetShape(),
                                  e.fixture->GetBody()->GetTransform());
        }
        if (*meets) found.push_back(e.handle);
    }

    TriggerQuery triggerQuery(const b2Fixture& f, const b2Transform& place, const b2AABB& box) const {
        TriggerQuery q;
        q.fixture = &f;
        q.body = f.GetBody();
        q.place = &place;
        q.box = box;
        q.filter = f.GetFilterData();
        if (f.GetShape()->GetType() == b2Shape::e_circle) {
            const auto& circle = static_cast<const b2CircleShape&>(*f.GetShape());
            q.round = true;
            q.circle = quickCircle(b2Mul(place, circle.m_p), circle.m_radius);
        }
        return q;
    }

    // The box the library would give the shape at `place`, worked out here for a circle.
    static b2AABB boxOf(const b2Shape& shape, const b2Transform& place) {
        b2AABB box;
        if (shape.GetType() == b2Shape::e_circle) {
            const auto& circle = static_cast<const b2CircleShape&>(shape);
            const b2Vec2 p = place.p + b2Mul(place.q, circle.m_p);
            box.lowerBound.Set(p.x - circle.m_radius, p.y - circle.m_radius);
            box.upperBound.Set(p.x + circle.m_radius, p.y + circle.m_radius);
        } else {
            shape.ComputeAABB(&box, place, 0);
        }
        return box;
    }

    // After each sub-step: what every trigger-only collider overlaps now,
    // against the solver's colliders and against each other (a pair is found
    // from its lower collider id), turned into begins and ends.
    void detectTriggerOverlaps() {
        overlapIds.clear();
        overlapBoxes.clear();
        for (const std::uint32_t id : liveTriggerBodies()) {
            const b2Transform& place = bodies[id].place;
            for (const std::uint32_t c : bodies[id].colliders) {
                overlapIds.push_back(c);
                overlapBoxes.push_back(boxOf(*colliders[c].fixture->GetShape(), place));
            }
        }
        if (overlapFound.size() < overlapIds.size()) overlapFound.resize(overlapIds.size());

        gatherSolverBoxes();
        for (std::size_t i = 0; i < overlapIds.size(); ++i) {
            overlapFound[i].clear();
            const ColliderSlot& c = colliders[overlapIds[i]];
            const BodySlot& owner = bodies[c.body];
            if (!owner.enabled) continue;
            findSolverOverlaps(triggerQuery(*c.fixture, owner.place, overlapBoxes[i]), overlapFound[i]);
        }
        findTriggerPairs();

        for (std::size_t i = 0; i < overlapIds.size(); ++i) {
            settleOverlaps(overlapIds[i], overlapFound[i]);
        }
        queueChanges();
    }

    // Trigger-only colliders against each other, only for layers that meet
    // (shots against shots never even get this far).
    void findTriggerPairs() {
        for (auto& bucket : overlapByLayer) bucket.clear();
        for (std::size_t i = 0; i < overlapIds.size(); ++i) {
            const BodySlot& owner = bodies[colliders[overlapIds[i]].body];
            if (owner.enabled) overlapByLayer[owner.layer].push_back(i);
        }
        for (int la = 0; la < CollisionLayers::kMaxLayers; ++la) {
            for (int lb = la; lb < CollisionLayers::kMaxLayers; ++lb) {
                if (overlapByLayer[la].empty() || overlapByLayer[lb].empty() || !layers.meet(la, lb))
                    continue;
                const auto& first = overlapByLayer[la];
                const auto& second = overlapByLayer[lb];
                for (std::size_t x = 0; x < first.size(); ++x) {
                    for (std::size_t y = la == lb ? x + 1 : 0; y < second.size(); ++y)
                        testTriggerPair(first[x], second[y]);
                }
            }
        }
    }

    void testTriggerPair(std::size_t i, std::size_t j) {
        const b2Fixture* a = colliders[overlapIds[i]].fixture;
        const b2Fixture* b = colliders[overlapIds[j]].fixture;
        if (a->GetBody() == b->GetBody() || !b2TestOverlap(overlapBoxes[i], overlapBoxes[j])) return;
        if (!shapesOverlap(*a->GetShape(), placeOf(*a), *b->GetShape(), placeOf(*b))) {
            return;
        }
        const bool iLower = overlapIds[i] < overlapIds[j];
        overlapFound[iLower ? i : j].push_back(colliderHandle(overlapIds[iLower ? j : i]));
    }

    // By id, then generation: one comparison of the two packed together.
    static std::uint64_t handleOrder(ColliderHandle h) {
        return (static_cast<std::uint64_t>(h.id) << 32) | h.generation;
    }
    static bool handleLess(ColliderHandle a, ColliderHandle b) { return handleOrder(a) < handleOrder(b); }

    // Marks by collider id for settleOverlaps: the handle a pass marked, and
    // whether it is touched still.
    struct OverlapMark {
        std::uint32_t pass = 0;
        std::uint32_t generation = 0;
        bool kept = false;
    };
    std::vector<OverlapMark> marks;
    std::uint32_t markPass = 0;
    std::vector<ColliderHandle> newlyTouched;  // scratch
    std::vector<ColliderHandle> settled;       // scratch

    // Turns what trigger collider `id` overlaps now into begins and ends
    // against what it touched. Most sub-steps a trigger finds just what it
    // found before, in the same order (the grid keeps its boxes' order), and
    // that settles nothing; `now` is scratch and keeps the older list.
    void settleOverlaps(std::uint32_t id, std::vector<ColliderHandle>& now) {
        ColliderSlot& c = colliders[id];
        if (now == c.found) return;
        settleChangedOverlaps(id, c, now);
        c.found.swap(now);
    }

    // The same in handle order, as one sorted walk through both would: only
    // the newly touched are sorted, a few in a step.
    void settleChangedOverlaps(std::uint32_t id, ColliderSlot& c, const std::vector<ColliderHandle>& now) {
        if (marks.size() < colliders.size()) marks.resize(colliders.size());
        if (++markPass == 0) {
            std::fill(marks.begin(), marks.end(), OverlapMark{});
            markPass = 1;
        }
        for (const ColliderHandle h : c.touching) marks[h.id] = {markPass, h.generation, false};
        newlyTouched.clear();
        for (const ColliderHandle h : now) {
            OverlapMark& mark = marks[h.id];
            if (mark.pass == markPass && mark.generation == h.generation) {
                mark.kept = true;
            } else {
                newlyTouched.push_back(h);
            }
        }
        if (newlyTouched.empty() && now.size() == c.touching.size()) return;
        std::sort(newlyTouched.begin(), newlyTouched.end(), handleLess);
        const ColliderHandle self = colliderHandle(id);
        settled.clear();
        std::size_t j = 0;
        for (const ColliderHandle old : c.touching) {
            for (; j < newlyTouched.size() && handleLess(newlyTouched[j], old); ++j) {
                tracker.began(self, newlyTouched[j], true, changes);
                settled.push_back(newlyTouched[j]);
            }
            if (marks[old.id].kept) {
                settled.push_back(old);
                continue;
            }
            const auto why = collider(old) ? ContactTracker::EndReason::Separated : ContactTracker::EndReason::Removed;
            tracker.ended(self, old, why, changes);
        }
        for (; j < newlyTouched.size(); ++j) {
            tracker.began(self, newlyTouched[j], true, changes);
            settled.push_back(newlyTouched[j]);
        }
        c.touching.swap(settled);
    }

    // --- frame forces -------------------------------------------------------

    void collectFrameForces(double seconds) {
        const auto s = static_cast<float>(seconds);
        for (const std::uint32_t id : forced) {
            BodySlot& slot = bodies[id];
            slot.forceTime.x += slot.frameForce.x * s;
            slot.forceTime.y += slot.frameForce.y * s;
            slot.frameForce = {};
        }
        forceSeconds += seconds;
    }

    void dropFrameForces() {
        for (const std::uint32_t id : forced) bodies[id].frameForce = {};
    }

    // The mean force over the frames since the last sub-step.
    void applyFrameForces() {
        const auto over = static_cast<float>(forceSeconds);
        if (over <= 0.0f) return;
        for (const std::uint32_t id : forced) {
            BodySlot& slot = bodies[id];
            if (!slot.alive || (slot.forceTime.x == 0.0f && slot.forceTime.y == 0.0f)) continue;
            const PhysicsVec2 mean{slot.forceTime.x / over, slot.forceTime.y / over};
            if (slot.triggerOnly) {
                slot.stepForce = mean;
            } else {
                slot.body->ApplyForceToCenter(toB2(mean), true);
            }
        }
    }

    void clearFrameForces() {
        for (const std::uint32_t id : forced) {
            BodySlot& slot = bodies[id];
            slot.forceTime = {};
            slot.frameForce = {};
            slot.stepForce = {};
            slot.forced = false;
        }
        forced.clear();
        forceSeconds = 0.0;
    }
};

const char* contactKindName(ContactKind kind) {
    switch (kind) {
        case ContactKind::TriggerEnter:
            return "TriggerEnter";
        case ContactKind::TriggerExit:
            return "TriggerExit";
        case ContactKind::CollisionEnter:
            return "CollisionEnter";
        case ContactKind::CollisionExit:
            return "CollisionExit";
    }
    return "";
}

PhysicsWorld::PhysicsWorld(PhysicsSettings settings) : impl_(std::make_unique<Impl>(settings)) {}

PhysicsWorld::~PhysicsWorld() {
    // The world's own destructor frees every body without reporting contacts.
    impl_->world.SetContactListener(nullptr);
}

// --- layers -------------------------------------------------------------------

const CollisionLayers& PhysicsWorld::layers() const { return impl_->layers; }

void PhysicsWorld::setIgnoredLayerPairs(std::span<const LayerPair> ignored) {
    impl_->layers.setIgnoredPairs(ignored);
    impl_->refilterAll();
}

void PhysicsWorld::setLayersMeet(std::string_view a, std::string_view b, bool meet) {
    impl_->layers.setMeet(a, b, meet);
    impl_->refilterAll();
}

// --- bodies -------------------------------------------------------------------

BodyHandle PhysicsWorld::createBody(const BodyDef& def) {
    Impl& w = *impl_;
    std::uint32_t id;
    if (w.freeBodies.empty()) {
        id = static_cast<std::uint32_t>(w.bodies.size());
        w.bodies.emplace_back();
    } else {
        id = w.freeBodies.back();
        w.freeBodies.pop_back();
    }
    BodySlot& slot = w.bodies[id];
    slot.generation += 1;
    slot.alive = true;
    slot.user = def.userValue;
    slot.mass = def.mass > 0.0f ? def.mass : 1.0f;
    slot.frameForce = {};
    slot.forceTime = {};  // the slot may still be listed in `forced` from its last body
    slot.stepForce = {};
    slot.enabled = true;
    slot.triggerOnly = false;
    slot.placeAhead = false;
    slot.layer = w.layers.add(def.layer);
    if (slot.layer < 0) slot.layer = 0;

    b2BodyDef bd;
    bd.type = toB2(def.type);
    bd.position = finite(def.position) ? toB2(def.position) : b2Vec2(0.0f, 0.0f);
    bd.angle = std::isfinite(def.rotationDegrees) ? def.rotationDegrees / kDegreesPerRadian : 0.0f;
    bd.linearVelocity = finite(def.velocity) ? toB2(def.velocity) : b2Vec2(0.0f, 0.0f);
    bd.gravityScale = def.gravityScale;
    bd.linearDamping = def.linearDrag > 0.0f ? def.linearDrag : 0.0f;
    bd.angularDamping = def.angularDrag > 0.0f ? def.angularDrag : 0.0f;
    bd.fixedRotation = def.fixedRotation;
    bd.userData.pointer = id;
    slot.body = w.world.CreateBody(&bd);
    w.applyMass(slot);
    ++w.liveBodies;
    return w.bodyHandle(id);
}

void PhysicsWorld::destroyBody(BodyHandle h) {
    Impl& w = *impl_;
    BodySlot* slot = w.body(h);
    if (!slot) return;
    slot->alive = false;
    for (const std::uint32_t c : slot->colliders) w.colliders[c].alive = false;
    --w.liveBodies;
    if (w.world.IsLocked()) {
        w.doomed.push_back(h.id);
    } else {
        w.removeFromSolver(h.id);
    }
}

bool PhysicsWorld::isAlive(BodyHandle h) const { return impl_->body(h) != nullptr; }
std::size_t PhysicsWorld::bodyCount() const { return impl_->liveBodies; }

BodyType PhysicsWorld::bodyType(BodyHandle h) const {
    const BodySlot* slot = impl_->body(h);
    return slot ? fromB2(slot->body->GetType()) : BodyType::Static;
}

std::uint64_t PhysicsWorld::userValue(BodyHandle h) const {
    const BodySlot* slot = impl_->body(h);
    return slot ? slot->user : 0;
}

void PhysicsWorld::setUserValue(BodyHandle h, std::uint64_t value) {
    if (BodySlot* slot = impl_->body(h)) slot->user = value;
}

std::string_view PhysicsWorld::layerOf(BodyHandle h) const {
    const BodySlot* slot = impl_->body(h);
    return slot ? impl_->layers.name(slot->layer) : std::string_view();
}

void PhysicsWorld::setLayer(BodyHandle h, std::string_view layer) {
    BodySlot* slot = impl_->body(h);
    if (!slot) return;
    const int index = impl_->layers.add(layer);
    if (index < 0 || index == slot->layer) return;
    slot->layer = index;
    impl_->refilter(*slot);
}

void PhysicsWorld::setEnabled(BodyHandle h, bool enabled) {
    BodySlot* slot = impl_->body(h);
    if (!slot) return;
    slot->enabled = enabled;
    if (!slot->triggerOnly) slot->body->SetEnabled(enabled);  // a trigger-only body just stops being tested
}

bool PhysicsWorld::isEnabled(BodyHandle h) const {
    const BodySlot* slot = impl_->body(h);
    return slot && slot->enabled;
}

PhysicsVec2 PhysicsWorld::position(BodyHandle h) const {
    const BodySlot* slot = impl_->body(h);
    return slot ? fromB2(Impl::placeOf(*slot).p) : PhysicsVec2{};
}

bool PhysicsWorld::movingPlace(BodyHandle h, PhysicsVec2& position, float& rotationDegrees) const {
    const BodySlot* slot = impl_->body(h);
    if (!slot || !slot->enabled || slot->body->GetType() != b2_dynamicBody) return false;
    position = fromB2(Impl::placeOf(*slot).p);
    rotationDegrees = Impl::angleOf(*slot) * kDegreesPerRadian;
    return true;
}

float PhysicsWorld::rotationDegrees(BodyHandle h) const {
    const BodySlot* slot = impl_->body(h);
    return slot ? Impl::angleOf(*slot) * kDegreesPerRadian : 0.0f;
}

void PhysicsWorld::setPosition(BodyHandle h, PhysicsVec2 position) {
    BodySlot* slot = impl_->body(h);
    if (!slot || !finite(position)) return;
    b2Body* b = Impl::solverBody(*slot);
    b->SetTransform(toB2(position), b->GetAngle());
    b->SetAwake(true);
    if (slot->triggerOnly) Impl::takePlace(*slot);
}

void PhysicsWorld::setRotationDegrees(BodyHandle h, float degrees) {
    BodySlot* slot = impl_->body(h);
    if (!slot || !std::isfinite(degrees)) return;
    b2Body* b = Impl::solverBody(*slot);
    b->SetTransform(b->GetPosition(), degrees / kDegreesPerRadian);
    b->SetAwake(true);
    if (slot->triggerOnly) Impl::takePlace(*slot);
}

PhysicsVec2 PhysicsWorld::velocity(BodyHandle h) const {
    const BodySlot* slot = impl_->body(h);
    return slot ? fromB2(slot->body->GetLinearVelocity()) : PhysicsVec2{};
}

void PhysicsWorld::setVelocity(BodyHandle h, PhysicsVec2 velocity) {
    BodySlot* slot = impl_->body(h);
    if (!slot || !finite(velocity)) return;
    // Fighters that stand set their velocity every frame; leaving an unchanged
    // one alone lets a resting body fall asleep.
    if (fromB2(slot->body->GetLinearVelocity()) == velocity) return;
    slot->body->SetLinearVelocity(toB2(velocity));
}

float PhysicsWorld::speed(BodyHandle h) const {
    const BodySlot* slot = impl_->body(h);
    return slot ? slot->body->GetLinearVelocity().Length() : 0.0f;
}

void PhysicsWorld::addFrameForce(BodyHandle h, PhysicsVec2 force) {
    BodySlot* slot = impl_->body(h);
    // A standing fighter pushes with zero every frame; that must not keep it awake.
    if (!slot || !finite(force) || (force.x == 0.0f && force.y == 0.0f)) return;
    slot->frameForce.x += force.x;
    slot->frameForce.y += force.y;
    if (!slot->forced) {
        slot->forced = true;
        impl_->forced.push_back(h.id);
    }
}

void PhysicsWorld::applyImpulse(BodyHandle h, PhysicsVec2 impulse) {
    BodySlot* slot = impl_->body(h);
    if (slot && finite(impulse)) slot->body->ApplyLinearImpulseToCenter(toB2(impulse), true);
}

float PhysicsWorld::gravityScale(BodyHandle h) const {
    const BodySlot* slot = impl_->body(h);
    return slot ? slot->body->GetGravityScale() : 0.0f;
}

void PhysicsWorld::setGravityScale(BodyHandle h, float scale) {
    BodySlot* slot = impl_->body(h);
    if (!slot || !std::isfinite(scale)) return;
    slot->body->SetGravityScale(scale);
    slot->body->SetAwake(true);
}

float PhysicsWorld::mass(BodyHandle h) const {
    const BodySlot* slot = impl_->body(h);
    return slot ? slot->mass : 0.0f;
}

void PhysicsWorld::setMass(BodyHandle h, float kilograms) {
    BodySlot* slot = impl_->body(h);
    if (!slot || !(kilograms > 0.0f) || !std::isfinite(kilograms)) return;
    slot->mass = kilograms;
    impl_->applyMass(*slot);
}

float PhysicsWorld::linearDrag(BodyHandle h) const {
    const BodySlot* slot = impl_->body(h);
    return slot ? slot->body->GetLinearDamping() : 0.0f;
}

void PhysicsWorld::setLinearDrag(BodyHandle h, float drag) {
    BodySlot* slot = impl_->body(h);
    if (slot && drag >= 0.0f && std::isfinite(drag)) slot->body->SetLinearDamping(drag);
}

bool PhysicsWorld::fixedRotation(BodyHandle h) const {
    const BodySlot* slot = impl_->body(h);
    return slot && slot->body->IsFixedRotation();
}

void PhysicsWorld::setFixedRotation(BodyHandle h, bool fixed) {
    BodySlot* slot = impl_->body(h);
    if (!slot) return;
    Impl::solverBody(*slot)->SetFixedRotation(fixed);
    impl_->applyMass(*slot);  // the library recomputes the mass from the shapes here
}

// --- colliders ------------------------------------------------------------------

ColliderHandle PhysicsWorld::addCollider(BodyHandle h, const ColliderDef& def) {
    Impl& w = *impl_;
    BodySlot* slot = w.body(h);
    if (!slot) return {};
    std::uint32_t id;
    if (w.freeColliders.empty()) {
        id = static_cast<std::uint32_t>(w.colliders.size());
        w.colliders.emplace_back();
    } else {
        id = w.freeColliders.back();
        w.freeColliders.pop_back();
    }
    ColliderSlot& c = w.colliders[id];
    c.generation += 1;
    c.alive = true;
    c.body = h.id;
    c.def = sanitised(def);
    c.fixture = w.makeFixture(*slot, id, c.def);
    c.ownBox = axisBoxOf(*c.fixture->GetShape());
    slot->colliders.push_back(id);
    w.applyMass(*slot);
    w.updateRepresentation(h.id);
    return w.colliderHandle(id);
}

void PhysicsWorld::removeCollider(ColliderHandle h) {
    Impl& w = *impl_;
    ColliderSlot* c = w.collider(h);
    if (!c) return;
    const std::uint32_t ownerId = c->body;
    BodySlot& owner = w.bodies[ownerId];
    c->alive = false;
    if (owner.triggerOnly) w.endOverlaps(h.id, ContactTracker::EndReason::Removed);
    Impl::solverBody(owner)->DestroyFixture(c->fixture);  // ends its contacts silently
    std::erase(owner.colliders, h.id);
    w.freeCollider(h.id);
    w.applyMass(owner);
    w.updateRepresentation(ownerId);
}

bool PhysicsWorld::isAlive(ColliderHandle h) const { return impl_->collider(h) != nullptr; }

BodyHandle PhysicsWorld::bodyOf(ColliderHandle h) const {
    const ColliderSlot* c = impl_->collider(h);
    return c ? impl_->bodyHandle(c->body) : BodyHandle{};
}

std::optional<ColliderDef> PhysicsWorld::colliderDef(ColliderHandle h) const {
    const ColliderSlot* c = impl_->collider(h);
    if (!c) return std::nullopt;
    return c->def;
}

std::vector<ColliderHandle> PhysicsWorld::collidersOf(BodyHandle h) const {
    std::vector<ColliderHandle> out;
    if (const BodySlot* slot = impl_->body(h)) {
        for (const std::uint32_t c : slot->colliders) out.push_back(impl_->colliderHandle(c));
    }
    return out;
}

void PhysicsWorld::setCollider(ColliderHandle h, const ColliderDef& def) {
    if (ColliderSlot* c = impl_->collider(h)) impl_->rebuild(*c, def);
}

void PhysicsWorld::setColliderSize(ColliderHandle h, PhysicsVec2 size) {
    if (const ColliderSlot* c = impl_->collider(h)) {
        ColliderDef def = c->def;
        def.size = size;
        setCollider(h, def);
    }
}

void PhysicsWorld::setColliderRadius(ColliderHandle h, float radius) {
    if (const ColliderSlot* c = impl_->collider(h)) {
        ColliderDef def = c->def;
        def.radius = radius;
        setCollider(h, def);
    }
}

void PhysicsWorld::setColliderOffset(ColliderHandle h, PhysicsVec2 offset) {
    if (const ColliderSlot* c = impl_->collider(h)) {
        ColliderDef def = c->def;
        def.offset = offset;
        setCollider(h, def);
    }
}

void PhysicsWorld::setColliderTrigger(ColliderHandle h, bool trigger) {
    if (const ColliderSlot* c = impl_->collider(h)) {
        if (c->def.trigger == trigger) return;
        ColliderDef def = c->def;
        def.trigger = trigger;
        setCollider(h, def);
    }
}

// --- stepping -------------------------------------------------------------------

int PhysicsWorld::step(float gameSeconds, const ContactHandler& onContact) {
    Impl& w = *impl_;
    if (w.stepping) {
        Log::write("physics: step called from inside a contact handler; ignored");
        return 0;
    }
    w.stepping = true;
    struct SteppingGuard {
        bool& flag;
        ~SteppingGuard() { flag = false; }
    } guard{w.stepping};

    const double h = w.settings.fixedStep;
    int steps = 0;
    if (!(gameSeconds > 0.0f) || !std::isfinite(gameSeconds)) {
        w.dropFrameForces();  // a paused frame pushes nothing, and must not pile up for later
    } else {
        w.accumulator += gameSeconds;
        w.collectFrameForces(gameSeconds);
        steps = static_cast<int>(std::floor(w.accumulator / h + kStepTolerance));
        w.accumulator = std::max(0.0, w.accumulator - steps * h);
        if (steps > w.settings.maxStepsPerFrame) {
            Log::write("physics: long frame, " + std::to_string(steps - w.settings.maxStepsPerFrame) +
                       " sub-steps dropped");
            steps = w.settings.maxStepsPerFrame;
        }
    }
    for (int i = 0; i < steps; ++i) {
        w.applyFrameForces();
        w.integrateTriggerBodies(w.settings.fixedStep);
        w.world.Step(w.settings.fixedStep, w.settings.velocityIterations, w.settings.positionIterations);
        w.removeDoomed();
        w.detectTriggerOverlaps();
        w.tracker.settle(w.changes);
        w.queueChanges();
    }
    if (steps > 0) w.clearFrameForces();

    w.dispatch(onContact);
    return steps;
}

float PhysicsWorld::fixedStep() const { return impl_->settings.fixedStep; }
float PhysicsWorld::pendingTime() const { return static_cast<float>(impl_->accumulator); }

int PhysicsWorld::contactCount(std::string_view layerA, std::string_view layerB) const {
    const Impl& w = *impl_;
    const int a = w.layers.find(layerA);
    const int b = w.layers.find(layerB);
    if (a < 0 || b < 0) return 0;
    int count = 0;
    for (const b2Contact* c = w.world.GetContactList(); c; c = c->GetNext()) {
        const int la = w.bodies[w.colliders[Impl::colliderId(c->GetFixtureA())].body].layer;
        const int lb = w.bodies[w.colliders[Impl::colliderId(c->GetFixtureB())].body].layer;
        if ((la == a && lb == b) || (la == b && lb == a)) ++count;
    }
    for (const std::uint32_t id : w.triggerBodies) {
        if (!w.bodies[id].triggerOnly) continue;  // left the list, not yet closed up
        const int la = w.bodies[id].layer;
        for (const std::uint32_t c : w.bodies[id].colliders) {
            for (const ColliderHandle other : w.colliders[c].touching) {
                if (!w.collider(other)) continue;
                const int lb = w.bodies[w.colliders[other.id].body].layer;
                if ((la == a && lb == b) || (la == b && lb == a)) ++count;
            }
        }
    }
    return count;
}

std::size_t PhysicsWorld::queuedEventCount() const { return impl_->queue.size(); }

}  // namespace engine
