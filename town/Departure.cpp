/*
 * Runs the departure screen, where the player picks a way out of town. A constant table ties each
 * destination button to its members, its label and the condition that opens it; bindScreen walks
 * that table, showDestination applies the visibility and opened answers the condition from the
 * saved data in DO. start looks up the shared objects, brings the story step up to date, binds the
 * screen and then saves. goToLastArea leads back to the map of the area visited last.
 */
#include "town/Departure.h"

#include <vector>

#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/DataSystem.h"
#include "core/FacilityScreen.h"
#include "core/FunctionScript.h"
#include "core/SceneCotrol.h"
#include "core/ScreenWidgets.h"
#include "core/TempObject.h"
#include "engine/Random.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "tables/common/Cells.h"
#include "tables/stages/DataStage.h"
#include "tables/text/DataName.h"
#include "town/TownShared.h"

namespace {

constexpr int kTownLabels = 5;
constexpr int kInvestLastAdventure = 0;
constexpr int kInvestTerritory = 1;
constexpr int kInvestSlimeFarm = 10;
constexpr int kInvestRebirthDojo = 11;
// The event spot that opens the airship once reached.
constexpr int kSouthEnd = 1106;
// Areas up to 99 are the town's own; the last-adventure gate never leads there.
constexpr int kLastTownArea = 99;
constexpr int kBattleArea = 0;
constexpr int kSpecialBattleArea = 6;

using Shown = Departure::Shown;
using Opened = Departure::Opened;

// One button of the screen. The two pointers to members say where the bound widgets are stored, so
// the table can be constant and needs no Departure object.
struct Destination {
    const char* child;
    engine::GameObject* Departure::*button;
    engine::Text* Departure::*caption;
    int label;
    Shown shown;
    Opened opened;
};
// Rows with Shown::AsScene never have their condition asked; Opened::Always only fills the column
// there.
constexpr Destination kDestinations[] = {
    {"Gate", &Departure::Gate, &Departure::GateT, 0, Shown::AsScene, Opened::Always},
    {"Stage000", &Departure::Stage000, &Departure::Stage000T, 30, Shown::AsScene, Opened::Always},
    {"Stage002", &Departure::Stage002, &Departure::Stage002T, 35, Shown::HiddenUnless, Opened::Territory},
    {"Stage003", &Departure::Stage003, &Departure::Stage003T, 37, Shown::OnlyWhen, Opened::TrainingCleared},
    {"Stage004", &Departure::Stage004, &Departure::Stage004T, 38, Shown::HiddenUnless, Opened::SlimeFarm},
    {"Gate01", &Departure::Gate01, &Departure::Gate01T, 31, Shown::OnlyWhen, Opened::TrainingCleared},
    {"Gate02", &Departure::Gate02, &Departure::Gate02T, 34, Shown::OnlyWhen, Opened::LastAdventure},
    {"Cloud", &Departure::Cloud, &Departure::CloudT, 20, Shown::AsScene, Opened::Always},
    {"DojoTensei", &Departure::DojoTensei, &Departure::DojoTenseiT, 39, Shown::HiddenUnless,
     Opened::RebirthDojo},
    {"AirCraft", &Departure::AirCraft, &Departure::AirCraftT, 40, Shown::HiddenUnless, Opened::Airship},
};

}  // namespace

int Departure::language() const { return languageOf(DSYS.get()); }

void Departure::start() {
    engine::Game& g = game();
    DSYS = g.find<DataSystem>();
    DO = g.find<DataObject>();
    TO = g.find<TempObject>();
    if (TO) {
        // A return to the current map leads back here.
        TO->setMapNo(0);
        TO->isGAMESTAGE = false;
    }
    DS = g.find<DataSave>();
    playTitledMusic("Departure");
    // Runs before bindScreen so that the screen is built from the story step as raised.
    checkGamePoint();
    bindScreen();
    // Comes after bindScreen, which sets the text field that setComment writes to; a failure
    // message then replaces the remark drawn there. A missing DS is reported like a failed save.
    if (!DS || !DS->Save()) setComment(fairySaveFailed(DO.get(), language()));
    if (SceneCotrol* scene_control = g.find<SceneCotrol>()) scene_control->adShow(0);
}

void Departure::checkGamePoint() {
    // Saves only when raiseStoryAfterTraining returns true. The result is not looked at here;
    // start saves again and reports a failure.
    if (DO && raiseStoryAfterTraining(*DO) && DS) DS->Save();
}

bool Departure::lastAreaIsBattleArea() const {
    // Area 99 is still turned away, area 100 goes on to the table lookup.
    if (!DO || DO->last_go_to_area <= kLastTownArea) return false;
    const AreaRecord area = DataStage::getAreaData(language(), DO->last_go_to_area);
    // An area the table lacks (a stale number from an old save) is no battle area.
    if (area[0].empty()) return false;
    // Column 4 holds the area's kind; only kinds 0 and 6 count as battle areas.
    const int kind = tables::cellInt(area[4]);
    return kind == kBattleArea || kind == kSpecialBattleArea;
}

