#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Weak.h"

class CharacterObject;
class DataObject;
class DataSave;
class DataSystem;
class TempObject;

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The defeat screen after a wipe-out, the gate of souls. Its start passes a
// day, counts the wipe-out, revives the fallen of the party with 1 HP, drops
// the outing's treasure and cursor, resets the map to the town side, saves
// everything and shows an interstitial. One button leads back. Sits on the
// scene's canvas.
class GameOver : public engine::Component {
public:
    engine::Weak<DataObject> DO;
    engine::Weak<DataSystem> DSYS;
    engine::Weak<TempObject> TO;
    engine::Weak<DataSave> DS;
    engine::Weak<CharacterObject> CO;

    void start() override;

    // Party members at 0 HP or below get 1 HP, each saved at once; the bench is left alone.
    void resarect();
    void setComment(const std::string& comment);

    static void describe(engine::TypeBuilder<GameOver>& t);

private:
    int language() const;
    void bindChildren();
    // The gatekeeper's name line, then the text.
    std::string gatekeeper(const std::string& words) const;

    engine::GameObject* TopPanel = nullptr;
    engine::Text* Title = nullptr;
    engine::GameObject* BottomPanel = nullptr;
    engine::Text* BottomPanelText = nullptr;
    engine::GameObject* ReturnButton = nullptr;
    engine::Text* ReturnButtonT = nullptr;
};
