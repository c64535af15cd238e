#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Weak.h"

class AreaImage;
class DataObject;
class DataSave;
class DataSystem;
class TempObject;

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// The adventure preparation screen, between choosing a battle area and its
// first stage: the area, its length and the player's records for it, the
// difficulty, the bless and automatic-lap switches and, for the slime
// training ground, the paid start. It arms the outing's options in the live
// state and saves nothing but the slime fee. Sits on the scene's canvas.
class GameStageStart : public engine::Component {
public:
    engine::Weak<DataObject> DO;
    engine::Weak<DataSystem> DSYS;
    engine::Weak<TempObject> TO;
    engine::Weak<DataSave> DS;
    engine::Weak<AreaImage> areaImage;

    int map_no = 0;
    int area_no = 0;
    int stage_mode = 0;
    int slime_gold_base = 100;
    int slime_gold = 0;

    void start() override;

    // Steps the difficulty to the next open level, wrapping to 0.
    void setLevel();
    void OpenCloseUseCoinPanel();
    void setAutoRestart();
    // The bless: doubles treasure drops on every stage of the outing, free.
    void setUseCoin();
    // Pays the slime-training fee, saves and enters the stage; short of gold the fairy says so.
    void startSlime();
    void setComment(const std::string& comment);

    // The highest difficulty the area has opened: levels cleared from 0 on without a gap, at most 5.
    int highestOpenLevel() const;

    static void describe(engine::TypeBuilder<GameStageStart>& t);

private:
    int language() const;
    void bindChildren();
    void bindCenterPanel(engine::GameObject* panel);
    void checkGameLevel();
    void setUseCoinLabel();
    void setLevelLabel();

    engine::GameObject* TopPanel = nullptr;
    engine::GameObject* CenterPanel = nullptr;
    engine::GameObject* BottomPanel = nullptr;
    engine::GameObject* UseCoinPanel = nullptr;
    engine::Text* Title = nullptr;
    engine::Text* BottomPanelText = nullptr;
    engine::Text* ClearLevelNumT = nullptr;
    engine::Text* ClearLevelNum = nullptr;
    engine::Text* UseCoinPanelText = nullptr;
    engine::Text* CoinText = nullptr;
    engine::GameObject* NextButton = nullptr;
    engine::GameObject* ReturnButton = nullptr;
    engine::GameObject* StartButton = nullptr;
    engine::GameObject* LevelButton = nullptr;
    engine::GameObject* CoinButton = nullptr;
    engine::GameObject* AutoRestartButton = nullptr;
    engine::GameObject* BlessButton = nullptr;
    engine::Text* LevelButtonT = nullptr;
    engine::Text* CoinButtonT = nullptr;
    engine::Text* AutoRestartButtonT = nullptr;
    engine::Text* BlessButtonT = nullptr;
    engine::Image* StageIcon = nullptr;
};
