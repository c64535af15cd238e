#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Weak.h"

#include <string>

class DataObject;
class DataSave;
class DataSystem;
class TempObject;

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The Royal Magic Library: the librarian's greeting, the story panel with
// the kingdom's legend, and a shelf of books that open the generic list's
// records and catalogues (bound in the scene data). The music book stands
// there only once the castle has given the grade-3 reward. Changes and
// saves nothing. On the root of "Lib".
class Lib : public engine::Component {
public:
    engine::Weak<DataObject> DO;
    engine::Weak<TempObject> TO;
    engine::Weak<DataSave> DS;
    engine::Weak<DataSystem> DSYS;
    engine::GameObject* TopPanel = nullptr;
    engine::Text* Title = nullptr;
    engine::GameObject* BottomPanel = nullptr;
    engine::Text* BottomPanelText = nullptr;
    engine::GameObject* TextPanel = nullptr;
    engine::Text* TextPanelText = nullptr;
    engine::Text* BookHistoryText = nullptr;
    engine::Text* BookAreaText = nullptr;
    engine::Text* BookEnemyText = nullptr;
    engine::GameObject* BookSound = nullptr;
    engine::Text* BookSoundText = nullptr;
    engine::Text* BookJobText = nullptr;
    engine::Text* BookStatusText = nullptr;
    engine::Text* BookWeaponText = nullptr;
    engine::Text* BookHeadText = nullptr;
    engine::Text* BookArmorText = nullptr;
    engine::Text* BookLegText = nullptr;
    engine::Text* BookItemText = nullptr;
    engine::Text* BookMagicText = nullptr;
    engine::Text* NextButtonText = nullptr;

    void start() override;
    // Shows the story panel when hidden, hides it when shown.
    void openTextPanel();
    void setComment(const std::string& comment);

    static void describe(engine::TypeBuilder<Lib>& t);
};
