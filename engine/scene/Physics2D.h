#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"
#include "engine/scene/Game.h"
#include "engine/scene/Math.h"

namespace engine {

class RigidBody2D;

// Ties the physics world to the scene tree: one world per game, stepped at
// the physics point of the frame. Before a step, bodies follow objects that
// code moved; after it, objects follow their dynamic bodies; then contacts
// go to the contact hooks of every component on both objects (side A, then
// side B, even when A's hook destroyed B). An event involving an object that
// was destroyed before it comes is dropped. A body on a UI object (one with a
// layout rectangle) lives in canvas pixels, y up: it takes its place from the
// rectangle's anchored position and moves the rectangle, not the world
// position.
class PhysicsBridge : public FrameService {
public:
    // The game's bridge, made on first use.
    static PhysicsBridge& of(Game& game);

    PhysicsWorld& world() { return world_; }
    void step(Game& game, float dt) override;

    // For the physics components.
    BodyHandle createBody(GameObject& object, const BodyDef& def);
    void destroyBody(BodyHandle body);
    void moved(BodyHandle body);  // code placed the body; keep the object where it is
    GameObject* objectOf(BodyHandle body) const;
    int contactsDelivered() const { return delivered_; }

private:
    struct Link {
        Weak<GameObject> object;
        BodyHandle body;
        Vec3 position{};
        float rotation = 0.0f;
    };
    void deliver(const ContactEvent& event);
    void syncBodiesFromObjects();
    void syncObjectsFromBodies();

    PhysicsWorld world_;
    std::vector<Link> links_;
    std::vector<Weak<GameObject>> body_objects_;  // by body id: the object each live body moves
    int delivered_ = 0;
};

// A body for its object. Without one, a collider makes its object a static body.
class RigidBody2D : public Component {
public:
    std::string bodyType = "dynamic";  // dynamic, kinematic or static
    float gravityScale = 1.0f;
    float mass = 1.0f;
    float drag = 0.0f;
    bool fixedRotation = false;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    BodyHandle body();
    // Where the body is: world units, or canvas pixels on a UI object.
    Vec2 position() const;
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float speed() const;
    // A force for this frame's physics steps (set from the per-frame hook).
    void addForce(Vec2 force);
    void addImpulse(Vec2 impulse);
    // Teleports the object and its body (a UI object's anchored position).
    void moveTo(Vec3 position);
    void setRotation(float degrees);
    void setGravityScale(float scale);

private:
    PhysicsWorld* world() const;
    BodyHandle body_;
};

// A box or circle on the object's body; size or radius can change at run
// time, and a solid collider can become a trigger.
class Collider2D : public Component {
public:
    Vec2 offset{};
    bool isTrigger = false;

    void awake() override;
    void onDestroy() override;
    void setTrigger(bool trigger);
    ColliderHandle handle() const { return collider_; }

protected:
    virtual ColliderDef def() const = 0;
    void rebuild();
    PhysicsWorld* world() const;

private:
    ColliderHandle collider_;
    BodyHandle own_static_body_;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1.0f, 1.0f};
    void setSize(Vec2 s);

protected:
    ColliderDef def() const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    void setRadius(float r);

protected:
    ColliderDef def() const override;
};

void registerPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
