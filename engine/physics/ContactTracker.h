#pragma once

#include <cstdint>
#include <utility>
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

    std::size_t pairCount() const { return count_; }

private:
    struct Pair {
        ColliderHandle a;
        ColliderHandle b;
        bool trigger = false;
        bool held = false;
    };
    // One place of the open table: thousands of pairs begin and end a step
    // in a crowded battle, so they live in one array, found by linear probing.
    struct Slot {
        std::uint64_t key = kFree;
        Pair pair;
    };
    static constexpr std::uint64_t kFree = ~std::uint64_t{0};  // no two ids make it
    static std::uint64_t key(ColliderHandle a, ColliderHandle b);

    std::size_t home(std::uint64_t key) const;
    Pair* find(std::uint64_t key);
    // The pair of `key`, and whether it was added now with `pair`.
    std::pair<Pair*, bool> add(std::uint64_t key, const Pair& pair);
    void erase(std::uint64_t key);
    void grow();

    std::vector<Slot> slots_;  // a power of two in size, at most half full
    std::size_t count_ = 0;
    std::size_t held_ = 0;
};

}  // namespace engine
