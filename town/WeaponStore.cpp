/*
 * Sets up the weapon store's screen: start finds the shared data objects, resets the list state in
 * TempObject, starts the music and has bindScreen write the captions. That list state is shared
 * with the scroll list, which reads the status to choose what it shows. Later messages use the
 * same text as the greeting and so replace it.
 */
#include "town/WeaponStore.h"

#include <vector>

#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/DataSystem.h"
#include "core/FacilityScreen.h"
#include "core/ScreenWidgets.h"
#include "core/TempObject.h"
#include "engine/Random.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "tables/text/DataName.h"

void WeaponStore::start() {
    engine::Game& g = game();
    DSYS = g.find<DataSystem>();
    DO = g.find<DataObject>();
    TO = g.find<TempObject>();
    DS = g.find<DataSave>();
    // A list left open when the store was last left is gone with its scene:
    // without this the first press of the visit would only close it.
    if (TO) {
        TO->weaponstore_list_up = false;
        // No list has the status -1: WeaponStoreScroll::dispList draws only for 0 to 9.
        TO->weaponstore_list_status_id = -1;
    }
    playTitledMusic("Weapon");
    bindScreen();
}

void WeaponStore::bindScreen() {
    const int lang = languageOf(DSYS.get());
    const auto label = [lang](int group, int n) { return DataName::getLabel(lang, group, n); };
    // Drawn once while the screen is bound, so the greeting does not change during the visit.
    const int entry = engine::Random::game().range(1, DataName::getCommentNum(lang, comment_id));
    // Looked up once, because all five categories share the same two captions.
    const std::string buy = label(14, 5);
    const std::string sell = label(14, 6);
    // Each entry pairs a child's name with the member it fills, so a child renamed in the scene
    // must be renamed here too.
    const std::vector<ChildBinding> children = {
        titlePanelChild(TopPanel, Title, label(5, 18)),
        talkPanelChild(BottomPanel, BottomPanelText, keeperTalk(lang, comment_id, entry)),
        textChild("WeaponPanel", WeaponPanelText, label(14, 0)),
        textChild("HeadPanel", HeadPanelText, label(14, 1)),
        textChild("ArmorPanel", ArmorPanelText, label(14, 2)),
        textChild("LegPanel", LegPanelText, label(14, 3)),
        textChild("ItemPanel", ItemPanelText, label(14, 4)),
        textChild("BuyWeapon", BuyWeaponText, buy),
        textChild("SellWeapon", SellWeaponText, sell),
        textChild("BuyHead", BuyHeadText, buy),
        textChild("SellHead", SellHeadText, sell),
        textChild("BuyArmor", BuyArmorText, buy),
        textChild("SellArmor", SellArmorText, sell),
        textChild("BuyLeg", BuyLegText, buy),
        textChild("SellLeg", SellLegText, sell),
        textChild("BuyItem", BuyItemText, buy),
        textChild("SellItem", SellItemText, sell),
        textChild("NextButton", NextButtonText, label(2, 11)),
    };
    bindChildren(&gameObject(), children);
}

void WeaponStore::setComment(const std::string& comment) { setText(BottomPanelText, comment); }

// Uses the same comment_id as the greeting, so the same keeper speaks.
void WeaponStore::saveFailed() { setComment(keeperSaveFailed(languageOf(DSYS.get()), comment_id)); }

void WeaponStore::describe(engine::TypeBuilder<WeaponStore>& t) {
    // saveFailed is not registered, so it can be reached from C++ only.
    t.method("setComment", &WeaponStore::setComment);
}
