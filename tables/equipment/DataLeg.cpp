/*
 * Stores the leg gear tables and answers record, job and drop queries on them with the shared
 * equipment templates. A piece points to its class through cell 12, and the class supplies the job
 * codes when the piece has none of its own. Drops first gather candidates by rarity and then draw
 * one, with common pieces entered more often than rare ones.
 */
#include "tables/equipment/DataLeg.h"

#include "tables/equipment/EquipmentTable.h"

namespace {

constexpr std::size_t kJobOverrideCell = 10;
constexpr std::size_t kClassCell = 12;
constexpr std::size_t kRarityCell = 13;

}  // namespace

// Two slots are replaced for language 1, the name and the description. Piece 0 therefore reads
// "None" in English, while the Japanese row calls it bare feet.
EquipmentRecord DataLeg::getLegData(int language_id, int leg_no) {
    return tables::equipment::lookUp(leg_data, leg_data_E, {{2, 2}, {15, 3}}, language_id, leg_no);
}

EquipmentClassRecord DataLeg::getLegClassData(int language_id, int leg_class_no) {
    return tables::equipment::lookUp(leg_class_data, leg_class_data_E, {{2, 2}}, language_id, leg_class_no);
}

// The argument is a leg gear number, used directly as a row position. Piece 4 has its own codes
// and answers "AdHt"; piece 5 has none and answers "AdFtArOn" from class 2.
std::string DataLeg::getLegJob(int armor_id) {
    return tables::equipment::jobRestriction(leg_data, leg_class_data, armor_id, kJobOverrideCell, kClassCell);
}

int DataLeg::getItemLessLevel(int level) {
    // A leg gear of rarity r is entered 10 - r times, so commoner pieces drop more often.
    const auto byRarity = [](int rarity) { return 10 - rarity; };
    // Level 2 admits pieces 1 to 3 with 9 entries each and pieces 4 and 5 with 8 each, 43 in all,
    // so piece 4 drops with a chance of 8 in 43. A rarity of 10 or more would give a weight below
    // 1 and no entry, whatever the level.
    return tables::equipment::drawCandidate(tables::equipment::dropCandidates(leg_data, kRarityCell, level, byRarity));
}

const char* const DataLeg::leg_class_data[4][4] = {
    {"0", "0", "なし", "ALL"},
    {"1", "1", "サンダル", "ALL"},
    {"2", "2", "ブーツ", "AdFtArOn"},
    {"3", "3", "くつ", "ALL"},
};

// Rarity, cell 13, is both the threshold and the source of the weight: raising it from 1 to 5
// delays the piece to level 5 and cuts its entries from 9 to 5.
const char* const DataLeg::leg_data[12][16] = {
    {"0", "0", "素足", "0", "0", "0.0", "0", "0", "0,0,0,0,0,0,0", "0.0", "ALL", "0", "0", "1", "-1", ""},
    {"1", "0", "皮のサンダル", "1", "0", "0.1", "0", "0", "0,0,0,0,0,0,0", "0.1", "", "100", "1", "1", "-1", "丈夫な皮で出来たサンダル"},
    {"2", "0", "皮の靴", "2", "0", "0.1", "0", "0", "0,0,0,0,0,0,0", "0.2", "ALL", "130", "3", "1", "-1", "丈夫な皮で出来た靴"},
    {"3", "0", "皮のブーツ", "3", "0", "0.1", "0", "0", "0,0,0,0,0,0,0", "0.1", "", "260", "2", "1", "-1", "丈夫な皮で出来たブーツ"},
    {"4", "0", "羽のブーツ", "4", "0", "0.2", "0", "0", "0,0,0,0,0,0,0", "0.3", "AdHt", "500", "2", "2", "-1", "グリフォンの羽をかき集めて作ったブーツ"},
    {"5", "0", "鉄のブーツ", "5", "0", "-0.1", "0", "0", "0,0,0,0,0,0,0", "0.0", "", "1500", "2", "2", "-1", "重い鉄製のブーツ"},
    {"6", "0", "足袋", "2", "0", "0.2", "0", "0", "0,0,0,0,0,0,0", "0.5", "ALL", "1400", "0", "3", "-1", "東方の国で生産された機能的な履き物"},
    {"7", "0", "魔法のブーツ", "2", "3", "0.1", "0", "0", "0,0,0,0,0,0,0", "0.1", "", "2000", "2", "4", "-1", "魔法の糸を編み込んだブーツ"},
    {"8", "0", "鋼のブーツ", "9", "0", "-0.2", "0", "0", "0,0,0,0,0,0,0", "0.0", "", "2800", "2", "4", "-1", "かなり重い鋼製のブーツ"},
    {"9", "0", "空気のサンダル", "5", "0", "0.3", "0", "0", "0,0,0,0,0,0,0", "0.3", "", "4100", "1", "5", "-1", "空気のような素材で出来たサンダル"},
    {"10", "0", "魔力の靴", "5", "2", "0.1", "0", "0", "1,1,1,1,1,0,0", "0.2", "", "5130", "3", "5", "-1", "魔力を込めた皮で出来た靴"},
    {"11", "0", "ミスリルブーツ", "13", "2", "0.0", "0", "0", "0,1,1,1,1,0,0", "0.1", "", "22800", "2", "7", "-1", "ミスリル銀で作られたブーツ"},
};

const char* const DataLeg::leg_class_data_E[4][4] = {
    {"0", "0", "None", "ALL"},
    {"1", "1", "Sandals", "ALL"},
    {"2", "2", "Boots", "AdFtAr"},
    {"3", "3", "Shoes", "ALL"},
};

const char* const DataLeg::leg_data_E[12][4] = {
    {"0", "0", "None", ""},
    {"1", "0", "Leather sandals", "durable leather sandals"},
    {"2", "0", "Leather shoes", "shoes made of durable leather"},
    {"3", "0", "Leather boots", "boots made of durable leather"},
    {"4", "0", "Feather boots", "boots made by scraping griffon feathers"},
    {"5", "0", "Iron boots", "heavy iron boots"},
    {"6", "0", "Tabi", "functional footwear produced in eastern countries"},
    {"7", "0", "Magic boots", "magic thread woven boots"},
    {"8", "0", "Steel boots", "pretty heavy steel boots"},
    {"9", "0", "Air sandals", "sandals made of air-like material"},
    {"10", "0", "Magic shoes", "Shoes made of leather with magical power"},
    {"11", "0", "Mithril boots", "Mithril silver boots"},
};
