/*
 * Runs the camp screen from its first remark to the departure. start finds the shared objects,
 * works out the tick length and binds the widgets; update then adds up time and calls tick until
 * the count is full. After that it shows the closing remark and, if the switch is on, counts
 * towards the automatic departure. Both ways out save first, and only a successful save sets
 * leaving_ and changes the scene. A failed save keeps the party in camp and holds the automatic
 * departure through save_failed_.
 */
#include "adventure/GameStageInter.h"

#include <algorithm>

#include "adventure/AdventureShared.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/DataSystem.h"
#include "core/FunctionScript.h"
#include "core/SceneCotrol.h"
#include "core/ScreenWidgets.h"
#include "core/TempObject.h"
#include "engine/Random.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "tables/text/DataName.h"

namespace {

constexpr int kLabels = 2;
constexpr int kCampComments = 16;
// Place in party_jobs_list; each one counted there adds a point to every tick's healing.
constexpr int kHunter = 6;
constexpr int kQuickTicksRune = 2;
constexpr int kSpeedRune = 25;
constexpr float kShortestTick = 0.1f;
// Seconds the healing number stays up. When runes make ticks shorter than this, the next number
// replaces the old one before it is cleared.
constexpr float kHealTextTime = 0.5f;
constexpr int kTickEffect = 19;
constexpr int kLastTickEffect = 20;

}  // namespace

int GameStageInter::language() const { return languageOf(DSYS.get()); }

void GameStageInter::start() {
    engine::Game& g = game();
    DSYS = g.find<DataSystem>();
    DO = g.find<DataObject>();
    DS = g.find<DataSave>();
    TO = g.find<TempObject>();
    if (TO) {
        TO->setTempPlayers(1);
        TO->setAreaData(TO->area_no, TO->stage_no);
        TO->isGAMESTAGE = false;
        // Touches count for one camp only, so touchFire starts from zero here.
        TO->fire_touch = 0;
    }
    playTitledMusic("GameStageInter");
    // A stored speed of 0 or less would stop the camp for good.
    g.setTimeScale(DO && DO->game_speed > 0.0f ? DO->game_speed : 1.0f);
    if (DO) {
        const int quick = valueOf(DO->rune_list, kQuickTicksRune);
        if (quick >= 1) {
            // The rune's value is a percentage off the tick length: 30 turns 1.0 s into 0.7 s. A
            // value of 95 would give 0.05 s and is raised to 0.1 s, and the same floor catches
            // values of 100 and more, which would leave no positive length.
            regene_time_base = regene_time_base * (1.0f - 0.01f * static_cast<float>(quick));
            if (regene_time_base <= kShortestTick) regene_time_base = kShortestTick;
        }
        Rune25 = std::max(valueOf(DO->rune_list, kSpeedRune), 0);
    }
    // Has to follow the lookups and the rune values: the texts need the language, the opening
    // remark reads TO, and the speed button shows only when Rune25 is above zero.
    bindChildren();
    if (DO && TO) FunctionScript::DateAddOnly(1, *DO, *TO);
}

// Widgets are matched by the names of the direct children, so renaming a child in the scene leaves
// its pointer null.
void GameStageInter::bindChildren() {
    const int lang = language();
    engine::GameObject& self = gameObject();
    for (std::size_t i = 0; i < self.childCount(); ++i) {
        engine::GameObject* child = self.child(i);
        const std::string& name = child->name();
        if (name == "TopPanel") {
            TopPanel = child;
            Title = bindPanelTitle(child, DataName::getLabel(lang, 5, 23));
        } else if (name == "FireImage") {
            FireImage = child->getComponent<engine::Image>();
            if (FireImage) FireImage->sprite = engine::spriteAt(FireSpriteArray1, 0);
            RestCount = child->findChild("RestCount");
            RestCountText = RestCount ? RestCount->getComponent<engine::Text>() : nullptr;
            setText(RestCountText, "");
        } else if (name == "FireCount") {
            FireCount = child->getComponent<engine::Text>();
            setText(FireCount, "");
        } else if (name == "BottomPanel") {
            BottomPanel = child;
            BottomPanelText = childText(child, "Comment");
            setComment(openingRemark());
        } else if (name == "NextButton") {
            NextButton = child;
            setTextIn(child, DataName::getLabel(lang, kLabels, 98));
        } else if (name == "ReturnButton") {
            ReturnButton = child;
            setTextIn(child, DataName::getLabel(lang, kLabels, 11));
        } else if (name == "AutoGoButton") {
            AutoGoButton = child;
            AutoGoButtonT = textIn(child);
            setAutoGoLabel();
        } else if (name == "SpeedButton") {
            SpeedButton = child;
            SpeedButtonText = textIn(child);
            speedSet();
            setShown(child, Rune25 > 0);
        }
    }
}

