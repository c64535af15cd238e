// The pub's party change and dismissal panels.

#include <algorithm>
#include <vector>

#include "battle/Player.h"
#include "core/DataConst.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/FacilityScreen.h"
#include "core/FunctionScript.h"
#include "core/ScreenWidgets.h"
#include "core/TempObject.h"
#include "engine/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "tables/text/DataName.h"
#include "town/Pub.h"
#include "town/TownShared.h"

namespace {

// The same comment group as the constant of this name in Pub.cpp; each file has its own copy, so a
// change must be made in both.
constexpr int kKeeperComments = 3;
constexpr int kPartingEffect = 26;
// Label numbers in group 6 that breakRefusal also returns as its result. They must stay above
// zero, since 0 means the member may go and -1 means there is nobody to dismiss.
constexpr int kInPartyRefusal = 20;
constexpr int kEquippedRefusal = 22;

// "Change01Button" .. "Change09Button" (prefix "Change"), "Break01Button" ..
// as the roster id 1..9 of a member button; 0 for any other name.
int memberButtonId(const std::string& name, const std::string& prefix) {
    // "Change07Button" with prefix "Change" gives 7, while "Change7Button" and "ChangeCloseButton"
    // give 0. The fixed "0" before the digit holds only while kMemberButtons stays below 10.
    for (int n = 1; n <= Pub::kMemberButtons; ++n) {
        if (name == prefix + "0" + std::to_string(n) + "Button") return n;
    }
    return 0;
}

bool isMemberId(int n) { return n >= 1 && n <= Pub::kMemberButtons; }

// Roster id 1 maps to index 0. An id of 0 would wrap round to a huge index, so ids from outside
// pass isMemberId first.
std::size_t buttonIndex(int n) { return static_cast<std::size_t>(n - 1); }

}  // namespace

// --- party change -------------------------------------------------------------

void Pub::bindChangePanel(engine::GameObject& panel) {
    const int lang = language();
    const auto pubLabel = [lang](int n) { return DataName::getLabel(lang, 6, n); };
    PartyChangePanel = &panel;
    std::vector<ChildBinding> children = {
        textChild("ChangeComment", ChangeComment, pubLabel(15)),
        textChild("ChangeMemberNum", ChangeMemberNum, std::string()),
        textChild("ChangeResult", ChangeResult, pubLabel(16)),
        buttonChild("ChangeConfirmButton", ChangeConfirmButton, ChangeConfirmButtonText, pubLabel(17)),
        buttonChild("ChangeCancelButton", ChangeCancelButton, ChangeCancelButtonText, pubLabel(18)),
        buttonChild("ChangeCloseButton", ChangeCloseButton, ChangeCloseButtonText, pubLabel(5)),
    };
    bindChildren(&panel, children);
    // The nine member buttons are picked out by name rather than listed as bindings, so their
    // order among the children does not matter. An id without a button keeps its null pointers.
    for (std::size_t i = 0; i < panel.childCount(); ++i) {
        engine::GameObject* child = panel.child(i);
        if (const int n = memberButtonId(child->name(), "Change")) {
            ChangeButtons[buttonIndex(n)] = child;
            ChangeButtonTexts[buttonIndex(n)] = textIn(child);
        }
    }
    showText(ChangeResult, false);
    setShown(ChangeConfirmButton, false);
    setShown(ChangeCancelButton, false);
    // This has to follow the loop above, because it hides, shows and labels the member buttons
    // found there.
    initPartyChangePanel();
    setShown(&panel, false);
}

void Pub::openPartyChangePanel() {
    setShown(PartyChangePanel, true);
    // Recounts and relabels on each opening, so recruits and dismissals made since the last one
    // appear.
    initPartyChangePanel();
}

void Pub::closePartyChangePanel() {
    setShown(PartyChangePanel, false);
    initPartyChangePanel();
}

void Pub::initPartyChangePanel() {
    // Every button is hidden first because setPartyMemberAdded only shows buttons; one belonging
    // to a dismissed member would otherwise stay on screen.
    setChangeButtonsONOFF(false);
    // The hero counts as 1 without being looked up, and the list adds the ids from 1 up. A
    // Party_List of 2, -1, 5 gives 1 + 2 = 3.
    temp_member_num = 1;
    if (DO) {
        temp_member_num += static_cast<int>(
            std::count_if(DO->Party_List.begin(), DO->Party_List.end(), [](int id) { return id >= 1; }));
    }
    setText(ChangeMemberNum,
            std::to_string(temp_member_num) + DataName::SLASH + std::to_string(DataConst::max_party_num));
    setPartyMemberAdded();
}

