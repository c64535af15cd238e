#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/physics/CollisionLayers.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

struct PhysicsSettings {
    PhysicsVec2 gravity{0.0f, -9.81f};
    float fixedStep = 1.0f / 60.0f;  // seconds of game time per sub-step
    int maxStepsPerFrame = 20;       // a longer frame drops the excess time
    int velocityIterations = 8;
    int positionIterations = 3;
    // Sweeps fast solid bodies against static ones between sub-steps. Off by
    // default: fighters and treasure move far less than their size per step,
    // and triggers are never swept anyway.
    bool continuousCollision = false;
};

// Receives one contact event. The caller delivers it to side A, then to
// side B, even when A's handler destroys B.
using ContactHandler = std::function<void(const ContactEvent&)>;

// The 2D physics world of one scene: bodies and colliders behind handles,
// named collision layers, a fixed sub-step in game time and contact events.
//
// Stepping: step(dt) adds dt of (already time-scaled) game time to an
// accumulator and runs as many whole fixed sub-steps as it holds, carrying the
// remainder to the next frame. Forces added with addFrameForce during a frame
// act on every sub-step of the next step() call, so a walking force moves a
// body the same distance whatever the number of sub-steps.
//
// Contacts: begins and ends are queued while the solver runs and handed out,
// in the order they happened, after the last sub-step of the call. Handlers
// may create and destroy bodies, push them, resize colliders and switch them
// between solid and trigger; a body created in a handler takes part from the
// next step. A destroyed body is dead at once: queued events involving it are
// dropped from then on, and its remaining contacts end without exit events
// (likewise a removed collider).
//
// A dynamic body whose colliders are all triggers (a shot) is moved and
// overlap-tested by the world itself rather than the solver, with the same
// motion and the same events; this keeps hundreds of shots cheap. Each
// sub-step files the solver's colliders in a grid for those tests, and a
// circle against an unturned box is settled by a quick test whenever no
// rounding could tip the answer.
//
// One world per game, owned by the physics bridge; not thread-safe.
class PhysicsWorld {
public:
    explicit PhysicsWorld(PhysicsSettings settings = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Layers and the collision matrix. Changes apply to existing colliders too.
    const CollisionLayers& layers() const;
    void setIgnoredLayerPairs(std::span<const LayerPair> ignored);
    void setLayersMeet(std::string_view a, std::string_view b, bool meet);

    // Bodies. Calls on a dead or empty handle do nothing and read as zero.
    BodyHandle createBody(const BodyDef& def);
    void destroyBody(BodyHandle body);
    bool isAlive(BodyHandle body) const;
    std::size_t bodyCount() const;

    BodyType bodyType(BodyHandle body) const;
    std::uint64_t userValue(BodyHandle body) const;
    void setUserValue(BodyHandle body, std::uint64_t value);
    std::string_view layerOf(BodyHandle body) const;
    // An unknown name adds a layer that meets every other one.
    void setLayer(BodyHandle body, std::string_view layer);
    // A switched-off body keeps its state but has no contacts and does not move.
    void setEnabled(BodyHandle body, bool enabled);
    bool isEnabled(BodyHandle body) const;

    PhysicsVec2 position(BodyHandle body) const;
    // Where a dynamic, switched-on body is, in one look-up (the scene's
    // objects follow hundreds of them twice a step); false for any other.
    bool movingPlace(BodyHandle body, PhysicsVec2& position, float& rotationDegrees) const;
    float rotationDegrees(BodyHandle body) const;
    // Teleports: no sweep between the old and the new place.
    void setPosition(BodyHandle body, PhysicsVec2 position);
    void setRotationDegrees(BodyHandle body, float degrees);

    PhysicsVec2 velocity(BodyHandle body) const;
    void setVelocity(BodyHandle body, PhysicsVec2 velocity);
    float speed(BodyHandle body) const;
    // Newtons through the centre of mass, for the coming step() call; calls add up.
    void addFrameForce(BodyHandle body, PhysicsVec2 force);
    // Newton-seconds, at once.
    void applyImpulse(BodyHandle body, PhysicsVec2 impulse);

    float gravityScale(BodyHandle body) const;
    void setGravityScale(BodyHandle body, float scale);
    float mass(BodyHandle body) const;
    // Kilograms; 0 or less keeps the current mass.
    void setMass(BodyHandle body, float kilograms);
    float linearDrag(BodyHandle body) const;
    void setLinearDrag(BodyHandle body, float drag);
    bool fixedRotation(BodyHandle body) const;
    void setFixedRotation(BodyHandle body, bool fixed);

    // Colliders. Sizes below 0.01 (radius 0.005) are raised to that, with a
    // log line. Every change rebuilds the shape; the handle stays.
    ColliderHandle addCollider(BodyHandle body, const ColliderDef& def);
    void removeCollider(ColliderHandle collider);
    bool isAlive(ColliderHandle collider) const;
    BodyHandle bodyOf(ColliderHandle collider) const;
    std::optional<ColliderDef> colliderDef(ColliderHandle collider) const;
    std::vector<ColliderHandle> collidersOf(BodyHandle body) const;
    void setCollider(ColliderHandle collider, const ColliderDef& def);
    void setColliderSize(ColliderHandle collider, PhysicsVec2 size);
    void setColliderRadius(ColliderHandle collider, float radius);
    void setColliderOffset(ColliderHandle collider, PhysicsVec2 offset);
    void setColliderTrigger(ColliderHandle collider, bool trigger);

    // Advances by `gameSeconds` (scaled game time; 0, negative or not a number
    // runs no sub-step), then delivers the queued contact events to `onContact`
    // (which may be empty). Returns the number of sub-steps run. Calling it
    // from inside a contact handler does nothing.
    int step(float gameSeconds, const ContactHandler& onContact);
    float fixedStep() const;
    // Game time waiting in the accumulator for the next sub-step.
    float pendingTime() const;

    // Contacts between the two layers, in either order: the solver's (touching
    // or only near) and the overlaps of trigger-only bodies. Pairs the matrix
    // ignores never appear.
    int contactCount(std::string_view layerA, std::string_view layerB) const;
    std::size_t queuedEventCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
