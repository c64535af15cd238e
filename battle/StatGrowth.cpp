/*
 * Moves stat points one random draw at a time, changing the caller's array in place. levelUp
 * gathers its draws in counters before adding them, while levelMinus takes points directly and
 * turns to powerMinus when its own pick is at the floor. The stored total, not the array's sum,
 * decides how many points move.
 */
#include "battle/StatGrowth.h"

#include <algorithm>
#include <numeric>

#include "engine/Random.h"

namespace stat_growth {

namespace {

bool allAtFloor(const Stats& stats) {
    return std::all_of(stats.begin(), stats.end(), [](int stat) { return stat <= 1; });
}

}  // namespace

int total(const Stats& stats) { return std::accumulate(stats.begin(), stats.end(), 0); }

int drawStat(engine::Random& random) { return random.rangeInclusive(0, 8); }

int levelUp(Stats& stats, int level, int stored_total, int job_id, const Stats& growth_row, int max_level,
            engine::Random& random) {
    Stats counters{};
    const int extra_draws = (job_id == 0 || job_id == 9) ? 3 : 0;
    for (int draw = 0; draw < extra_draws + 1; ++draw) ++counters[drawStat(random)];
    // Catch-up for a fighter whose total lags behind its level.
    for (long long missing = 4LL * level + 5 - stored_total; missing >= 1; --missing)
        ++counters[drawStat(random)];

    if (level >= max_level) return max_level;
    for (std::size_t i = 0; i < stats.size(); ++i) stats[i] += growth_row[i] + counters[i];
    return level + 1;
}

int pinnedDrainStat(int weapon) {
    if (weapon < 42 || weapon > 50) return -1;
    // The range check keeps the index within 0..8: weapon 42 pins FAI, weapon 50 LUC.
    return kLossOrder[weapon - 42];
}

bool powerMinus(Stats& stats, engine::Random& random) {
    int& stat = stats[kLossOrder[drawStat(random)]];
    bool taken = false;
    if (stat >= 2) {
        --stat;
        taken = true;
    }
    // False means the drawn stat was at the floor while another still has points, so the caller
    // may draw again.
    return taken || allAtFloor(stats);
}

int levelMinus(Stats& stats, int level, int stored_total, int weapon, engine::Random& random) {
    const long long t = stored_total;
    const long long v = level;
    const int new_level = std::max(1, level - 1);

    // The new level's minimum is 4 x (level - 1) + 5, or 4 x level + 1. At level 10 a total of 60
    // loses 19 to reach 41; a total of 45 loses the flat 4.
    long long to_take = t - 4 * v - 1;
    if (t - 4 * v - 5 < 1) to_take = 4;

    const int pinned = pinnedDrainStat(weapon);
    while (to_take >= 1) {
        // Drawn even when a weapon pins the stat, so the random sequence advances either way.
        const int drawn = drawStat(random);
        int& target = stats[pinned >= 0 ? pinned : kLossOrder[drawn]];
        if (target >= 2) {
            --target;
            --to_take;
        } else if (powerMinus(stats, random)) {
            --to_take;
        }
        // Ends the loop when the stats run out before the count does.
        if (allAtFloor(stats)) break;
    }
    return new_level;
}

}  // namespace stat_growth
