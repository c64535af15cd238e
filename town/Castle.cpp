/*
 * Runs the castle screen: it shows the player's grade and the next threshold, raises the grade on
 * request and hands out the rewards tied to grades. start looks up the shared data objects first,
 * because the texts depend on them, then binds the widgets and lastly fills in the figures.
 * setDisplayItem also works out next_count_num and COUNT_MAX, which promoteCount tests, so it has
 * to run again after each change of grade. Texts and thresholds come from table rows picked by
 * grade, language and entry number.
 */
#include "town/Castle.h"

#include <map>
#include <vector>

#include "core/DataConst.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/DataSystem.h"
#include "core/FacilityScreen.h"
#include "core/ScreenWidgets.h"
#include "core/TempObject.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "tables/common/Cells.h"
#include "tables/rules/DataCount.h"
#include "tables/text/DataName.h"

namespace {

constexpr int kCastleLabels = 11;
constexpr int kPromotionEffect = 11;
constexpr int kInvestParadeReport = 9;
// The grade row whose threshold column holds the top-grade text.
constexpr int kTopGradeRow = 14;

// Comments of the king's group.
constexpr int kOpeningSpeech = 1;
constexpr int kGreetings = 2;
constexpr int kPromotion = 3;
constexpr int kTopGradeNotice = 4;

// The one-time rewards, by the grade that earns them; the key of the grade
// marks it given in count_list. Grade 3 hands out nothing but its key.
struct GradeReward {
    int key;
    // Names the map of the slot that receives the item; null for a grade that only records its
    // key.
    std::map<int, int> SlotState::*stock;
    int item_no;
};
constexpr GradeReward kRewards[] = {
    {1, &SlotState::have_weapon_list, 10}, {2, &SlotState::have_weapon_list, 15}, {3, nullptr, 0},
    {4, &SlotState::have_item_list, 9},    {5, &SlotState::have_item_list, 10},
};

// The parade report's comment by the upper end of its counter band.
struct ParadeBand {
    int up_to;
    int comment;
};
// The first band that fits wins, so the upper ends must stay in rising order. A counter of 10
// gives comment 5, 11 gives comment 6, and 91 or more falls through to kParadeEverywhere.
constexpr ParadeBand kParadeBands[] = {{10, 5}, {20, 6}, {30, 7}, {50, 8}, {70, 9}, {90, 10}};
constexpr int kParadeEverywhere = 11;

}  // namespace

int Castle::language() const { return languageOf(DSYS.get()); }

std::string Castle::kingSays(int entry) const { return keeperTalk(language(), comment_id, entry); }

void Castle::start() {
    engine::Game& g = game();
    DSYS = g.find<DataSystem>();
    DO = g.find<DataObject>();
    TO = g.find<TempObject>();
    DS = g.find<DataSave>();
    playTitledMusic("Castle");
    bindScreen();
    // bindScreen sets isFIRST while it binds KingPanel, so this test and the panel pointers are
    // good only after it.
    if (isFIRST) {
        setShown(ReportPanel, false);
        setShown(BottomPanel, false);
        setShown(KingPanel, true);
    } else {
        setShown(KingPanel, false);
    }
    // Needed on the first visit too, though the report panel is hidden then: it sets the threshold
    // that promoteCount compares with.
    setDisplayItem();
    // Rewards earned before this visit come without a word.
    setReward();
}

void Castle::bindScreen() {
    const int lang = language();
    const auto report = [this](engine::GameObject& panel) { bindReportPanel(panel); };
    const auto greeting = [this, lang](engine::GameObject& panel) {
        BottomPanel = &panel;
        BottomPanelText = childText(&panel, "Comment");
        if (DO && DO->game_point >= 1) setComment(keeperTalkDrawn(lang, comment_id, kGreetings));
    };
    // After the greeting in scene order: the greeting reads the story step this changes.
    const auto openingSpeech = [this](engine::GameObject& panel) {
        KingPanel = &panel;
        KingPanelText = childText(&panel, "Comment");
        // Step 0 marks the first visit. The step is raised to 1 below, so a later visit at that
        // step gets the greeting instead of the speech.
        if (!DO || DO->game_point != 0) return;
        isFIRST = true;
        setText(KingPanelText, kingSays(kOpeningSpeech));
        DO->game_point = 1;
        if (DO->gold == 0) DO->gold = 100;
    };
    bindChildren(&gameObject(), {titlePanelChild(TopPanel, Title, DataName::getLabel(lang, 5, 26)),
                                 {"ReportPanel", report},
                                 {"BottomPanel", greeting},
                                 {"KingPanel", openingSpeech},
                                 textChild("NextButton", NextButtonText, DataName::getLabel(lang, 2, 11))});
}

