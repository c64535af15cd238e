#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Math.h"
#include "engine/scene/Sprite.h"

namespace engine {

// Art is not shipped, so every sprite bank entry draws as a stand-in that a
// player can still tell apart: the bank picks the outline, the index the
// colour, and a short label names both ("C3" for entry 3 of "Common").
enum class PlaceholderShape { Box, Circle, Diamond, Triangle, Hexagon, Star };

struct PlaceholderArt {
    PlaceholderShape shape = PlaceholderShape::Box;
    Color fill;
    Color edge;
    std::string label;
};

PlaceholderArt placeholderArt(const Sprite& sprite);

// Whether (u, v) in 0..1 across the picture (v down) lies inside the shape.
bool insideShape(PlaceholderShape shape, float u, float v);

// A stable hash of a bank name (the same on every run and machine).
std::uint32_t bankHash(const std::string& bank);

// Whether a bank name is safe to use as a folder name under assets/: letters,
// digits, '_' and '-' only, so scene data cannot point outside the folder.
bool isPlainName(const std::string& name);

}  // namespace engine
