/*
 * Runs the temple's services: revival, offering, the Valhalla call and renaming. At start it finds
 * the shared game objects, then binds the child widgets and leaves the three sub-panels hidden
 * until their open methods toggle them. A paid service checks its conditions first, then takes an
 * undo record, changes the shared state and saves; a failed save restores the record and reports
 * it. Renaming has two stages, a pick that stores the target in change_player_id and a
 * confirmation that reads it back.
 */
#include "town/Temple.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/Player.h"
#include "core/Colors.h"
#include "core/DataConst.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/DataSystem.h"
#include "core/FacilityScreen.h"
#include "core/FunctionScript.h"
#include "core/ScreenWidgets.h"
#include "core/ServiceUndo.h"
#include "core/TempObject.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "screens/PartyMembers.h"
#include "tables/text/DataName.h"
#include "tables/text/StoreTexts.h"
#include "town/TownShared.h"

namespace {

constexpr int kPriestComments = 8;
constexpr int kRevivalEffect = 13;
constexpr int kOfferingPrice = 100;
// Takes the place of a party slot or roster id, so it must be tested before the value is
// range-checked or used as an index.
constexpr int kFairyPick = 99;

// The high priest's lines (comment group 8).
constexpr int kGreeting = 1;
constexpr int kRevived = 2;
constexpr int kFeeShort = 3;
constexpr int kAlive = 4;
constexpr int kWhoRevives = 5;
constexpr int kWhoRenames = 6;
constexpr int kWhatName = 7;
constexpr int kRenamed = 8;
constexpr int kNameEmpty = 9;
constexpr int kNameSame = 10;
constexpr int kPrayed = 11;
constexpr int kOfferingShort = 12;
constexpr int kOffered = 13;
constexpr int kValhallaThere = 14;
constexpr int kCoinsShort = 15;
constexpr int kValhallaCalled = 16;
constexpr int kCallPriceBefore = 17;
constexpr int kCallPriceAfter = 18;
constexpr int kFillRateBefore = 19;

// A widget pointer stays null when the screen has no matching child, so null is skipped.
void setColor(engine::Text* text, engine::Color color) {
    if (text) text->color = color;
}

// "00" .. "03": a slot button's text before its member is known.
std::string slotNumber(int sort_id) { return "0" + std::to_string(sort_id); }

}  // namespace

int valhallaFillRate(int valhara_out) {
    // Both operands become float before the division; in integers, each gauge below full would
    // give 0. Half a gauge gives 50.
    const float rate =
        static_cast<float>(valhara_out) / static_cast<float>(DataConst::valhara_out_num) * 100.0f;
    // The gauge can pass full, since a call adds a whole gauge to what is there: one and a half
    // gauges work out at 150 and show as 100.
    return std::min(static_cast<int>(std::floor(rate)), 100);
}

int Temple::language() const { return languageOf(DSYS.get()); }

// Null when the shared objects are missing or the slot has no named member; callers take null as
// an empty slot.
Player* Temple::member(int sort_id) const { return DO && TO ? namedPartyMember(*DO, *TO, sort_id) : nullptr; }

// The lookups must come before bindScreen, which reads the language through DSYS and the members
// through DO and TO while it fills in texts.
void Temple::start() {
    engine::Game& g = game();
    DSYS = g.find<DataSystem>();
    DO = g.find<DataObject>();
    TO = g.find<TempObject>();
    if (TO) TO->setTempPlayers(1);
    DS = g.find<DataSave>();
    playTitledMusic("Temple");
    bindScreen();
}

// Each entry pairs a child's name with the action that stores its pointers and sets its text. The
// three sub-panels hand over to their own bind methods, which need the panel object to search its
// children.
void Temple::bindScreen() {
    const int lang = language();
    const auto label = [lang](int n) { return DataName::getLabel(lang, 2, n); };
    const std::vector<ChildBinding> children = {
        titlePanelChild(TopPanel, Title, DataName::getLabel(lang, 5, 19)),
        buttonChild("Resulect", Resulect, ResulectText, label(34)),
        {"ResulectPanel", [this](engine::GameObject& panel) { bindResulectPanel(panel); }},
        buttonChild("NameChange", NameChange, NameChangeText, label(106)),
        buttonChild("Apply", Apply, ApplyText, label(180)),
        buttonChild("CALL", CALL, CALLText, label(192)),
        {"CallValharaPanel", [this](engine::GameObject& panel) { bindCallValharaPanel(panel); }},
        {"NameChangePanel", [this](engine::GameObject& panel) { bindNameChangePanel(panel); }},
        talkPanelChild(BottomPanel, BottomPanelText, keeperTalk(lang, kPriestComments, kGreeting)),
        textChild("NextButton", NextButtonText, label(11)),
    };
    bindChildren(&gameObject(), children);
}

