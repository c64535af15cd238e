#pragma once

#include "tables/common/TextRow.h"

// The 30 runes, party-wide bonuses carved with crystals. The slot keeps the
// carved and the set level of each rune; this table describes them.
using RuneRecord = tables::TextRow;

class DataRune {
public:
    // Cells: rune number, "0", name, crystals per carved level, maximum level, "0,0", description.
    static const char* const rune_data[30][7];
    // Cells: rune number, English name, English description.
    static const char* const rune_data_E[30][3];

    // The rune `rune_no`, English name and description for language 1.
    static RuneRecord getRuneData(int language_id, int rune_no);

    // Crystals to carve the next level from carved level `rune_level`:
    // the rune's cost base times that level. 0 for an unknown rune.
    static int getRuneCarveCost(int rune_no, int rune_level);
    // The highest level the rune can be carved to; 0 for an unknown rune.
    static int getRuneMaxLevel(int rune_no);
};
