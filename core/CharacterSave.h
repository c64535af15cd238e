#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/data/FieldList.h"

class Character;

// The saved record of one adventurer of the roster. The four point maps
// travel as their key and value lists (the JSON writer skips the maps): the
// lists are filled from a fighter just before a save and turned back into
// maps when the record is handed to a fighter.
class CharacterSave {
public:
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
    std::map<int, int> job_level{{0, 0}};
    std::vector<int> job_level_Keys;
    std::vector<int> job_level_Vals;
    std::map<int, int> job_point{{0, 0}};
    std::vector<int> job_point_Keys;
    std::vector<int> job_point_Vals;
    std::map<int, int> weapon_point{{0, 0}};
    std::vector<int> weapon_point_Keys;
    std::vector<int> weapon_point_Vals;
    std::map<int, int> magic_point{{0, 0}};
    std::vector<int> magic_point_Keys;
    std::vector<int> magic_point_Vals;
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

    // The record's JSON members, in declaration order (the maps left out).
    static const engine::FieldList<CharacterSave>& fields();

    // Refills the eight lists from the fighter's maps, in ascending key order.
    void setList(const Character& chara);
    // Rebuilds the four maps of `chara_save` from its lists.
    void setDicitonary(CharacterSave& chara_save);
    // Fills this record from the fighter.
    void setSaveData(const Character& chara);
    // Fills the fighter from `chara_save` (this record plays no part).
    void setCharaData(Character& chara, CharacterSave& chara_save);
    // This record takes the fighter's roster id; the fighter becomes a fresh
    // recruit with an empty name.
    void initSaveData(Character& chara);

    std::string toJson() const;
};

// Whether a record read from outside text may enter the roster: a roster id
// 0..9 and every key list matched by a value list at least as long, with no
// key repeated. `why` receives the reason of a refusal.
bool isAcceptableRecord(const CharacterSave& record, std::string* why = nullptr);
// The same test for one pair of lists.
bool isAcceptableListPair(const std::vector<int>& keys, const std::vector<int>& vals);
