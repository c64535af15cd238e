/*
 * Switches scenes and opens or closes overlay scenes on top of them. What a scene needs to know
 * travels through TempObject and DataObject: a method writes the number there first and then asks
 * the game to load or add the scene. Each overlay has an "up" flag and an id in TempObject;
 * closing clears the flag and sets the id to -1 at once, while the scene itself goes at the end of
 * the frame. Opening a larger overlay first closes the smaller ones through deleteALL(). Full
 * scene loads also hide the advert banner.
 */
#include "core/SceneCotrol.h"

#include <array>

#include "core/AdvertFront.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/DataSystem.h"
#include "core/ScreenWidgets.h"
#include "core/TempObject.h"
#include "engine/Random.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "tables/common/Cells.h"

namespace {

// Pointers to members name the flag and the id of a list in TempObject, so one open and one close
// routine serve all six lists.
struct EquipmentList {
    const char* scene;
    bool TempObject::*up;
    int TempObject::*status_id;
};

// In the order deleteALL closes them.
enum EquipmentListIndex { kWeapon, kMagic, kItem, kHead, kArmor, kLeg };
// Indexed by EquipmentListIndex, so the rows must stay in the order of that enum.
constexpr std::array<EquipmentList, 6> kEquipmentLists{{
    {"WeaponList", &TempObject::weapon_up, &TempObject::weapon_status_id},
    {"MagicList", &TempObject::magic_up, &TempObject::magic_status_id},
    {"ItemList", &TempObject::item_up, &TempObject::item_status_id},
    {"HeadList", &TempObject::head_up, &TempObject::head_status_id},
    {"ArmorList", &TempObject::armor_up, &TempObject::armor_status_id},
    {"LegList", &TempObject::leg_up, &TempObject::leg_status_id},
}};

}  // namespace

void SceneCotrol::start() { findPersistentObjects(); }

void SceneCotrol::findPersistentObjects() {
    engine::Game& g = game();
    DSYS = g.find<DataSystem>();
    DO = g.find<DataObject>();
    DS = g.find<DataSave>();
    TO = g.find<TempObject>();
}

// Repeats the lookup while the reference is empty, for instance when the object appeared after
// start(). The result can still be null, and callers check it.
TempObject* SceneCotrol::liveState() {
    if (!TO) TO = game().find<TempObject>();
    return TO.get();
}

// Looked up on each call and not kept, so there is no stored reference to go stale.
AdvertFront* SceneCotrol::advertFront() const { return game().find<AdvertFront>(); }

// --- single loads -----------------------------------------------------------

void SceneCotrol::ToNextScene(std::string scene_name) {
    // Outside a frame the load happens at once and takes this switcher with
    // it, so the second hiding goes through the game alone.
    engine::Game& g = game();
    adMobBHide();
    // scene_name is this call's own copy, so it stays valid even if the load destroys whoever
    // passed it.
    g.loadScene(scene_name);
    if (AdvertFront* front = g.find<AdvertFront>()) front->hideBanner();
}

// The map number is stored before the load because the load may happen at once.
void SceneCotrol::ToMap(int map_no) {
    adMobBHide();
    if (TempObject* to = liveState()) to->setMapNo(map_no);
    game().loadScene("Map");
}

// Map number 0 means that no map is current: with map_no 3 this goes back to "Map", with 0 to
// "Departure". A missing TempObject counts as 0.
void SceneCotrol::ToReturnMap() {
    adMobBHide();
    const TempObject* to = liveState();
    game().loadScene(to && to->map_no != 0 ? "Map" : "Departure");
}

// The town scene is called "Town" everywhere, this way back included.
void SceneCotrol::ToReturnTOWN() {
    adMobBHide();
    const TempObject* to = liveState();
    game().loadScene(to && to->map_no != 0 ? "Map" : "Town");
}

void SceneCotrol::ToGameStage(int area_no) {
    adMobBHide();
    if (TempObject* to = liveState()) to->setAreaData(area_no, 0);
    game().loadScene("GameStageStart");
}