void Temple::bindResulectPanel(engine::GameObject& panel) {
    const int lang = language();
    ResulectPanel = &panel;
    // Lets the slot loop write the four separate fee fields by index.
    int* fees[] = {&resurrection_fee0, &resurrection_fee1, &resurrection_fee2, &resurrection_fee3};
    for (std::size_t i = 0; i < panel.childCount(); ++i) {
        engine::GameObject* child = panel.child(i);
        if (child->name() == "ResulectPanelText") {
            ResulectPanelText = textOn(child);
            setText(ResulectPanelText, DataName::getComment(lang, kPriestComments, kWhoRevives));
        }
        // Matches the child by its full name: slot 2 looks for "Resulect02" and first shows "02".
        // A known member replaces that with the name and, on the next line, the fee for the
        // present level.
        for (int slot = 0; slot < 4; ++slot) {
            if (child->name() != "Resulect" + slotNumber(slot)) continue;
            ResulectButtons[slot] = child;
            ResulectTexts[slot] = textIn(child);
            setText(ResulectTexts[slot], slotNumber(slot));
            if (const Player* p = member(slot)) {
                *fees[slot] = FunctionScript::getResurrectionFee(p->chara.LEVEL);
                setText(ResulectTexts[slot], p->chara.chara_name + DataName::KAIGYOU +
                                                 amountText(*fees[slot], DataName::getLabel(lang, 2, 33)));
            }
        }
    }
    // Hidden only after binding, so the first call of openResulectPanel shows it.
    setShown(&panel, false);
}

void Temple::bindCallValharaPanel(engine::GameObject& panel) {
    const int lang = language();
    CallValharaPanel = &panel;
    // The price text is fixed here, while the second text starts empty because the gauge and coins
    // can change; openCallValharaPanel fills it on each opening.
    const std::vector<ChildBinding> children = {
        textChild("CallValharaPanelText", CallValharaPanelText,
                  DataName::getComment(lang, kPriestComments, kCallPriceBefore) +
                      std::to_string(DataConst::valhara_call_coin) +
                      DataName::getComment(lang, kPriestComments, kCallPriceAfter)),
        textChild("CallValharaPanelText2", CallValharaPanelText2, std::string()),
        buttonChild("CallYes", CallYes, CallYesText, DataName::getLabel(lang, 2, 192)),
        buttonChild("CallNo", CallNo, CallNoText, DataName::getLabel(lang, 2, 108)),
    };
    bindChildren(&panel, children);
    setShown(&panel, false);
}

void Temple::bindNameChangePanel(engine::GameObject& panel) {
    const int lang = language();
    NameChangePanel = &panel;
    for (std::size_t i = 0; i < panel.childCount(); ++i) {
        engine::GameObject* child = panel.child(i);
        const std::string& name = child->name();
        if (name == "NameChangePanelText") {
            NameChangePanelText = textOn(child);
            setPanelText(DataName::getComment(lang, kPriestComments, kWhoRenames));
        } else if (name == "NameChange99") {
            NameChange99 = child;
            NameChange99Text = textIn(child);
            setText(NameChange99Text, "99");
            // The "99" stays only when there is no DataObject to give the fairy's name.
            if (DO) setText(NameChange99Text, DO->Supporter_name);
        } else if (name == "NameChangeField") {
            // The image is on the child itself and the input may sit below it. Later the image's
            // object is what gets shown or hidden for the whole field.
            NameChangeFieldImage = child->getComponent<engine::Image>();
            NameChangeFieldInput = child->getComponentInChildren<engine::InputField>();
        } else if (name == "NameChangeButton") {
            NameChangeButton = child;
            NameChangeButtonText = textIn(child);
            setText(NameChangeButtonText, DataName::getLabel(lang, 2, 107));
        } else if (name == "NameChangeCancelButton") {
            NameChangeCancelButton = child;
            NameChangeCancelButtonText = textIn(child);
            setText(NameChangeCancelButtonText, DataName::getLabel(lang, 2, 108));
        }
        for (int slot = 0; slot < 4; ++slot) {
            if (name != "NameChange" + slotNumber(slot)) continue;
            NameChangeButtons[slot] = child;
            NameChangeTexts[slot] = textIn(child);
            setText(NameChangeTexts[slot], slotNumber(slot));
            if (const Player* p = member(slot)) setText(NameChangeTexts[slot], p->chara.chara_name);
        }
    }
    setShown(&panel, false);
}

