/*
 * Binds the screen's children by name and turns button presses into changes of the system
 * settings. A setting press copies the current values, changes one of them and hands the copy to
 * storeOrTakeBack, which saves and, on failure, writes the copy back; the captions are then
 * redrawn from whatever is in force. The save-text controls work apart from this: the export goes
 * to the log, and the import is parsed into a scratch state before it is stored. start has to run
 * first, because it finds the shared objects and widgets that the presses use.
 */
#include "core/Setting1Script.h"

#include <charconv>

#include "core/CharacterObject.h"
#include "core/DataConst.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/DataSystem.h"
#include "core/SceneCotrol.h"
#include "core/ScreenWidgets.h"
#include "core/SoundManagerScript.h"
#include "core/TempObject.h"
#include "engine/Log.h"
#include "engine/data/Device.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "tables/text/DataName.h"
#include "tables/text/StoreTexts.h"

namespace {

constexpr int kLabels = 2;
constexpr int kFairyComments = 19;
constexpr int kConfirmEffect = 10;

std::string switchCaption(int language_id, int label, bool on) {
    // Labels 23 and 24 are the on and off endings; with auto-sleep on, label 126 is followed by
    // label 23.
    return DataName::getLabel(language_id, kLabels, label) + DataName::getLabel(language_id, kLabels, on ? 23 : 24);
}

}  // namespace

std::string volumeCaption(const std::string& label, float volume) {
    char digits[32];
    // Without a precision, to_chars gives the shortest text that reads back as the same float:
    // 0.75 becomes "75%" and 1 becomes "100%", with no decimals.
    const auto written = std::to_chars(digits, digits + sizeof digits, volume * 100.0f);
    return label + std::string(digits, written.ptr) + "%";
}

std::string cameraCaption(int language_id, float battle_camera_y) {
    // Label 116 stands for offset 0 and also catches a value that matches no step. Exact
    // comparison works because -0.5, -1 and -1.5 have exact float forms.
    int step = 116;
    if (battle_camera_y == -0.5f) step = 117;
    else if (battle_camera_y == -1.0f) step = 118;
    else if (battle_camera_y == -1.5f) step = 119;
    return DataName::getLabel(language_id, kLabels, 115) + DataName::getLabel(language_id, kLabels, step);
}

// The steps are quarters, which floats hold exactly, so == is reliable here. A press at 0.75 gives
// 0.5, and one at 0 wraps round to full volume. A stored value such as 0.9 matches no step and is
// replaced by the fallback.
float nextVolume(float volume, float fallback) {
    if (volume == 0.0f) return 1.0f;
    if (volume == 1.0f) return 0.75f;
    if (volume == 0.75f) return 0.5f;
    if (volume == 0.5f) return 0.25f;
    if (volume == 0.25f) return 0.0f;
    return fallback;
}

float nextCameraOffset(float battle_camera_y) {
    if (battle_camera_y == 0.0f) return -0.5f;
    if (battle_camera_y == -0.5f) return -1.0f;
    if (battle_camera_y == -1.0f) return -1.5f;
    // This return serves two cases: -1.5 wraps round to 0, and an offset outside the steps is
    // reset to 0.
    return 0.0f;
}

// Language 0 stands in while there are no settings, so texts can still be looked up.
int Setting1Script::language() const { return DSYS ? DSYS->language_id : 0; }

void Setting1Script::start() {
    engine::Game& g = game();
    DSYS = g.find<DataSystem>();
    DO = g.find<DataObject>();
    TO = g.find<TempObject>();
    if (TO) TO->setTempPlayers(1);
    DS = g.find<DataSave>();
    CO = g.find<CharacterObject>();
    playTitledMusic("Setting");
    bindChildren();
    // The save comes after bindChildren because a failure is reported through the comment text
    // bound there; the message then replaces the greeting.
    if (!DS || !DS->Save()) saysSaveFailed();
}

