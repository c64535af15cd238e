/*
 * Runs a screen where a party member trades level for lasting bonus stats. The member panel offers
 * the four slots; playSet records the chosen slot in choice_id and opens the confirmation, and
 * playAction carries out the rebirth for that slot. Both ask refusal, so the same conditions hold
 * when choosing and when confirming. The rebirth changes the member and the gold in memory, saves,
 * and is undone when the save fails. After a stored one isPlay blocks further rebirths until
 * update ends the lock, which also redraws the captions and clears the choice.
 */
#include "town/DojoTensei.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "battle/Player.h"
#include "core/Colors.h"
#include "core/DataConst.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/DataSystem.h"
#include "core/FacilityScreen.h"
#include "core/FunctionScript.h"
#include "core/ScreenWidgets.h"
#include "core/TempObject.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "tables/text/DataName.h"
#include "town/DojoShared.h"
#include "town/TownShared.h"

namespace {

constexpr int kMasterComments = 31;
constexpr int kRevivalEffect = 13;

// The master's lines (comment group 31).
constexpr int kGreeting = 1;
constexpr int kWhoTrains = 2;
constexpr int kGoldShort = 3;
constexpr int kDead = 4;
constexpr int kReborn = 5;
constexpr int kLevelShort = 6;
constexpr int kLockOver = 7;
constexpr int kNeed = 9;
constexpr int kWhatRebirthDoes = 10;
constexpr int kReady = 11;
constexpr int kRebirthsDone = 12;

constexpr const char* kSlotButtons[] = {"StatusInit00", "StatusInit01", "StatusInit02", "StatusInit03"};

// The nine base stats and the bonus stat each one feeds, in rebirth order.
constexpr std::pair<int Character::*, int Character::*> kStatBonuses[] = {
    {&Character::STR, &Character::STR_B}, {&Character::VIT, &Character::VIT_B},
    {&Character::DEX, &Character::DEX_B}, {&Character::AGI, &Character::AGI_B},
    {&Character::MAG, &Character::MAG_B}, {&Character::INT, &Character::INT_B},
    {&Character::FAI, &Character::FAI_B}, {&Character::HLT, &Character::HLT_B},
    {&Character::LUC, &Character::LUC_B},
};

// Does nothing on null: bindStatusInitPanel stores null for a text the button lacks.
void setColor(engine::Text* text, engine::Color color) {
    if (text) text->color = color;
}

}  // namespace

float rebirthRate(int level) {
    if (level > 999) return 0.10f;
    if (level >= 900) return 0.09f;
    if (level >= 800) return 0.08f;
    if (level >= 700) return 0.07f;
    if (level >= 600) return 0.06f;
    if (level >= 500) return 0.05f;
    if (level >= 400) return 0.04f;
    if (level >= 300) return 0.03f;
    if (level >= 200) return 0.02f;
    if (level >= 100) return 0.01f;
    return 0.005f;
}

// Rounding up means even a small positive stat earns at least 1: level 50 with a stat of 10 gives
// 0.05, so 1. A stat of 0 gives 0. Level 250 with a stat of 120 gives 2.4, so 3.
int rebirthBonus(int level, int stat) {
    // The product stays in single precision before it is raised: 0.09 x 300 gives 28.
    const float share = rebirthRate(level) * static_cast<float>(stat);
    return static_cast<int>(std::ceil(share));
}

int DojoTensei::language() const { return languageOf(DSYS.get()); }

Player* DojoTensei::member(int sort_id) const {
    return DO && TO ? namedPartyMember(*DO, *TO, sort_id) : nullptr;
}

// After 5 rebirths the member needs level 35. The sum is made in long long, so a huge rebirth
// count cannot overflow before the cap is applied.
int DojoTensei::requiredLevel(const Character& c) const {
    return static_cast<int>(
        std::min<long long>(static_cast<long long>(MIN_LEVEL) + c.rechange_num, DataConst::min_rechange));
}

// The order decides which line is heard when several conditions fail: a dead member below the
// level asked gets kLevelShort. Gold equal to the fee is enough, and a missing DO counts as too
// little gold. 0 is free to mean "may be reborn" because the entries start at 1.
int DojoTensei::refusal(const Character& c) const {
    if (c.LEVEL < requiredLevel(c)) return kLevelShort;
    if (c.rechange_num > DataConst::max_rechange) return kRebirthsDone;
    if (c.HP < 1) return kDead;
    if (!DO || DO->gold < FunctionScript::getDojoFee(c.LEVEL)) return kGoldShort;
    return 0;
}

std::string DojoTensei::memberCaption(const Character& c) const {
    const int lang = language();
    const std::string head = c.chara_name + "LV" + std::to_string(c.LEVEL) + DataName::KAIGYOU;
    // The same test as the first one in refusal, so a fee is shown only once the level is reached.
    // With 5 rebirths at level 34 the second line asks for LV35.
    if (c.LEVEL < requiredLevel(c)) {
        return head + "LV" + std::to_string(requiredLevel(c)) +
               DataName::getComment(lang, kMasterComments, kNeed);
    }
    return head + amountText(FunctionScript::getDojoFee(c.LEVEL), DataName::getLabel(lang, 3, 17));
}

