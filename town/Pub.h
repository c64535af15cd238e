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
class Player;
class TempObject;

namespace engine {
class GameObject;
class InputField;
class Text;
}  // namespace engine

// The pub: its keeper and three patrons talk in turn, the first visit moves
// the story from step 1 to 2, and three panels recruit a random adventurer
// into the first free roster slot, choose who travels with the hero and part
// with an adventurer for good. The party changes and the story step stay in
// memory until the town's next save; a recruit and a dismissal store
// themselves at once. On the root of "Pub".
class Pub : public engine::Component {
public:
    static constexpr int kMemberButtons = 9;  // roster ids 1..9; the hero has none
    static constexpr int kTalkSlots = 99;

    engine::Weak<DataObject> DO;
    engine::Weak<TempObject> TO;
    engine::Weak<DataSave> DS;
    engine::Weak<DataSystem> DSYS;
    engine::Weak<CharacterObject> CO;
    engine::GameObject* TopPanel = nullptr;
    engine::Text* Title = nullptr;
    engine::GameObject* BottomPanel = nullptr;
    engine::Text* BottomPanelText = nullptr;
    engine::Text* PartySRHButtonText = nullptr;
    engine::Text* PartyChangeButtonText = nullptr;
    engine::Text* PartyDLTButtonText = nullptr;
    engine::Text* Talk00ButtonText = nullptr;
    engine::Text* Talk01ButtonText = nullptr;
    engine::Text* Talk02ButtonText = nullptr;
    engine::Text* Talk03ButtonText = nullptr;
    // The talk position of each talk button, by the button's id.
    std::array<int, kTalkSlots> ossan_comment_id{};
    engine::Text* NextButtonText = nullptr;

    // The recruiting panel.
    engine::GameObject* PartySearchPanel = nullptr;
    engine::Text* Comment = nullptr;
    engine::Text* MemberNum = nullptr;
    engine::Text* NameLabel = nullptr;
    engine::GameObject* NameInput = nullptr;
    // The field whose text is the typed name.
    engine::InputField* NameInputText = nullptr;
    engine::GameObject* SearchButton = nullptr;
    engine::Text* SearchButtonText = nullptr;
    engine::Text* SearchResult = nullptr;
    engine::Text* SearchInfo = nullptr;
    engine::Text* CharaComment = nullptr;
    engine::GameObject* CreateButton = nullptr;
    engine::Text* CreateButtonText = nullptr;
    engine::GameObject* CloseButton = nullptr;
    engine::Text* CloseButtonText = nullptr;
    std::string temp_name;
    int temp_lv = 1;
    int temp_job_id = 0;

    // The party change panel.
    engine::GameObject* PartyChangePanel = nullptr;
    engine::Text* ChangeComment = nullptr;
    engine::Text* ChangeMemberNum = nullptr;
    // Change01Button .. Change09Button and their texts, by roster id - 1.
    std::array<engine::GameObject*, kMemberButtons> ChangeButtons{};
    std::array<engine::Text*, kMemberButtons> ChangeButtonTexts{};
    engine::Text* ChangeResult = nullptr;
    engine::GameObject* ChangeConfirmButton = nullptr;
    engine::Text* ChangeConfirmButtonText = nullptr;
    engine::GameObject* ChangeCancelButton = nullptr;
    engine::Text* ChangeCancelButtonText = nullptr;
    engine::GameObject* ChangeCloseButton = nullptr;
    engine::Text* ChangeCloseButtonText = nullptr;
    // The party's size counting the hero.
    int temp_member_num = 1;

    // The dismissal panel.
    engine::GameObject* PartyBreakUpPanel = nullptr;
    engine::Text* BreakComment = nullptr;
    engine::Text* BreakMemberNum = nullptr;
    // Break01Button .. Break09Button and their texts, by roster id - 1.
    std::array<engine::GameObject*, kMemberButtons> BreakButtons{};
    std::array<engine::Text*, kMemberButtons> BreakButtonTexts{};
    engine::Text* BreakResult = nullptr;
    engine::GameObject* BreakConfirmButton = nullptr;
    engine::Text* BreakConfirmButtonText = nullptr;
    engine::GameObject* BreakCancelButton = nullptr;
    engine::Text* BreakCancelButtonText = nullptr;
    engine::GameObject* BreakCloseButton = nullptr;
    engine::Text* BreakCloseButtonText = nullptr;
    // The roster id awaiting confirmation, -1 for none.
    int break_member_no = -1;

    void start() override;

    void osanCommnet(int ossan_id);
    void setComment(const std::string& comment);

    void openPartySearchPanel();
    void closePartySearchPanel();
    void initPartySearchPanel();
    void searchMember();
    void createMember();

    void openPartyChangePanel();
    void closePartyChangePanel();
    void initPartyChangePanel();
    void setPartyMember(int p_id);
    void setPartyMemberAdded();
    void setChangeButtonsONOFF(bool break_button_mode);

    void openPartyBreakUpPanel();
    void closePartyBreakUpPanel();
    void initPartyBreakUpPanel();
    void breakSetMember(int break_no);
    void breakMember();
    void breakCancel();
    void setBreakButtonsONOFF(bool break_button_mode);

    // The member line of roster id n: "No.n", then name, level and job when
    // named, then the party tag when in the party.
    std::string rosterLine(int n) const;

    static void describe(engine::TypeBuilder<Pub>& t);

private:
    int language() const;
    void bindScreen();
    void bindSearchPanel(engine::GameObject& panel);
    void bindChangePanel(engine::GameObject& panel);
    void bindBreakUpPanel(engine::GameObject& panel);
    // The live, named member of roster id n (1..9 for the panels), or null.
    Player* namedMember(int n) const;
    bool inParty(int n) const;
    // "k/10": the named roster slots.
    std::string rosterCount() const;
    // The refusal label (6/20 in the party, 6/22 equipped) for dismissing
    // roster id n; 0 when n may go, -1 when n is nobody to dismiss.
    int breakRefusal(int n) const;
};
