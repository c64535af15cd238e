#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"

class DataObject;
class DataSystem;
class TempObject;
class Pool;
class PoolE;

// The game's shared rules: calendar and salary, forging, proficiency, guild,
// rune and job limits, fees, adventurer points, treasure, the party list, and
// the small number, text and container utilities. Static only.
class FunctionScript {
public:
    FunctionScript() = delete;

    // --- calendar ---------------------------------------------------------
    // Passes days (salary at each change of month, birthdays, then the day's
    // monster parade); the names born on the last day passed, joined by ",".
    static std::string DateAddOnly(int add_date, DataObject& DO, TempObject& TO);
    // As DateAddOnly, the names as a list (a name may hold ",").
    static std::vector<std::string> DateAddOnlyNames(int add_date, DataObject& DO, TempObject& TO);
    static void setSaraly(DataObject& DO);
    // Turns a running day count (year 1, month 1, day 32 on) into a date.
    static void DataClearAdd(DataObject& DO, TempObject& TO);
    static std::string getDateString(const DataObject& DO, int language_id);
    // 0 New Year, 1..11 day 1 of months 2..12, 12 the last day of the year, else -1.
    static int getHoliday(const DataObject& DO);
    // 0 spring, 1 summer, 2 autumn, 3 winter (and any other value).
    static int getSeasons(int month);

    // --- forging ----------------------------------------------------------
    static int weaponLevelUpPlus(int weapon_level, int attack_point);
    static int weaponLevelHit100(int weapon_level);
    static int weaponLevelUpNeedNum(int weapon_level);
    static int weaponLevelUpNeedGold(int weapon_level, int sell_gold);

    // --- proficiency, guild, runes ---------------------------------------
    static float getAttackJukuLevel(int point, const DataObject& DO);
    static float getMagicJukuLevel(int point, const DataObject& DO);
    static int getGuildLevelMax(const DataObject& DO);
    static int getGuildLevelGold(int guild_level);
    static int getMaxJobLevel(const DataObject& DO, int job_id);
    static int getRuneLevelCrystal(int rune_need_crsyal, int rune_level);
    static int getCurrentCrysyal(const DataObject& DO);
    static int getMaxRune(const DataObject& DO, const TempObject& TO);

    // --- experience, fees, rebirth ---------------------------------------
    static int getStatusLevelUpCheck(int status_level);
    static int getResurrectionFee(int LEVEL);
    static int getDojoFee(int LEVEL);
    static int getPlayFee(int LEVEL, int bai_num);
    static int getRechangePoint(int TENSEI_LEVEL);
    static float getEnemySpornTime(float sprontime_parm, int enemy_level);

    // --- points, captures, treasure, party -------------------------------
    static int getADpoint(const DataObject& DO);
    static int setADpoint(int area_id);
    static int getCurrentGetNum(const DataObject& DO);
    static void getItemAction(DataObject& DO, int item_race, int item_no, int item_num);
    static std::map<int, int> getPartyJobsCount(const DataSystem& DSYS, const DataObject& DO,
                                                const TempObject& TO);
    static void setPartyReOrg(DataObject& DO);

    // --- utilities ----------------------------------------------------------
    static float changeFloatValueToPointOne(float base_number);
    static std::string twoSetZero(int num);
    static std::string changeNumberToS(int number);
    static std::string getRandomFromCSV(std::string_view data);
    // Pieces minus one when `stringvalue` is split by the regular expression
    // `serchstring`; -1 for an expression that does not compile.
    static int getStringValueNum(const std::string& stringvalue, const std::string& serchstring);
    static bool intArrayValueCheck(int key, const std::vector<int>& intarray);
    // Pairs key p with value p; a value list shorter than the keys ends the pairing.
    static std::map<int, int> ListToDicInt(const std::vector<int>& temp_list_Keys,
                                           const std::vector<int>& temp_list_Vals);
    static std::map<int, std::string> ListToDicStr(const std::vector<int>& temp_list_Keys,
                                                   const std::vector<std::string>& temp_list_Vals);
    // Appends "/" and the entry; keeps the last 300 UTF-16 units, cut at a character.
    static void addSystemLog(DataObject& DO, const std::string& add_log);
    static std::string getAntiStatus(int language_id, const std::string& anti_data);
    static std::string getSpecial(int language_id, const std::string& special_data);

    // The pool component of every object tagged "POOL" / "POOLE", in find
    // order (null for a tagged object without one).
    static std::vector<Pool*> getPool();
    static std::vector<PoolE*> getPoolE();

private:
    template <typename P>
    static std::vector<P*> poolsTagged(const char* tag) {
        std::vector<P*> pools;
        engine::Game* game = engine::Game::current();
        if (!game) return pools;
        for (engine::GameObject* object : game->findWithTag(tag)) pools.push_back(object->getComponent<P>());
        return pools;
    }
};

// UTF-16 helpers for the length rules of texts.
std::size_t utf16Length(std::string_view text);
// The last `units` UTF-16 units of a UTF-8 text (or fewer, so no character is cut).
std::string lastUtf16Units(std::string_view text, std::size_t units);
