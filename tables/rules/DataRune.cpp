/*
 * Answers questions about runes from two fixed tables: a whole text row in either language, and
 * two numbers, the carving cost and the level cap. Every look-up finds its row by the number in
 * cell 0. The row getter then copies that row and may lay English text over it, while the two
 * numeric getters read a single cell and build no copy. The tables never change, and the carved
 * level comes in from the caller.
 */
#include "tables/rules/DataRune.h"

#include <algorithm>
#include <climits>

#include "tables/rules/RuleRows.h"

RuneRecord DataRune::getRuneData(int language_id, int rune_no) {
    // Each pair is {slot of the copied row, cell of the English row}. For language 1, rune 16 gets
    // "Strong Attack" in slot 2 and its English description in slot 6, while slots 3 and 4 keep
    // "20" and "200". Any other language id leaves the Japanese text.
    return tables::rules::lookUp(rune_data, rune_data_E, {{2, 1}, {6, 2}}, language_id, rune_no);
}

int DataRune::getRuneCarveCost(int rune_no, int rune_level) {
    const int position = tables::rules::findRow(rune_data, rune_no);
    // A miss is -1, which must never reach the array index below.
    if (position < 0) return 0;
    // The base is widened before multiplying, since a large level could overflow int, which is
    // undefined behaviour. Rune 16 has base 20, so level 3 costs 60. The level is not compared
    // with the rune's maximum here.
    const long long cost = static_cast<long long>(tables::cellInt(rune_data[position][3])) * rune_level;
    // Clamping before narrowing holds an oversized product at the nearest int limit. With a 32-bit
    // int, base 20 at level 200,000,000 makes 4,000,000,000 and returns 2,147,483,647.
    return static_cast<int>(std::clamp<long long>(cost, INT_MIN, INT_MAX));
}

// Every row's cap is at least 1 (rune 25 has exactly 1), so a result of 0 can only mean that the
// rune was not found.
int DataRune::getRuneMaxLevel(int rune_no) {
    const int position = tables::rules::findRow(rune_data, rune_no);
    return position < 0 ? 0 : tables::cellInt(rune_data[position][4]);
}

// Cells 3 and 4 are parsed as integers by the getters above, so they must stay plain numbers.
const char* const DataRune::rune_data[30][7] = {
    {"0", "0", "封炎", "10", "10", "0,0", "刻むほど炎の耐性をあげる"},
    {"1", "0", "強欲", "2", "99", "0,0", "刻むほど宝箱を吸い寄せる"},
    {"2", "0", "速焚", "2", "90", "0,0", "刻むほどキャンプでの回復が速くなる"},
    {"3", "0", "封雷", "10", "10", "0,0", "刻むほど雷の耐性をあげる"},
    {"4", "0", "狼煙", "5", "90", "0,0", "刻むほど1ステージの出現最大敵数が増える"},
    {"5", "0", "魔笛", "10", "200", "0,0", "刻むほど敵の出現頻度があがる"},
    {"6", "0", "御守", "1", "20", "0,0", "刻むほどレアな敵と会いにくくなる"},
    {"7", "0", "修練", "1", "20", "0,0", "刻むほど敵が後ろからも出現する"},
    {"8", "0", "幻魔", "10", "30", "0,0", "刻むほどレアな敵と会いやすくなる"},
    {"9", "0", "隠密", "10", "200", "0,0", "刻むほど敵の出現頻度がさがる"},
    {"10", "0", "自戒", "1", "100", "0,0", "刻んだ%のHPが減ったら回復魔法を発動する"},
    {"11", "0", "封氷", "10", "10", "0,0", "刻むほど氷の耐性をあげる"},
    {"12", "0", "幸運", "10", "50", "0,0", "刻むほどレアな宝を取得しやすくなる"},
    {"13", "0", "警戒", "2", "100", "0,0", "刻むほどバックアタックを受けにくくする"},
    {"14", "0", "散開", "1", "100", "0,0", "刻むほど味方同士の間隔を開ける"},
    {"15", "0", "封毒", "10", "10", "0,0", "刻むほど毒の耐性をあげる"},
    {"16", "0", "剛撃", "20", "200", "0,0", "刻むほど物理攻撃力をアップする"},
    {"17", "0", "凍結", "10", "90", "0,0", "刻むほど敵の最高移動速度を低下する"},
    {"18", "0", "百烈", "3", "90", "0,0", "刻むほど武器の最大熟練度をあげる"},
    {"19", "0", "練魔", "3", "50", "0,0", "刻むほど魔法の最大熟練度をあげる"},
    {"20", "0", "鉄壁", "20", "200", "0,0", "刻むほど物理防御力をアップする"},
    {"21", "0", "必中", "20", "200", "0,0", "刻むほど命中率をアップする"},
    {"22", "0", "成長", "2", "300", "0,0", "刻むほど取得経験値が増える"},
    {"23", "0", "不倒", "1", "200", "0,0", "刻むほど最大HPが増える"},
    {"24", "0", "俊足", "20", "100", "0,0", "刻むほど移動速度が上がる"},
    {"25", "0", "時空", "1", "1", "0,0", "刻むと戦闘速度変更が可能になる"},
    {"26", "0", "豪魔", "20", "200", "0,0", "刻むほど魔法攻撃力をアップする"},
    {"27", "0", "精神", "20", "200", "0,0", "刻むほど最大MPが増える"},
    {"28", "0", "幻影", "20", "200", "0,0", "刻むほど回避率をアップする"},
    {"29", "0", "魔神", "200", "100", "0,0", "刻むほどMP回復をアップする"},
};

