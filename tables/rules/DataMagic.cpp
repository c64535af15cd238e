/*
 * Serves the spell and spell-class tables and decides who may learn and set a spell. Several cells
 * pack more than one value into a comma list, and small helpers take out the learning job and
 * level or the enemy that a summon depends on. A spell's job restriction comes from its own row
 * or, when that cell is empty, from its class. The set check joins these parts with the job rules
 * of DataJob and with facts about the player that the caller supplies through the setter, so this
 * code keeps no state of its own.
 */
#include "tables/rules/DataMagic.h"

#include <vector>

#include "tables/rules/DataJob.h"
#include "tables/rules/RuleRows.h"

using tables::cellInt;
using tables::splitCell;

namespace {

// Row 11 of the job table, whose code is "Li". It has to follow that table if the jobs are ever
// renumbered.
constexpr int kLibrarian = 11;
// The highest learning level this job may use, with 10 itself still allowed. The job's description
// in job_data tells the player the same limit in words, so change both together.
constexpr int kLibrarianMaxLearningLevel = 10;
// Row 10 of magic_class_data, the techniques that belong to a single job. It equals the level
// limit above by coincidence, and the two can change independently.
constexpr int kJobSkillClass = 10;
// Reaching this value is enough, because the check refuses only what is below it: 25.0 passes and
// 24.9 does not.
constexpr float kProficiencyOutsideJob = 25.0f;

// The learning job and level of a magic row ("job,level").
struct Learning {
    // Zero is a real job number, so the default does not mean "no job".
    int job_id = 0;
    int level = 0;
};

// Splits cell 23 of a spell: "2,10" gives job 2 and level 10. A cell with no comma gives level 0,
// which asks for no progress in the job. The first part is read without a test, so the cell has to
// hold at least the job number.
Learning learningOf(const char* cell) {
    const std::vector<std::string> parts = splitCell(cell, ',');
    return {cellInt(parts[0]), parts.size() > 1 ? cellInt(parts[1]) : 0};
}

// The enemy a summon needs defeated (last value of the follow-up), -1 for none.
int summonedEnemy(const char* cell) {
    // Spells without a follow-up leave the cell empty, and they need no defeated enemy.
    if (*cell == '\0') return -1;
    const std::vector<std::string> parts = splitCell(cell, ',');
    // The enemy is the eighth value: "6,0,0.5,0,3,1.0,0,66" gives 66, and a list ending in -1
    // gives -1 just like an empty cell. The size test keeps a shorter list from being read past
    // its end.
    return parts.size() >= 8 ? cellInt(parts[7]) : -1;
}

}  // namespace

AttackRecord DataMagic::getMagicData(int language_id, int magic_no) {
    // Swaps the name and the chant. The English chant is in cell 3 but is delivered in cell 29, so
    // callers read the same positions in both languages. The explanation in cell 30 is not paired
    // and comes from magic_data.
    return tables::rules::lookUp(magic_data, magic_data_E, {{2, 2}, {29, 3}}, language_id, magic_no);
}

AttackRecord DataMagic::getMagicClassData(int language_id, int magic_class_no) {
    // Only the name is paired, so the description in cell 4 and the job codes in cell 3 come from
    // magic_class_data whatever the language.
    return tables::rules::lookUp(magic_class_data, magic_class_data_E, {{2, 2}}, language_id, magic_class_no);
}

// Gives the restriction string that isJobAdmitted understands. The number is used directly as a
// row index, not searched for, so this relies on each spell standing at the position of its own
// number. Out-of-range numbers give an empty string, which admits no job.
std::string DataMagic::getMagicJob(int magic_id) {
    if (magic_id < 0 || magic_id >= static_cast<int>(std::size(magic_data))) return "";
    const auto& row = magic_data[magic_id];
    // The spell's own restriction replaces that of its class and is not added to it. Spell 8
    // leaves the cell empty and gets "PrLi" from class 2; spell 15 is in the same class but says
    // "Pr", which shuts out job 11.
    if (*row[18] != '\0') return row[18];
    const int class_no = cellInt(row[17]);
    if (class_no < 0 || class_no >= static_cast<int>(std::size(magic_class_data))) return "";
    // Can be empty as well: class 8 names no jobs, so a spell of that class without its own
    // restriction would be open to none.
    return magic_class_data[class_no][3];
}

