#pragma once

#include <string>

#include "tables/equipment/AttackRecord.h"

// Every weapon of the game and its 17 classes, each table with an English
// twin. A number is its row's position; weapon 0 is bare hands, which a
// fighter without a weapon holds. Filled into the program, never written.
class DataWeapon {
public:
    // Cells: number, number again, name, job codes, (unused), default sound effect.
    static const char* const weapon_class_data[17][6];
    // The 31 cells of an attack record.
    static const char* const weapon_data[74][31];
    // As the class table; only the English name (cell 2) is read.
    static const char* const weapon_class_data_E[17][6];
    // Cells: number, sprite (unused), English name, English description.
    static const char* const weapon_data_E[74][4];

    // The weapon row keyed `weapon_no`, English name and description for
    // language 1. An unknown number gives a row with no text.
    static AttackRecord getWeaponData(int language_id, int weapon_no);
    // The class row keyed `weapon_class_no`, English name for language 1.
    static WeaponClassRecord getWeaponClassData(int language_id, int weapon_class_no);
    // "ALL", "-" or a string of job codes; "-" for a number outside the table.
    static std::string getWeaponJob(int weapon_id);
    // A weapon other than 0 whose rarity is at most `level`, each equally
    // likely; 0 (no drop) without a draw when none qualifies.
    static int getItemLessLevel(int level);
};
