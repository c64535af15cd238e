#pragma once

// The odds and bounds of what a defeated enemy hands out, as plain numbers.
// The draws themselves stay with the enemy (battle/EnemyDefeat.cpp); every
// draw there is a whole number from 0 up to and including the named bound.
namespace enemy_rewards {

// The highest draw of 0..99 that drops the gold: 20 (21 in 100), 90 for a boss.
int goldOdds(bool boss);

// The highest draw H of 0..99 that drops a piece of treasure: 2, 95 for a
// boss, 100 in debug play; plus one per living Thief; 100 for a carried rune
// not yet unlocked; then times the killing hit's item_up_rate when above 0
// (raised), then times bless_bonus on a blessed outing.
int treasureChance(bool boss, bool debug, int thieves, bool locked_rune, float item_up_rate, bool blessed,
                   int bless_bonus);

// The rarity bound of the random pick from the enemy's level: draw q of
// 0..9999 up to `thieves` adds 2, up to thieves + 10 adds 1.
int treasureLevel(int level, int q, int thieves);

// The base odds B of a carried item: by rarity for kinds 1..5 (9999 gives
// 500, 999 gives 50, any other rarity x 5), 50 for kinds 0 and 6.
int carriedBase(int carried_kind, int rarity);

// D: the carried item replaces the pick on one draw in D (always when D is 1
// or less). The luck rune (level rune12, a percentage) lowers B first; debug
// play counts B as 0; each living Thief and each difficulty level take one off.
int carriedOdds(int base, int rune12, bool debug, int thieves, int difficulty);

// C: a draw of 0..99 below C captures. Half the tamers' summed job levels
// (whole-number division), times capture_mod when above 0 (raised).
int captureChance(int tamer_levels, float capture_mod);

}  // namespace enemy_rewards
