#include "engine/scene/Physics2D.h"

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "engine/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

PhysicsVec2 toPhysics(Vec2 v) { return {v.x, v.y}; }
Vec2 fromPhysics(PhysicsVec2 v) { return {v.x, v.y}; }

// Where a body sits for its object: the world position, or for a UI object
// (one with a layout rectangle) its anchored position in canvas pixels, y up.
Vec3 bodyPlace(const GameObject& object) {
    if (const RectTransform* rect = object.rectOrNull())
        return {rect->anchoredPosition.x, rect->anchoredPosition.y, 0.0f};
    return object.position();
}

// Puts the object where its body is, by the same rule.
void followBody(GameObject& object, PhysicsVec2 p, float rotationDegrees) {
    if (object.hasRect()) {
        object.rect().anchoredPosition = {p.x, p.y};
    } else {
        const Vec3 old = object.position();
        object.setPosition({p.x, p.y, old.z});
    }
    object.setRotation(rotationDegrees);
}

// Whether following the body would leave the object exactly as it is: a
// root object (no layout rectangle) already there to the bit, as a resting
// fighter is, and every object on the second pass of a frame.
bool alreadyThere(const GameObject& object, PhysicsVec2 p, float rotationDegrees) {
    if (object.parent() || object.hasRect()) return false;
    const Vec3 local = object.localPosition();
    return std::bit_cast<std::uint32_t>(local.x) == std::bit_cast<std::uint32_t>(p.x) &&
           std::bit_cast<std::uint32_t>(local.y) == std::bit_cast<std::uint32_t>(p.y) &&
           std::bit_cast<std::uint32_t>(object.localRotation()) == std::bit_cast<std::uint32_t>(rotationDegrees);
}

BodyType typeFrom(const std::string& name) {
    if (name == "static") return BodyType::Static;
    if (name == "kinematic") return BodyType::Kinematic;
    return BodyType::Dynamic;
}

// The components of an object that hear a contact: alive and enabled on an
// active object, taken before any hook runs. Hundreds of contacts come in a
// busy frame, so a fighter's handful stays on the stack.
class Listeners {
public:
    // Components whose type leaves this `hook` empty are passed by; an object
    // whose every component was found to leave it empty is not walked at all
    // (an enemy hears of every shot that touches it, and listens to none).
    Listeners(GameObject& object, std::uint8_t hook) {
        if ((object.deafComponents() & hook) != 0 || !object.activeInHierarchy()) return;
        const std::size_t components = object.componentCount();
        std::uint8_t deaf = 0xFF;
        for (std::size_t i = 0; i < components; ++i) {
            Component* c = object.component(i);
            if (!c->alive()) continue;
            deaf &= c->deafHooks();
            if (!c->enabled() || c->deafTo(hook)) continue;
            if (count_ < held_.size()) {
                held_[count_++] = c;
            } else {
                more_.push_back(c);
            }
        }
        object.noteDeafComponents(deaf);
    }
    template <typename Call>
    void each(Call call) const {
        for (std::size_t i = 0; i < count_; ++i) call(held_[i]);
        for (Component* c : more_) call(c);
    }

private:
    std::array<Component*, 16> held_;  // the first count_ are set
    std::size_t count_ = 0;
    std::vector<Component*> more_;
};

}  // namespace

PhysicsBridge& PhysicsBridge::of(Game& game) {
    if (auto* bridge = game.service<PhysicsBridge>()) return *bridge;
    auto bridge = std::make_shared<PhysicsBridge>();
    game.provide<PhysicsBridge>(bridge);
    game.addService(bridge.get());
    return *bridge;
}

BodyHandle PhysicsBridge::createBody(GameObject& object, const BodyDef& base) {
    BodyDef def = base;
    const Vec3 p = bodyPlace(object);
    def.position = {p.x, p.y};
    def.rotationDegrees = object.rotation();
    def.layer = object.layer().empty() ? std::string(kLayerDefault) : object.layer();
    def.userValue = object.id();
    const BodyHandle body = world_.createBody(def);
    if (body.id >= body_objects_.size()) body_objects_.resize(body.id + 1);
    body_objects_[body.id] = Weak<GameObject>(&object);
    links_.push_back({Weak<GameObject>(&object), body, p, def.rotationDegrees});
    return body;
}

