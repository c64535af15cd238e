/*
 * Fills the adventure preparation screen at start and then answers its buttons. start finds the
 * shared state, loads the area's numbers, clears the outing's switches and works out the slime
 * fee; bindChildren then finds the widgets by child name and fills them from those values, and two
 * last calls settle the captions and the difficulty. The switch and level methods write straight
 * into TempObject and redraw their captions, so a choice lives there and not in this component.
 * startSlime alone spends gold and saves, and it leaves for the stage only once the save has
 * succeeded.
 */
#include "adventure/GameStageStart.h"

#include <algorithm>
#include <array>
#include <map>

#include "adventure/AdventureShared.h"
#include "core/DataConst.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/DataSystem.h"
#include "core/FunctionScript.h"
#include "core/SceneCotrol.h"
#include "core/ScreenWidgets.h"
#include "core/SpriteBanks.h"
#include "core/TempObject.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "tables/common/Cells.h"
#include "tables/rules/DataCommon.h"
#include "tables/text/DataName.h"

namespace {

constexpr int kLabels = 2;
constexpr int kAreaComments = 14;
constexpr int kDifficultyGroup = 3;
// highestOpenLevel reads the clear lists of levels 0 to 4 to open levels 1 to 5, so kClearsByLevel
// needs at least this many entries.
constexpr int kHighestLevel = 5;
constexpr int kSpecialArea = 6;
constexpr int kSlimeTraining = 7;

void setBoth(engine::Text* title, engine::Text* value, const std::string& title_text,
             const std::string& value_text) {
    setText(title, title_text);
    setText(value, value_text);
}

}  // namespace

int GameStageStart::language() const { return languageOf(DSYS.get()); }

void GameStageStart::start() {
    engine::Game& g = game();
    DSYS = g.find<DataSystem>();
    DO = g.find<DataObject>();
    TO = g.find<TempObject>();
    DS = g.find<DataSave>();
    g.setTimeScale(1.0f);
    if (TO) {
        // Comes before the record cells are read below, so that they belong to the current area
        // and stage numbers.
        TO->setAreaData(TO->area_no, TO->stage_no);
        // These switches outlive the screen in TempObject, so each opening turns them off.
        // game_level is not reset with them; checkGameLevel fits it to the area instead.
        TO->isSolo = false;
        TO->isBless = false;
        TO->isUseCoin = false;
        TO->isAutoRestart = false;
        TO->temp_defeat_num = 0;
        map_no = tables::cellInt(TO->area_data_record[1]);
        area_no = tables::cellInt(TO->area_data_record[0]);
        stage_mode = tables::cellInt(TO->area_data_record[4]);
        playMusicNumber(tables::cellInt(TO->stage_data_record[18]));
    }
    // The product is taken in 64 bits because it can pass the int range before the clamp:
    // 30,000,000 defeats at 100 gold make 3,000,000,000, which is then cut to at most max_gold.
    // With no defeats, or without DataObject, the fee is 0.
    const long long fee = DO ? 1LL * DO->max_slime_defeat * slime_gold_base : 0;
    slime_gold = static_cast<int>(std::clamp<long long>(fee, 0, DataConst::max_gold));
    // Needs stage_mode and slime_gold settled, since they decide which buttons show and what the
    // start button says. The two calls after it work on the widgets bound here, so they cannot
    // come earlier.
    bindChildren();
    setUseCoinLabel();
    checkGameLevel();
}

