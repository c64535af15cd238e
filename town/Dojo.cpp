/*
 * Runs a screen where gold buys a party member's level down. The start looks up the shared stores
 * and binds the scene's widgets by name; opening the panel or changing the multiplier ends in
 * MemberOnOff, so the captions match what a press would do. A play checks the member, charges,
 * lowers and saves in one go, and is rolled back when the save fails. A stored play leaves isPlay
 * set until update sees play_time run out, so presses in between are ignored.
 */
#include "town/Dojo.h"

#include <algorithm>
#include <vector>

#include "battle/Player.h"
#include "core/Colors.h"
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

constexpr int kOwnerComments = 10;
constexpr int kRevivalEffect = 13;
constexpr int kFeePerLevel = 30;

// The owner's lines (comment group 10).
constexpr int kGreeting = 1;
constexpr int kWhoPlays = 2;
constexpr int kGoldShort = 3;
constexpr int kDead = 4;
constexpr int kPlayed = 5;
constexpr int kLevelOne = 6;
constexpr int kLockOver = 7;

// In party-slot order: the same index picks the entry in StatusInitButtons and StatusInitTexts.
constexpr const char* kSlotButtons[] = {"StatusInit00", "StatusInit01", "StatusInit02", "StatusInit03"};

// "Name" LV10->5, then the fee: the member button's caption.
std::string playCaption(int lang, const Character& c, int bai_num) {
    // The floor keeps the caption at level 1 or above: a level 3 member at X10 reads LV3->1.
    const int after = std::max(1, c.LEVEL - bai_num);
    return c.chara_name + "LV" + std::to_string(c.LEVEL) + "->" + std::to_string(after) + DataName::KAIGYOU +
           amountText(FunctionScript::getPlayFee(c.LEVEL, bai_num), DataName::getLabel(lang, 2, 33));
}

}  // namespace

int Dojo::language() const { return languageOf(DSYS.get()); }

Player* Dojo::member(int sort_id) const { return DO && TO ? namedPartyMember(*DO, *TO, sort_id) : nullptr; }

void Dojo::start() {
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
        titlePanelChild(TopPanel, Title, DataName::getLabel(lang, 5, 17)),
        talkPanelChild(BottomPanel, BottomPanelText, keeperTalk(lang, kOwnerComments, kGreeting)),
        buttonChild("StatusInit", StatusInit, StatusInitText, DataName::getLabel(lang, 2, 155)),
        {"StatusInitPanel", [this](engine::GameObject& panel) { bindStatusInitPanel(panel); }},
        textChild("NextButton", NextButtonText, DataName::getLabel(lang, 2, 11)),
    };
    bindChildren(&gameObject(), children);
}

void Dojo::bindStatusInitPanel(engine::GameObject& panel) {
    const int lang = language();
    StatusInitPanel = &panel;
    std::vector<ChildBinding> children = {
        textChild("StatusInitPanelText", StatusInitPanelText,
                  DataName::getComment(lang, kOwnerComments, kWhoPlays)),
        buttonChild("CloseButton", CloseButton, CloseButtonText, DataName::getLabel(lang, 2, 19)),
        buttonChild("BaiButton", BaiButton, BaiButtonText, DataName::BAI + "1"),
    };
    for (int slot = 0; slot < 4; ++slot) {
        // The captions stay empty until the panel is opened and MemberOnOff writes them.
        children.push_back(
            buttonChild(kSlotButtons[slot], StatusInitButtons[slot], StatusInitTexts[slot], std::string()));
    }
    bindChildren(&panel, children);
    // Starts hidden, so the first openStatusInitPanel call opens the panel instead of closing it.
    setShown(&panel, false);
}

void Dojo::update(float dt) {
    // Only a stored play sets play_time above 0, so on an idle screen this returns every frame.
    if (!lockRunsOut(play_time, dt)) return;
    isPlay = false;
    // Twice: the panel stays as it was, recaptioned at X1.
    openStatusInitPanel();
    openStatusInitPanel();
    balloon(kLockOver);
}

void Dojo::setComment(const std::string& comment) { setText(BottomPanelText, comment); }

