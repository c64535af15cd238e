#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

// Remembers which collider pairs touch, turning the physics library's begin
// and end reports into enter and exit changes. A collider whose shape is
// rebuilt (resized, or turned into a trigger) keeps its pairs across the
// rebuild: a pair that touches again after the next step carries on without
// a new enter; one that changed between solid and trigger gets the old exit
// and the new enter. Owned by a PhysicsWorld.
class ContactTracker {
public:
    struct Change {
        ContactKind kind = ContactKind::TriggerEnter;
        ColliderHandle a;
        ColliderHandle b;
    };

    enum class EndReason {
        Separated,   // the shapes stopped touching, or a body was switched off
        Rebuilding,  // one side's shape is being rebuilt: hold the pair
        Removed,     // one side is going away for good: end without an event
    };

    void began(ColliderHandle a, ColliderHandle b, bool trigger, std::vector<Change>& out);
    void ended(ColliderHandle a, ColliderHandle b, EndReason reason, std::vector<Change>& out);
    // After a step: held pairs that did not touch again end now.
    void settle(std::vector<Change>& out);
    // A removed collider's held pairs go (its touching ones ended already).
    void forget(ColliderHandle collider);

    std::size_t pairCount() const { return pairs_.size(); }

private:
    struct Pair {
        ColliderHandle a;
        ColliderHandle b;
        bool trigger = false;
        bool held = false;
    };
    static std::uint64_t key(ColliderHandle a, ColliderHandle b);

    std::unordered_map<std::uint64_t, Pair> pairs_;
    std::size_t held_ = 0;
};

}  // namespace engine
