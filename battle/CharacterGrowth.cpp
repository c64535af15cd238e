// How a fighter grows and shrinks: levels, job levels, proficiency,
// regeneration, and the checks on spells and equipment that go with them.
#include <algorithm>
#include <climits>
#include <vector>

#include "battle/Character.h"
#include "battle/StatGrowth.h"
#include "core/Colors.h"
#include "core/DataConst.h"
#include "core/DataObject.h"
#include "core/FunctionScript.h"
#include "engine/Random.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "tables/common/Cells.h"
#include "tables/rules/DataJob.h"
#include "tables/rules/DataMagic.h"

namespace {

// The order of this list has to match the indices putStats reads with; otherwise a level-up would
// write one stat back into another.
stat_growth::Stats statsOf(const Character& c) {
    return {c.STR, c.VIT, c.DEX, c.AGI, c.MAG, c.INT, c.FAI, c.HLT, c.LUC};
}

void putStats(Character& c, const stat_growth::Stats& s) {
    using namespace stat_growth;
    c.STR = s[kSTR];
    c.VIT = s[kVIT];
    c.DEX = s[kDEX];
    c.AGI = s[kAGI];
    c.MAG = s[kMAG];
    c.INT = s[kINT];
    c.FAI = s[kFAI];
    c.HLT = s[kHLT];
    c.LUC = s[kLUC];
}

// Cell 4 of the job row is a comma-separated list of growth numbers. A short list leaves the
// remaining stats at 0, and surplus cells are ignored.
stat_growth::Stats growthRow(int language_id, int job_id) {
    const std::vector<std::string> cells =
        tables::splitCell(DataJob::getJobData(language_id, job_id)[4], ',');
    stat_growth::Stats row{};
    for (std::size_t i = 0; i < row.size() && i < cells.size(); ++i) row[i] = tables::cellInt(cells[i]);
    return row;
}

// Adds to a point counter while it is below its cap; a new entry takes the amount.
void addCapped(std::map<int, int>& points, int key, int amount, int cap) {
    const auto it = points.find(key);
    // The cap is tested before adding and is not applied to the sum: with a cap of 100, 98 plus 5
    // is stored as 103, and later calls then leave it alone.
    if (it == points.end()) {
        points[key] = amount;
    } else if (it->second < cap) {
        it->second =
            static_cast<int>(std::min<long long>(static_cast<long long>(it->second) + amount, INT_MAX));
    }
}

int restored(int current, int maximum, int amount) {
    // Summed in 64 bits so a large amount cannot wrap. With 95 of 100, adding 10 gives 100; a
    // negative amount lowers the value, and nothing here stops it at 0.
    const long long sum = static_cast<long long>(current) + amount;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, maximum));
}

}  // namespace

// Works on a copy of the stats, which stat_growth changes while returning the new level. The copy
// must be written back before setStatus, because that derives the combat values from the stored
// stats, and save comes last so it stores the finished result.
void Character::levelUp() {
    stat_growth::Stats stats = statsOf(*this);
    LEVEL = stat_growth::levelUp(stats, LEVEL, TOTAL, job_id, growthRow(language_id, job_id),
                                 DataConst::max_level, engine::Random::game());
    putStats(*this, stats);
    setTotal();
    setStatus(DO.get());
    save();
    engine::GameObject* at = fighter_object.get();
    TextOut(at, at, "LEVEL UP", Colors::Orange, false);
}

void Character::levelMinus() {
    if (job_id == 9) levelMinusAaction();
    setStatus(DO.get());
    save();
    engine::GameObject* at = fighter_object.get();
    TextOut(at, at, "LEVEL DOWN", Colors::Blue, false);
}

// Changes level and stats only; recomputing the combat values and saving are left to levelMinus.
void Character::levelMinusAaction() {
    stat_growth::Stats stats = statsOf(*this);
    LEVEL = stat_growth::levelMinus(stats, LEVEL, TOTAL, weapon, engine::Random::game());
    putStats(*this, stats);
    setTotal();
}

// Does not recompute or save: values derived from the stats keep their old numbers until setStatus
// runs.
bool Character::powerMinus() {
    stat_growth::Stats stats = statsOf(*this);
    const bool taken = stat_growth::powerMinus(stats, engine::Random::game());
    putStats(*this, stats);
    return taken;
}

void Character::addJobPoint(int amount) {
    // The entry itself matters, not just its points: jobLevelUp refuses a job that has none, and
    // checkJobLevelUp walks only the entries present.
    const auto it = job_point.find(job_id);
    if (it == job_point.end()) {
        job_point[job_id] = 1;
    } else if (it->second < DataConst::max_job_point) {
        it->second =
            static_cast<int>(std::min<long long>(static_cast<long long>(it->second) + amount, INT_MAX));
    }
}

