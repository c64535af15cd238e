/*
 * Runs the screen side of the cloud panels: it finds the shared game objects, ties the scene's
 * children to fields with texts in the player's language, and opens, resets and closes the three
 * panels. start comes first, because the handlers work through the references and widgets it sets.
 * Remarks share one comment line, where a later one replaces an earlier one, so the order of calls
 * decides what the player reads. The load panel keeps its progress in save_b_count and get_data,
 * which opening the panel resets and CloudYes advances.
 */
#include "online/Cloud.h"

#include <vector>

#include "battle/Player.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/DataSystem.h"
#include "core/FacilityScreen.h"
#include "core/ScreenWidgets.h"
#include "core/TempObject.h"
#include "engine/Random.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "tables/text/DataName.h"
#include "tables/text/StoreTexts.h"

namespace {

// Entry 0 of this group is a fixed opening; the entries from 1 on are the notes that
// defaultCommnetSet picks from.
constexpr int kNotesComments = 9;
constexpr int kCloudComments = 24;

std::string cloudComment(int lang, int entry) { return DataName::getComment(lang, kCloudComments, entry); }

// Shared by the main screen and the save panel, so both show the account in the same form.
std::string idLine(int lang, int www_user_id) {
    return DataName::getLabel(lang, 2, 170) + std::to_string(www_user_id);
}
std::string nameLine(int lang, const std::string& www_user_name) {
    return DataName::getLabel(lang, 2, 171) + www_user_name;
}

// A field that was not bound is skipped, so a panel can be reset even when one of its inputs is
// missing.
void clearInput(engine::InputField* field) {
    if (field) field->setText(std::string());
}

}  // namespace

int Cloud::language() const { return languageOf(DSYS.get()); }

// The lookups come first because binding takes the language from DSYS and the account texts from
// DO. Each of them may find nothing, so later uses check for null.
void Cloud::start() {
    engine::Game& g = game();
    DSYS = g.find<DataSystem>();
    DO = g.find<DataObject>();
    TO = g.find<TempObject>();
    DS = g.find<DataSave>();
    if (TO) {
        // The roster is set up for one player before its slot 0 is read. chara0 stays null when
        // there is no TempObject or the slot is empty.
        TO->setTempPlayers(1);
        if (Player* hero = TO->players[0].get()) chara0 = &hero->chara;
    }
    playTitledMusic("Prologue");
    bindScreen();
    // Set before the load remark is looked at, so that a pending remark replaces the ordinary note
    // instead of being overwritten by it.
    defaultCommnetSet();
    // A cloud load reloads the screen; the fresh one tells how the load went.
    if (TO && TO->cloud_load_remark != CloudLoadRemark::None) {
        // Copied and cleared before it is shown, so the same load is not reported again the next
        // time this screen starts.
        const CloudLoadRemark remark = TO->cloud_load_remark;
        TO->cloud_load_remark = CloudLoadRemark::None;
        if (remark == CloudLoadRemark::SaveFailed) {
            setComment(fairySaveFailed(DO.get(), language()));
        } else {
            // Every remark other than None and SaveFailed ends here.
            fairySays(15);
        }
    }
}

void Cloud::bindScreen() {
    const int lang = language();
    const auto label = [lang](int group, int n) { return DataName::getLabel(lang, group, n); };
    std::string id_line = label(2, 170);
    std::string name_line = label(2, 171);
    // The id is added only from 1 upwards: with id 42 the line is the label followed by 42, while
    // a slot without an account shows the bare label.
    if (DO && DO->www_user_id >= 1) id_line += std::to_string(DO->www_user_id);
    if (DO) name_line += DO->www_user_name;
    // Cloud_ID and Cloud_Name stand ahead of PassOutPanel because bindPassOutPanel copies the
    // texts of those two widgets. Keep that order when adding entries.
    const std::vector<ChildBinding> children = {
        titlePanelChild(TopPanel, Title, label(5, 20)),
        talkPanelChild(BottomPanel, BottomPanelText, std::string()),
        textChild("Cloud_ID", Cloud_ID, id_line),
        textChild("Cloud_Name", Cloud_Name, name_line),
        {"AddRankingPanel", [this](engine::GameObject& panel) { bindAddRankingPanel(panel); }},
        buttonChild("OpenAddRanking", OpenAddRanking, OpenAddRankingText, label(2, 168)),
        buttonChild("Ranking", Ranking, RankingText, label(2, 169)),
        buttonChild("Ranking1", Ranking1, Ranking1Text, label(2, 184)),
        textChild("NextButton", NextButtonText, label(2, 11)),
        buttonChild("CloudSave", CloudSave, CloudSaveT, label(16, 0)),
        buttonChild("CloudLoad", CloudLoad, CloudLoadT, label(16, 1)),
        {"PassOutPanel", [this](engine::GameObject& panel) { bindPassOutPanel(panel); }},
        {"PassInputPanel", [this](engine::GameObject& panel) { bindPassInputPanel(panel); }},
    };
    // The three panel entries bind their own children in turn, so a child's name is given next to
    // the panel it belongs to.
    bindChildren(&gameObject(), children);
}

