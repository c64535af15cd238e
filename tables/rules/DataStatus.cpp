/*
 * Looks up status effects and resistances by id and returns each as a copied text row. Both
 * getters take the same path: find the row by cell 0, copy it, and for language 1 replace the name
 * and description with those of the English row at the same position. The two id sets are
 * separate, and so are their row layouts, although both record types are the same TextRow. The
 * compiler therefore can't catch one being used as the other.
 */
#include "tables/rules/DataStatus.h"

#include "tables/rules/RuleRows.h"

StatusRecord DataStatus::getStatusData(int language_id, int status_no) {
    // The English rows have no kind cell, so their description sits in cell 3 but belongs in slot
    // 4. For status 17 in language 1, slot 2 becomes "Attack speed UP" and slot 4 "Numeric%",
    // while slot 1 keeps "6" and slot 3 keeps the kind "3".
    return tables::rules::lookUp(status_data, status_data_E, {{2, 2}, {4, 3}}, language_id, status_no);
}

ResistanceRecord DataStatus::getAntiData(int language_id, int anti_no) {
    // Resistance rows carry no kind, so here the description is slot 3 in both languages; in a
    // status row slot 3 is the kind.
    return tables::rules::lookUp(anti_data, anti_data_E, {{2, 2}, {3, 3}}, language_id, anti_no);
}

// A new status needs a row here, one at the same position in status_data_E, and larger row counts
// in the header. The look-up takes one row count for both tables, so differing sizes do not
// compile. A declared row left without cells would compile, but it has no key and is never found.
const char* const DataStatus::status_data[37][5] = {
    {"0", "0", "毒", "0", "1秒間に毒レベルダメージ"},
    {"1", "1", "火", "0", "1秒間に火レベルダメージ"},
    {"2", "2", "雷", "0", "麻痺で攻撃不可"},
    {"3", "3", "氷", "0", "氷結で移動不可"},
    {"4", "4", "光", "0", ""},
    {"5", "5", "闇", "0", ""},
    {"6", "6", "回復", "1", "HP回復"},
    {"7", "7", "浄化", "1", "ステータス異常を治す"},
    {"8", "8", "リジェネ", "1", "徐々に回復"},
    {"9", "9", "バリア", "2", "HPダメージをMPダメージに変換"},
    {"10", "10", "プロテクション", "2", "HPダメージを減算"},
    {"11", "6", "浮遊", "2", "少し浮遊する"},
    {"12", "6", "物理攻撃力UP", "3", ""},
    {"13", "6", "魔法攻撃力UP", "3", ""},
    {"14", "6", "物理防御力UP", "3", ""},
    {"15", "6", "魔法防御力UP", "3", ""},
    {"16", "6", "回避率UP", "3", ""},
    {"17", "6", "攻撃速度UP", "3", "数値%"},
    {"18", "6", "蘇生", "1", "蘇生"},
    {"19", "6", "HP固定回復", "1", "HP固定回復"},
    {"20", "11", "ゴーレムガード", "2", "ゴーレムガード"},
    {"21", "12", "気斬", "0", "サムライが飛ばす気の距離が伸びる"},
    {"22", "12", "必殺", "0", "クリティカル率が%プラスされる"},
    {"23", "13", "詠唱短縮", "3", "呪文時間大幅%短縮"},
    {"24", "14", "逃走", "2", "秒数で逃走"},
    {"25", "15", "吸血", "0", "Lv%/ダメージ分のHPを吸い取る"},
    {"26", "16", "肉体再生", "3", "Lv%/MAXHP回復"},
    {"27", "17", "精神再生", "3", "Lv%/MAXMP回復"},
    {"28", "18", "小人", "3", "全ての行動が速くなる"},
    {"29", "7", "全浄化", "1", "全ステータス異常を治す"},
    {"30", "13", "必中", "0", "Lv%/必中する"},
    {"31", "13", "巨人特攻", "0", "Lv%/巨人にダメージ"},
    {"32", "12", "物理スキル", "0", "物理スキル"},
    {"33", "13", "水棲特攻", "0", "Lv%/水棲にダメージ"},
    {"34", "19", "シルフの守り", "0", "Lv%/弓矢回避"},
    {"35", "20", "HP増幅", "3", "Lv%/HP増幅"},
    {"36", "20", "MP増幅", "3", "Lv%/MP増幅"},
};

