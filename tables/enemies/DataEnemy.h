#pragma once

#include <cstddef>

#include "tables/common/TextRow.h"

// An enemy row: number, sprite, size, name, HP, MP, age, sex, class, level,
// the nine attributes (STR to LUC), experience, gold, weapon, spell,
// keep-away distance, move type, resistances, specials, blow-away, held item, cry.
using EnemyRecord = tables::TextRow;
// An enemy class row: number, number again, name, (unused), death cries.
using EnemyClassRecord = tables::TextRow;

// The 185 enemies and their 23 classes (races), each with an English twin.
// The tables are fixed data; every look-up hands out a fresh copy the caller owns.
class DataEnemy {
public:
    static constexpr std::size_t kClassRows = 23;
    static constexpr std::size_t kClassCells = 5;
    static constexpr std::size_t kEnemyRows = 185;
    static constexpr std::size_t kEnemyCells = 30;
    static constexpr std::size_t kEnemyTwinCells = 4;

    static const char* const enemy_class_data[kClassRows][kClassCells];
    static const char* const enemy_data[kEnemyRows][kEnemyCells];
    // Cells as the Japanese class rows, with the English name and cries.
    static const char* const enemy_class_data_E[kClassRows][kClassCells];
    // Cells: number, sprite (unread), English name, English cry.
    static const char* const enemy_data_E[kEnemyRows][kEnemyTwinCells];

    // The row of enemy `enemy_no`; language 1 lays the English name (slot 3)
    // and cry (slot 29) over it. An unknown number gives a row with no text.
    static EnemyRecord getEnemyData(int language_id, int enemy_no);
    // The row of class `enemy_class_no`; language 1 lays the English name
    // (slot 2) and death cries (slot 4) over it.
    static EnemyClassRecord getEnemyClassData(int language_id, int enemy_class_no);
    // The sum of the nine attributes as written (never grown); 0 for an unknown number.
    static int getEnemyTotal(int language_id, int enemy_no);
};