// Returns whether the level rose and, if so, what checkMagicGet says for the new level. From 2
// under a cap of 10, the job goes to 3 and the spell check is asked about 3. Points are not
// compared here; checkJobLevelUp does that first.
std::array<bool, 2> Character::jobLevelUp(const DataObject& DOParm, int levelup_job_id) {
    std::array<bool, 2> result{false, false};
    if (job_point.count(levelup_job_id) == 0) return result;
    const auto it = job_level.find(levelup_job_id);
    if (it == job_level.end()) {
        job_level[levelup_job_id] = 1;
        result = {true, DataMagic::checkMagicGet(levelup_job_id, 1)};
    } else if (it->second < FunctionScript::getMaxJobLevel(DOParm, levelup_job_id)) {
        ++it->second;
        result = {true, DataMagic::checkMagicGet(levelup_job_id, it->second)};
    }
    return result;
}

// With isLEVELUP_DO false this only reports that some job has enough points, changes nothing and
// leaves the second flag false. Otherwise each qualifying job rises by at most one level per call,
// and its points are not spent.
std::array<bool, 2> Character::checkJobLevelUp(const DataObject& DOParm, bool isLEVELUP_DO) {
    std::array<bool, 2> result{false, false};
    // Levelling changes job_level only, so walking job_point stays safe.
    for (const auto& [job, points] : job_point) {
        if (points < checkJobLevelPoint(getJobLevel(job))) continue;
        if (!isLEVELUP_DO) {
            result[0] = true;
            continue;
        }
        const std::array<bool, 2> raised = jobLevelUp(DOParm, job);
        // A job held at its cap is still recomputed and stored at every rest.
        setStatus(&DOParm);
        save();
        // Combined with "or", so a later job that does not rise cannot erase the success of an
        // earlier one.
        result[0] = result[0] || raised[0];
        result[1] = result[1] || raised[1];
    }
    return result;
}

bool Character::checkMagicEquip(int check_magic_id) const {
    const DataObject* slot = slotState();
    MagicSetter setter;
    setter.job_id = job_id;
    setter.job_level = [this](int job) { return getJobLevel(job); };
    const auto points = magic_point.find(check_magic_id);
    if (points != magic_point.end()) {
        // A spell without a points entry leaves proficiency at the setter's default.
        setter.proficiency = FunctionScript::getMagicJukuLevel(points->second, slotOrEmpty(slot));
    }
    setter.summoner_opened = slot && slot->open_job_list.count(8) > 0;
    // The callbacks hold plain pointers to this sheet and the slot, so the setter must not be kept
    // beyond this call. Without a slot each enemy counts as undefeated.
    setter.enemy_defeated = [slot](int enemy) { return slot && slot->enemy_defeat_list.count(enemy) > 0; };
    return DataMagic::canSetMagic(check_magic_id, setter);
}

void Character::removeEquip() {
    engine::Game* game = engine::Game::current();
    if (DataObject* slot = game ? game->find<DataObject>() : nullptr) {
        // Piece numbers are copied while the stocks are held by reference, so counts land in the
        // slot itself. The combat values are not refreshed here; that takes a setStatus.
        const struct {
            int number;
            std::map<int, int>& stock;
        } returned[] = {{weapon, slot->have_weapon_list},
                        {head, slot->have_head_list},
                        {armor, slot->have_armor_list},
                        {leg, slot->have_leg_list},
                        {item, slot->have_item_list}};
        for (const auto& piece : returned) {
            if (piece.number == 0) continue;
            // Indexing creates a missing entry at 0, so the first returned piece makes the count
            // 1.
            int& count = piece.stock[piece.number];
            if (count < INT_MAX) ++count;
        }
    }
    // The spell is not a stock item: it is simply unset.
    weapon = item = magic = head = armor = leg = 0;
}

// Bare hands collect points too, under key 0, and setStatus uses them for swing speed.
void Character::addWeaponPoint(int amount) {
    addCapped(weapon_point, weapon, amount, DataConst::max_weapon_point);
}

void Character::addMagicPoint(int amount) {
    addCapped(magic_point, magic, amount, DataConst::max_magic_point);
}

void Character::HP_Regene(int regene_point) {
    HP = restored(HP, MAX_HP, regene_point);
    engine::GameObject* at = fighter_object.get();
    // Shows the amount asked for, not the gain: at 95 of 100, a regeneration of 10 displays 10
    // though HP rises by 5. DamageOut shows nothing for a negative amount.
    DamageOut(at, at, regene_point, Colors::Yellow, false, false, "");
}

void Character::MP_Regene(int regene_point) {
    MP = restored(MP, MAX_MP, regene_point);
    engine::GameObject* at = fighter_object.get();
    DamageOut(at, at, regene_point, Colors::Mediumpurple, false, false, "");
}

bool Character::ageMinus() {
    // 14 is the last age that can be lowered, so this never takes a fighter below 13.
    if (AGE < 14) return false;
    --AGE;
    return true;
}