void Temple::setComment(const std::string& comment) { setText(BottomPanelText, comment); }

void Temple::priestSays(int entry) { setComment(keeperTalk(language(), kPriestComments, entry)); }

void Temple::setPanelText(const std::string& text) { setText(NameChangePanelText, text); }

// --- resurrection -------------------------------------------------------------

void Temple::openResulectPanel() {
    // The same call opens and closes the panel; closing leaves the texts and colours as they are.
    if (isShown(ResulectPanel)) {
        setShown(ResulectPanel, false);
        return;
    }
    setShown(ResulectPanel, true);
    MemberOnOff();
}

void Temple::MemberOnOff() {
    // All texts go back to white first, so a member revived since the last pass loses the red.
    for (engine::Text* text : ResulectTexts) setColor(text, Colors::White);
    if (!DO) return;
    for (int slot = 0; slot < 4; ++slot) {
        const Player* p = member(slot);
        // Hides and never shows again: the texts and fees were set at start.
        if (!p) {
            setShown(ResulectButtons[slot], false);
        } else if (p->chara.HP < 1) {
            setColor(ResulectTexts[slot], Colors::Red);
        }
    }
}

void Temple::resurrection(int sort_id) {
    Player* p = member(sort_id);
    if (!p || !DO || !TO || !DS) return;
    // Checked before the fee, so asking for a living member costs nothing and leaves
    // resurrection_fee unchanged.
    if (p->chara.HP >= 1) {
        priestSays(kAlive);
        return;
    }
    // Worked out anew from the current level; the fee on the button dates from start.
    resurrection_fee = FunctionScript::getResurrectionFee(p->chara.LEVEL);
    if (DO->gold < resurrection_fee) {
        priestSays(kFeeShort);
        return;
    }
    // The undo record must be made before the gold and the member change, or a failed save would
    // have no earlier state to restore.
    ServiceUndo undo(DO.get(), {p});
    // Opened before the first save so the steps below succeed or fail together; the outcome is
    // known only from commit().
    DataSave::Batch batch = DS->batch();
    DO->gold -= resurrection_fee;
    TO->partyPlayerResurrection(p->chara.player_id);
    // The revived state has to reach the saved status before Save() runs.
    TO->partyPlayerSaveInStatus();
    DS->Save();
    if (!batch.commit()) {
        undo.restore();
        setComment(keeperSaveFailed(language(), kPriestComments));
        return;
    }
    priestSays(kRevived);
    redrawPartyPanel(game());
    playEffectRow(kRevivalEffect);
    // Redrawn after the commit, so the revived member's text turns from red to white.
    MemberOnOff();
}

// --- the offering -------------------------------------------------------------

void Temple::applySet() {
    if (!DO) return;
    const int lang = language();
    // With no wipe-out to atone for, the prayer is free: nothing is charged or saved, but the
    // effect still plays.
    if (DO->wipeout_num < 1) {
        setComment(DataName::getComment(lang, kPriestComments, kPrayed));
        playEffectRow(kRevivalEffect);
        return;
    }
    if (DO->gold < kOfferingPrice) {
        setComment(DataName::getComment(lang, kPriestComments, kOfferingShort));
        return;
    }
    // Taken before both changes. With 250 gold and 3 wipe-outs the offering leaves 150 and 2, and
    // a failed save brings back 250 and 3.
    ServiceUndo undo(DO.get());
    DO->gold -= kOfferingPrice;
    DO->wipeout_num -= 1;
    // A missing DataSave counts as a failed save, so the payment is undone in that case too.
    if (!DS || !DS->Save()) {
        undo.restore();
        setComment(keeperSaveFailed(lang, kPriestComments));
        return;
    }
    setComment(DataName::getComment(lang, kPriestComments, kOffered));
    redrawPartyPanel(game());
    playEffectRow(kRevivalEffect);
}

// --- the Valhalla call -----------------------------------------------------------

int Temple::fillRate() const { return DO ? valhallaFillRate(DO->valhara_out) : 0; }

