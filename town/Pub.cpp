/*
 * Runs the pub scene: it looks up the shared services, binds the screen's children, answers the
 * talk buttons and carries out recruiting. Binding comes last in start() because the panels read
 * the roster, the party and the story step through those services. Recruiting takes two steps that
 * share temp_name, temp_lv and temp_job_id: searchMember draws a candidate into them, and
 * createMember writes it into a roster slot and stores it. A slot counts as taken when its
 * character has a name, and the roster look-ups defined here also serve the party change and
 * dismissal panels.
 */
#include "town/Pub.h"

#include <algorithm>
#include <vector>

#include "battle/Player.h"
#include "core/CharacterObject.h"
#include "core/DataConst.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/DataSystem.h"
#include "core/FacilityScreen.h"
#include "core/FunctionScript.h"
#include "core/ScreenWidgets.h"
#include "core/TempObject.h"
#include "engine/Random.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "screens/PartyMembers.h"
#include "tables/rules/DataJob.h"
#include "tables/text/DataName.h"

namespace {

// The comment group handed to keeperSaveFailed; it is the same group as entry 0 of kTalkGroups, so
// the two belong together.
constexpr int kKeeperComments = 3;
// The comment groups of the talk buttons 0..3: the keeper and three patrons.
constexpr std::array<int, 4> kTalkGroups = {3, 20, 21, 29};
constexpr int kRecruitEffect = 25;
// Values of DO->game_point around the first visit. Only an exact 1 is moved to 2, so a later visit
// cannot set the story back.
constexpr int kStoryBeforePub = 1;
constexpr int kStoryAfterPub = 2;

// The candidate's card: name, level and job, each a label, the full-width
// colon and the value, one to a line.
std::string recruitCard(int lang, const std::string& name, int level, int job_id) {
    // Column 2 of the job data is the text put on screen; createMember reads column 6 of the same
    // row for job_code.
    const std::string colon = "：";
    return DataName::getLabel(lang, 2, 10) + colon + name + DataName::KAIGYOU +
           DataName::getLabel(lang, 2, 7) + colon + std::to_string(level) + DataName::KAIGYOU +
           DataName::getLabel(lang, 2, 20) + colon + DataJob::getJobData(lang, job_id)[2];
}

}  // namespace

int Pub::language() const { return languageOf(DSYS.get()); }

void Pub::start() {
    engine::Game& g = game();
    DSYS = g.find<DataSystem>();
    DO = g.find<DataObject>();
    TO = g.find<TempObject>();
    // The roster is prepared before bindScreen, since the panels fill in their counts and member
    // lines while they are being bound.
    if (TO) TO->setTempPlayers(1);
    DS = g.find<DataSave>();
    CO = g.find<CharacterObject>();
    playTitledMusic("Pub");
    bindScreen();
}

void Pub::bindScreen() {
    const int lang = language();
    const auto pubLabel = [lang](int n) { return DataName::getLabel(lang, 6, n); };
    const std::vector<ChildBinding> children = {
        titlePanelChild(TopPanel, Title, DataName::getLabel(lang, 5, 12)),
        {"BottomPanel",
         [this](engine::GameObject& panel) {
             // The text is bound before the greeting because osanCommnet writes through
             // BottomPanelText. The greeting also uses up position 1 of slot 0, so the keeper's
             // talk button carries on from there.
             BottomPanel = &panel;
             BottomPanelText = childText(&panel, "Comment");
             osanCommnet(0);
             if (DO && DO->game_point == kStoryBeforePub) DO->game_point = kStoryAfterPub;
         }},
        textChild("NextButton", NextButtonText, DataName::getLabel(lang, 2, 11)),
        textChild("PartySRHButton", PartySRHButtonText, pubLabel(2)),
        textChild("PartyChangeButton", PartyChangeButtonText, pubLabel(23)),
        textChild("PartyDLTButton", PartyDLTButtonText, pubLabel(24)),
        textChild("Talk00Button", Talk00ButtonText, pubLabel(25)),
        textChild("Talk01Button", Talk01ButtonText, pubLabel(26)),
        textChild("Talk02Button", Talk02ButtonText, pubLabel(27)),
        textChild("Talk03Button", Talk03ButtonText, pubLabel(28)),
        {"PartySearchPanel", [this](engine::GameObject& panel) { bindSearchPanel(panel); }},
        {"PartyChangePanel", [this](engine::GameObject& panel) { bindChangePanel(panel); }},
        {"PartyBreakUpPanel", [this](engine::GameObject& panel) { bindBreakUpPanel(panel); }},
    };
    bindChildren(&gameObject(), children);
}

// --- talk -------------------------------------------------------------------

