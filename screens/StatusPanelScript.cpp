/*
 * Drives one member card: name, job, level, HP and MP with their bars, and the attack and magic
 * gauges. At start the child widgets are bound by name, then DataSet ties the card to the party
 * slot in sort_id and follows the member found under player_id. From then on update redraws in two
 * ways: in battle it runs DataSet on every frame, otherwise it waits for the member's
 * REFRESH_STATUS flag. Both paths go through followMember and end in RefreshSutatus, which writes
 * the texts, the bars and the colour.
 */
#include "screens/StatusPanelScript.h"

#include <string>

#include "battle/Bar.h"
#include "battle/Player.h"
#include "core/Colors.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/DataSystem.h"
#include "core/FacilityScreen.h"
#include "core/SceneCotrol.h"
#include "core/ScreenWidgets.h"
#include "core/TempObject.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "screens/PartyMembers.h"
#include "tables/equipment/DataWeapon.h"
#include "tables/rules/DataJob.h"
#include "tables/rules/DataMagic.h"
#include "tables/text/DataName.h"

namespace {

constexpr int kLabels = 2;
// The same label group from which the status page takes its HP, MP and level captions.
constexpr int kStatusLabels = 3;

// Passed on as a plain int; colorChange treats a number other than kOrange or kRed as white.
enum ColorMode { kWhite = 0, kOrange = 1, kRed = 2 };

// A bar that never hides itself, drawn full until the first drawing.
engine::Weak<Bar> fullBar(engine::GameObject& object) {
    // An object without a Bar gives an empty reference, which showBar later skips.
    Bar* bar = object.getComponent<Bar>();
    if (!bar) return {};
    bar->time_use = false;
    bar->point = 1.0f;
    bar->max_point = 1.0f;
    return bar;
}

// Writes the starting text and hands back the reference in one go, so each binding below fits in
// one expression.
engine::Weak<engine::Text> shownText(engine::GameObject& object, const std::string& text) {
    engine::Text* t = textIn(&object);
    setText(t, text);
    return t;
}

// Sets both ends together, because the fill is the ratio of the two; 30 of 120 draws a quarter.
void showBar(Bar* bar, float point, float max_point) {
    if (!bar) return;
    bar->point = point;
    bar->max_point = max_point;
}

}  // namespace

int StatusPanelScript::language() const { return DSYS ? DSYS->language_id : 0; }

// The services are fetched first because bindWidgets needs the language, and DataSet comes last
// because it draws into the widgets.
void StatusPanelScript::start() {
    engine::Game& g = game();
    DSYS = g.find<DataSystem>();
    DO = g.find<DataObject>();
    TO = g.find<TempObject>();
    if (TO) TO->setTempPlayers(1);
    DS = g.find<DataSave>();
    bindWidgets();
    DataSet();
}

// The callbacks capture lang and this function's scope by reference, so they must not be kept
// beyond this call. Names and numbers get a placeholder or an empty text until the first refresh;
// JOB keeps whatever the scene gave it.
void StatusPanelScript::bindWidgets() {
    const int lang = language();
    bindChildren(
        &gameObject(),
        {{"Name", [&](engine::GameObject& c) { Name = shownText(c, "Player"); }},
         {"HPLabel",
          [&](engine::GameObject& c) {
              HPLabel = shownText(c, DataName::getLabel(lang, kStatusLabels, 0) + DataName::KUGIRI);
          }},
         {"HP", [&](engine::GameObject& c) { HP = shownText(c, ""); }},
         {"HPBar", [&](engine::GameObject& c) { HPBar = fullBar(c); }},
         {"MPLabel",
          [&](engine::GameObject& c) {
              MPLabel = shownText(c, DataName::getLabel(lang, kStatusLabels, 1) + DataName::KUGIRI);
          }},
         {"MP", [&](engine::GameObject& c) { MP = shownText(c, ""); }},
         {"MPBar", [&](engine::GameObject& c) { MPBar = fullBar(c); }},
         {"JOB", [&](engine::GameObject& c) { JOB = textIn(&c); }},
         {"LVLabel",
          [&](engine::GameObject& c) { LVLabel = shownText(c, DataName::getLabel(lang, kStatusLabels, 5)); }},
         {"LV", [&](engine::GameObject& c) { LV = shownText(c, ""); }},
         {"AttackPanel", [&](engine::GameObject& c) {
              AttackPanel = &c;
              bindChildren(&c,
                           {{"AttackLabel", [&](engine::GameObject& a) { AttackLabel = shownText(a, ""); }},
                            {"AttackBar", [&](engine::GameObject& a) { AttackBar = fullBar(a); }},
                            {"MagicLabel", [&](engine::GameObject& a) { MagicLabel = shownText(a, ""); }},
                            {"MagicBar", [&](engine::GameObject& a) { MagicBar = fullBar(a); }}});
          }}});
}

