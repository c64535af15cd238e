#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Weak.h"

class DataObject;
class DataSave;
class DataSystem;
class TempObject;

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The result screen that closes every outing but a wipe-out, after a clear
// (the last goal passed) or a retreat. Its start settles the outing once:
// the clear rewards, the defeat records, the treasure listed and banked, a
// day, a fresh outing, and everything saved. After 1.5 s it offers the ways
// on; with automatic laps armed after a clear it starts the next lap itself
// at the end of a 5 s countdown, for 2 coins. Sits on the scene's canvas.
class GameStageClear : public engine::Component {
public:
    engine::Weak<DataObject> DO;
    engine::Weak<DataSystem> DSYS;
    engine::Weak<DataSave> DS;
    engine::Weak<TempObject> TO;

    int item_count = 0;
    float clear_time = 0.0f;
    float clear_time_base = 1.5f;
    bool iSAutoRestartMode = false;
    float auto_restart_time = 0.0f;
    float auto_restart_time_base = 5.0f;
    int stage_set = -1;

    void start() override;
    void update(float dt) override;

    // The same area again, through the preparation screen.
    void reStart();
    // The same stage again at no cost; no control of the shipped scene calls it.
    void toNextScene();
    void toTownScene();
    // Stops the countdown for good on this screen; the laps stay armed.
    void cancelAutoRestart();
    void autoRestart();
    void setComment(const std::string& comment);
    // Appends a line break and the text to the remark.
    void addComment(const std::string& comment);

    // The steps of the settling.
    void setAreaClear();
    void openRune();
    void openJob();
    void setItemList();

    static void describe(engine::TypeBuilder<GameStageClear>& t);

private:
    int language() const;
    void bindChildren();
    std::string openingRemark() const;
    void payCrystals();
    void countClear();
    void payThievesGold();
    void recordDefeats();
    void offerWaysOn();
    // Hides the countdown and stops it, without the advert.
    void stopCountdown();
    // Saves the records before the screen is left; a failed save stays with the failure comment.
    bool saveRecordsToLeave();

    engine::GameObject* TopPanel = nullptr;
    engine::Text* Title = nullptr;
    engine::GameObject* BottomPanel = nullptr;
    engine::Text* BottomPanelText = nullptr;
    engine::GameObject* CrystalPanelTitle = nullptr;
    engine::Text* CrystalTitleText = nullptr;
    engine::Text* CrystalGetText = nullptr;
    engine::GameObject* DefeatNumPanelTitle = nullptr;
    engine::Text* DefeatNumTitleText = nullptr;
    engine::Text* DefeatNumText = nullptr;
    engine::GameObject* ItemPanelTitle = nullptr;
    engine::Text* ItemTItleText = nullptr;
    engine::Text* ItemGetText1 = nullptr;
    engine::Text* ItemGetText2 = nullptr;
    engine::GameObject* ReturnText = nullptr;
    engine::GameObject* ReturnButton = nullptr;
    engine::GameObject* ReStartButton = nullptr;
    engine::GameObject* TownButton = nullptr;
    engine::GameObject* AutoReStartButton = nullptr;
    engine::Text* AutoReStartButtonT = nullptr;
    engine::GameObject* AutoReStartCancelButton = nullptr;
    // The ways on are offered once, whatever the scene holds.
    bool offered_ = false;
    bool leaving_ = false;
};

// The crystal reward's bounds for crystal base `base`, `stages` stages and
// difficulty `level`: a draw from `low` up to, not including, `high` (`low`
// itself when they meet). Worked in single precision: x = 25 gives 13 and 31.
struct CrystalBounds {
    int low = 0;
    int high = 0;
};
CrystalBounds crystalRewardBounds(int base, int stages, int level);
