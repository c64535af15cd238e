/*
 * Turns presses on one row of the generic list into actions. A handler checks that the row is
 * alive and visible, reads the row's number from its Key text, picks the action by the open list's
 * mode and then asks the list to rebuild. Spending actions end in finishAction, which refreshes
 * the screen and saves. The repeated rune steps run inside onePress, so openCommit, finishAction
 * and endPress share one commit, one undo copy and one queue of sounds.
 */
#include "screens/CommonScroll2.h"

#include <utility>
#include <vector>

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
#include "online/CloudText.h"
#include "screens/CommonList.h"
#include "screens/CommonScroll.h"
#include "screens/PartyPanelScript.h"
#include "tables/text/StoreTexts.h"

namespace {

constexpr int kRuneMode = 11;

bool showsDetailPage(int mode) { return mode >= 1 && mode <= 7; }
bool isCatalogue(int mode) { return mode >= 2 && mode <= 7; }

}  // namespace

void CommonScroll2::start() {
    // Fifty rows start at once: they take the persistent objects their list
    // found instead of each searching the scene for them.
    const engine::GameObject* list = gameObject().parent();
    // Each pointer is taken separately, so a row without a CommonScroll parent, or one whose list
    // lacks an object, falls through to the scene searches below.
    if (const CommonScroll* rows = list ? list->getComponent<CommonScroll>() : nullptr) {
        DSYS = rows->DSYS;
        DO = rows->DO;
        TO = rows->TO;
    }
    engine::Game& g = game();
    if (!DSYS) DSYS = g.find<DataSystem>();
    if (!DO) DO = g.find<DataObject>();
    if (!TO) TO = g.find<TempObject>();
    if (TO) TO->setTempPlayers(1);
    CS = CharacterSave{};
}

DataSave* CommonScroll2::saves() {
    // The search is repeated on each call while nothing is found, so callers have to handle null.
    if (!DS) DS = game().find<DataSave>();
    return DS.get();
}

// Without a TempObject the answer is -1, which matches no case and no range test, so no action
// runs.
int CommonScroll2::mode() const { return TO ? TO->common_list_status_id : -1; }

bool CommonScroll2::takesPress() const { return alive() && gameObject().activeInHierarchy(); }

std::optional<int> CommonScroll2::readKey() const {
    const engine::GameObject& row = gameObject();
    // Looks at direct children only, and the first one named "Key" decides: if it has no text
    // component the result is none, without trying later children.
    for (std::size_t i = 0; i < row.childCount(); ++i) {
        const engine::GameObject& child = *row.child(i);
        if (child.name() != "Key") continue;
        // The strict reader of the cloud replies: junk gives nothing, not 0.
        const engine::Text* key = child.getComponent<engine::Text>();
        return key ? cloudWholeNumber(key->text) : std::nullopt;
    }
    return std::nullopt;
}

void CommonScroll2::choiceAction() {
    if (!takesPress()) return;
    // A missing key skips the action but still reaches dispRenew below.
    if (const std::optional<int> key = readKey()) {
        // Modes 0, 8, 10, 15 and 22 have no action of their own.
        switch (const int list_mode = mode(); list_mode) {
            case 9:
                guildlevelUp(*key);
                break;
            case 11:
                runeLevelUp(*key);
                break;
            case 12:
                innRest(*key);
                break;
            case 13:
                soundTest(*key);
                break;
            case 14:
                opeSet(*key);
                break;
            case 16:
                investSet(*key);
                break;
            case 17:
                weaponUp(*key);
                break;
            case 18:
                armorUp(*key);
                break;
            case 19:
                headUp(*key);
                break;
            case 20:
                legUp(*key);
                break;
            case 21:
                investAreaSet(*key);
                break;
            case 23:
                moveAirCraft(*key);
                break;
            default:
                // In mode 3 with key 40, for example, this calls detailUp(40), which records kind
                // 3. Any other mode that lands here does nothing.
                if (showsDetailPage(list_mode)) detailUp(*key);
                break;
        }
    }
    dispRenew();
}

// "+" and "-" take `rune_bai` steps, each with its own checks and sound,
// all in the press's one commit; the list is rebuilt once.
void CommonScroll2::b1Action() {
    if (!takesPress()) return;
    if (const std::optional<int> key = readKey(); key && mode() == kRuneMode && TO) {
        onePress([&] {
            // With rune_bai at 10, runePlus runs ten times before endPress commits. At zero or
            // below no step runs, no commit is opened and endPress returns at once.
            for (int step = 0; step < TO->rune_bai; ++step) runePlus(*key);
        });
    }
    dispRenew();
}

