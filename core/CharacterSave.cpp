/*
 * Moves an adventurer between the live fighter and its saved record, and checks records that come
 * from outside text. Saving goes fighter to setSaveData to toJson; loading goes from a parsed
 * record, tested by isAcceptableRecord, to setCharaData. JSON carries the point maps only as
 * paired key and value lists, so each direction converts between the two forms. A plain field that
 * must survive a save has to appear both in fields() and in copyScalars.
 */
#include "core/CharacterSave.h"

#include <algorithm>
#include <functional>

#include "battle/Character.h"
#include "core/DataConst.h"
#include "core/FunctionScript.h"
#include "engine/Random.h"
#include "engine/data/JsonRecord.h"
#include "tables/common/Cells.h"
#include "tables/rules/DataJob.h"

const engine::FieldList<CharacterSave>& CharacterSave::fields() {
    using C = CharacterSave;
    // Built on the first call and shared by later ones. The quoted names are the keys in the
    // stored text, so renaming one cuts it off from records already written, even if the member
    // keeps its name.
    static const engine::FieldList<CharacterSave> list{
        {"player_id", &C::player_id},
        {"player_create_id", &C::player_create_id},
        {"chara_name", &C::chara_name},
        {"MAX_HP", &C::MAX_HP},
        {"HP", &C::HP},
        {"MAX_MP", &C::MAX_MP},
        {"MP", &C::MP},
        {"AGE", &C::AGE},
        {"birth_month", &C::birth_month},
        {"birth_date", &C::birth_date},
        {"SEX", &C::SEX},
        {"job_id", &C::job_id},
        {"defeat_num", &C::defeat_num},
        {"ope_mode", &C::ope_mode},
        {"rechange_max_level", &C::rechange_max_level},
        {"rechange_num", &C::rechange_num},
        {"rechange_point", &C::rechange_point},
        {"job_level_Keys", &C::job_level_Keys},
        {"job_level_Vals", &C::job_level_Vals},
        {"job_point_Keys", &C::job_point_Keys},
        {"job_point_Vals", &C::job_point_Vals},
        {"weapon_point_Keys", &C::weapon_point_Keys},
        {"weapon_point_Vals", &C::weapon_point_Vals},
        {"magic_point_Keys", &C::magic_point_Keys},
        {"magic_point_Vals", &C::magic_point_Vals},
        {"LEVEL", &C::LEVEL},
        {"STR", &C::STR},
        {"VIT", &C::VIT},
        {"DEX", &C::DEX},
        {"AGI", &C::AGI},
        {"MAG", &C::MAG},
        {"INT", &C::INT},
        {"FAI", &C::FAI},
        {"HLT", &C::HLT},
        {"LUC", &C::LUC},
        {"STR_B", &C::STR_B},
        {"VIT_B", &C::VIT_B},
        {"DEX_B", &C::DEX_B},
        {"AGI_B", &C::AGI_B},
        {"MAG_B", &C::MAG_B},
        {"INT_B", &C::INT_B},
        {"FAI_B", &C::FAI_B},
        {"HLT_B", &C::HLT_B},
        {"LUC_B", &C::LUC_B},
        {"EXP", &C::EXP},
        {"weapon", &C::weapon},
        {"magic", &C::magic},
        {"armor", &C::armor},
        {"item", &C::item},
        {"head", &C::head},
        {"leg", &C::leg},
    };
    return list;
}