void Temple::openCallValharaPanel() {
    if (isShown(CallValharaPanel)) {
        setShown(CallValharaPanel, false);
        return;
    }
    const int lang = language();
    // Built afresh on each opening. At half a gauge with 250 coins it shows the rate text with
    // "50%", then a second line with the coin label and 250.
    setText(CallValharaPanelText2, DataName::getComment(lang, kPriestComments, kFillRateBefore) +
                                       std::to_string(fillRate()) + "%" + DataName::KAIGYOU +
                                       DataName::getLabel(lang, 2, 176) + std::to_string(DO ? DO->coin : 0));
    setShown(CallValharaPanel, true);
}

void Temple::callValhara() {
    if (!DO) return;
    const int lang = language();
    // A full gauge is refused before the coins are looked at, so the call cannot be paid for twice
    // while it stays full.
    if (DO->valhara_out >= DataConst::valhara_out_num) {
        setComment(DataName::getComment(lang, kPriestComments, kValhallaThere));
        playEffectRow(kRevivalEffect);
        return;
    }
    if (DO->coin < DataConst::valhara_call_coin) {
        setComment(DataName::getComment(lang, kPriestComments, kCoinsShort));
        return;
    }
    ServiceUndo undo(DO.get());
    DO->coin -= DataConst::valhara_call_coin;
    // Adds a full gauge to the present amount, so a gauge at 40% ends at 140%. The rest above full
    // is kept, though the panel shows at most 100.
    DO->valhara_out += DataConst::valhara_out_num;
    if (!DS || !DS->Save()) {
        undo.restore();
        setComment(keeperSaveFailed(lang, kPriestComments));
        return;
    }
    setComment(DataName::getComment(lang, kPriestComments, kValhallaCalled));
    redrawPartyPanel(game());
    playEffectRow(kRevivalEffect);
    // This is a toggle: with the panel still open from the confirmation, it closes it. After a
    // refusal or a failed save the panel stays as it was.
    openCallValharaPanel();
}

// --- renaming -----------------------------------------------------------------

void Temple::openNameChangePanel() {
    if (isShown(NameChangePanel)) {
        setShown(NameChangePanel, false);
        return;
    }
    setShown(NameChangePanel, true);
    // Each opening starts at the choice of whom to rename, even if the panel was closed in the
    // middle of typing.
    NameChangeMemberOnOff();
}

void Temple::NameChangeMemberOnOff() {
    // All slots are shown before the empty ones are hidden further down, because nameChangeOFF
    // hides every button and this method must bring them back.
    for (int slot = 0; slot < 4; ++slot) {
        setColor(NameChangeTexts[slot], Colors::White);
        setShown(NameChangeButtons[slot], true);
    }
    setColor(NameChange99Text, Colors::White);
    setShown(NameChange99, true);
    setShown(NameChangeFieldImage ? &NameChangeFieldImage->gameObject() : nullptr, false);
    setShown(NameChangeButton, false);
    setShown(NameChangeCancelButton, false);
    // Clears the typed text so it cannot carry over to the next pick.
    if (NameChangeFieldInput) NameChangeFieldInput->setText(std::string());
    for (int slot = 0; slot < 4; ++slot) {
        if (const Player* p = member(slot)) {
            setText(NameChangeTexts[slot], p->chara.chara_name);
        } else {
            setShown(NameChangeButtons[slot], false);
        }
    }
    if (DO) setText(NameChange99Text, DO->Supporter_name);
}

// Serves both the prefilled input and the check for an unchanged name, so the two agree on what
// the old name is.
std::string Temple::currentName() const {
    if (!DO) return std::string();
    if (change_player_id == kFairyPick) return DO->Supporter_name;
    // The pick indexes the roster and not the party, so it is bounded by the player count.
    if (!TO || change_player_id < 0 || change_player_id >= DataConst::max_player_num) return std::string();
    const Player* p = TO->players[static_cast<std::size_t>(change_player_id)].get();
    return p ? p->chara.chara_name : std::string();
}

void Temple::changeNameSet(int sort_id) {
    if (!DO) return;
    if (sort_id == kFairyPick) {
        change_player_id = kFairyPick;
    } else {
        // Turns a party slot into a roster id: with Party_List {4, 7}, slot 1 stores 7. A slot
        // outside the list stores -1, which changeName turns away.
        const bool in_party = sort_id >= 0 && sort_id < static_cast<int>(DO->Party_List.size());
        change_player_id = in_party ? DO->Party_List[static_cast<std::size_t>(sort_id)] : -1;
        // An empty slot leaves the choice on screen; the input opens only for a named member.
        if (!member(sort_id)) return;
    }
    // Needs change_player_id to be set already, as currentName() reads it. The player starts from
    // the old name.
    if (NameChangeFieldInput) NameChangeFieldInput->setText(currentName());
    // Must run before the next line, because it sets the prompt asking whom to rename, which the
    // prompt for the new name then replaces.
    nameChangeOFF();
    setPanelText(DataName::getComment(language(), kPriestComments, kWhatName));
}

