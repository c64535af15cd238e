#pragma once

#include <array>
#include <string>

#include "tables/enemies/DataEnemy.h"

namespace tables {

// An enemy as it stands on a stage at spawn level L (0 means "as written").
// HP and MP grow for every L; the attributes, experience, gold and the name
// only from L = 1 on. Level, weapon, spell and the cells after them never grow.
struct EnemyGrowth {
    int max_hp = 0;
    int max_mp = 0;
    std::array<int, 9> attributes{};  // STR, VIT, DEX, AGI, MAG, INT, FAI, HLT, LUC
    int exp = 0;
    int gold = 0;
    std::string name;
};

// Grows `row` to spawn level `enemy_level`. The slime training raises the level
// without bound, so the sums are taken in 64 bits and clamped to the int range.
// A negative level counts as 0.
EnemyGrowth growEnemy(const EnemyRecord& row, int enemy_level);

// One attribute at spawn level L >= 1: L x (value + 1), clamped.
int grownAttribute(int value, int enemy_level);
// Experience or gold at spawn level L >= 1: L x (value + 1), clamped.
int grownReward(int value, int enemy_level);

}  // namespace tables