namespace {

// Clears both lists first, so a second save does not append to the first. A map walks its keys in
// ascending order and each pass pushes one key and one value, which keeps the lists aligned: {0:
// 5, 3: 2} becomes keys 0, 3 and values 5, 2.
void fillLists(const std::map<int, int>& map, std::vector<int>& keys, std::vector<int>& vals) {
    keys.clear();
    vals.clear();
    for (const auto& [key, value] : map) {
        keys.push_back(key);
        vals.push_back(value);
    }
}

// The fields both directions copy, the maps aside.
template <typename From, typename To>
void copyScalars(const From& from, To& to) {
    // Compiled once for fighter to record and once for record to fighter, so both types need
    // members with these same names. A field missing here keeps its old value on the receiving
    // side.
    to.player_id = from.player_id;
    to.player_create_id = from.player_create_id;
    to.chara_name = from.chara_name;
    to.MAX_HP = from.MAX_HP;
    to.HP = from.HP;
    to.MAX_MP = from.MAX_MP;
    to.MP = from.MP;
    to.AGE = from.AGE;
    to.birth_month = from.birth_month;
    to.birth_date = from.birth_date;
    to.SEX = from.SEX;
    to.job_id = from.job_id;
    to.ope_mode = from.ope_mode;
    to.defeat_num = from.defeat_num;
    to.LEVEL = from.LEVEL;
    to.STR = from.STR;
    to.VIT = from.VIT;
    to.DEX = from.DEX;
    to.AGI = from.AGI;
    to.MAG = from.MAG;
    to.INT = from.INT;
    to.FAI = from.FAI;
    to.HLT = from.HLT;
    to.LUC = from.LUC;
    to.STR_B = from.STR_B;
    to.VIT_B = from.VIT_B;
    to.DEX_B = from.DEX_B;
    to.AGI_B = from.AGI_B;
    to.MAG_B = from.MAG_B;
    to.INT_B = from.INT_B;
    to.FAI_B = from.FAI_B;
    to.HLT_B = from.HLT_B;
    to.LUC_B = from.LUC_B;
    to.EXP = from.EXP;
    to.weapon = from.weapon;
    to.magic = from.magic;
    to.armor = from.armor;
    to.item = from.item;
    to.head = from.head;
    to.leg = from.leg;
    to.rechange_max_level = from.rechange_max_level;
    to.rechange_num = from.rechange_num;
    to.rechange_point = from.rechange_point;
}

}  // namespace

// Changes only the lists; the maps of this record stay as they were until setSaveData copies them.
void CharacterSave::setList(const Character& chara) {
    fillLists(chara.job_level, job_level_Keys, job_level_Vals);
    fillLists(chara.job_point, job_point_Keys, job_point_Vals);
    fillLists(chara.weapon_point, weapon_point_Keys, weapon_point_Vals);
    fillLists(chara.magic_point, magic_point_Keys, magic_point_Vals);
}

// Works on the argument and not on this record. Each map is replaced whole, so a change made only
// in a map of chara_save, without its lists, is lost here.
void CharacterSave::setDicitonary(CharacterSave& chara_save) {
    chara_save.job_level = FunctionScript::ListToDicInt(chara_save.job_level_Keys, chara_save.job_level_Vals);
    chara_save.job_point = FunctionScript::ListToDicInt(chara_save.job_point_Keys, chara_save.job_point_Vals);
    chara_save.weapon_point =
        FunctionScript::ListToDicInt(chara_save.weapon_point_Keys, chara_save.weapon_point_Vals);
    chara_save.magic_point =
        FunctionScript::ListToDicInt(chara_save.magic_point_Keys, chara_save.magic_point_Vals);
}

// Fills lists and maps from the same fighter, so the record agrees with itself whether it is read
// in memory or written as text.
void CharacterSave::setSaveData(const Character& chara) {
    setList(chara);
    copyScalars(chara, *this);
    job_level = chara.job_level;
    job_point = chara.job_point;
    weapon_point = chara.weapon_point;
    magic_point = chara.magic_point;
}

void CharacterSave::setCharaData(Character& chara, CharacterSave& chara_save) {
    // Must come before the maps are copied below: a record read from JSON has its points only in
    // the lists, and its maps would still hold the default {0: 0}.
    setDicitonary(chara_save);
    copyScalars(chara_save, chara);
    chara.job_level = chara_save.job_level;
    chara.job_point = chara_save.job_point;
    chara.weapon_point = chara_save.weapon_point;
    chara.magic_point = chara_save.magic_point;
}

