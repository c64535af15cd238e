/*
 * Keeps the accessory and shield tables and serves records, job restrictions and random drops from
 * them. Each query hands its table to a shared template, which takes the row and column counts
 * from the array type, so a new row needs no change in the functions, only in the declared sizes.
 * Records are fresh copies with English text laid over them for language 1. Job and drop answers
 * come from the Japanese tables and are the same in each language.
 */
#include "tables/equipment/DataItems.h"

#include "tables/equipment/EquipmentTable.h"

namespace {

// The cell numbers are positions in item_data and must move with its columns: a column inserted
// before cell 10 shifts all three, and the slot numbers in getItemData as well.
constexpr std::size_t kJobOverrideCell = 10;
constexpr std::size_t kClassCell = 12;
constexpr std::size_t kRarityCell = 13;

}  // namespace

// Slot 2 takes the twin's name and slot 15 its description. The twin is read at the position found
// in item_data, not searched by its own number, so its rows must stand in the same order.
EquipmentRecord DataItems::getItemData(int language_id, int item_no) {
    return tables::equipment::lookUp(item_data, item_data_E, {{2, 2}, {15, 3}}, language_id, item_no);
}

// One pair suffices because a class row has no description. Class 5 in language 1 comes back with
// the name "Small hand" and the codes "FtAr" of the Japanese row.
EquipmentClassRecord DataItems::getItemClassData(int language_id, int item_class_no) {
    return tables::equipment::lookUp(item_class_data, item_class_data_E, {{2, 2}}, language_id, item_class_no);
}

// The item's own codes replace the class codes and are not merged with them. Item 8 answers "Th"
// although its class 5 says "FtAr"; item 7 has no codes of its own and gets "FtAr" from that
// class. For shields it works the other way round: class 8 is open to "ALL", but items 20 and 21
// narrow it to "FtAr".
std::string DataItems::getItemJob(int item_id) {
    return tables::equipment::jobRestriction(item_data, item_class_data, item_id, kJobOverrideCell, kClassCell);
}

// Each qualifying item is entered once, so rarity decides whether it can drop but not how often.
// Level 1 gives the candidates 1, 2, 3, 4 and 16, each with a chance of 1 in 5; level 7 gives 19,
// since items 9, 10, 14, 23 and 24 have rarity 999.
int DataItems::getItemLessLevel(int level) {
    const auto once = [](int) { return 1; };
    return tables::equipment::drawCandidate(tables::equipment::dropCandidates(item_data, kRarityCell, level, once));
}

// Cell 12 of an item row points here by position, so moving or removing a class row changes the
// job restriction of the items that rely on it.
const char* const DataItems::item_class_data[9][4] = {
    {"0", "0", "なし", "ALL"},
    {"1", "1", "腕輪", "ALL"},
    {"2", "2", "ネックレス", "ALL"},
    {"3", "3", "指輪", "ALL"},
    {"4", "4", "マント", "ALL"},
    {"5", "5", "小手", "FtAr"},
    {"6", "6", "ベルト", "ALL"},
    {"7", "7", "小物", "ALL"},
    {"8", "8", "盾", "ALL"},
};

const char* const DataItems::item_class_data_E[9][4] = {
    {"0", "0", "None", "ALL"},
    {"1", "1", "Bracelet", "ALL"},
    {"2", "2", "Necklace", "ALL"},
    {"3", "3", "Ring", "ALL"},
    {"4", "4", "Cloak", "ALL"},
    {"5", "5", "Small hand", "FtAr"},
    {"6", "6", "Belt", "ALL"},
    {"7", "7", "Accessories", "ALL"},
    {"8", "8", "Shield", "ALL"},
};

