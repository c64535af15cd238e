/*
 * Drives one battle card: it binds the card to a party slot, mirrors the member's sheet into texts
 * and bars, and fires the special skill. start binds the widgets and calls DataSet, and update
 * repeats DataSet each frame while the member's status_mode is 0. The used-skill flag sits in
 * TempObject by slot, apart from the member's own isSPEND and spTime, and spButton sets all three
 * together. RefreshSutatus reads them back to choose between a running bar and a hidden button.
 */
#include "screens/PlayerCommandScript.h"

#include "battle/BattleStage.h"
#include "battle/Bar.h"
#include "battle/Player.h"
#include "core/Colors.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/DataSystem.h"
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

// A charge bar of the card: never hides by itself, starts full.
Bar* chargeBar(engine::GameObject* object) {
    // An absent object, or one without a Bar, gives null, which setBar and the drawing code
    // accept. 1 of 1 draws as full.
    Bar* bar = object ? object->getComponent<Bar>() : nullptr;
    if (bar) {
        bar->time_use = false;
        bar->point = 1.0f;
        bar->max_point = 1.0f;
    }
    return bar;
}

void setBar(Bar* bar, float point, float max_point) {
    if (!bar) return;
    bar->point = point;
    bar->max_point = max_point;
}

}  // namespace

int PlayerCommandScript::language() const { return DSYS ? DSYS->language_id : 0; }

// A missing TempObject or a sort_id outside the flag list counts as not used.
bool PlayerCommandScript::slotUsedSkill() const {
    return TO && sort_id >= 0 && sort_id < static_cast<int>(TO->temp_skill_use.size()) &&
           TO->temp_skill_use[static_cast<std::size_t>(sort_id)];
}

void PlayerCommandScript::start() {
    engine::Game& world = game();
    DSYS = world.find<DataSystem>();
    DO = world.find<DataObject>();
    TO = world.find<TempObject>();
    if (TO) TO->setTempPlayers(1);
    DS = world.find<DataSave>();
    GS = world.find<BattleStage>();
    // Has to come before DataSet, which hides and fills the widgets found here.
    bindWidgets();
    DataSet();
}

void PlayerCommandScript::bindWidgets() {
    const int lang = language();
    engine::GameObject& self = gameObject();
    Name = textOn(self.findChild("Name"));
    setText(Name, "Player");
    SPButton = self.findChild("OpeButton");
    SPButtonT = textIn(SPButton);
    setText(SPButtonT, DataName::getLabel(lang, kLabels, 172));
    SPBar = chargeBar(SPButton ? SPButton->findChild("SPBar") : nullptr);
    AttackPanel = self.findChild("AttackPanel");
    const auto inPanel = [this](const char* name) {
        return AttackPanel ? AttackPanel->findChild(name) : nullptr;
    };
    AttackLabel = textOn(inPanel("AttackLabel"));
    setText(AttackLabel, "");
    AttackBar = chargeBar(inPanel("AttackBar"));
    MagicLabel = textOn(inPanel("MagicLabel"));
    setText(MagicLabel, "");
    MagicBar = chargeBar(inPanel("MagicBar"));
    AttackButtonText = textIn(inPanel("AttackButton"));
    setText(AttackButtonText, DataName::getLabel(lang, kLabels, 24));
    MagicButtonText = textIn(inPanel("MagicButton"));
    setText(MagicButtonText, DataName::getLabel(lang, kLabels, 24));
}

void PlayerCommandScript::DataSet() {
    if (!DO || !TO) return;
    // Taken before bindCardToSlot, which clears FIRST; read afterwards it could not tell the first
    // binding from a later one.
    const bool first_binding = FIRST;
    if (!bindCardToSlot(gameObject(), *DO, sort_id, player_id, FIRST)) return;
    // The special belongs to the slot: one fired earlier in the outing leaves no button.
    if (first_binding && slotUsedSkill()) setShown(SPButton, false);
    // Looked up anew on each call, because the sort panel changes player_id on a bound card and
    // then calls DataSet.
    member_ = rosterMember(*TO, player_id);
    // A status_mode of 0 counts as fighting; a card without a live member hides its attack panel
    // too.
    setMode(member_ && member_->status_mode == 0);
    chara = member_ ? &member_->chara : nullptr;
    if (chara) RefreshSutatus();
}

void PlayerCommandScript::setMode(bool isBATTLE) { setShown(AttackPanel, isBATTLE); }