// Of this record only player_id changes; the rest of the reset lands on the fighter. A later
// setSaveData is what brings the fresh values into a record.
void CharacterSave::initSaveData(Character& chara) {
    player_id = chara.player_id;

    chara.chara_name.clear();
    // One entry for key 0 with value 0, the same start as a new CharacterSave has.
    chara.job_level = {{0, 0}};
    chara.job_point = {{0, 0}};
    chara.weapon_point = {{0, 0}};
    chara.magic_point = {{0, 0}};
    chara.AGE = 16;
    // December is never drawn: the upper bound is excluded.
    chara.birth_month = engine::Random::game().range(1, 12);
    // The upper bound is excluded here as well, so the day runs from 1 to 30.
    chara.birth_date = engine::Random::game().range(1, 31);
    chara.LEVEL = 1;
    chara.STR = chara.VIT = chara.DEX = chara.AGI = chara.MAG = chara.INT = chara.FAI = chara.HLT =
        chara.LUC = 1;
    chara.SEX = 0;
    chara.job_id = 0;
    chara.EXP = 0;
    chara.defeat_num = 0;
    chara.ope_mode = 0;
    chara.STR_B = chara.VIT_B = chara.DEX_B = chara.AGI_B = chara.MAG_B = 0;
    chara.INT_B = chara.FAI_B = chara.HLT_B = chara.LUC_B = 0;
    chara.weapon = chara.magic = chara.armor = chara.item = chara.head = chara.leg = 0;
    // Runs once stats, job and equipment hold their starting values, ahead of the HP and MP sums.
    chara.setStatus();

    // Row 0 matches the job_id set above; its cells 8 and 9 feed the maximum HP and MP. Both
    // current values are then set to their maximum, so a recruit starts full.
    const JobRecord job = DataJob::getJobData(chara.language_id, 0);
    chara.MAX_HP = chara.calcMaxHP(tables::cellFloat(job[8]), 0, 0.0f);
    chara.HP = chara.MAX_HP;
    chara.MAX_MP = chara.calcMaxMP(tables::cellFloat(job[9]), 0, 0.0f);
    chara.MP = chara.MAX_MP;

    chara.rechange_max_level = 1;
    chara.rechange_num = 0;
    chara.rechange_point = 0;
}

std::string CharacterSave::toJson() const { return engine::writeJson(*this, fields()); }

bool isAcceptableListPair(const std::vector<int>& keys, const std::vector<int>& vals) {
    // Surplus values pass, but a key without a value does not: three keys with two values are
    // refused. Two empty lists are accepted.
    if (vals.size() < keys.size()) return false;
    // Saved lists are ascending; only other orders need the full check.
    if (std::adjacent_find(keys.begin(), keys.end(), std::greater_equal<int>()) == keys.end()) return true;
    // Sorting a copy leaves the caller's order alone and puts equal keys side by side: 3, 0, 3
    // becomes 0, 3, 3 and is refused, while 3, 0, 1 passes.
    std::vector<int> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    return std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
}

bool isAcceptableRecord(const CharacterSave& record, std::string* why) {
    // Writes the reason only on a refusal, so on success the caller's string keeps its old text.
    // The tests stop at the first failure, so one reason is given even if several apply.
    const auto refuse = [why](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    // The roster's setter drops such an id without a word; testing it here gives the caller a
    // reason to report.
    if (record.player_id < 0 || record.player_id >= DataConst::max_player_num) {
        return refuse("player_id is not a roster id 0..9");
    }
    if (!isAcceptableListPair(record.job_level_Keys, record.job_level_Vals)) return refuse("job_level lists");
    if (!isAcceptableListPair(record.job_point_Keys, record.job_point_Vals)) return refuse("job_point lists");
    if (!isAcceptableListPair(record.weapon_point_Keys, record.weapon_point_Vals)) {
        return refuse("weapon_point lists");
    }
    if (!isAcceptableListPair(record.magic_point_Keys, record.magic_point_Vals))
        return refuse("magic_point lists");
    return true;
}