void Setting1Script::bindChildren() {
    const int lang = language();
    engine::GameObject& self = gameObject();
    // Only direct children are looked at. A child the scene lacks leaves its pointer null, which
    // the later code checks for before each use, so the order and presence of children are free.
    for (std::size_t i = 0; i < self.childCount(); ++i) {
        engine::GameObject* child = self.child(i);
        const std::string& name = child->name();
        if (name == "TopPanel") {
            TopPanel = child;
            Title = bindPanelTitle(child, DataName::getLabel(lang, 5, 27));
        } else if (name == "NextButton") {
            NextButton = child;
            NextButtonT = textIn(child);
        } else if (name == "ReturnButton") {
            ReturnButton = child;
            ReturnButtonT = textIn(child);
        } else if (name.size() == 11 && name.starts_with("Set0") && name.ends_with("Button") && name[4] >= '1' &&
                   name[4] <= '9') {
            // The length and digit tests above limit the index to 0 to 8, the size of both arrays:
            // "Set01Button" gives 0 and "Set09Button" gives 8.
            const std::size_t index = static_cast<std::size_t>(name[4] - '1');
            SetButtons[index] = child;
            SetButtonsT[index] = textIn(child);
        } else if (name == "PassOutPanel") {
            PassOutPanel = child;
            engine::GameObject* text = child->findChild("Text");
            PassOutPanelText = text ? text->getComponent<engine::Text>() : nullptr;
        } else if (name == "PassInputPanel") {
            PassInputPanel = child;
            engine::GameObject* text = child->findChild("Text");
            PassInputPanelText = text ? text->getComponent<engine::Text>() : nullptr;
            engine::GameObject* field = child->findChild("InputField");
            PassInputFiled = field ? field->getComponent<engine::InputField>() : nullptr;
            // The import's confirm button reads "Set" in the player's language.
            if (engine::GameObject* set = child->findChild("SetButton"))
                setTextIn(set, DataName::getLabel(lang, kLabels, 17));
        } else if (name == "BottomPanel") {
            BottomPanel = child;
            engine::GameObject* comment = child->findChild("Comment");
            BottomPanelText = comment ? comment->getComponent<engine::Text>() : nullptr;
        }
    }
    // Has to follow the loop, since it writes into the texts bound there and skips those that are
    // still null.
    setCaptions();
    // The save-text controls show only with the debug switch (or 101 presses later).
    const bool debug = DO && DO->isDebug;
    // Indexes are one less than the button's number, so 5 and 6 are Set06Button and Set07Button,
    // the controls captioned with labels 142 and 143.
    setShown(SetButtons[5], debug);
    setShown(SetButtons[6], debug);
    if (PassOutPanelText) PassOutPanelText->text.clear();
    setShown(PassOutPanel, false);
    if (PassInputPanelText) PassInputPanelText->text = DataName::getLabel(lang, kLabels, 143);
    if (PassInputFiled) PassInputFiled->setText("");
    setShown(PassInputPanel, false);
    setComment((DO ? DO->Supporter_name : std::string()) + DataName::KAIGYOU +
               DataName::getRandomComment(lang, kFairyComments, 1));
}

void Setting1Script::setCaptions() {
    const int lang = language();
    const auto caption = [&](std::size_t index, const std::string& text) {
        if (SetButtonsT[index]) SetButtonsT[index]->text = text;
    };
    caption(0, DataName::getLabel(lang, kLabels, 101));
    // Captions that show a current value need the settings; without them those buttons keep the
    // text they had, while the fixed captions are still set.
    if (DSYS) {
        caption(1, volumeCaption(DataName::getLabel(lang, kLabels, 127), DSYS->BGM));
        caption(2, cameraCaption(lang, DSYS->battle_camera_y));
        caption(3, volumeCaption(DataName::getLabel(lang, kLabels, 128), DSYS->SE));
        caption(4, switchCaption(lang, 126, DSYS->AutoSleep));
        caption(7, switchCaption(lang, 145, DSYS->DeathCountDisplay));
        caption(8, switchCaption(lang, 193, DSYS->MissDisplay));
    }
    caption(5, DataName::getLabel(lang, kLabels, 142));
    caption(6, DataName::getLabel(lang, kLabels, 143));
    if (NextButtonT) NextButtonT->text = DataName::getLabel(lang, 5, 32);
    if (ReturnButtonT) ReturnButtonT->text = DataName::getLabel(lang, kLabels, 11);
}

