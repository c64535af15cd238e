#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Weak.h"

class AdvertFront;
class DataObject;
class DataSave;
class DataSystem;
class TempObject;

// Every change of screen: single loads, which replace the current scene and
// every overlay, and the overlays added over it (lists, status, detail page,
// store list, equipment lists), whose open flags and arguments live in the
// live state. Hides the banner before single loads and before the status
// screen and equipment lists, and paces the adverts of screen starts.
// An overlay closes at the end of a frame, also when closed between frames.
// One per scene; callers find it by type.
class SceneCotrol : public engine::Component {
public:
    engine::Weak<DataSystem> DSYS;
    engine::Weak<DataObject> DO;
    engine::Weak<DataSave> DS;
    engine::Weak<TempObject> TO;

    void start() override;

    // --- single loads ------------------------------------------------------
    void ToNextScene(std::string scene_name);
    void ToMap(int map_no);
    void ToReturnMap();
    void ToReturnTOWN();
    void ToGameStage(int area_no);
    void ToNextGameStage();
    void ToPreGameStage();
    void ToAreaChip(int area_no);
    void DataLoadScene(int save_id);
    void ToTitleScene();

    // --- overlays ------------------------------------------------------------
    void ToCommonList(int list_status_id);
    void ToOpeCommonList(int pary_sort_id);
    void ToCommonListChangePage(int list_status_id);
    void deleteCommonList();
    void ToWeaponStoreWeaponBuy(int list_status_id);
    void ToWeaponStoreWeaponSell(int list_status_id);
    void ToWeaponStoreList(int list_status_id);
    void deleteWeaponStoreList();
    void ToStatus(int player_id);
    void deleteStatus();
    void ToDetailInfo(int key_id);
    void deleteDetailInfo();
    void ToWeaponSet(int party_player_id);
    void ToMagicSet(int party_player_id);
    void ToWeapon(int weapon_status_id);
    void ToMagic(int magic_status_id);
    void ToArmor(int armor_status_id);
    void ToItem(int item_status_id);
    void ToHead(int head_status_id);
    void ToLeg(int leg_status_id);
    void deleteWeapon();
    void deleteMagic();
    void deleteArmor();
    void deleteItem();
    void deleteHead();
    void deleteLeg();
    void deleteALL();

    // --- adverts and the debug switch ------------------------------------
    // 0 a screen start (banner by chance), 1 a result screen (interstitial by
    // chance), 2 the defeat screen (interstitial always); other ids nothing.
    void adShow(int bannaer_id);
    void adMobBHide();
    void adHideAll();
    void adMobBShow();
    void adMobItShow();
    void adMobBReset();
    void adMobReLoadReward();
    void sealMagic();

    static void describe(engine::TypeBuilder<SceneCotrol>& t);

private:
    void findPersistentObjects();
    TempObject* liveState();
    AdvertFront* advertFront() const;
    // The six equipment lists, by their place in the close order of deleteALL.
    void openEquipmentList(int list, int argument);
    void closeEquipmentList(int list);
    void removeOverlay(const char* scene_name);
};