// Takes the first value of cell 14, so "7,1" of spell 1 gives 7. A spell whose cell is "-1,0"
// gives -1. An unknown number gives 0, which is also the result for spell 5 with "0,2", so a
// caller that must tell them apart has to check the number first.
int DataMagic::getMagicStatusClassFromMagic(int magic_no) {
    const int position = tables::rules::findRow(magic_data, magic_no);
    if (position < 0) return 0;
    return cellInt(splitCell(magic_data[position][14], ',')[0]);
}

// Tells whether reaching exactly this level in this job teaches at least one spell. Job 2 at level
// 10 is true through spell 7 ("2,10"), and at level 11 it is false.
bool DataMagic::checkMagicGet(int job_id, int level) {
    for (const auto& row : magic_data) {
        const Learning learning = learningOf(row[23]);
        // Compares for equality, not "at least", so a caller that raises a job by several levels
        // at once has to ask about each level in between.
        if (learning.job_id == job_id && learning.level == level) return true;
    }
    return false;
}

// Runs three checks, each of which can refuse: the level in the job that teaches the spell, the
// current job's right to use it, and the defeated enemy for some summons. Spell 20 ("2,30",
// restricted to "Mg") therefore needs level 30 in job 2, and then either job 2 as the current job
// or enough proficiency. Unknown spells are refused.
bool DataMagic::canSetMagic(int magic_no, const MagicSetter& setter) {
    const int position = tables::rules::findRow(magic_data, magic_no);
    if (position < 0) return false;
    const auto& row = magic_data[position];
    // A setter without a level callback counts as level 0 in every job, so only spells with
    // learning level 0 get past the first check.
    const auto levelIn = [&setter](int job_id) { return setter.job_level ? setter.job_level(job_id) : 0; };

    const Learning learning = learningOf(row[23]);
    // Looks at the job that teaches the spell, which need not be the current one. A fighter who
    // once raised job 2 to level 10 passes here for spell 7.
    if (levelIn(learning.job_id) < learning.level) return false;

    // The current job is not named in the restriction, so proficiency has to make up for it.
    if (!DataJob::isJobAdmitted(getMagicJob(magic_no), setter.job_id)) {
        // Techniques of class 10 stay with their job however high the proficiency is: spell 35 is
        // refused to every job but the one with code "Ft".
        if (setter.proficiency < kProficiencyOutsideJob || cellInt(row[17]) == kJobSkillClass) return false;
    } else if (setter.job_id == kLibrarian) {
        // Reached only when job 11 is admitted by the restriction, and proficiency is not
        // consulted here. The spell must have a learning level of 10 or less, and job 11 itself
        // must have reached that level too. Spell 7 ("2,10") thus needs level 10 in both job 2 and
        // job 11. Spell 32 ("3,30") is open to "PrLi" but is refused because 30 is above the
        // limit.
        if (learning.level > kLibrarianMaxLearningLevel || levelIn(kLibrarian) < learning.level) return false;
    }

    // Checked last, since it applies to few spells: 14 asks for enemy 66 and 16 for enemy 67,
    // while 13 ends in -1 and passes at once.
    const int enemy_no = summonedEnemy(row[24]);
    if (enemy_no == -1) return true;
    // The callback is tested before it is called, and a setter without one is refused. The
    // summoner flag is required for every spell that names an enemy, including spell 45, which job
    // 16 teaches.
    return setter.summoner_opened && setter.enemy_defeated && setter.enemy_defeated(enemy_no);
}

// Row order must equal the class number, because getMagicJob uses cell 17 of a spell as an index
// here. Cell 3 is the restriction for spells that have none of their own. "Sg", "-" and the empty
// text match no job code, so those classes admit nobody by job alone.
const char* const DataMagic::magic_class_data[11][6] = {
    {"0", "0", "なし", "ALL", "", "-1"},
    {"1", "1", "古代語魔法", "MgLi", "古代語を使って様々な魔術を実行する魔法", "2"},
    {"2", "2", "神聖魔法", "PrLi", "神の奇跡を代行する魔法", "3"},
    {"3", "3", "召喚魔法", "Sh", "異世界の住人を召喚する魔法", "4"},
    {"4", "4", "禁呪", "Sg", "あまりに強大な力を持つ為、封印された魔法", "-1"},
    {"5", "5", "忍術", "Nn", "忍者が編み出した独特な術", "-1"},
    {"6", "6", "王国秘術", "Ad", "モルヴァーンで研究/産み出された秘術", "2"},
    {"7", "7", "気術", "Ma", "体内の気を集め攻撃や治癒を行う術", "2"},
    {"8", "8", "暗黒魔法", "", "邪教を信じるモノたちが使う魔術", "2"},
    {"9", "9", "ブレス", "-", "モンスターの吐くブレス", "2"},
    {"10", "10", "★職業技", "ALL", "各職業固有の技", "2"},
};