// Cell 7 of the current stage's record gives the number of the stage that follows. If it reads 12,
// stage_no is 12 before "GameStageInter" loads.
void SceneCotrol::ToNextGameStage() {
    adMobBHide();
    if (TempObject* to = liveState()) to->stage_no = tables::cellInt(to->stage_data_record[7]);
    ToNextScene("GameStageInter");
}

// Opens the same scene as ToNextGameStage() but leaves stage_no alone, so the current stage is
// used.
void SceneCotrol::ToPreGameStage() {
    adMobBHide();
    ToNextScene("GameStageInter");
}

void SceneCotrol::ToAreaChip(int area_no) {
    adMobBHide();
    if (TempObject* to = liveState()) to->area_no = area_no;
    ToNextScene("AreaChip");
}

// The slot is noted in DataObject and its data loaded before the prologue starts, since the
// prologue chooses between naming and welcoming by the hero's name it finds.
void SceneCotrol::DataLoadScene(int save_id) {
    adMobBHide();
    if (!DO) DO = game().find<DataObject>();
    if (DO) DO->save_id = save_id;
    if (DataSave* save = game().find<DataSave>()) save->Load(save_id);
    game().loadScene("Prologue");
}

void SceneCotrol::ToTitleScene() {
    adMobBHide();
    // Looks everything up afresh, so the calls below act on the objects the game holds now and not
    // on references from start().
    findPersistentObjects();
    // The title scene brings a fresh set; the sound player stays.
    if (TO) TO->Destroy();
    if (DO) DO->Destroy();
    if (DS) DS->Destroy();
    if (DSYS) DSYS->Destroy();
    game().loadScene("Title");
}

// --- overlays -----------------------------------------------------------------

// An overlay goes at the end of a frame, also when closed between frames:
// the caller may be a script of the overlay itself (the status screen's own
// arrows), which goes on after the close. An overlay opened behind a close
// that is still waiting waits too, so the two keep their order.
void SceneCotrol::removeOverlay(const char* scene_name) {
    engine::Game& g = game();
    g.removeSceneAtFrameEnd(scene_name);
    g.unloadUnusedAssets();
}

// Works as a toggle. If the list is up, a call closes it and the new id is not stored: asking for
// 5 while 3 is shown only closes 3, and a second call opens 5.
void SceneCotrol::ToCommonList(int list_status_id) {
    deleteALL();
    TempObject* to = liveState();
    if (!to) return;
    if (to->common_list_up) {
        deleteCommonList();
        return;
    }
    // Flag and id are set before addScene() so that the new scene can read them from its start.
    to->common_list_up = true;
    to->common_list_status_id = list_status_id;
    game().addScene("CommonList");
}

// The party place is stored first, for the list to read; it is stored even when the call ends up
// closing an open list.
void SceneCotrol::ToOpeCommonList(int pary_sort_id) {
    if (TempObject* to = liveState()) to->ope_player_sort_id = pary_sort_id;
    ToCommonList(14);
}

// Redraws the open list whatever the argument says.
void SceneCotrol::ToCommonListChangePage(int) { game().invokeFirst("CommonScroll", "dispList"); }

// Equipment lists and the detail box are closed first, even when the common list is not open. The
// early return makes repeated calls harmless.
void SceneCotrol::deleteCommonList() {
    deleteALL();
    TempObject* to = liveState();
    if (!to || !to->common_list_up) return;
    to->common_list_up = false;
    to->common_list_status_id = -1;
    removeOverlay("CommonList");
}

void SceneCotrol::ToWeaponStoreWeaponBuy(int list_status_id) { ToWeaponStoreList(list_status_id); }

void SceneCotrol::ToWeaponStoreWeaponSell(int list_status_id) { ToWeaponStoreList(list_status_id); }