void PlayerCommandScript::RefreshSutatus() {
    if (!member_) return;
    Character& c = member_->chara;
    const int lang = language();
    setText(Name, c.chara_name);
    setText(AttackLabel, DataWeapon::getWeaponData(lang, c.weapon)[2]);
    setText(MagicLabel, DataMagic::getMagicData(lang, c.magic)[2]);
    setText(AttackButtonText, DataName::getLabel(lang, kLabels, c.isAttack ? 23 : 24));
    setText(MagicButtonText, DataName::getLabel(lang, kLabels, c.isMagic ? 23 : 24));
    // The test for HP at or below 0 comes first, since such a member would also pass the one-fifth
    // test. With MAX_HP 50, 10 HP turns the name orange and 11 leaves it white.
    if (c.HP <= 0) {
        colorChange(2);
    } else if (0.2 * static_cast<double>(c.MAX_HP) >= static_cast<double>(c.HP)) {
        colorChange(1);
    } else {
        colorChange(0);
    }
    // A full charge is not written, so the bar then keeps the fill it had last.
    if (c.attack_speed < c.attack_speed_base) setBar(AttackBar, c.attack_speed, c.attack_speed_base);
    // Magic 0 means there is no spell to charge, so the bar is hidden; it returns once a spell is
    // set and its charge is below the base.
    if (c.magic == 0) {
        if (MagicBar) setShown(&MagicBar->gameObject(), false);
    } else if (c.magic_speed < c.magic_speed_base) {
        if (MagicBar) setShown(&MagicBar->gameObject(), true);
        setBar(MagicBar, c.magic_speed, c.magic_speed_base);
    }
    // Remaining time is tested before isSPEND because spButton sets isSPEND at the moment of
    // firing: a special still running must show its bar, and only an expired one removes the
    // button. A slot already used also marks its present member as spent. Nothing in this class
    // shows the button again.
    if (c.spTime > 0.0f) {
        if (SPBar) setShown(&SPBar->gameObject(), true);
        setBar(SPBar, c.spTime, c.spTimeMax);
    } else if ((c.isSPEND && c.spTime <= 0.0f) || slotUsedSkill()) {
        setText(SPButtonT, DataName::getLabel(lang, kLabels, 173));
        setShown(SPButton, false);
        c.isSPEND = true;
    }
}

void PlayerCommandScript::colorChange(int color_mode) {
    if (!Name) return;
    if (color_mode == 1) {
        Name->color = Colors::Orange;
    } else if (color_mode == 2) {
        Name->color = Colors::Red;
    } else {
        Name->color = Colors::White;
    }
}

void PlayerCommandScript::openStatus() {
    if (SceneCotrol* scenes = game().find<SceneCotrol>()) scenes->ToStatus(player_id);
}

// Setting spTime to spTimeMax starts the bar at full, and the next redraws follow the time left.
// If spTimeMax is 0, the next redraw goes straight to the spent state. A missing BattleStage only
// drops the message; the skill still fires.
void PlayerCommandScript::spButton() {
    if (!member_ || !TO) return;
    Character& c = member_->chara;
    if (c.isSPEND || c.spTime != 0.0f || c.HP <= 0 || slotUsedSkill()) return;
    const int lang = language();
    if (BattleStage* stage = GS.get()) {
        stage->setComment(c.chara_name + DataName::getLabel(lang, kLabels, 174) + "[" +
                              DataJob::getJobData(lang, c.job_id)[13] + "]",
                          0, 0.0f);
    }
    c.spTime = c.spTimeMax;
    c.isSPEND = true;
    // Recorded by slot, so that a card built later for the same slot finds the special used and
    // hides its button.
    if (sort_id >= 0 && sort_id < static_cast<int>(TO->temp_skill_use.size())) {
        TO->temp_skill_use[static_cast<std::size_t>(sort_id)] = true;
    }
    setText(SPButtonT, DataName::ON);
}

void PlayerCommandScript::update(float /*dt*/) {
    // player_id stays -1 until the card is bound, and rosterMember answers that with null, so an
    // unbound card does nothing here.
    Player* member = TO ? rosterMember(*TO, player_id) : nullptr;
    if (!member) return;
    if (member->status_mode == 0) DataSet();
    // Outside battle this flag is what triggers a redraw from here; it is cleared after drawing so
    // that one request costs one redraw.
    if (member->REFRESH_STATUS) {
        RefreshSutatus();
        member->REFRESH_STATUS = false;
    }
}

// sort_id is exposed as a field because each card gets its slot from the scene data; the default
// of 0 would bind every card to the first slot.
void PlayerCommandScript::describe(engine::TypeBuilder<PlayerCommandScript>& t) {
    t.field("sort_id", &PlayerCommandScript::sort_id)
        .method("DataSet", &PlayerCommandScript::DataSet)
        .method("openStatus", &PlayerCommandScript::openStatus)
        .method("spButton", &PlayerCommandScript::spButton);
}
