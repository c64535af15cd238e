// The generic list's rune carving (mode 11): each opened rune's carved
// level, raised with crystals (Max UP), and its set level, moved between 0
// and the carved level by "+" and "-" within the rune capacity.

#include <string>

#include "core/DataObject.h"
#include "core/FacilityScreen.h"
#include "core/FunctionScript.h"
#include "core/TempObject.h"
#include "screens/CommonScroll.h"
#include "screens/CommonScroll2.h"
#include "tables/common/Cells.h"
#include "tables/rules/DataRune.h"
#include "tables/text/DataName.h"

namespace {

constexpr int kRuneEffect = 23;
constexpr int kRuneIcon = 1;
// With the debug switch the set levels may sum to this, whatever the capacity.
constexpr int kDebugRuneCapacity = 999999;
constexpr bool kKeepPartyPanel = false;

struct RuneCosts {
    int cost = 0;  // crystals for the next carved level: the base times the current one
    int top = 0;   // the highest carved level
    bool known = false;
};

RuneCosts runeCosts(int lang, int rune_no, int carved) {
    const RuneRecord rune = DataRune::getRuneData(lang, rune_no);
    return {FunctionScript::getRuneLevelCrystal(tables::cellInt(rune[3]), carved), tables::cellInt(rune[4]),
            !rune[0].empty()};
}

}  // namespace

void CommonScroll::runeList() {
    removeAllItem();
    if (!DO) return;
    const int lang = language();
    isButton1 = true;
    isButton2 = true;
    button_text1 = DataName::getLabel(lang, 2, 90);
    button_text2 = DataName::getLabel(lang, 2, 91);
    const std::string max_level = DataName::getLabel(lang, 2, 69);
    for (const auto& [rune_no, carved] : DO->rune_level_list) {
        // A rune never carved is not opened yet.
        if (carved <= 0) continue;
        const RuneRecord rune = DataRune::getRuneData(lang, rune_no);
        const RuneCosts costs = runeCosts(lang, rune_no, carved);
        // A saved key that names no rune has no row to show.
        if (!costs.known) continue;
        const int set = valueOf(DO->rune_list, rune_no);
        const bool at_top = carved >= costs.top;
        clearRow();
        image1 = commonSprite(kRuneIcon);
        item_text[4] = rune[2] + DataName::getLabel(lang, 2, 88) + DataName::getLabel(lang, 2, 7) +
                       std::to_string(set) + DataName::SLASH + std::to_string(carved);
        item_text[5] = rune[6];
        item_text[8] = DataName::getLabel(lang, 2, 86) + DataName::KUGIRI +
                       (at_top ? max_level : std::to_string(costs.cost));
        const std::string caption = at_top                     ? max_level
                                    : DO->crystal < costs.cost ? DataName::getLabel(lang, 2, 92)
                                                               : DataName::getLabel(lang, 2, 87);
        dispItem(rune_no, caption, true);
    }
}

void CommonScroll2::runeLevelUp(int rune_no) {
    onePress([&] {
        if (!DO) return;
        const int carved = valueOf(DO->rune_level_list, rune_no);
        const RuneCosts costs = runeCosts(languageOf(DSYS.get()), rune_no, carved);
        if (!costs.known || DO->crystal < costs.cost) return;
        if (holdsKey(DO->rune_level_list, rune_no) && carved >= costs.top) return;
        openCommit();
        DO->crystal -= costs.cost;
        DO->rune_level_list[rune_no] = carved + 1;
        finishAction(kRuneEffect, nullptr, kKeepPartyPanel);
    });
}

void CommonScroll2::runePlus(int rune_no) {
    onePress([&] {
        if (!DO || !TO) return;
        const int total = FunctionScript::getCurrentCrysyal(*DO);
        const int capacity = DO->isDebug ? kDebugRuneCapacity : FunctionScript::getMaxRune(*DO, *TO);
        const int set = valueOf(DO->rune_list, rune_no);
        if (total >= capacity || set >= valueOf(DO->rune_level_list, rune_no)) return;
        openCommit();
        DO->rune_list[rune_no] = set + 1;
        finishAction(kRuneEffect, nullptr, kKeepPartyPanel);
    });
}

// Every step sounds and stores, also when the set level is already 0.
void CommonScroll2::runeMinus(int rune_no) {
    onePress([&] {
        if (!DO) return;
        openCommit();
        if (const auto set = DO->rune_list.find(rune_no); set != DO->rune_list.end() && set->second >= 1) {
            --set->second;
        }
        finishAction(kRuneEffect, nullptr, kKeepPartyPanel);
    });
}