// The class lookup takes just the name from this table. The job codes repeat those of
// magic_class_data, which is where getMagicJob reads them, so a changed restriction has to be made
// there.
const char* const DataMagic::magic_class_data_E[11][6] = {
    {"0", "0", "None", "ALL", "", "-1"},
    {"1", "1", "Ancient magic", "MgLi", "Magic that works many spells in the ancient tongue", "2"},
    {"2", "2", "Sacred Magic", "PrLi", "Magic that acts out the miracles of the gods", "3"},
    {"3", "3", "Summon Magic", "Sh", "Magic that calls dwellers of other worlds", "4"},
    {"4", "4", "Forbidden", "Sg", "Magic sealed away for its overwhelming power", "-1"},
    {"5", "5", "Ninjutsu", "Nn", "Arts devised by the ninja", "-1"},
    {"6", "6", "Kingdom Arcane", "Ad", "Secret arts studied and born in Morvane", "2"},
    {"7", "7", "Kijutsu", "Ma", "Arts that gather the body's ki to attack and heal", "2"},
    {"8", "8", "Dark Magic", "", "Magic used by the followers of a dark creed", "2"},
    {"9", "9", "Breath", "-", "Breath that monsters spit", "2"},
    {"10", "10", "★Job SKill", "ALL", "Techniques of each job", "2"},
};

