/*
 * Runs the status overlay: it fetches the shared services, ties the children of its two panels to
 * text fields by name, and then keeps the sheet up to date. Two constant tables drive the binding,
 * so a new value or button needs a row there and a field in the class. After start the timer in
 * update rewrites the page through updateItems and setStatus. The arrows work on sort_id, the
 * party slot found once at start; stepping to a neighbour closes this scene and asks SceneCotrol
 * for another one, so sort_id is never moved in place.
 */
#include "screens/Status.h"

#include <string_view>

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

namespace {

using TextField = engine::Weak<engine::Text> Status::*;

// A caption as the group and entry handed to DataName::getLabel. An empty {} in a table row keeps
// group at -1, which leaves the text beside the value untouched.
struct Label {
    int group = -1;  // -1: no caption
    int entry = 0;
};

// A value text of the page and the caption beside it (the child named
// value + "Label").
struct PageText {
    std::string_view name;
    TextField field;
    Label caption;
};

// The strings are compared exactly, case included, with the names of the children of
// "StatusPanel". The row "HP" therefore claims the child "HP" for the value and "HPLabel" for the
// caption {3, 0}, while "JOB" and "JOBP" stay apart although one begins with the other.
constexpr PageText kPage[] = {
    {"Name", &Status::Name, {}},
    {"HP", &Status::HP, {3, 0}},
    {"MP", &Status::MP, {3, 1}},
    {"AGE", &Status::AGE, {3, 2}},
    {"BIRTH", &Status::BIRTH, {3, 51}},
    {"SEX", &Status::SEX, {3, 3}},
    {"JOB", &Status::JOB, {3, 4}},
    {"JOBP", &Status::JOBP, {2, 139}},
    {"LEV", &Status::LEV, {3, 5}},
    {"EXP", &Status::EXP, {3, 6}},
    {"DEFEAT", &Status::DEFEAT, {3, 7}},
    {"defeat_num", &Status::defeat_num, {3, 53}},
    {"rechange_num", &Status::rechange_num, {3, 74}},
    {"STR", &Status::STR, {3, 8}},
    {"VIT", &Status::VIT, {3, 9}},
    {"DEX", &Status::DEX, {3, 10}},
    {"AGI", &Status::AGI, {3, 11}},
    {"MAG", &Status::MAG, {3, 12}},
    {"INT", &Status::INT, {3, 13}},
    {"FAI", &Status::FAI, {3, 14}},
    {"HLT", &Status::HLT, {3, 15}},
    {"LUC", &Status::LUC, {3, 16}},
    {"Total", &Status::Total, {2, 47}},
    {"attack_power", &Status::attack_power, {3, 19}},
    {"attack_defence", &Status::attack_defence, {3, 20}},
    {"magic_power", &Status::magic_power, {3, 21}},
    {"magic_defence", &Status::magic_defence, {3, 22}},
    {"magic_heal", &Status::magic_heal, {3, 41}},
    {"hit_rate", &Status::hit_rate, {3, 23}},
    {"evation_rate", &Status::evation_rate, {3, 24}},
    {"attack_speed_base", &Status::attack_speed_base, {3, 25}},
    {"magic_speed_base", &Status::magic_speed_base, {3, 68}},
    {"critical_rate", &Status::critical_rate, {3, 26}},
    {"critical_damage", &Status::critical_damage, {3, 27}},
    {"critical_rate_res", &Status::critical_rate_res, {3, 70}},
    {"move_speed", &Status::move_speed, {3, 28}},
    {"mass", &Status::mass, {3, 29}},
    {"weapon", &Status::weapon, {}},
    {"magic", &Status::magic, {}},
    {"armor", &Status::armor, {}},
    {"item", &Status::item, {}},
    {"head", &Status::head, {}},
    {"leg", &Status::leg, {}},
    {"GOLD", &Status::GOLD, {3, 17}},
    {"CRY", &Status::CRY, {3, 18}},
    {"ab_defence", &Status::ab_defence, {3, 34}},
    {"hp_rgn", &Status::hp_rgn, {3, 35}},
    {"mp_rgn", &Status::mp_rgn, {3, 36}},
    {"anti_p", &Status::anti_p, {3, 37}},
    {"anti_f", &Status::anti_f, {3, 38}},
    {"anti_l", &Status::anti_l, {3, 39}},
    {"anti_i", &Status::anti_i, {3, 40}},
    {"anti_s", &Status::anti_s, {3, 56}},
    {"anti_d", &Status::anti_d, {3, 57}},
};

// A button of the page and the field holding its caption.
struct PageButton {
    std::string_view name;
    TextField caption_field;
    Label caption;
};

// Unlike a value row, a button row has a single child: its own text is the caption, and the field
// keeps hold of it.
constexpr PageButton kButtons[] = {
    {"WeaponButton", &Status::weaponLabel, {3, 30}},
    {"MagicButton", &Status::magicLabel, {3, 31}},
    {"ArmorButton", &Status::armorLabel, {3, 32}},
    {"ItemButton", &Status::itemLabel, {3, 33}},
    {"HeadButton", &Status::headLabel, {3, 42}},
    {"LegButton", &Status::legLabel, {3, 43}},
    {"EquipAllButton", &Status::EquipAllButtonText, {3, 66}},
    {"EquipDelALLButton", &Status::EquipDelAllButtonText, {3, 67}},
    {"PreButton", &Status::PreButtonText, {2, 38}},
    {"NextButton", &Status::NextButtonText, {2, 39}},
    {"JobButton", &Status::JobButtonText, {2, 54}},
    {"JobLevelButton", &Status::JobLevelButtonText, {2, 72}},
    {"CloseButton", &Status::CloseButtonText, {2, 19}},
};

}  // namespace