void Pub::osanCommnet(int ossan_id) {
    const int lang = language();
    // Ids 0 to 3 have a group of their own. Another id falls back to group 0 but still keeps a
    // separate position if it lies within 0 to 98.
    const bool talk_button = ossan_id >= 0 && ossan_id < static_cast<int>(kTalkGroups.size());
    const int group = talk_button ? kTalkGroups[static_cast<std::size_t>(ossan_id)] : 0;
    const int n = DataName::getCommentNum(lang, group);
    int position = 1;
    // An id from the scene data outside the positions has none to keep.
    if (ossan_id >= 0 && ossan_id < kTalkSlots) {
        int& kept = ossan_comment_id[static_cast<std::size_t>(ossan_id)];
        // Positions run from 1 to n - 1 and then wrap, because entry 0 is the fixed opening. With
        // n = 4, successive calls give 1, 2, 3, 1. The initial zero leads to 1, and a group of
        // fewer than three entries stays at 1.
        kept = kept != 0 && kept < n - 1 ? kept + 1 : 1;
        position = kept;
    }
    setComment(DataName::getComment(lang, group, 0) + DataName::getRandomComment(lang, group, position));
}

void Pub::setComment(const std::string& comment) { setText(BottomPanelText, comment); }

// --- shared look-ups ----------------------------------------------------------

Player* Pub::namedMember(int n) const {
    // Null covers three cases alike: no TempObject, no live member for the id, and a member whose
    // name is empty, which is a free slot.
    if (!TO) return nullptr;
    Player* member = rosterMember(*TO, n);
    return member && !member->chara.chara_name.empty() ? member : nullptr;
}

// Free places in Party_List hold -1, so the test is meaningful for real roster ids only. Without a
// DataObject nobody is in the party.
bool Pub::inParty(int n) const {
    return DO && std::find(DO->Party_List.begin(), DO->Party_List.end(), n) != DO->Party_List.end();
}

std::string Pub::rosterCount() const {
    return std::to_string(CO ? CO->getCharacterNum() : 0) + DataName::SLASH +
           std::to_string(DataConst::max_player_num);
}

// The party tag is tested apart from the name, so it follows whatever the line holds so far.
// setPartyMember relies on this by rebuilding the lines after each change.
std::string Pub::rosterLine(int n) const {
    const int lang = language();
    std::string line = DataName::getLabel(lang, 2, 15) + std::to_string(n);
    if (const Player* member = namedMember(n)) {
        const Character& c = member->chara;
        line += DataName::SPACE1 + c.chara_name + DataName::SPACE1 + DataName::getLabel(lang, 2, 7) +
                std::to_string(c.LEVEL) + DataName::SPACE1 + DataJob::getJobData(lang, c.job_id)[2];
    }
    if (inParty(n)) line += DataName::getLabel(lang, 6, 19);
    return line;
}

// --- recruiting ---------------------------------------------------------------

void Pub::bindSearchPanel(engine::GameObject& panel) {
    const int lang = language();
    const auto pubLabel = [lang](int n) { return DataName::getLabel(lang, 6, n); };
    PartySearchPanel = &panel;
    const std::vector<ChildBinding> children = {
        textChild("Comment", Comment, pubLabel(0)),
        textChild("MemberNum", MemberNum, rosterCount()),
        textChild("NameLabel", NameLabel, pubLabel(1)),
        {"NameInput",
         [this](engine::GameObject& field) {
             NameInput = &field;
             NameInputText = field.getComponentInChildren<engine::InputField>();
         }},
        buttonChild("SearchButton", SearchButton, SearchButtonText, pubLabel(2)),
        textChild("SearchResult", SearchResult, pubLabel(3)),
        textChild("SearchInfo", SearchInfo, std::string()),
        textChild("CharaComment", CharaComment, std::string()),
        buttonChild("CreateButton", CreateButton, CreateButtonText, pubLabel(4)),
        buttonChild("CloseButton", CloseButton, CloseButtonText, pubLabel(5)),
    };
    // The children are bound first, since the reset below writes to the widgets they fill in. The
    // panel is then hidden until openPartySearchPanel.
    bindChildren(&panel, children);
    initPartySearchPanel();
    setShown(&panel, false);
}

// The reset runs on opening as well as on closing, so the count includes changes made in the
// dismissal panel meanwhile.
void Pub::openPartySearchPanel() {
    setShown(PartySearchPanel, true);
    initPartySearchPanel();
}

void Pub::closePartySearchPanel() {
    setShown(PartySearchPanel, false);
    initPartySearchPanel();
}

// Returns the panel to its first step, with the search button shown and the candidate's card, name
// field and create button hidden. A candidate not yet created is dropped from view but was never
// in the roster.
void Pub::initPartySearchPanel() {
    setText(MemberNum, rosterCount());
    setShown(SearchButton, true);
    showText(SearchResult, false);
    setText(SearchResult, DataName::getLabel(language(), 6, 3));
    showText(SearchInfo, false);
    setText(SearchInfo, std::string());
    setShown(CreateButton, false);
    showText(CharaComment, false);
    showText(NameLabel, false);
    if (NameInputText) NameInputText->setText(std::string());
    setShown(NameInput, false);
}