// Rewrites all nine labels and shows the buttons of named members. It also runs after each join or
// leave, since the party tag in rosterLine may have changed.
void Pub::setPartyMemberAdded() {
    for (int n = 1; n <= kMemberButtons; ++n) {
        setText(ChangeButtonTexts[buttonIndex(n)], std::string());
        if (!namedMember(n)) continue;
        setShown(ChangeButtons[buttonIndex(n)], true);
        setText(ChangeButtonTexts[buttonIndex(n)], rosterLine(n));
    }
}

void Pub::setChangeButtonsONOFF(bool break_button_mode) {
    for (engine::GameObject* button : ChangeButtons) setShown(button, break_button_mode);
}

void Pub::setPartyMember(int p_id) {
    // Only a named adventurer other than the hero can join or leave.
    if (!DO || !isMemberId(p_id) || !namedMember(p_id)) return;
    auto& party = DO->Party_List;
    // A click toggles membership and takes effect at once, with no confirmation. A leaver's place
    // is set to -1 rather than erased, so the list keeps its length for the next one to join.
    const auto held = std::find(party.begin(), party.end(), p_id);
    if (held != party.end()) {
        *held = -1;
        temp_member_num -= 1;
    } else {
        // The limit includes the hero, as temp_member_num does. Leaving is handled in the branch
        // above and is therefore possible even with a full party.
        if (temp_member_num >= DataConst::max_party_num) return;
        const auto free_slot = std::find(party.begin(), party.end(), -1);
        // The list can lack a -1 place even below the limit; then nothing changes, and the count
        // still agrees with the list.
        if (free_slot == party.end()) return;
        *free_slot = p_id;
        temp_member_num += 1;
    }
    setPartyMemberAdded();
    setText(ChangeMemberNum,
            std::to_string(temp_member_num) + DataName::SLASH + std::to_string(DataConst::max_party_num));
    // Called once the list holds its new content, as setPartyReOrg works from the DataObject.
    FunctionScript::setPartyReOrg(*DO);
}

// --- dismissal ----------------------------------------------------------------

void Pub::bindBreakUpPanel(engine::GameObject& panel) {
    const int lang = language();
    const auto pubLabel = [lang](int n) { return DataName::getLabel(lang, 6, n); };
    PartyBreakUpPanel = &panel;
    std::vector<ChildBinding> children = {
        textChild("BreakComment", BreakComment, pubLabel(10)),
        textChild("BreakMemberNum", BreakMemberNum, rosterCount()),
        textChild("BreakResult", BreakResult, pubLabel(11)),
        buttonChild("BreakConfirmButton", BreakConfirmButton, BreakConfirmButtonText, pubLabel(12)),
        buttonChild("BreakCancelButton", BreakCancelButton, BreakCancelButtonText, pubLabel(13)),
        buttonChild("BreakCloseButton", BreakCloseButton, BreakCloseButtonText, pubLabel(5)),
    };
    bindChildren(&panel, children);
    for (std::size_t i = 0; i < panel.childCount(); ++i) {
        engine::GameObject* child = panel.child(i);
        if (const int n = memberButtonId(child->name(), "Break")) {
            BreakButtons[buttonIndex(n)] = child;
            BreakButtonTexts[buttonIndex(n)] = textIn(child);
        }
    }
    initPartyBreakUpPanel();
    setShown(&panel, false);
}

void Pub::openPartyBreakUpPanel() {
    setShown(PartyBreakUpPanel, true);
    initPartyBreakUpPanel();
}

void Pub::closePartyBreakUpPanel() {
    setShown(PartyBreakUpPanel, false);
    initPartyBreakUpPanel();
}

