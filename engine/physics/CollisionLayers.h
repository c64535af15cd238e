#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The layer names every stage uses. Shots and the ground have layers of their
// own so the matrix can keep shots from testing against each other.
inline constexpr std::string_view kLayerDefault = "Default";
inline constexpr std::string_view kLayerPlayer = "Player";
inline constexpr std::string_view kLayerEnemy = "Enemy";
inline constexpr std::string_view kLayerItem = "Item";
inline constexpr std::string_view kLayerStageStart = "StageStart";
inline constexpr std::string_view kLayerStageEnd = "StageEnd";
inline constexpr std::string_view kLayerShot = "Shot";
inline constexpr std::string_view kLayerGround = "Ground";

struct LayerPair {
    std::string_view a;
    std::string_view b;
};

// Named collision layers (at most 16, one category bit each) and the matrix of
// which layer pairs meet. Pairs that do not meet never form a contact at all,
// neither solid nor trigger. Owned by a PhysicsWorld.
class CollisionLayers {
public:
    static constexpr int kMaxLayers = 16;

    // The standard layers above, in that order, with defaultIgnoredPairs().
    CollisionLayers();

    // Index of the layer, adding it (meeting every layer) when it is new;
    // -1 when all 16 layers are taken.
    int add(std::string_view name);
    // Index of a known layer, -1 for a name never added.
    int find(std::string_view name) const;
    // The layer's name; "" for an index out of range.
    std::string_view name(int index) const;
    int count() const { return static_cast<int>(names_.size()); }

    bool meet(int a, int b) const;
    // Both layers are added when new.
    void setMeet(std::string_view a, std::string_view b, bool meet);
    // Every pair meets except the listed ones; unknown names are added.
    void setIgnoredPairs(std::span<const LayerPair> ignored);

    std::uint16_t categoryBits(int index) const;
    std::uint16_t maskBits(int index) const;

    // Party members walk through each other and so do enemies (the formation
    // and the waves never shove), and shots never test against shots.
    static std::span<const LayerPair> defaultIgnoredPairs();

private:
    std::vector<std::string> names_;
    std::uint16_t masks_[kMaxLayers] = {};
};

}  // namespace engine