// Runs at start and on each frame in battle, so a changed slot is picked up there without any
// signal. If bindCardToSlot returns false, the card is neither followed nor redrawn.
void StatusPanelScript::DataSet() {
    if (!DO || !TO) return;
    if (!bindCardToSlot(gameObject(), *DO, sort_id, player_id, FIRST)) return;
    Player* member = rosterMember(*TO, player_id);
    setMode(member && member->status_mode == 0);
    followMember(member);
    if (chara) RefreshSutatus();
}

// Both must change together: RefreshSutatus tests member_ and then dereferences chara.
void StatusPanelScript::followMember(Player* member) {
    member_ = member;
    chara = member ? &member->chara : nullptr;
}

// The flag is cleared only after the redraw, so one request gives one refresh. In battle DataSet
// has already drawn the card by then, and a set flag merely draws it once more.
void StatusPanelScript::update(float) {
    Player* member = TO ? rosterMember(*TO, player_id) : nullptr;
    if (!member) return;
    if (member->status_mode == 0) DataSet();
    if (!member->REFRESH_STATUS) return;
    followMember(member);
    RefreshSutatus();
    member->REFRESH_STATUS = false;
}

// The attack panel is hidden whichever mode is passed; its children stay bound and are still
// updated.
void StatusPanelScript::setMode(bool /*isBATTLE*/) { setShown(AttackPanel.get(), false); }

// Callable from outside, hence its own check: with no member to follow it drops chara as well and
// leaves the card's texts alone.
void StatusPanelScript::RefreshSutatus() {
    if (!member_) {
        chara = nullptr;
        return;
    }
    const Character& c = *chara;
    const int lang = language();
    setText(Name.get(), c.chara_name);
    setText(HP.get(), std::to_string(c.HP));
    showBar(HPBar.get(), static_cast<float>(c.HP), static_cast<float>(c.MAX_HP));
    setText(MP.get(), std::to_string(c.MP));
    showBar(MPBar.get(), static_cast<float>(c.MP), static_cast<float>(c.MAX_MP));
    // The weapon and magic names follow the character's language_id, the labels and the job name
    // follow language().
    setText(AttackLabel.get(), DataWeapon::getWeaponData(c.language_id, c.weapon)[2]);
    setText(MagicLabel.get(), DataMagic::getMagicData(c.language_id, c.magic)[2]);
    setText(JOB.get(), DataJob::getJobData(lang, c.job_id)[2] + DataName::getLabel(lang, kLabels, 7) +
                           std::to_string(c.getJobLevel(c.job_id)));
    setText(LVLabel.get(), DataName::getLabel(lang, kStatusLabels, 5));
    setText(LV.get(), std::to_string(c.LEVEL));

    int color_mode = kWhite;
    // Zero HP must be tested first, since it would also pass the low HP test. With MAX_HP 100 the
    // limit is 20: HP 20 turns orange, 21 stays white, and 0 turns red with label 25 in place of
    // the job just written.
    if (c.HP < 1) {
        setText(JOB.get(), DataName::getLabel(lang, kLabels, 25));
        color_mode = kRed;
    } else if (static_cast<double>(c.MAX_HP) * 0.2 >= static_cast<double>(c.HP)) {
        color_mode = kOrange;
    }
    // Called on every refresh, white included, so that a healed member loses the warning colour.
    colorChange(color_mode);

    // Drawn only while the value is below its base: 0.5 of 2.0 shows a quarter. Once it reaches
    // the base the bar keeps its last drawing.
    if (c.attack_speed < c.attack_speed_base) showBar(AttackBar.get(), c.attack_speed, c.attack_speed_base);
    if (MagicBar) {
        // Magic id 0 stands for no magic, and the gauge is hidden rather than drawn empty.
        const bool has_magic = c.magic != 0;
        setShown(&MagicBar->gameObject(), has_magic);
        if (has_magic && c.magic_speed < c.magic_speed_base)
            showBar(MagicBar.get(), c.magic_speed, c.magic_speed_base);
    }
}

void StatusPanelScript::colorChange(int color_mode) {
    const engine::Color color = color_mode == kRed      ? Colors::Red
                                : color_mode == kOrange ? Colors::Orange
                                                        : Colors::White;
    for (engine::Text* text :
         {Name.get(), HP.get(), HPLabel.get(), MP.get(), MPLabel.get(), JOB.get(), LV.get(), LVLabel.get()}) {
        // A card may lack some of these texts; the missing ones are skipped.
        if (text) text->color = color;
    }
}

// Passes the roster id, not the party slot; the status page works out the slot for itself.
void StatusPanelScript::openStatus() {
    if (SceneCotrol* scenes = game().find<SceneCotrol>()) scenes->ToStatus(player_id);
}

// sort_id is registered because it is what sets one card apart from the next.
void StatusPanelScript::describe(engine::TypeBuilder<StatusPanelScript>& t) {
    t.field("sort_id", &StatusPanelScript::sort_id)
        .method("DataSet", &StatusPanelScript::DataSet)
        .method("RefreshSutatus", &StatusPanelScript::RefreshSutatus)
        .method("colorChange", &StatusPanelScript::colorChange)
        .method("openStatus", &StatusPanelScript::openStatus);
}