// The reverse of NameChangeMemberOnOff: the choice buttons go and the field with its two buttons
// appears.
void Temple::nameChangeOFF() {
    for (engine::GameObject* button : NameChangeButtons) setShown(button, false);
    setShown(NameChange99, false);
    setShown(NameChangeFieldImage ? &NameChangeFieldImage->gameObject() : nullptr, true);
    setShown(NameChangeButton, true);
    setShown(NameChangeCancelButton, true);
    setPanelText(DataName::getComment(language(), kPriestComments, kWhoRenames));
}

void Temple::changeName() {
    if (!DO || !TO || !DS) return;
    const int lang = language();
    const std::string name = NameChangeFieldInput ? NameChangeFieldInput->text : std::string();
    // An empty name is refused before anything changes, and the input stays open for another try.
    // An empty name also marks an unnamed member further down.
    if (name.empty()) {
        setPanelText(DataName::getComment(lang, kPriestComments, kNameEmpty));
        return;
    }
    // Stays null for the fairy, and that is how the later steps tell the two cases apart.
    Player* renamed = nullptr;
    if (change_player_id != kFairyPick) {
        if (change_player_id < 0 || change_player_id >= DataConst::max_player_num) return;
        renamed = TO->players[static_cast<std::size_t>(change_player_id)].get();
        // A pick whose member has gone (or was never named) renames nobody.
        if (!renamed || renamed->chara.chara_name.empty()) return;
    }
    // Compared with the name still stored, so confirming the prefilled text unchanged writes
    // nothing.
    if (name == currentName()) {
        setPanelText(DataName::getComment(lang, kPriestComments, kNameSame));
        return;
    }
    // Both the undo record and the batch come before the new name is stored, so a failed commit
    // can bring the old one back.
    ServiceUndo undo(DO.get(), {renamed});
    DataSave::Batch batch = DS->batch();
    if (renamed) {
        renamed->chara.chara_name = name;
        // Flags the member's status for a refresh along with the name.
        renamed->REFRESH_STATUS = true;
        renamed->chara.save();
    } else {
        DO->Supporter_name = name;
        DS->Save();
    }
    // Runs for the fairy as well as for a member, still inside the batch, so the commit below
    // covers every write made here.
    TO->partyPlayerSaveInStatus();
    DS->Save();
    if (!batch.commit()) {
        undo.restore();
        setPanelText(StoreTexts::saveFailed(lang));
        return;
    }
    redrawPartyPanel(game());
    setPanelText(DataName::getComment(lang, kPriestComments, kRenamed));
    playEffectRow(kRevivalEffect);
    // Returns to the choice with the new name on its button and the input cleared.
    NameChangeMemberOnOff();
}

// Drops the typed text and saves nothing. change_player_id keeps its value until the next pick
// overwrites it.
void Temple::changeCancelName() {
    setPanelText(DataName::getComment(language(), kPriestComments, kWhoRenames));
    NameChangeMemberOnOff();
}

// Registers the methods under text names. A renamed method needs its string kept, or whatever
// looks it up by that name will no longer find it.
void Temple::describe(engine::TypeBuilder<Temple>& t) {
    t.method("openResulectPanel", &Temple::openResulectPanel)
        .method("MemberOnOff", &Temple::MemberOnOff)
        .method("resurrection", &Temple::resurrection)
        .method("applySet", &Temple::applySet)
        .method("openCallValharaPanel", &Temple::openCallValharaPanel)
        .method("callValhara", &Temple::callValhara)
        .method("openNameChangePanel", &Temple::openNameChangePanel)
        .method("NameChangeMemberOnOff", &Temple::NameChangeMemberOnOff)
        .method("changeNameSet", &Temple::changeNameSet)
        .method("nameChangeOFF", &Temple::nameChangeOFF)
        .method("changeName", &Temple::changeName)
        .method("changeCancelName", &Temple::changeCancelName)
        .method("setComment", &Temple::setComment);
}
