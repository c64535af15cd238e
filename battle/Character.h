#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>

class DataObject;

// The stat sheet of one fighter: the persistent fields a roster record
// carries, the derived totals and the few rules start-up, saving and the
// party operations need. Its controller owns it; the fighter rules of the
// battle grow this class.
class Character {
public:
    // Persistent fields (the record's, in the record's order).
    int player_id = 0;
    int player_create_id = 0;
    std::string chara_name;
    int MAX_HP = 0;
    int HP = 0;
    int MAX_MP = 0;
    int MP = 0;
    int AGE = 16;
    int birth_month = 1;
    int birth_date = 1;
    int SEX = 0;
    int job_id = 0;
    int defeat_num = 0;
    int ope_mode = 0;
    int rechange_max_level = 1;
    int rechange_num = 0;
    int rechange_point = 0;
    std::map<int, int> job_level;
    std::map<int, int> job_point;
    std::map<int, int> weapon_point;
    std::map<int, int> magic_point;
    int LEVEL = 1;
    int STR = 1;
    int VIT = 1;
    int DEX = 1;
    int AGI = 1;
    int MAG = 1;
    int INT = 1;
    int FAI = 1;
    int HLT = 1;
    int LUC = 1;
    int STR_B = 0;
    int VIT_B = 0;
    int DEX_B = 0;
    int AGI_B = 0;
    int MAG_B = 0;
    int INT_B = 0;
    int FAI_B = 0;
    int HLT_B = 0;
    int LUC_B = 0;
    int EXP = 0;
    int weapon = 0;
    int magic = 0;
    int armor = 0;
    int item = 0;
    int head = 0;
    int leg = 0;

    // Sheet state that is not saved.
    int mode = 0;  // 0 party member
    int language_id = 0;
    int magic_heal = 0;
    std::array<int, 99> status_level{};
    // Derived totals: stat plus rebirth bonus.
    int STR_T = 1;
    int VIT_T = 1;
    int DEX_T = 1;
    int AGI_T = 1;
    int MAG_T = 1;
    int INT_T = 1;
    int FAI_T = 1;
    int HLT_T = 1;
    int LUC_T = 1;

    // Derives the totals from the stats and bonuses.
    void setStatus();

    // min(max_hp, hp_plus + ceil((hp_per + hp_plus_per) x (LEVEL + 2 VIT_T + 10)));
    // HP is lowered to the result when above it.
    int calcMaxHP(float hp_per, int hp_plus, float hp_plus_per);
    // min(max_mp, mp_plus + ceil((mp_per + mp_plus_per) x (MAG_T + FAI_T))); MP likewise.
    int calcMaxMP(float mp_per, int mp_plus, float mp_plus_per);

    // Stores this sheet as its roster record; returns the record's JSON.
    std::string save();
    // Turns the sheet into a free roster slot and stores the slot state and the record.
    void init_save();

    // Points start at 1 in a job that has none; otherwise they are added while
    // below the job point cap (the last addition may pass it).
    void addJobPoint(int amount);
    // The level in a job; 0 for a job never held.
    int getJobLevel(int job) const;
    // Whether the magic may be set now.
    bool checkMagicEquip(int check_magic_id) const;
    // Raises every job whose points reached 10 x level^2 + 10 when
    // isLEVELUP_DO is 1. First: some job rose (or, with 0, could rise);
    // second: a rise reached a level at which a magic is learned.
    std::pair<bool, bool> checkJobLevelUp(const DataObject& DO, int isLEVELUP_DO);
};
