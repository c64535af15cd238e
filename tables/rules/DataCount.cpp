/*
 * Serves one adventurer grade at a time from two parallel tables, one Japanese and one English.
 * The shared lookup picks the row by grade number and, for language 1, takes the title, the count
 * text and the reward from the English table, while the salary comes from the Japanese table.
 */
#include "tables/rules/DataCount.h"

#include "tables/rules/RuleRows.h"

CountRecord DataCount::getCountData(int language_id, int count_no) {
    // Each pair names a Japanese cell and the English cell that replaces it. Both tables use the
    // same layout here, so the two numbers of a pair are equal.
    return tables::rules::lookUp(count_data, count_data_E, {{2, 2}, {3, 3}, {4, 4}}, language_id, count_no);
}

// Numbers are kept as text, and row 14 has words in cell 3, so check for that row before doing
// arithmetic with the count. Its fifth cell has no initialiser and is therefore a null pointer,
// not an empty text.
const char* const DataCount::count_data[15][5] = {
    {"0", "0", "10級：鈴羽冒険者", "0", "なし"},
    {"1", "1", "9級：白羽冒険者", "100", "[報酬]銅のつるぎ"},
    {"2", "2", "8級：青羽冒険者", "500", "[報酬]鉄のつるぎ"},
    {"3", "5", "7級：緑羽冒険者", "2000", "[報酬]音楽の本の追加"},
    {"4", "10", "6級：橙羽冒険者", "5000", "[報酬]回復の指輪"},
    {"5", "20", "5級：赤羽冒険者", "10000", "[報酬]魔導の指輪"},
    {"6", "50", "4級：黄羽冒険者", "20000", "[報酬]ギルドレベル上限アップ:MAX31"},
    {"7", "100", "3級：紫羽冒険者", "50000", "[報酬]ギルドレベル上限アップ:MAX51"},
    {"8", "200", "2級：灰羽冒険者", "100000", "[報酬]ギルドレベル上限アップ:MAX71"},
    {"9", "500", "1級：黒羽冒険者", "200000", "[報酬]ギルドレベル上限アップ:MAX91"},
    {"10", "1000", "特3級：銀羽冒険者", "1000000", ""},
    {"11", "2000", "特2級：金羽冒険者", "10000000", ""},
    {"12", "10000", "特1級：銀羽冒険者", "100000000", ""},
    {"13", "20000", "ダスクヘルム", "1000000000", ""},
    {"14", "0", "最高位", "現在の最高等級"},
};

// Must keep the grade numbers of the Japanese table, since one number selects the row in both.
const char* const DataCount::count_data_E[15][5] = {
    {"0", "0", "10th:Bell wing Adventurer", "0", "None"},
    {"1", "1", "9th:White wing Adventurer", "100", "[Reward] Copper sword"},
    {"2", "2", "8th:Blue wing Adventurer", "500", "[Reward] Iron sword"},
    {"3", "5", "7th:Green wing Adventurer", "2000", "[Reward] Addition of music book"},
    {"4", "10", "6th:Orange wing Adventurer", "5000", "[Reward] Recovery Ring"},
    {"5", "20", "5th:Red wing Adventurer", "10000", "[Reward] Magic Ring"},
    {"6", "50", "4th:Yellow wing adventurer", "20000", "[Reward] Guild level upper limit up"},
    {"7", "100", "3rd:Purple wing Adventurer", "50000", "[Reward] Guild level upper limit up"},
    {"8", "200", "2nd:Gray wing Adventurer", "100000", "[Reward] Guild level upper limit up"},
    {"9", "500", "1st:Black wing Adventurer", "200000", "[Reward] Guild level upper limit up"},
    {"10", "1000", "Special Level 3: Silver Adventurer", "1000000", ""},
    {"11", "2000", "Special Level 2: Gold Adventurer", "10000000", ""},
    {"12", "10000", "Special Level 1: Platina Adventurer", "100000000", ""},
    {"13", "20000", "Duskhelm", "1000000000", ""},
    {"14", "0", "Highest", "Current highest grade", ""},
};