// Falls back to language 0 without a DataSystem, so captions can still be looked up.
int Status::language() const { return DSYS ? DSYS->language_id : 0; }

// The order matters. DSYS comes first because binding reads the language and the death count
// option, setSortID needs DO and TO and must precede bindPanel, which hides arrows by sort_id, and
// setStatus comes last because it writes into the fields just bound.
void Status::start() {
    engine::Game& g = game();
    DSYS = g.find<DataSystem>();
    DO = g.find<DataObject>();
    DS = g.find<DataSave>();
    TO = g.find<TempObject>();
    if (TO) TO->setTempPlayers(1);
    CO = g.find<CharacterObject>();
    CS = CharacterSave{};
    setSortID();

    engine::GameObject& self = gameObject();
    for (std::size_t i = 0; i < self.childCount(); ++i) {
        engine::GameObject* child = self.child(i);
        if (child->name() == "StatusPanel") {
            StatusPanel = child;
            bindPanel(*child);
        } else if (child->name() == "JobPanel") {
            JobPanel = child;
            bindJobPanel(*child);
        }
    }
    setStatus();
}

// Walks the direct children once and checks each against every row of both tables. A child that
// matches no row is left as the scene made it, and a row without a child leaves its field empty.
void Status::bindPanel(engine::GameObject& panel) {
    const int lang = language();
    const bool deaths_shown = DSYS && DSYS->DeathCountDisplay;
    auto caption = [lang](engine::Text* text, Label label) {
        if (label.group >= 0) setText(text, DataName::getLabel(lang, label.group, label.entry));
    };
    for (std::size_t i = 0; i < panel.childCount(); ++i) {
        engine::GameObject* child = panel.child(i);
        const std::string& name = child->name();
        for (const PageText& page : kPage) {
            const bool value = name == page.name;
            // Rows without a caption are ruled out here, so a child that happened to be called
            // "weaponLabel" would not be taken for one.
            const bool label = page.caption.group >= 0 && name == std::string(page.name) + "Label";
            if (!value && !label) continue;
            if (value) {
                this->*page.field = textOn(child);
            } else {
                caption(textOn(child), page.caption);
                // These two captions are kept as well because setStatus later replaces their text
                // with the age and the birthday.
                if (page.name == "AGE") AGELabel = textOn(child);
                if (page.name == "BIRTH") BIRTHLabel = textOn(child);
            }
            // Stands after both branches so that the number and its caption disappear together
            // when the option is off.
            if (page.name == "defeat_num" && !deaths_shown) setShown(child, false);
        }
        for (const PageButton& button : kButtons) {
            if (name != button.name) continue;
            this->*button.caption_field = textIn(child);
            caption(textIn(child), button.caption);
            if (name == "PreButton" && checkNextSortID(sort_id) == -1) setShown(child, false);
            if (name == "NextButton" && checkPreSortID(sort_id) == -1) setShown(child, false);
        }
        if (name == "SaveError") {
            SaveError = textOn(child);
            // Hidden until showSaveResult reports a failed commit; a later successful one hides it
            // again.
            setShown(child, false);
        }
    }
}

