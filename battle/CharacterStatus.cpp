// How a fighter's combat values follow from its stats, job, equipment,
// forging, proficiency and runes.
#include <algorithm>
#include <climits>
#include <cmath>
#include <string_view>

#include "battle/Character.h"
#include "battle/SheetRecords.h"
#include "core/DataConst.h"
#include "core/DataObject.h"
#include "core/DataSystem.h"
#include "core/FunctionScript.h"
#include "core/TempObject.h"
#include "engine/scene/Game.h"
#include "tables/common/Cells.h"
#include "tables/enemies/DataEnemy.h"
#include "tables/equipment/DataArmor.h"
#include "tables/equipment/DataHead.h"
#include "tables/equipment/DataItems.h"
#include "tables/equipment/DataLeg.h"
#include "tables/equipment/DataWeapon.h"
#include "tables/equipment/EquipmentRecord.h"
#include "tables/rules/DataJob.h"
#include "tables/rules/DataMagic.h"

using sheet_records::ceilInt;
using sheet_records::floorInt;

namespace {

using tables::cellFloat;
using tables::cellInt;

// Rune levels the player has set; 0 for a rune not set or no slot at all.
int rune(const DataObject* DO, int rune_no) {
    if (!DO) return 0;
    const auto it = DO->rune_list.find(rune_no);
    return it == DO->rune_list.end() ? 0 : it->second;
}

// Null means the item has no forging entry, which callers treat differently from a stored level.
// The member pointer lets one lookup serve the separate lists; the result points into the map, so
// it is valid only while that entry exists.
const int* forgeLevel(const DataObject* DO, std::map<int, int> SlotState::*list, int item_no) {
    if (!DO) return nullptr;
    const auto& levels = DO->*list;
    const auto it = levels.find(item_no);
    return it == levels.end() ? nullptr : &it->second;
}

// Null means no entry at all; an entry with 0 points still goes through the proficiency
// calculation.
const int* pointsOf(const std::map<int, int>& points, int key) {
    const auto it = points.find(key);
    return it == points.end() ? nullptr : &it->second;
}

// value x (100 - percent) / 100, in single precision.
float lessPercent(float value, int percent) { return value * static_cast<float>(100 - percent) / 100.0f; }

// value + ceil(percent / 100 x value): the runes that raise a whole number.
int plusPercentUp(int value, int percent) {
    // For example, 7 percent on 50 is 3.5, rounded up to 4, giving 54. A percentage of 0 leaves
    // the value as it is.
    const long long raised = static_cast<long long>(value) +
                             ceilInt(static_cast<float>(percent) / 100.0f * static_cast<float>(value));
    return static_cast<int>(std::clamp<long long>(raised, INT_MIN, INT_MAX));
}

int wholeNumber(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

// The second operand is 64-bit, so the sum is formed in 64 bits and only then cut to the int
// range.
int saturatingAdd(int a, long long b) { return wholeNumber(a + b); }

float asFloat(int value) { return static_cast<float>(value); }

}  // namespace

// Rebuilds the combat values in stages: stats and equipment, forging, proficiency, then the enemy
// or party step, and job bonuses last. Values that later stages add to or scale are assigned
// afresh first, so calling this again does not stack the bonuses. It also renews the links to the
// settings, the slot and the battle state.
void Character::setStatus(const DataObject* DOParm) {
    engine::Game* game = engine::Game::current();
    DataSystem* settings = game ? game->find<DataSystem>() : nullptr;
    DSYS = settings;
    // Has to happen before the table rows are fetched, since they are looked up by language.
    // Without settings the earlier language stays.
    if (settings) language_id = settings->language_id;
    defeat_chara_name.clear();
    // A caller may pass null and get the slot found in the running game. If there is none either,
    // the helpers treat each rune as 0 and each item as unforged.
    if (!DOParm && game) DOParm = game->find<DataObject>();
    DO = DOParm;
    TO = game ? game->find<TempObject>() : nullptr;
    const DataObject* slot = DOParm;
    const bool in_battle_stage = TO && TO->isGAMESTAGE;

    const tables::TextRow job_row = DataJob::getJobData(language_id, job_id);
    const tables::TextRow weapon_row = DataWeapon::getWeaponData(language_id, weapon);
    const tables::TextRow magic_row = DataMagic::getMagicData(language_id, magic);
    const tables::TextRow head_row = DataHead::getHeadData(language_id, head);
    const tables::TextRow armor_row = DataArmor::getArmorData(language_id, armor);
    const tables::TextRow leg_row = DataLeg::getLegData(language_id, leg);
    const tables::TextRow item_row = DataItems::getItemData(language_id, item);

    // Everything below reads these sums, not the plain stats, so they must be filled first.
    STR_T = STR + STR_B;
    VIT_T = VIT + VIT_B;
    DEX_T = DEX + DEX_B;
    AGI_T = AGI + AGI_B;
    MAG_T = MAG + MAG_B;
    INT_T = INT + INT_B;
    FAI_T = FAI + FAI_B;
    HLT_T = HLT + HLT_B;
    LUC_T = LUC + LUC_B;

    int defence_sum = 0;
    int magic_defence_sum = 0;
    float move_bonus = 0.0f;
    int hp_regeneration = 0;
    int mp_regeneration = 0;
    float evasion_bonus = 0.0f;
    // Adds up the four worn pieces; weapon and spell are not among them. Cell 8, the resistances,
    // is not summed here because only partyStatus applies it.
    for (const tables::TextRow* worn : {&head_row, &armor_row, &leg_row, &item_row}) {
        defence_sum += cellInt((*worn)[3]);
        magic_defence_sum += cellInt((*worn)[4]);
        move_bonus += cellFloat((*worn)[5]);
        hp_regeneration += cellInt((*worn)[6]);
        mp_regeneration += cellInt((*worn)[7]);
        evasion_bonus += cellFloat((*worn)[9]);
    }

    armor_special = cellInt(armor_row[14]);
    weapon_class = cellInt(weapon_row[17]);

    const int weapon_attack = cellInt(weapon_row[3]);
    const int weapon_magic = cellInt(weapon_row[5]);
    const int spell_magic = cellInt(magic_row[5]);
    const int spell_heal = cellInt(magic_row[6]);
    // With STR_T 20, DEX_T 12 and a weapon of 15, this is 20 + ceil(2.4) + 15 = 38. The 0LL makes
    // the whole sum 64-bit, so it is clamped instead of overflowing.
    attack_power = wholeNumber(0LL + STR_T + ceilInt(0.2f * asFloat(DEX_T)) + weapon_attack);
    if (attack_power <= 1) attack_power = 1;
    // The stat works only through the spell: with MAG_T 30, weapon 5 and spell 12 it is 5 + 12 +
    // ceil(14.4) = 32, while a spell value of 0 leaves just the weapon's share. Healing follows
    // the same pattern with FAI_T.
    magic_power = wholeNumber(0LL + weapon_magic + spell_magic +
                              ceilInt(asFloat(MAG_T) * 0.04f * asFloat(spell_magic)));
    magic_heal = wholeNumber(0LL + cellInt(weapon_row[6]) + spell_heal +
                             ceilInt(asFloat(FAI_T) * 0.04f * asFloat(spell_heal)));

    if (const int* forged = forgeLevel(slot, &SlotState::weapon_level_list, weapon)) {
        // The forging gain is computed from the weapon's own table value, not from the total with
        // stats. Healing power gets no share of it.
        attack_power = saturatingAdd(attack_power, FunctionScript::weaponLevelUpPlus(*forged, weapon_attack));
        magic_power = saturatingAdd(magic_power, FunctionScript::weaponLevelUpPlus(*forged, weapon_magic));
        if (*forged >= 1) hit_rate_100 = static_cast<float>(FunctionScript::weaponLevelHit100(*forged));
    }

    attack_defence = wholeNumber(0LL + VIT_T + ceilInt(0.2f * asFloat(AGI_T)) + defence_sum);
    magic_defence = wholeNumber(0LL + MAG_T + ceilInt(0.1f * asFloat(AGI_T)) + magic_defence_sum);
    // Pairs each forging list with the matching item number and row, so the loop can treat the
    // three alike. The item worn in the fourth place has no forging.
    const struct {
        std::map<int, int> SlotState::*list;
        int item_no;
        const tables::TextRow* row;
    } forged_armour[] = {{&SlotState::armor_level_list, armor, &armor_row},
                         {&SlotState::head_level_list, head, &head_row},
                         {&SlotState::leg_level_list, leg, &leg_row}};
    for (const auto& piece : forged_armour) {
        const int* forged = forgeLevel(slot, piece.list, piece.item_no);
        if (!forged) continue;
        attack_defence = saturatingAdd(attack_defence,
                                       FunctionScript::weaponLevelUpPlus(*forged, cellInt((*piece.row)[3])));
        magic_defence = saturatingAdd(magic_defence,
                                      FunctionScript::weaponLevelUpPlus(*forged, cellInt((*piece.row)[4])));
    }

    hit_rate = 0.2f * static_cast<float>(DEX_T) + cellFloat(weapon_row[11]);
    magic_hit_rate = 0.3f * static_cast<float>(INT_T) + cellFloat(magic_row[11]);

    // A level-up in the middle of a fight keeps the charges running.
    if (!in_battle_stage) attack_speed = 0.0f;
    // The lower limit of 0.5 applies to the table value only; proficiency is taken off afterwards
    // and can go below it. At proficiency 100 a base of 0.5 becomes 0.5 x 50 / 100 = 0.25.
    attack_speed_base = std::max(cellFloat(weapon_row[7]), 0.5f);
    attacked_speed_base = 0.5f;
    if (const int* points = pointsOf(weapon_point, weapon)) {
        const float P = FunctionScript::getAttackJukuLevel(*points, slotOrEmpty(slot));
        attack_juku_var = P;
        attack_speed_base = attack_speed_base * (100.0f - 0.5f * P) / 100.0f;
        // Bare hands swing faster with practice but hit no harder.
        if (weapon != 0 && P >= 100.0f && attack_power >= 1) {
            // Scales the total including stats and forging: 38 becomes 45.6, rounded up to 46.
            // Runes and job bonuses come later and build on this.
            attack_power = ceilInt(static_cast<float>(attack_power) * 1.2f);
        }
    }

    if (!in_battle_stage) magic_speed = 0.0f;
    magic_speed_base = cellFloat(magic_row[7]);
    magiced_speed_base = 0.5f;
    // Spell 0 is left out entirely, whereas weapon 0 still gains speed from its points.
    if (const int* points = pointsOf(magic_point, magic); points && magic != 0) {
        const float Q = FunctionScript::getMagicJukuLevel(*points, slotOrEmpty(slot));
        magic_juku_var = Q;
        magic_speed_base = magic_speed_base * (100.0f - 0.5f * Q) / 100.0f;
        if (Q >= 100.0f) {
            // The test for at least 1 keeps a negative power from being scaled further down.
            if (magic_power >= 1) magic_power = ceilInt(static_cast<float>(magic_power) * 1.2f);
            if (magic_heal >= 1) magic_heal = ceilInt(static_cast<float>(magic_heal) * 1.2f);
        }
    }

    evation_rate = 0.5f * static_cast<float>(AGI_T) + evasion_bonus;
    magic_evation_rate = 0.5f * static_cast<float>(INT_T) + evasion_bonus;
    critical_rate = 0.02f * static_cast<float>(DEX_T) + cellFloat(weapon_row[12]);
    critical_damage =
        0.02f * static_cast<float>(LUC_T) + 0.01f * static_cast<float>(DEX_T) + cellFloat(weapon_row[13]);

    // The luck share counts once by itself, twice with item 13 and three times with item 14. With
    // LUC_T 50 and 500 defeats that is 1.5, 2.5 or 3.5.
    const float luck_resist = 0.02f * static_cast<float>(LUC_T);
    critical_rate_resist = luck_resist + 0.001f * static_cast<float>(defeat_num);
    if (item == 13) critical_rate_resist += luck_resist;
    if (item == 14) critical_rate_resist += luck_resist + luck_resist;

    move_speed = 0.02f * static_cast<float>(AGI_T) + 2.0f + move_bonus;
    // The limit of 10 takes hold once move_speed reaches 30. Both limits are applied before the
    // runes, so a party member's speed rune can still lift the results above them.
    max_move_speed = move_speed / 3.0f;
    move_speed = std::min(move_speed, 70.0f);
    max_move_speed = std::min(max_move_speed, 10.0f);

    // With INT_T 250 the factor is 1 + 2 = 3, so equipment regenerating 4 gives 12. It multiplies
    // equipment regeneration only: without any, intelligence adds nothing, and the rune and enemy
    // record shares are added later unmultiplied.
    const int intelligence_factor = 1 + floorInt(0.01f * static_cast<float>(INT_T));
    hp_rgn = wholeNumber(1LL * hp_regeneration * intelligence_factor);
    mp_rgn = wholeNumber(1LL * mp_regeneration * intelligence_factor);
    hp_rgn_s = 10.0f;
    mp_rgn_s = 10.0f;

    // Both steps adjust values computed above, so they must stay after them. Any other mode keeps
    // the common values.
    if (mode == 2) {
        enemyStatus(DataEnemy::getEnemyData(language_id, enemy_no));
    } else if (mode == 0) {
        partyStatus(job_row, weapon_row);
    }

    mass = 1.0f;
    anti_push_power = 1.0f;
    setTotal();
    // Must follow partyStatus: the job percentages apply to values already raised by runes, and
    // the resistance bonus needs anti_level filled.
    if (mode == 0) modifySkillValue();
    if (ope_mode == 99) ope_mode = 0;
}

void Character::enemyStatus(const tables::TextRow& enemy_row) {
    // Entry 0 gains from health, entries 1 to 3 from intelligence, and 4 to 6 come from the table
    // alone. An HLT_T of 34 adds ceil(3.4) = 4.
    const auto resist = tables::resistanceValues(enemy_row[25]);
    const int health_part = ceilInt(0.1f * static_cast<float>(HLT_T));
    const int intelligence_part = ceilInt(0.1f * static_cast<float>(INT_T));
    anti_level[0] = static_cast<float>(resist[0] + health_part);
    for (int i = 1; i <= 3; ++i) anti_level[i] = static_cast<float>(resist[i] + intelligence_part);
    for (int i = 4; i <= 6; ++i) anti_level[i] = static_cast<float>(resist[i]);

    // Regeneration records take a percentage of these table values, not of the fighter's current
    // maximum. They are 64-bit so the product with the percentage cannot overflow: 5 percent of
    // 400 adds 20.
    const long long base_hp = cellInt(enemy_row[4]);
    const long long base_mp = cellInt(enemy_row[5]);
    chara_data_records = sheet_records::splitToRow(enemy_row[26], '/');
    for (const std::string& record : chara_data_records) {
        if (record.empty()) continue;
        chara_data_record = sheet_records::splitToRow(record, ',');
        const sheet_records::NumberValue special = sheet_records::numberValue(record);
        const int v = special.value;
        // If several records carry a number from 0 to 5, the last one in the list is kept.
        if (special.number >= 0 && special.number <= 5) chara_attack_data_record = chara_data_record;
        // Records act in list order and speed cuts multiply: 17 with 20 percent and 28 with 10
        // percent leave 0.8 x 0.9 = 72 percent of the attack speed base.
        switch (special.number) {
            case 17:
                attack_speed_base = lessPercent(attack_speed_base, v);
                break;
            case 21:
                attacked_dist_time_mod = static_cast<float>(v) / 10.0f + 1.0f;
                break;
            case 22:
                critical_rate += static_cast<float>(v);
                break;
            case 23:
                magic_speed_base = lessPercent(magic_speed_base, v);
                break;
            case 26:
                hp_rgn = saturatingAdd(hp_rgn, sheet_records::ceilDiv(v * base_hp, 100));
                break;
            case 27:
                mp_rgn = saturatingAdd(mp_rgn, sheet_records::ceilDiv(v * base_mp, 100));
                break;
            case 28:
                attack_speed_base = lessPercent(attack_speed_base, v);
                magic_speed_base = lessPercent(magic_speed_base, v);
                break;
            case 30:
                hit_rate_100 = static_cast<float>(v);
                break;
            case 34:
                evasion_rate_100 = static_cast<float>(v);
                break;
            default:
                break;
        }
        // Only a flight record that closes the list makes the enemy flee.
        RUNAWAY = false;
        // Empty records were skipped at the top of the loop, so one after the flight record does
        // not cancel it.
        if (special.number == 24) {
            RUNAWAY = true;
            runaway_time = static_cast<float>(v);
        }
    }
    push_power = cellFloat(enemy_row[27]);

    // The slowing rune, once set, also lifts a crawling enemy to a floor speed.
    if (DO && DO->rune_list.count(17) > 0) {
        // A speed of 2.0 with a rune of 20 drops to 1.6, while 0.8 would drop to 0.64 and is held
        // at 0.7. An entry stored as level 0 still applies the floor.
        max_move_speed = std::max(lessPercent(max_move_speed, rune(DO.get(), 17)), 0.7f);
    }
}

// Applies runes, resistances, weapon attributes and the HP and MP limits to the values setStatus
// has just built. It reads the slot through DO, so that link must be set beforehand.
void Character::partyStatus(const tables::TextRow& job_row, const tables::TextRow& weapon_row) {
    const DataObject* slot = DO.get();
    attack_power = plusPercentUp(attack_power, rune(slot, 16));
    attack_defence = plusPercentUp(attack_defence, rune(slot, 20));
    const float hit_rune = static_cast<float>(rune(slot, 21));
    // The fractional rates take a plain percentage without rounding: 80 with a rune of 5 becomes
    // 84.
    hit_rate += hit_rate * hit_rune / 100.0f;
    const float speed_rune = static_cast<float>(rune(slot, 24));
    move_speed += move_speed * speed_rune / 100.0f;
    max_move_speed += speed_rune / 100.0f * max_move_speed;
    magic_power = plusPercentUp(magic_power, rune(slot, 26));
    const float evasion_rune = static_cast<float>(rune(slot, 28));
    evation_rate += evation_rate * evasion_rune / 100.0f;
    mp_rgn = saturatingAdd(mp_rgn, rune(slot, 29));

    const auto resist = tables::resistanceValues(job_row[5]);
    const int health_part = ceilInt(0.1f * static_cast<float>(HLT_T));
    const int intelligence_part = ceilInt(0.1f * static_cast<float>(INT_T));
    // These assignments start the resistances afresh, so they must precede the setAntiData calls,
    // which add to them. Reversing the order would lose what the equipment gives.
    anti_level[0] = static_cast<float>(resist[0] + rune(slot, 15) + health_part);
    anti_level[1] = static_cast<float>(resist[1] + rune(slot, 0) + intelligence_part);
    anti_level[2] = static_cast<float>(resist[2] + rune(slot, 3) + intelligence_part);
    anti_level[3] = static_cast<float>(resist[3] + rune(slot, 11) + intelligence_part);
    for (int i = 4; i <= 6; ++i) anti_level[i] = static_cast<float>(resist[i]);

    const int language = language_id;
    setAntiData(DataHead::getHeadData(language, head)[8]);
    setAntiData(DataArmor::getArmorData(language, armor)[8]);
    setAntiData(DataLeg::getLegData(language, leg)[8]);
    setAntiData(DataItems::getItemData(language, item)[8]);
    // One point is lost per full thousand defeats: 2500 takes off 2.
    anti_level[5] -= static_cast<float>(floorInt(0.001f * static_cast<float>(defeat_num)));

    // The number -1 lies outside the 0 to 5 that enemyStatus accepts for an attack record, and it
    // replaces any record left from before.
    chara_attack_data_record = sheet_records::splitToRow("-1,0", ',');
    chara_data_record = chara_attack_data_record;

    float hp_bonus = 0.0f;
    float mp_bonus = 0.0f;
    weapon_data_records = sheet_records::splitToRow(weapon_row[14], '/');
    for (const std::string& record : weapon_data_records) {
        if (record.empty()) continue;
        weapon_data_record = sheet_records::splitToRow(record, ',');
        const sheet_records::NumberValue attribute = sheet_records::numberValue(record);
        if (attribute.number == 23) magic_speed_base = lessPercent(magic_speed_base, attribute.value);
        // Attributes 35 and 36 are assigned, so a repeated one replaces the earlier value, while
        // repeated 23 records multiply. The limits are computed after the loop because they need
        // the final bonuses.
        if (attribute.number == 35) hp_bonus = static_cast<float>(attribute.value) / 100.0f;
        if (attribute.number == 36) mp_bonus = static_cast<float>(attribute.value) / 100.0f;
    }

    MAX_HP = calcMaxHP(cellFloat(job_row[8]), rune(slot, 23), hp_bonus);
    MAX_MP = calcMaxMP(cellFloat(job_row[9]), rune(slot, 27), mp_bonus);
    // Job level 10 gives 10 / 5 + 5 = 7.
    spTimeMax = static_cast<float>(getJobLevel(job_id)) / 5.0f + 5.0f;
}

void Character::setAntiData(const std::string& anti_data) {
    const auto values = tables::resistanceValues(anti_data);
    // Only the first kWornResistances entries are raised by equipment. It adds to what is there,
    // so anti_level has to be assigned before the first piece.
    for (std::size_t i = 0; i < tables::kWornResistances; ++i) anti_level[i] += static_cast<float>(values[i]);
}

// The base is level + 2 x VIT_T + 10. Level 10 and VIT_T 20 give 60; with hp_per 1.25 and a bonus
// of 0.25 that is 90, and a rune of 5 added afterwards makes 95. Current HP is pulled down to the
// new limit but never raised.
int Character::calcMaxHP(float hp_per, int hp_plus, float hp_plus_per) {
    const float base = static_cast<float>(static_cast<long long>(LEVEL) + 2LL * VIT_T + 10);
    const double raised =
        static_cast<double>(hp_plus) + std::ceil(static_cast<double>((hp_per + hp_plus_per) * base));
    // Clamped while still a double, because converting an out-of-range double to int is undefined.
    const int result = static_cast<int>(std::clamp<double>(raised, INT_MIN, DataConst::max_hp));
    if (HP > result) HP = result;
    return result;
}

int Character::calcMaxMP(float mp_per, int mp_plus, float mp_plus_per) {
    // With MAG_T 20 and FAI_T 11 the base is 31; a factor of 0.5 gives 15.5, rounded up to 16, and
    // a rune of 4 makes 20.
    const float base = static_cast<float>(static_cast<long long>(MAG_T) + FAI_T);
    const double raised =
        static_cast<double>(mp_plus) + std::ceil(static_cast<double>((mp_per + mp_plus_per) * base));
    const int result = static_cast<int>(std::clamp<double>(raised, INT_MIN, DataConst::max_mp));
    if (MP > result) MP = result;
    return result;
}

namespace {

// A job-level bonus on a whole number: added, or as a percentage rounded up.
int jobBonus(int value, int lv) {
    // For a value of 50 at level 7, mode 1 gives 57; otherwise 53.5 is rounded up to 54.
    if (DataConst::JOBUP_MODE == 1) return saturatingAdd(value, lv);
    return ceilInt((1.0f + static_cast<float>(lv) / 100.0f) * static_cast<float>(value));
}

// Outside mode 1 a fractional rate also comes out whole: 12.3 at level 10 is 13.53 and becomes 14.
// In mode 1 the level is unused and the caller's addition counts.
float jobBonus(float value, float addition, int lv) {
    if (DataConst::JOBUP_MODE == 1) return value + addition;
    return std::ceil((1.0f + static_cast<float>(lv) / 100.0f) * value);
}

}  // namespace

// Bonuses come from each job's stored level, not just the current job, so they add up across jobs.
// Later lines build on earlier ones, which makes the order matter for attack_power.
void Character::modifySkillValue() {
    const auto levelled = [this](int job) { return getJobLevel(job); };
    if (const int lv = levelled(1); lv >= 1) attack_power = jobBonus(attack_power, lv);
    if (const int lv = levelled(2); lv >= 1) magic_power = jobBonus(magic_power, lv);
    if (const int lv = levelled(3); lv >= 1) magic_heal = jobBonus(magic_heal, lv);
    // Integer division: levels 1 to 4 give nothing, and level 14 gives 2.
    if (const int lv = levelled(4); lv >= 1) anti_level[0] += static_cast<float>(lv / 5);
    if (const int lv = levelled(5); lv >= 1 && weapon == 0) attack_power = saturatingAdd(attack_power, lv);
    if (const int lv = levelled(6); lv >= 1)
        hit_rate = jobBonus(hit_rate, static_cast<float>(lv) / 10.0f, lv);
    if (const int lv = levelled(7); lv >= 1)
        evation_rate = jobBonus(evation_rate, static_cast<float>(lv) / 10.0f, lv);
    if (const int lv = levelled(8); lv >= 1) magic_defence = jobBonus(magic_defence, lv);
    if (const int lv = levelled(10); lv >= 1) attack_defence = jobBonus(attack_defence, lv);
    // Assigned, not added, so repeated calls do not pile up: level 10 gives 1.2.
    if (const int lv = levelled(11); lv >= 1) magic_dist_time_mod = 1.0f + 0.02f * static_cast<float>(lv);
    if (const int lv = levelled(13); lv >= 1 && weapon_class == 8) {
        attacked_dist_time_mod = 1.0f + 0.03f * static_cast<float>(lv);
    }
    // Each job counts only with its own weapon class: 14 with 7, 15 with 10. The gain is a
    // percentage whatever JOBUP_MODE says, and it comes on top of the bonus from job 1.
    for (const auto& [job, weapon_kind] : {std::pair{14, 7}, std::pair{15, 10}}) {
        const int lv = levelled(job);
        if (lv >= 1 && weapon_class == weapon_kind) {
            attack_power =
                ceilInt((1.0f + static_cast<float>(lv) / 100.0f) * static_cast<float>(attack_power));
        }
    }
    if (const int lv = levelled(16); lv >= 1 && weapon_class == 0) {
        critical_damage += 1.0f + static_cast<float>(lv) / 100.0f;
    }
}
