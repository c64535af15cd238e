/*
 * Runs the screen from settling to departure. The start looks up the persistent objects, labels
 * the panels, settles the outing and commits the save; each frame then advances the clock that
 * reveals the buttons and, when laps are armed, a second clock that ends in a paid restart.
 * Binding has to come before settling, because the settling steps write into the widgets it finds.
 * The leaving_ flag is shared by the exits that save, so once one of them has stored its data the
 * others do nothing.
 */
#include "adventure/GameStageClear.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "adventure/AdventureShared.h"
#include "core/DataConst.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/DataSystem.h"
#include "core/FunctionScript.h"
#include "core/SceneCotrol.h"
#include "core/ScreenWidgets.h"
#include "core/TempObject.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "tables/common/Cells.h"
#include "tables/text/DataName.h"

// The result screen's start, its per-frame offer and countdown, and its
// handlers; the settling steps are in GameStageClearSettle.cpp.

namespace {

constexpr int kLabels = 2;
constexpr int kResultComments = 17;
constexpr int kTrainingGround = 0;
constexpr int kArena = 506;
// Compared with stage_set, which comes from area column 4, whereas the two constants above are
// compared with area_no.
constexpr int kSpecialArea = 6;
constexpr int kCounterCap = 100;

// Grows by one while at most the cap, so it stops one above it.
void countUpTo(int& counter, int cap) {
    if (counter <= cap) counter += 1;
}

}  // namespace

int GameStageClear::language() const { return languageOf(DSYS.get()); }

// The order matters: stage_set and the widgets first, then the rewards and records, then the save.
// Without DO or TO there is nothing to settle, so only the labels are set and stage_set stays -1;
// the buttons still appear later through update.
void GameStageClear::start() {
    engine::Game& g = game();
    DSYS = g.find<DataSystem>();
    DO = g.find<DataObject>();
    DS = g.find<DataSave>();
    TO = g.find<TempObject>();
    if (TO) TO->setTempPlayers(1);
    playTitledMusic("GameStageClear");
    g.setTimeScale(1.0f);
    if (!DO || !TO) {
        bindChildren();
        return;
    }
    stage_set = tables::cellInt(TO->area_data_record[4]);
    bindChildren();
    // A retreat disarms the automatic laps here, so offerWaysOn cannot start a countdown after
    // one.
    if (!TO->AREA_CLEAR) {
        TO->isUseCoin = false;
        TO->isBless = false;
        TO->isAutoRestart = false;
    } else {
        setAreaClear();
    }
    // Must run before openJob, which reads the slime record that this call may just have raised.
    // It may also replace the whole remark, which would wipe out the job line if that were added
    // first.
    recordDefeats();
    countUpTo(DO->stray_ship_out, kCounterCap);
    countUpTo(DO->monst_out, kCounterCap);
    openJob();
    setItemList();
    // Birthdays of the day and the save of everything land in one commit.
    std::optional<DataSave::Batch> batch;
    if (DS) batch.emplace(DS->batch());
    FunctionScript::DateAddOnly(1, *DO, *TO);
    // Placed after setItemList, which still needs the collected treasure, and before AllSave, so
    // that the settled state is what gets stored.
    TO->areaTempClear();
    const bool stored = batch && DS->AllSave() && batch->commit();
    // Not stored: the outing stays settled in memory, and the next save of the slot stores it.
    if (!stored) setComment(fairySaveFailed(DO.get(), language()));
    // With laps armed the advert is held back; cancelAutoRestart shows it if the countdown is
    // called off.
    if (!TO->isAutoRestart) {
        if (SceneCotrol* scene_control = g.find<SceneCotrol>()) scene_control->adShow(1);
    }
}

// Picks the comment entry by outcome, with separate pairs for two areas: a clear of area 506 takes
// entry 8 and a retreat from it 7, while area 0 takes 2 or 4. Without TO the outcome counts as a
// retreat and gives entry 3.
std::string GameStageClear::openingRemark() const {
    const bool clear = TO && TO->AREA_CLEAR;
    const int area = TO ? TO->area_no : -1;
    int entry = clear ? 1 : 3;
    if (area == kTrainingGround) entry = clear ? 2 : 4;
    if (area == kArena) entry = clear ? 8 : 7;
    return fairyRemark(DO.get(), DataName::getRandomComment(language(), kResultComments, entry));
}