// Cells are text and stay so in the record. Cell 5 mixes forms such as "0" and "-0.1", so reading
// it as a whole number would lose the fraction. Cell 8 must keep its seven comma-separated values
// in order, because resistanceValues assigns them by place.
const char* const DataItems::item_data[25][16] = {
    {"0", "0", "なし", "0", "0", "0", "0", "0", "0,0,0,0,0,0,0", "0.0", "ALL", "0", "0", "1", "-1", ""},
    {"1", "0", "どうの腕輪", "2", "0", "0", "0", "0", "0,0,0,0,0,0,0", "0.0", "", "200", "1", "1", "-1", "銅で出来た腕輪"},
    {"2", "0", "骨のネックレス", "0", "1", "0", "0", "0", "0,0,0,0,0,1,0", "0.0", "", "200", "2", "1", "-1", "魔獣の骨をつないで作ったネックレス"},
    {"3", "0", "骨の指輪", "0", "2", "0", "0", "0", "0,0,0,0,0,1,0", "0.0", "", "200", "3", "1", "-1", "魔獣の骨に魔力を注いで作られた指輪"},
    {"4", "0", "マント", "1", "0", "0", "0", "0", "0,1,0,0,0,0,0", "0.0", "", "200", "4", "1", "-1", "丈夫な布で出来たなマント"},
    {"5", "0", "ガントレット", "3", "0", "0", "0", "0", "0,0,0,0,0,0,0", "0.0", "", "400", "5", "2", "-1", "指まで覆った金属の小手"},
    {"6", "0", "金の指輪", "0", "3", "0", "0", "0", "0,0,0,0,0,0,0", "0.0", "", "500", "3", "2", "-1", "金に魔力を込めて作られた指輪"},
    {"7", "0", "鉄の小手", "5", "0", "0", "0", "0", "0,0,0,0,0,0,0", "0.0", "", "1000", "5", "3", "-1", "より丈夫な鉄で出来た小手"},
    {"8", "0", "盗賊の小手", "3", "0", "0", "0", "0", "0,0,0,0,0,1,0", "0.0", "Th", "2000", "5", "4", "-1", "盗賊が仕事をしやすいように軽い素材で出来た小手"},
    {"9", "0", "回復の指輪", "0", "0", "0", "1", "0", "0,0,0,0,0,0,0", "0.0", "", "5000", "3", "999", "-1", "治療の魔力が込められた貴重な指輪"},
    {"10", "0", "魔導の指輪", "0", "0", "0", "0", "1", "0,0,0,0,0,0,0", "0.0", "", "5000", "3", "999", "-1", "魔力回復の力が込められた貴重な指輪"},
    {"11", "0", "鋼の小手", "10", "0", "-0.1", "0", "0", "0,0,0,0,0,0,0", "0.0", "", "2500", "5", "4", "-1", "より丈夫な鋼で出来た重い小手"},
    {"12", "0", "寸止めのベルト", "1", "0", "0", "0", "0", "0,0,0,0,0,0,0", "0.0", "", "6000", "6", "4", "-1", "レベルアップ寸前の状態で成長を止める呪いのかかったベルト"},
    {"13", "0", "うさぎのしっぽ", "0", "1", "-0.1", "0", "0", "0,0,0,0,0,0,0", "0.0", "", "10000", "7", "5", "-1", "クリティカルを受けにくくする幸運のお守り"},
    {"14", "0", "金色うさぎのしっぽ", "0", "1", "-0.1", "0", "0", "0,0,0,0,0,0,0", "0.0", "", "40000", "7", "999", "-1", "クリティカルをかなり受けにくくする幸運のお守り"},
    {"15", "0", "ぎんの腕輪", "3", "10", "0", "0", "0", "0,1,1,1,1,1,1", "0.0", "", "12000", "1", "6", "-1", "魔力を帯びた銀で出来た腕輪"},
    {"16", "0", "木の盾", "1", "0", "0", "0", "0", "0,0,0,0,0,0,0", "5.0", "", "500", "8", "1", "-1", "木製の盾"},
    {"17", "0", "皮の盾", "2", "0", "0", "0", "0", "0,0,0,0,0,0,0", "10.0", "", "1000", "8", "2", "-1", "皮製の盾"},
    {"18", "0", "うろこの盾", "3", "0", "0", "0", "0", "0,0,0,0,0,0,0", "15.0", "", "1500", "8", "3", "-1", "サハギンのうろこで出来た盾"},
    {"19", "0", "円形の盾", "4", "0", "0", "0", "0", "0,0,0,0,0,0,0", "20.0", "", "2000", "8", "4", "-1", "円形の盾"},
    {"20", "0", "鉄の盾", "5", "0", "-0.2", "0", "0", "0,0,0,0,0,0,0", "25.0", "FtAr", "4500", "8", "5", "-1", "鉄製の盾"},
    {"21", "0", "鋼の盾", "6", "0", "-0.4", "0", "0", "0,0,0,0,0,0,0", "30.0", "FtAr", "5500", "8", "6", "-1", "鋼製の盾"},
    {"22", "0", "ミスリルシールド", "10", "2", "-0.1", "0", "0", "0,1,1,1,1,0,0", "40.0", "", "25500", "8", "7", "-1", "ミスリル銀で作られた軽い盾"},
    {"23", "0", "快癒の指輪", "0", "0", "0", "5", "0", "0,0,0,0,0,0,0", "0.0", "", "50000", "3", "999", "-1", "強大な治療の魔力が込められた貴重な指輪"},
    {"24", "0", "魔神の指輪", "0", "0", "0", "0", "5", "0,0,0,0,0,0,0", "0.0", "", "50000", "3", "999", "-1", "強大な魔力回復の力が込められた貴重な指輪"},
};

