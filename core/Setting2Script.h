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

// The data reset screen: three presses of the initialise button bring ever
// graver warnings from the fairy, the fourth wipes the current slot and
// returns to the title.
class Setting2Script : public engine::Component {
public:
    engine::Weak<DataObject> DO;
    engine::Weak<TempObject> TO;
    engine::Weak<CharacterObject> CO;
    engine::Weak<DataSave> DS;
    engine::Weak<DataSystem> DSYS;

    // Presses of the initialise button during this visit.
    int count_num = 0;

    void start() override;

    void initChara();
    void setComment(const std::string& comment);

    static void describe(engine::TypeBuilder<Setting2Script>& t);

private:
    int language() const;
    void fairySays(const std::string& comment);

    engine::GameObject* TopPanel = nullptr;
    engine::Text* Title = nullptr;
    engine::GameObject* BottomPanel = nullptr;
    engine::Text* BottomPanelText = nullptr;
    engine::GameObject* ReturnButton = nullptr;
    engine::GameObject* InitButton = nullptr;
    engine::GameObject* isDebugButton = nullptr;
    engine::Text* ReturnButtonT = nullptr;
    engine::Text* InitButtonT = nullptr;
    engine::Text* isDebugButtonT = nullptr;
};
