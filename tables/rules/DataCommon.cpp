/*
 * Serves four groups of fixed rows: common settings, music, sound effects and investments. Most
 * functions find a row position first and pass it to a helper that copies the row, with English
 * cells laid over it where the table has a twin. Investments also carry a rule: one may depend on
 * another, and the offer is worked out from the table and the caller's map of investments. The
 * functions change neither the tables nor the map, so they can be called in any order.
 */
#include "tables/rules/DataCommon.h"

#include "tables/rules/RuleRows.h"

using tables::rules::copyAt;
using tables::rules::copyWithTwin;
using tables::rules::findRow;

// A row is identified by cells 0 and 1 together, since the numbering starts again at 0 in each
// group. Number 7 alone would be ambiguous: (0, 7) is the royal suite, (2, 7) a status and (3, 7)
// a difficulty.
CommonRecord DataCommon::getCommonData(int language_id, int fx_code, int common_no) {
    // The predicate names the row width, 13, in its parameter type, so it must change along with
    // the number of columns in common_data.
    const int position = tables::rules::findRowWhere(common_data, [&](const char* const (&cells)[13]) {
        return tables::cellInt(cells[0]) == fx_code && tables::cellInt(cells[1]) == common_no;
    });
    // Each pair is a slot of the copied row and the twin cell for it. The last one differs, 12
    // from 6, because the twin leaves out the columns 6 to 11 of the main table and its message
    // follows directly after cell 5.
    return copyWithTwin(common_data, common_data_E, {{3, 3}, {4, 4}, {5, 5}, {12, 6}}, language_id, position);
}

// Sound rows have no English twin, so no language is asked for; the record holds the Japanese name
// in cell 3 for each caller.
SoundRecord DataCommon::getSoundData(int sound_no) { return copyAt(sound_data, findRow(sound_data, sound_no, 1)); }

// Matches the title in cell 2 exactly, including case: "INN" is found, "Inn" is not. A title need
// not be unique: "Stage11" stands in rows 30, 31 and 32, so a caller who needs one of these has to
// use its number with getSoundData.
SoundRecord DataCommon::getSoundDataTitle(std::string_view sound_title) {
    return copyAt(sound_data, tables::rules::findRowWhere(sound_data, [sound_title](const char* const (&cells)[5]) {
                      // With a string_view on the left the characters are compared; two plain char
                      // pointers would compare addresses instead.
                      return sound_title == cells[2];
                  }));
}

SeRecord DataCommon::getSEData(int se_no) { return copyAt(se_data, findRow(se_data, se_no, 1)); }

// Reads one number without copying the whole row. Effect 18, for example, gives 18, as cell 1
// repeats the row's number.
int DataCommon::getSEClip(int se_no) {
    const int position = findRow(se_data, se_no, 1);
    // The position is tested before indexing because a negative one would read outside the table.
    // A miss goes through cellInt as a blank cell, so both cases end in the same conversion.
    return tables::cellInt(position >= 0 ? se_data[position][1] : "");
}

// The investment text is the one translated cell: slot 4 takes twin cell 2. The amount in cell 2
// and the requirement in cell 3 stay those of the main row.
InvestRecord DataCommon::getInvestData(int language_id, int invest_id) {
    return copyWithTwin(invest_data, invest_data_E, {{4, 2}}, language_id, findRow(invest_data, invest_id, 1));
}

// Tells whether the requirement of an investment is met. Only the keys of the map count, not the
// values stored under them, and whether invest_id itself is among the keys makes no difference.
// Just the direct requirement is checked, not the requirement's own.
bool DataCommon::isInvestOffered(int invest_id, const std::map<int, int>& invest_list) {
    const int position = findRow(invest_data, invest_id, 1);
    // An unknown number is refused here, before its position could be used as an index.
    if (position < 0) return false;
    const int prerequisite = tables::cellInt(invest_data[position][3]);
    // The marker for "no requirement" is -1 because 0 is a real investment number: investment 3
    // requires number 0. Investment 2 requires 1, so it is offered once the map has the key 1,
    // whatever its value.
    return prerequisite == -1 || invest_list.count(prerequisite) > 0;
}

