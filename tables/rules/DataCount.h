#pragma once

#include "tables/common/TextRow.h"

// The adventurer grades: salary, title, the defeat count that earns the
// promotion and the reward text. Row 14 marks the top and holds no reward.
using CountRecord = tables::TextRow;

class DataCount {
public:
    // Cells: grade, salary, title, defeats needed (row 14: a text), reward text (absent in row 14).
    static const char* const count_data[15][5];
    // Cells: grade, salary, English title, defeats needed (row 14: English text), English reward.
    static const char* const count_data_E[15][5];

    // The grade `count_no`; English title, count text and reward for language 1.
    static CountRecord getCountData(int language_id, int count_no);
};