void Setting1Script::setComment(const std::string& comment) {
    if (BottomPanelText) BottomPanelText->text = comment;
}

void Setting1Script::fairySays(int comment_no) {
    fairySaysText(DataName::getComment(language(), kFairyComments, comment_no));
}

void Setting1Script::fairySaysText(const std::string& comment) {
    // The supporter's name goes in front of the comment; with no DataObject the name is empty but
    // the separator stays.
    setComment((DO ? DO->Supporter_name : std::string()) + DataName::KAIGYOU + comment);
}

void Setting1Script::saysSaveFailed() { fairySaysText(StoreTexts::saveFailed(language())); }

Setting1Script::ShownSettings Setting1Script::shownSettings() const {
    // The zeros returned here are never written back, because storeOrTakeBack restores only when
    // DSYS is present.
    if (!DSYS) return {};
    ShownSettings shown{};
    shown.BGM = DSYS->BGM;
    shown.SE = DSYS->SE;
    shown.battle_camera_y = DSYS->battle_camera_y;
    shown.AutoSleep = DSYS->AutoSleep;
    shown.DeathCountDisplay = DSYS->DeathCountDisplay;
    shown.MissDisplay = DSYS->MissDisplay;
    return shown;
}

namespace {

// The device keeps its own sleep mode, separate from the AutoSleep flag, so this has to be called
// whenever the flag is changed or taken back.
void applyScreenSleep(bool never_sleep) {
    engine::Device::instance().setScreenSleep(never_sleep ? engine::ScreenSleep::NeverSleep
                                                          : engine::ScreenSleep::SystemSetting);
}

}  // namespace

void Setting1Script::storeOrTakeBack(const ShownSettings& before, int comment_no) {
    bool stored = false;
    if (DS) {
        // Both saves are collected in the batch, and only the commit's result decides success; the
        // results of the single calls are not used. Without a DataSave, stored remains false and
        // the change is taken back.
        DataSave::Batch batch = DS->batch();
        DS->SystemSave();
        DS->Save();
        stored = batch.commit();
    }
    if (!stored && DSYS) {
        DSYS->BGM = before.BGM;
        DSYS->SE = before.SE;
        DSYS->battle_camera_y = before.battle_camera_y;
        DSYS->AutoSleep = before.AutoSleep;
        DSYS->DeathCountDisplay = before.DeathCountDisplay;
        DSYS->MissDisplay = before.MissDisplay;
        // setAutoSleep has already switched the device before the save, so the old mode must be
        // applied again. After a failed change of another setting this merely repeats the mode in
        // force.
        applyScreenSleep(DSYS->AutoSleep);
    }
    // Comes after the take-back, so that a failed change shows the old value again and a stored
    // one the new.
    setCaptions();
    if (!stored) {
        saysSaveFailed();
        return;
    }
    fairySays(comment_no);
    playEffectRow(kConfirmEffect);
}

void Setting1Script::setSound() {
    // Makes the player look up the settings again, so that its next update applies the changed
    // volume from the current object.
    if (SoundManagerScript* sound = SoundManagerScript::Instance()) sound->setDSYS();
    // A volume change cancels a pending return to the title: the next return press only warns
    // again.
    count_num = 0;
    // The copy must be taken before the change, or a failed save would put back the new value.
    const ShownSettings before = shownSettings();
    if (DSYS) DSYS->BGM = nextVolume(DSYS->BGM, DataConst::INIT_BGM);
    storeOrTakeBack(before, 3);
}

void Setting1Script::setSoundEffect() {
    if (SoundManagerScript* sound = SoundManagerScript::Instance()) sound->setDSYS();
    count_num = 0;
    const ShownSettings before = shownSettings();
    if (DSYS) DSYS->SE = nextVolume(DSYS->SE, DataConst::INIT_SE);
    storeOrTakeBack(before, 3);
}