void Cloud::bindAddRankingPanel(engine::GameObject& panel) {
    const int lang = language();
    AddRankingPanel = &panel;
    const std::vector<ChildBinding> children = {
        textChild("AddRankingPanelText", AddRankingPanelText, cloudComment(lang, 0)),
        inputChild("WWWUserName", WWWUserNameInput, DO ? DO->www_user_name : std::string()),
        buttonChild("AddRanking", AddRanking, AddRankingText, DataName::getLabel(lang, 2, 168)),
        buttonChild("CloseButton", CloseButton, CloseButtonT, DataName::getLabel(lang, 2, 19)),
    };
    bindChildren(&panel, children);
    // The panel starts hidden; openRankingPanel relies on this, since it takes a showing panel as
    // a request to close.
    setShown(&panel, false);
}

void Cloud::bindPassOutPanel(engine::GameObject& panel) {
    const int lang = language();
    PassOutPanel = &panel;
    // The id and name are only first values, empty when the main lines were not bound.
    // setCloudSaveDispInit writes them again from DO whenever the panel opens.
    const std::vector<ChildBinding> children = {
        textChild("Save_Cloud_ID", Save_Cloud_ID, Cloud_ID ? Cloud_ID->text : std::string()),
        textChild("Save_Cloud_Name", Save_Cloud_Name, Cloud_Name ? Cloud_Name->text : std::string()),
        textChild("Save_Cloud_PASS", Save_Cloud_PASS, DataName::getLabel(lang, 2, 178)),
        inputChild("Save_Cloud_PASS_Input", Save_Cloud_PASS_Input, std::string()),
        buttonChild("SaveCloudButton", SaveCloudButton, SaveCloudButtonT, DataName::getLabel(lang, 16, 0)),
        textChild("Text", PassOutPanelText, std::string()),
    };
    bindChildren(&panel, children);
    setShown(&panel, false);
}

void Cloud::bindPassInputPanel(engine::GameObject& panel) {
    const int lang = language();
    PassInputPanel = &panel;
    // The panel's plain "InputField" is never read; it is only emptied.
    engine::InputField* unread = nullptr;
    // The Yes and No buttons are bound here with the rest, but whether they show is settled by
    // setCloudLoadDispInit each time the panel opens.
    const std::vector<ChildBinding> children = {
        textChild("Text", PassInputPanelText, DataName::getLabel(lang, 2, 143)),
        inputChild("InputField", unread, std::string()),
        textChild("Load_Cloud_ID", Load_Cloud_ID, DataName::getLabel(lang, 2, 170)),
        textChild("Load_Cloud_Name", Load_Cloud_Name, DataName::getLabel(lang, 2, 171)),
        textChild("Load_Cloud_PASS", Load_Cloud_PASS, DataName::getLabel(lang, 2, 178)),
        inputChild("Load_Cloud_ID_Input", Load_Cloud_ID_Input, std::string()),
        inputChild("Load_Cloud_Name_Input", Load_Cloud_Name_Input, std::string()),
        inputChild("Load_Cloud_PASS_Input", Load_Cloud_PASS_Input, std::string()),
        textChild("Load_Cloud_YYYMMDD", Load_Cloud_YYYMMDD, std::string()),
        textChild("Load_Cloud_Cry", Load_Cloud_Cry, std::string()),
        textChild("Load_Cloud_Gold", Load_Cloud_Gold, std::string()),
        buttonChild("LoadYesButton", LoadYesButton, LoadYesButtonT, DataName::getLabel(lang, 16, 2)),
        buttonChild("LoadNoButton", LoadNoButton, LoadNoButtonT, DataName::getLabel(lang, 16, 3)),
        buttonChild("LoadCloudButton", LoadCloudButton, LoadCloudButtonT, DataName::getLabel(lang, 16, 1)),
    };
    bindChildren(&panel, children);
    setShown(&panel, false);
}

// --- the comment line ---------------------------------------------------------

void Cloud::setComment(const std::string& comment) { setText(BottomPanelText, comment); }

// Shows the entry as it stands, while fairySays first passes it through fairyRemark together with
// the player's data.
void Cloud::says(int entry) { setComment(cloudComment(language(), entry)); }

void Cloud::fairySays(int entry) { setComment(fairyRemark(DO.get(), cloudComment(language(), entry))); }

void Cloud::defaultCommnetSet() {
    const int lang = language();
    const int entries = DataName::getCommentNum(lang, kNotesComments);
    // The draw starts at 1 so that the opening is not picked as its own note. With one entry or
    // none there is nothing to draw from, and entry 1 is asked for directly.
    const int entry = entries > 1 ? engine::Random::game().range(1, entries) : 1;
    setComment(DataName::getComment(lang, kNotesComments, 0) +
               DataName::getComment(lang, kNotesComments, entry));
}

// Widgets do not follow DO by themselves, so this has to be called after the id or name changes.
// Without DO the lines keep their old text.
void Cloud::setCloudName() {
    if (!DO) return;
    setText(Cloud_ID, idLine(language(), DO->www_user_id));
    setText(Cloud_Name, nameLine(language(), DO->www_user_name));
}