void Dojo::balloon(int entry) { setComment(keeperTalk(language(), kOwnerComments, entry)); }

void Dojo::setBai(int bai) {
    bai_num = bai;
    setText(BaiButtonText, DataName::BAI + std::to_string(bai_num));
}

void Dojo::openStatusInitPanel() {
    if (isShown(StatusInitPanel)) {
        setShown(StatusInitPanel, false);
        return;
    }
    // Reset before MemberOnOff runs, because the captions it writes depend on bai_num.
    setBai(1);
    setText(StatusInitPanelText, DataName::getComment(language(), kOwnerComments, kWhoPlays));
    setShown(StatusInitPanel, true);
    MemberOnOff();
}

void Dojo::MemberOnOff() {
    // White first, so a member who is no longer at 0 HP loses the red of an earlier pass.
    for (engine::Text* text : StatusInitTexts) {
        if (text) text->color = Colors::White;
    }
    for (int slot = 0; slot < 4; ++slot) {
        const Player* p = member(slot);
        // Hidden for good: a party does not change on this screen.
        if (!p) {
            setShown(StatusInitButtons[slot], false);
            continue;
        }
        setText(StatusInitTexts[slot], playCaption(language(), p->chara, bai_num));
        if (p->chara.HP < 1 && StatusInitTexts[slot]) StatusInitTexts[slot]->color = Colors::Red;
    }
}

void Dojo::changeBai() {
    switch (bai_num) {
        case 1:
            setBai(2);
            break;
        case 2:
            setBai(5);
            break;
        case 5:
            setBai(10);
            break;
        case 10:
            setBai(100);
            break;
        // Reached from 100, and from any value outside the cycle.
        default:
            setBai(1);
            break;
    }
    MemberOnOff();
}

void Dojo::playAction(int sort_id) {
    if (isPlay) return;
    // Every path that ends without a stored play must clear this itself: update clears it only
    // after play_time was started, so the buttons would otherwise stay dead.
    isPlay = true;
    Player* p = member(sort_id);
    if (!p || !DO || !TO || !DS) {
        isPlay = false;
        return;
    }
    Character& c = p->chara;
    const int fee = FunctionScript::getPlayFee(c.LEVEL, bai_num);
    // The first failing check picks the line, so a level 1 member at 0 HP gets kLevelOne, not
    // kDead. Gold equal to the fee is enough. 0 can mean "no refusal" because the entries start at
    // 1.
    const int refusal = c.LEVEL < 2 ? kLevelOne : c.HP < 1 ? kDead : DO->gold < fee ? kGoldShort : 0;
    if (refusal != 0) {
        balloon(refusal);
        isPlay = false;
        return;
    }
    // Taken before gold and level change, so that restore can bring both back.
    ServiceUndo undo(DO.get(), {p});
    // A step taken at level 1 still costs its 30 gold and lowers nothing.
    for (int step = std::min(bai_num, c.LEVEL); step > 0; --step) {
        // Charged at the level held before this step. Level 5 at X10 takes five steps: 30 x (5 + 4
        // + 3 + 2 + 1) = 450 gold.
        DO->gold -= kFeePerLevel * c.LEVEL;
        p->levelDownFormDojo();
    }
    // Done before the save, so the captions redrawn after a failed one are at X1 too.
    setBai(1);
    if (!saveMemberService(*DS, *TO)) {
        undo.restore();
        setComment(keeperSaveFailed(language(), kOwnerComments));
        isPlay = false;
        MemberOnOff();
        return;
    }
    showServedMember(game(), *TO, *p);
    // Starts the lock; isPlay stays set until update has counted this down.
    play_time = play_time_base;
    balloon(kPlayed);
    playEffectRow(kRevivalEffect);
}

void Dojo::describe(engine::TypeBuilder<Dojo>& t) {
    t.method("openStatusInitPanel", &Dojo::openStatusInitPanel)
        .method("MemberOnOff", &Dojo::MemberOnOff)
        .method("changeBai", &Dojo::changeBai)
        .method("playAction", &Dojo::playAction)
        .method("setComment", &Dojo::setComment);
}
