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

// The gate screen, the town's outskirts: back into the town, the four areas
// of map 0 that start from here, the first world map, the map of the last
// battle area entered, and the outskirts facilities. Its start makes map 0
// current, runs the town's story check, writes the captions, shows each
// destination only once it is open, saves the slot state and offers the
// banner. The buttons' targets are scene data; `goToLastArea` is its own.
// On the root of "Departure".
class Departure : public engine::Component {
public:
    engine::Weak<DataObject> DO;
    engine::Weak<TempObject> TO;
    engine::Weak<DataSave> DS;
    engine::Weak<DataSystem> DSYS;
    engine::GameObject* TopPanel = nullptr;
    engine::Text* Title = nullptr;
    engine::Text* YYYYMMDD = nullptr;
    engine::GameObject* BottomPanel = nullptr;
    engine::Text* BottomPanelText = nullptr;
    engine::GameObject* Gate = nullptr;
    engine::Text* GateT = nullptr;
    engine::GameObject* Gate01 = nullptr;
    engine::Text* Gate01T = nullptr;
    engine::GameObject* Stage000 = nullptr;
    engine::Text* Stage000T = nullptr;
    engine::GameObject* Stage002 = nullptr;
    engine::Text* Stage002T = nullptr;
    engine::GameObject* Stage003 = nullptr;
    engine::Text* Stage003T = nullptr;
    engine::GameObject* Stage004 = nullptr;
    engine::Text* Stage004T = nullptr;
    engine::GameObject* Gate02 = nullptr;
    engine::Text* Gate02T = nullptr;
    engine::GameObject* Cloud = nullptr;
    engine::Text* CloudT = nullptr;
    engine::GameObject* DojoTensei = nullptr;
    engine::Text* DojoTenseiT = nullptr;
    engine::GameObject* AirCraft = nullptr;
    engine::Text* AirCraftT = nullptr;
    // The comment group of the fairy's remark.
    int comment_id = 11;

    // How the start decides a destination's visibility: left as the scene has
    // it, hidden when its condition fails (so the scene must show it), or
    // hidden first and shown again when its condition holds.
    enum class Shown { AsScene, HiddenUnless, OnlyWhen };
    // What opens a destination.
    enum class Opened { Always, Territory, TrainingCleared, SlimeFarm, LastAdventure, RebirthDojo, Airship };

    void start() override;

    // The town's story check: after the training ground, step 3, saved.
    void checkGamePoint();
    // Opens the world map on which the last battle area entered lies.
    void goToLastArea();
    void setComment(const std::string& comment);
    // Nothing to refresh on this screen.
    void DataSet() {}

    static void describe(engine::TypeBuilder<Departure>& t);

private:
    int language() const;
    void bindScreen();
    void bindTopPanel(engine::GameObject& panel);
    void bindBottomPanel(engine::GameObject& panel);
    bool opened(Opened which) const;
    void showDestination(engine::GameObject& button, Shown shown, Opened when) const;
    // Whether the last area entered is a battle area the last-adventure gate leads back to.
    bool lastAreaIsBattleArea() const;
};
