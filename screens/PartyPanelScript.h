#pragma once

#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Weak.h"

class DataObject;
class DataSave;
class DataSystem;
class Player;
class TempObject;

namespace engine {
class Game;
class GameObject;
class Text;
}  // namespace engine

// The party summary a screen carries: the gold display and a party status
// sheet (records, grade, adventurer points, party speed, jobs and party
// skills), hidden until opened. Its party speed is handed to every member's
// sheet; the battle stage's walking uses nothing else. Screens that change
// the party or the money find it by type and call DataSet.
class PartyPanelScript : public engine::Component {
public:
    engine::Weak<DataObject> DO;
    engine::Weak<TempObject> TO;
    engine::Weak<DataSave> DS;
    engine::Weak<DataSystem> DSYS;
    float party_speed = 0.0f;
    // The party by slot, taken once when the scene starts.
    std::array<engine::Weak<Player>, 4> party_players{};

    void start() override;

    // Recomputes the party speed and rewrites the values of the sheet and the gold display.
    void DataSet();
    // The mean walking speed of the party, floored to a tenth and held at 4,
    // then raised by the party's Orbital Knights; handed to every member.
    float setPartySpeed();
    void openPartyStatus();
    void closePartyStatus();

    static void describe(engine::TypeBuilder<PartyPanelScript>& t);

private:
    int language() const;
    void bindWidgets();

    engine::Text* Status = nullptr;
    engine::GameObject* GoldPanel = nullptr;
    engine::Text* GoldText = nullptr;
    engine::GameObject* PartyStatusPanel = nullptr;
    engine::Text* PartyTitle = nullptr;
    engine::Text* DEFEATLabel = nullptr;
    engine::Text* DEFEAT = nullptr;
    engine::Text* wipeout_numLabel = nullptr;
    engine::Text* wipeout_num = nullptr;
    engine::Text* GOLDLabel = nullptr;
    engine::Text* CRYLabel = nullptr;
    engine::Text* GOLD = nullptr;
    engine::Text* CRY = nullptr;
    engine::Text* COINLabel = nullptr;
    engine::Text* COIN = nullptr;
    engine::Text* SlimeLabel = nullptr;
    engine::Text* SlimeCount = nullptr;
    engine::Text* SpeedLabel = nullptr;
    engine::Text* Speed = nullptr;
    engine::Text* CountLabel = nullptr;
    engine::Text* Count = nullptr;
    engine::Text* ADpointLabel = nullptr;
    engine::Text* ADpoint = nullptr;
    engine::Text* JobLabel = nullptr;
    engine::Text* Jobs = nullptr;
    engine::Text* SpecialLabel = nullptr;
    std::array<engine::Text*, 4> Special{};
    engine::GameObject* CloseButton = nullptr;
    engine::Text* CloseButtonText = nullptr;
};

// Redraws the party summary panel of the scene, when it holds one: the
// screens and list actions that changed money, jobs or the party call it.
void redrawPartyPanel(engine::Game& game);