// The fixed cases are tested before the random one, so their order decides: area 0 has its own
// remarks up to stage 2, and from stage 3 it falls through to the random choice. The roll for the
// rarer remark is drawn only when the map number is 6 or more.
std::string GameStageInter::openingRemark() const {
    if (!TO) return fairyRemark(DO.get(), "");
    const int lang = language();
    const int area = TO->area_no;
    const int next_stage = TO->stage_no;
    if (area == 0 && next_stage <= 1)
        return fairyRemark(DO.get(), DataName::getComment(lang, kCampComments, 3));
    if (area == 0 && next_stage == 2)
        return fairyRemark(DO.get(), DataName::getComment(lang, kCampComments, 4));
    if (area == 506) return fairyRemark(DO.get(), DataName::getComment(lang, kCampComments, 5));
    // Far from home one camp in five cooks something from the lands around.
    const bool home_fare = TO->getMapNo() < 6 || engine::Random::game().range(0, 5) != 0;
    return fairyRemark(DO.get(), DataName::getRandomComment(lang, kCampComments, home_fare ? 1 : 6));
}

void GameStageInter::setAutoGoLabel() {
    setText(AutoGoButtonT, DataName::getLabel(language(), kLabels, DO && DO->isCampAutoMove ? 99 : 100));
}

void GameStageInter::update(float dt) {
    regene_time += dt;
    regene_text_out += dt;
    if (regene_text_out >= kHealTextTime && RestCountText && !RestCountText->text.empty())
        RestCountText->text.clear();
    setText(FireCount, std::to_string(regene_count) + "/" + std::to_string(regene_count_max));

    // Two hunters make each tick heal 3 HP and 3 MP, which is 30 of each over ten ticks.
    const int hunters = TO ? valueOf(TO->party_jobs_list, kHunter) : 0;
    if (regene_count < regene_count_max) {
        // The time must exceed the tick length, and tick resets it to zero without carrying the
        // rest over. With a length of 1.0 and frames of 0.4 s, a tick comes at 1.2 s, and the next
        // one needs another 1.2 s. One frame gives at most one tick.
        if (regene_time <= regene_time_base) return;
        tick(1 + hunters);
        // The frame of the last tick goes on to the closing remark at once.
        if (regene_count < regene_count_max) return;
    }
    // The remark below is written again every frame and would replace the failure message.
    if (save_failed_) return;
    setComment(fairyRemark(DO.get(), DataName::getComment(language(), kCampComments, 2)));
    const bool auto_move = DO && DO->isCampAutoMove;
    // Runs only with the switch on, and switching off pauses it without a reset. If 2 s had
    // passed, switching on again leaves 1 s of the 3 s wait.
    if (auto_move) regene_time_after += dt;
    if (auto_move && regene_time_after >= regene_next_time && !leaving_) toNextScene();
}