void PhysicsBridge::destroyBody(BodyHandle body) {
    // Its link goes at the next step, which drops links of objects that are
    // gone: bodies go with their objects' freeing, so the object is gone too.
    if (body.id < body_objects_.size()) body_objects_[body.id].reset();
    world_.destroyBody(body);
}

void PhysicsBridge::moved(BodyHandle body) {
    for (Link& link : links_) {
        if (link.body != body) continue;
        if (GameObject* o = link.object.get()) {
            followBody(*o, world_.position(body), world_.rotationDegrees(body));
            link.position = bodyPlace(*o);
            link.rotation = o->rotation();
        }
    }
}

GameObject* PhysicsBridge::objectOf(BodyHandle body) const {
    return body.id < body_objects_.size() ? body_objects_[body.id].get() : nullptr;
}

void PhysicsBridge::syncBodiesFromObjects() {
    for (Link& link : links_) {
        GameObject* o = link.object.get();
        if (!o) {
            // The object is gone: its body goes with it, so no later event names it.
            world_.destroyBody(link.body);
            link.body = {};
            continue;
        }
        const Vec3 p = bodyPlace(*o);
        const float r = o->rotation();
        if (!(p == link.position) || r != link.rotation) {
            world_.setPosition(link.body, {p.x, p.y});
            world_.setRotationDegrees(link.body, r);
            link.position = p;
            link.rotation = r;
        }
    }
    std::erase_if(links_, [](const Link& l) { return l.body.empty(); });
}

void PhysicsBridge::syncObjectsFromBodies() {
    for (Link& link : links_) {
        GameObject* o = link.object.get();
        PhysicsVec2 at;
        float rotation = 0.0f;
        if (!o || !world_.movingPlace(link.body, at, rotation)) continue;
        if (alreadyThere(*o, at, rotation)) {
            link.position = o->localPosition();
            link.rotation = o->rotation();
            continue;
        }
        followBody(*o, at, rotation);
        link.position = bodyPlace(*o);
        link.rotation = o->rotation();
    }
}

void PhysicsBridge::deliver(const ContactEvent& event) {
    GameObject* a = objectOf(event.bodyA);
    GameObject* b = objectOf(event.bodyB);
    if (!a || !b) return;
    void (Component::*hook)(const Contact&) = nullptr;
    std::uint8_t kind = 0;
    switch (event.kind) {
        case ContactKind::TriggerEnter:
            hook = &Component::onTriggerEnter;
            kind = Component::kTriggerEnterHook;
            break;
        case ContactKind::TriggerExit:
            hook = &Component::onTriggerExit;
            kind = Component::kTriggerExitHook;
            break;
        case ContactKind::CollisionEnter:
            hook = &Component::onCollisionEnter;
            kind = Component::kCollisionEnterHook;
            break;
        case ContactKind::CollisionExit:
            hook = &Component::onCollisionExit;
            kind = Component::kCollisionExitHook;
            break;
    }
    if (!hook) return;
    // Both sides hear this event, whatever the first side's hooks do.
    const Listeners sideA(*a, kind);
    const Listeners sideB(*b, kind);
    const Contact toA{b};
    const Contact toB{a};
    sideA.each([&](Component* c) { (c->*hook)(toA); });
    sideB.each([&](Component* c) { (c->*hook)(toB); });
    ++delivered_;
}

void PhysicsBridge::step(Game&, float dt) {
    if (links_.empty()) return;
    syncBodiesFromObjects();
    // Events come after the last sub-step, so the objects follow their bodies
    // once, before the first of them; moving them again for every event would
    // cost a pass over every body per contact.
    bool followed = false;
    world_.step(dt, [this, &followed](const ContactEvent& e) {
        if (!followed) syncObjectsFromBodies();
        followed = true;
        deliver(e);
    });
    syncObjectsFromBodies();
}

// --- RigidBody2D ---------------------------------------------------------------

PhysicsWorld* RigidBody2D::world() const { return &PhysicsBridge::of(game()).world(); }

BodyHandle RigidBody2D::body() {
    if (body_.empty() && alive()) {
        BodyDef def;
        def.type = typeFrom(bodyType);
        def.gravityScale = gravityScale;
        def.mass = mass;
        def.linearDrag = drag;
        def.fixedRotation = fixedRotation;
        body_ = PhysicsBridge::of(game()).createBody(gameObject(), def);
    }
    return body_;
}

void RigidBody2D::awake() { body(); }

void RigidBody2D::onEnable() {
    world()->setEnabled(body(), true);
    const Vec3 p = bodyPlace(gameObject());
    world()->setPosition(body_, {p.x, p.y});
}

