/*
 * Holds the job tables and answers questions about a job by its number. The row getters pass a
 * Japanese table, its English partner and a list of cell pairs to the shared lookup, which builds
 * one row in the Japanese layout for either language. Two-letter job codes link this data to
 * restriction strings: getJobCode supplies the code and isJobAdmitted searches for it. The list of
 * opened jobs takes another path and hands out pointers to the table rows themselves, in Japanese.
 */
#include "tables/rules/DataJob.h"

#include "tables/rules/RuleRows.h"

using tables::rules::lookUp;

JobRecord DataJob::getJobData(int language_id, int job_no) {
    // The English table has no sprite or number cells, so its positions differ: the abbreviation
    // is cell 7 in Japanese and cell 3 in English. Callers use the Japanese positions for both
    // languages. Cells 11 and 12, where the job is opened and the note, are not paired and stay as
    // job_data has them.
    return lookUp(job_data, job_data_E, {{2, 1}, {7, 3}, {10, 4}, {13, 7}}, language_id, job_no);
}

std::string DataJob::getJobCode(int language_id, int job_no) {
    // Cell 6 is the code's place in the Japanese layout, which the looked-up row keeps for
    // language 1 too. Both tables hold the same code for each job, so the language does not change
    // the result.
    return lookUp(job_data, job_data_E, {{6, 2}}, language_id, job_no)[6];
}

JobRecord DataJob::getSkillData(int language_id, int job_no) {
    // The unit mark in cell 4 is not paired, so it comes from skill_data in both languages, and a
    // changed unit has to be changed there.
    return lookUp(skill_data, skill_data_E, {{2, 1}, {3, 2}}, language_id, job_no);
}

JobRecord DataJob::getPartySkillData(int language_id, int job_no) {
    // Here the value texts are paired as well, because some of them contain words: row 12 goes
    // from "捕獲+" to "Capture +".
    return lookUp(party_skill_data, party_skill_data_E, {{2, 1}, {3, 2}, {4, 3}}, language_id, job_no);
}

// Second half of getJobList, which first turns the slot's opened jobs into flags. With jobs 0, 2
// and 7 opened, entries 0 to 2 point to those rows and entries 3 to 16 stay null, so a reader can
// stop at the first null. The entries point into the static table, so nobody has to free them.
std::array<DataJob::JobRow, DataJob::kJobCount> DataJob::packOpenedRows(const std::array<bool, kJobCount>& opened) {
    std::array<JobRow, kJobCount> list{};
    std::size_t next = 0;
    for (const auto& row : job_data) {
        const int job_no = tables::cellInt(row[0]);
        // The range test guards the index into the flags. `next` moves only when a row is taken,
        // which keeps the list free of gaps, and it cannot pass the end because the table has
        // exactly as many rows as the list has entries.
        if (job_no >= 0 && job_no < kJobCount && opened[job_no]) list[next++] = row;
    }
    return list;
}

// Finds the code anywhere in the string, so "MgLi" admits job 2 at position 0 and job 11 at
// position 2. This works without separators because each code is a capital followed by a small
// letter, so a match can't begin in the middle of one code and run into the next. A new code must
// keep that shape.
bool DataJob::isJobAdmitted(std::string_view jobs_code, int job_no) {
    // Answered before the job number is looked at, so "ALL" is true for whatever number is passed.
    if (jobs_code == "ALL") return true;
    // An unknown job has no code, and the empty text would match any string.
    const std::string code = getJobCode(0, job_no);
    // An empty restriction string holds no code and therefore admits no job.
    return !code.empty() && jobs_code.find(code) != std::string_view::npos;
}

