/*
 * Holds the head gear tables and answers questions about them through the shared equipment
 * templates. A record request finds its row by the number in cell 0, copies it and, for language
 * 1, lays English text over the copy. The job and drop queries read the Japanese tables directly,
 * so their answers do not depend on language. Twins are matched by row position, so a row added to
 * one table needs its partner at the same place in the other.
 */
#include "tables/equipment/DataHead.h"

#include "tables/equipment/EquipmentTable.h"

namespace {

// These cells index the 16-cell rows of head_data; the class rows and the twins have four cells,
// so they must not be used there.
constexpr std::size_t kJobOverrideCell = 10;
constexpr std::size_t kClassCell = 12;
constexpr std::size_t kRarityCell = 13;

}  // namespace

// The pairs lay twin cell 2 over slot 2 (name) and twin cell 3 over slot 15 (description). Piece 9
// in language 1 reads "Steel helmet" while its other 14 slots stay as in head_data.
EquipmentRecord DataHead::getHeadData(int language_id, int head_no) {
    return tables::equipment::lookUp(head_data, head_data_E, {{2, 2}, {15, 3}}, language_id, head_no);
}

EquipmentClassRecord DataHead::getHeadClassData(int language_id, int head_class_no) {
    return tables::equipment::lookUp(head_class_data, head_class_data_E, {{2, 2}}, language_id, head_class_no);
}

// A filled cell 10 wins over the class. Piece 5 leaves it empty, so its class cell "2" leads to
// row 2 of head_class_data and "FtArOn"; piece 1 answers "ALL" from its own cell.
std::string DataHead::getHeadJob(int head_id) {
    return tables::equipment::jobRestriction(head_data, head_class_data, head_id, kJobOverrideCell, kClassCell);
}

// The constant weight ignores rarity once a piece qualifies. Level 1 leaves pieces 1 to 4, a
// chance of 1 in 4 each; piece 12, with rarity 999, stays out below level 999.
int DataHead::getItemLessLevel(int level) {
    const auto once = [](int) { return 1; };
    return tables::equipment::drawCandidate(tables::equipment::dropCandidates(head_data, kRarityCell, level, once));
}

const char* const DataHead::head_class_data[6][4] = {
    {"0", "0", "なし", "ALL"},
    {"1", "1", "帽子", "ALL"},
    {"2", "2", "かぶと", "FtArOn"},
    {"3", "3", "フード", "MgShLiMo"},
    {"4", "4", "魔法装飾", "PrMgShLi"},
    {"5", "5", "仮面", "ALL"},
};

// Cell 0 must equal the row's position: records are found by the cell, job restrictions by the
// position, and the two would disagree about a misplaced row.
const char* const DataHead::head_data[14][16] = {
    {"0", "0", "なし", "0", "0", "0.0", "0", "0", "0,0,0,0,0,0,0", "0.0", "ALL", "0", "0", "1", "-1", ""},
    {"1", "0", "麦わら帽子", "1", "0", "0.0", "0", "0", "0,-1,0,0,0,0,0", "0.0", "ALL", "10", "1", "1", "-1", "麦わらで出来ているので燃えやすい"},
    {"2", "0", "サークレット", "0", "1", "0.0", "0", "0", "0,0,0,0,0,1,0", "0.0", "", "200", "4", "1", "-1", "魔力を帯びた石がついているサークレット"},
    {"3", "0", "バンダナ", "2", "0", "0.0", "0", "0", "0,0,0,0,0,0,0", "0.0", "", "150", "1", "1", "-1", "固い布で巻いたバンダナ"},
    {"4", "0", "皮の帽子", "3", "0", "0.0", "0", "0", "0,0,0,0,0,0,0", "0.0", "", "200", "1", "1", "-1", "固い獣の皮で作られた帽"},
    {"5", "0", "皮のかぶと", "5", "0", "0.0", "0", "0", "0,0,0,0,0,0,0", "0.0", "", "300", "2", "2", "-1", "獣の皮を何重に重ねて、木の樹脂で固めたかぶと"},
    {"6", "0", "フード", "1", "2", "0.0", "0", "0", "0,0,0,0,0,0,0", "0.0", "", "230", "3", "2", "-1", "魔虫の生糸で編まれたフード"},
    {"7", "0", "鉄のかぶと", "10", "0", "-0.1", "0", "0", "0,0,0,0,0,0,0", "0.0", "", "800", "2", "3", "-1", "鉄で出来たかぶと"},
    {"8", "0", "魔法の帽子", "3", "3", "0.0", "0", "0", "1,1,1,1,1,1,0", "0.0", "", "1400", "1", "4", "-1", "魔法使いのために作られた帽子"},
    {"9", "0", "鋼のかぶと", "15", "0", "-0.2", "0", "0", "0,0,0,0,0,0,0", "0.0", "", "2800", "2", "4", "-1", "鋼を何重にも重ねた重いかぶと"},
    {"10", "0", "レッドフード", "5", "5", "0.0", "0", "0", "0,4,0,0,0,0,0", "0.0", "", "4230", "3", "4", "-1", "火に強い魔物の血で赤く染めたフード"},
    {"11", "0", "魔石のサークレット", "4", "10", "0.0", "0", "0", "0,1,1,1,1,0,0", "0.0", "", "6000", "4", "5", "-1", "高価な魔石を埋め込んだサークレット"},
    {"12", "0", "若返りの仮面", "1", "1", "0.2", "0", "0", "-10,-10,-10,-10,-999,-10,0", "0.0", "ALL", "20000", "5", "999", "-1", "つけていると若返る呪いの仮面"},
    {"13", "0", "ミスリルヘルム", "20", "2", "0.0", "0", "0", "0,2,2,2,2,0,0", "0.0", "", "20800", "2", "7", "-1", "ミスリル銀で作られたかぶと"},
};

const char* const DataHead::head_class_data_E[6][4] = {
    {"0", "0", "None", "ALL"},
    {"1", "1", "Hat", "ALL"},
    {"2", "2", "Helmet", "FtAr"},
    {"3", "3", "Hood", "MgShLiMo"},
    {"4", "4", "Magic decoration", "PrMgShLi"},
    {"5", "5", "Mask", "ALL"},
};

const char* const DataHead::head_data_E[14][4] = {
    {"0", "0", "None", ""},
    {"1", "0", "Straw hat", "Because it is made of straw, it is easy to burn"},
    {"2", "0", "Circlet", "Circlet with magical stones"},
    {"3", "0", "Bandana", "Bandana wrapped in a hard cloth"},
    {"4", "0", "Leather hat", "hat made of hard beast skin"},
    {"5", "0", "Skin helmet", "Beast skin layered and hardened with wood resin"},
    {"6", "0", "Food", "Food woven from raw demon thread"},
    {"7", "0", "Iron helmet", "Iron helmet"},
    {"8", "0", "Magic hat", "hat made for wizards"},
    {"9", "0", "Steel helmet", "Heavy helmet with multiple layers of steel"},
    {"10", "0", "Red Hood", "Food dyed red with fire-resistant monster blood"},
    {"11", "0", "Circlet of magic stones", "Circlet with expensive magic stones"},
    {"12", "0", "Rejuvenating Mask", "Curse Mask that rejuvenates when worn"},
    {"13", "0", "Mithril Helm", "Mithril Silver Helmet"},
};