// Children with other names are passed over, and a widget the scene lacks leaves its pointer null.
void GameStageStart::bindChildren() {
    const int lang = language();
    const auto label = [lang](int entry) { return DataName::getLabel(lang, kLabels, entry); };
    const bool slime = stage_mode == kSlimeTraining;
    engine::GameObject& self = gameObject();
    for (std::size_t i = 0; i < self.childCount(); ++i) {
        engine::GameObject* child = self.child(i);
        const std::string& name = child->name();
        if (name == "TopPanel") {
            TopPanel = child;
            Title = bindPanelTitle(child, DataName::getLabel(lang, 5, 22));
        } else if (name == "CenterPanel") {
            bindCenterPanel(child);
        } else if (name == "BottomPanel") {
            BottomPanel = child;
            BottomPanelText = childText(child, "Comment");
            const int remark = TO ? tables::cellInt(TO->area_data_record[10]) : 0;
            setText(BottomPanelText,
                    fairyRemark(DO.get(), DataName::getComment(lang, kAreaComments, remark)));
        } else if (name == "LevelButton") {
            LevelButton = child;
            LevelButtonT = textIn(child);
            // Shows the level as it came in; checkGameLevel writes the caption again after fitting
            // the level to the area.
            setLevelLabel();
            setShown(child, !slime);
        } else if (name == "CoinButton") {
            CoinButton = child;
            CoinButtonT = textIn(child);
            // Having enough coins only makes the button visible; none are taken here.
            const bool enough = DO && DO->coin >= DataConst::need_stage_coin;
            setShown(child, enough && stage_mode != kSpecialArea && !slime);
        } else if (name == "UseCoinPanel") {
            UseCoinPanel = child;
            UseCoinPanelText = childText(child, "UseCoinPanelText");
            setText(UseCoinPanelText, DataName::getComment(lang, 27, 0));
            AutoRestartButton = child->findChild("AutoRestartButton");
            AutoRestartButtonT = textIn(AutoRestartButton);
            CoinText = childText(child, "CoinText");
            setText(CoinText, label(176) + std::to_string(DO ? DO->coin : 0));
            // Starts closed, because OpenCloseUseCoinPanel just flips the current state.
            setShown(child, false);
        } else if (name == "BlessButton") {
            BlessButton = child;
            BlessButtonT = textIn(child);
        } else if (name == "NextButton") {
            NextButton = child;
            setTextIn(child, label(58));
            // The next and start buttons exclude each other: the training ground shows the paid
            // start, the other modes show this one.
            setShown(child, !slime);
        } else if (name == "StartButton") {
            StartButton = child;
            setTextIn(child, label(185) + DataName::KAIGYOU + std::to_string(slime_gold) + "G");
            setShown(child, slime);
        } else if (name == "ReturnButton") {
            ReturnButton = child;
            setTextIn(child, label(11));
        } else if (name == "StageIcon") {
            StageIcon = child->getComponent<engine::Image>();
            if (StageIcon && areaImage && TO) {
                StageIcon->sprite =
                    engine::spriteAt(areaImage->AreaSpriteArray1, tables::cellInt(TO->area_data_record[7]));
            }
        }
    }
}

// Apart from the training ground's defeat count, which is shown even at 0, a record line is
// written only when its number is at least 1. Otherwise its texts keep what the scene gave them.
void GameStageStart::bindCenterPanel(engine::GameObject* panel) {
    CenterPanel = panel;
    const int lang = language();
    const auto label = [lang](int entry) { return DataName::getLabel(lang, kLabels, entry); };
    const auto text = [panel](const char* name) { return childText(panel, name); };
    const tables::TextRow row = TO ? TO->area_data_record : tables::TextRow{};
    setBoth(text("AreaNameT"), text("AreaName"), label(27), row[2]);
    setBoth(text("RangeNameT"), text("RangeName"), label(28), row[3] + label(30));
    setBoth(text("StepNameT"), text("StepName"), "", "");
    if (!DO) return;

    const int clears = valueOf(DO->area_clear_list, area_no);
    if (clears >= 1) setBoth(text("ClearNumT"), text("ClearNum"), label(95), std::to_string(clears));

    // Looked up before the test below, because checkGameLevel hides both texts on map 0 whether or
    // not a line was written.
    ClearLevelNumT = text("ClearLevelNumT");
    ClearLevelNum = text("ClearLevelNum");
    const int first = valueOf(DO->area_clear_list0, area_no);
    if (first >= 1) {
        std::string line = std::to_string(first);
        // Level 0 is already in the line. A later level with an entry adds its count, and one
        // without adds nothing: 5 clears at level 0, 2 at level 1 and no other entry give 5/2.
        for (std::size_t level = 1; level < kClearsByLevel.size(); ++level) {
            const std::map<int, int>& clears_at = DO.get()->*kClearsByLevel[level];
            if (const auto found = clears_at.find(area_no); found != clears_at.end())
                line += "/" + std::to_string(found->second);
        }
        setBoth(ClearLevelNumT, ClearLevelNum, label(162), line);
    }

    const int solo = valueOf(DO->soro_area_clear_list, area_no);
    if (solo >= 1) setBoth(text("SoloClearNumT"), text("SoloClearNum"), label(97), std::to_string(solo));

    if (stage_mode == kSlimeTraining) {
        setBoth(text("AreaDefeatNumT"), text("AreaDefeatNum"), DataName::getLabel(lang, 3, 73),
                std::to_string(DO->max_slime_defeat));
    } else {
        const int best = valueOf(DO->area_defeat_list, area_no);
        if (best >= 1)
            setBoth(text("AreaDefeatNumT"), text("AreaDefeatNum"), label(133), std::to_string(best));
        const int captured = FunctionScript::getCurrentGetNum(*DO);
        if (captured >= 1) setBoth(text("GetNumT"), text("GetNum"), label(144), std::to_string(captured));
    }
}

// Counts up from 0 while the level reached has at least one clear. With clears at 0 and 1 but none
// at 2 it stops at 2, the next level to try, even if a higher one has clears.
int GameStageStart::highestOpenLevel() const {
    if (!DO) return 0;
    int open = 0;
    while (open < kHighestLevel &&
           valueOf(DO.get()->*kClearsByLevel[static_cast<std::size_t>(open)], area_no) >= 1)
        ++open;
    return open;
}