// Row order must equal the job number. The nine growth values add up to 3 in each row except jobs
// 0 and 9, where they are all 0; job 1 has 2 and 1, job 10 a single 3. The sprite in cell 1 is a
// separate numbering: job 1 uses sprite 2 and job 4 uses sprite 1. Two descriptions, jobs 13 and
// 16, contain a line break that the display has to handle.
const char* const DataJob::job_data[17][14] = {
    {"0", "0", "冒険者", "1", "0,0,0,0,0,0,0,0,0", "0,0,0,0,0,0,0", "Ad", "冒", "1.0", "0.2", "全ての職業の基本となる職業。好奇心が旺盛。", "初期", "4人いると隠れボスで?を表示", "命中率向上"},
    {"1", "2", "戦士", "1", "2,1,0,0,0,0,0,0,0", "-2,-2,-2,-2,-2,-2,0", "Ft", "戦", "1.3", "0.1", "力強い一撃で敵をねじ伏せる。", "初期", "", "物理攻撃向上"},
    {"2", "3", "魔法使い", "1", "0,0,0,0,2,1,0,0,0", "1,1,1,1,-2,2,0", "Mg", "魔", "0.6", "1.0", "魔法ギルドに所属し、古代語魔法の研究を行っている。", "初期", "", "MP回復"},
    {"3", "4", "神官", "1", "0,0,0,0,0,1,2,0,0", "1,1,1,1,2,-2,0", "Pr", "神", "0.7", "0.9", "祈りをささげ、神の力を代行する魔法を覚える。", "初期", "", "HP回復"},
    {"4", "1", "農民", "1", "0,0,0,0,0,0,0,2,1", "2,-2,-2,-2,-2,-2,0", "Fm", "農", "1.2", "0.1", "農業で糧を得ている。健康で毒耐性が高い。", "デニス村", "", "敵出現減少"},
    {"5", "9", "武闘家", "5", "1,0,1,1,0,0,0,0,0", "-1,-1,-1,-1,-1,-1,0", "Ma", "武", "1.2", "0.1", "己の肉体を武器として相手と闘う。素手の攻撃力が高くなる。", "山奥の小屋", "", "素手の攻撃速度向上"},
    {"6", "5", "狩人", "10", "0,0,2,1,0,0,0,0,0", "0,0,0,0,0,0,0", "Ht", "狩", "0.8", "0.2", "森で獲物を狙う。五感を研ぎ澄まして射撃を行う。", "狩人の村", "", "武器の攻撃速度向上"},
    {"7", "6", "盗賊", "15", "0,0,1,1,0,0,0,0,1", "1,-1,-1,-1,-2,1,0", "Th", "盗", "0.7", "0.2", "盗賊ギルドで技術を磨き、金銀財宝を探す。", "盗賊の隠れ家", "盗賊の人数により宝箱ドロップ率が1%-3%上がる", "宝箱ドロップ率向上"},
    {"8", "10", "召喚士", "25", "0,0,0,0,1,1,1,0,0", "1,1,1,1,1,1,0", "Sh", "召", "0.5", "1.2", "精霊を召喚し、一緒に闘う。", "炎の部族の村", "", "魔法詠唱短縮"},
    {"9", "7", "遊び人", "1", "0,0,0,0,0,0,0,0,0", "-1,-1,-1,-1,-1,-1,0", "Pm", "遊", "0.9", "0.1", "遊びまくり、戦うたびにどんどんレベルが下がる。", "バミャン王国酒場", "", "敵出現向上"},
    {"10", "11", "装甲兵", "20", "0,3,0,0,0,0,0,0,0", "-5,-5,-5,-5,-5,-5,0", "Ar", "装", "1.4", "0.05", "確率で味方の代わりに物理攻撃を受け止める。魔法全般に弱い。", "戦士Lv10", "確率で味方への物理攻撃を肩代わりする", "物理ダメージ減少"},
    {"11", "12", "魔導司書", "30", "0,0,0,0,0,3,0,0,0", "3,3,3,3,3,3,0", "Li", "司", "0.7", "0.4", "世界の知識を収集する。魔法の才能はあまりない(古・神LV10以下)。", "魔法使いLV20、神官LV20", "", "魔法ダメージ減少"},
    {"12", "14", "獣魔使い", "35", "1,0,0,1,0,1,0,0,0", "0,0,0,0,0,0,0", "Mo", "獣", "0.9", "0.3", "敵を倒して捕獲することができる。", "羊人の村", "", "捕獲率向上"},
    {"13", "8", "サムライ", "40", "1,0,2,0,0,0,0,0,0", "0,2,0,-2,0,0,0", "Sm", "サ", "0.9", "0.3", "充実させた気を刃先にのせて切る刀の達人。\n熟練になると遥か先の敵すら倒すという。", "アガルタの里", "", "会心率向上"},
    {"14", "15", "軌道騎士", "50", "1,0,0,2,0,0,0,0,0", "0,2,2,-2,0,0,0", "On", "軌", "1.3", "0.1", "古代遺物で出来た機械の鎧を装備した騎士。", "古代の街", "", "物理攻撃向上"},
    {"15", "16", "スライマー", "60", "0,0,0,0,0,0,0,0,3", "5,-5,5,5,5,5,0", "Sl", "ス", "1.1", "0.4", "スライムを愛し乗りこなす騎士。", "訓練スライム", "", "鞭の攻撃速度向上"},
    {"16", "17", "ニンジャ", "70", "0,0,3,0,0,0,0,0,0", "5,0,0,0,-5,0,0", "Nn", "忍", "0.4", "0.5", "一撃必殺を得意とする。\nまた忍術という独自の魔法を習得する。", "忍びの隠れ里", "", "素手の会心率向上"},
};

