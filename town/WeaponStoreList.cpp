/*
 * Fills the header of the store list: start binds the children of "InfoPanel", then dispSet writes
 * the gold and showBai the multiplier. The multiplier is kept in TempObject, not here, so it
 * outlives this component. Nothing watches the gold, so dispSet has to be called again after it
 * changes.
 */
#include "town/WeaponStoreList.h"

#include <string>
#include <vector>

#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/DataSystem.h"
#include "core/FacilityScreen.h"
#include "core/ScreenWidgets.h"
#include "core/TempObject.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "tables/text/DataName.h"

void WeaponStoreList::start() {
    engine::Game& g = game();
    DSYS = g.find<DataSystem>();
    DO = g.find<DataObject>();
    DS = g.find<DataSave>();
    TO = g.find<TempObject>();
    const int lang = languageOf(DSYS.get());
    for (std::size_t i = 0; i < gameObject().childCount(); ++i) {
        engine::GameObject* panel = gameObject().child(i);
        // Only the panel of this name is bound; without it, the Gold and BaiButtonText members
        // stay null.
        if (panel->name() != "InfoPanel") continue;
        InfoPanel = panel->getComponent<engine::Image>();
        const std::vector<ChildBinding> children = {
            textChild("GoldLabel", GoldLabel, DataName::getLabel(lang, 2, 40)),
            textChild("Gold", Gold, std::string()),
            buttonChild("CloseButton", CloseButton, CloseButtonText, DataName::getLabel(lang, 2, 19)),
            buttonChild("BaiButton", BaiButton, BaiButtonText, std::string()),
        };
        bindChildren(panel, children);
    }
    // Both texts were bound empty above and get their first content here, once the pointers are
    // set.
    dispSet();
    showBai();
}

void WeaponStoreList::dispSet() {
    if (DO) setText(Gold, amountText(DO->gold, DataName::getLabel(languageOf(DSYS.get()), 2, 33)));
}

void WeaponStoreList::setBai() {
    if (!TO) return;
    // Any value other than 1 or 5 leads to 1, so 10 wraps round and an unexpected value such as 7
    // returns to the cycle.
    TO->weapon_bai = TO->weapon_bai == 1 ? 5 : TO->weapon_bai == 5 ? 10 : 1;
    showBai();
}

void WeaponStoreList::showBai() {
    if (TO)
        setText(BaiButtonText,
                DataName::getLabel(languageOf(DSYS.get()), 2, 154) + std::to_string(TO->weapon_bai));
}

void WeaponStoreList::describe(engine::TypeBuilder<WeaponStoreList>& t) {
    t.method("dispSet", &WeaponStoreList::dispSet).method("setBai", &WeaponStoreList::setBai);
}