// --- the three panels ---------------------------------------------------------

void Cloud::openRankingPanel() {
    // Done before the open check, so both opening and closing put the saved name back and drop an
    // edit that was not sent.
    if (WWWUserNameInput && DO) WWWUserNameInput->setText(DO->www_user_name);
    // The same button opens and closes: on a showing panel the press hides it, restores an
    // ordinary note and goes no further.
    if (isShown(AddRankingPanel)) {
        setShown(AddRankingPanel, false);
        defaultCommnetSet();
        return;
    }
    says(21);
    setShown(AddRankingPanel, true);
    // The button has a shown state of its own, so showing the panel around it is not enough if it
    // was hidden separately.
    setShown(AddRanking, true);
}

void Cloud::addRanking() { outSaveData(0); }

void Cloud::openPassOutPanel() {
    if (isShown(PassOutPanel)) {
        setShown(PassOutPanel, false);
        defaultCommnetSet();
        return;
    }
    setShown(PassOutPanel, true);
    // Must come before setCloudSaveDispInit, which replaces this remark with entry 20 when the
    // slot has no account. In the other order the player would not see why the password field is
    // missing.
    says(18);
    setCloudSaveDispInit();
}

void Cloud::setCloudSaveDispInit() {
    if (!DO) return;
    const int lang = language();
    setText(Save_Cloud_ID, idLine(lang, DO->www_user_id));
    setText(Save_Cloud_Name, nameLine(lang, DO->www_user_name));
    setText(Save_Cloud_PASS, DataName::getLabel(lang, 2, 178));
    // Emptied on each opening, so a password typed on an earlier visit to the panel is not sent by
    // accident.
    clearInput(Save_Cloud_PASS_Input);
    setText(PassOutPanelText, std::string());
    engine::GameObject* password = Save_Cloud_PASS_Input ? &Save_Cloud_PASS_Input->gameObject() : nullptr;
    // Both an id and a name are needed for a cloud save. Id 42 with an empty name still counts as
    // no account: the password field and the save button are hidden and entry 20 is shown.
    const bool account = DO->www_user_id >= 1 && !DO->www_user_name.empty();
    setShown(password, account);
    setShown(SaveCloudButton, account);
    if (!account) fairySays(20);
}

void Cloud::openPassInputPanel() {
    if (isShown(PassInputPanel)) {
        setShown(PassInputPanel, false);
        defaultCommnetSet();
        return;
    }
    setShown(PassInputPanel, true);
    says(19);
    setCloudLoadDispInit();
}

// Takes the panel back to its first step: empty inputs, no preview, no Yes or No, and the load
// button ready for a new download.
void Cloud::setCloudLoadDispInit() {
    clearInput(Load_Cloud_ID_Input);
    clearInput(Load_Cloud_Name_Input);
    clearInput(Load_Cloud_PASS_Input);
    setText(Load_Cloud_YYYMMDD, std::string());
    setText(Load_Cloud_Cry, std::string());
    setText(Load_Cloud_Gold, std::string());
    showLoadChoice(false);
    setShown(LoadCloudButton, true);
    // Reset together with get_data, so a copy downloaded before this point can no longer be
    // confirmed.
    save_b_count = 0;
    get_data.clear();
}

void Cloud::showLoadChoice(bool shown) {
    setShown(LoadYesButton, shown);
    setShown(LoadNoButton, shown);
}

// Loading takes two presses. The first finds 0, shows the warning and sets 1; the second finds 1
// and, if a reply is held, applies it.
void Cloud::CloudYes() {
    if (save_b_count == 0) {
        fairySays(17);
        save_b_count = 1;
        return;
    }
    if (save_b_count == 1 && !get_data.empty()) {
        loadDataUpdate();
        return;
    }
    // Reached on a second press with no reply held: nothing is loaded, and the next press starts
    // again with the warning.
    save_b_count = 0;
}

// The press count and the held reply are left alone here; the next opening clears them through
// setCloudLoadDispInit.
void Cloud::CloudNo() {
    // Closes the load panel as its own button does on a showing panel.
    setShown(PassInputPanel, false);
    defaultCommnetSet();
}

// The strings are the names the methods are registered under, so they must stay as spelled,
// defaultCommnetSet included. Changing one still compiles but breaks any lookup by the old name.
void Cloud::describe(engine::TypeBuilder<Cloud>& t) {
    t.method("openRankingPanel", &Cloud::openRankingPanel)
        .method("addRanking", &Cloud::addRanking)
        .method("dispRanking", &Cloud::dispRanking)
        .method("openPassOutPanel", &Cloud::openPassOutPanel)
        .method("outSaveData", &Cloud::outSaveData)
        .method("openPassInputPanel", &Cloud::openPassInputPanel)
        .method("loadCloud", &Cloud::loadCloud)
        .method("CloudYes", &Cloud::CloudYes)
        .method("CloudNo", &Cloud::CloudNo)
        .method("defaultCommnetSet", &Cloud::defaultCommnetSet)
        .method("setCloudName", &Cloud::setCloudName);
}
