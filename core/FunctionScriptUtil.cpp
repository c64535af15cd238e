/*
 * Holds the helpers for text length, number format and lists, the system log, and the display of
 * status cells. The UTF-16 functions recognise characters by their lead bytes without decoding
 * them, so they expect well-formed UTF-8; addSystemLog relies on them to trim the log. The two
 * status functions split a table cell, look up a name for each piece and lay the results out in
 * rows.
 */
#include <algorithm>
#include <cmath>
#include <regex>

#include "battle/Pool.h"
#include "battle/PoolE.h"
#include "core/DataObject.h"
#include "core/FunctionScript.h"
#include "engine/Random.h"
#include "tables/common/Cells.h"
#include "tables/rules/DataStatus.h"
#include "tables/text/DataName.h"

namespace {

constexpr std::size_t kSystemLogUnits = 300;

// UTF-16 units of the character that starts with this UTF-8 lead byte.
std::size_t unitsOfLead(unsigned char lead) { return lead >= 0xF0 ? 2 : 1; }

// Every UTF-8 byte after the lead byte has 10 as its top two bits.
bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::size_t utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Only lead bytes count: a three-byte kana adds 1, a four-byte emoji adds 2 because UTF-16
        // needs a surrogate pair for it.
        if (!isContinuation(byte)) units += unitsOfLead(byte);
    }
    return units;
}

std::string lastUtf16Units(std::string_view text, std::size_t units) {
    std::size_t kept = 0;
    std::size_t begin = text.size();
    // Walk back one character at a time; a character that would pass the
    // limit (half of a pair) is left out whole.
    while (begin > 0) {
        std::size_t start = begin - 1;
        while (start > 0 && isContinuation(static_cast<unsigned char>(text[start]))) --start;
        const std::size_t width = unitsOfLead(static_cast<unsigned char>(text[start]));
        // For two emoji and a limit of 3, the last one is kept with 2 units; the first would make
        // 4, so the walk ends with 2.
        if (kept + width > units) break;
        kept += width;
        begin = start;
    }
    return std::string(text.substr(begin));
}

float FunctionScript::changeFloatValueToPointOne(float base_number) {
    // floor rounds towards minus infinity, so 1.25 becomes 1.2 but -1.25 becomes -1.3.
    return std::floor(base_number * 10.0f) / 10.0f;
}

std::string FunctionScript::twoSetZero(int num) { return (num <= 9 ? "0" : "") + std::to_string(num); }

std::string FunctionScript::changeNumberToS(int number) {
    const std::string digits = std::to_string(number);
    // The sign stays in front; only the digits are grouped.
    const std::size_t first = digits.front() == '-' ? 1 : 0;
    std::string grouped;
    std::size_t count = 0;
    // Digits are taken from the right, with a comma put in front after each full group of three:
    // 1234567 grows from "567" to "4,567" and ends as "1,234,567".
    for (std::size_t i = digits.size(); i > first; --i) {
        if (count > 0 && count % 3 == 0) grouped.insert(grouped.begin(), ',');
        grouped.insert(grouped.begin(), digits[i - 1]);
        ++count;
    }
    return digits.substr(0, first) + grouped;
}

std::string FunctionScript::getRandomFromCSV(std::string_view data) {
    return tables::pickAlternative(data, engine::Random::game());
}

int FunctionScript::getStringValueNum(const std::string& stringvalue, const std::string& serchstring) {
    try {
        const std::regex pattern(serchstring);
        // Splitting gives one piece more than there are matches.
        const auto matches = std::distance(
            std::sregex_iterator(stringvalue.begin(), stringvalue.end(), pattern), std::sregex_iterator());
        // "a,b,c" with the expression "," has two matches and gives 2; a text without a match
        // gives 0.
        return static_cast<int>(matches);
    } catch (const std::regex_error&) {
        return -1;
    }
}

bool FunctionScript::intArrayValueCheck(int key, const std::vector<int>& intarray) {
    return std::find(intarray.begin(), intarray.end(), key) != intarray.end();
}

std::map<int, int> FunctionScript::ListToDicInt(const std::vector<int>& temp_list_Keys,
                                                const std::vector<int>& temp_list_Vals) {
    std::map<int, int> map;
    const std::size_t pairs = std::min(temp_list_Keys.size(), temp_list_Vals.size());
    // Saved keys come sorted, so inserting at the end is the cheap case; a later
    // repeat of a key still replaces the earlier value.
    for (std::size_t p = 0; p < pairs; ++p) map.insert_or_assign(map.end(), temp_list_Keys[p], temp_list_Vals[p]);
    return map;
}

std::map<int, std::string> FunctionScript::ListToDicStr(const std::vector<int>& temp_list_Keys,
                                                        const std::vector<std::string>& temp_list_Vals) {
    std::map<int, std::string> map;
    const std::size_t pairs = std::min(temp_list_Keys.size(), temp_list_Vals.size());
    // For a repeated key the later value replaces the earlier one.
    for (std::size_t p = 0; p < pairs; ++p) map[temp_list_Keys[p]] = temp_list_Vals[p];
    return map;
}

void FunctionScript::addSystemLog(DataObject& DO, const std::string& add_log) {
    // The "/" is added even to an empty log, so the first entry also starts with one. Trimming
    // drops the oldest text and may cut into the middle of an entry.
    std::string log = DO.system_string + "/" + add_log;
    if (utf16Length(log) > kSystemLogUnits) log = lastUtf16Units(log, kSystemLogUnits);
    DO.system_string = std::move(log);
}

std::string FunctionScript::getAntiStatus(int language_id, const std::string& anti_data) {
    const std::vector<std::string> pieces = tables::splitCell(anti_data, ',');
    std::string result;
    // Pieces after the sixth are ignored. They stand three to a row, with "/" between them and a
    // line break after the third and the sixth, so four pieces give one full row and a second that
    // ends without a break.
    for (std::size_t i = 0; i < pieces.size() && i < 6; ++i) {
        if (i % 3 != 0) result += "/";
        result += DataStatus::getAntiData(language_id, static_cast<int>(i))[2] + "LV" + pieces[i];
        if ((i + 1) % 3 == 0) result += DataName::KAIGYOU;
    }
    return result;
}

std::string FunctionScript::getSpecial(int language_id, const std::string& special_data) {
    std::string result;
    int shown = 0;
    for (const std::string& group : tables::splitCell(special_data, '/')) {
        const std::vector<std::string> parts = tables::splitCell(group, ',');
        // splitCell must return at least one piece, since parts[0] is read without a check.
        const int status = tables::cellInt(parts[0]);
        if (status < 0) continue;
        // `shown` counts the groups written, not those skipped for a negative status, so rows
        // still hold two: "3,1/-1,0/5,2" puts statuses 3 and 5 on the same row.
        if (shown % 2 == 1) result += "/";
        result +=
            DataStatus::getStatusData(language_id, status)[2] + "LV" + (parts.size() > 1 ? parts[1] : "");
        ++shown;
        if (shown % 2 == 0) result += DataName::KAIGYOU;
    }
    return result;
}

// Without a current game the list is empty.
std::vector<Pool*> FunctionScript::getPool() { return poolsTagged<Pool>("POOL"); }

std::vector<PoolE*> FunctionScript::getPoolE() { return poolsTagged<PoolE>("POOLE"); }