// Buying and selling share this scene and differ only in the id passed. Like the common list it
// toggles.
void SceneCotrol::ToWeaponStoreList(int list_status_id) {
    deleteALL();
    TempObject* to = liveState();
    if (!to) return;
    if (to->weaponstore_list_up) {
        deleteWeaponStoreList();
        return;
    }
    to->weaponstore_list_up = true;
    to->weaponstore_list_status_id = list_status_id;
    game().addScene("WeaponStoreList");
}

void SceneCotrol::deleteWeaponStoreList() {
    deleteALL();
    TempObject* to = liveState();
    if (!to || !to->weaponstore_list_up) return;
    to->weaponstore_list_up = false;
    to->weaponstore_list_status_id = -1;
    removeOverlay("WeaponStoreList");
}

// Does not toggle: with player 2 shown, ToStatus(3) closes that screen and opens a new one. The
// removal waits for the end of the frame, but the flag is cleared at once, so the new screen can
// be marked as up in the same call.
void SceneCotrol::ToStatus(int player_id) {
    deleteALL();
    deleteCommonList();
    adMobBHide();
    TempObject* to = liveState();
    if (!to) return;
    if (to->status_up) deleteStatus();
    to->status_up = true;
    to->status_id = player_id;
    game().addScene("Status");
}

// Closes what may lie on top of the status screen before the screen itself.
void SceneCotrol::deleteStatus() {
    deleteALL();
    deleteCommonList();
    TempObject* to = liveState();
    if (!to || !to->status_up) return;
    to->status_up = false;
    to->status_id = -1;
    removeOverlay("Status");
}

// Skips deleteALL(), unlike the other openers, so the detail box can lie over an open equipment
// list. A second call closes it.
void SceneCotrol::ToDetailInfo(int key_id) {
    TempObject* to = liveState();
    if (!to) return;
    if (to->detailinfo_up) {
        deleteDetailInfo();
        return;
    }
    to->detailinfo_up = true;
    to->detailinfo_id = key_id;
    game().addScene("DetailInfo");
}

// Also resets detailinfo_kind, which ToDetailInfo() does not set.
void SceneCotrol::deleteDetailInfo() {
    TempObject* to = liveState();
    if (!to || !to->detailinfo_up) return;
    to->detailinfo_up = false;
    to->detailinfo_id = -1;
    to->detailinfo_kind = -1;
    removeOverlay("DetailInfo");
}

// Turns a place in the party into a roster id. With a party list of 4, 0, 7, place 2 sets
// status_id to 7 and opens the weapon list; place 3 sets it to -1 and opens nothing. Id 0 is a
// real character, hence the test for >= 0.
void SceneCotrol::ToWeaponSet(int party_player_id) {
    TempObject* to = liveState();
    if (!to) return;
    if (!DO) DO = game().find<DataObject>();
    // A slot outside the party list counts as an empty one.
    const bool inList = DO && party_player_id >= 0 && party_player_id < static_cast<int>(DO->Party_List.size());
    to->status_id = inList ? DO->Party_List[static_cast<std::size_t>(party_player_id)] : -1;
    if (to->status_id >= 0) ToWeapon(0);
}

// The same lookup as ToWeaponSet(), ending in the magic list.
void SceneCotrol::ToMagicSet(int party_player_id) {
    TempObject* to = liveState();
    if (!to) return;
    if (!DO) DO = game().find<DataObject>();
    const bool inList = DO && party_player_id >= 0 && party_player_id < static_cast<int>(DO->Party_List.size());
    to->status_id = inList ? DO->Party_List[static_cast<std::size_t>(party_player_id)] : -1;
    if (to->status_id >= 0) ToMagic(0);
}

// deleteALL() runs first, so at most one equipment list is up, and opening the one already shown
// replaces it. It must come before the flag is set, or it would close the new list again.
void SceneCotrol::openEquipmentList(int list, int argument) {
    deleteALL();
    adMobBHide();
    TempObject* to = liveState();
    if (!to) return;
    // There is no range check here: list has to be one of the EquipmentListIndex values.
    const EquipmentList& entry = kEquipmentLists[static_cast<std::size_t>(list)];
    to->*entry.up = true;
    to->*entry.status_id = argument;
    game().addScene(entry.scene);
}

