/*
 * Computes the game's numeric rules: forging, proficiency, level limits, fees, clear points, item
 * gains and the party list. Most functions only read the objects they are given; getItemAction and
 * setPartyReOrg change the data object. The helpers at the top carry the shared arithmetic: shares
 * are rounded up, a key absent from a map counts as a fallback, and sums are clamped to the range
 * of int.
 */
#include <algorithm>
#include <climits>
#include <cmath>

#include "battle/Player.h"
#include "core/DataConst.h"
#include "core/DataObject.h"
#include "core/DataSystem.h"
#include "core/FunctionScript.h"
#include "core/TempObject.h"
#include "tables/common/Cells.h"
#include "tables/stages/DataStage.h"

namespace {

// A whole-number product times a fraction, in single precision, raised to
// the next whole number.
int ceilOfShare(long long product, float fraction) {
    // Single precision decides the rounding. 60 * 0.05f comes out as exactly 3, while the same
    // product in double keeps the tiny excess of 0.05f and would be raised to 4.
    const float share = static_cast<float>(product) * fraction;
    const double up = std::ceil(static_cast<double>(share));
    // Clamped before the cast, because converting a double outside the range of int is undefined.
    return static_cast<int>(std::clamp<double>(up, INT_MIN, INT_MAX));
}

int valueOr(const std::map<int, int>& map, int key, int fallback) {
    const auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}

// A hundred points make one level, cut down to one decimal: 1234 points give 12.34, then 12.3. The
// cap is 100 plus the value that rune_list holds for `cap_rune`, so a value of 5 allows up to 105.
float proficiency(int point, const DataObject& DO, int cap_rune) {
    const float cap = 100.0f + static_cast<float>(valueOr(DO.rune_list, cap_rune, 0));
    if (point < 1) return 0.0f;
    const float level = FunctionScript::changeFloatValueToPointOne(static_cast<float>(point) / 100.0f);
    return level > cap ? cap : level;
}

int sumOfValues(const std::map<int, int>& map) {
    long long sum = 0;
    for (const auto& [key, value] : map) sum += value;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

}  // namespace

int FunctionScript::weaponLevelUpPlus(int weapon_level, int attack_point) {
    // Level 3 with 50 attack points gives 150 * 0.05 = 7.5, raised to 8.
    return ceilOfShare(static_cast<long long>(weapon_level) * attack_point, 0.05f);
}

int FunctionScript::weaponLevelHit100(int weapon_level) {
    // Each ten levels begun add one: level 11 gives 2, and the cap of 50 is reached at level 491.
    const int chance = static_cast<int>(std::ceil(static_cast<float>(weapon_level) / 10.0f));
    return std::min(chance, 50);
}

int FunctionScript::weaponLevelUpNeedNum(int weapon_level) { return weapon_level + 1; }

int FunctionScript::weaponLevelUpNeedGold(int weapon_level, int sell_gold) {
    // The two shares are rounded up separately: level 1 at a price of 55 costs 6 + 6 = 12, where
    // rounding the whole once would give 11.
    return ceilOfShare(sell_gold, 0.1f) + ceilOfShare(static_cast<long long>(weapon_level) * sell_gold, 0.1f);
}

float FunctionScript::getAttackJukuLevel(int point, const DataObject& DO) {
    return proficiency(point, DO, 18);
}

float FunctionScript::getMagicJukuLevel(int point, const DataObject& DO) {
    return proficiency(point, DO, 19);
}

int FunctionScript::getGuildLevelMax(const DataObject& DO) {
    int extra = 0;
    if (DO.count_class >= 9) {
        extra = 70;
    } else if (DO.count_class == 8) {
        extra = 50;
    } else if (DO.count_class == 7) {
        extra = 30;
    } else if (DO.count_class == 6) {
        extra = 10;
    }
    return DataConst::max_job_guild_level + extra;
}

int FunctionScript::getGuildLevelGold(int guild_level) { return 10 * guild_level * guild_level + 10; }

int FunctionScript::getMaxJobLevel(const DataObject& DO, int job_id) {
    return 10 + valueOr(DO.guild_level_list, job_id, 0);
}

int FunctionScript::getRuneLevelCrystal(int rune_need_crsyal, int rune_level) {
    return rune_need_crsyal * rune_level;
}

int FunctionScript::getCurrentCrysyal(const DataObject& DO) { return sumOfValues(DO.rune_list); }

int FunctionScript::getMaxRune(const DataObject& DO, const TempObject& TO) {
    const auto& party = DO.Party_List;
    // The limit depends on player 0 alone and is 0 while that player is not in the party. With
    // LEVEL 80, a rechange_max_level of 70 and a rechange_num of 15, the result is 85.
    if (std::find(party.begin(), party.end(), 0) == party.end()) return 0;
    const Player* hero = TO.players[0].get();
    if (!hero) return 0;
    return std::max(hero->chara.LEVEL, hero->chara.rechange_max_level + hero->chara.rechange_num);
}

int FunctionScript::getStatusLevelUpCheck(int status_level) {
    const long long level = status_level;
    // The cube is taken in long long: level 10 gives 1002, and level 1291 is the first to be
    // clamped to INT_MAX.
    return static_cast<int>(std::clamp<long long>(level * level * level + 2, INT_MIN, INT_MAX));
}

int FunctionScript::getResurrectionFee(int LEVEL) { return LEVEL; }

int FunctionScript::getDojoFee(int LEVEL) { return 200 * LEVEL; }

int FunctionScript::getPlayFee(int LEVEL, int bai_num) {
    int fee = 0;
    // Charges for bai_num levels counting down from LEVEL and stops after level 1: LEVEL 3 with
    // bai_num 5 costs 90 + 60 + 30 = 180.
    for (int level = LEVEL, left = bai_num; left > 0 && level >= 1; --left, --level) fee += 30 * level;
    return fee;
}

int FunctionScript::getRechangePoint(int TENSEI_LEVEL) {
    struct Step {
        int from;
        int points;
    };
    // The first step reached wins, so the thresholds must stay in falling order. A level of 650
    // passes over 1000 to 700 and gives 16; below 200 the result is 1.
    static constexpr Step steps[] = {{1000, 80}, {900, 40}, {800, 30}, {700, 22}, {600, 16},
                                     {500, 11},  {400, 7},  {300, 4},  {200, 2}};
    for (const Step& step : steps) {
        if (TENSEI_LEVEL >= step.from) return step.points;
    }
    return 1;
}

float FunctionScript::getEnemySpornTime(float sprontime_parm, int enemy_level) {
    static constexpr float cuts[] = {-0.1f, -0.2f, -0.3f, -0.4f, -0.5f};
    if (enemy_level < 1 || enemy_level > 5) return sprontime_parm;
    // The factors are negative, so the addition shortens the time: level 3 turns 10 into 7. The
    // range check above keeps the index inside the table.
    return sprontime_parm + sprontime_parm * cuts[enemy_level - 1];
}

int FunctionScript::getADpoint(const DataObject& DO) {
    int points = 0;
    // In these maps a cleared area scores only if setADpoint finds a positive cell for it.
    // area_clear_list1 is left out here because the loop below counts it by another rule.
    for (const std::map<int, int>* clears :
         {&DO.area_clear_list0, &DO.area_clear_list2, &DO.area_clear_list3, &DO.area_clear_list4,
          &DO.area_clear_list5, &DO.area_clear_list6, &DO.area_clear_list7, &DO.soro_area_clear_list}) {
        for (const auto& [area, count] : *clears) {
            if (count > 0) points += setADpoint(area);
        }
    }
    // Difficulty 1 counts every cleared entry, whatever the area.
    for (const auto& [area, count] : DO.area_clear_list1) {
        if (count > 0) points += 1;
    }
    return points;
}

int FunctionScript::setADpoint(int area_id) {
    return tables::cellInt(DataStage::getAreaData(0, area_id)[3]) > 0 ? 1 : 0;
}

int FunctionScript::getCurrentGetNum(const DataObject& DO) { return sumOfValues(DO.enemy_get_list); }

void FunctionScript::getItemAction(DataObject& DO, int item_race, int item_no, int item_num) {
    // The switch picks the map that the last line adds to. That line creates an absent entry at 0
    // first, so a first gain needs no separate insert.
    std::map<int, int>* held = nullptr;
    switch (item_race) {
        case 0:
            // For race 0, item_no is the amount of gold and item_num is not used.
            DO.gold += item_no;
            return;
        case 1:
            held = &DO.have_weapon_list;
            break;
        case 2:
            held = &DO.have_armor_list;
            break;
        case 3:
            held = &DO.have_item_list;
            break;
        case 4:
            held = &DO.have_head_list;
            break;
        case 5:
            held = &DO.have_leg_list;
            break;
        case 7:
            held = &DO.rune_level_list;
            break;
        // Other races, 6 among them, change nothing.
        default:
            return;
    }
    (*held)[item_no] += item_num;
}

std::map<int, int> FunctionScript::getPartyJobsCount(const DataSystem& /*DSYS*/, const DataObject& DO,
                                                     const TempObject& TO) {
    std::map<int, int> counts;
    for (const int id : DO.Party_List) {
        // Drops the -1 of an empty slot and ids past the table before `players` is indexed.
        if (id < 0 || id >= DataConst::max_player_num) continue;
        const Player* member = TO.players[static_cast<std::size_t>(id)].get();
        if (!member || member->isDeath) continue;
        counts[member->chara.job_id] += 1;
    }
    return counts;
}

void FunctionScript::setPartyReOrg(DataObject& DO) {
    std::vector<int> packed;
    packed.reserve(DO.Party_List.size());
    for (const int id : DO.Party_List) {
        if (id != -1) packed.push_back(id);
    }
    // Filled up with -1 to the old length, so the number of slots stays the same: {3, -1, 5, -1}
    // becomes {3, 5, -1, -1}.
    packed.resize(DO.Party_List.size(), -1);
    DO.Party_List = std::move(packed);
}
