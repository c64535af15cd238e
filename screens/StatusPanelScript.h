#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Weak.h"

class Bar;
class Character;
class DataObject;
class DataSave;
class DataSystem;
class Player;
class TempObject;

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The member card of one party slot (`sort_id`, from the scene data) on the
// town and facility screens: name, HP and MP with their bars, job and job
// level, level, in white, orange at low HP and red when dead. Bound to the
// slot's member on its first binding (hidden while the slot is empty) and
// rebound by the party order editor's commit. While it is shown it redraws
// within a frame of its member's REFRESH_STATUS; tapping it opens the
// member's status screen. Lives with its scene.
class StatusPanelScript : public engine::Component {
public:
    engine::Weak<DataObject> DO;
    engine::Weak<TempObject> TO;
    engine::Weak<DataSave> DS;  // found at start; the card itself stores nothing
    engine::Weak<DataSystem> DSYS;
    int player_id = -1;
    int sort_id = 0;
    Character* chara = nullptr;  // the bound member's sheet, while its fighter lives
    engine::Weak<engine::Text> Name;
    engine::Weak<engine::Text> HP;
    engine::Weak<engine::Text> HPLabel;
    engine::Weak<Bar> HPBar;
    engine::Weak<engine::Text> MP;
    engine::Weak<engine::Text> MPLabel;
    engine::Weak<Bar> MPBar;
    engine::Weak<engine::Text> JOB;
    engine::Weak<engine::Text> LV;
    engine::Weak<engine::Text> LVLabel;
    engine::Weak<engine::GameObject> AttackPanel;
    engine::Weak<engine::Text> AttackLabel;
    engine::Weak<Bar> AttackBar;
    engine::Weak<engine::Text> MagicLabel;
    engine::Weak<Bar> MagicBar;
    bool FIRST = true;

    void start() override;
    // Runs only while the card is shown: a member in battle mode is bound
    // again every frame, and a raised REFRESH_STATUS redraws the card and is
    // lowered.
    void update(float dt) override;

    // Binds the card to its slot on the first call, then redraws it.
    void DataSet();
    // The town card keeps its attack panel hidden, whatever it is told.
    void setMode(bool isBATTLE);
    // Draws the member from `chara`.
    void RefreshSutatus();
    // 2 red, 1 orange, anything else white, on the eight texts (not the bars).
    void colorChange(int color_mode);
    // The card's button: the status screen of its member.
    void openStatus();

    static void describe(engine::TypeBuilder<StatusPanelScript>& t);

private:
    void bindWidgets();
    // Follows a live fighter that replaced the bound one.
    void followMember(Player* member);
    int language() const;

    engine::Weak<Player> member_;
};
