#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Math.h"
#include "engine/scene/Sprite.h"

namespace engine {

// Art is not shipped, so every sprite bank entry draws as a stand-in that a
// player can still tell apart. A bank's family (its name without a trailing
// number) picks the outline and the hue, so the poses of one fighter
// ("Chara1".."Chara6") read as one body; the index picks the shade, and a
// short label names family and index ("C3" for entry 3 of "Common" or of
// "Chara2"). The pose number only darkens the outline. A backdrop (a picture
// that covers most of the screen) also shrinks its outline with index and
// layer number, so stacked layers show as rings and a changing layer under
// another still shows.
enum class PlaceholderShape { Box, Circle, Diamond, Triangle, Hexagon, Star };
inline constexpr int kPlaceholderShapes = 6;

struct PlaceholderArt {
    PlaceholderShape shape = PlaceholderShape::Box;
    Color fill;
    Color edge;
    std::string label;
    float scale = 1.0f;  // share of the picture the outline spans, about its centre
};

PlaceholderArt placeholderArt(const Sprite& sprite, bool backdrop = false);
// The label alone: the family's initial and the index.
std::string placeholderLabel(const Sprite& sprite);

// "Chara2" is pose 2 of family "Chara"; a name without a trailing number is pose 0.
struct BankName {
    std::string family;
    int pose = 0;
};
BankName splitBankName(const std::string& bank);

// The parts of row v (0..1 across the picture, v down) inside the shape, as
// [u0, u1] ranges from left to right; `scale` shrinks the shape about the centre.
void shapeSpans(PlaceholderShape shape, float scale, float v, std::vector<std::pair<float, float>>& out);
// Whether (u, v) in 0..1 across the picture (v down) lies inside the shape.
bool insideShape(PlaceholderShape shape, float u, float v, float scale = 1.0f);

// The pixel size of the label of a placeholder drawn over `area` (window
// pixels, `scale` window pixels per canvas pixel); 0 for pictures under 48
// canvas pixels either way, which carry none.
int labelPixelSize(const Rect& area, float scale = 1.0f);
// Where that label goes: a corner of the shape (then spots nearer the middle
// for outlines without corners there, then the middle) on the shape, inside
// `bounds`, clear of what was drawn over the shape (`drawnOver`) and half a
// label's height away from every rectangle of `texts` (lines, text boxes and
// input fields); the middle for small shapes. None when all are taken.
std::optional<Rect> labelSpot(const Rect& area, Vec2 labelSize, const PlaceholderArt& art, const Rect& bounds,
                              std::span<const Rect> texts, std::span<const Rect> drawnOver = {});

// A stable hash of a bank name (the same on every run and machine).
std::uint32_t bankHash(const std::string& bank);

// Whether a bank name is safe to use as a folder name under assets/: letters,
// digits, '_' and '-' only, so scene data cannot point outside the folder.
bool isPlainName(const std::string& name);

}  // namespace engine
