/*
 * Runs a calendar of 30-day months and 12-month years, pays the salary and draws the monster
 * parade. DateAddOnlyNames does the stepping; DateAddOnly joins its names, and DataClearAdd
 * replays a raw day count through it. The date and the gold live in the data object, the parade
 * stage in the temporary object.
 */
#include "core/DataConst.h"
#include "core/DataObject.h"
#include "core/FunctionScript.h"
#include "core/TempObject.h"
#include "engine/Random.h"
#include "tables/common/Cells.h"
#include "tables/rules/DataCount.h"
#include "tables/stages/DataStage.h"
#include "tables/text/DataName.h"

namespace {

constexpr int kDaysInMonth = 30;
constexpr int kMonthsInYear = 12;

}  // namespace

std::string FunctionScript::DateAddOnly(int add_date, DataObject& DO, TempObject& TO) {
    std::string joined;
    for (const std::string& name : DateAddOnlyNames(add_date, DO, TO)) {
        if (!joined.empty()) joined += ",";
        joined += name;
    }
    return joined;
}

std::vector<std::string> FunctionScript::DateAddOnlyNames(int add_date, DataObject& DO, TempObject& TO) {
    std::vector<std::string> result;
    for (int day = 0; day < add_date; ++day) {
        DO.date += 1;
        if (DO.date > kDaysInMonth) {
            DO.date = 1;
            DO.month += 1;
            // Paid once for each month crossed, before the year rolls over: from day 30 of month
            // 12, one step gives month 13, pays, then becomes month 1 of the next year.
            setSaraly(DO);
            if (DO.month > kMonthsInYear) {
                DO.month = 1;
                DO.year += 1;
            }
        }
        result = TO.partyPlayerBirthDayNames(DO.month, DO.date);
    }
    // The parade is drawn once per call, also when no day passed.
    TO.monst_parade_stage = -1;
    const int draw = engine::Random::game().range(0, 100);
    // With monst_out at 10, a draw of 20 or less picks a stage. The doubling is done in long long
    // so it cannot overflow.
    if (static_cast<long long>(draw) <= 2LL * DO.monst_out)
        TO.monst_parade_stage = DataStage::getMostAreaid();
    return result;
}

void FunctionScript::setSaraly(DataObject& DO) {
    const int salary = tables::cellInt(DataCount::getCountData(0, DO.count_class)[1]);
    // Added in long long, so gold near the cap cannot overflow before it is cut to max_gold.
    const long long total = static_cast<long long>(DO.gold) + salary;
    DO.gold = total >= DataConst::max_gold ? DataConst::max_gold : static_cast<int>(total);
}

void FunctionScript::DataClearAdd(DataObject& DO, TempObject& TO) {
    if (DO.year != 1 || DO.month != 1 || DO.date < 32) return;
    const int days = DO.date;
    // Counting starts from day 0 so that all the days are stepped through: 32 days end on day 2 of
    // month 2, with one salary paid on the way.
    DO.date = 0;
    DateAddOnly(days, DO, TO);
}

std::string FunctionScript::getDateString(const DataObject& DO, int language_id) {
    const auto label = [language_id](int entry) { return DataName::getLabel(language_id, 2, entry); };
    if (language_id == 0) {
        return label(83) + std::to_string(DO.year) + label(4) + std::to_string(DO.month) + label(5) +
               std::to_string(DO.date) + label(6);
    }
    if (language_id == 1) {
        return label(83) + std::to_string(DO.date) + label(6) + std::to_string(DO.month) + label(5) +
               std::to_string(DO.year);
    }
    return {};
}

int FunctionScript::getHoliday(const DataObject& DO) {
    if (DO.date == 1 && DO.month >= 1 && DO.month <= kMonthsInYear) return DO.month - 1;
    if (DO.month == kMonthsInYear && DO.date == kDaysInMonth) return 12;
    return -1;
}

int FunctionScript::getSeasons(int month) {
    if (month >= 3 && month <= 5) return 0;
    if (month >= 6 && month <= 8) return 1;
    if (month >= 9 && month <= 11) return 2;
    return 3;
}