bool Departure::opened(Opened which) const {
    // Without saved data even Opened::Always answers false, but the AsScene buttons stay as they
    // are because showDestination does not ask for them.
    if (!DO) return false;
    switch (which) {
        case Opened::Always:
            return true;
        case Opened::Territory:
            return holdsKey(DO->invest_list, kInvestTerritory);
        case Opened::TrainingCleared:
            return trainingGroundCleared(*DO);
        case Opened::SlimeFarm:
            return holdsKey(DO->invest_list, kInvestSlimeFarm);
        case Opened::LastAdventure:
            // Investment 0 counts only with a value: every slot holds its key.
            return lastAreaIsBattleArea() && valueOf(DO->invest_list, kInvestLastAdventure) != 0;
        case Opened::RebirthDojo:
            return holdsKey(DO->invest_list, kInvestRebirthDojo);
        case Opened::Airship:
            // Debug mode opens the airship without the event spot having been reached.
            return DO->isDebug || holdsKey(DO->area_clear_list, kSouthEnd);
    }
    // Each listed case returns, so this is reached only by a value outside the enum.
    return false;
}

void Departure::bindScreen() {
    const int lang = language();
    std::vector<ChildBinding> children = {
        {"TopPanel", [this](engine::GameObject& panel) { bindTopPanel(panel); }},
        {"BottomPanel", [this](engine::GameObject& panel) { bindBottomPanel(panel); }},
    };
    const auto bindDestination = [this, lang](engine::GameObject& button, const Destination& destination) {
        this->*destination.button = &button;
        this->*destination.caption = textIn(&button);
        setText(this->*destination.caption, DataName::getLabel(lang, kTownLabels, destination.label));
        showDestination(button, destination.shown, destination.opened);
    };
    for (const Destination& destination : kDestinations) {
        // Points into the constant table, so it stays valid after this turn of the loop. The
        // lambda below also refers to the local bindDestination, so the children must be bound
        // before this method returns.
        const Destination* d = &destination;
        children.push_back(
            {d->child, [&bindDestination, d](engine::GameObject& button) { bindDestination(button, *d); }});
    }
    bindChildren(&gameObject(), children);
}

void Departure::showDestination(engine::GameObject& button, Shown shown, Opened when) const {
    switch (shown) {
        case Shown::AsScene:
            break;
        case Shown::HiddenUnless:
            // Can only hide: a button that the scene itself keeps hidden stays hidden even when
            // its condition holds.
            if (!opened(when)) setShown(&button, false);
            break;
        case Shown::OnlyWhen:
            // Sets the state both ways, unlike HiddenUnless, so a button hidden in the scene
            // appears once its condition holds.
            setShown(&button, false);
            if (opened(when)) setShown(&button, true);
            break;
    }
}

void Departure::bindTopPanel(engine::GameObject& panel) {
    TopPanel = &panel;
    const int lang = language();
    // The gate shows the date as it stands: only the town turns a day count into a date.
    const auto date = [this, lang](engine::GameObject& child) {
        YYYYMMDD = textOn(&child);
        // Without saved data the text placed in the scene is left alone.
        if (DO) setText(YYYYMMDD, FunctionScript::getDateString(*DO, lang));
    };
    bindChildren(&panel,
                 {textChild("Title", Title, DataName::getLabel(lang, kTownLabels, 11)), {"YYYYMMDD", date}});
}

void Departure::bindBottomPanel(engine::GameObject& panel) {
    BottomPanel = &panel;
    // Must be set before the remark below, since setComment writes into it.
    BottomPanelText = childText(&panel, "Comment");
    const int lang = language();
    // Entry 0 names the speaker and is never drawn.
    const int entry = engine::Random::game().range(1, DataName::getCommentNum(lang, comment_id));
    setComment(fairyRemark(DO.get(), DataName::getRandomComment(lang, comment_id, entry)));
}

void Departure::goToLastArea() {
    if (!DO) return;
    const AreaRecord area = DataStage::getAreaData(language(), DO->last_go_to_area);
    // An area number the table does not know leads nowhere, and the player stays on this screen.
    if (area[0].empty()) return;
    if (SceneCotrol* scene_control = game().find<SceneCotrol>())
        scene_control->ToMap(tables::cellInt(area[1]));
}

void Departure::setComment(const std::string& comment) { setText(BottomPanelText, comment); }

void Departure::describe(engine::TypeBuilder<Departure>& t) {
    // Registered names are plain strings: renaming a method leaves them as they are, and whatever
    // looks a method up by name needs the string.
    t.field("comment_id", &Departure::comment_id)
        .method("checkGamePoint", &Departure::checkGamePoint)
        .method("goToLastArea", &Departure::goToLastArea)
        .method("setComment", &Departure::setComment)
        .method("DataSet", &Departure::DataSet);
}