// Collects the numbers in table order. An empty map gives 0, 1 and 4 to 11; a map with the key 1
// adds 2 between 1 and 4, and the key 0 adds 3. Investments already in the map remain in the
// result, so a caller that wants to leave them out has to filter.
std::vector<int> DataCommon::getInvestOffer(const std::map<int, int>& invest_list) {
    std::vector<int> offer;
    for (const auto& row : invest_data) {
        const int invest_id = tables::cellInt(row[1]);
        // The number is looked up again inside isInvestOffered, which keeps the rule in one place;
        // the numbers in cell 1 must be unique for the row tested to be this one.
        if (isInvestOffered(invest_id, invest_list)) offer.push_back(invest_id);
    }
    return offer;
}

// Cell 0 is the group and cell 1 the number within it: 0 holds places to sleep, 1 battle
// strategies, 2 statuses and conditions, 3 difficulties. The meaning of cells 4 and 5 depends on
// the group: a strategy has a comma-separated list in cell 4, while a status has its name there
// and what it affects in cell 5.
const char* const DataCommon::common_data[34][13] = {
    {"0", "0", "-1", "馬小屋", "", "", "0", "1", "999", "0,0", "0,0", "0,0", "おはよう！！\nよく眠れたかい？今度はちゃんと部屋をとってちゃんと休むんだよ！"},
    {"0", "1", "-1", "庭のテント", "", "", "10", "2", "999", "0,0", "0,0", "0,0", ""},
    {"0", "2", "-1", "大部屋", "", "", "20", "4", "999", "0,0", "0,0", "0,0", ""},
    {"0", "3", "-1", "シングル", "", "", "50", "6", "999", "0,0", "0,0", "0,0", ""},
    {"0", "4", "-1", "ツイン", "", "", "100", "10", "999", "0,0", "0,0", "0,0", ""},
    {"0", "5", "-1", "ダブル", "", "", "200", "15", "999", "0,0", "0,0", "0,0", ""},
    {"0", "6", "-1", "スイート", "", "", "400", "30", "999", "0,0", "0,0", "0,0", ""},
    {"0", "7", "-1", "ロイヤルスイート", "", "", "1200", "100", "999", "0,0", "0,0", "0,0", "おはようございます！\n最高級の朝食セットもお召し上がりくださいませ！"},
    {"1", "0", "-1", "作戦1:指定した武器と魔法で攻撃！", "99,0", "", "0", "1", "999", "0,0", "0,0", "0,0", ""},
    {"1", "1", "-1", "作戦2:ランダム魔法で攻撃！", "1,0", "", "0", "1", "999", "0,0", "0,0", "0,0", ""},
    {"1", "2", "-1", "作戦3:魔法で味方を守りながら、武器で攻撃！", "2,3,0", "", "0", "1", "999", "0,0", "0,0", "0,0", ""},
    {"1", "3", "-1", "作戦4:魔法で味方を守りながら、魔法で攻撃！", "2,3,1,0", "", "0", "1", "999", "0,0", "0,0", "0,0", ""},
    {"1", "4", "-1", "作戦5:召喚魔法で戦え！", "5,0", "", "0", "1", "999", "0,0", "0,0", "0,0", ""},
    {"2", "0", "-1", "ステータス", "ちから", "物理攻撃", "0", "1", "999", "0,0", "0,0", "0,0", ""},
    {"2", "1", "-1", "ステータス", "たいりょく", "最大HP・物理防御", "0", "1", "999", "0,0", "0,0", "0,0", ""},
    {"2", "2", "-1", "ステータス", "きようさ", "命中率・会心率・会心倍率・物理攻撃", "0", "1", "999", "0,0", "0,0", "0,0", ""},
    {"2", "3", "-1", "ステータス", "すばやさ", "回避率・移動速度・物理防御・魔法防御", "0", "1", "999", "0,0", "0,0", "0,0", ""},
    {"2", "4", "-1", "ステータス", "まりょく", "最大MP・魔法攻撃・魔法防御", "0", "1", "999", "0,0", "0,0", "0,0", ""},
    {"2", "5", "-1", "ステータス", "ちせい", "耐火・耐雷・耐氷", "0", "1", "999", "0,0", "0,0", "0,0", ""},
    {"2", "6", "-1", "ステータス", "しんこうしん", "最大MP・魔法回復", "0", "1", "999", "0,0", "0,0", "0,0", ""},
    {"2", "7", "-1", "ステータス", "うん", "会心倍率・会心抵抗", "0", "1", "999", "0,0", "0,0", "0,0", ""},
    {"2", "8", "-1", "ステータス", "けんこう", "耐毒", "0", "1", "999", "0,0", "0,0", "0,0", ""},
    {"2", "9", "-1", "状態異常", "毒", "毒ダメージ", "0", "1", "999", "0,0", "0,0", "0,0", ""},
    {"2", "10", "-1", "状態異常", "火", "火ダメージ", "0", "1", "999", "0,0", "0,0", "0,0", ""},
    {"2", "11", "-1", "状態異常", "氷", "移動不可/防御力半減", "0", "1", "999", "0,0", "0,0", "0,0", ""},
    {"2", "12", "-1", "状態異常", "雷", "攻撃不可", "0", "1", "999", "0,0", "0,0", "0,0", ""},
    {"3", "0", "-1", "難易度", "LV0.現世", "現世", "0", "0", "0", "0,0", "0,0", "0,0", ""},
    {"3", "1", "-1", "難易度", "LV1.幻想", "幻想", "2", "3", "0", "0,0", "0,0", "0,0", ""},
    {"3", "2", "-1", "難易度", "LV2.妖界", "妖界", "4", "8", "0", "0,0", "0,0", "0,0", ""},
    {"3", "3", "-1", "難易度", "LV3.幽界", "幽界", "9", "18", "0", "0,0", "0,0", "0,0", ""},
    {"3", "4", "-1", "難易度", "LV4.霊界", "霊界", "19", "40", "0", "0,0", "0,0", "0,0", ""},
    {"3", "5", "-1", "難易度", "LV5.魔界", "魔界", "41", "80", "0", "0,0", "0,0", "0,0", ""},
    {"3", "6", "-1", "難易度", "LV6.天界", "天界", "81", "160", "0", "0,0", "0,0", "0,0", ""},
    {"3", "7", "-1", "難易度", "LV7.創世", "創世", "161", "300", "0", "0,0", "0,0", "0,0", ""},
};