void Pub::searchMember() {
    const int lang = language();
    showText(SearchResult, true);
    // A missing CharacterObject is treated as a full roster. The search button stays shown, and no
    // candidate is drawn.
    if (!CO || CO->getCharacterNum() >= DataConst::max_player_num) {
        setText(SearchResult, DataName::getLabel(lang, 6, 9));
        return;
    }
    showText(SearchInfo, true);
    const int names = DataName::getLabelNum(lang, 7);
    // An empty name group skips the random draw and asks for entry 0, so range is not called with
    // an empty span.
    temp_name = DataName::getLabel(lang, 7, names > 0 ? engine::Random::game().range(0, names) : 0);
    temp_lv = 1;
    temp_job_id = engine::Random::game().range(0, 4);
    setText(SearchInfo, recruitCard(lang, temp_name, temp_lv, temp_job_id));
    setShown(CreateButton, true);
    setText(CharaComment, std::string());
    showText(CharaComment, false);
    showText(NameLabel, true);
    setShown(NameInput, true);
    // The drawn name is only a suggestion: the player may edit the field, and createMember takes
    // what it holds then.
    if (NameInputText) NameInputText->setText(temp_name);
    // One candidate per search: the button returns only when initPartySearchPanel runs.
    setShown(SearchButton, false);
}

void Pub::createMember() {
    const int lang = language();
    // An empty name would leave the slot looking free to namedMember, so it is refused before a
    // slot is requested. The panel stays as it is for another try.
    if (!NameInputText || NameInputText->text.empty()) {
        setText(NameLabel, DataName::getLabel(lang, 6, 7));
        return;
    }
    if (!CO || !TO || !DO || !DS) return;
    temp_name = NameInputText->text;
    // A full roster (the search refuses it first) has no slot to fill.
    const int slot = CO->setCharacterMin(temp_name);
    if (slot < 0) {
        setText(SearchResult, DataName::getLabel(lang, 6, 9));
        return;
    }
    TO->setTempPlayers(1);
    Player* recruit = rosterMember(*TO, slot);
    if (!recruit) return;
    bool stored = false;
    {
        // The character is saved inside a batch, and only commit tells whether the record reached
        // the store.
        DataSave::Batch batch = DS->batch();
        Character& c = recruit->chara;
        // init_save comes first so that it cannot wipe the values set below. Name, level and job
        // precede setStatus and initHPMP, which therefore work on the recruit's own data.
        c.init_save();
        c.chara_name = temp_name;
        c.LEVEL = temp_lv;
        c.job_id = temp_job_id;
        c.setStatus(DO.get());
        c.initHPMP();
        c.save();
        stored = batch.commit();
    }
    // From here to setPartyReOrg the steps run whether or not the commit succeeded, because the
    // recruit is in the roster in memory either way.
    recruit->job_code = DataJob::getJobData(lang, temp_job_id)[6];
    recruit->REFRESH_STATUS = true;
    showText(SearchInfo, false);
    setShown(CreateButton, false);
    showText(NameLabel, false);
    setShown(NameInput, false);
    setText(MemberNum, rosterCount());
    FunctionScript::setPartyReOrg(*DO);
    if (!stored) {
        // The recruit stays with the party in memory; the next save of the
        // roster stores it.
        showText(SearchResult, false);
        setComment(keeperSaveFailed(lang, kKeeperComments));
        return;
    }
    setText(SearchResult, DataName::getLabel(lang, 6, 21));
    setText(CharaComment, temp_name + DataName::KAIGYOU + DataName::getRandomLabel(lang, 6, 8));
    showText(CharaComment, true);
    playEffectRow(kRecruitEffect);
}

// The strings are the names under which the methods are registered, odd spellings included, so
// renaming a C++ method should leave its string alone. The button on/off helpers are internal and
// are not registered.
void Pub::describe(engine::TypeBuilder<Pub>& t) {
    t.method("osanCommnet", &Pub::osanCommnet)
        .method("setComment", &Pub::setComment)
        .method("openPartySearchPanel", &Pub::openPartySearchPanel)
        .method("closePartySearchPanel", &Pub::closePartySearchPanel)
        .method("initPartySearchPanel", &Pub::initPartySearchPanel)
        .method("searchMember", &Pub::searchMember)
        .method("createMember", &Pub::createMember)
        .method("openPartyChangePanel", &Pub::openPartyChangePanel)
        .method("closePartyChangePanel", &Pub::closePartyChangePanel)
        .method("initPartyChangePanel", &Pub::initPartyChangePanel)
        .method("setPartyMember", &Pub::setPartyMember)
        .method("setPartyMemberAdded", &Pub::setPartyMemberAdded)
        .method("openPartyBreakUpPanel", &Pub::openPartyBreakUpPanel)
        .method("closePartyBreakUpPanel", &Pub::closePartyBreakUpPanel)
        .method("initPartyBreakUpPanel", &Pub::initPartyBreakUpPanel)
        .method("breakSetMember", &Pub::breakSetMember)
        .method("breakMember", &Pub::breakMember)
        .method("breakCancel", &Pub::breakCancel);
}
