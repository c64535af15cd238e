// The generic list's investments, each bought once with gold: the town's
// (mode 16) and the cleared areas' (mode 21).

#include <string>

#include "core/DataObject.h"
#include "core/FacilityScreen.h"
#include "screens/CommonScroll.h"
#include "screens/CommonScroll2.h"
#include "tables/common/Cells.h"
#include "tables/rules/DataCommon.h"
#include "tables/stages/DataStage.h"
#include "tables/text/DataName.h"

namespace {

constexpr int kBuyingEffect = 16;
// Investment 3 buys a stone that opens rune 10 at carved level 1.
constexpr int kStoneInvestment = 3;
constexpr int kStoneRune = 10;

std::string labelled(int lang, int group, int entry, int value) {
    return DataName::getLabel(lang, group, entry) + DataName::KUGIRI + std::to_string(value);
}

// "Invested" once bought, else "Lack of Gold" when it cannot be paid, else "Invest".
std::string investCaption(int lang, bool bought, int gold, int price) {
    return DataName::getLabel(lang, 2, bought ? 137 : gold < price ? 70 : 67);
}

}  // namespace

void CommonScroll::townInvestList() {
    removeAllItem();
    if (!DO) return;
    const int lang = language();
    // Offered: no prerequisite, or the prerequisite is a key of the
    // investments, whatever its value (a new slot holds 0 -> 0).
    for (const int invest_id : DataCommon::getInvestOffer(DO->invest_list)) {
        const InvestRecord invest = DataCommon::getInvestData(lang, invest_id);
        const int price = tables::cellInt(invest[2]);
        clearRow();
        image1 = commonSprite(0);
        item_text[4] = labelled(lang, 2, 138, invest_id);
        item_text[5] = labelled(lang, 2, 66, price);
        item_text[8] = invest[4];
        dispItem(invest_id, investCaption(lang, valueOf(DO->invest_list, invest_id) >= 1, DO->gold, price),
                 true);
    }
}

void CommonScroll::areaInvestList() {
    removeAllItem();
    if (!DO) return;
    const int lang = language();
    for (const auto& stored : DataStage::area_data) {
        const int area_no = tables::cellInt(stored[0]);
        const AreaRecord area = DataStage::getAreaData(lang, area_no);
        const int stages = tables::cellInt(area[3]);
        const int clears = valueOf(DO->area_clear_list, area_no);
        const int invested = valueOf(DO->area_invest_list, area_no);
        const int price = tables::cellInt(area[19]);
        if (price == 0) continue;
        if (!(stages > 0 && clears > 0) && !DO->isDebug) continue;
        clearRow();
        image1 = areaSprite(tables::cellInt(area[7]));
        item_text[0] = area[2];
        item_text[1] = labelled(lang, 2, 35, clears);
        item_text[2] = labelled(lang, 2, 28, stages) + DataName::getLabel(lang, 2, 6);
        item_text[3] = labelled(lang, 2, 166, invested);
        item_text[6] = labelled(lang, 2, 133, valueOf(DO->area_defeat_list, area_no));
        item_text[7] = labelled(lang, 2, 165, price);
        dispItem(area_no, investCaption(lang, invested > 0, DO->gold, price), true);
    }
}

void CommonScroll2::investSet(int invest_id) {
    onePress([&] {
        if (!DO) return;
        const InvestRecord invest = DataCommon::getInvestData(languageOf(DSYS.get()), invest_id);
        // An id that no investment holds would read as free.
        if (invest[1].empty()) return;
        const int price = tables::cellInt(invest[2]);
        if (valueOf(DO->invest_list, invest_id) >= 1 || DO->gold < price) return;
        openCommit();
        DO->gold -= price;
        DO->invest_list[invest_id] = 1;
        if (invest_id == kStoneInvestment && !holdsKey(DO->rune_level_list, kStoneRune)) {
            DO->rune_level_list[kStoneRune] = 1;
        }
        finishAction(kBuyingEffect, nullptr);
    });
}

void CommonScroll2::investAreaSet(int area_id) {
    onePress([&] {
        if (!DO) return;
        const int price = tables::cellInt(DataStage::getAreaData(languageOf(DSYS.get()), area_id)[19]);
        // An area without a price (or no area at all) offers nothing to buy.
        if (price == 0) return;
        if (valueOf(DO->area_invest_list, area_id) >= 1 || DO->gold < price) return;
        openCommit();
        DO->gold -= price;
        DO->area_invest_list[area_id] = 1;
        finishAction(kBuyingEffect, nullptr);
    });
}
