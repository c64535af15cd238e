#include "engine/backends/sdl/Placeholder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

std::uint32_t bankHash(const std::string& bank) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (const unsigned char c : bank) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

bool isPlainName(const std::string& name) {
    if (name.empty()) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

namespace {

Color fromHsv(float hue, float saturation, float value) {
    const float h = std::fmod(hue, 1.0f) * 6.0f;
    const float c = value * saturation;
    const float x = c * (1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f));
    const float m = value - c;
    float r = 0.0f, g = 0.0f, b = 0.0f;
    switch (static_cast<int>(h)) {
        case 0: r = c; g = x; break;
        case 1: r = x; g = c; break;
        case 2: g = c; b = x; break;
        case 3: g = x; b = c; break;
        case 4: r = x; b = c; break;
        default: r = c; b = x; break;
    }
    return {r + m, g + m, b + m, 1.0f};
}

// Polygon test for a regular outline with `corners` corners (and an inner
// radius for stars), centred in the picture.
bool insidePolygon(float u, float v, int corners, float innerRatio) {
    const float x = u - 0.5f;
    const float y = v - 0.5f;
    const float radius = std::sqrt(x * x + y * y);
    if (radius < 1e-6f) return true;
    const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(corners);
    float angle = std::atan2(x, -y);  // 0 points up
    if (angle < 0.0f) angle += 2.0f * std::numbers::pi_v<float>;
    const float within = std::fmod(angle, step) / step;  // 0..1 between two corners
    const float outer = 0.48f;
    if (innerRatio <= 0.0f) {
        // Straight edge between neighbouring corners.
        const float half = step * 0.5f;
        const float offset = (within - 0.5f) * step;
        const float edge = outer * std::cos(half) / std::cos(offset);
        return radius <= edge;
    }
    const float inner = outer * innerRatio;
    const float t = std::fabs(within - 0.5f) * 2.0f;  // 1 at a corner, 0 half-way
    return radius <= inner + (outer - inner) * t * t;
}

}  // namespace

bool insideShape(PlaceholderShape shape, float u, float v) {
    if (u < 0.0f || u > 1.0f || v < 0.0f || v > 1.0f) return false;
    switch (shape) {
        case PlaceholderShape::Box: return true;
        case PlaceholderShape::Circle: {
            const float x = u - 0.5f, y = v - 0.5f;
            return x * x + y * y <= 0.25f;
        }
        case PlaceholderShape::Diamond: return std::fabs(u - 0.5f) + std::fabs(v - 0.5f) <= 0.5f;
        case PlaceholderShape::Triangle: return v >= 0.05f && std::fabs(u - 0.5f) <= (v - 0.05f) * 0.5f / 0.95f;
        case PlaceholderShape::Hexagon: return insidePolygon(u, v, 6, 0.0f);
        case PlaceholderShape::Star: return insidePolygon(u, v, 5, 0.45f);
    }
    return false;
}

PlaceholderArt placeholderArt(const Sprite& sprite) {
    PlaceholderArt art;
    const std::uint32_t hash = bankHash(sprite.bank);
    art.shape = static_cast<PlaceholderShape>(hash % 6);
    // Golden-ratio hue steps keep neighbouring indices far apart in colour.
    const float bankHue = static_cast<float>(hash >> 8 & 0xFF) / 256.0f;
    const float hue = bankHue + 0.618034f * static_cast<float>(std::max(sprite.index, 0));
    const float value = 0.65f + 0.25f * static_cast<float>((sprite.index / 7) % 2);
    art.fill = fromHsv(hue, 0.55f, value);
    art.edge = fromHsv(hue, 0.7f, value * 0.45f);
    art.label.push_back(sprite.bank.empty() ? '?' : sprite.bank.front());
    art.label += std::to_string(sprite.index);
    return art;
}

}  // namespace engine
