/*
 * Works out shot shapes, burst sizes and the steps of a hit from plain arguments, with no state
 * between calls. Sizes and counts outside their tables fall back to a neutral result instead of
 * failing. Damage steps round up through ceilInt, which also keeps them inside int.
 */
#include "battle/ShotRules.h"

#include <algorithm>

#include "battle/SheetRecords.h"

namespace shot_rules {

using sheet_records::ceilInt;

float byCount(const ByCount& table, int count) {
    // The 0 is a marker for no modifier, not a factor to multiply by.
    if (count < 1 || count > 4) return 0.0f;
    return table[static_cast<std::size_t>(count - 1)];
}

// The fighter's size sets the base, then the shot's size shifts the height and can only widen the
// radius. Fighter 3 with shot 1 keeps radius 1.5 at height -0.4; fighter 1 with shot 3 gets 1.5 at
// 0.8.
ShotShape shotShape(int fighter_size, int shot_size) {
    ShotShape shape;
    switch (fighter_size) {
        case 1:
            shape = {0.7f, -0.2f};
            break;
        case 2:
            shape = {1.1f, -0.4f};
            break;
        case 3:
            shape = {1.5f, -0.6f};
            break;
        default:
            break;
    }
    switch (shot_size) {
        case 1:
            shape.offset_y += 0.2f;
            shape.radius = std::max(shape.radius, 0.7f);
            break;
        case 2:
            shape.offset_y += 0.4f;
            shape.radius = std::max(shape.radius, 1.1f);
            break;
        case 3:
            // The largest shots rise a whole unit, not 0.6.
            shape.offset_y += 1.0f;
            shape.radius = std::max(shape.radius, 1.5f);
            break;
        default:
            break;
    }
    return shape;
}

float emitterHeightOffset(int fighter_size, int item_size) {
    float offset = 0.0f;
    if (fighter_size >= 1 && fighter_size <= 3) offset -= 0.2f * static_cast<float>(fighter_size);
    if (item_size >= 1 && item_size <= 3) offset += 0.2f * static_cast<float>(item_size);
    return offset;
}

std::optional<float> burstRadius(int huge_no) {
    static constexpr std::array<float, 12> kRadius{0.04f, 0.07f, 0.14f, 0.22f, 0.3f, 0.59f,
                                                   0.88f, 0.91f, 0.91f, 0.14f, 1.8f, 1.8f};
    if (huge_no < 0 || huge_no >= static_cast<int>(kRadius.size())) return std::nullopt;
    return kRadius[static_cast<std::size_t>(huge_no)];
}

engine::Vec3 burstScale(int huge_no) {
    if (huge_no == 11) return {-3.0f, 3.0f, 1.0f};
    if (huge_no == 10) return {-2.0f, 2.0f, 1.0f};
    return {1.0f, 1.0f, 1.0f};
}

// The first test lets a roll of 3 or less land even when evasion exceeds chance; at chance 80 and
// evasion 30, rolls up to 50 land.
bool rollHits(float roll, float chance, float evasion) { return roll <= 3.0f || roll <= chance - evasion; }

float criticalChance(float critical_rate, float critical_rate_resist, float mod) {
    // The floor comes before the modifier, so a mod of 0.5 can still bring the result down to
    // 0.005.
    float chance = std::max(0.01f, critical_rate - critical_rate_resist);
    if (mod > 0.0f) chance = chance * mod;
    return chance;
}

int elementBonus(int level, int damage) {
    const float a = static_cast<float>(damage);
    if (level >= 1) return ceilInt(static_cast<float>(level) / 10.0f * a);
    if (level <= -1) {
        // Stopping at -0.95 keeps a strong resistance from cancelling the whole damage: 10 damage
        // at level -10 gives -9. Rounding up favours damage on both sides, so 15 damage gives 8 at
        // level 5 and -7 at level -5.
        const float f = level <= -10 ? -0.95f : static_cast<float>(level) / 10.0f;
        return ceilInt(f * a);
    }
    return 0;
}

int physicalDefence(int defence, bool critical, bool frozen) {
    int d = defence;
    if (critical) d = ceilInt(0.6f * static_cast<float>(d));
    if (frozen) d = ceilInt(0.5f * static_cast<float>(d));
    return d;
}

GuardResult guardPoints(float points, int damage) {
    GuardResult result;
    result.points_left = points - static_cast<float>(ceilInt(0.1f * static_cast<float>(damage)));
    if (result.points_left > 0.0f) return result;
    // Turns the overshoot back into damage at ten per point: 2 points against 35 damage lose 4,
    // leaving -2, so 20 passes. With exactly 4 points the guard ends but 0 passes.
    result.damage = ceilInt(-10.0f * result.points_left);
    result.points_left = 0.0f;
    result.ended = true;
    return result;
}

}  // namespace shot_rules
