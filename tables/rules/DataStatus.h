#pragma once

#include "tables/common/TextRow.h"

// The battle's two vocabularies: the 37 status effects and the 7 resistances,
// each with its English twin. Status ids index every fighter's status arrays;
// resistance ids are positions in every seven-value resistance list.
using StatusRecord = tables::TextRow;
using ResistanceRecord = tables::TextRow;

class DataStatus {
public:
    // Cells: id, effect sprite, name, kind, description.
    static const char* const status_data[37][5];
    // Cells: id, effect sprite, English name, English description.
    static const char* const status_data_E[37][4];
    // Cells: id, id again, name, description.
    static const char* const anti_data[7][4];
    static const char* const anti_data_E[7][4];

    // The status row keyed `status_no`; English name and description for
    // language 1. Unknown ids give a row with no text.
    static StatusRecord getStatusData(int language_id, int status_no);
    // The resistance row keyed `anti_no`; English name and description for language 1.
    static ResistanceRecord getAntiData(int language_id, int anti_no);
};