void CommonScroll2::b2Action() {
    if (!takesPress()) return;
    if (const std::optional<int> key = readKey(); key && mode() == kRuneMode && TO) {
        onePress([&] {
            for (int step = 0; step < TO->rune_bai; ++step) runeMinus(*key);
        });
    }
    dispRenew();
}

void CommonScroll2::b3Action() {
    if (!takesPress()) return;
    if (const std::optional<int> key = readKey(); key && isCatalogue(mode())) detailUp(*key);
    dispRenew();
}

void CommonScroll2::detailUp(int key_id) {
    SceneCotrol* scene_control = game().find<SceneCotrol>();
    if (!TO || !scene_control) return;
    // ToDetailInfo receives only the number, so the kind has to be in the TempObject before the
    // call.
    TO->detailinfo_kind = mode();
    scene_control->ToDetailInfo(key_id);
}

void CommonScroll2::dispRenew() {
    // A list the action closed goes at the end of the frame: nothing to rebuild.
    if (!TO || !TO->common_list_up) return;
    engine::GameObject* list = gameObject().parent();
    if (CommonScroll* rows = list ? list->getComponent<CommonScroll>() : nullptr) rows->dispList();
}

void CommonScroll2::soundTest(int sound_no) { playMusicNumber(sound_no); }

void CommonScroll2::moveAirCraft(int map_no) {
    SceneCotrol* scene_control = game().find<SceneCotrol>();
    if (!scene_control) return;
    scene_control->deleteCommonList();
    scene_control->ToMap(map_no);
}

bool CommonScroll2::finishAction(int se_row, const Character* member, bool redraw_panel) {
    if (se_row >= 0) {
        if (press_commit_) {
            // The commit can still fail at the end of the press, so the sound waits in the queue.
            // Outside a press it plays here, ahead of the saves below.
            press_commit_->sounds.push_back(se_row);
        } else {
            playEffectRow(se_row);
        }
    }
    if (CommonList* frame = gameObject().root().getComponent<CommonList>()) frame->dispSet();
    if (redraw_panel) redrawPartyPanel(game());
    DataSave* save = saves();
    if (!save) return false;
    bool saved = save->Save();
    if (member) {
        CS.setSaveData(*member);
        // CharaSave stands to the left of && so that it runs even when Save failed; swapped round,
        // the short circuit would skip the member's record.
        saved = save->CharaSave(CS) && saved;
    }
    return saved;
}

void CommonScroll2::openCommit(std::span<Player* const> members) {
    DataSave* save = saves();
    // Only the first step of a press opens the commit. Later steps keep its undo copy, so a
    // failure goes back to the state before step one, and the members they pass are ignored.
    if (press_commit_ || !save) return;
    press_commit_.emplace(DO.get(), members, *save);
}

bool CommonScroll2::endPress() {
    if (!press_commit_) return true;
    const bool saved = press_commit_->batch.commit();
    if (!saved) press_commit_->undo.restore();
    // The queue is moved out before reset destroys the whole commit, and restore has to run before
    // that for the same reason.
    const std::vector<int> sounds = std::move(press_commit_->sounds);
    press_commit_.reset();
    if (saved) {
        for (const int se_row : sounds) playEffectRow(se_row);
        return true;
    }
    // The screen beneath shows what was put back; the header says why
    // until it is drawn again.
    redrawPartyPanel(game());
    showSaveFailure();
    return false;
}

void CommonScroll2::showSaveFailure() {
    CommonList* frame = gameObject().root().getComponent<CommonList>();
    if (frame) setText(frame->CommonText, StoreTexts::saveFailed(languageOf(DSYS.get())));
}

void CommonScroll2::describe(engine::TypeBuilder<CommonScroll2>& t) {
    t.method("choiceAction", &CommonScroll2::choiceAction)
        .method("b1Action", &CommonScroll2::b1Action)
        .method("b2Action", &CommonScroll2::b2Action)
        .method("b3Action", &CommonScroll2::b3Action)
        .method("dispRenew", &CommonScroll2::dispRenew);
}