// Matches direct children by name, so their order in the scene is free, and a widget that is
// absent leaves its pointer null.
void GameStageClear::bindChildren() {
    const int lang = language();
    const auto label = [lang](int entry) { return DataName::getLabel(lang, kLabels, entry); };
    const bool clear = TO && TO->AREA_CLEAR;
    engine::GameObject& self = gameObject();
    for (std::size_t i = 0; i < self.childCount(); ++i) {
        engine::GameObject* child = self.child(i);
        const std::string& name = child->name();
        if (name == "TopPanel") {
            TopPanel = child;
            Title = bindPanelTitle(child, DataName::getLabel(lang, 5, 24));
        } else if (name == "BottomPanel") {
            BottomPanel = child;
            BottomPanelText = childText(child, "Comment");
            // Needs BottomPanelText from the line before. The settling steps later append to this
            // remark or replace it.
            setComment(openingRemark());
        } else if (name == "CrystalPanelTitle") {
            CrystalPanelTitle = child;
            CrystalTitleText = childText(child, "CrystalTitleText");
            CrystalGetText = childText(child, "CrystalGetText");
            setText(CrystalTitleText, label(79));
            setText(CrystalGetText, "");
            // Shown after a clear only, and payCrystals hides it again when the area pays no
            // crystals.
            setShown(child, clear);
        } else if (name == "DefeatNumPanelTitle") {
            DefeatNumPanelTitle = child;
            DefeatNumTitleText = childText(child, "DefeatNumTitleText");
            DefeatNumText = childText(child, "DefeatNumText");
            setText(DefeatNumTitleText, label(134));
            // The plain count stands on a first record for the area; recordDefeats rewrites it
            // when there is an earlier one to compare with.
            setText(DefeatNumText, std::to_string(TO ? TO->temp_defeat_num : 0));
        } else if (name == "ItemPanelTitle") {
            ItemPanelTitle = child;
            ItemTItleText = childText(child, "ItemTItleText");
            ItemGetText1 = childText(child, "ItemGetText1");
            ItemGetText2 = childText(child, "ItemGetText2");
            setText(ItemTItleText, label(36));
            setText(ItemGetText1, "");
            setText(ItemGetText2, "");
        } else if (name == "ReturnText") {
            ReturnText = child;
            setTextIn(child, (TO ? TO->area_data_record[2] : std::string()) + label(130));
        } else if (name == "ReturnButton") {
            ReturnButton = child;
            setTextIn(child, label(120));
            setShown(child, false);
        } else if (name == "ReStartButton") {
            ReStartButton = child;
            setTextIn(child, label(121));
            setShown(child, false);
        } else if (name == "TownButton") {
            TownButton = child;
            setTextIn(child, label(122));
            setShown(child, false);
        } else if (name == "AutoReStartButton") {
            AutoReStartButton = child;
            AutoReStartButtonT = textIn(child);
            setText(AutoReStartButtonT, label(159));
            AutoReStartCancelButton = child->findChild("AutoReStartCancelButton");
            setTextIn(AutoReStartCancelButton, label(160));
            setShown(child, false);
        }
    }
}

// Two clocks run in turn: clear_time up to the offer, then auto_restart_time once the offer has
// armed it. With the default 1.5 and 5 seconds a lap starts about 6.5 seconds after the screen
// opens.
void GameStageClear::update(float dt) {
    clear_time += dt;
    if (clear_time > clear_time_base && !offered_) offerWaysOn();
    if (!iSAutoRestartMode || !DO) return;
    auto_restart_time += dt;
    const int lang = language();
    // Rounded up so that a started second still shows: 3.2 seconds into the 5 leaves 1.8 and
    // displays 2. The lower bound keeps the last frame, which overshoots, from going negative.
    const int seconds_left =
        std::max(0, static_cast<int>(std::ceil(auto_restart_time_base - auto_restart_time)));
    setText(AutoReStartButtonT, DataName::getLabel(lang, kLabels, 176) + std::to_string(DO->coin) + "/" +
                                    DataName::getLabel(lang, kLabels, 159) + std::to_string(seconds_left));
    if (auto_restart_time > auto_restart_time_base) autoRestart();
}

void GameStageClear::offerWaysOn() {
    offered_ = true;
    setShown(ReturnText, false);
    setShown(ReturnButton, true);
    setShown(ReStartButton, stage_set != kSpecialArea);
    setShown(TownButton, true);
    // This is the one place that arms the countdown, and offered_ lets it run once, so a cancelled
    // countdown does not come back on this screen.
    if (TO && TO->isAutoRestart && DO && DO->coin >= DataConst::need_stage_coin) {
        setShown(AutoReStartButton, true);
        iSAutoRestartMode = true;
    }
}