// Row order must equal the spell number, because getMagicJob indexes by it. The rules above read
// cell 14 (status), 17 (class), 18 (own restriction), 23 (learning job and level) and 24
// (follow-up). Learning job 99 is no job in the job table, and the rows that use it are restricted
// to "En", a code no job has. Each class 10 row must fill cell 18, since its class says "ALL" and
// would otherwise admit every job. Those rows are also the ones with an explanation in cell 30.
const char* const DataMagic::magic_data[47][31] = {
    {"0", "0", "なし", "0", "0", "0", "0", "0.0", "0", "0", "0", "0.0", "1.0", "2.0", "-1,0", "0.0", "0.0", "0", "ALL", "0", "-1", "1", "0.0", "0,0", "", "0", "0.1", "1", "0", "力よ、今はただ眠れ。なし！", ""},
    {"1", "20", "帰還", "0", "0.0", "0", "0", "6.0", "1", "4", "1", "80.0", "0.0", "0.0", "7,1", "1.0", "1.0", "6", "", "0", "-1", "1", "1.0", "0,1", "", "4", "0.0", "1", "0", "王国の光よ、我らを導け！帰還！", ""},
    {"2", "11", "火息", "0", "0.2", "3", "0", "5.0", "0", "1", "3", "80.0", "1.0", "2.0", "1,1", "0.7", "1.4", "1", "", "0", "-1", "1", "1.6", "2,1", "2,0,0.5,0,-1,0,-1,-1", "0", "0.1", "1", "0", "炎の精よ、小さき息吹を！火息！", ""},
    {"3", "44", "氷弾", "0", "0.3", "6", "0", "5.5", "0", "1", "5", "80.0", "1.0", "2.0", "3,2", "0.8", "1.5", "1", "", "0", "-1", "1", "1.1", "2,3", "4,0,0.5,0,-1,0,-1,-1", "0", "0.0", "1", "0", "凍てつく水よ、礫となれ！氷弾！", ""},
    {"4", "41", "電空", "0", "0.8", "10", "0", "6.0", "2", "1", "7", "80.0", "1.0", "2.0", "2,2", "0.9", "1.8", "1", "", "0", "-1", "1", "1.8", "2,6", "0,0,0.5,0,-1,0,-1,-1", "0", "0.0", "1", "0", "天を裂く雷よ、走れ！電空！", ""},
    {"5", "32", "毒液", "0", "0.2", "8", "0", "6.0", "0", "1", "8", "80.0", "1.0", "2.0", "0,2", "0.5", "1.2", "1", "", "0", "-1", "1", "0.9", "2,7", "", "0", "0.0", "1", "0", "腐れの沼よ、その雫を与えよ！毒液！", ""},
    {"6", "0", "魔体", "0", "0.1", "0", "0", "8.0", "0", "3", "16", "80.0", "1.0", "2.0", "9,30", "0.01", "0.0", "1", "", "0", "-1", "1", "1.0", "2,8", "", "5", "0.0", "1", "0", "魔力よ、この身を包む鎧となれ！魔体！", ""},
    {"7", "19", "火球", "0", "0.2", "12", "0", "8.0", "1", "1", "10", "80.0", "1.0", "2.0", "1,3", "1.0", "1.6", "1", "", "0", "-1", "1", "2.0", "2,10", "5,0,0.5,0,-1,0,-1,-1", "0", "0.2", "1", "0", "紅蓮の炎よ、我が手に集え！火球！", ""},
    {"8", "12", "小癒", "0", "0.2", "0", "4", "4.0", "4", "2", "4", "80.0", "1.0", "2.0", "6,1", "0.6", "0.8", "2", "", "0", "-1", "1", "1.0", "3,1", "", "0", "0.0", "1", "0", "慈しみの神よ、小さき癒しを！小癒！", ""},
    {"9", "20", "浄化", "0", "0.2", "0", "0", "4.0", "4", "2", "4", "80.0", "1.0", "2.0", "7,1", "0.6", "0.8", "2", "", "0", "-1", "1", "1.0", "3,3", "", "0", "0.0", "1", "0", "清らかなる光よ、穢れを払え！浄化！", ""},
    {"10", "0", "防壁", "0", "0.2", "0", "0", "8.0", "3", "3", "12", "80.0", "1.0", "2.0", "10,15", "0.1", "0.7", "2", "", "0", "-1", "1", "1.0", "3,5", "", "0", "0.0", "1", "0", "聖なる盾よ、我らを守れ！防壁！", ""},
    {"11", "57", "光球", "0", "0.3", "6", "0", "5.5", "1", "1", "9", "80.0", "1.0", "2.0", "4,1", "1.3", "0.6", "2", "", "0", "-1", "1", "1.0", "3,6", "1,0,0.5,0,-1,0,-1,-1", "0", "0.0", "1", "0", "神の光よ、闇を撃て！光球！", ""},
    {"12", "12", "中癒", "0", "0.4", "0", "6", "5.5", "4", "2", "12", "80.0", "1.0", "2.0", "6,2", "0.6", "0.8", "2", "", "0", "-1", "1", "1.0", "3,10", "", "4", "0.0", "1", "0", "癒しの神よ、傷を塞ぎたまえ！中癒！", ""},
    {"13", "111", "フェアリー", "0", "0.2", "1", "0", "20.0", "10", "5", "20", "80.0", "1.0", "2.0", "-1,0", "10.0", "0.02", "3", "", "0", "-1", "1", "10.0", "8,0", "6,0,0.5,0,2,1.0,0,-1", "0", "0.0", "1", "0", "森に遊ぶ小さき友よ、来たれ！フェアリー！", ""},
    {"14", "115", "ウンディーネ", "0", "0.2", "2", "0", "20.0", "10", "5", "25", "80.0", "1.0", "2.0", "-1,0", "10.0", "0.02", "3", "", "0", "-1", "1", "10.0", "8,0", "6,0,0.5,0,3,1.0,0,66", "0", "0.0", "1", "0", "清き水の乙女よ、姿を現せ！ウンディーネ！", ""},
    {"15", "12", "蘇生", "0", "0.2", "0", "1", "10.0", "1", "2", "20", "80.0", "1.0", "2.0", "18,5", "0.6", "0.7", "2", "Pr", "0", "-1", "1", "1.0", "3,15", "", "4", "0.0", "1", "0", "命の神よ、倒れし者に再び息吹を！蘇生！", ""},
    {"16", "116", "ノーム", "0", "0.2", "0", "1", "21.0", "10", "5", "30", "80.0", "1.0", "2.0", "-1,0", "8.0", "0.02", "3", "", "0", "-1", "1", "10.0", "8,0", "6,0,0.5,0,8,1.0,0,67", "0", "0.0", "1", "0", "大地に眠る小人よ、目覚めよ！ノーム！", ""},
    {"17", "12", "チャクラ", "0", "0.1", "0", "3", "0.5", "0", "2", "1", "80.0", "1.0", "2.0", "19,1", "0.01", "0.0", "7", "", "0", "-1", "1", "1.0", "5,5", "", "5", "0.0", "1", "0", "体内を巡る気よ、傷を癒せ！チャクラ！", ""},
    {"18", "44", "双氷", "0", "0.3", "6", "0", "8.5", "0", "1", "12", "80.0", "1.0", "2.0", "3,3", "0.9", "1.6", "1", "Mg", "0", "-1", "1", "20.0", "2,12", "4,0,0.5,0,-1,0,-1,-1", "0", "0.2", "2", "0", "凍てつく風よ、双つの刃となれ！双氷！", ""},
    {"19", "117", "イーフリート", "0", "0.2", "3", "0", "25.0", "20", "5", "50", "80.0", "1.0", "2.0", "-1,0", "7.0", "0.02", "3", "", "0", "-1", "1", "10.0", "8,0", "6,0,0.5,0,21,1.0,0,80", "0", "0.0", "1", "2", "灼熱の魔神よ、炎の門より来たれ！イーフリート！", ""},
    {"20", "19", "豪炎", "0", "0.2", "18", "0", "12.0", "1", "1", "30", "80.0", "1.0", "2.0", "1,4", "1.0", "1.6", "1", "Mg", "0", "-1", "1", "24.0", "2,30", "5,0,0.5,0,-1,0,-1,-1", "0", "0.0", "3", "0", "燃え盛る業火よ、すべてを焼き払え！豪炎！", ""},
    {"21", "19", "獄炎", "0", "0.2", "30", "0", "3.0", "2", "1", "60", "80.0", "1.0", "2.0", "1,5", "2.0", "1.6", "1", "En", "0", "-1", "999", "34.0", "99,0", "5,0,0.5,0,-1,0,-1,-1", "4", "0.0", "5", "0", "地獄の底の炎よ、ここに湧き出でよ！獄炎！", ""},
    {"22", "0", "加護", "0", "0.1", "0", "0", "8.0", "0", "3", "16", "80.0", "1.0", "2.0", "9,30", "0.01", "0.0", "2", "Pr", "0", "-1", "1", "1.0", "3,20", "", "5", "0.0", "1", "0", "天の神々よ、その御手で我を包め！加護！", ""},
    {"23", "64", "黒針", "0", "0.2", "10", "0", "1.0", "1", "1", "10", "80.0", "1.0", "2.0", "0,2", "0.9", "1.8", "8", "En", "0", "-1", "1", "44.0", "99,0", "", "0", "0.0", "3", "0", "闇に潜む針よ、命を刺せ！黒針！", ""},
    {"24", "136", "ゴーレム", "0", "0.2", "0", "0", "20.0", "0", "5", "40", "80.0", "1.0", "2.0", "-1,0", "0.01", "0.0", "3", "", "0", "-1", "1", "10.0", "8,0", "6,0,0.5,0,25,1.0,0,90", "5", "0.0", "1", "1", "岩の巨人よ、盟約に従い立ち上がれ！ゴーレム！", ""},
    {"25", "0", "ゴーレムガード", "0", "0.1", "0", "0", "25.0", "0", "3", "40", "80.0", "1.0", "2.0", "20,20", "0.1", "0.0", "3", "En", "0", "-1", "1", "1.0", "99,0", "", "5", "0.0", "1", "0", "岩の巨人よ、その身を盾とせよ！ゴーレムガード！", ""},
    {"26", "41", "雷陣", "0", "0.8", "16", "0", "9.0", "3", "1", "18", "80.0", "1.2", "2.2", "2,3", "0.9", "1.9", "1", "Mg", "0", "-1", "1", "50.0", "2,20", "0,0,0.5,0,-1,0,-1,-1", "4", "0.0", "1", "0", "雷の精よ、陣を成して降り注げ！雷陣！", ""},
    {"27", "138", "遮光", "0", "0.2", "22", "0", "4.0", "4", "1", "80", "70.0", "1.5", "2.5", "4,7", "1.6", "2.0", "1", "En", "0", "-1", "999", "84.0", "99,0", "1,0,0.5,0,-1,0,-1,-1", "4", "0.0", "1", "0", "光を呑む闇よ、世界を覆え！遮光！", ""},
    {"28", "53", "輝光", "0", "0.3", "16", "0", "9.5", "3", "1", "17", "80.0", "1.0", "2.0", "4,6", "1.3", "1.2", "2", "Pr", "0", "-1", "1", "41.0", "3,25", "1,0,0.5,0,-1,0,-1,-1", "0", "0.0", "2", "0", "天上の輝きよ、邪を貫け！輝光！", ""},
    {"29", "85", "豪氷", "0", "0.3", "24", "0", "10.0", "5", "1", "20", "80.0", "1.0", "2.0", "3,5", "1.4", "1.9", "1", "Mg", "0", "-1", "1", "26.0", "2,40", "4,0,0.5,0,-1,0,-1,-1", "0", "0.3", "1", "0", "永久の氷河よ、その牙を剥け！豪氷！", ""},
    {"30", "142", "猛毒ブレス", "0", "0.7", "50", "0", "12.0", "20", "1", "100", "40.0", "1.0", "2.0", "0,50", "9.0", "0.8", "9", "En", "0", "-1", "999", "10.0", "99,0", "1,0,0.5,0,-1,0,-1,-1", "0", "0.0", "1", "3", "腐海の底より、死の霧を吐き出さん！猛毒ブレス！", ""},
    {"31", "144", "アイスブレス", "0", "0.7", "50", "0", "10.0", "22", "1", "100", "40.0", "1.0", "2.0", "3,50", "10.0", "1.0", "9", "En", "0", "-1", "999", "10.0", "99,0", "1,0,0.5,0,-1,0,-1,-1", "0", "0.0", "1", "3", "凍土の底より、白き死を吐き出さん！アイスブレス！", ""},
    {"32", "20", "全浄化", "0", "0.2", "0", "0", "8.0", "4", "2", "40", "80.0", "1.0", "2.0", "29,1", "0.6", "0.8", "2", "", "0", "-1", "1", "1.0", "3,30", "", "0", "0.0", "1", "0", "大いなる神よ、すべての穢れを清めたまえ！全浄化！", ""},
    {"33", "53", "気拳", "0", "0.3", "5", "0", "3.2", "5", "1", "3", "80.0", "1.0", "2.0", "4,1", "0.08", "1.2", "7", "", "0", "-1", "1", "10.0", "5,20", "1,0,0.5,0,-1,0,-1,-1", "0", "0.0", "1", "0", "練り上げた気よ、拳に宿れ！気拳！", ""},
    {"34", "145", "ヘブンズフィスト", "0", "0.6", "200", "0", "45.0", "99", "1", "500", "45.0", "1.0", "2.0", "-1,0", "1.4", "0.1", "3", "Sh", "0", "-1", "999", "10.0", "8,0", "1,0,0.5,0,-1,0.0,2,151", "2", "0.0", "1", "3", "天界の拳よ、大地を打ち砕け！ヘブンズフィスト！", ""},
    {"35", "148", "★ショック", "10", "1.0", "0", "0", "3.5", "10", "1", "3", "80.0", "1.0", "2.0", "-1,0", "0.3", "2.2", "10", "Ft", "0", "-1", "1", "1.0", "1,10", "", "0", "1.2", "1", "0", "鍛えた守りよ、力に変われ！ショック！", "物理防御力が高いほど威力が上がる。熟練度が上がると射程が伸びる。"},
    {"36", "149", "★農民突撃", "1", "1.0", "0", "0", "3.5", "20", "1", "5", "50.0", "1.0", "2.0", "-1,0", "2.0", "1.5", "10", "Fm", "0", "-1", "1", "0.0", "4,10", "", "0", "1.0", "1", "0", "畑で鍛えた底力よ、今こそ唸れ！農民突撃！", "けんこうが高いほど威力が上がる。熟練度が上がると貫通数が増える。"},
    {"37", "150", "★流星矢", "1", "1.0", "0", "0", "3.5", "1", "1", "6", "60.0", "1.0", "2.0", "-1,0", "2.0", "3.0", "10", "Ht", "0", "-1", "1", "60.0", "6,10", "", "2", "0.0", "1", "0", "狩人の目よ、星を射抜け！流星矢！", "きようさが高いほど威力が上がる。熟練度が上がると矢の数が増える。"},
    {"38", "152", "ダイダルウエーブ", "0", "0.5", "50", "0", "20.0", "200", "1", "200", "80.0", "1.0", "2.0", "-1,0", "10.0", "1.5", "9", "En", "0", "-1", "999", "10.0", "99,0", "1,0,0.5,0,-1,0,-1,-1", "4", "1.5", "2", "3", "深き海の怒りよ、すべてを呑み込め！ダイダルウエーブ！", ""},
    {"39", "153", "ビッグ・オー", "0", "0.5", "5", "0", "45.0", "20", "5", "500", "70.0", "1.0", "2.0", "-1,0", "4.0", "0.01", "3", "", "0", "-1", "1", "10.0", "8,0", "6,0,0.5,0,38,5.0,0,167", "0", "0.0", "1", "3", "古の鋼の巨神よ、時を越えて来たれ！ビッグ・オー！", ""},
    {"40", "69", "★タックル", "1", "1.0", "0", "0", "3.5", "2", "1", "3", "80.0", "1.0", "2.0", "-1,0", "0.15", "2.0", "10", "Ar", "0", "-1", "1", "1.0", "10,10", "", "0", "3.0", "1", "0", "鉄の体よ、壁となって突き進め！タックル！", "たいりょくが高いほど威力が上がる。熟練度が上がると吹き飛ばしが強くなる。"},
    {"41", "155", "多重影分身", "0", "0.5", "60", "0", "12.0", "100", "1", "200", "99.0", "1.0", "2.0", "-1,0", "3.0", "2.0", "5", "En", "0", "-1", "999", "1.0", "99,0", "", "0", "0.0", "2", "3", "影よ、幾重にも分かれ敵を討て！多重影分身！", ""},
    {"42", "11", "火遁の術", "0", "0.5", "3", "0", "5.0", "0", "1", "10", "80.0", "1.0", "2.0", "1,2", "1.0", "1.4", "5", "Nn", "0", "-1", "1", "1.7", "16,5", "2,1,0.5,1,-1,0,-1,-1", "4", "0.1", "1", "0", "炎よ、我が印に応えよ！火遁の術！", ""},
    {"43", "44", "水遁の術", "0", "0.6", "6", "0", "5.5", "0", "1", "12", "80.0", "1.0", "2.0", "3,2", "1.3", "1.5", "5", "Nn", "0", "-1", "1", "1.3", "16,10", "4,1,0.5,1,-1,0,-1,-1", "4", "0.0", "1", "0", "水よ、我が印に応えよ！水遁の術！", ""},
    {"44", "41", "雷遁の術", "0", "0.8", "10", "0", "6.0", "2", "1", "14", "80.0", "1.0", "2.0", "2,2", "1.7", "1.8", "5", "Nn", "0", "-1", "1", "1.9", "16,15", "0,1,0.5,1,-1,0,-1,-1", "4", "0.0", "1", "0", "雷よ、我が印に応えよ！雷遁の術！", ""},
    {"45", "156", "ガマ王", "0", "0.5", "5", "0", "30.0", "20", "5", "120", "70.0", "1.0", "2.0", "-1,0", "4.0", "0.01", "3", "Nn", "0", "-1", "1", "10.0", "16,0", "6,0,0.5,0,30,5.0,0,172", "0", "0.0", "1", "3", "沼の主よ、契りに従い出でよ！ガマ王！", ""},
    {"46", "157", "ソーラ・レイ", "0", "0.5", "500", "0", "40.0", "300", "1", "2000", "99.0", "1.0", "2.0", "4,30", "12.0", "2.5", "4", "En", "0", "-1", "999", "3.0", "99,0", "1,0,0.5,0,-1,0,-1,-1", "0", "1.5", "1", "3", "太陽の怒りよ、天より降り注げ！ソーラ・レイ！", ""},
};

