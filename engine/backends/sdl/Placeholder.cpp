#include "engine/backends/sdl/Placeholder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {

std::uint32_t bankHash(const std::string& bank) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    // Reading bytes as unsigned keeps the hash equal on platforms where plain char is signed and
    // where it is not.
    for (const unsigned char c : bank) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

bool isPlainName(const std::string& name) {
    if (name.empty()) return false;
    // Spelled-out ranges do not depend on the locale; dots and slashes fail the test, and so does
    // an empty name above.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

namespace {

// The whole part of the hue is dropped, so -0.06 counts as 0.94. For hue 0.25, saturation 0.5 and
// value 0.8: h = 1.5, c = 0.4, x = 0.2 and m = 0.4, which gives red 0.6, green 0.8 and blue 0.4.
Color fromHsv(float hue, float saturation, float value) {
    const float h = (hue - std::floor(hue)) * 6.0f;
    const float c = value * saturation;
    const float x = c * (1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f));
    const float m = value - c;
    float r = 0.0f, g = 0.0f, b = 0.0f;
    switch (static_cast<int>(h)) {
        case 0:
            r = c;
            g = x;
            break;
        case 1:
            r = x;
            g = c;
            break;
        case 2:
            g = c;
            b = x;
            break;
        case 3:
            g = x;
            b = c;
            break;
        case 4:
            r = x;
            b = c;
            break;
        // Takes the last sixth of the circle, and also h = 6 should rounding ever reach it.
        default:
            r = c;
            b = x;
            break;
    }
    return {r + m, g + m, b + m, 1.0f};
}

struct Point {
    float u, v;
};
using Outline = std::vector<Point>;

// A regular outline with `corners` corners, the first pointing up; a star
// alternates its corners with an inner radius.
Outline regularOutline(int corners, float innerRatio, float turn) {
    Outline points;
    const int count = innerRatio > 0.0f ? corners * 2 : corners;
    for (int i = 0; i < count; ++i) {
        const float angle =
            turn + 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
        // Odd points of a star are its inner ones: a ratio of 0.45 puts them 0.225 from the
        // centre, against 0.5 for the tips.
        const float radius = innerRatio > 0.0f && i % 2 == 1 ? 0.5f * innerRatio : 0.5f;
        // The cosine is subtracted because v grows downwards, so angle 0 lands at (0.5, 0), the
        // top.
        points.push_back({0.5f + radius * std::sin(angle), 0.5f - radius * std::cos(angle)});
    }
    return points;
}

// The table is built once, on the first call. Box and Circle keep empty outlines in it, because
// shapeSpans() handles those two itself.
const Outline& outlineOf(PlaceholderShape shape) {
    static const std::array<Outline, kPlaceholderShapes> outlines = [] {
        std::array<Outline, kPlaceholderShapes> all;
        all[static_cast<int>(PlaceholderShape::Hexagon)] = regularOutline(6, 0.0f, 0.0f);
        all[static_cast<int>(PlaceholderShape::Star)] = regularOutline(5, 0.45f, 0.0f);
        all[static_cast<int>(PlaceholderShape::Triangle)] = {{0.5f, 0.05f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
        all[static_cast<int>(PlaceholderShape::Diamond)] = {
            {0.5f, 0.0f}, {1.0f, 0.5f}, {0.5f, 1.0f}, {0.0f, 0.5f}};
        return all;
    }();
    return outlines[static_cast<int>(shape)];
}

// Where the row crosses the outline, paired off inside-outside.
void polygonSpans(const Outline& outline, float v, std::vector<std::pair<float, float>>& out) {
    std::array<float, 32> crossings{};
    std::size_t n = 0;
    for (std::size_t i = 0; i < outline.size() && n < crossings.size(); ++i) {
        const Point& p = outline[i];
        const Point& q = outline[(i + 1) % outline.size()];
        // Each edge includes its upper end but not its lower one. A corner the outline passes
        // through thus counts once, and a peak twice or not at all, which keeps the crossings
        // even. A level edge meets neither condition, so the division below never sees a zero
        // height.
        if ((p.v <= v && v < q.v) || (q.v <= v && v < p.v)) {
            crossings[n++] = p.u + (v - p.v) * (q.u - p.u) / (q.v - p.v);
        }
    }
    // Crossings come in outline order, not left to right. The diamond at v = 0.25 yields 0.75 and
    // then 0.25, which sort into the span 0.25 to 0.75.
    std::sort(crossings.begin(), crossings.begin() + static_cast<std::ptrdiff_t>(n));
    for (std::size_t i = 0; i + 1 < n; i += 2) out.emplace_back(crossings[i], crossings[i + 1]);
}

}  // namespace

// Replaces whatever `out` held, so callers can reuse one vector; a row that misses the shape
// leaves it empty.
void shapeSpans(PlaceholderShape shape, float scale, float v, std::vector<std::pair<float, float>>& out) {
    out.clear();
    // Keeps the division below away from zero.
    scale = std::clamp(scale, 0.05f, 1.0f);
    // Into the shape's own 0..1 square, then back out.
    const float sv = 0.5f + (v - 0.5f) / scale;
    // A shrunken shape misses the outer rows: scale 0.8 at v = 0.05 gives sv = -0.0625.
    if (sv < 0.0f || sv > 1.0f) return;
    switch (shape) {
        case PlaceholderShape::Box:
            out.emplace_back(0.0f, 1.0f);
            break;
        case PlaceholderShape::Circle: {
            const float dy = sv - 0.5f;
            // The max() stops a rounding error at the rim from putting a negative number under the
            // root.
            const float dx = std::sqrt(std::max(0.0f, 0.25f - dy * dy));
            out.emplace_back(0.5f - dx, 0.5f + dx);
            break;
        }
        default:
            polygonSpans(outlineOf(shape), sv, out);
            break;
    }
    for (auto& [u0, u1] : out) {
        u0 = 0.5f + (u0 - 0.5f) * scale;
        u1 = 0.5f + (u1 - 0.5f) * scale;
    }
}

bool insideShape(PlaceholderShape shape, float u, float v, float scale) {
    if (u < 0.0f || u > 1.0f || v < 0.0f || v > 1.0f) return false;
    // The buffer is kept between calls to save allocations, since labelSpot() may test many
    // points; each thread has its own.
    thread_local std::vector<std::pair<float, float>> spans;
    shapeSpans(shape, scale, v, spans);
    return std::any_of(spans.begin(), spans.end(),
                       [u](const auto& s) { return s.first <= u && u <= s.second; });
}

BankName splitBankName(const std::string& bank) {
    std::size_t end = bank.size();
    while (end > 0 && bank[end - 1] >= '0' && bank[end - 1] <= '9') --end;
    // A name of digits alone is its own family; more than six digits are no pose number.
    if (end == 0 || bank.size() - end > 6) return {bank, 0};
    // "Chara12" becomes family "Chara", pose 12. The limit of six digits above also keeps
    // std::stoi within the range of int.
    return {bank.substr(0, end), end == bank.size() ? 0 : std::stoi(bank.substr(end))};
}

std::string placeholderLabel(const Sprite& sprite) {
    const std::string family = splitBankName(sprite.bank).family;
    // The index is printed as it stands, so a negative one shows its sign here although
    // placeholderArt() counts it as 0 for the colours.
    return (family.empty() ? std::string("?") : family.substr(0, 1)) + std::to_string(sprite.index);
}

namespace {

// Rectangles that merely share an edge do not overlap, while within() accepts shared edges.
bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool within(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// Compared with the drawn area in window pixels, whereas the next limit is in canvas pixels and
// gets multiplied by the scale.
constexpr float kLargeShape = 48.0f;
// Canvas pixels: below this a label would cover a good part of the picture.
constexpr float kSmallestLabelled = 48.0f;

Rect grown(const Rect& r, float by) {
    return {r.x - by, r.y - by, r.width + 2.0f * by, r.height + 2.0f * by};
}

}  // namespace

int labelPixelSize(const Rect& area, float scale) {
    scale = std::max(scale, 0.01f);
    // At scale 1.5 a picture needs 72 window pixels both ways, and its label is then 15 pixels
    // high.
    if (std::min(area.width, area.height) < kSmallestLabelled * scale) return 0;
    // Never below 6 pixels: scale 0.5 would give 5.
    return std::max(6, static_cast<int>(std::lround(10.0f * scale)));
}

std::optional<Rect> labelSpot(const Rect& area, Vec2 labelSize, const PlaceholderArt& art, const Rect& bounds,
                              std::span<const Rect> texts, std::span<const Rect> drawnOver) {
    // Also protects onShape below, which divides by the width and height.
    if (area.width <= 0.0f || area.height <= 0.0f) return std::nullopt;
    const float w = labelSize.x, h = labelSize.y;
    const Rect middle{area.x + (area.width - w) * 0.5f, area.y + (area.height - h) * 0.5f, w, h};
    std::vector<Rect> spots;
    const bool large = std::min(area.width, area.height) >= kLargeShape;
    if (large) {
        // Each inset tries its four corners before moving inwards. In an area 100 wide at x = 0
        // with a label 20 wide, the left and right spots are 4 and 76 at first, and 34 and 46 at
        // inset 0.3.
        for (const float inset : {0.0f, 0.15f, 0.3f}) {
            const float left = area.x + 4.0f + inset * area.width;
            const float right = area.x + area.width * (1.0f - inset) - w - 4.0f;
            const float top = area.y + 2.0f + inset * area.height;
            const float bottom = area.y + area.height * (1.0f - inset) - h - 2.0f;
            for (const auto& [x, y] : {std::pair{left, top}, {right, top}, {left, bottom}, {right, bottom}}) {
                spots.push_back({x, y, w, h});
            }
        }
    }
    // The last resort for large shapes and the only candidate for small ones.
    spots.push_back(middle);
    // Tests the label's four corners, turned into shares of the area as insideShape() expects.
    const auto onShape = [&](const Rect& spot) {
        for (const float x : {spot.x, spot.x + spot.width}) {
            for (const float y : {spot.y, spot.y + spot.height}) {
                if (!insideShape(art.shape, (x - area.x) / area.width, (y - area.y) / area.height,
                                 art.scale)) {
                    return false;
                }
            }
        }
        return true;
    };
    // A label right beside a text reads as part of it ("HP: C0 13").
    const float margin = h * 0.5f;
    for (const Rect& spot : spots) {
        // Small shapes skip the outline test, so their label may stick out past the outline but
        // not past the area or the bounds.
        if (!within(spot, area) || !within(spot, bounds) || (large && !onShape(spot))) continue;
        // Texts are kept at a distance, here half the label's height; things drawn over the shape
        // only must not overlap it.
        const auto nearText = [&](const Rect& r) { return overlaps(grown(spot, margin), r); };
        const auto hits = [&](const Rect& r) { return overlaps(spot, r); };
        if (std::any_of(texts.begin(), texts.end(), nearText) ||
            std::any_of(drawnOver.begin(), drawnOver.end(), hits)) {
            continue;
        }
        return spot;
    }
    return std::nullopt;
}

PlaceholderArt placeholderArt(const Sprite& sprite, bool backdrop) {
    PlaceholderArt art;
    const BankName name = splitBankName(sprite.bank);
    // Hashes the family rather than the whole bank name, so the poses of one fighter share outline
    // and hue.
    const std::uint32_t hash = bankHash(name.family);
    art.shape = static_cast<PlaceholderShape>(hash % kPlaceholderShapes);
    const int index = std::max(sprite.index, 0);
    // The index changes the shade of the family's hue: four steps of
    // lightness, three of saturation and a slight drift of hue, 48 in all.
    const float hue =
        static_cast<float>(hash >> 8 & 0xFF) / 256.0f + 0.04f * static_cast<float>((index / 12) % 4) - 0.06f;
    // Index 17 gives a hue shift of 0.04 - 0.06 = -0.02, saturation 0.50 and value 0.47. Index 48
    // looks like index 0 again, apart from the label. A hue below 0 is wrapped by fromHsv().
    const float saturation = 0.35f + 0.15f * static_cast<float>((index / 4) % 3);
    const float value = 0.38f + 0.09f * static_cast<float>(index % 4);
    art.fill = fromHsv(hue, saturation, value);
    // A pose only darkens the outline more or less: the walking frames of a
    // fighter keep one body and one colour.
    art.edge = fromHsv(hue, 0.7f, value * (0.45f + 0.1f * static_cast<float>(name.pose % 3)));
    art.label = placeholderLabel(sprite);
    // Five sizes from 1.0 down to 0.6: index 3 with pose 4 gives 7 % 5 = 2, so scale 0.8.
    if (backdrop) art.scale = 1.0f - 0.1f * static_cast<float>((index + name.pose) % 5);
    return art;
}

}  // namespace engine