void SceneCotrol::closeEquipmentList(int list) {
    TempObject* to = liveState();
    const EquipmentList& entry = kEquipmentLists[static_cast<std::size_t>(list)];
    if (!to || !(to->*entry.up)) return;
    to->*entry.up = false;
    to->*entry.status_id = -1;
    // Raised only when a list really was open, so a deleteALL() with no list up does not ask for
    // an update.
    to->status_update = true;
    removeOverlay(entry.scene);
}

void SceneCotrol::ToWeapon(int weapon_status_id) { openEquipmentList(kWeapon, weapon_status_id); }
void SceneCotrol::ToMagic(int magic_status_id) { openEquipmentList(kMagic, magic_status_id); }
void SceneCotrol::ToArmor(int armor_status_id) { openEquipmentList(kArmor, armor_status_id); }
void SceneCotrol::ToItem(int item_status_id) { openEquipmentList(kItem, item_status_id); }
void SceneCotrol::ToHead(int head_status_id) { openEquipmentList(kHead, head_status_id); }
void SceneCotrol::ToLeg(int leg_status_id) { openEquipmentList(kLeg, leg_status_id); }

void SceneCotrol::deleteWeapon() { closeEquipmentList(kWeapon); }
void SceneCotrol::deleteMagic() { closeEquipmentList(kMagic); }
void SceneCotrol::deleteArmor() { closeEquipmentList(kArmor); }
void SceneCotrol::deleteItem() { closeEquipmentList(kItem); }
void SceneCotrol::deleteHead() { closeEquipmentList(kHead); }
void SceneCotrol::deleteLeg() { closeEquipmentList(kLeg); }

// Cheap to call at any time, since each close returns at once when its overlay is not up. The
// common list, the store list and the status screen are left out on purpose: their own delete
// methods call this one, so adding them here would recurse without end.
void SceneCotrol::deleteALL() {
    deleteWeapon();
    deleteMagic();
    deleteItem();
    deleteHead();
    deleteArmor();
    deleteLeg();
    deleteDetailInfo();
}

// --- adverts and the debug switch ------------------------------------------

void SceneCotrol::adShow(int bannaer_id) {
    if (!DSYS) DSYS = game().find<DataSystem>();
    // With adverts switched off, or no DataSystem to ask, no kind of advert is shown.
    if (!DSYS || !DSYS->ADSHOW) return;
    engine::Random& random = engine::Random::game();
    switch (bannaer_id) {
    case 0:
        // Shows the banner only when the draw gives 0, so a larger ADINTERPERB makes it rarer.
        // Kind 1 works the same way with ADINTERPERI, and kind 2 skips the draw.
        if (random.range(0, DSYS->ADINTERPERB) == 0) adMobBShow();
        break;
    case 1:
        if (random.range(0, DSYS->ADINTERPERI) == 0) adMobItShow();
        break;
    case 2: adMobItShow(); break;
    default: break;
    }
}

// Does nothing without an AdvertFront, so scene changes can call it freely.
void SceneCotrol::adMobBHide() {
    if (AdvertFront* front = advertFront()) front->hideBanner();
}

void SceneCotrol::adHideAll() { adMobBHide(); }

void SceneCotrol::adMobBShow() {
    if (AdvertFront* front = advertFront()) front->showBanner();
}

void SceneCotrol::adMobItShow() {
    if (AdvertFront* front = advertFront()) front->showIt();
}

void SceneCotrol::adMobBReset() {
    if (AdvertFront* front = advertFront()) front->Reset();
}

void SceneCotrol::adMobReLoadReward() {
    if (AdvertFront* front = advertFront()) front->getRewardAd();
}

