#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Weak.h"

class Character;
class DataObject;
class DataSave;
class DataSystem;
class TempObject;

namespace engine {
class GameObject;
class Image;
class InputField;
class Text;
}  // namespace engine

// The prologue: a new slot names the hero, then the fairy, and goes on to the
// castle for the king's first speech; a slot whose hero has a name is only
// welcomed back and goes on to the town. Each hand-over counts a login. A
// name whose save fails is not taken: the old man says so and asks again.
class Prologue : public engine::Component {
public:
    // 0 the hero's name is asked, 1 the fairy's, 2 both named, 3 returning player.
    int FIRST_STATUS = 0;

    engine::Weak<DataSystem> DSYS;
    engine::Weak<DataObject> DO;
    engine::Weak<DataSave> DS;
    engine::Weak<TempObject> TO;

    void start() override;

    void setCharaName();
    void setDisplay();
    void setComment(const std::string& comment);

    // The hero's fighter sheet, or null while the roster has no hero controller.
    Character* chara0() const;

    static void describe(engine::TypeBuilder<Prologue>& t);

private:
    int language() const;
    std::string speakerLine(int entry) const;
    // The old man says the save failed; the step stays where it was.
    std::string saveFailedLine() const;
    void bindChildren();

    engine::GameObject* TopPanel = nullptr;
    engine::Text* BottomPanelText = nullptr;
    engine::GameObject* CharaImage = nullptr;
    engine::GameObject* CharaImageText = nullptr;
    engine::InputField* NameText = nullptr;
    engine::GameObject* NameOut = nullptr;
    engine::GameObject* FairyImage = nullptr;
    engine::GameObject* FairyImageText = nullptr;
    engine::InputField* FairyNameText = nullptr;
    engine::GameObject* FairyNameOut = nullptr;
    engine::GameObject* NextButton = nullptr;
};
