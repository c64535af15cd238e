#pragma once

#include <string>

#include "tables/equipment/EquipmentRecord.h"

// The game's head gear: 14 pieces in 6 classes, each table with an English
// twin. A number is its row's position; piece 0 stands for no head gear.
// Filled into the program, never written.
class DataHead {
public:
    // Class rows: number, number again, name, job codes; item rows: the 16
    // cells of an equipment record; twins: number, "0" or the number again,
    // English name, then English description (items) or unread job codes.
    static const char* const head_class_data[6][4];
    static const char* const head_data[14][16];
    static const char* const head_class_data_E[6][4];
    static const char* const head_data_E[14][4];

    // The item row keyed `head_no`, English name and description for
    // language 1. An unknown number gives a row with no text.
    static EquipmentRecord getHeadData(int language_id, int head_no);
    // The class row keyed `head_class_no`, English name for language 1; the job
    // codes always come from the Japanese table.
    static EquipmentClassRecord getHeadClassData(int language_id, int head_class_no);
    // "ALL", "-" or a string of job codes; "-" for a number outside the table.
    static std::string getHeadJob(int head_id);
    // An item other than 0 whose rarity is at most `level`, each equally
    // likely; 0 (no drop) without a draw when none qualifies.
    static int getItemLessLevel(int level);
};
