#pragma once

#include <array>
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
class InputField;
class Text;
}  // namespace engine

// The first settings screen: music and effect volume, battle camera offset,
// auto-sleep, death-count and MISS displays, return to the title on a second
// press, and the hidden export and import of the slot state as text. Every
// change is in force and stored at once; the fairy comments on each. A change
// that cannot be stored is taken back, and the fairy says the save failed.
class Setting1Script : public engine::Component {
public:
    engine::Weak<DataObject> DO;
    engine::Weak<TempObject> TO;
    engine::Weak<CharacterObject> CO;
    engine::Weak<DataSave> DS;
    engine::Weak<DataSystem> DSYS;

    // Presses of the uncaptioned control that reveals the save-text controls.
    int count_out = 0;
    // Presses of return-to-title since the screen opened or the last volume change.
    int count_num = 0;

    void start() override;

    void returnTitle();
    void setSound();
    void setCamera();
    void setSoundEffect();
    void setAutoSleep();
    void openPassOutPanel();
    void openPassInputPanel();
    void setDeathCountDisplay();
    void setMissDisplay();
    void dispSaveOut();
    void setSaveData();
    void setComment(const std::string& comment);

    static void describe(engine::TypeBuilder<Setting1Script>& t);

private:
    int language() const;
    void bindChildren();
    void setCaptions();
    void fairySays(int comment_no);
    void fairySaysText(const std::string& comment);
    void saysSaveFailed();

    // The stored settings as the screen shows them, put back when a save fails.
    struct ShownSettings {
        float BGM, SE, battle_camera_y;
        bool AutoSleep, DeathCountDisplay, MissDisplay;
    };
    ShownSettings shownSettings() const;
    // Stores the settings and the slot in one commit and confirms with the
    // fairy's comment; on a failure puts `before` back.
    void storeOrTakeBack(const ShownSettings& before, int comment_no);

    engine::GameObject* TopPanel = nullptr;
    engine::Text* Title = nullptr;
    engine::GameObject* BottomPanel = nullptr;
    engine::Text* BottomPanelText = nullptr;
    engine::GameObject* NextButton = nullptr;
    engine::GameObject* ReturnButton = nullptr;
    std::array<engine::GameObject*, 9> SetButtons{};  // Set01Button .. Set09Button
    engine::Text* NextButtonT = nullptr;
    engine::Text* ReturnButtonT = nullptr;
    std::array<engine::Text*, 9> SetButtonsT{};  // Set01ButtonT .. Set09ButtonT
    engine::GameObject* PassOutPanel = nullptr;
    engine::Text* PassOutPanelText = nullptr;
    engine::GameObject* PassInputPanel = nullptr;
    engine::Text* PassInputPanelText = nullptr;
    engine::InputField* PassInputFiled = nullptr;
};

// The caption forms of the settings screen.
// A volume as label, volume x 100 in its shortest form, "%" ("音楽音量90%").
std::string volumeCaption(const std::string& label, float volume);
// The camera step: label 115 then "1".."4" for 0, -0.5, -1, -1.5 (any other value "1").
std::string cameraCaption(int language_id, float battle_camera_y);
// The next volume of the fixed sequence 1, 0.75, 0.5, 0.25, 0; off the sequence, `fallback`.
float nextVolume(float volume, float fallback);
float nextCameraOffset(float battle_camera_y);