// The codes in cell 2 must stay equal to cell 6 of job_data, because restriction strings use one
// set of codes for both languages. The abbreviations are for display and can't identify a job:
// jobs 0 and 10 both have "A".
const char* const DataJob::job_data_E[17][8] = {
    {"0", "Adventurer", "Ad", "A", "Basic job of all jobs. Curious.", "Early", "Hidden boss with 4 people Show?", "Improve hit rate"},
    {"1", "Fighter", "Ft", "F", "Defeat the enemy with a powerful blow.", "Initial", "", "Improved physical attack"},
    {"2", "Magician", "Mg", "M", "Belongs to the Magic Guild and studies ancient language magic.", "Early", "", "MP recovery"},
    {"3", "Priest", "Pr", "P", "Pray and learn the magic of acting for God's power.", "Early", "", "HP recovery"},
    {"4", "Farmer", "Fm", "FM", "Farming. Healthy and poison resistant.", "Dennis village", "", "Enemy appearance reduction"},
    {"5", "Martial artist", "Ma", "MA", "Fight against the opponent with your own body as a weapon. The attack power of your bare hands increases.", "Hut in the mountains", "", "Increased hands attack speed"},
    {"6", "Hunter", "Ht", "H", "Aim for prey in the forest. Sharpen your senses and shoot.", "Hunter's Village", "", "Increased weapon attack speed"},
    {"7", "Thief", "Th", "T", "Hone your skills in the Thief Guild and search for gold and silver treasure.", "Thief's hideout", "Treasure chest drop rate depending on the number of thieves Increases by 1%-3% ", "Improved treasure drop rate"},
    {"8", "Summoner", "Sh", "S", "Summon spirits and fight together.", "Flame Tribe Village", "", "Magical chant shortening"},
    {"9", "Playboy", "Pm", "PM", "Play and play, the level goes down steadily every time you fight.", "Bamyan Kingdom Tavern", "", "Improve appearance"},
    {"10", "Armor", "Ar", "A", "Probability to receive physical attack instead of ally. Weak in general magic.", "Warrior Lv10", "Probability to ally Take over the physical attack of ", "Physical damage reduction"},
    {"11", "Librarian", "Li", "L", "Gather knowledge of the world. There is not much magical talent (old / god LV10 or less).", "Magician LV20,Priest LV20 ", "", "Magic damage reduction"},
    {"12", "Monster Tamer", "Mo", "MO", "You can defeat and capture enemies.", "Ovis aries", "", "Improved capture rate"},
    {"13", "Samurai", "Sm", "SM", "A master of swords who cuts with a full-fledged spirit on the cutting edge.\nIt is said that when you become skilled, you can even defeat enemies far ahead.", "Agartha Village", "", "Improved critical rate"},
    {"14", "Orbital Knight", "On", "OK", "Knight in mechanical armor made of ancient relics.", "Ancient City", "", "Improve physical attack"},
    {"15", "Slimer", "Sl", "SL", " Knight who loves slime and rides it.", " Training sli ", "", " Whip attack speed improvement"},
    {"16", "Ninja", "Nn", "NN", "Good at one-shot killing. Ninja also learns the unique magic of ninjutsu.", "Ninja Hidden Village", "", "Improving the rate of critical with hands"},
};

