/*
 * Holds the armour tables and answers look-ups on them by passing each table, with the cell
 * numbers that matter, to the shared equipment functions. Item rows point to a class row through
 * their class cell, and the English twins are matched to the main rows by number. The tables are
 * constant, so the look-ups share no changing state, while the drop draw picks its item from the
 * same rows.
 */
#include "tables/equipment/DataArmor.h"

#include "tables/equipment/EquipmentTable.h"

namespace {

// Positions within an armor_data row, counted from 0. They have to move together with the columns
// of that table, since the shared functions know the cells only by these numbers.
constexpr std::size_t kJobOverrideCell = 10;
constexpr std::size_t kClassCell = 12;
constexpr std::size_t kRarityCell = 13;

}  // namespace

EquipmentRecord DataArmor::getArmorData(int language_id, int armor_no) {
    // Each pair is a row slot and the twin cell laid over it: the name goes from cell 2 to slot 2,
    // the description from cell 3 to slot 15.
    return tables::equipment::lookUp(armor_data, armor_data_E, {{2, 2}, {15, 3}}, language_id, armor_no);
}

EquipmentClassRecord DataArmor::getArmorClassData(int language_id, int armor_class_no) {
    return tables::equipment::lookUp(armor_class_data, armor_class_data_E, {{2, 2}}, language_id, armor_class_no);
}

std::string DataArmor::getArmorJob(int armor_id) {
    // Both tables are passed because a piece may carry its own job codes or leave them to its
    // class. Piece 17 names "Sm" itself, though its class 2 lists "FtArOn"; piece 12, also of
    // class 2, leaves its cell empty.
    return tables::equipment::jobRestriction(armor_data, armor_class_data, armor_id, kJobOverrideCell, kClassCell);
}

int DataArmor::getItemLessLevel(int level) {
    // The same count of 1 for each row keeps the draw even. At level 2 the pieces 1 to 6 qualify,
    // so each has one chance in six.
    const auto once = [](int) { return 1; };
    return tables::equipment::drawCandidate(tables::equipment::dropCandidates(armor_data, kRarityCell, level, once));
}

// Job codes are two letters each, run together without a separator, so "AdFtHtSl" holds four of
// them.
const char* const DataArmor::armor_class_data[6][4] = {
    {"0", "0", "なし", "ALL"},
    {"1", "1", "服", "ALL"},
    {"2", "2", "鎧", "FtArOn"},
    {"3", "3", "法衣", "PrLi"},
    {"4", "4", "胸当て", "AdFtHtSl"},
    {"5", "5", "ローブ", "MgShLi"},
};

