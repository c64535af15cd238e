/*
 * Keeps one entry per touching collider pair in an open-addressed hash table and appends the
 * resulting enter and exit changes to the caller's vector. A begin inserts a pair or releases its
 * hold; an end erases it or marks it held. After the step, settle turns pairs still held into
 * exits, while forget drops a collider's held pairs without a change. held_ must equal the number
 * of entries marked held, since settle and forget skip their scan when it is zero. Pointers into
 * the table last only until the next insertion or erase.
 */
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
    // Ids 3 and 7 give (7 << 32) | 3 in either order. Generations are left out, so a reused id
    // maps to the same key.
    return (hi << 32) | lo;
}

std::size_t ContactTracker::home(std::uint64_t k) const {
    // Fibonacci hashing spreads the packed ids over the table.
    const std::uint64_t mixed = k * 0x9E3779B97F4A7C15ull;
    // The low half of the product depends on the smaller id alone, so the index comes from the
    // upper half. The mask needs a non-empty table with a power-of-two size.
    return static_cast<std::size_t>(mixed >> 32) & (slots_.size() - 1);
}

ContactTracker::Pair* ContactTracker::find(std::uint64_t k) {
    if (slots_.empty()) return nullptr;
    // Ends even for an absent key, because a table at most half full has a free slot.
    for (std::size_t i = home(k);; i = (i + 1) & (slots_.size() - 1)) {
        if (slots_[i].key == k) return &slots_[i].pair;
        if (slots_[i].key == kFree) return nullptr;
    }
}

std::pair<ContactTracker::Pair*, bool> ContactTracker::add(std::uint64_t k, const Pair& pair) {
    if (Pair* found = find(k)) return {found, false};
    // With 64 slots the 32nd pair fits (64 > 64 is false) and the 33rd doubles the table. Growing
    // must precede home(), whose mask depends on the size.
    if (2 * (count_ + 1) > slots_.size()) grow();
    std::size_t i = home(k);
    while (slots_[i].key != kFree) i = (i + 1) & (slots_.size() - 1);
    slots_[i].key = k;
    slots_[i].pair = pair;
    ++count_;
    return {&slots_[i].pair, true};
}

void ContactTracker::erase(std::uint64_t k) {
    if (slots_.empty()) return;
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = home(k);
    while (slots_[i].key != k) {
        if (slots_[i].key == kFree) return;
        i = (i + 1) & mask;
    }
    // Backward shift: later entries of the run move up, so no probe ever
    // stops early at the hole.
    for (std::size_t j = (i + 1) & mask; slots_[j].key != kFree; j = (j + 1) & mask) {
        const std::size_t want = home(slots_[j].key);
        // Whether j's home lies cyclically in (i, j]: then it must stay.
        const bool stays = i <= j ? (want > i && want <= j) : (want > i || want <= j);
        if (stays) continue;
        slots_[i] = slots_[j];
        i = j;
    }
    slots_[i].key = kFree;
    --count_;
}

void ContactTracker::grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    for (const Slot& slot : old) {
        if (slot.key == kFree) continue;
        std::size_t i = home(slot.key);
        while (slots_[i].key != kFree) i = (i + 1) & (slots_.size() - 1);
        slots_[i] = slot;
    }
}

void ContactTracker::began(ColliderHandle a, ColliderHandle b, bool trigger, std::vector<Change>& out) {
    const auto [pair, inserted] = add(key(a, b), Pair{a, b, trigger, false});
    if (inserted) {
        out.push_back({enterKind(trigger), a, b});
        return;
    }
    // A repeated begin for a pair that is not held changes nothing, even if its trigger flag
    // differs.
    if (!pair->held) return;
    pair->held = false;
    --held_;
    if (pair->trigger == trigger) return;
    out.push_back({exitKind(pair->trigger), pair->a, pair->b});
    *pair = Pair{a, b, trigger, false};
    out.push_back({enterKind(trigger), a, b});
}

void ContactTracker::ended(ColliderHandle a, ColliderHandle b, EndReason reason, std::vector<Change>& out) {
    const std::uint64_t k = key(a, b);
    Pair* pair = find(k);
    if (!pair) return;
    switch (reason) {
        case EndReason::Rebuilding:
            // Several holds on one pair count once.
            if (!pair->held) {
                pair->held = true;
                ++held_;
            }
            return;
        case EndReason::Separated:
            out.push_back({exitKind(pair->trigger), pair->a, pair->b});
            break;
        case EndReason::Removed:
            break;
    }
    if (pair->held) --held_;
    erase(k);
}

void ContactTracker::settle(std::vector<Change>& out) {
    if (held_ == 0) return;
    // Collect first and sort, so the exits come out in the same order on every run.
    std::vector<Pair> stale;
    for (const Slot& slot : slots_) {
        if (slot.key != kFree && slot.pair.held) stale.push_back(slot.pair);
    }
    // Works from copies, because erase shifts entries and could make a walk over the slots miss
    // some.
    for (const Pair& pair : stale) erase(key(pair.a, pair.b));
    held_ = 0;
    std::sort(stale.begin(), stale.end(),
              [](const Pair& l, const Pair& r) { return key(l.a, l.b) < key(r.a, r.b); });
    for (const Pair& pair : stale) out.push_back({exitKind(pair.trigger), pair.a, pair.b});
}

void ContactTracker::forget(ColliderHandle collider) {
    if (held_ == 0) return;
    std::vector<std::uint64_t> gone;
    for (const Slot& slot : slots_) {
        if (slot.key == kFree || !slot.pair.held) continue;
        // Compares whole handles, so a different generation of the same id does not match.
        if (slot.pair.a == collider || slot.pair.b == collider) gone.push_back(slot.key);
    }
    for (const std::uint64_t k : gone) {
        erase(k);
        --held_;
    }
}

}  // namespace engine