void RigidBody2D::onDisable() { world()->setEnabled(body_, false); }

void RigidBody2D::onDestroy() {
    if (!body_.empty()) PhysicsBridge::of(game()).destroyBody(body_);
    body_ = {};
}

Vec2 RigidBody2D::position() const { return fromPhysics(world()->position(body_)); }
Vec2 RigidBody2D::velocity() const { return fromPhysics(world()->velocity(body_)); }
void RigidBody2D::setVelocity(Vec2 v) { world()->setVelocity(body_, toPhysics(v)); }
float RigidBody2D::speed() const { return world()->speed(body_); }
void RigidBody2D::addForce(Vec2 force) { world()->addFrameForce(body_, toPhysics(force)); }
void RigidBody2D::addImpulse(Vec2 impulse) { world()->applyImpulse(body_, toPhysics(impulse)); }

void RigidBody2D::moveTo(Vec3 position) {
    if (gameObject().hasRect()) {
        gameObject().rect().anchoredPosition = {position.x, position.y};
    } else {
        gameObject().setPosition(position);
    }
    world()->setPosition(body_, {position.x, position.y});
    PhysicsBridge::of(game()).moved(body_);
}

void RigidBody2D::setRotation(float degrees) {
    gameObject().setRotation(degrees);
    world()->setRotationDegrees(body_, degrees);
    PhysicsBridge::of(game()).moved(body_);
}

void RigidBody2D::setGravityScale(float scale) {
    gravityScale = scale;
    world()->setGravityScale(body_, scale);
}

// --- colliders ----------------------------------------------------------------

PhysicsWorld* Collider2D::world() const { return &PhysicsBridge::of(game()).world(); }

void Collider2D::awake() {
    BodyHandle body;
    if (auto* rb = gameObject().getComponent<RigidBody2D>()) {
        body = rb->body();
    } else {
        BodyDef def;
        def.type = BodyType::Static;
        own_static_body_ = PhysicsBridge::of(game()).createBody(gameObject(), def);
        body = own_static_body_;
    }
    collider_ = world()->addCollider(body, def());
}

void Collider2D::onDestroy() {
    world()->removeCollider(collider_);
    if (!own_static_body_.empty()) PhysicsBridge::of(game()).destroyBody(own_static_body_);
}

void Collider2D::rebuild() {
    if (!collider_.empty()) world()->setCollider(collider_, def());
}

void Collider2D::setTrigger(bool trigger) {
    isTrigger = trigger;
    if (!collider_.empty()) world()->setColliderTrigger(collider_, trigger);
}

ColliderDef BoxCollider2D::def() const {
    ColliderDef d;
    d.shape = ColliderShape::Box;
    d.offset = toPhysics(offset);
    d.size = toPhysics(size);
    d.trigger = isTrigger;
    return d;
}

void BoxCollider2D::setSize(Vec2 s) {
    size = s;
    rebuild();
}

ColliderDef CircleCollider2D::def() const {
    ColliderDef d;
    d.shape = ColliderShape::Circle;
    d.offset = toPhysics(offset);
    d.radius = radius;
    d.trigger = isTrigger;
    return d;
}

void CircleCollider2D::setRadius(float r) {
    radius = r;
    rebuild();
}

void registerPhysicsComponents(ComponentRegistry& registry) {
    registry.add<RigidBody2D>("RigidBody2D", [](TypeBuilder<RigidBody2D>& t) {
        t.field("bodyType", &RigidBody2D::bodyType)
            .field("gravityScale", &RigidBody2D::gravityScale)
            .field("mass", &RigidBody2D::mass)
            .field("drag", &RigidBody2D::drag)
            .field("fixedRotation", &RigidBody2D::fixedRotation);
    });
    registry.add<BoxCollider2D>("BoxCollider2D", [](TypeBuilder<BoxCollider2D>& t) {
        t.field("offset", &BoxCollider2D::offset).field("isTrigger", &BoxCollider2D::isTrigger).field("size", &BoxCollider2D::size);
    });
    registry.add<CircleCollider2D>("CircleCollider2D", [](TypeBuilder<CircleCollider2D>& t) {
        t.field("offset", &CircleCollider2D::offset)
            .field("isTrigger", &CircleCollider2D::isTrigger)
            .field("radius", &CircleCollider2D::radius);
    });
}

}  // namespace engine
