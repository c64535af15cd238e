#pragma once

#include <array>
#include <map>
#include <string>

#include "engine/scene/Math.h"
#include "engine/scene/Template.h"
#include "engine/scene/Weak.h"
#include "tables/common/TextRow.h"

class DataObject;
class DataSystem;
class TempObject;

namespace engine {
class GameObject;
}

// The stat sheet and battle state of one fighter: a party member's roster
// record (identity, level, stats, equipment, job and proficiency points), the
// combat values derived from it, the timers and status arrays the actors and
// shots advance, and the special move. Party-member controllers and enemies
// each carry one; the roster screens build one per member.
class Character {
public:
    // Links and identity.
    engine::TemplateRef damageUI;  // floating-text template, from the scene data
    engine::Weak<const DataObject> DO;
    engine::Weak<TempObject> TO;
    engine::Weak<DataSystem> DSYS;
    // The scene object this sheet belongs to, where its level and regeneration
    // texts rise; set by the controller that carries the sheet.
    engine::Weak<engine::GameObject> fighter_object;
    int language_id = 0;
    int mode = 0;  // 0 party member, 2 enemy
    int move_set = 0;
    int move_type = 0;
    int ope_mode = 0;
    int player_id = -1;
    int player_create_id = 0;
    int sprite_id = 0;
    int sprite_size = 0;
    std::string chara_name;
    int MAX_HP = 10;
    int HP = 0;
    int MAX_MP = 3;
    int MP = 0;
    int AGE = 16;
    int birth_month = 1;
    int birth_date = 1;
    int defeat_num = 0;
    int SEX = 0;
    int job_id = 0;
    int enemy_no = 0;
    int race_id = 0;
    int LEVEL = 1;

    // The nine base stats, their sum, the rebirth bonuses and stat plus bonus.
    int STR = 1;
    int VIT = 1;
    int DEX = 1;
    int AGI = 1;
    int MAG = 1;
    int INT = 1;
    int FAI = 1;
    int HLT = 1;
    int LUC = 1;
    int TOTAL = 0;
    int STR_B = 0;
    int VIT_B = 0;
    int DEX_B = 0;
    int AGI_B = 0;
    int MAG_B = 0;
    int INT_B = 0;
    int FAI_B = 0;
    int HLT_B = 0;
    int LUC_B = 0;
    int STR_T = 0;
    int VIT_T = 0;
    int DEX_T = 0;
    int AGI_T = 0;
    int MAG_T = 0;
    int INT_T = 0;
    int FAI_T = 0;
    int HLT_T = 0;
    int LUC_T = 0;

    int EXP = 0;
    int rechange_max_level = 1;
    int rechange_num = 0;
    int rechange_point = 0;

    // Equipment (0 none, weapon 0 bare hands).
    int weapon = 0;
    int weapon_class = 0;
    int magic = 0;
    int head = 0;
    int armor = 0;
    int leg = 0;
    int item = 0;
    int armor_special = -1;

    // Levels and points by job, proficiency points by weapon and spell.
    std::map<int, int> job_level{{0, 0}};
    std::map<int, int> job_point{{0, 0}};
    std::map<int, int> weapon_point{{0, 0}};
    std::map<int, int> magic_point{{0, 0}};

    // Combat values, rebuilt by setStatus and never saved. Rates are percentage points.
    int attack_power = 0;
    int attack_defence = 0;
    int magic_power = 0;
    int magic_defence = 0;
    int magic_heal = 0;
    float hit_rate = 0.0f;
    float magic_hit_rate = 0.0f;
    float hit_rate_100 = 0.0f;
    float evasion_rate_100 = 0.0f;
    float attack_speed = 0.0f;
    float attack_speed_after = 0.0f;
    float attack_speed_base = 0.0f;  // seconds between swings
    float attacked_speed_base = 0.0f;
    float attacked_dist_time_mod = 0.0f;  // 0: reach unchanged
    float magic_speed = 0.0f;
    float magic_speed_after = 0.0f;
    float magic_speed_base = 0.0f;  // seconds between casts
    float magiced_speed_base = 0.0f;
    float magic_dist_time_mod = 0.0f;  // 0: reach unchanged
    float evation_rate = 0.0f;
    float magic_evation_rate = 0.0f;
    float critical_rate = 0.0f;
    float critical_damage = 0.0f;
    float critical_rate_resist = 0.0f;
    float move_speed = 0.0f;
    float max_move_speed = 0.0f;
    float party_speed = 0.0f;
    float max_party_speed = 0.0f;
    // Resistances: 0 poison, 1 fire, 2 thunder, 3 ice, 4 light, 5 dark, 6 physical.
    std::array<float, 99> anti_level{};

    // Split records: an enemy's specials and the last one read, the element
    // its hits carry ([status id, level]), the weapon's attributes and the last one read.
    tables::TextRow chara_data_records{};
    tables::TextRow chara_attack_data_record{};
    tables::TextRow chara_data_record{};
    tables::TextRow weapon_data_records{};
    tables::TextRow weapon_data_record{};

    // Regeneration: amount per tick, the timers the actors count, the interval in seconds.
    int hp_rgn = 0;
    int mp_rgn = 0;
    float hp_rgn_s_count = 0.0f;
    float mp_rgn_s_count = 0.0f;
    float hp_rgn_s = 0.0f;
    float mp_rgn_s = 0.0f;
    float mass = 0.0f;
    float push_power = 0.0f;
    float anti_push_power = 0.0f;
    // Proficiency levels 0..100 plus the cap runes, handed to the emitters.
    float attack_juku_var = 0.0f;
    float magic_juku_var = 0.0f;
    bool isAttack = false;
    bool isMagic = false;
    bool onAttack = false;
    bool onMagic = false;
    // Status effects by status id: seconds left and level.
    std::array<float, 99> status_time{};
    std::array<int, 99> status_level{};