// Rows must follow the order of common_data. Cell 4 replaces the main cell for English, also where
// it is not prose, so the strategy lists such as "2,3,1,0" must be the same in both tables or the
// record would differ by language.
const char* const DataCommon::common_data_E[34][7] = {
    {"0", "0", "-1", "Stable", "", "", "Good morning !!\nDid you sleep well?"},
    {"0", "1", "-1", "Garden tent", "", "", ""},
    {"0", "2", "-1", "Large room", "", "", ""},
    {"0", "3", "-1", "Single", "", "", ""},
    {"0", "4", "-1", "Twin", "", "", ""},
    {"0", "5", "-1", "Double", "", "", ""},
    {"0", "6", "-1", "Suite", "", "", ""},
    {"0", "7", "-1", "Royal Suite", "", "", "Good morning!\nEnjoy the finest breakfast set!"},
    {"1", "0", "-1", "Strategy 1: Attack with the specified weapon and magic!", "99,0", "", ""},
    {"1", "1", "-1", "Strategy 2: Attack with random magic!", "1,0", "", ""},
    {"1", "2", "-1", "Strategy 3: Attack with weapons while protecting allies with magic!", "2,3,0", "", ""},
    {"1", "3", "-1", "Strategy 4: Attack with magic while protecting allies with magic!", "2,3,1,0", "", ""},
    {"1", "4", "-1", "Strategy 5: Fight with summoning magic!", "5,0", "", ""},
    {"2", "0", "-1", "Status", "STR", "Physical Attack", ""},
    {"2", "1", "-1", "Status", "VIT", "Max HP / Physical defense", ""},
    {"2", "2", "-1", "Status", "DEX", "Hit rate / Critical rate / Critical magnification / Physical attack", ""},
    {"2", "3", "-1", "Status", "AGI", "Evasion rate / Movement speed / Physical defense / Magic defense", ""},
    {"2", "4", "-1", "Status", "MAG", "Max MP / Magic attack / Magic defense", ""},
    {"2", "5", "-1", "Status", "INT", "Fire resist/ Thundaer resist/ Ice resist", ""},
    {"2", "6", "-1", "Status", "FAI", "Max MP / Magic Recovery", ""},
    {"2", "7", "-1", "Status", "LUC", "Critical Magnification / Critical resist", ""},
    {"2", "8", "-1", "status", "HLT", "Poison resist", ""},
    {"2", "9", "-1", "Abnormal condition", "Poison", "Poison damage", ""},
    {"2", "10", "-1", "Abnormal condition", "Fire", "Fire damage", ""},
    {"2", "11", "-1", "Abnormal condition", "Ice", "Immovable / halved defense", ""},
    {"2", "12", "-1", "Abnormal condition", "Thunder", "No attack", ""},
    {"3", "0", "-1", "Difficulty", "LV0. Real world", "Real world", ""},
    {"3", "1", "-1", "Difficulty", "LV1. Illusion World", "Illusion World", ""},
    {"3", "2", "-1", "Difficulty", "LV2. Fantasy World", "Fantasy World", ""},
    {"3", "3", "-1", "Difficulty", "LV3. Ghost World", "Ghost World", ""},
    {"3", "4", "-1", "Difficulty", "LV4. Spirit world", "Spirit world", ""},
    {"3", "5", "-1", "Difficulty", "LV5. Hell", "Hell", ""},
    {"3", "6", "-1", "Difficulty", "LV6. Heaven", "Heaven", ""},
    {"3", "7", "-1", "Difficulty", "LV7. Genesis", "Genesis", ""},
};

