/*
 * Works out each bound from its arguments alone, with no draws and no kept state, so the order of
 * the steps within a function decides the result.
 */
#include "battle/EnemyRewards.h"

#include "battle/SheetRecords.h"

namespace enemy_rewards {

int goldOdds(bool boss) { return boss ? 90 : 20; }

// Three thieves without a boss make 2 + 3 = 5; a rate of 1.5 gives 7.5, raised to 8, and a
// bless_bonus of 2 makes 16. The result may pass 100.
int treasureChance(bool boss, bool debug, int thieves, bool locked_rune, float item_up_rate, bool blessed,
                   int bless_bonus) {
    int chance = boss ? 95 : 2;
    if (debug) chance = 100;
    chance += thieves;
    if (locked_rune) chance = 100;
    if (item_up_rate > 0.0f) chance = sheet_records::ceilInt(item_up_rate * static_cast<float>(chance));
    if (blessed) chance *= bless_bonus;
    return chance;
}

int treasureLevel(int level, int q, int thieves) {
    if (q <= thieves) return level + 2;
    if (q <= thieves + 10) return level + 1;
    return level;
}

int carriedBase(int carried_kind, int rarity) {
    if (carried_kind < 1 || carried_kind > 5) return 50;
    if (rarity == 9999) return 500;
    if (rarity == 999) return 50;
    return rarity * 5;
}

// A base of 25 with rune12 at 50 becomes 12.5, raised to 13; two thieves and difficulty 1 leave
// 10.
int carriedOdds(int base, int rune12, bool debug, int thieves, int difficulty) {
    if (rune12 >= 1)
        base = sheet_records::ceilInt(static_cast<float>(100 - rune12) * 0.01f * static_cast<float>(base));
    return (debug ? 0 : base) - thieves - (difficulty >= 1 ? difficulty : 0);
}

int captureChance(int tamer_levels, float capture_mod) {
    const int chance = tamer_levels / 2;
    if (capture_mod > 0.0f) return sheet_records::ceilInt(capture_mod * static_cast<float>(chance));
    return chance;
}

}  // namespace enemy_rewards