    // Ticks and locks of the actors, in seconds.
    float second2Time = 0.0f;
    float second2TimeBase = 0.5f;
    float secondTime = 0.0f;
    float secondTimeBase = 1.0f;
    float directionTime = 0.0f;
    float directionTimeBase = 0.7f;
    float isDamageFlashTime = 0.0f;
    float isDamageFlashTimeBase = 0.1f;
    bool RUNAWAY = false;
    float runaway_time = 0.0f;
    float spTime = 0.0f;
    float spTimeMax = 10.0f;
    bool isSPEND = false;
    std::string defeat_chara_name;
    float item_up_rate = 0.0f;
    float capture_mod = 0.0f;
    float pushed_time = 0.0f;
    float pushed_time_base = 0.5f;

    // --- combat values ------------------------------------------------------
    // Recomputes every derived value from stats, job, equipment, forging,
    // proficiency and runes. A null DOParm uses the slot state found by type.
    // HP and MP never stay above the new maxima.
    void setStatus(const DataObject* DOParm = nullptr);
    // Adds the first six values of a resistance list to anti_level 0..5.
    void setAntiData(const std::string& anti_data);
    // min(max_hp, hp_plus + ceil((hp_per + hp_plus_per) x (LEVEL + 2 VIT_T + 10)));
    // HP is lowered to the result when above it.
    int calcMaxHP(float hp_per, int hp_plus, float hp_plus_per);
    // min(max_mp, mp_plus + ceil((mp_per + mp_plus_per) x (MAG_T + FAI_T))); MP likewise.
    int calcMaxMP(float mp_per, int mp_plus, float mp_plus_per);
    // The job-level bonuses of a party member; every job ever levelled keeps its bonus.
    void modifySkillValue();

    // --- small accessors ------------------------------------------------------
    // The level in a job; 0 for a job never held.
    int getJobLevel(int job) const;
    // The points earned in a job; 0 for a job never held.
    int getJobPoint(int job) const;
    // Job points needed to pass from check_job_level to the next: level^2 x 10 + 10.
    static int checkJobLevelPoint(int check_job_level);
    void setTotal();
    void setPartySpeed(float parm_party_speed);
    float getSecondTimeBase() const { return secondTimeBase; }
    float getDirectionTimeBase() const { return directionTimeBase; }
    void initHPMP();

    // --- saving ------------------------------------------------------------
    // Stores this sheet as its roster record; true when it was stored. The
    // record's JSON goes to `json` either way.
    bool save(std::string* json = nullptr);
    // Turns the sheet into a fresh recruit and frees the slot's stored record
    // (with the slot state, in one commit); true when both were stored.
    bool init_save();

    // --- growth ------------------------------------------------------------
    // One level up with random stat growth; recomputes, saves, shows "LEVEL UP".
    void levelUp();
    // The level drain for job 9 (any other job only recomputes); saves, shows "LEVEL DOWN".
    void levelMinus();
    // The drain itself: one level and the stat points above the new level's minimum.
    void levelMinusAaction();
    // Takes one point from a random stat; true when taken or nothing is left.
    bool powerMinus();
    // Points start at 1 in a job that has none; otherwise they are added while
    // below the job point cap (the last addition may pass it).
    void addJobPoint(int amount);
    // Raises one job level; [a level was reached, a spell was learned with it].
    std::array<bool, 2> jobLevelUp(const DataObject& DOParm, int levelup_job_id);
    // Finds the jobs whose points reached their next level; with isLEVELUP_DO
    // raises each by one, recomputing and saving the sheet for every such job.
    std::array<bool, 2> checkJobLevelUp(const DataObject& DOParm, bool isLEVELUP_DO);
    // Whether this fighter may use the spell now.
    bool checkMagicEquip(int check_magic_id) const;
    // Returns the equipment to the slot's stock and clears the six slots.
    void removeEquip();
    // Proficiency of the equipped weapon / spell; bare hands collect too.
    void addWeaponPoint(int amount);
    void addMagicPoint(int amount);
    // Restores HP / MP up to the maximum and shows the full amount.
    void HP_Regene(int regene_point);
    void MP_Regene(int regene_point);
    // One year younger, down to 13.
    bool ageMinus();

    // --- floating texts ------------------------------------------------------
    // Shows out_text over shotOrigin; a miss text only while misses are shown.
    void TextOut(engine::GameObject* origin, engine::GameObject* shotOrigin, const std::string& out_text,
                 engine::Color color, bool isMISS);
    // Shows a number (thousands grouped) under the optional head text and
    // critical line, with a minus sign when isMINUS and the number is not 0.
    void DamageOut(engine::GameObject* origin, engine::GameObject* shotOrigin, int damage_data,
                   engine::Color color, bool isMINUS, bool isCRTICAL, const std::string& head_text);

private:
    void enemyStatus(const tables::TextRow& enemy_row);
    void partyStatus(const tables::TextRow& job_row, const tables::TextRow& weapon_row);
    const DataObject* slotState() const;
    // The given slot, or an empty one for rules that need a slot's runes.
    static const DataObject& slotOrEmpty(const DataObject* slot);
};