// The level in TempObject may have been set for another area, so it is fitted to this one. It is
// changed through a reference, so each assignment takes effect in the live state at once.
void GameStageStart::checkGameLevel() {
    if (!TO || !DO) return;
    int& level = TO->game_level;
    if (LevelButton) {
        if (map_no == 0) {
            level = 0;
            setShown(LevelButton, false);
            if (ClearLevelNumT) setShown(&ClearLevelNumT->gameObject(), false);
            if (ClearLevelNum) setShown(&ClearLevelNum->gameObject(), false);
        }
        // A choice of difficulty needs a count of at least 1 in both lists for this area; lacking
        // either, the level drops to 0 and the button goes.
        if (valueOf(DO->area_clear_list, area_no) < 1 || valueOf(DO->area_invest_list, area_no) < 1) {
            level = 0;
            setShown(LevelButton, false);
        }
    }
    if (valueOf(DO->area_clear_list0, area_no) >= 1) {
        // A level of 4 brought to an area cleared at levels 0 and 1 becomes 2.
        level = std::min(level, highestOpenLevel());
    } else {
        level = 0;
    }
    level = std::min(level, kHighestLevel);
    setLevelLabel();
}

void GameStageStart::setLevelLabel() {
    if (!LevelButtonT || !TO) return;
    const int lang = language();
    LevelButtonT->text = DataName::getLabel(lang, kLabels, 161) + DataName::KAIGYOU +
                         DataCommon::getCommonData(lang, kDifficultyGroup, TO->game_level)[4];
}

// With levels up to 2 open, presses lead from 0 to 1, 2 and back to 0. Without a clear at level 0
// the level stays 0.
void GameStageStart::setLevel() {
    if (!TO) return;
    int& level = TO->game_level;
    level += 1;
    if (level > highestOpenLevel() || level > kHighestLevel) level = 0;
    setLevelLabel();
}

void GameStageStart::OpenCloseUseCoinPanel() {
    if (UseCoinPanel) setShown(UseCoinPanel, !UseCoinPanel->activeSelf());
}

// Redraws all three captions from the live flags, so a setter only flips its flag and calls this.
// The coin button and the button inside its panel both show isAutoRestart; the bless button shows
// isUseCoin, not isBless.
void GameStageStart::setUseCoinLabel() {
    if (!TO) return;
    const int lang = language();
    const auto caption = [lang](int entry, bool on) {
        return DataName::getLabel(lang, kLabels, entry) + (on ? DataName::ON : DataName::OFF);
    };
    setText(CoinButtonT, caption(158, TO->isAutoRestart));
    setText(AutoRestartButtonT, caption(158, TO->isAutoRestart));
    setText(BlessButtonT, caption(157, TO->isUseCoin));
}

void GameStageStart::setAutoRestart() {
    if (!TO) return;
    TO->isAutoRestart = !TO->isAutoRestart;
    setUseCoinLabel();
}

void GameStageStart::setUseCoin() {
    if (!TO) return;
    TO->isUseCoin = !TO->isUseCoin;
    setUseCoinLabel();
}

// Charges the fee fixed in start, so the price taken is the one on the button. Gold equal to the
// fee is enough: 500 gold pays a fee of 500 and leaves 0.
void GameStageStart::startSlime() {
    if (!DO) return;
    const int lang = language();
    if (DO->gold < slime_gold) {
        setComment(fairyRemark(DO.get(), DataName::getComment(lang, kAreaComments, 115)));
        return;
    }
    // Taken before the save, so that the stored state already holds the payment.
    DO->gold -= slime_gold;
    // A missing DataSave counts as a failed save.
    if (!DS || !DS->Save()) {
        // Nothing was stored: the fee goes back and the screen stays.
        DO->gold += slime_gold;
        setComment(fairySaveFailed(DO.get(), lang));
        return;
    }
    if (SceneCotrol* scene_control = game().find<SceneCotrol>()) scene_control->ToNextScene("GameStage");
}

void GameStageStart::setComment(const std::string& comment) { setText(BottomPanelText, comment); }

void GameStageStart::describe(engine::TypeBuilder<GameStageStart>& t) {
    t.field("areaImage", &GameStageStart::areaImage)
        .field("slime_gold_base", &GameStageStart::slime_gold_base)
        .method("setLevel", &GameStageStart::setLevel)
        .method("OpenCloseUseCoinPanel", &GameStageStart::OpenCloseUseCoinPanel)
        .method("setAutoRestart", &GameStageStart::setAutoRestart)
        .method("setUseCoin", &GameStageStart::setUseCoin)
        .method("startSlime", &GameStageStart::startSlime)
        .method("setComment", &GameStageStart::setComment);
}
