/*
 * Runs the contact tracker side by side with a simple model of its rules and compares them after
 * every random step. Both receive the same begins, ends and settles, and each appends its changes
 * to its own list. The lists must match in kind, handles and order, and the pair counts must
 * agree, so a mismatch stops at the first step that differs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "engine/physics/ContactTracker.h"

namespace engine {
namespace {

using Change = ContactTracker::Change;
using Reason = ContactTracker::EndReason;

// The tracker's rules written plainly over an ordered map, to hold the
// tracker's own table to.
class PlainTracker {
public:
    // Reports an enter only for a pair not yet stored. A repeated begin is silent unless the pair
    // was held by a rebuild and comes back with a different trigger flag.
    void began(ColliderHandle a, ColliderHandle b, bool trigger, std::vector<Change>& out) {
        const auto [it, inserted] = pairs_.try_emplace(key(a, b), Pair{a, b, trigger, false});
        if (inserted) {
            out.push_back({enter(trigger), a, b});
            return;
        }
        Pair& pair = it->second;
        if (!pair.held) return;
        pair.held = false;
        // Same kind after the rebuild: the contact simply carries on, keeping the handle order it
        // was first stored with.
        if (pair.trigger == trigger) return;
        out.push_back({exit(pair.trigger), pair.a, pair.b});
        // The kind changed, so the old contact exits under its old flag before the new one enters
        // with the new handle order.
        pair = Pair{a, b, trigger, false};
        out.push_back({enter(trigger), a, b});
    }
    void ended(ColliderHandle a, ColliderHandle b, Reason reason, std::vector<Change>& out) {
        const auto it = pairs_.find(key(a, b));
        if (it == pairs_.end()) return;
        // A rebuild keeps the pair and marks it held, leaving a later begin or settle to decide
        // its fate.
        if (reason == Reason::Rebuilding) {
            it->second.held = true;
            return;
        }
        // Only a separation reports an exit; a removal erases the pair silently.
        if (reason == Reason::Separated) out.push_back({exit(it->second.trigger), it->second.a, it->second.b});
        pairs_.erase(it);
    }
    // Ends the pairs still held, meaning no begin renewed them since their rebuild. Exits come out
    // in key order.
    void settle(std::vector<Change>& out) {
        for (auto it = pairs_.begin(); it != pairs_.end();) {
            if (!it->second.held) {
                ++it;
                continue;
            }
            out.push_back({exit(it->second.trigger), it->second.a, it->second.b});
            it = pairs_.erase(it);
        }
    }
    std::size_t size() const { return pairs_.size(); }

private:
    struct Pair {
        ColliderHandle a, b;
        bool trigger, held;
    };
    static std::uint64_t key(ColliderHandle a, ColliderHandle b) {
        // Larger id in the high half, smaller in the low half, so ids 3 and 7 give (7 << 32) | 3
        // whichever comes first.
        return (static_cast<std::uint64_t>(std::max(a.id, b.id)) << 32) | std::min(a.id, b.id);
    }
    static ContactKind enter(bool t) { return t ? ContactKind::TriggerEnter : ContactKind::CollisionEnter; }
    static ContactKind exit(bool t) { return t ? ContactKind::TriggerExit : ContactKind::CollisionExit; }
    std::map<std::uint64_t, Pair> pairs_;
};

bool same(const std::vector<Change>& x, const std::vector<Change>& y) {
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (x[i].kind != y[i].kind || !(x[i].a == y[i].a) || !(x[i].b == y[i].b)) return false;
    }
    return true;
}

// Thousands of begins, ends, rebuilds and settles over a few hundred
// colliders, as a crowded battle makes them: the tracker reports exactly
// what the plain rules do, in the same order, and holds as many pairs.
TEST(ContactTrackerTest, ACrowdOfPairsComesAndGoesAsThePlainRulesSay) {
    ContactTracker tracker;
    PlainTracker plain;
    // A fixed seed makes a failing step repeatable.
    std::mt19937 random(36);
    std::uniform_int_distribution<std::uint32_t> id(0, 299);
    std::uniform_int_distribution<int> what(0, 99);
    for (int step = 0; step < 60000; ++step) {
        std::vector<Change> got;
        std::vector<Change> want;
        const ColliderHandle a{id(random), 1};
        ColliderHandle b{id(random), 1};
        // A collider never pairs with itself; the modulo wraps 299 round to 0.
        if (b.id == a.id) b.id = (a.id + 1) % 300;
        const int roll = what(random);
        if (roll < 50) {
            // Of 100 rolls, 50 begin (even ones as triggers), 35 separate, 7 remove, 7 rebuild and
            // 1 settles.
            tracker.began(a, b, roll % 2 == 0, got);
            plain.began(a, b, roll % 2 == 0, want);
        } else if (roll < 85) {
            tracker.ended(a, b, Reason::Separated, got);
            plain.ended(a, b, Reason::Separated, want);
        } else if (roll < 92) {
            tracker.ended(a, b, Reason::Removed, got);
            plain.ended(a, b, Reason::Removed, want);
        } else if (roll < 99) {
            tracker.ended(a, b, Reason::Rebuilding, got);
            plain.ended(a, b, Reason::Rebuilding, want);
        } else {
            tracker.settle(got);
            plain.settle(want);
        }
        ASSERT_TRUE(same(got, want)) << "step " << step;
        ASSERT_EQ(tracker.pairCount(), plain.size()) << "step " << step;
    }
    // Guards the test itself: the run must have built up a real crowd of pairs.
    EXPECT_GT(plain.size(), 1000u);
}

}  // namespace
}  // namespace engine