std::string DojoTensei::recordCaption(const Character& c) const {
    const int lang = language();
    return DataName::getLabel(lang, 2, 190) + std::to_string(c.rechange_max_level) + DataName::KAIGYOU +
           DataName::getLabel(lang, 2, 191) + std::to_string(c.rechange_num);
}

void DojoTensei::start() {
    engine::Game& g = game();
    // Must be found before language() is called below, which reads it to choose the language of
    // every caption.
    DSYS = g.find<DataSystem>();
    DO = g.find<DataObject>();
    TO = g.find<TempObject>();
    if (TO) TO->setTempPlayers(1);
    DS = g.find<DataSave>();
    playTitledMusic("Temple");
    const int lang = language();
    const std::vector<ChildBinding> children = {
        titlePanelChild(TopPanel, Title, DataName::getLabel(lang, 5, 39)),
        talkPanelChild(BottomPanel, BottomPanelText, keeperTalk(lang, kMasterComments, kGreeting)),
        buttonChild("StatusInit", StatusInit, StatusInitText, DataName::getLabel(lang, 2, 188)),
        {"StatusInitPanel", [this](engine::GameObject& panel) { bindStatusInitPanel(panel); }},
        textChild("NextButton", NextButtonText, DataName::getLabel(lang, 2, 11)),
        {"StatusInitPanel2", [this](engine::GameObject& panel) { bindStatusInitPanel2(panel); }},
    };
    bindChildren(&gameObject(), children);
}

void DojoTensei::bindStatusInitPanel(engine::GameObject& panel) {
    const int lang = language();
    StatusInitPanel = &panel;
    std::vector<ChildBinding> children = {
        textChild("StatusInitPanelText", StatusInitPanelText,
                  DataName::getComment(lang, kMasterComments, kWhoTrains)),
        buttonChild("CloseButton", CloseButton, CloseButtonText, DataName::getLabel(lang, 2, 19)),
    };
    for (int slot = 0; slot < 4; ++slot) {
        // The slot is captured by value because the callback runs in bindChildren, after the loop
        // variable is gone.
        children.push_back({kSlotButtons[slot], [this, slot](engine::GameObject& button) {
                                StatusInitButtons[slot] = &button;
                                const std::vector<engine::Text*> texts =
                                    button.getComponentsInChildren<engine::Text>();
                                // The order of the texts under the button matters: the first takes
                                // the member caption, the second the rebirth record.
                                StatusInitTexts[slot] = texts.empty() ? nullptr : texts[0];
                                StatusInitTexts1[slot] = texts.size() < 2 ? nullptr : texts[1];
                                // A placeholder, "00" to "03", until MemberOnOff writes the real
                                // caption.
                                setText(StatusInitTexts[slot], "0" + std::to_string(slot));
                                setText(StatusInitTexts1[slot], std::string());
                            }});
    }
    bindChildren(&panel, children);
    // Starts hidden, so the first openStatusInitPanel call opens the panel instead of closing it.
    setShown(&panel, false);
}

void DojoTensei::bindStatusInitPanel2(engine::GameObject& panel) {
    const int lang = language();
    StatusInitPanel2 = &panel;
    const std::vector<ChildBinding> children = {
        textChild("StatusInitPanel21Text", StatusInitPanel21Text, std::string()),
        textChild("StatusInitPanel22Text", StatusInitPanel22Text, std::string()),
        textChild("StatusInitPanel2Text", StatusInitPanel2Text, std::string()),
        buttonChild("YesButton", YesButton, YesButtonText, DataName::getLabel(lang, 2, 188)),
        buttonChild("NoButton", NoButton, NoButtonText, DataName::getLabel(lang, 2, 108)),
    };
    bindChildren(&panel, children);
    setShown(&panel, false);
}

void DojoTensei::update(float dt) {
    // Only a stored rebirth sets play_time above 0, so on an idle screen this returns every frame.
    if (!lockRunsOut(play_time, dt)) return;
    isPlay = false;
    // Twice: the panel stays as it was, recaptioned, and the choice is cleared.
    openStatusInitPanel();
    openStatusInitPanel();
    balloon(kLockOver);
}

void DojoTensei::setComment(const std::string& comment) { setText(BottomPanelText, comment); }

void DojoTensei::balloon(int entry) { setComment(keeperTalk(language(), kMasterComments, entry)); }

void DojoTensei::openStatusInitPanel() {
    if (isShown(StatusInitPanel)) {
        setShown(StatusInitPanel, false);
        return;
    }
    setText(StatusInitPanelText, DataName::getComment(language(), kMasterComments, kWhoTrains));
    setShown(StatusInitPanel, true);
    MemberOnOff();
}

