/*
 * Runs the title screen: it writes the labels, reports trouble with the save file, switches the
 * language and passes a chosen slot to the scene switcher. A choice arrives in gameStart, which
 * sends an unreadable slot through deleteFirst and otherwise sets isStart; update then waits out a
 * delay and calls DataLoadScene. The handlers share language_not_saved_, delete_failed_ and
 * delete_asked_, which setStoreNotice turns into the text of one notice panel. Because labels
 * depend on language_id, start reads the system settings before it writes them.
 */
#include "core/Title.h"

#include <algorithm>
#include <iterator>

#include "core/DataConst.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/DataSystem.h"
#include "core/SaveSlotCheck.h"
#include "core/SceneCotrol.h"
#include "core/ScreenWidgets.h"
#include "core/TempObject.h"
#include "engine/data/Device.h"
#include "engine/data/GameStore.h"
#include "engine/data/KeyValueStore.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "tables/text/DataName.h"
#include "tables/text/StoreTexts.h"

namespace {

constexpr int kTitleLabels = 0;
// Group and entry of the mark that setLanguageLabel appends to the language in force.
constexpr int kSetMarkGroup = 2;
constexpr int kSetMarkEntry = 3;

// NoAccess leaves the switch and takes the general folder text at the end. There is no default
// label, so compilers with switch warnings can point out a cause added later.
std::string unreachableText(int lang, const engine::StoreNotice& notice, const std::string& folder) {
    switch (notice.cause) {
        case engine::StoreNotice::Cause::NoSpace:
            return StoreTexts::diskFull(lang, folder);
        case engine::StoreNotice::Cause::Locked:
            return StoreTexts::saveInUse(lang, folder);
        case engine::StoreNotice::Cause::DiskError:
            return StoreTexts::diskError(lang, folder);
        case engine::StoreNotice::Cause::NoAccess:
            break;
    }
    return StoreTexts::folderUnwritable(lang, folder);
}

// What start-up did about the save file and its slots, in the player's language.
std::string noticeText(int lang, const engine::StoreNotice& notice) {
    const std::string folder = notice.file.parent_path().string();
    const std::string file_name = notice.file.filename().string();
    const std::string kept_name = notice.kept_as.filename().string();
    std::string text;
    switch (notice.kind) {
        case engine::StoreNotice::Kind::RestoredFromBackup:
            text = StoreTexts::damagedUsedBackup(lang, folder, file_name, kept_name, notice.backup_time);
            break;
        case engine::StoreNotice::Kind::StartedNew:
            text = StoreTexts::damagedStartedNew(lang, folder, file_name, kept_name);
            break;
        case engine::StoreNotice::Kind::Unreachable:
            text = unreachableText(lang, notice, folder);
            break;
        case engine::StoreNotice::Kind::None:
            break;
    }
    // Slots are reported whatever the kind, so even a notice of kind None can yield text. The line
    // break goes in only when something precedes it.
    for (const engine::StoreNotice::Slot& slot : notice.slots) {
        if (!text.empty()) text += DataName::KAIGYOU;
        text += slot.restored ? StoreTexts::slotTakenBack(lang, slot.slot, slot.backup_time)
                              : StoreTexts::slotUnreadable(lang, slot.slot);
    }
    return text;
}

// Gives null for a null parent, a missing child or a child without an image, so results must be
// checked before use.
engine::Image* imageIn(engine::GameObject* parent, const char* name) {
    engine::GameObject* child = parent ? parent->findChild(name) : nullptr;
    return child ? child->getComponent<engine::Image>() : nullptr;
}

}  // namespace

// Falls back to language 0 while no DataSystem is found.
int Title::language() const { return DSYS ? DSYS->language_id : 0; }

void Title::start() {
    engine::Game& g = game();
    DSYS = g.find<DataSystem>();
    DO = g.find<DataObject>();
    DS = g.find<DataSave>();
    if (DS) DS->SystemLoad();
    // Must come before setLanguageLabel, which by way of setLabel and slotCaption reads the damage
    // marks set here.
    findDamagedSlots();
    g.setTimeScale(1.0f);
    playTitledMusic("Title");
    // Finds the buttons and texts that the label steps after it write to.
    bindChildren();
    setLanguageLabel();
    setDelButtonText();
    setInit();
    isRun = true;
}

