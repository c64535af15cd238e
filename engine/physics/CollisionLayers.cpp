/*
 * Gives layer names a fixed index and records which pairs meet in 16-bit masks. A name's position
 * in names_ is also its category bit and its place in masks_, so layers are added but not removed
 * or reordered. Changes to a pair go through setMeet(), which writes both masks and so keeps the
 * matrix symmetric.
 */
#include "engine/physics/CollisionLayers.h"

#include "engine/Log.h"

namespace engine {

namespace {

constexpr LayerPair kDefaultIgnored[] = {
    {kLayerPlayer, kLayerPlayer},
    {kLayerEnemy, kLayerEnemy},
    {kLayerShot, kLayerShot},
};

bool inRange(int index, int count) { return index >= 0 && index < count; }

}  // namespace

CollisionLayers::CollisionLayers() {
    // Added before the ignored pairs, which would otherwise create layers in their own order.
    // Default gets index 0 and bit 0x0001, Ground index 7 and bit 0x0080.
    for (const std::string_view name : {kLayerDefault, kLayerPlayer, kLayerEnemy, kLayerItem,
                                        kLayerStageStart, kLayerStageEnd, kLayerShot, kLayerGround}) {
        add(name);
    }
    setIgnoredPairs(defaultIgnoredPairs());
}

std::span<const LayerPair> CollisionLayers::defaultIgnoredPairs() { return kDefaultIgnored; }

int CollisionLayers::find(std::string_view name) const {
    for (int i = 0; i < count(); ++i) {
        if (names_[i] == name) return i;
    }
    return -1;
}

int CollisionLayers::add(std::string_view name) {
    if (const int known = find(name); known >= 0) return known;
    if (count() == kMaxLayers) {
        Log::write("physics: no room for layer \"" + std::string(name) + "\" (16 layers in use)");
        return -1;
    }
    const int index = count();
    names_.emplace_back(name);
    const auto bit = static_cast<std::uint16_t>(1u << index);
    masks_[index] = 0xFFFF;
    // Sets the new bit on the older layers' side too, so both directions agree. A ninth layer has
    // index 8 and bit 0x0100.
    for (int other = 0; other < index; ++other) masks_[other] |= bit;
    return index;
}

// The view points into names_, so adding a layer may invalidate it.
std::string_view CollisionLayers::name(int index) const {
    return inRange(index, count()) ? std::string_view(names_[index]) : std::string_view();
}

bool CollisionLayers::meet(int a, int b) const {
    if (!inRange(a, count()) || !inRange(b, count())) return false;
    // One direction is enough because the masks are kept symmetric.
    return (masks_[a] & categoryBits(b)) != 0;
}

void CollisionLayers::setMeet(std::string_view a, std::string_view b, bool meet) {
    const int ia = add(a);
    const int ib = add(b);
    if (ia < 0 || ib < 0) return;
    if (meet) {
        masks_[ia] |= categoryBits(ib);
        masks_[ib] |= categoryBits(ia);
    } else {
        // Ignoring Player (1) with Enemy (2) clears 0x0004 in Player's mask and 0x0002 in Enemy's.
        // A layer paired with itself clears its own bit.
        masks_[ia] &= static_cast<std::uint16_t>(~categoryBits(ib));
        masks_[ib] &= static_cast<std::uint16_t>(~categoryBits(ia));
    }
}

void CollisionLayers::setIgnoredPairs(std::span<const LayerPair> ignored) {
    // Starts from a full matrix, so the list replaces earlier exclusions instead of adding to
    // them.
    for (int i = 0; i < kMaxLayers; ++i) masks_[i] = 0xFFFF;
    for (const LayerPair& pair : ignored) setMeet(pair.a, pair.b, false);
}

// An unknown index gives no bits, so it meets nothing.
std::uint16_t CollisionLayers::categoryBits(int index) const {
    return inRange(index, count()) ? static_cast<std::uint16_t>(1u << index) : 0;
}

std::uint16_t CollisionLayers::maskBits(int index) const {
    return inRange(index, count()) ? masks_[index] : 0;
}

}  // namespace engine
