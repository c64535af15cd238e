#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SpriteArray.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Weak.h"

class DataObject;
class DataSave;
class DataSystem;
class TempObject;

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// The camp between two stages of an area: a day passes, the bonfire heals
// the living adventurers of the roster in ten ticks, touches of the fire
// raise the next stage's rare-boss chance, and the party departs (by hand or
// by itself 3 s after the last tick) or retreats to the result screen. Every
// timer runs on scaled time. Sits on the scene's canvas.
class GameStageInter : public engine::Component {
public:
    // [0] the burning bonfire, [1] burnt out.
    engine::SpriteArray FireSpriteArray1;
    engine::Weak<DataObject> DO;
    engine::Weak<DataSystem> DSYS;
    engine::Weak<DataSave> DS;
    engine::Weak<TempObject> TO;

    int regene_count = 0;
    int regene_count_max = 10;
    float regene_time = 0.0f;
    float regene_time_base = 1.0f;  // seconds per tick, shortened by rune 2
    float regene_text_out = 0.0f;
    float regene_time_after = 0.0f;
    float regene_next_time = 3.0f;  // seconds after the last tick before the automatic departure
    int Rune25 = 0;

    void start() override;
    void update(float dt) override;

    // Saves the roster's records and starts the next stage; the new date stays in memory.
    void toNextScene();
    // Saves everything and ends the outing on the result screen, without a clear.
    void toReturn();
    void swichAutoGo();
    void touchFire();
    void speedChange();
    void speedSet();
    void setComment(const std::string& comment);

    static void describe(engine::TypeBuilder<GameStageInter>& t);

private:
    int language() const;
    void bindChildren();
    std::string openingRemark() const;
    void setAutoGoLabel();
    void tick(int heal);

    engine::GameObject* TopPanel = nullptr;
    engine::Text* Title = nullptr;
    engine::Image* FireImage = nullptr;
    engine::GameObject* RestCount = nullptr;
    engine::Text* RestCountText = nullptr;
    engine::Text* FireCount = nullptr;
    engine::GameObject* BottomPanel = nullptr;
    engine::Text* BottomPanelText = nullptr;
    engine::GameObject* NextButton = nullptr;
    engine::GameObject* ReturnButton = nullptr;
    engine::GameObject* AutoGoButton = nullptr;
    engine::GameObject* SpeedButton = nullptr;
    engine::Text* AutoGoButtonT = nullptr;
    engine::Text* SpeedButtonText = nullptr;
    // Set once the departure is on its way, so the automatic one fires once.
    bool leaving_ = false;
    // After a failed save the failure comment stays and the automatic
    // departure waits, until the player's next action saves.
    bool save_failed_ = false;
};