void Title::bindChildren() {
    const int lang = language();
    engine::GameObject& self = gameObject();
    // Looks at direct children only and matches them by name, so renaming one in the scene leaves
    // its pointer unset here.
    for (std::size_t i = 0; i < self.childCount(); ++i) {
        engine::GameObject* child = self.child(i);
        const std::string& name = child->name();
        if (name == "BackGrounds") {
            BackGrounds = child;
            BackGround1 = imageIn(child, "BackGround1");
            BackGround2 = imageIn(child, "BackGround2");
            BackGround3 = imageIn(child, "BackGround3");
            BackGround4 = imageIn(child, "BackGround4");
            BackGround5 = imageIn(child, "BackGround5");
            // Shows the current frame at once; update changes the picture only when its interval
            // has passed.
            if (BackGround4) BackGround4->sprite = engine::spriteAt(BackgroundImage40, run_id);
        } else if (name == "Title") {
            TitleText = textIn(child);
            if (TitleText) TitleText->text = DataName::getLabel(lang, kTitleLabels, 0);
        } else if (name == "Save1Button") {
            Save1Button = child;
            // A plain caption for now: later in start, setLabel writes it again with the damage
            // mark where one is due.
            setTextIn(child, DataName::getLabel(lang, kTitleLabels, 3));
        } else if (name == "Save2Button") {
            Save2Button = child;
            setTextIn(child, DataName::getLabel(lang, kTitleLabels, 4));
        } else if (name == "Save3Button") {
            Save3Button = child;
            setTextIn(child, DataName::getLabel(lang, kTitleLabels, 5));
        } else if (name == "Lang1Button") {
            Lang1Button = child;
        } else if (name == "Lang2Button") {
            Lang2Button = child;
        } else if (name == "RightVerText") {
            RightVerText = textIn(child);
            if (RightVerText) RightVerText->text = DataName::getLabel(lang, kTitleLabels, 1);
        } else if (name == "VerText") {
            VerText = textIn(child);
            if (VerText) VerText->text = DataName::getLabel(lang, kTitleLabels, 2) + DataConst::ver;
        } else if (name == "DelSave1Button") {
            DelSave1Button = child;
        } else if (name == "DelSave2Button") {
            DelSave2Button = child;
        } else if (name == "StoreNotice") {
            StoreNotice = child;
        }
    }
}

void Title::setLanguageLabel() {
    const int lang = language();
    const std::string& set_mark = DataName::getLabel(lang, kSetMarkGroup, kSetMarkEntry);
    const std::string& japanese = DataName::getLabel(lang, kTitleLabels, 6);
    const std::string& english = DataName::getLabel(lang, kTitleLabels, 7);
    // Any id other than 1 counts as Japanese, so exactly one of the two buttons carries the mark.
    const bool japanese_set = lang != 1;
    setTextIn(Lang1Button, japanese_set ? japanese + set_mark : japanese);
    setTextIn(Lang2Button, japanese_set ? english : english + set_mark);
    setLabel();
}

void Title::findDamagedSlots() {
    const engine::KeyValueStore* store = game().service<engine::KeyValueStore>();
    for (int slot = 0; slot < kSlots; ++slot) {
        // Without a store no slot is marked, and gameStart then asks no deletion question.
        damaged_[slot] = store && readSaveSlot(*store, slot) == engine::SlotCheck::Verdict::Unreadable;
    }
    // A file that fails to be read is the whole store's damage, which the next start mends, not a slot's.
    if (store && store->damaged()) std::fill(std::begin(damaged_), std::end(damaged_), false);
}

std::string Title::slotCaption(int slot) const {
    const int lang = language();
    // Entries 3, 4 and 5 are the captions of slots 0, 1 and 2, so slot 1 reads entry 4.
    const std::string& caption = DataName::getLabel(lang, kTitleLabels, 3 + slot);
    return damaged_[slot] ? caption + DataName::KAIGYOU + StoreTexts::slotDamagedMark(lang) : caption;
}

void Title::setLabel() {
    const int lang = language();
    if (TitleText) TitleText->text = DataName::getLabel(lang, kTitleLabels, 0);
    setTextIn(Save1Button, slotCaption(0));
    setTextIn(Save2Button, slotCaption(1));
    setTextIn(Save3Button, slotCaption(2));
    setStoreNotice();
}

void Title::setStoreNotice() {
    const int lang = language();
    const engine::StoreNotice* notice = game().service<engine::StoreNotice>();
    std::string text;
    // A pending question takes the whole panel. The other messages are kept and show again once it
    // is withdrawn; -1 means that none is pending.
    if (delete_asked_ >= 0) {
        text = StoreTexts::slotDeleteQuestion(lang, delete_asked_);
    } else {
        if (notice && !notice->empty() && !notice->seen) text = noticeText(lang, *notice);
        // Both failures share one message, so it appears once even when both flags are set.
        if (language_not_saved_ || delete_failed_) {
            text += (text.empty() ? "" : DataName::KAIGYOU) + StoreTexts::saveFailed(lang);
        }
    }
    // With nothing to say the old text stays in place and the panel is just hidden.
    if (!text.empty()) setTextIn(StoreNotice, text + DataName::KAIGYOU + StoreTexts::closeHint(lang));
    setShown(StoreNotice, !text.empty());
}

void Title::closeStoreNotice() {
    // Recorded on the notice itself rather than on this screen, so setStoreNotice passes over it
    // from now on.
    if (engine::StoreNotice* notice = game().service<engine::StoreNotice>()) notice->seen = true;
    language_not_saved_ = false;
    delete_failed_ = false;
    // Closing the panel also withdraws a pending deletion, so the next press on that slot asks
    // again.
    delete_asked_ = -1;
    setStoreNotice();
}