void DojoTensei::MemberOnOff() {
    for (engine::Text* text : StatusInitTexts) setColor(text, Colors::White);
    // Each redraw drops the choice, so playAction does nothing until playSet is called again.
    choice_id = -1;
    for (int slot = 0; slot < 4; ++slot) {
        const Player* p = member(slot);
        // Hidden for good: a party does not change on this screen.
        if (!p) {
            setShown(StatusInitButtons[slot], false);
            continue;
        }
        setText(StatusInitTexts[slot], memberCaption(p->chara));
        setText(StatusInitTexts1[slot], recordCaption(p->chara));
        if (p->chara.HP < 1) setColor(StatusInitTexts[slot], Colors::Red);
    }
}

void DojoTensei::playSet(int sort_id) {
    // Stored before the checks, so a refused slot stays chosen too; playAction therefore tests the
    // member again.
    choice_id = sort_id;
    // Hidden first and shown again only at the end, so no early return leaves a Yes button for a
    // member who cannot be reborn.
    setShown(YesButton, false);
    const Player* p = sort_id < 0 ? nullptr : member(sort_id);
    if (!p) {
        isPlay = false;
        return;
    }
    setText(StatusInitPanel21Text, memberCaption(p->chara));
    if (const int refused = refusal(p->chara)) {
        balloon(refused);
        isPlay = false;
        return;
    }
    setText(StatusInitPanel22Text, recordCaption(p->chara));
    setText(StatusInitPanel2Text, std::string());
    balloon(kReady);
    setShown(YesButton, true);
    // A toggle: it also fills StatusInitPanel2Text, emptied above, when it opens the confirmation.
    openStatusInitPanel2();
}

void DojoTensei::openStatusInitPanel2() {
    if (isShown(StatusInitPanel2)) {
        setShown(StatusInitPanel2, false);
        return;
    }
    setText(StatusInitPanel2Text, DataName::getComment(language(), kMasterComments, kWhatRebirthDoes));
    setShown(StatusInitPanel2, true);
}

void DojoTensei::playAction() {
    if (choice_id < 0 || isPlay) return;
    // Every path that ends without a stored rebirth must clear this itself, since update does so
    // only after play_time was started.
    isPlay = true;
    Player* p = member(choice_id);
    if (!p || !DO || !TO || !DS) {
        isPlay = false;
        return;
    }
    Character& c = p->chara;
    // Asked again because the choice alone proves nothing: playSet keeps choice_id even for a
    // refused member.
    if (const int refused = refusal(c)) {
        balloon(refused);
        isPlay = false;
        return;
    }
    // Level and fee are read before the member drops to level 1; the points, bonuses, record and
    // price below all rest on the old level.
    const int level = c.LEVEL;
    const int fee = FunctionScript::getDojoFee(level);
    // Taken before the first change, so that restore can bring back both the member and the gold.
    ServiceUndo undo(DO.get(), {p});
    c.rechange_num += 1;
    // Summed in long long and capped, so the points stop at INT_MAX instead of overflowing.
    c.rechange_point = static_cast<int>(std::min<long long>(
        static_cast<long long>(c.rechange_point) + FunctionScript::getRechangePoint(level), INT_MAX));
    // Worked before levelDownFormDojoTo1, so the shares come from the stats the member had at the
    // old level. Bonuses add up over rebirths: 3 already held plus 3 earned makes 6, up to
    // max_rechange_point.
    for (const auto& [stat, bonus] : kStatBonuses) {
        const long long raised = static_cast<long long>(c.*bonus) + rebirthBonus(level, c.*stat);
        c.*bonus = static_cast<int>(std::min<long long>(raised, DataConst::max_rechange_point));
    }
    // Keeps the highest level of any rebirth: one at 300 followed by one at 31 leaves 300.
    c.rechange_max_level = std::max(c.rechange_max_level, level);
    p->levelDownFormDojoTo1();
    DO->gold -= fee;
    // Derived first, so the stored record holds HP and MP within the level-1 maxima.
    c.setStatus(DO.get());
    if (!saveMemberService(*DS, *TO)) {
        // The choice and the confirmation are left as they are, so with isPlay cleared the rebirth
        // can be tried again.
        undo.restore();
        setComment(keeperSaveFailed(language(), kMasterComments));
        isPlay = false;
        return;
    }
    showServedMember(game(), *TO, *p);
    // Starts the lock; isPlay stays set until update has counted this down.
    play_time = play_time_base;
    balloon(kReborn);
    playEffectRow(kRevivalEffect);
    // Closes the confirmation that playSet opened.
    openStatusInitPanel2();
}

void DojoTensei::describe(engine::TypeBuilder<DojoTensei>& t) {
    t.method("openStatusInitPanel", &DojoTensei::openStatusInitPanel)
        .method("MemberOnOff", &DojoTensei::MemberOnOff)
        .method("playSet", &DojoTensei::playSet)
        .method("openStatusInitPanel2", &DojoTensei::openStatusInitPanel2)
        .method("playAction", &DojoTensei::playAction)
        .method("setComment", &DojoTensei::setComment);
}
