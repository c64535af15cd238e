#pragma once

#include <array>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Weak.h"

class DataObject;
class DataSave;
class DataSystem;
class Player;
class TempObject;

namespace engine {
class GameObject;
class Image;
class InputField;
class Text;
}  // namespace engine

// The Temple of Minerva: the high priest revives a dead party member for
// its level in gold, takes an offering of 100 gold for one wipe-out, calls
// Valhalla for 200 coins while its gauge is below full, and renames a party
// member or the fairy. Each accepted service saves at once, redraws the
// party panel and plays the revival sound. On the root of "Temple".
class Temple : public engine::Component {
public:
    engine::Weak<DataObject> DO;
    engine::Weak<TempObject> TO;
    engine::Weak<DataSave> DS;
    engine::Weak<DataSystem> DSYS;
    engine::GameObject* TopPanel = nullptr;
    engine::Text* Title = nullptr;
    engine::GameObject* BottomPanel = nullptr;
    engine::Text* BottomPanelText = nullptr;
    engine::GameObject* Resulect = nullptr;
    engine::Text* ResulectText = nullptr;
    engine::GameObject* ResulectPanel = nullptr;
    engine::Text* ResulectPanelText = nullptr;
    // Resulect00 .. Resulect03 and their texts, by party slot.
    std::array<engine::GameObject*, 4> ResulectButtons{};
    std::array<engine::Text*, 4> ResulectTexts{};
    // The fee of the latest resurrection asked for a dead member.
    int resurrection_fee = 0;
    int resurrection_fee0 = 0;
    int resurrection_fee1 = 0;
    int resurrection_fee2 = 0;
    int resurrection_fee3 = 0;
    engine::GameObject* Apply = nullptr;
    engine::Text* ApplyText = nullptr;
    engine::GameObject* NameChange = nullptr;
    engine::Text* NameChangeText = nullptr;
    engine::GameObject* NameChangePanel = nullptr;
    engine::Text* NameChangePanelText = nullptr;
    // NameChange00 .. NameChange03 and their texts, by party slot.
    std::array<engine::GameObject*, 4> NameChangeButtons{};
    std::array<engine::Text*, 4> NameChangeTexts{};
    engine::GameObject* NameChange99 = nullptr;
    engine::Text* NameChange99Text = nullptr;
    // The roster id being renamed, 99 for the fairy, -1 before the first pick.
    int change_player_id = -1;
    engine::Image* NameChangeFieldImage = nullptr;
    engine::InputField* NameChangeFieldInput = nullptr;
    engine::GameObject* NameChangeButton = nullptr;
    engine::Text* NameChangeButtonText = nullptr;
    engine::GameObject* NameChangeCancelButton = nullptr;
    engine::Text* NameChangeCancelButtonText = nullptr;
    engine::GameObject* CALL = nullptr;
    engine::Text* CALLText = nullptr;
    engine::GameObject* CallValharaPanel = nullptr;
    engine::Text* CallValharaPanelText = nullptr;
    engine::Text* CallValharaPanelText2 = nullptr;
    engine::GameObject* CallYes = nullptr;
    engine::Text* CallYesText = nullptr;
    engine::GameObject* CallNo = nullptr;
    engine::Text* CallNoText = nullptr;
    engine::Text* NextButtonText = nullptr;

    void start() override;

    void openResulectPanel();
    // Marks the resurrection panel's slots: empty ones hidden, dead members red.
    void MemberOnOff();
    void resurrection(int sort_id);
    void applySet();
    void openCallValharaPanel();
    void callValhara();
    void openNameChangePanel();
    // The name panel's choice of whom to rename.
    void NameChangeMemberOnOff();
    // Picks party slot 0..3, or 99 for the fairy, and opens the input.
    void changeNameSet(int sort_id);
    // The name panel's input of the new name.
    void nameChangeOFF();
    void changeName();
    void changeCancelName();
    void setComment(const std::string& comment);

    static void describe(engine::TypeBuilder<Temple>& t);

private:
    int language() const;
    void bindScreen();
    void bindResulectPanel(engine::GameObject& panel);
    void bindCallValharaPanel(engine::GameObject& panel);
    void bindNameChangePanel(engine::GameObject& panel);
    Player* member(int sort_id) const;
    void priestSays(int entry);
    void setPanelText(const std::string& text);
    // The gauge's fill in whole percent, worked in single precision, at most 100.
    int fillRate() const;
    // The name the pick stands for: the fairy's or the member's; empty when none.
    std::string currentName() const;
};

// The Valhalla gauge's fill rate as the temple shows it: gauge / full x 100
// in single precision, taken down to a whole number, at most 100.
int valhallaFillRate(int valhara_out);
