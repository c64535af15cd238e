#pragma once

#include <cstdint>
#include <string>

namespace engine {

// A 2D vector in world units (metres), y up.
struct PhysicsVec2 {
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(const PhysicsVec2&, const PhysicsVec2&) = default;
};

// A body of a PhysicsWorld. Handles are plain values: a destroyed body's
// handle stays harmless (every call on it does nothing or reports nothing),
// and a slot reused later carries a new generation.
struct BodyHandle {
    std::uint32_t id = 0;
    std::uint32_t generation = 0;
    bool empty() const { return generation == 0; }
    friend bool operator==(const BodyHandle&, const BodyHandle&) = default;
};

// One collider on a body. It keeps its handle when it is resized or turned
// into a trigger, even though the underlying shape is rebuilt.
struct ColliderHandle {
    std::uint32_t id = 0;
    std::uint32_t generation = 0;
    bool empty() const { return generation == 0; }
    friend bool operator==(const ColliderHandle&, const ColliderHandle&) = default;
};

enum class BodyType { Static, Kinematic, Dynamic };

// How a body starts; every field can be changed later through the world.
struct BodyDef {
    BodyType type = BodyType::Dynamic;
    PhysicsVec2 position;
    float rotationDegrees = 0.0f;  // counter-clockwise about z
    PhysicsVec2 velocity;
    float gravityScale = 1.0f;
    float mass = 1.0f;        // kilograms, whatever the collider sizes
    float linearDrag = 0.0f;  // velocity falls by 1 / (1 + drag * step) each step
    float angularDrag = 0.05f;
    bool fixedRotation = false;
    std::string layer = "Default";
    std::uint64_t userValue = 0;  // opaque to the world; handed back in contacts
};

enum class ColliderShape { Box, Circle };

struct ColliderDef {
    ColliderShape shape = ColliderShape::Box;
    PhysicsVec2 offset;            // from the body's origin, in body space
    PhysicsVec2 size{1.0f, 1.0f};  // full width and height of a box
    float radius = 0.5f;           // of a circle
    bool trigger = false;
    float friction = 0.4f;
    float bounciness = 0.0f;
};

enum class ContactKind { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };

// One begin or end of touching between two colliders. A pair counts as a
// trigger contact when either collider is a trigger. The user values are
// copies, so an event can still be delivered after one side was destroyed.
struct ContactEvent {
    ContactKind kind = ContactKind::TriggerEnter;
    BodyHandle bodyA;
    BodyHandle bodyB;
    ColliderHandle colliderA;
    ColliderHandle colliderB;
    std::uint64_t userA = 0;
    std::uint64_t userB = 0;
};

const char* contactKindName(ContactKind kind);

}  // namespace engine