// The row count must equal that of item_data: lookUp takes both tables with one shared row
// parameter, so a differing size does not compile.
const char* const DataItems::item_data_E[25][4] = {
    {"0", "0", "None", ""},
    {"1", "0", "How bracelet", "Copper bracelet"},
    {"2", "0", "Bone Necklace", "Necklace made by connecting the bones of a demon beast"},
    {"3", "0", "Bone Ring", "Ring made by pouring magical power into the bones of a demon beast"},
    {"4", "0", "Cloak", "cloak made of durable cloth"},
    {"5", "0", "Gauntlet", "Metal hand covering up to fingers"},
    {"6", "0", "Golden Ring", "Ring made with magical power in gold"},
    {"7", "0", "Iron hand", "stronger iron hand"},
    {"8", "0", "Thief's Hand", "Hand made of light material to make it easier for thieves to work"},
    {"9", "0", "Recovery Ring", "Precious Ring with the Magical Power of Healing"},
    {"10", "0", "Magical Ring", "Precious Ring with Magic Recovery"},
    {"11", "0", "Steel Hand", "Heavy Hand Made of Durable Steel"},
    {"12", "0", "Belt of size stop", "Belt with curse that stops growth on the verge of level up"},
    {"13", "0", "Rabbit's tail", "Lucky charm that makes it harder to receive critical hits"},
    {"14", "0", "Golden Rabbit's Tail", "Lucky Amulet that makes it much less critical"},
    {"15", "0", "Silver bracelet", "Magic silver bracelet"},
    {"16", "0", "Wooden Shield", "Wooden Shield"},
    {"17", "0", "Leather Shield", "Leather Shield"},
    {"18", "0", "Scale Shield", "Scale Shield"},
    {"19", "0", "Circular Shield", "Circular Shield"},
    {"20", "0", "Iron Shield", "Iron Shield"},
    {"21", "0", "Steel Shield", "Steel Shield"},
    {"22", "0", "Mithril Shield", "Light Shield Made of Mithril Silver"},
    {"23", "0", "Ring of healing", "Ring of precious healing power"},
    {"24", "0", "Genie's Ring", "A precious ring with the power of powerful magic recovery"},
};
