#pragma once

#include <string>

#include "tables/equipment/EquipmentRecord.h"

// The game's accessories and shields: 25 pieces in 9 classes (class 8 is the
// shields), each table with an English twin. A number is its row's position;
// piece 0 stands for nothing carried. Never forged. Filled into the program,
// never written.
class DataItems {
public:
    // Class rows: number, number again, name, job codes; item rows: the 16
    // cells of an equipment record; twins: number, "0" or the number again,
    // English name, then English description (items) or unread job codes.
    static const char* const item_class_data[9][4];
    static const char* const item_class_data_E[9][4];
    static const char* const item_data[25][16];
    static const char* const item_data_E[25][4];

    // The item row keyed `item_no`, English name and description for
    // language 1. An unknown number gives a row with no text.
    static EquipmentRecord getItemData(int language_id, int item_no);
    // The class row keyed `item_class_no`, English name for language 1; the job
    // codes always come from the Japanese table.
    static EquipmentClassRecord getItemClassData(int language_id, int item_class_no);
    // "ALL", "-" or a string of job codes; "-" for a number outside the table.
    static std::string getItemJob(int item_id);
    // An item other than 0 whose rarity is at most `level`, each equally
    // likely; 0 (no drop) without a draw when none qualifies.
    static int getItemLessLevel(int level);
};