bool Title::deleteFirst(int slot) {
    // A press on slot 1 stores 1 and asks; a second press on slot 1 deletes. A press on damaged
    // slot 2 in between moves the question there, and slot 1 has to be asked about anew.
    if (delete_asked_ != slot) {
        delete_asked_ = slot;
        setStoreNotice();
        return false;
    }
    // Withdrawn before the attempt: a question still pending would hide the failure message, and a
    // new try takes two presses again.
    delete_asked_ = -1;
    if (!DS) DS = game().find<DataSave>();
    if (!DS || !DS->deleteSlot(slot)) {
        delete_failed_ = true;
        setStoreNotice();
        return false;
    }
    // With the mark gone, setLabel restores the plain caption and refreshes the notice. The true
    // result lets gameStart go on into the slot within the same press.
    damaged_[slot] = false;
    setLabel();
    return true;
}

void Title::setDelButtonText() {
    const int lang = language();
    // With del1_num at 2 and del_base at 10 the second line of the button reads 2/10.
    const std::string counters1 = std::to_string(del1_num) + "/" + std::to_string(del_base);
    const std::string counters2 = std::to_string(del2_num) + "/" + std::to_string(del_base);
    setTextIn(DelSave1Button, DataName::getLabel(lang, kTitleLabels, 8) + DataName::KAIGYOU + counters1);
    setTextIn(DelSave2Button, DataName::getLabel(lang, kTitleLabels, 9) + DataName::KAIGYOU + counters2);
}

void Title::setInit() {
    // AutoSleep switched on keeps the screen awake; off, or without a DataSystem, the device's own
    // setting applies.
    const bool never_sleep = DSYS && DSYS->AutoSleep;
    engine::Device::instance().setScreenSleep(never_sleep ? engine::ScreenSleep::NeverSleep
                                                          : engine::ScreenSleep::SystemSetting);
}

void Title::setLanguage(int language_id_parm) {
    del1_num = 0;
    del2_num = 0;
    if (!DSYS) DSYS = game().find<DataSystem>();
    // Set before the two steps below, as setAreaData reads the language from DataSystem and
    // SystemSave is to store the new one.
    if (DSYS) DSYS->language_id = language_id_parm;
    // The area and stage the live state holds read again in the new language.
    if (TempObject* live = game().find<TempObject>(); live && live->area_no >= 0)
        live->setAreaData(live->area_no, live->stage_no);
    if (!DS) DS = game().find<DataSave>();
    // The language is in force either way; the notice says it will not last.
    language_not_saved_ = !DS || !DS->SystemSave();
    // Ends in setStoreNotice by way of setLabel, so a failed save shows without a further call.
    setLanguageLabel();
}

void Title::gameStart(int save_id_parm) {
    // Presses during the delay before the hand-over are ignored, so the first choice stands.
    if (isStart) return;
    // A slot that does not read is never entered: its first press asks, the second deletes it.
    if (save_id_parm >= 0 && save_id_parm < kSlots && damaged_[save_id_parm] && !deleteFirst(save_id_parm))
        return;
    save_id = save_id_parm;
    playEffectRow(0);
    isStart = true;
    // Only the chosen slot's button stays; the language is fixed from now on.
    const bool known_slot = save_id >= 0 && save_id <= 2;
    // An id outside 0 to 2 still starts the hand-over; only the buttons are left as they are.
    if (!known_slot) return;
    setShown(Save1Button, save_id == 0);
    setShown(Save2Button, save_id == 1);
    setShown(Save3Button, save_id == 2);
    setShown(Lang1Button, false);
    setShown(Lang2Button, false);
}

// Pauses or resumes the background animation only; the hand-over in update does not depend on
// isRun.
void Title::Run() { isRun = !isRun; }

void Title::initChara(int) {}

void Title::update(float dt) {
    if (isStart && !handed_over_) {
        start_time += dt;
        if (start_time > start_time_base) {
            // Set before the switcher is looked up, so the hand-over is tried once and not
            // repeated in later frames.
            handed_over_ = true;
            if (SceneCotrol* scene_control = game().find<SceneCotrol>()) {
                scene_control->DataLoadScene(save_id);
                // Once the load has been asked for, this frame's animation step is skipped.
                return;
            }
        }
    }
    if (isRun) {
        run_time += dt;
        if (run_time > run_time_base) {
            // Time beyond the interval is dropped, not carried over, so a long frame still moves
            // the picture by one step.
            run_time = 0.0f;
            // Runs through 0 to 5 and back to 0, a cycle of six pictures.
            run_id = run_id >= 5 ? 0 : run_id + 1;
            if (BackGround4) BackGround4->sprite = engine::spriteAt(BackgroundImage40, run_id);
        }
    }
}

// The strings are independent of the C++ names, so renaming a member does not change the name it
// is registered under.
void Title::describe(engine::TypeBuilder<Title>& t) {
    t.field("BackgroundImage40", &Title::BackgroundImage40)
        .field("run_time_base", &Title::run_time_base)
        .field("start_time_base", &Title::start_time_base)
        .field("del_base", &Title::del_base)
        .method("gameStart", &Title::gameStart)
        .method("setLanguage", &Title::setLanguage)
        .method("Run", &Title::Run)
        .method("initChara", &Title::initChara)
        .method("closeStoreNotice", &Title::closeStoreNotice);
}