// Leaves TO->isAutoRestart alone; only this screen's countdown is dropped.
void GameStageClear::stopCountdown() {
    setShown(AutoReStartButton, false);
    iSAutoRestartMode = false;
    auto_restart_time = 0.0f;
}

void GameStageClear::cancelAutoRestart() {
    stopCountdown();
    if (SceneCotrol* scene_control = game().find<SceneCotrol>()) scene_control->adShow(1);
}

void GameStageClear::autoRestart() {
    // Disarmed at once: the lap is paid and started once, however many frames the load takes.
    iSAutoRestartMode = false;
    if (!DO || !TO || !DS || leaving_) return;
    // Tested again at payment, since the balance was last checked when the countdown was armed.
    if (DO->coin < DataConst::need_stage_coin) {
        cancelAutoRestart();
        return;
    }
    DO->coin -= DataConst::need_stage_coin;
    // Kept so that a failed commit can undo the changes made below before anything has been
    // stored.
    const int stage_before = TO->stage_no;
    const bool solo_before = TO->isSolo;
    const int defeats_before = TO->temp_defeat_num;
    TO->setAreaData(TO->area_no, 0);
    TO->isSolo = false;
    TO->temp_defeat_num = 0;
    // Opened before both saves so that the payment and the party's state are stored by one commit.
    DataSave::Batch batch = DS->batch();
    DS->Save();
    TO->partyPlayerSaveInStatus();
    if (!batch.commit()) {
        // Nothing was stored: the coins go back and the screen stays, its buttons offered.
        DO->coin += DataConst::need_stage_coin;
        TO->setAreaData(TO->area_no, stage_before);
        TO->isSolo = solo_before;
        TO->temp_defeat_num = defeats_before;
        stopCountdown();
        setComment(fairySaveFailed(DO.get(), language()));
        return;
    }
    // Set only after the commit, so a failed attempt leaves the other buttons working.
    leaving_ = true;
    if (SceneCotrol* scene_control = game().find<SceneCotrol>()) scene_control->ToNextScene("GameStage");
}

// Returns true at most once per screen, which makes a second press harmless while the next scene
// loads. After a failed save leaving_ stays false and the player can press again.
bool GameStageClear::saveRecordsToLeave() {
    if (!TO || leaving_) return false;
    if (!saveRosterRecords(TO.get(), DS.get())) {
        setComment(fairySaveFailed(DO.get(), language()));
        return false;
    }
    leaving_ = true;
    return true;
}

// Does not save or charge here; SceneCotrol receives just the area number.
void GameStageClear::reStart() {
    if (SceneCotrol* scene_control = game().find<SceneCotrol>(); scene_control && TO)
        scene_control->ToGameStage(TO->area_no);
}

void GameStageClear::toNextScene() {
    if (!saveRecordsToLeave()) return;
    if (SceneCotrol* scene_control = game().find<SceneCotrol>()) scene_control->ToNextScene("GameStage");
}

void GameStageClear::toTownScene() {
    if (!saveRecordsToLeave()) return;
    // Changed only once the records are stored, so a failed save leaves the map number as it was.
    // TO is known to be set, because saveRecordsToLeave returns false without it.
    TO->setMapNo(0);
    if (SceneCotrol* scene_control = game().find<SceneCotrol>()) scene_control->ToNextScene("Town");
}

void GameStageClear::setComment(const std::string& comment) { setText(BottomPanelText, comment); }

void GameStageClear::addComment(const std::string& comment) {
    // The text is appended through the pointer directly, hence the check for a scene without the
    // panel.
    if (BottomPanelText) BottomPanelText->text += DataName::KAIGYOU + comment;
}

// Registers by name the handlers that can be called from outside the class; autoRestart is not
// among them, as update calls it.
void GameStageClear::describe(engine::TypeBuilder<GameStageClear>& t) {
    t.method("reStart", &GameStageClear::reStart)
        .method("toNextScene", &GameStageClear::toNextScene)
        .method("toTownScene", &GameStageClear::toTownScene)
        .method("cancelAutoRestart", &GameStageClear::cancelAutoRestart)
        .method("setComment", &GameStageClear::setComment)
        .method("addComment", &GameStageClear::addComment);
}
