#include "engine/physics/ContactTracker.h"

#include <algorithm>

namespace engine {

namespace {

ContactKind enterKind(bool trigger) {
    return trigger ? ContactKind::TriggerEnter : ContactKind::CollisionEnter;
}
ContactKind exitKind(bool trigger) { return trigger ? ContactKind::TriggerExit : ContactKind::CollisionExit; }

}  // namespace

std::uint64_t ContactTracker::key(ColliderHandle a, ColliderHandle b) {
    const std::uint64_t lo = std::min(a.id, b.id);
    const std::uint64_t hi = std::max(a.id, b.id);
    return (hi << 32) | lo;
}

void ContactTracker::began(ColliderHandle a, ColliderHandle b, bool trigger, std::vector<Change>& out) {
    const auto [it, inserted] = pairs_.try_emplace(key(a, b), Pair{a, b, trigger, false});
    if (inserted) {
        out.push_back({enterKind(trigger), a, b});
        return;
    }
    Pair& pair = it->second;
    if (!pair.held) return;
    pair.held = false;
    --held_;
    if (pair.trigger == trigger) return;
    out.push_back({exitKind(pair.trigger), pair.a, pair.b});
    pair = Pair{a, b, trigger, false};
    out.push_back({enterKind(trigger), a, b});
}

void ContactTracker::ended(ColliderHandle a, ColliderHandle b, EndReason reason, std::vector<Change>& out) {
    const auto it = pairs_.find(key(a, b));
    if (it == pairs_.end()) return;
    Pair& pair = it->second;
    switch (reason) {
        case EndReason::Rebuilding:
            if (!pair.held) {
                pair.held = true;
                ++held_;
            }
            return;
        case EndReason::Separated:
            out.push_back({exitKind(pair.trigger), pair.a, pair.b});
            break;
        case EndReason::Removed:
            break;
    }
    if (pair.held) --held_;
    pairs_.erase(it);
}

void ContactTracker::settle(std::vector<Change>& out) {
    if (held_ == 0) return;
    // Collect first and sort, so the exits come out in the same order on every run.
    std::vector<Pair> stale;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.held) {
            stale.push_back(it->second);
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
    held_ = 0;
    std::sort(stale.begin(), stale.end(),
              [](const Pair& l, const Pair& r) { return key(l.a, l.b) < key(r.a, r.b); });
    for (const Pair& pair : stale) out.push_back({exitKind(pair.trigger), pair.a, pair.b});
}

void ContactTracker::forget(ColliderHandle collider) {
    if (held_ == 0) return;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        const Pair& pair = it->second;
        if (pair.held && (pair.a == collider || pair.b == collider)) {
            --held_;
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