void GameStageInter::tick(int heal) {
    // RestCountText is taken from RestCount, so a text that is not null means RestCount can be
    // used below without its own test.
    if (RestCountText) {
        RestCountText->text = "+" + std::to_string(heal);
        engine::Random& random = engine::Random::game();
        const float across = static_cast<float>(random.range(-90, 90));
        const float up = static_cast<float>(random.range(70, 100));
        if (RestCount->hasRect()) RestCount->rect().anchoredPosition = {across, up};
        setShown(RestCount, true);
    }
    if (TO) {
        TO->partyPlayerHPRecover(heal);
        TO->partyPlayerMPRecover(heal);
    }
    regene_time = 0.0f;
    regene_text_out = 0.0f;
    regene_count += 1;
    playEffectRow(kTickEffect);
    // update calls tick only while the count is below the maximum, so equality is met once and the
    // fire burns out once.
    if (regene_count == regene_count_max) {
        if (FireImage) FireImage->sprite = engine::spriteAt(FireSpriteArray1, 1);
        playEffectRow(kLastTickEffect);
    }
}

// A failed save returns before leaving_ is set, so the button can be pressed again. A later
// success clears save_failed_.
void GameStageInter::toNextScene() {
    if (leaving_ || !TO) return;
    const bool stored = saveRosterRecords(TO.get(), DS.get());
    save_failed_ = !stored;
    if (!stored) {
        setComment(fairySaveFailed(DO.get(), language()));
        return;
    }
    leaving_ = true;
    if (SceneCotrol* scene_control = game().find<SceneCotrol>()) scene_control->ToNextScene("GameStage");
}

void GameStageInter::toReturn() {
    if (leaving_) return;
    // A missing DataSave counts as a failed save, so the party cannot leave this way without a
    // store.
    save_failed_ = !DS || !DS->AllSave();
    if (save_failed_) {
        setComment(fairySaveFailed(DO.get(), language()));
        return;
    }
    leaving_ = true;
    if (SceneCotrol* scene_control = game().find<SceneCotrol>()) scene_control->ToNextScene("GameStageClear");
}

void GameStageInter::swichAutoGo() {
    if (!DO) return;
    // Flipped before AllSave so that the save is made with the new value. A successful save here
    // also clears an earlier failure, which lets the automatic departure go on.
    DO->isCampAutoMove = !DO->isCampAutoMove;
    save_failed_ = !DS || !DS->AllSave();
    if (save_failed_) {
        // Not stored: the switch stays as it was.
        DO->isCampAutoMove = !DO->isCampAutoMove;
        setComment(fairySaveFailed(DO.get(), language()));
    }
    setAutoGoLabel();
}

// Touches after the last tick no longer count.
void GameStageInter::touchFire() {
    if (TO && regene_count < regene_count_max) TO->fire_touch += 1;
}

void GameStageInter::speedChange() {
    if (!DO) return;
    DO->game_speed = nextBattleSpeed(DO->game_speed);
    game().setTimeScale(DO->game_speed);
    speedSet();
}

void GameStageInter::speedSet() {
    if (!DO) return;
    setText(SpeedButtonText, DataName::getLabel(language(), kLabels, 181) + battleSpeedText(DO->game_speed));
}

void GameStageInter::setComment(const std::string& comment) { setText(BottomPanelText, comment); }

// Registers by name the tunable values and the handlers. The names are strings, so renaming a
// member does not change what it is registered as.
void GameStageInter::describe(engine::TypeBuilder<GameStageInter>& t) {
    t.field("FireSpriteArray1", &GameStageInter::FireSpriteArray1)
        .field("regene_count_max", &GameStageInter::regene_count_max)
        .field("regene_time_base", &GameStageInter::regene_time_base)
        .field("regene_next_time", &GameStageInter::regene_next_time)
        .method("toNextScene", &GameStageInter::toNextScene)
        .method("toReturn", &GameStageInter::toReturn)
        .method("swichAutoGo", &GameStageInter::swichAutoGo)
        .method("touchFire", &GameStageInter::touchFire)
        .method("speedChange", &GameStageInter::speedChange)
        .method("setComment", &GameStageInter::setComment);
}
