/*
 * Runs the town hub: start looks up the shared data objects, settles the story step and the debug
 * fill, then has bindScreen keep pointers to the scene's children and write their captions in the
 * player's language. The order matters: the holiday is known before the fairy picks her line, and
 * the slot is saved after the changes it has to store. Messages to the player go through
 * setComment into the bottom panel's text. The reset panel leads to initChara, which either goes
 * back to the title or restores the slot and stays.
 */
#include "town/Town.h"

#include <vector>

#include "battle/Player.h"
#include "core/DataConst.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/DataSystem.h"
#include "core/FacilityScreen.h"
#include "core/FunctionScript.h"
#include "core/SceneCotrol.h"
#include "core/ScreenWidgets.h"
#include "core/TempObject.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "tables/text/DataName.h"
#include "tables/text/StoreTexts.h"
#include "town/TownShared.h"

namespace {

constexpr int kTownLabels = 5;
constexpr int kFairyComments = 1;
constexpr int kHolidayGreetings = 30;
constexpr int kInvestPlayhouse = 8;

// The caption children of the facility buttons, by their label of group 5.
struct Caption {
    const char* child;
    // A pointer to member, so one constant table can serve any Town: bindScreen joins it to the
    // instance with this->*field.
    engine::Text* Town::*field;
    int label;
};
// Labels 0 and 8 are missing on purpose: the title and the Dojo button have binders of their own
// in bindTopPanel and bindScreen.
constexpr Caption kCaptions[] = {
    {"CastleT", &Town::CastleT, 1}, {"CloudT", &Town::CloudT, 2},   {"PubT", &Town::PubT, 3},
    {"INNT", &Town::INNT, 4},       {"LibT", &Town::LibT, 5},       {"SmithT", &Town::SmithT, 6},
    {"ParkT", &Town::ParkT, 7},     {"WeaponT", &Town::WeaponT, 9}, {"TempleT", &Town::TempleT, 10},
    {"GateT", &Town::GateT, 11},    {"GuildT", &Town::GuildT, 28},  {"SettingT", &Town::SettingT, 33},
};

}  // namespace

// Reads DSYS, so start has to look that up before any binder or message asks for the language.
int Town::language() const { return languageOf(DSYS.get()); }

void Town::start() {
    engine::Game& g = game();
    DSYS = g.find<DataSystem>();
    DO = g.find<DataObject>();
    TO = g.find<TempObject>();
    DS = g.find<DataSave>();
    // The live members belong to the scene that built them, so the town
    // builds its own before the birthdays and the hero check read them.
    if (TO) {
        TO->setTempPlayers(1);
        TO->isGAMESTAGE = false;
    }
    playTitledMusic("Town");
    g.setTimeScale(1.0f);
    // Comes before bindScreen because the story step decides the fairy's line: with the training
    // ground cleared, a step of 2 is already 3 by then, and she speaks a random line instead of
    // entry 3.
    checkGamePoint();
    setDebug();
    // Must be set before bindScreen, whose bottom panel reads it through fairyLine.
    if (DO) holiday = FunctionScript::getHoliday(*DO);
    bindScreen();
    DataSet();
    // A missing DataSave counts as a failed save. This has to follow bindScreen, since the message
    // needs BottomPanelText, and it replaces the fairy's remark.
    if (!DS || !DS->Save()) setComment(fairySaveFailed(DO.get(), language()));
    if (SceneCotrol* scene_control = g.find<SceneCotrol>()) scene_control->adShow(0);
}

void Town::checkGamePoint() {
    // The step is raised first and even without a DataSave; a visit that moves nothing makes no
    // save here.
    if (DO && raiseStoryAfterTraining(*DO) && DS) DS->Save();
}

void Town::setDebug() {
    if (!DO || !DO->isDebug) return;
    DO->gold = DataConst::max_gold;
    DO->crystal = DataConst::max_crystal;
}

// The caller must hold a live DO, as bindBottomPanel checks. Steps 0 to 2 each have a fixed entry,
// the step plus one; later steps get a random line, or a greeting from the holiday's own set when
// holiday is 0 or above.
std::string Town::fairyLine() const {
    const int lang = language();
    switch (DO->game_point) {
        case 0:
            return DataName::getComment(lang, kFairyComments, 1);
        case 1:
            return DataName::getComment(lang, kFairyComments, 2);
        case 2:
            return DataName::getComment(lang, kFairyComments, 3);
        default:
            break;
    }
    // A holiday greeting replaces the idle remark (which is drawn all the same).
    std::string line = DataName::getRandomComment(lang, kFairyComments, 4);
    if (holiday >= 0) line = DataName::getRandomComment(lang, kHolidayGreetings, holiday);
    return line;
}