// Holds the same 47 spell numbers in the same order as magic_data, and a new spell needs a row in
// both. Only the name and the chant are taken from here, so a change to cell 1 has to be made in
// magic_data to take effect.
const char* const DataMagic::magic_data_E[47][4] = {
    {"0", "0", "None", "Power, sleep for now. None!"},
    {"1", "20", "Return", "Light of the kingdom, lead us home! Return!"},
    {"2", "11", "Breath", "Spirit of fire, lend me a small breath! Breath!"},
    {"3", "44", "Ice Bullet", "Freezing water, become a bullet! Ice Bullet!"},
    {"4", "41", "Thunder", "Lightning that splits the sky, run! Thunder!"},
    {"5", "32", "Venom", "Rotting marsh, give me your drops! Venom!"},
    {"6", "0", "Magic", "Mana, become armour around my body! Magic!"},
    {"7", "19", "Fireball", "Crimson flames, gather in my hand! Fireball!"},
    {"8", "12", "Small Heal", "Merciful god, grant a little healing! Small Heal!"},
    {"9", "20", "Purification", "Pure light, sweep away the taint! Purification!"},
    {"10", "0", "Barrier", "Holy shield, protect us! Barrier!"},
    {"11", "57", "Light Ball", "Light of god, strike the darkness! Light Ball!"},
    {"12", "12", "Medium heal", "God of healing, close these wounds! Medium heal!"},
    {"13", "111", "Fairy", "Little friend who plays in the forest, come! Fairy!"},
    {"14", "115", "Undine", "Maiden of clear water, show yourself! Undine!"},
    {"15", "12", "Revival", "God of life, breathe again into the fallen! Revival!"},
    {"16", "116", "Gnome", "Little one asleep in the earth, awaken! Gnome!"},
    {"17", "12", "Chakra", "Ki flowing through my body, heal my wounds! Chakra!"},
    {"18", "44", "Futoshi", "Freezing wind, become twin blades! Futoshi!"},
    {"19", "117", "Efleet", "Blazing djinn, come through the gate of fire! Efleet!"},
    {"20", "19", "Flame", "Roaring blaze, burn everything away! Flame!"},
    {"21", "19", "Hell Flame", "Fire from the depths of hell, well up here! Hell Flame!"},
    {"22", "0", "Bless", "Gods of heaven, wrap me in your hands! Bless!"},
    {"23", "64", "Black Needle", "Needles hidden in darkness, pierce life! Black Needle!"},
    {"24", "136", "Golem", "Giant of stone, rise by our pact! Golem!"},
    {"25", "0", "Golem Guard", "Giant of stone, make yourself our shield! Golem Guard!"},
    {"26", "41", "Thunder Team", "Spirits of thunder, form ranks and pour down! Thunder Team!"},
    {"27", "138", "Shading", "Darkness that swallows light, cover the world! Shading!"},
    {"28", "53", "Glow", "Radiance of heaven, pierce the wicked! Glow!"},
    {"29", "85", "Ice", "Eternal glacier, bare your fangs! Ice!"},
    {"30", "142", "Very poisonous breath", "From the bottom of the rotting sea, I breathe the mist of death! Very poisonous breath!"},
    {"31", "144", "Very ice breath", "From the frozen depths, I breathe white death! Very ice breath!"},
    {"32", "20", "All Cure", "Great god, cleanse every taint! All Cure!"},
    {"33", "53", "KiKen", "Ki I have forged, dwell in my fist! KiKen!"},
    {"34", "145", "Heaven's Fist", "Fist of heaven, shatter the earth! Heaven's Fist!"},
    {"35", "148", "★Shock", "Hard-won guard, turn into power! Shock!"},
    {"36", "149", "★Farmer support", "Strength grown in the fields, roar now! Farmer support!"},
    {"37", "150", "★Meteor arrow", "Hunter's eye, shoot down the stars! Meteor arrow!"},
    {"38", "152", "Daidal Wave", "Wrath of the deep sea, swallow everything! Daidal Wave!"},
    {"39", "153", "BIG O", "Ancient giant of steel, come across time! BIG O!"},
    {"40", "69", "★ Tackle", "Body of iron, charge like a wall! Tackle!"},
    {"41", "155", "Multiple shadow", "Shadows, split again and again and strike the foe! Multiple shadow!"},
    {"42", "11", "The Jutsu of fire", "Fire, answer my seal! The Jutsu of fire!"},
    {"43", "44", "The Jutsu of water", "Water, answer my seal! The Jutsu of water!"},
    {"44", "41", "The Jutsu of thunder", "Thunder, answer my seal! The Jutsu of thunder!"},
    {"45", "156", "Gama King", "Lord of the marsh, come forth by our pact! Gama King!"},
    {"46", "157", "Solar Ray", "Wrath of the sun, rain down from the sky! Solar Ray!"},
};