// Titles in cell 2 serve as search keys for getSoundDataTitle, so renaming one breaks callers that
// pass the old text. Cells 0 and 1 hold the same number in each row and should be kept in step.
const char* const DataCommon::sound_data[37][5] = {
    {"0", "0", "Title", "タイトル", "1"},
    {"1", "1", "Prologue", "プロローグ", "1"},
    {"2", "2", "Town", "モルヴァーンのまち", "1"},
    {"3", "3", "Castle", "城", "1"},
    {"4", "4", "Pub", "酒場", "1"},
    {"5", "5", "INN", "宿屋", "1"},
    {"6", "6", "Temple", "神殿", "1"},
    {"7", "7", "Weapon", "武器屋", "1"},
    {"8", "8", "Guild", "ギルド", "1"},
    {"9", "9", "Lib", "図書館", "1"},
    {"10", "10", "Setting", "設定", "1"},
    {"11", "11", "Departure", "町外れ", "1"},
    {"12", "12", "GameStageStart", "冒険の準備", "0"},
    {"13", "13", "GameStageInter", "キャンプ", "1"},
    {"14", "14", "GameStageClear", "冒険からの帰還", "1"},
    {"15", "15", "GameOver", "魂の門", "1"},
    {"16", "16", "Area", "エリア", "0"},
    {"17", "17", "Smith", "鍛冶屋", "1"},
    {"18", "18", "Map1", "冒険1", "1"},
    {"19", "19", "Map2", "冒険2", "0"},
    {"20", "20", "Stage01", "訓練場", "1"},
    {"21", "21", "Stage02", "草原", "1"},
    {"22", "22", "Stage03", "森", "1"},
    {"23", "23", "Stage04", "塔", "1"},
    {"24", "24", "Stage05", "砂漠", "1"},
    {"25", "25", "Stage06", "山", "1"},
    {"26", "26", "Stage07", "洞窟", "1"},
    {"27", "27", "Stage08", "遺跡", "1"},
    {"28", "28", "Stage09", "闘技場", "1"},
    {"29", "29", "Stage10", "海", "0"},
    {"30", "30", "Stage11", "湖", "0"},
    {"31", "31", "Stage11", "夜", "1"},
    {"32", "32", "Stage11", "ランダム", "0"},
    {"33", "33", "Boss1", "ボス1", "1"},
    {"34", "34", "Boss2", "ボス2", "1"},
    {"35", "35", "MonsterParade", "モンスターパレード", "0"},
    {"36", "36", "Map3", "冒険3", "0"},
};