void Setting1Script::setCamera() {
    const ShownSettings before = shownSettings();
    if (DSYS) DSYS->battle_camera_y = nextCameraOffset(DSYS->battle_camera_y);
    storeOrTakeBack(before, 8);
}

void Setting1Script::setAutoSleep() {
    // With no settings there is nothing to flip, so the press ends here without a save or a
    // comment.
    if (!DSYS) return;
    const ShownSettings before = shownSettings();
    DSYS->AutoSleep = !DSYS->AutoSleep;
    // Takes effect before the save; if that fails, storeOrTakeBack switches the device back.
    applyScreenSleep(DSYS->AutoSleep);
    storeOrTakeBack(before, 9);
}

void Setting1Script::setDeathCountDisplay() {
    if (!DSYS) return;
    const ShownSettings before = shownSettings();
    DSYS->DeathCountDisplay = !DSYS->DeathCountDisplay;
    storeOrTakeBack(before, 9);
}

void Setting1Script::setMissDisplay() {
    if (!DSYS) return;
    const ShownSettings before = shownSettings();
    DSYS->MissDisplay = !DSYS->MissDisplay;
    storeOrTakeBack(before, 9);
}

void Setting1Script::returnTitle() {
    // With the count at 0 the press only shows comment 2 as a warning; at 1 or more it leaves for
    // the title.
    if (count_num < 1) {
        fairySays(2);
    } else if (SceneCotrol* scene_control = game().find<SceneCotrol>()) {
        scene_control->ToTitleScene();
    }
    count_num += 1;
}

void Setting1Script::dispSaveOut() {
    count_out += 1;
    // The count starts at 0 and goes up before this test, so the 101st press is the first to show
    // the controls. Later presses show them again, which changes nothing.
    if (count_out >= 101) {
        setShown(SetButtons[5], true);
        setShown(SetButtons[6], true);
    }
}

void Setting1Script::openPassOutPanel() {
    // The button is a toggle: a press on an open panel only closes it, and the save text is logged
    // only on opening.
    if (isShown(PassOutPanel)) {
        setShown(PassOutPanel, false);
        return;
    }
    setShown(PassOutPanel, true);
    // The slot state's text carries the cloud password empty, so the log never holds it.
    if (DS) engine::Log::write(DS->SaveDataOut());
}

void Setting1Script::openPassInputPanel() { setShown(PassInputPanel, !isShown(PassInputPanel)); }

void Setting1Script::setSaveData() {
    const std::string text = PassInputFiled ? PassInputFiled->text : std::string();
    // Parsing writes into this copy, so text that turns out unreadable halfway leaves the slot in
    // play untouched. The copy is dropped afterwards; SaveFromText is given the text itself.
    SlotState scratch = DO ? DO->state() : SlotState{};
    // The tests run from left to right, so the full parse is tried only on text that passed
    // isImportText. Rejected text gets comment 11, which keeps it apart from a failed store below.
    if (!DS || !isImportText(text) || !readSlotState(text, scratch)) {
        fairySays(11);
        return;
    }
    if (!DS->SaveFromText(text)) {
        saysSaveFailed();
        return;
    }
    fairySays(10);
}

void Setting1Script::describe(engine::TypeBuilder<Setting1Script>& t) {
    // Registers the press handlers and setComment under string names; the private helpers are not
    // reachable this way.
    t.method("returnTitle", &Setting1Script::returnTitle)
        .method("setSound", &Setting1Script::setSound)
        .method("setCamera", &Setting1Script::setCamera)
        .method("setSoundEffect", &Setting1Script::setSoundEffect)
        .method("setAutoSleep", &Setting1Script::setAutoSleep)
        .method("openPassOutPanel", &Setting1Script::openPassOutPanel)
        .method("openPassInputPanel", &Setting1Script::openPassInputPanel)
        .method("setDeathCountDisplay", &Setting1Script::setDeathCountDisplay)
        .method("setMissDisplay", &Setting1Script::setMissDisplay)
        .method("dispSaveOut", &Setting1Script::dispSaveOut)
        .method("setSaveData", &Setting1Script::setSaveData)
        .method("setComment", &Setting1Script::setComment);
}
