#pragma once

#include <array>

namespace engine {
class Random;
}

// The stat arithmetic of levelling up and of the level drain, on the nine
// base stats alone. The sheet copies its stats in and out around each call.
namespace stat_growth {

// The nine base stats in growth order: STR, VIT, DEX, AGI, MAG, INT, FAI, HLT, LUC.
using Stats = std::array<int, 9>;
enum StatIndex { kSTR, kVIT, kDEX, kAGI, kMAG, kINT, kFAI, kHLT, kLUC };

// A drain draw picks its stat in this order: FAI, INT, MAG, VIT, DEX, AGI, STR, HLT, LUC.
inline constexpr std::array<StatIndex, 9> kLossOrder = {kFAI, kINT, kMAG, kVIT, kDEX, kAGI, kSTR, kHLT, kLUC};

int total(const Stats& stats);

// One stat draw: a whole number 0..8, both ends included.
int drawStat(engine::Random& random);

// One level up. Jobs 0 and 9 draw three extra points, every job one, and a
// fighter behind the minimum total of its level (4 x level + 5, against the
// stored `stored_total`) one more per missing point. Below `max_level` the
// level rises and each stat gains its growth-row value plus its draws; at the
// cap the draws are spent and nothing changes. Returns the new level.
int levelUp(Stats& stats, int level, int stored_total, int job_id, const Stats& growth_row, int max_level,
            engine::Random& random);

// The stat a weapon pins the drain to (the instruments 42..50), or -1.
int pinnedDrainStat(int weapon);

// Takes one point from a drawn stat in loss order when it has 2 or more.
// Also true when every stat is already 1 or less, so a caller's count still
// goes down when nothing is left to take.
bool powerMinus(Stats& stats, engine::Random& random);

// One level down, never below level 1. A fighter more than 4 points above
// the minimum total of the new level is cut to exactly that minimum, any other
// loses 4 points; no stat drops below 1. Returns the new level.
int levelMinus(Stats& stats, int level, int stored_total, int weapon, engine::Random& random);

}  // namespace stat_growth
