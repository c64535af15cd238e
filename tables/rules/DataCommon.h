#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "tables/common/TextRow.h"

// Rows of the common table (inn rooms, tactics, help entries, difficulty
// levels), of the music and effect tables and of the town investments.
using CommonRecord = tables::TextRow;
using SoundRecord = tables::TextRow;
using SeRecord = tables::TextRow;
using InvestRecord = tables::TextRow;

// The common content: four groups keyed by (group code, number), the music
// and effect numbers every screen plays, and the twelve town investments.
class DataCommon {
public:
    // Cells: group code, number, "-1", name, text 4, text 5, three numbers,
    // three "0,0", morning message. Groups: 0 inn rooms, 1 tactics, 2 help, 3 difficulty.
    static const char* const common_data[34][13];
    // Cells: group code, number, "-1", English cells 3, 4, 5 and 12.
    static const char* const common_data_E[34][7];
    // Cells: row, music number, title tag, Japanese label, sound-test flag.
    static const char* const sound_data[37][5];
    // Cells: row, effect number, "SE", note.
    static const char* const se_data[28][4];
    // Cells: row, investment id, price, prerequisite id (-1 none), description.
    static const char* const invest_data[12][5];
    // Cells: row, investment id, English description.
    static const char* const invest_data_E[12][3];

    // The row of group `fx_code` numbered `common_no`, English texts for language 1.
    static CommonRecord getCommonData(int language_id, int fx_code, int common_no);
    // The music row numbered `sound_no` (cell 1).
    static SoundRecord getSoundData(int sound_no);
    // The first music row whose title tag equals `sound_title` exactly (case included).
    static SoundRecord getSoundDataTitle(std::string_view sound_title);
    // The effect row numbered `se_no` (cell 1).
    static SeRecord getSEData(int se_no);
    // Its clip number (cell 1 of that row; 0 without one), read without copying the row: hits play one each.
    static int getSEClip(int se_no);
    // The investment `invest_id` (cell 1), English description for language 1.
    static InvestRecord getInvestData(int language_id, int invest_id);

    // Whether the investment list offers `invest_id`: it has no prerequisite,
    // or `invest_list` (investment id -> 1 once made) holds its prerequisite.
    // An id that no row holds is never offered.
    static bool isInvestOffered(int invest_id, const std::map<int, int>& invest_list);
    // The ids the investment list offers, in table order.
    static std::vector<int> getInvestOffer(const std::map<int, int>& invest_list);
};
