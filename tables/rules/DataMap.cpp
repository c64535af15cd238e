#include "tables/rules/DataMap.h"

#include "tables/rules/RuleRows.h"

MapRecord DataMap::getMapData(int language_id, int map_no) {
    // The English name comes from the twin row of the map that was found, so
    // a number outside the table stays an empty row instead of reading past it.
    return tables::rules::lookUp(map_data, map_data_E, {{1, 1}}, language_id, map_no);
}

const char* const DataMap::map_data[13][7] = {
    {"0", "モルヴァーン", "0", "0", "0", "0", "18"},
    {"1", "モルヴァーン草原", "1", "1", "12", "1", "18"},
    {"2", "妖精の森", "4", "1", "14", "2", "18"},
    {"3", "モス島", "1", "7", "10", "3", "18"},
    {"4", "バスタ砂漠", "4", "19", "1", "4", "18"},
    {"5", "バミャン王国", "4", "0", "9", "5", "18"},
    {"6", "アリドア海", "1", "8", "7", "6", "19"},
    {"7", "イサゼリア大陸北部", "1", "8", "13", "7", "19"},
    {"8", "ホウライの島", "1", "8", "11", "9", "19"},
    {"9", "イサゼリア大陸中央", "1", "0", "16", "10", "19"},
    {"10", "ストーガ地方", "1", "4", "5", "11", "19"},
    {"11", "イサゼリア大陸東部", "5", "8", "17", "12", "19"},
    {"12", "魔法王国バーキン", "12", "18", "1", "13", "36"},
};

const char* const DataMap::map_data_E[13][2] = {
    {"0", "Morvane"},
    {"1", "Morvane Meadow"},
    {"2", "Fairy Forest"},
    {"3", "Moss Island"},
    {"4", "Basta Desert"},
    {"5", "Kingdom of Bamyan"},
    {"6", "Arido Sea"},
    {"7", "Northern Isazeria"},
    {"8", "Horai Island"},
    {"9", "Central Isazeria"},
    {"10", "Storga region"},
    {"11", "Eastern Isazeria"},
    {"12", "Magic Kingdom Birkin"},
};
