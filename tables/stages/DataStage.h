#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <span>

#include "tables/common/TextRow.h"

// One area row (20 cells) or one stage row (30 cells), handed out as a fresh
// 99-slot copy; slots past the row's width hold no text.
using AreaRecord = tables::TextRow;
using StageRecord = tables::TextRow;

// The static data of the game world: the areas of every map, the stages of
// every battle area and the enemy lists the stages draw their waves from.
// Everything is built into the program, filled before first use and never
// written; the getters hand out copies that belong to the caller.
class DataStage {
public:
    static constexpr std::size_t kAreaRows = 105;
    static constexpr std::size_t kAreaCells = 20;
    static constexpr std::size_t kStageRows = 170;
    static constexpr std::size_t kStageCells = 30;
    static constexpr std::size_t kTwinCells = 3;
    static constexpr std::size_t kEnemyListRows = 155;

    DataStage() = default;

    // Maps in ascending order, each map's areas by ascending number: the map
    // screen and the area lists walk the rows in this order.
    static const char* const area_data[kAreaRows][kAreaCells];
    // Grouped by area, each area's stages in order; not sorted by area number.
    static const char* const stage_data[kStageRows][kStageCells];
    // Enemy numbers a stage's waves draw from, uniformly by position.
    static const std::array<std::span<const int>, kEnemyListRows> stage_enemy_list;
    // English twins: number, map or area number, English name; row i belongs
    // to row i of the main table.
    static const char* const area_data_E[kAreaRows][kTwinCells];
    static const char* const stage_data_E[kStageRows][kTwinCells];

    // The first row whose area number is `area_no`; language 1 takes the
    // English name into slot 2. A number no row holds gives a row with no text.
    static AreaRecord getAreaData(int language_id, int area_no);

    // The cleared areas of map `map_no` (keys of the slot's clear list, whatever
    // their count) from slot 0 on in table order; the other slots hold 0.
    static std::array<int, tables::kRowSlots> getMapClearStageNo(const std::map<int, int>& area_clear_list,
                                                                 int map_no);

    // The area number of a row drawn uniformly from all rows, any kind.
    static int getMostAreaid();

    // The largest area number of the table; -1 for a table without rows.
    static int getMaxAreaid();

    // The first row of area `area_no` whose stage number is `stage_no` (area
    // first, stage second); language 1 takes the English name into slot 2.
    // A key no row holds gives a row with no text.
    static StageRecord getStatgeData(int language_id, int area_no, int stage_no);

    // The stage of `area_no` whose next stage is `stage_no`; 0 when none names it.
    static int getPreStatgeData(int area_no, int stage_no);

    // Enemy list `row` as a stage's column 20 names it. Negative numbers (no
    // list, the captured enemies) and numbers past the table give an empty
    // list, so a bad cell sends no ordinary enemies instead of reading astray.
    static std::span<const int> getStageEnemyList(int row);
};