// Doubles as the cancel action and as the way back after a failed store. It drops the pending
// choice, so a later breakMember does nothing until someone is chosen again.
void Pub::initPartyBreakUpPanel() {
    const int lang = language();
    setText(BreakMemberNum, rosterCount());
    showText(BreakResult, false);
    setText(BreakResult, DataName::getLabel(lang, 6, 11));
    setShown(BreakConfirmButton, false);
    setShown(BreakCancelButton, false);
    break_member_no = -1;
    setBreakButtonsONOFF(false);
    for (int n = 1; n <= kMemberButtons; ++n) {
        setText(BreakButtonTexts[buttonIndex(n)], DataName::getLabel(lang, 2, 15) + std::to_string(n));
        if (!namedMember(n)) continue;
        setShown(BreakButtons[buttonIndex(n)], true);
        setText(BreakButtonTexts[buttonIndex(n)], rosterLine(n));
    }
}

int Pub::breakRefusal(int n) const {
    // The range test comes first, so an id outside 1 to 9, the hero's included, is never looked
    // up.
    const Player* member = isMemberId(n) ? namedMember(n) : nullptr;
    if (!member) return -1;
    // The party is tested before the equipment: a travelling member who also wears armor gets
    // refusal 20, not 22.
    if (inParty(n)) return kInPartyRefusal;
    const Character& c = member->chara;
    // The set spell is no equipment and does not keep anyone.
    if (c.weapon != 0 || c.head != 0 || c.armor != 0 || c.leg != 0 || c.item != 0) return kEquippedRefusal;
    return 0;
}

void Pub::breakSetMember(int break_no) {
    const int refusal = breakRefusal(break_no);
    if (refusal < 0) return;
    showText(BreakResult, true);
    // A refusal only shows its reason. The member buttons stay, and no choice is recorded.
    if (refusal > 0) {
        setText(BreakResult, DataName::getLabel(language(), 6, refusal));
        return;
    }
    setText(BreakResult, DataName::getLabel(language(), 6, 11));
    setShown(BreakConfirmButton, true);
    setShown(BreakCancelButton, true);
    // All buttons are hidden and then the chosen one is shown again, so the question stands beside
    // that member alone. The reverse order would hide it too.
    setBreakButtonsONOFF(false);
    break_member_no = break_no;
    setShown(BreakButtons[buttonIndex(break_no)], true);
}

void Pub::breakMember() {
    const int m = break_member_no;
    // No choice is pending. After a completed dismissal the id is still set, but the name is gone,
    // so a second call gets -1 from breakRefusal and merely resets the panel.
    if (m == -1) return;
    // The party change panel stays usable while the question is asked, so
    // the choice is tested again before anyone goes.
    const int refusal = breakRefusal(m);
    if (refusal != 0) {
        // The reset comes before the reason is shown, because it hides BreakResult and puts label
        // 11 back into it.
        initPartyBreakUpPanel();
        if (refusal > 0) {
            showText(BreakResult, true);
            setText(BreakResult, DataName::getLabel(language(), 6, refusal));
        }
        return;
    }
    Player* member = namedMember(m);
    if (!member || !DS || !DO || !TO) return;
    // Written before the store is tried, so the entry records the attempt and not its success.
    engine::Log::write("BreakWithNo:" + std::to_string(m));
    // Taken while the name is still there, so that restore() can bring it back.
    ServiceUndo undo(nullptr, {member});
    // Clearing the name is what frees the slot: namedMember no longer finds the member. The other
    // fields stay until createMember runs init_save on the slot.
    member->chara.chara_name.clear();
    bool stored = false;
    {
        DataSave::Batch batch = DS->batch();
        member->chara.save();
        stored = batch.commit();
    }
    if (!stored) {
        // The record still names the member in the store, so the member stays.
        undo.restore();
        // Runs after the restore, so the member's button and line come back with the name.
        initPartyBreakUpPanel();
        setComment(keeperSaveFailed(language(), kKeeperComments));
        return;
    }
    member->REFRESH_STATUS = true;
    TO->setTempPlayers(1);
    FunctionScript::setPartyReOrg(*DO);
    // The result text is still shown from breakSetMember. With the member buttons hidden, it stays
    // until the panel is next reset.
    setText(BreakResult, DataName::getLabel(language(), 6, 14));
    setShown(BreakConfirmButton, false);
    setShown(BreakCancelButton, false);
    setBreakButtonsONOFF(false);
    playEffectRow(kPartingEffect);
}

void Pub::breakCancel() { initPartyBreakUpPanel(); }

void Pub::setBreakButtonsONOFF(bool break_button_mode) {
    for (engine::GameObject* button : BreakButtons) setShown(button, break_button_mode);
}
