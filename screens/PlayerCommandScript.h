#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Weak.h"

class Bar;
class Character;
class DataObject;
class DataSave;
class DataSystem;
class BattleStage;
class Player;
class TempObject;

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The battle command card of one party slot (`sort_id`, from the scene data):
// the member's name coloured by HP, weapon and spell with their charge bars
// and switches, and the special-skill button, which each slot may fire once
// per outing. Redrawn every frame while its member fights. Lives with its scene.
class PlayerCommandScript : public engine::Component {
public:
    engine::Weak<DataObject> DO;
    engine::Weak<TempObject> TO;
    engine::Weak<DataSave> DS;
    engine::Weak<DataSystem> DSYS;
    engine::Weak<BattleStage> GS;
    int player_id = -1;
    int sort_id = 0;
    Character* chara = nullptr;  // the bound member's sheet, while its fighter lives
    bool FIRST = true;

    void start() override;
    void update(float dt) override;

    // Binds the card to its slot on the first call, then redraws it.
    void DataSet();
    void setMode(bool isBATTLE);
    void RefreshSutatus();
    // 0 white, 1 orange, 2 red; anything else white.
    void colorChange(int color_mode);
    void openStatus();
    // Fires the member's special skill, unless it is spent, running, the member
    // is down or the slot has used it on this outing.
    void spButton();

    static void describe(engine::TypeBuilder<PlayerCommandScript>& t);

private:
    int language() const;
    void bindWidgets();
    bool slotUsedSkill() const;

    engine::Weak<Player> member_;
    engine::Text* Name = nullptr;
    engine::GameObject* AttackPanel = nullptr;
    engine::Text* AttackLabel = nullptr;
    Bar* AttackBar = nullptr;
    engine::Text* MagicLabel = nullptr;
    Bar* MagicBar = nullptr;
    engine::Text* AttackButtonText = nullptr;
    engine::Text* MagicButtonText = nullptr;
    engine::GameObject* SPButton = nullptr;
    engine::Text* SPButtonT = nullptr;
    Bar* SPBar = nullptr;
};
