#pragma once

#include <string>

#include "tables/equipment/EquipmentRecord.h"

// The game's body armour: 20 pieces in 6 classes, each table with an English
// twin. A number is its row's position; piece 0 stands for no armour. The
// only equipment whose special (cell 14) is read: two robes cast a barrier.
// Filled into the program, never written.
class DataArmor {
public:
    // Class rows: number, number again, name, job codes; item rows: the 16
    // cells of an equipment record; twins: number, "0" or the number again,
    // English name, then English description (items) or unread job codes.
    static const char* const armor_class_data[6][4];
    static const char* const armor_data[20][16];
    static const char* const armor_class_data_E[6][3];
    static const char* const armor_data_E[20][4];

    // The item row keyed `armor_no`, English name and description for
    // language 1. An unknown number gives a row with no text.
    static EquipmentRecord getArmorData(int language_id, int armor_no);
    // The class row keyed `armor_class_no`, English name for language 1; the job
    // codes always come from the Japanese table.
    static EquipmentClassRecord getArmorClassData(int language_id, int armor_class_no);
    // "ALL", "-" or a string of job codes; "-" for a number outside the table.
    static std::string getArmorJob(int armor_id);
    // An item other than 0 whose rarity is at most `level`, each equally
    // likely; 0 (no drop) without a draw when none qualifies.
    static int getItemLessLevel(int level);
};