// Every row spells out all 16 cells, with "" for no text, because a shorter row would compile and
// leave null pointers in its last cells. Cell 12 must name a row of armor_class_data. The rarity
// of 999 on piece 18 keeps it out of drops below that level. Cell 14 is -1 except on pieces 15 and
// 16, which hold 0 and 1.
const char* const DataArmor::armor_data[20][16] = {
    {"0", "0", "なし", "0", "0", "0.0", "0", "0", "0,0,0,0,0,0,0", "0.0", "ALL", "0", "0", "1", "-1", ""},
    {"1", "0", "布の服", "1", "0", "0.0", "0", "0", "0,-2,0,0,0,0,0", "0.0", "ALL", "5", "1", "1", "-1", "薄い布で出来た服"},
    {"2", "0", "皮の鎧", "3", "0", "0.0", "0", "0", "0,-2,0,0,0,0,0", "0.0", "", "100", "2", "1", "-1", "厚い皮で出来た鎧"},
    {"3", "0", "ローブ", "1", "1", "0.0", "0", "0", "0,1,1,1,0,0,0", "0.0", "", "200", "5", "1", "-1", "魔法使いが好んで着るローブ"},
    {"4", "0", "硬い皮の鎧", "8", "0", "0.0", "0", "0", "0,-1,0,0,0,0,0", "0.0", "", "700", "2", "2", "-1", "堅い魔獣の皮で出来た鎧"},
    {"5", "0", "法衣", "3", "1", "0.0", "0", "0", "0,1,1,1,1,1,0", "0.0", "", "750", "3", "2", "-1", "聖水で清めた布で作られた法衣"},
    {"6", "0", "銅の胸当て", "10", "0", "0.0", "0", "0", "0,0,0,-2,0,0,0", "0.0", "", "800", "4", "2", "-1", "銅で作られた胸当て"},
    {"7", "0", "鉄の胸当て", "14", "0", "0.0", "0", "0", "0,0,0,-2,0,0,0", "0.0", "", "1000", "4", "3", "-1", "鉄で作られた胸当て"},
    {"8", "0", "鉄のよろい", "18", "0", "0.0", "0", "0", "0,0,0,-2,0,0,0", "0.0", "", "1500", "2", "3", "-1", "鉄で作られた鎧"},
    {"9", "0", "火トカゲのローブ", "6", "2", "0.0", "0", "0", "0,1,0,0,0,0,0", "0.0", "", "2000", "5", "3", "-1", "サラマンダーの皮で作られた真っ赤なローブ、ほんのり暖かい"},
    {"10", "0", "上法衣", "8", "2", "0.0", "0", "0", "0,1,1,1,1,1,0", "0.0", "", "2050", "3", "3", "-1", "上聖水で清めた布で作られた法衣"},
    {"11", "0", "武闘着", "10", "0", "0.0", "0", "0", "0,-1,0,0,0,0,0", "0.5", "Ma", "2200", "3", "3", "-1", "東方で作られた格闘家の為の服"},
    {"12", "0", "鋼のよろい", "28", "0", "-0.2", "0", "0", "0,0,0,-2,0,0,0", "0.0", "", "3500", "2", "4", "-1", "鋼で作られた重い鎧"},
    {"13", "0", "なめし皮の服", "7", "0", "0.0", "0", "0", "0,-2,0,0,0,0,0", "0.0", "", "1500", "1", "3", "-1", "海獣の皮で出来た服"},
    {"14", "0", "魔石の服", "15", "8", "0.0", "0", "0", "0,0,0,0,0,0,0", "0.0", "", "4000", "1", "4", "-1", "防護の魔力を込めた石を埋め込んだ服"},
    {"15", "0", "魔体のローブ", "1", "5", "0.0", "0", "0", "0,0,0,0,0,0,0", "0.0", "", "8000", "5", "5", "0", "魔体が自動的に発動する魔力が込められたローブ"},
    {"16", "0", "加護の法衣", "1", "5", "0.0", "0", "0", "0,0,0,0,0,0,0", "0.0", "", "9200", "3", "5", "1", "加護が自動的に発動する魔力が込められた法衣"},
    {"17", "0", "野武士のよろい", "22", "2", "0.0", "0", "0", "0,0,0,0,0,0,0", "0.0", "Sm", "6500", "2", "5", "-1", "サムライ用に作られた軽い胴よろい"},
    {"18", "0", "魔導のローブ", "3", "10", "0.0", "0", "2", "2,2,2,2,2,2,2", "0.0", "", "22000", "5", "999", "-1", "魔力を帯びた糸で編まれたローブ、魔力回復の効果がある"},
    {"19", "0", "ミスリルアーマー", "30", "2", "0.0", "0", "0", "0,2,2,2,2,0,0", "0.0", "", "26500", "2", "7", "-1", "ミスリル銀で作られた鎧"},
};

// Numbers must agree with armor_class_data, as a row is matched by its number.
const char* const DataArmor::armor_class_data_E[6][3] = {
    {"0", "0", "None"},
    {"1", "1", "Clothes"},
    {"2", "2", "Armor"},
    {"3", "3", "Vestment"},
    {"4", "4", "Breastplate"},
    {"5", "5", "Robe"},
};

// A piece added to armor_data needs a row with the same number here to have an English name and
// description.
const char* const DataArmor::armor_data_E[20][4] = {
    {"0", "0", "None", ""},
    {"1", "0", "Cloth clothes", "clothes made of thin cloth"},
    {"2", "0", "Leather armor", "thick leather armor"},
    {"3", "0", "Robe", "robe that the witch likes to wear"},
    {"4", "0", "Hard Leather Armor", "Hard Leather Armor"},
    {"5", "0", "Holy Cloth", "Holy Cloth made of cloth purified with holy water"},
    {"6", "0", "Copper Breastplate", "Copper Breastplate"},
    {"7", "0", "Iron breastplate", "iron breastplate"},
    {"8", "0", "Iron armor", "iron armor"},
    {"9", "0", "Fire Lizard Robe", "Red Robe Made of Salamander Skin, Slightly Warm"},
    {"10", "0", "Holy Cloth+", "Holy Cloth made of cloth purified with holy water"},
    {"11", "0", "Kenpo clothes", "Touhou Clothes for Fighters"},
    {"12", "0", "Steel armor", "heavy armor made of steel"},
    {"13", "0", "Tanned leather clothes", "clothes made of sea animal skin"},
    {"14", "0", "Magic Stone Clothes", "Clothes with embedded stones with protective magic"},
    {"15", "0", "Magic Robe", "Robe with magical power that automatically activates the demon"},
    {"16", "0", "Holy magic cloth", "Holy magic cloth with magical power that automatically activates"},
    {"17", "0", "Armor of the field samurai", "Light armor made for the samurai"},
    {"18", "0", "Magic Robe", " Robe woven with magical thread, effective in recovering magical power"},
    {"19", "0", "Mithril Armor", "Armor made of Mithril silver"},
};