// "%" or "+" tells the reader how to take the skill's value. It is a text for display and no
// calculation here uses it.
const char* const DataJob::skill_data[17][5] = {
    {"0", "0", "好奇", "取得経験値UP", "%"},
    {"1", "1", "猛り", "物理攻撃力UP", "+"},
    {"2", "2", "魔造", "魔法攻撃力UP", "+"},
    {"3", "3", "信仰", "回復威力UP", "+"},
    {"4", "4", "解毒", "毒耐性UP", "+"},
    {"5", "5", "正拳", "素手攻撃力UP", "+"},
    {"6", "6", "集中", "命中率UP", "+"},
    {"7", "7", "回避", "回避率UP", "+"},
    {"8", "8", "守護", "魔法防御力UP", "+"},
    {"9", "9", "道楽", "レベルマイナス速度UP", "+"},
    {"10", "10", "装甲", "物理防御力UP", "+"},
    {"11", "11", "究魔", "魔法飛距離UP", "+"},
    {"12", "12", "捕獲", "魔物を倒した時の捕獲確率UP", "%"},
    {"13", "13", "気斬", "刀気を飛ばす飛距離UP", "%"},
    {"14", "14", "突撃", "槍のダメージUP", "%"},
    {"15", "15", "強鞭", "鞭のダメージUP", "%"},
    {"16", "16", "手刀", "素手会心倍率UP", "%"},
};

// The unit marks repeat those of skill_data row by row, and getSkillData does not read them from
// here. Keep the two columns equal when a unit changes.
const char* const DataJob::skill_data_E[17][4] = {
    {"0", "Curious", "Experience points UP", "%"},
    {"1", "Furious", "Physical attack power UP", "+"},
    {"2", "Magic", "Magic Attack Power UP", "+"},
    {"3", "Faith", "Recovery power UP", "+"},
    {"4", "Detox", "Poison resistance UP", "+"},
    {"5", "Sho-tei", "Bare-handed attack power UP", "+"},
    {"6", "Concentration", "Hit rate UP", "+"},
    {"7", "Avoid", "Evasion rate UP", "+"},
    {"8", "Guard", "Magic defense UP", "+"},
    {"9", "Play", "Level minus speed UP", "+"},
    {"10", "Armor", "Physical Defense UP", "+"},
    {"11", "Study", "Magic distance UP", "+"},
    {"12", "Capture", "Capture probability UP", "%"},
    {"13", "Ki-Zan", "Flying distance to blow sword", "%"},
    {"14", "Assault", "Spear Damage UP", "%"},
    {"15", "Whip Technique", "Whip Damage UP", "%"},
    {"16", "Knifehand strike", "Bare-hand strike citical damage UP", "%"},
};