// Paired with status_data by position alone: a row moved in only one table would put the wrong
// English text on a status. Cell 1 repeats the sprite number, but the look-up takes the sprite
// from status_data, so a change made only here has no effect on the returned row.
const char* const DataStatus::status_data_E[37][4] = {
    {"0", "0", "Poison", "poison level damage per second"},
    {"1", "1", "Fire", "fire level damage per second"},
    {"2", "2", "Thunder", "paralyzed and unable to attack"},
    {"3", "3", "Ice", "cannot move due to freezing"},
    {"4", "4", "Light", ""},
    {"5", "5", "Darkness", ""},
    {"6", "6", "Recovery", "HP Recovery"},
    {"7", "7", "Purification", "Cure status anomalies"},
    {"8", "8", "Regen", "gradual recovery"},
    {"9", "9", "Barrier", "convert HP damage to MP damage"},
    {"10", "10", "Protection", "subtract HP damage"},
    {"11", "6", "Floating", "slightly floating"},
    {"12", "6", "Physical attack power UP", ""},
    {"13", "6", "Magic attack power UP", ""},
    {"14", "6", "Physical defense UP", ""},
    {"15", "6", "Magic defense UP", ""},
    {"16", "6", "Avoidance rate UP", ""},
    {"17", "6", "Attack speed UP", "Numeric%"},
    {"18", "6", "Revival", "Revival"},
    {"19", "6", "HP fixed recovery", "HP fixed recovery"},
    {"20", "11", "Golem Guard", "Golem Guard"},
    {"21", "12", "Ki-Zan", "The distance of the samurai's will increase"},
    {"22", "12", "Special", "Critical rate is increased by%"},
    {"23", "13", "No chanting", "significantly reduced spell time"},
    {"24", "14", "Escape", "Escape in seconds"},
    {"25", "15", "Blood sucking", "Lv% / Sucking HP for damage"},
    {"26", "16", "HP regeneration", "Lv% / MAXHP recovery"},
    {"27", "17", "MP regeneration", "Lv% / MAXMP recovery"},
    {"28", "18", "Small", "All actions get faster"},
    {"29", "7", "Complete Purification", "Cure All Status Abnormalities"},
    {"30", "13", "Hawk eye", "Lv% / required"},
    {"31", "13", "Giant Kill", "Lv% / Damage to Giants"},
    {"32", "12", "Skill", "Skill"},
    {"33", "13", "Aquatic Kill", "Lv%/Damage to Aquatic"},
    {"34", "19", "Sylph's Defense", "Lv%/Archery Evasion"},
    {"35", "20", "HP Amplify", "Lv%/HP Amplify"},
    {"36", "20", "MP Amplify", "Lv%/MP Amplify"},
};

// Ids 0 to 5 name the same elements as statuses 0 to 5, but the match ends there: 6 is physical
// here and recovery among the statuses.
const char* const DataStatus::anti_data[7][4] = {
    {"0", "0", "毒", "1秒間に毒レベルダメージ"},
    {"1", "1", "火", "1秒間に火レベルダメージ"},
    {"2", "2", "雷", "麻痺で攻撃不可"},
    {"3", "3", "氷", "氷結で移動不可"},
    {"4", "4", "光", ""},
    {"5", "5", "闇", ""},
    {"6", "6", "物理", "1で1%ダメージ増減、最大100"},
};

// Must follow the row order of anti_data. Only cells 2 and 3 are copied into the result; both
// number cells come from anti_data.
const char* const DataStatus::anti_data_E[7][4] = {
    {"0", "0", "Poison", "poison level damage per second"},
    {"1", "1", "Fire", "fire level damage per second"},
    {"2", "2", "Thunder", "paralyzed and unable to attack"},
    {"3", "3", "Ice", "cannot move due to freezing"},
    {"4", "4", "Light", ""},
    {"5", "5", "Darkness", ""},
    {"6", "6", "Physical", "1 damage increase / decrease by 1%, maximum 100"},
};
