#pragma once

#include "tables/common/TextRow.h"

// The 13 world maps: name, the three background pictures of the map screen,
// the fairy's remark entry and the music number. A map's number is its row.
using MapRecord = tables::TextRow;

class DataMap {
public:
    // Cells: map number, name, background 1, 2, 3, remark entry, music.
    static const char* const map_data[13][7];
    // Cells: map number, English name.
    static const char* const map_data_E[13][2];

    // The map row keyed `map_no`, with the English name in slot 1 for
    // language 1. A number no map holds gives a row with no text in either language.
    static MapRecord getMapData(int language_id, int map_no);
};
