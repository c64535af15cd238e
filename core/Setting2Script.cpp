/*
 * Guards the reset of the slot behind a press counter. start finds the shared objects, binds and
 * captions the children and saves once; after that initChara does the work, using count_num to
 * choose between a warning and the reset. The counter moves on after a warning or a completed
 * reset but stands still when the reset fails, so the warnings are not repeated.
 */
#include "core/Setting2Script.h"

#include "core/CharacterObject.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/DataSystem.h"
#include "core/SceneCotrol.h"
#include "core/ScreenWidgets.h"
#include "core/TempObject.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "tables/text/DataName.h"
#include "tables/text/StoreTexts.h"

namespace {

constexpr int kLabels = 2;
constexpr int kFairyComments = 19;
// Warnings of the first, second and third press.
constexpr int kWarnings[] = {5, 6, 7};

}  // namespace

int Setting2Script::language() const { return DSYS ? DSYS->language_id : 0; }

void Setting2Script::start() {
    engine::Game& g = game();
    DSYS = g.find<DataSystem>();
    DO = g.find<DataObject>();
    TO = g.find<TempObject>();
    if (TO) TO->setTempPlayers(1);
    DS = g.find<DataSave>();
    CO = g.find<CharacterObject>();
    playTitledMusic("Setting");

    const int lang = language();
    engine::GameObject& self = gameObject();
    // Each child is captioned as soon as it is found; one the scene lacks leaves its pointers
    // null, and its caption is skipped.
    for (std::size_t i = 0; i < self.childCount(); ++i) {
        engine::GameObject* child = self.child(i);
        const std::string& name = child->name();
        if (name == "TopPanel") {
            TopPanel = child;
            Title = bindPanelTitle(child, DataName::getLabel(lang, 5, 32));
        } else if (name == "ReturnButton") {
            ReturnButton = child;
            ReturnButtonT = textIn(child);
            if (ReturnButtonT) ReturnButtonT->text = DataName::getLabel(lang, kLabels, 11);
        } else if (name == "InitButton") {
            InitButton = child;
            InitButtonT = textIn(child);
            if (InitButtonT) InitButtonT->text = DataName::getLabel(lang, kLabels, 104);
        } else if (name == "isDebugButton") {
            isDebugButton = child;
            isDebugButtonT = textIn(child);
            if (isDebugButtonT) isDebugButtonT->text = DataName::getLabel(lang, kLabels, 105);
        } else if (name == "BottomPanel") {
            BottomPanel = child;
            engine::GameObject* comment = child->findChild("Comment");
            BottomPanelText = comment ? comment->getComponent<engine::Text>() : nullptr;
            fairySays(DataName::getRandomComment(lang, kFairyComments, 4));
        }
    }
    // Stands after the loop because the failure message needs BottomPanelText, and it must replace
    // the greeting set there rather than be overwritten by it.
    if (!DS || !DS->Save()) fairySays(StoreTexts::saveFailed(lang));
}

void Setting2Script::setComment(const std::string& comment) {
    if (BottomPanelText) BottomPanelText->text = comment;
}

void Setting2Script::fairySays(const std::string& comment) {
    setComment((DO ? DO->Supporter_name : std::string()) + DataName::KAIGYOU + comment);
}

void Setting2Script::initChara() {
    // Counts 0, 1 and 2 pick comments 5, 6 and 7, and the bound keeps the index inside kWarnings.
    // From 3 on, the reset runs while the next condition is evaluated, so the title branch is
    // reached only once AllInitSave has succeeded.
    if (count_num < 3) {
        fairySays(DataName::getComment(language(), kFairyComments, kWarnings[count_num]));
    } else if (!DS || !DS->AllInitSave()) {
        // The stored slot stays as it was, and so does the one in play; the
        // next press tries the reset again.
        if (DS && DO) DS->Load(DO->save_id);
        fairySays(StoreTexts::saveFailed(language()));
        // Leaves before the increment: a failure on the fourth press keeps the count at 3.
        return;
    } else if (SceneCotrol* scene_control = game().find<SceneCotrol>()) {
        scene_control->ToTitleScene();
    }
    count_num += 1;
}

void Setting2Script::describe(engine::TypeBuilder<Setting2Script>& t) {
    t.method("initChara", &Setting2Script::initChara).method("setComment", &Setting2Script::setComment);
}