void Status::bindJobPanel(engine::GameObject& panel) {
    if (engine::GameObject* list = panel.findChild("JobList")) JobList = textOn(list);
    if (engine::GameObject* close = panel.findChild("JobCloseButton")) {
        JobCloseButtonText = textIn(close);
        setText(JobCloseButtonText.get(), DataName::getLabel(language(), 2, 11));
    }
    // Hidden only after its texts are bound. writeJobList keeps filling the list while the panel
    // is hidden, so it is current when opened.
    setShown(&panel, false);
}

void Status::update(float dt) {
    update_time += dt;
    if (update_time > base_update_time) {
        updateItems();
        update_time = 0.0f;
    }
}

void Status::updateItems() {
    if (TO && TO->status_up) setStatus();
}

// With a Party_List of {4, 7, 2} and status_id 7 the search stops at slot 1. An id that is not in
// the list, say 9, runs to the end and gives 3, the list's length, which is no valid index; the
// neighbour checks test their bounds for that reason.
void Status::setSortID() {
    sort_id = 0;
    if (!DO) return;
    const std::vector<int>& party = DO->Party_List;
    const int shown = TO ? TO->status_id : -1;
    while (sort_id < static_cast<int>(party.size()) && party[static_cast<std::size_t>(sort_id)] != shown)
        ++sort_id;
}

// From slot 1 of {4, 7, 2} this returns 2. From slot 2, or from the length 3 of a member in no
// slot, the next index is past the end and the result is -1.
int Status::checkNextSortID(int check_sort_id) const {
    if (!DO) return -1;
    const std::vector<int>& party = DO->Party_List;
    const int next = check_sort_id + 1;
    if (next < 0 || next >= static_cast<int>(party.size())) return -1;
    return party[static_cast<std::size_t>(next)];
}

// From slot 1 of {4, 7, 2} this returns 4, from slot 0 it returns -1. For a member in no slot
// sort_id is 3, so the previous slot is the last one and the result is 2.
int Status::checkPreSortID(int check_sort_id) const {
    if (!DO) return -1;
    const std::vector<int>& party = DO->Party_List;
    const int previous = check_sort_id - 1;
    if (previous < 0 || previous >= static_cast<int>(party.size())) return -1;
    return party[static_cast<std::size_t>(previous)];
}

// A SceneCotrol on this object wins over the one found in the game; the result may be null, which
// step checks.
SceneCotrol* Status::sceneControl() {
    if (SceneCotrol* own = gameObject().getComponent<SceneCotrol>()) return own;
    return game().find<SceneCotrol>();
}

// The overlay closes even when neighbour is -1; only the reopening depends on it. The callers work
// out the neighbour before the call, while sort_id still belongs to the open scene.
void Status::step(int neighbour) {
    SceneCotrol* scene_control = sceneControl();
    if (!scene_control) return;
    // Closing removes this scene at the end of the frame; a fresh copy is
    // added after that removal.
    scene_control->deleteStatus();
    if (neighbour >= 0) scene_control->ToStatus(neighbour);
}

void Status::toPreStatus() { step(checkPreSortID(sort_id)); }

void Status::toNextStatus() { step(checkNextSortID(sort_id)); }

// One call serves both ways: it flips the panel's own active state, so no separate flag can fall
// out of step.
void Status::openJobPanel() {
    if (engine::GameObject* panel = JobPanel.get()) setShown(panel, !panel->activeSelf());
}

// The names are plain strings, so renaming a C++ member does not change the name it is registered
// under.
void Status::describe(engine::TypeBuilder<Status>& t) {
    t.field("base_update_time", &Status::base_update_time)
        .method("setStatus", &Status::setStatus)
        .method("updateItems", &Status::updateItems)
        .method("toPreStatus", &Status::toPreStatus)
        .method("toNextStatus", &Status::toNextStatus)
        .method("openJobPanel", &Status::openJobPanel)
        .method("setALLEquip", &Status::setALLEquip);
}
