/*
 * Works out an enemy's stats for a spawn level from the text cells of its row. growEnemy first
 * reads the values as written, adds the level to HP and MP, and then, from level 1 on, passes the
 * other numbers through the shared product rule.
 */
#include "tables/enemies/EnemyGrowth.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "tables/common/Cells.h"

namespace tables {
namespace {

int clampedInt(std::int64_t value) {
    constexpr std::int64_t kLow = std::numeric_limits<int>::min();
    constexpr std::int64_t kHigh = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(value, kLow, kHigh));
}

// L x (value + 1); both factors fit 32 bits, so the product fits 64.
int timesLevel(int value, int enemy_level) {
    // The 1 is added in 64 bits, so the largest int does not overflow. A value of 10 at level 3
    // gives 3 x 11 = 33, and a value of 0 still grows to 3.
    return clampedInt(static_cast<std::int64_t>(enemy_level) * (static_cast<std::int64_t>(value) + 1));
}

}  // namespace

int grownAttribute(int value, int enemy_level) { return timesLevel(value, enemy_level); }

int grownReward(int value, int enemy_level) { return timesLevel(value, enemy_level); }

EnemyGrowth growEnemy(const EnemyRecord& row, int enemy_level) {
    const int level = std::max(enemy_level, 0);
    EnemyGrowth grown;
    grown.max_hp =
        clampedInt(static_cast<std::int64_t>(cellInt(row[4])) + 2 * static_cast<std::int64_t>(level));
    grown.max_mp = clampedInt(static_cast<std::int64_t>(cellInt(row[5])) + level);
    for (std::size_t k = 0; k < grown.attributes.size(); ++k) grown.attributes[k] = cellInt(row[10 + k]);
    grown.exp = cellInt(row[19]);
    grown.gold = cellInt(row[20]);
    grown.name = row[3];
    // Level 0 has to leave here, as the product below would turn the attributes and rewards into
    // 0.
    if (level < 1) return grown;
    for (int& attribute : grown.attributes) attribute = grownAttribute(attribute, level);
    grown.exp = grownReward(grown.exp, level);
    grown.gold = grownReward(grown.gold, level);
    grown.name += "LV" + std::to_string(level);
    return grown;
}

}  // namespace tables