// Cell 2 is "SE" in each row and so cannot tell effects apart; the number is the key. Cell 3
// describes in Japanese the occasion for the sound.
const char* const DataCommon::se_data[28][4] = {
    {"0", "0", "SE", "スタート"},
    {"1", "1", "SE", "物理攻撃：当たった時"},
    {"2", "2", "SE", "攻撃魔法：唱えたとき"},
    {"3", "3", "SE", "回復魔法：唱えたとき"},
    {"4", "4", "SE", "召喚魔法：唱えたとき"},
    {"5", "5", "SE", "攻撃魔法：当たった時"},
    {"6", "6", "SE", "ボスの出現時(未出力)"},
    {"7", "7", "SE", "味方の死亡時"},
    {"8", "8", "SE", "敵の死亡時"},
    {"9", "9", "SE", "門をくぐった時"},
    {"10", "10", "SE", "宿に泊まった時"},
    {"11", "11", "SE", "レベルアップ時/職業レベルアップ/羽根昇進"},
    {"12", "12", "SE", "レベルダウン時"},
    {"13", "13", "SE", "復活時"},
    {"14", "14", "SE", "宝箱をひろったとき"},
    {"15", "15", "SE", "お金を拾ったとき"},
    {"16", "16", "SE", "モノを買ったとき"},
    {"17", "17", "SE", "モノを売ったとき"},
    {"18", "18", "SE", "物理攻撃：クリティカル"},
    {"19", "19", "SE", "キャンプ回復"},
    {"20", "20", "SE", "キャンプ回復終了(未出力)"},
    {"21", "21", "SE", "物理攻撃：発生時"},
    {"22", "22", "SE", "職業変更"},
    {"23", "23", "SE", "ルーンを刻んだとき"},
    {"24", "24", "SE", "全装備変更"},
    {"25", "25", "SE", "仲間になった"},
    {"26", "26", "SE", "仲間と別れた"},
    {"27", "27", "SE", "装備変更"},
};

// Cell 3 names the number of another row or is -1. Two rows use it: 2 needs 1, and 3 needs 0. A
// number that no row has would keep an investment from being offered unless the map happened to
// contain it.
const char* const DataCommon::invest_data[12][5] = {
    {"0", "0", "10000", "-1", "町外れに移動魔法陣の作成をする"},
    {"1", "1", "150000", "-1", "町外れに土地の購入をする"},
    {"2", "2", "200000", "1", "町外れに土地の追加購入をする"},
    {"3", "3", "10000", "0", "ギルドマスターから珍しい石を買う"},
    {"4", "4", "10000", "-1", "鍛冶屋に「武器強化」を追加する"},
    {"5", "5", "10000", "-1", "鍛冶屋に「体防具強化」を追加する"},
    {"6", "6", "10000", "-1", "鍛冶屋に「頭防具強化」を追加する"},
    {"7", "7", "10000", "-1", "鍛冶屋に「脚防具強化」を追加する"},
    {"8", "8", "30000", "-1", "「遊びの館」を建てる"},
    {"9", "9", "10000", "-1", "城にモンスターパレード発生率調査を依頼する"},
    {"10", "10", "1000", "-1", "町外れにスライム訓練場を作る"},
    {"11", "11", "10000", "-1", "町外れに転生道場を作る"},
};

// Has just the number, twice, and the text. Amounts and requirements are not repeated here, so
// they have to be edited in invest_data alone.
const char* const DataCommon::invest_data_E[12][3] = {
    {"0", "0", "Create a moving magic circle on the outskirts of town"},
    {"1", "1", "Buy land on the outskirts of town"},
    {"2", "2", "Purchase additional land on the outskirts of town"},
    {"3", "3", "Buy a rare stone from the Guild Master"},
    {"4", "4", "Add 'Weapon Enhancement'to the Blacksmith"},
    {"5", "5", "Add 'Armor Enhancement'to the Blacksmith"},
    {"6", "6", "Add 'Head Armor Enhancement'to the Blacksmith"},
    {"7", "7", "Add 'Leg Armor Enhancement'to the Blacksmith"},
    {"8", "8", "Build a'Playhouse'"},
    {"9", "9", "Request the castle to investigate the monster parade rate"},
    {"10", "10", "Build a slime ranch on the outskirts of town."},
    {"11", "11", "Create a Dojo on the outskirts of town"},
};