// Cell 4 is a comma list with exactly four entries, one for each member count, so an entry must
// not contain a comma itself. With three members of job 1 the third entry of "10%,20%,30%,40%"
// applies, which is 30%.
const char* const DataJob::party_skill_data[17][5] = {
    {"0", "0", "観察", "敵情報の表示", ":種族表示,:種族/HP表示,:種族/HP/MP表示,:種族/HP/MP/総合力"},
    {"1", "1", "剛撃", "敵への物理ダメージを増やす", "10%,20%,30%,40%"},
    {"2", "2", "魔泉", "自然MP回復UP", "+1,+2,+3,+4"},
    {"3", "3", "祝福", "自然HP回復UP", "+1,+2,+3,+4"},
    {"4", "4", "囮り", "敵の出現数が増える", "+1,+2,+3,+4"},
    {"5", "5", "鍛錬", "味方取得経験値UP", "+1,+2,+3,+4"},
    {"6", "6", "生存", "キャンプ中回復効果UP", "+1,+2,+3,+4"},
    {"7", "7", "集金", "ステージクリア時、ゴールドを加算", "+1,+2,+3,+4"},
    {"8", "8", "合唱", "召喚中時間を長くする", "+1,+2,+3,+4"},
    {"9", "9", "口笛", "敵の出現間隔を短くする", "+1,+2,+3,+4"},
    {"10", "10", "鉄壁", "敵からの物理ダメージを防ぐ", "10%,20%,30%,40%"},
    {"11", "11", "鑑定", "確率で取得宝箱の中身を表示", "25%,50%,75%,90%"},
    {"12", "12", "捕獲", "一斉に捕獲し捕獲率UP", "捕獲+,捕獲++,捕獲+++,捕獲++++"},
    {"13", "13", "居合", "攻撃範囲が広くなる", "10%,20%,30%,40%"},
    {"14", "14", "加速", "移動速度UP", "10%,20%,30%,40%"},
    {"15", "15", "幸運", "希少スライム出現率向上", "+1,+2,+3,+4"},
    {"16", "16", "煙幕", "回避率UP", "5%,10%,15%,20%"},
};

// These lists have four entries too, but many have a blank after the comma, so a piece cut at the
// commas can begin with a space.
const char* const DataJob::party_skill_data_E[17][4] = {
    {"0", "Observe", "Display enemy information", ": Race display ,: Race / HP display ,: Race / HP / MP display ,: Race / HP / MP / Total power"},
    {"1", "Strike", "Increase physical damage to enemies", "10%, 20%, 30%, 40%"},
    {"2", "Masen", "Natural MP Recovery UP", "+ 1, + 2, + 3, + 4"},
    {"3", "Bless", "Natural HP Recovery UP", "+ 1, + 2, + 3, + 4"},
    {"4", "Decoy", "Increase the number of enemies", "+ 1, + 2, + 3, + 4"},
    {"5", "Training", "Experience points UP", "+1, +2, +3, +4"},
    {"6", "Survival", "Recovery effect during camping UP", "+ 1, + 2, + 3, + 4"},
    {"7", "Collect", "Add gold when clearing the stage", "+ 1, + 2, + 3, + 4"},
    {"8", "Chorus", "Prolong the summoning time", "+1, +2, +3, +4"},
    {"9", "Whistle", "Shorten the enemy's appearance interval", "+1, +2, +3, +4"},
    {"10", "Iron wall", "Prevent physical damage from enemies", "10%, 20%, 30%, 40%"},
    {"11", "Appraisal", "Probability of getting treasure chest contents", "25%, 50%, 75%, 90%"},
    {"12", "Capture", "Capture all at once and capture rate UP", "Capture +, Capture ++, Capture +++, Capture ++++"},
    {"13", "Iai", "Wide attack range", "10%, 20%, 30%, 40%"},
    {"14", "Acceleration", "Movement speed UP", "10%, 20%, 30%, 40%"},
    {"15", "Lucky", "Increased rare slime appearance rate", "0.1%, 0.2%, 0.5%, 1%"},
    {"16", "Smoke screen", "Evasion rate UP", "5%, 10%, 15%, 20%"},
};