// Matched to rune_data by position, not by its own cell 0, so both tables must keep the same row
// order.
const char* const DataRune::rune_data_E[30][3] = {
    {"0", "Seal Fire", "Increase fire resistance"},
    {"1", "Greed", "Suck the treasure chest"},
    {"2", "Fast burning", "Faster recovery in the camp"},
    {"3", "Seal Thunder", "Increase lightning resistance"},
    {"4", "Smoke signal", "Increases the maximum number of enemies that appear"},
    {"5", "Magic flute", "Increases the frequency of appearance of enemies"},
    {"6", "Amulet", "Difficult to meet rare enemies"},
    {"7", "Training", "Enemies also appear from behind"},
    {"8", "Genma", "Make it easier to meet rare enemies"},
    {"9", "Covert", "Enemies appear less frequently"},
    {"10", "Self-discipline", "Activate recovery magic when HP decreases"},
    {"11", "Seal ice", "Increase ice resistance"},
    {"12", "Luck", "Makes it easier to get rare treasures"},
    {"13", "Warning", "Makes it less susceptible to back attacks"},
    {"14", "Spread", "The more you carve, the more space you have between your allies"},
    {"15", "Poison", "Increase Poison resistance"},
    {"16", "Strong Attack", "Increase physical attack power"},
    {"17", "Freeze", "The more you tick, the slower the enemy's maximum movement speed"},
    {"18", "Fists", "Increase the maximum skill level of the weapon as you engrave"},
    {"19", "Cast", "Increase the maximum skill level of magic as you engrave"},
    {"20", "Iron-clad", "The more you carve, the more physical defense you get"},
    {"21", "Hawk eye", "The more you carve, the higher the hit rate"},
    {"22", "Growth", "Get experience points as you tick"},
    {"23", "Don't fall", "Maximum HP increases as you carve"},
    {"24", "Swiftness", "Movement speed increases as you carve"},
    {"25", "Timer", "You can change the battle speed by carving"},
    {"26", "Strong Magic", "Increase magical attack power"},
    {"27", "Spirit", "Maximum MP increases as you carve"},
    {"28", "Phantom", "The more you tick, the higher the avoidance rate"},
    {"29", "Demon", "Increases MP recovery as you carve"},
};