void Castle::bindReportPanel(engine::GameObject& panel) {
    ReportPanel = &panel;
    const int lang = language();
    const auto label = [lang](int n) { return DataName::getLabel(lang, kCastleLabels, n); };
    const bool parade_report = DO && holdsKey(DO->invest_list, kInvestParadeReport);
    // This lambda and the next hold references to locals of this method, so they must not be kept
    // beyond its return.
    const auto paradeLabel = [&](engine::GameObject& child) {
        MonPareLabel = textOn(&child);
        setText(MonPareLabel, label(6));
        setShown(&child, parade_report);
    };
    const auto parade = [&](engine::GameObject& child) {
        MonPare = textOn(&child);
        setText(MonPare, DO ? paradeLine(DO->monst_out) : std::string());
        setShown(&child, parade_report);
    };
    // The fields bound with an empty text here are the ones setDisplayItem fills, so it must
    // follow the binding.
    const std::vector<ChildBinding> children = {
        textChild("DefeatLabel", DefeatLabel, label(0)),
        textChild("DefeatNum", DefeatNum, DO ? std::to_string(DO->defeat_num) : std::string()),
        textChild("NextDefeatLabel", NextDefeatLabel, label(1)),
        textChild("NextDefeatNum", NextDefeatNum, std::string()),
        textChild("CountLabel", CountLabel, label(2)),
        textChild("Count", Count, std::string()),
        textChild("SaralyLabel", SaralyLabel, label(4)),
        textChild("Saraly", Saraly, std::string()),
        buttonChild("Report", Report, ReportText, label(3)),
        textChild("NextRewardLabel", NextRewardLabel, label(5)),
        textChild("NextReward", NextReward, std::string()),
        {"MonPareLabel", paradeLabel},
        {"MonPare", parade},
    };
    bindChildren(&panel, children);
}

std::string Castle::paradeLine(int monst_out) const {
    int comment = kParadeEverywhere;
    for (const ParadeBand& band : kParadeBands) {
        if (monst_out <= band.up_to) {
            comment = band.comment;
            break;
        }
    }
    return DataName::getComment(language(), comment_id, comment);
}

void Castle::setDisplayItem() {
    if (!DO) return;
    const int lang = language();
    // The row of the next grade, not the current one, holds the threshold (column 3) and the
    // reward text (column 4) still to be reached.
    next_count = DO->count_class + 1;
    next_count_num = tables::cellInt(DataCount::getCountData(lang, next_count)[3]);
    // A player at grade DataConst::max_count has a next_count one above it, and that marks the
    // top.
    if (next_count > DataConst::max_count) COUNT_MAX = true;
    if (COUNT_MAX) {
        setText(NextDefeatNum, DataCount::getCountData(lang, kTopGradeRow)[3]);
        // Replaces the greeting on a visit at the top grade. When a promotion has just reached the
        // top, promoteCount writes its own comment over this one.
        setComment(kingSays(kTopGradeNotice));
        setText(NextRewardLabel, std::string());
        setText(NextReward, std::string());
    } else {
        setText(NextDefeatNum, std::to_string(next_count_num));
        setText(NextRewardLabel, DataName::getLabel(lang, kCastleLabels, 5));
        setText(NextReward, DataCount::getCountData(lang, next_count)[4]);
    }
    // Hidden once, never shown again while the screen lives.
    if (DO->defeat_num < next_count_num || COUNT_MAX) setShown(Report, false);
    const CountRecord grade = DataCount::getCountData(lang, DO->count_class);
    setText(Count, grade[2]);
    setText(Saraly, grade[1]);
}

std::string Castle::setReward() {
    std::string given;
    if (!DO) return given;
    for (const GradeReward& reward : kRewards) {
        // Checks every grade up to the current one, not just the newest. At grade 4 with keys 1
        // and 2 recorded, this call gives 3 and 4: grade 3 adds its key and text only, grade 4 one
        // of item 9.
        if (DO->count_class < reward.key || DO->count_list.contains(reward.key)) continue;
        DO->count_list[reward.key] = 1;
        // An item the map does not hold yet is created at 0 and so ends at 1.
        if (reward.stock) (DO->state().*reward.stock)[reward.item_no] += 1;
        if (!given.empty()) given += DataName::KAIGYOU;
        given += DataCount::getCountData(language(), reward.key)[4];
    }
    return given;
}

void Castle::promoteCount() {
    // The top grade promotes no further, whatever the defeats.
    if (!DO || COUNT_MAX) return;
    // One call raises one grade. With 50 defeats and thresholds of 20 and then 40 ahead, the
    // button stays after the first press and a second press is accepted.
    if (DO->defeat_num < next_count_num) return;
    // Raised before the save so that the new grade is what gets stored; a missing DS counts as a
    // failed save and takes it back.
    DO->count_class += 1;
    if (!DS || !DS->Save()) {
        // The stored grade stays, and so does the one shown.
        DO->count_class -= 1;
        setComment(keeperSaveFailed(language(), comment_id));
        return;
    }
    // Order matters: this may write the top-grade notice, which the promotion comment then
    // replaces, and addComment appends to that comment. setReward comes after the save has
    // succeeded, so a failed promotion hands out nothing.
    setDisplayItem();
    setComment(kingSays(kPromotion));
    addComment(setReward());
    playEffectRow(kPromotionEffect);
}

void Castle::setComment(const std::string& comment) { setText(BottomPanelText, comment); }

void Castle::addComment(const std::string& comment) {
    // An empty comment still adds the line break, as after a promotion that earns no reward.
    if (BottomPanelText) BottomPanelText->text += DataName::KAIGYOU + comment;
}

void Castle::describe(engine::TypeBuilder<Castle>& t) {
    // The strings are the registered names and do not follow a rename of the C++ members.
    t.field("comment_id", &Castle::comment_id)
        .method("promoteCount", &Castle::promoteCount)
        .method("setDisplayItem", &Castle::setDisplayItem)
        .method("setComment", &Castle::setComment)
        .method("addComment", &Castle::addComment);
}
