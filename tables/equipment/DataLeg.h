#pragma once

#include <string>

#include "tables/equipment/EquipmentRecord.h"

// The game's leg gear: 12 pieces in 4 classes, each table with an English
// twin. A number is its row's position; piece 0 (bare feet) stands for no leg
// gear. Filled into the program, never written.
class DataLeg {
public:
    // Class rows: number, number again, name, job codes; item rows: the 16
    // cells of an equipment record; twins: number, "0" or the number again,
    // English name, then English description (items) or unread job codes.
    static const char* const leg_class_data[4][4];
    static const char* const leg_data[12][16];
    static const char* const leg_class_data_E[4][4];
    static const char* const leg_data_E[12][4];

    // The item row keyed `leg_no`, English name and description for
    // language 1. An unknown number gives a row with no text.
    static EquipmentRecord getLegData(int language_id, int leg_no);
    // The class row keyed `leg_class_no`, English name for language 1; the job
    // codes always come from the Japanese table.
    static EquipmentClassRecord getLegClassData(int language_id, int leg_class_no);
    // "ALL", "-" or a string of job codes; "-" for a number outside the table.
    static std::string getLegJob(int armor_id);
    // A leg gear other than 0 whose rarity r is at most `level`, weighted by
    // 10 - r; 0 (no drop) without a draw when none qualifies.
    static int getItemLessLevel(int level);
};
