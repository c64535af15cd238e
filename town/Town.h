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

// The town hub, where the game comes back between adventures. Its start plays
// the town music, moves the story on once the training ground is cleared,
// applies the debug fill, writes the town's name, the date and the facility
// captions, lets the fairy speak, shows the playhouse button once it is
// bought, keeps the hero alive, saves the slot state and offers the banner.
// The facility buttons and their scenes are scene data. It also carries the
// reset of the slot, asked for through its confirmation panel. On the root of
// "Town", ahead of the member cards, so its roster rebuild runs before they start.
class Town : public engine::Component {
public:
    engine::Weak<DataObject> DO;
    engine::Weak<TempObject> TO;
    engine::Weak<DataSave> DS;
    engine::Weak<DataSystem> DSYS;
    engine::GameObject* TopPanel = nullptr;
    // The holiday index of the date at start (see FunctionScript::getHoliday); -1 before.
    int holiday = -1;
    engine::Text* Title = nullptr;
    engine::Text* YYYYMMDD = nullptr;
    engine::GameObject* BottomPanel = nullptr;
    engine::Text* BottomPanelText = nullptr;
    engine::Text* CastleT = nullptr;
    engine::Text* CloudT = nullptr;
    engine::Text* PubT = nullptr;
    engine::Text* INNT = nullptr;
    engine::Text* LibT = nullptr;
    engine::Text* SmithT = nullptr;
    engine::Text* ParkT = nullptr;
    engine::GameObject* Dojo = nullptr;
    engine::Text* DojoT = nullptr;
    engine::Text* WeaponT = nullptr;
    engine::Text* TempleT = nullptr;
    engine::Text* GateT = nullptr;
    engine::Text* GuildT = nullptr;
    engine::Text* SettingT = nullptr;
    // The reset's confirmation: the button, and the panel with its question.
    engine::GameObject* ResetButton = nullptr;
    engine::GameObject* ResetPanel = nullptr;
    engine::Text* ResetPanelText = nullptr;

    void start() override;

    // Once the training ground is cleared, a story at step 2 or below moves to 3 and is saved.
    void checkGamePoint();
    // Debug mode fills gold and crystals; the start's save stores them.
    void setDebug();
    void setComment(const std::string& comment);
    // A live hero at 0 HP or below is given 1 HP; its record is not saved here.
    void DataSet();
    // Shows or hides the reset's confirmation panel.
    void openResetPanel();
    // Resets the slot to a new game and returns to the title. Asks nothing
    // itself: the panel's "yes" calls it.
    void initChara();

    static void describe(engine::TypeBuilder<Town>& t);

private:
    int language() const;
    void bindScreen();
    void bindTopPanel(engine::GameObject& panel);
    void bindBottomPanel(engine::GameObject& panel);
    void bindResetPanel(engine::GameObject& panel);
    std::string fairyLine() const;
};