void Town::bindScreen() {
    const int lang = language();
    const auto dojo = [this, lang](engine::GameObject& button) {
        Dojo = &button;
        DojoT = textIn(&button);
        setText(DojoT, DataName::getLabel(lang, kTownLabels, 8));
        // Hidden first, shown again once the playhouse is bought.
        setShown(&button, false);
        if (DO && holdsKey(DO->invest_list, kInvestPlayhouse)) setShown(&button, true);
    };
    const auto resetButton = [this, lang](engine::GameObject& button) {
        ResetButton = &button;
        setTextIn(&button, DataName::getLabel(lang, 2, 104));
    };
    std::vector<ChildBinding> children = {
        {"TopPanel", [this](engine::GameObject& panel) { bindTopPanel(panel); }},
        {"BottomPanel", [this](engine::GameObject& panel) { bindBottomPanel(panel); }},
        {"Dojo", dojo},
        {"ResetButton", resetButton},
        {"ResetPanel", [this](engine::GameObject& panel) { bindResetPanel(panel); }},
    };
    // The facility buttons, each with its caption inside.
    for (const Caption& caption : kCaptions) {
        // The row "PubT", for example, fills this->PubT and writes label 3 of the town group.
        children.push_back(textChild(caption.child, this->*caption.field,
                                     DataName::getLabel(lang, kTownLabels, caption.label)));
    }
    bindChildren(&gameObject(), children);
}

void Town::bindTopPanel(engine::GameObject& panel) {
    TopPanel = &panel;
    const int lang = language();
    const auto title = [this, lang](engine::GameObject& child) {
        Title = textOn(&child);
        std::string text = DataName::getLabel(lang, kTownLabels, 0);
        if (DO && DO->isDebug) {
            // With 12 logins and story step 3, the debug title ends in "[D]:12:3".
            text += "[D]:" + std::to_string(DO->login_num) + ":" + std::to_string(DO->game_point);
        }
        setText(Title, text);
    };
    const auto date = [this, lang](engine::GameObject& child) {
        YYYYMMDD = textOn(&child);
        if (!DO) return;
        // A running day count (a new slot's first days) becomes a date first.
        if (TO) FunctionScript::DataClearAdd(*DO, *TO);
        setText(YYYYMMDD, FunctionScript::getDateString(*DO, lang));
    };
    bindChildren(&panel, {{"Title", title}, {"YYYYMMDD", date}});
}

void Town::bindBottomPanel(engine::GameObject& panel) {
    BottomPanel = &panel;
    // Bound first, because setComment writes through this pointer, both for the remark below and
    // for a failed save later in start.
    BottomPanelText = childText(&panel, "Comment");
    // A story step below 0 leaves the remark as the scene has it.
    if (DO && DO->game_point >= 0) setComment(fairyRemark(DO.get(), fairyLine()));
}

void Town::bindResetPanel(engine::GameObject& panel) {
    ResetPanel = &panel;
    const int lang = language();
    // Only the question's text is kept in a member. The button texts are written once here, so
    // locals are enough for them.
    engine::Text* yes = nullptr;
    engine::Text* no = nullptr;
    bindChildren(&panel, {textChild("ResetPanelText", ResetPanelText, StoreTexts::resetQuestion(lang)),
                          textChild("ResetYesButton", yes, DataName::getLabel(lang, 2, 104)),
                          textChild("ResetNoButton", no, DataName::getLabel(lang, 2, 160))});
    // Starts hidden, so the first call of openResetPanel shows it.
    setShown(&panel, false);
}

void Town::setComment(const std::string& comment) { setText(BottomPanelText, comment); }

void Town::DataSet() {
    // players[0] is the hero, and an empty place there is skipped. An HP of -3 becomes 1, while an
    // HP of 40 stays.
    Player* hero = TO ? TO->players[0].get() : nullptr;
    if (hero && hero->chara.HP <= 0) hero->chara.HP = 1;
}

// Toggles from the panel's present state, so there is no separate flag to keep in step.
void Town::openResetPanel() { setShown(ResetPanel, !isShown(ResetPanel)); }

void Town::initChara() {
    // After a stored reset the method returns at once, so the reload below runs only when nothing
    // was stored.
    if (DS && DS->AllInitSave()) {
        if (SceneCotrol* scene_control = game().find<SceneCotrol>()) scene_control->ToTitleScene();
        return;
    }
    // Nothing was stored: the slot in play goes back to what the store holds,
    // the live members included, and the town stays.
    if (DS && DO) DS->Load(DO->save_id);
    if (TO) {
        // Follows the Load, so the members restart once the slot's values are back. Each keeps its
        // own id and status mode, and empty places are skipped.
        for (const engine::Weak<Player>& member : TO->players) {
            if (member) member->startPlayer(member->chara.player_id, member->status_mode);
        }
    }
    setShown(ResetPanel, false);
    setComment(fairySaveFailed(DO.get(), language()));
}

void Town::describe(engine::TypeBuilder<Town>& t) {
    t.method("checkGamePoint", &Town::checkGamePoint)
        .method("setDebug", &Town::setDebug)
        .method("setComment", &Town::setComment)
        .method("DataSet", &Town::DataSet)
        .method("openResetPanel", &Town::openResetPanel)
        .method("initChara", &Town::initChara);
}