// Despite its name this flips the debug flag in DataObject; a second call restores it.
void SceneCotrol::sealMagic() {
    if (!DO) DO = game().find<DataObject>();
    if (DO) DO->isDebug = !DO->isDebug;
}

// Publishes the methods under their names as strings. Whatever calls by name depends on this exact
// spelling, so a rename has to keep the string or change its users too. The shared helpers, such
// as openEquipmentList() and removeOverlay(), are not published.
void SceneCotrol::describe(engine::TypeBuilder<SceneCotrol>& t) {
    t.method("ToNextScene", &SceneCotrol::ToNextScene)
        .method("ToMap", &SceneCotrol::ToMap)
        .method("ToReturnMap", &SceneCotrol::ToReturnMap)
        .method("ToReturnTOWN", &SceneCotrol::ToReturnTOWN)
        .method("ToGameStage", &SceneCotrol::ToGameStage)
        .method("ToNextGameStage", &SceneCotrol::ToNextGameStage)
        .method("ToPreGameStage", &SceneCotrol::ToPreGameStage)
        .method("ToAreaChip", &SceneCotrol::ToAreaChip)
        .method("DataLoadScene", &SceneCotrol::DataLoadScene)
        .method("ToTitleScene", &SceneCotrol::ToTitleScene)
        .method("ToCommonList", &SceneCotrol::ToCommonList)
        .method("ToOpeCommonList", &SceneCotrol::ToOpeCommonList)
        .method("ToCommonListChangePage", &SceneCotrol::ToCommonListChangePage)
        .method("deleteCommonList", &SceneCotrol::deleteCommonList)
        .method("ToWeaponStoreWeaponBuy", &SceneCotrol::ToWeaponStoreWeaponBuy)
        .method("ToWeaponStoreWeaponSell", &SceneCotrol::ToWeaponStoreWeaponSell)
        .method("ToWeaponStoreList", &SceneCotrol::ToWeaponStoreList)
        .method("deleteWeaponStoreList", &SceneCotrol::deleteWeaponStoreList)
        .method("ToStatus", &SceneCotrol::ToStatus)
        .method("deleteStatus", &SceneCotrol::deleteStatus)
        .method("ToDetailInfo", &SceneCotrol::ToDetailInfo)
        .method("deleteDetailInfo", &SceneCotrol::deleteDetailInfo)
        .method("ToWeaponSet", &SceneCotrol::ToWeaponSet)
        .method("ToMagicSet", &SceneCotrol::ToMagicSet)
        .method("ToWeapon", &SceneCotrol::ToWeapon)
        .method("ToMagic", &SceneCotrol::ToMagic)
        .method("ToArmor", &SceneCotrol::ToArmor)
        .method("ToItem", &SceneCotrol::ToItem)
        .method("ToHead", &SceneCotrol::ToHead)
        .method("ToLeg", &SceneCotrol::ToLeg)
        .method("deleteWeapon", &SceneCotrol::deleteWeapon)
        .method("deleteMagic", &SceneCotrol::deleteMagic)
        .method("deleteArmor", &SceneCotrol::deleteArmor)
        .method("deleteItem", &SceneCotrol::deleteItem)
        .method("deleteHead", &SceneCotrol::deleteHead)
        .method("deleteLeg", &SceneCotrol::deleteLeg)
        .method("deleteALL", &SceneCotrol::deleteALL)
        .method("adShow", &SceneCotrol::adShow)
        .method("adMobBHide", &SceneCotrol::adMobBHide)
        .method("adHideAll", &SceneCotrol::adHideAll)
        .method("adMobBShow", &SceneCotrol::adMobBShow)
        .method("adMobItShow", &SceneCotrol::adMobItShow)
        .method("adMobBReset", &SceneCotrol::adMobBReset)
        .method("adMobReLoadReward", &SceneCotrol::adMobReLoadReward)
        .method("sealMagic", &SceneCotrol::sealMagic);
}
