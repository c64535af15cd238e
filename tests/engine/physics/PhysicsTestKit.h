/*
 * A small wrapper round PhysicsWorld lets tests create bodies by name and read contacts as text.
 * Each body stores its index in the name list as its user value, and contact events carry that
 * value back, which is how they turn into names. Calling run steps the world and appends to one
 * event list that valueOf then counts.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace engine::testkit {

// Two sub-steps of 1/60 s, the step length the motion tests count on.
inline constexpr float kFrame30 = 1.0f / 30.0f;

// A world without gravity whose bodies carry names, and a handler that writes
// every delivered event as "TriggerEnter:shot/enemy".
class NamedWorld {
public:
    explicit NamedWorld(PhysicsVec2 gravity = {0.0f, 0.0f}) : world(settingsWith(gravity)) {}

    BodyHandle body(const std::string& name, std::string_view layer, PhysicsVec2 at,
                    BodyType type = BodyType::Dynamic) {
        BodyDef def;
        def.type = type;
        def.layer = std::string(layer);
        def.position = at;
        def.fixedRotation = true;
        // Must be read before the name is pushed, so that the value is the index the name is about
        // to get.
        def.userValue = names.size();
        names.push_back(name);
        return world.createBody(def);
    }
    // Boxes are solid unless asked otherwise, while circles default to triggers.
    ColliderHandle box(BodyHandle b, PhysicsVec2 size, bool trigger = false) {
        ColliderDef def;
        def.size = size;
        def.trigger = trigger;
        return world.addCollider(b, def);
    }
    ColliderHandle circle(BodyHandle b, float radius, bool trigger = true) {
        ColliderDef def;
        def.shape = ColliderShape::Circle;
        def.radius = radius;
        def.trigger = trigger;
        return world.addCollider(b, def);
    }

    // Keeps the order of sides in the event. The lookup throws if a user value is not an index
    // into names, as for a body created directly on the world with another value.
    std::string describe(const ContactEvent& e) const {
        return std::string(contactKindName(e.kind)) + ":" + names.at(e.userA) + "/" + names.at(e.userB);
    }
    // Same text whichever side the solver called A.
    std::string describeSorted(const ContactEvent& e) const {
        std::string a = names.at(e.userA);
        std::string b = names.at(e.userB);
        // Alphabetical order turns shot and enemy into enemy/shot, so text compared with recorded
        // events must be written that way round.
        if (b < a) std::swap(a, b);
        return std::string(contactKindName(e.kind)) + ":" + a + "/" + b;
    }

    // Steps `frames` frames of `dt`, recording every event (sorted sides).
    void run(int frames, float dt = kFrame30) {
        for (int i = 0; i < frames; ++i) {
            world.step(dt, [this](const ContactEvent& e) { events.push_back(describeSorted(e)); });
        }
    }
    // Counts recorded events equal to the whole text, over all runs so far.
    int valueOf(const std::string& text) const {
        int n = 0;
        for (const std::string& e : events) n += e == text ? 1 : 0;
        return n;
    }

    PhysicsWorld world;
    // Indexed by user value; entries stay when a body is destroyed, so later indices remain valid.
    std::vector<std::string> names;
    // Grows across calls to run until a test clears it.
    std::vector<std::string> events;

private:
    // Static because it is called while the world member is still being constructed.
    static PhysicsSettings settingsWith(PhysicsVec2 gravity) {
        PhysicsSettings s;
        s.gravity = gravity;
        return s;
    }
};

}  // namespace engine::testkit
