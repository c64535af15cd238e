/*
 * Prepares one battle stage before play begins. The stage and area rows held in TO give the
 * length, spawn interval, enemy limit, boss, gates and timed remarks, and then rune levels, party
 * jobs and difficulty change these values. start runs the helpers in a fixed order, because later
 * ones read fields set by earlier ones: stage_set, last_step and the rune levels come first, and
 * the boss is settled only after the monster parade and the rare boss have had their say. ready_
 * is set at the very end.
 */
#include "adventure/GameStage.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "adventure/AdventureShared.h"
#include "battle/Player.h"
#include "core/CharacterObject.h"
#include "core/DataConst.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/DataSystem.h"
#include "core/FacilityScreen.h"
#include "core/FunctionScript.h"
#include "core/ScreenWidgets.h"
#include "core/StageMarkers.h"
#include "core/TempObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "tables/common/Cells.h"
#include "tables/text/DataName.h"

// The set-up of the battle stage, run once when its scene starts.

namespace {

constexpr int kLabels = 2;
constexpr int kStageComments = 13;
constexpr int kParadeMusic = 35;

// The level set for a rune; a level below 0 reads as not set.
int runeLevel(const DataObject& slot, int rune) {
    const auto found = slot.rune_list.find(rune);
    return found == slot.rune_list.end() ? 0 : std::max(found->second, 0);
}

// Sums are made in 64 bits and pinned to the int range here, so 3000000000 becomes 2147483647
// instead of wrapping round.
int heldInt(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

}  // namespace

// The result is the upper end of a roll that must come out as 0, so a smaller figure makes the
// rare boss likelier. With 10 clears, job00 4, rune08 5, rune06 1 and fire_touch 3: 100 - 10 - 8 -
// 5 = 77, less 6 is 71, plus 10 is 81. On the first of the month 77 drops to 27, and the result is
// 31.
int rareBossOdds(int clear_count, int job00, int rune06, int rune08, bool first_of_month, bool debug,
                 int& fire_touch) {
    long long n = 100LL - clear_count - 2LL * job00 - std::max(rune08, 0);
    if (first_of_month) n = std::max(n - 50, 0LL);
    // This floor of 2 comes before the fire touches, so they can still take the figure down to 0.
    if (n <= 2) n = 2;
    if (fire_touch >= 1) {
        n = std::max(n - 2LL * fire_touch, 0LL);
        // The touches are used up by this call, whatever the roll then brings and in debug mode
        // too.
        fire_touch = 0;
    }
    // Debug drops everything worked out so far, yet rune06 still adds 10 per level.
    n = (debug ? 0 : n) + 10LL * rune06;
    return heldInt(n);
}

// More question marks mean a likelier rare boss. The limits are inclusive: 20 gives five marks, 21
// gives four, and 81 or more gives one.
std::string rareBossHint(int odds) {
    if (odds <= 5) return "??????";
    if (odds <= 20) return "?????";
    if (odds <= 40) return "????";
    if (odds <= 60) return "???";
    if (odds <= 80) return "??";
    return "?";
}

int GameStage::language() const { return languageOf(DSYS.get()); }

// Gives empty text without TO, so bindWidgets can also run when start has given up. The column
// itself is not checked.
std::string GameStage::stageCell(int column) const {
    return TO ? TO->stage_data_record[static_cast<std::size_t>(column)] : std::string();
}

std::string GameStage::areaCell(int column) const {
    return TO ? TO->area_data_record[static_cast<std::size_t>(column)] : std::string();
}

void GameStage::fairySays(int comment_no, float comment_time) {
    setComment(fairyRemark(DO.get(), DataName::getComment(language(), 18, comment_no)), 1, comment_time);
}

void GameStage::start() {
    engine::Game& world = game();
    world.setTargetFrameRate(DataConst::FPS);
    DSYS = world.find<DataSystem>();
    DO = world.find<DataObject>();
    TO = world.find<TempObject>();
    if (!DSYS || !DO || !TO) {
        engine::Log::write("GameStage: no system settings, slot state or live state; the stage does not run");
        // The widgets are still bound and filled on this path, but ready_ is not set.
        bindWidgets();
        return;
    }
    TO->setTempPlayers(0);
    TO->isGAMESTAGE = true;
    TO->AREA_CLEAR = false;
    DO->last_go_to_area = tables::cellInt(areaCell(9));
    DS = world.find<DataSave>();
    CO = world.find<CharacterObject>();
    playMusicNumber(tables::cellInt(stageCell(18)));
    // A stored speed of 0 or less would stop the stage for good.
    world.setTimeScale(DO->game_speed > 0.0f ? DO->game_speed : 1.0f);
    // This is the ordinary limit. readArea replaces it when stage_set is 7, so it has to be set
    // first.
    outTime = endTimeBase;
    readArea();
    readRunes();

    const int area = TO->area_no;
    if (area == 606) DO->stray_ship_out = 0;
    // The save happens before the widgets exist, so its failure is only noted here. It is shown
    // after bindWidgets, which would otherwise write its opening text over the message.
    bool valhalla_save_failed = false;
    if (area == 111 || area == 112 || area == 113) {
        DO->valhara_out = 0;
        valhalla_save_failed = !DS || !DS->Save();
    }

    bindParty();
    // bindWidgets hides the speed button by Rune25 and the time display by stage_set, so readArea
    // and readRunes must have run.
    bindWidgets();
    if (valhalla_save_failed) showSaveFailure();
    placeGates();
    STEP = DataName::getLabel(language(), kLabels, 26);
    setSpawnInterval();
    getStageEnemy();

    TO->party_jobs_list = FunctionScript::getPartyJobsCount(*DSYS, *DO, *TO);
    const int adventurers = valueOf(TO->party_jobs_list, 0);
    // Entry 0 counts only from four up: three give Job00 0, four give 4.
    Job00 = adventurers >= 4 ? adventurers : 0;
    Job15 = valueOf(TO->party_jobs_list, 15);
    // Each count of job 15 takes 20 off the base figure, down to 1000 at the lowest. Debug mode
    // then sets 10 whatever the party.
    if (Job15 >= 1) rare_enemy_per = std::max(DataConst::rare_enemy_per_const - 20 * Job15, 1000);
    if (DO->isDebug) rare_enemy_per = 10;

    boss_no = tables::cellInt(stageCell(4));
    isMonstParade = false;
    // The parade replaces the spawn interval and may raise the enemy limit, so setSpawnInterval
    // must be done by now. It also comes before rareBoss, which stands back when a parade is on.
    monsterParade();
    TO->isBless = false;
    if (TO->isUseCoin) {
        TO->isBless = true;
        setComment(DataName::getComment(language(), kStageComments, 18), 0, 0.0f);
    }
    rareBoss();
    // boss_no is final only here, after both events that can replace it. With last_step 82 and
    // boss_step_base 10 the boss step is 72. A negative boss_no means no boss and leaves boss_step
    // alone.
    if (boss_no >= 0) boss_step = last_step - boss_step_base;

    AUTOmodset(0);
    // The stored flag is cleared first, so the mode change starts from the off state. The magic
    // mode below is handled the same way.
    if (DO->isAttack) {
        DO->isAttack = false;
        AttackModechange();
    }
    if (DO->isMagic) {
        DO->isMagic = false;
        MagicModechange();
    }
    readStepRemarks();

    if (engine::Camera* camera = cameraObj.get()) camera->orthographicSize = TO->orthographicSize;
    // bindWidgets showed the camera's own size. The size kept in TO has now been applied, so the
    // text is written again to match.
    setText(ZoomText, floatText(TO->orthographicSize));

    // The job-9 discount comes after the floor, so it may go below it.
    TO->party_jobs_list = FunctionScript::getPartyJobsCount(*DSYS, *DO, *TO);
    static constexpr float kJob9Factors[] = {1.0f, 0.9f, 0.8f, 0.7f, 0.6f};
    const int job9 = valueOf(TO->party_jobs_list, 9);
    // Two members of job 9 turn an interval of 0.4 into 0.32. Counts outside 1 to 4 leave it
    // unchanged.
    if (job9 >= 1 && job9 <= 4) enemy_sporn_time_base *= kJob9Factors[job9];
    AllSPENDCheck();
    ready_ = true;
}

// Works out the stage's kind and length. stage_set 7 swaps both time fields for slimeTime.
// stage_set 5 adds the captured enemies to the stage's own list, sets isGet if there are any, and
// lengthens the way by 10 when invest_list has entry 2.
void GameStage::readArea() {
    stage_set = tables::cellInt(areaCell(4));
    int goal_extension = 0;
    if (stage_set == 7) {
        endTimeBase = slimeTime;
        outTime = slimeTime;
    } else if (stage_set == 5) {
        for (const auto& [enemy, captured] : DO->enemy_get_list) {
            if (captured < 1) continue;
            temp_enemy_get_list[enemy] += captured;
            isGet = true;
        }
        if (DO->invest_list.count(2) > 0) goal_extension = 10;
    }
    isLASTSTAGE = TO->stage_no >= TO->last_stage_no;
    // The table length is rounded up and then doubled: 40.5 becomes 41 and then 82, or 92 with the
    // extension, which is added after the doubling.
    last_step =
        heldInt(2LL * static_cast<long long>(std::ceil(tables::cellFloat(stageCell(3)))) + goal_extension);
}

void GameStage::readRunes() {
    Rune04 = runeLevel(*DO, 4);
    Rune05 = runeLevel(*DO, 5);
    Rune06 = runeLevel(*DO, 6);
    Rune07 = runeLevel(*DO, 7);
    Rune08 = runeLevel(*DO, 8);
    Rune09 = runeLevel(*DO, 9);
    Rune10 = runeLevel(*DO, 10);
    Rune12 = runeLevel(*DO, 12);
    Rune13 = runeLevel(*DO, 13);
    Rune14 = runeLevel(*DO, 14);
    Rune22 = runeLevel(*DO, 22);
    Rune25 = runeLevel(*DO, 25);
    // A level is read as a percentage on top of 1, so level 25 gives a factor of 1.25.
    Rune14f = 1.0f + static_cast<float>(Rune14) / 100.0f;
    Rune22f = 1.0f + static_cast<float>(Rune22) / 100.0f;
}

// An empty place, an id outside the roster or a fighter not built leaves its slot empty, and later
// members do not move up. The rare enemy tier follows the level of the fighter in TO->players[0],
// not of the first party slot, and a missing leader counts as level 0.
void GameStage::bindParty() {
    int members = 0;
    for (std::size_t slot = 0; slot < party_players.size(); ++slot) {
        party_players[slot] = {};
        if (slot >= DO->Party_List.size()) continue;
        const int id = DO->Party_List[slot];
        if (id < 0 || id >= DataConst::max_player_num) continue;
        party_players[slot] = TO->players[static_cast<std::size_t>(id)];
        if (party_players[slot]) ++members;
    }
    const int level = leader() ? leader()->chara.LEVEL : 0;
    if (level >= DataConst::rare_enemy_no_3_level) {
        rare_enemy_no = DataConst::rare_enemy_no_3;
    } else if (level >= DataConst::rare_enemy_no_2_level) {
        rare_enemy_no = DataConst::rare_enemy_no_2;
    } else {
        rare_enemy_no = DataConst::rare_enemy_no_1;
    }
    // Only a first stage entered with exactly one built member sets this flag. It is not cleared
    // here, so later stages find it as it was.
    if (members == 1 && TO->stage_no == 0) TO->isSolo = true;
}

void GameStage::bindWidgets() {
    const int lang = language();
    engine::GameObject& self = gameObject();
    TopPanel = self.findChild("TopPanel");
    Title = childText(TopPanel, "Title");
    Steps = childText(TopPanel, "Steps");
    LeftComment = self.findChild("LeftComment");
    LeftCommentText = childText(LeftComment, "Comment");
    RightComment = self.findChild("RightComment");
    RightCommentText = childText(RightComment, "Comment");
    UnderPanel = self.findChild("UnderPanel");
    BottomPanel = UnderPanel ? UnderPanel->findChild("BottomPanel") : nullptr;
    BottomPanelText = childText(BottomPanel, "Comment");
    ZoomPanel = UnderPanel ? UnderPanel->findChild("ZoomPanel") : nullptr;
    ZoomComment = childText(ZoomPanel, "ZoomComment");
    ZoomText = childText(ZoomPanel, "ZoomText");
    DebugText = childText(UnderPanel, "DebugText");
    // The button number also picks the label: AUTOButton0 takes label 111, AUTOButton1 label 112,
    // and so on.
    for (std::size_t k = 0; k < AUTOButton.size(); ++k) {
        AUTOButton[k] = UnderPanel ? UnderPanel->findChild("AUTOButton" + std::to_string(k)) : nullptr;
        AUTOButtonText[k] = textIn(AUTOButton[k]);
        setText(AUTOButtonText[k], DataName::getLabel(lang, kLabels, 111 + static_cast<int>(k)));
    }
    SPButton = UnderPanel ? UnderPanel->findChild("SPButton") : nullptr;
    SPButtonText = childText(SPButton, "SPText");
    AttackButtonText = textIn(UnderPanel ? UnderPanel->findChild("AttackButton") : nullptr);
    MagicButtonText = textIn(UnderPanel ? UnderPanel->findChild("MagicButton") : nullptr);
    LeftMove = self.findChild("LeftMove");
    RightMove = self.findChild("RightMove");
    SpeedButton = self.findChild("SpeedButton");
    SpeedButtonText = textIn(SpeedButton);
    PastTime = self.findChild("PastTime");
    PastTimeText = textIn(PastTime);

    const std::string all = DataName::getLabel(lang, kLabels, 32);
    setText(Title, stageCell(2));
    setText(Steps, "0" + DataName::getLabel(lang, kLabels, 26));
    setShown(LeftComment, false);
    setText(LeftCommentText, "");
    setShown(RightComment, false);
    setText(RightCommentText, "");
    setText(BottomPanelText, DataName::getComment(lang, kStageComments, 7));
    setText(ZoomComment, DataName::getLabel(lang, kLabels, 31));
    if (const engine::Camera* camera = cameraObj.get())
        setText(ZoomText, floatText(camera->orthographicSize));
    setText(DebugText, "");
    setText(SPButtonText, all + DataName::getLabel(lang, kLabels, 23));
    setText(AttackButtonText, all + DataName::getLabel(lang, kLabels, 24));
    setText(MagicButtonText, all + DataName::getLabel(lang, kLabels, 24));
    setShown(LeftMove, false);
    setShown(RightMove, false);
    // This is the text when there is no slot state. With one, speedSet follows.
    setText(SpeedButtonText, DataName::getLabel(lang, kLabels, 181) + "1.0");
    if (DO) speedSet();
    if (Rune25 == 0) setShown(SpeedButton, false);
    setText(PastTimeText, "");
    if (stage_set != 7) setShown(PastTime, false);
}

// Does nothing when the gate is absent or has no sprite renderer on itself or below it.
void GameStage::setGateSprite(engine::GameObject* gate, const std::vector<engine::Sprite>& sprites,
                              int index) {
    engine::SpriteRenderer* picture = gate ? gate->getComponentInChildren<engine::SpriteRenderer>() : nullptr;
    if (picture) picture->sprite = engine::spriteAt(sprites, index);
}

void GameStage::placeGates() {
    engine::Game& world = game();
    if (const PointStartScript* marker = world.find<PointStartScript>())
        PointStart = marker->gameObject().weak();
    if (const PointEndScript* marker = world.find<PointEndScript>()) PointEnd = marker->gameObject().weak();
    if (engine::GameObject* gate = PointStart.get()) {
        gate->setPosition({base_position_x, base_position_y, gate->position().z});
        start_limit_position = gate->position().x - mode_limit_position;
    }
    if (engine::GameObject* gate = PointEnd.get()) {
        // The goal must be moved before base_end_limit_position is read from it below. With
        // last_step 82 and a mode_limit_position of 5, the end limit is 87. Without a goal marker,
        // last_step itself is the base.
        gate->setPosition({static_cast<float>(last_step), base_position_y, gate->position().z});
    }
    boss_step_base = tables::cellInt(stageCell(29));
    base_end_limit_position = PointEnd ? PointEnd->position().x : static_cast<float>(last_step);
    end_limit_position = base_end_limit_position + mode_limit_position;

    // A cell "2,1,0,3" gives the start, goal, door and close gates in that order, and missing
    // entries read as 0. The close gate's number is only stored here, while the other three set a
    // sprite at once.
    const std::vector<std::string> gates = tables::splitCell(stageCell(19), ',');
    const auto gateNumber = [&gates](std::size_t k) {
        return k < gates.size() ? tables::cellInt(gates[k]) : 0;
    };
    start_gate = gateNumber(0);
    goal_gate = gateNumber(1);
    door_gate = gateNumber(2);
    close_gate = gateNumber(3);
    setGateSprite(PointStart.get(), StartGateSpriteArray, start_gate);
    setGateSprite(PointEnd.get(), GoalGateSpriteArray, goal_gate);
    setGateSprite(PointGates.get(), DoorGateSpriteArray, door_gate);
}

// Clears and Rune05 shorten the interval, Rune09 lengthens it, and the floor is applied last. A
// cell of 1.5 with clear_count 100, Rune05 20 and Rune09 10 gives 1.5 - 0.1 - 0.6 + 0.3 = 1.1. At
// difficulty 3 the floor is 0.4 * 0.7 = 0.28, so an interval of 0.2 would become 0.28.
void GameStage::setSpawnInterval() {
    float interval = tables::cellFloat(stageCell(5));
    if (clear_count >= 1) interval -= 0.001f * static_cast<float>(clear_count);
    float floor = 0.4f;
    if (Rune05 >= 1) {
        interval -= 0.03f * static_cast<float>(Rune05);
        floor = Rune05 < 200 ? 0.4f : 0.3f;
    }
    static constexpr float kFloorFactors[] = {1.0f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f};
    const int difficulty = TO->game_level;
    int extra = 0;
    if (difficulty >= 1 && difficulty <= 7) {
        floor *= kFloorFactors[difficulty];
        extra = 10 * difficulty;
    }
    if (Rune09 >= 1) interval += 0.03f * static_cast<float>(Rune09);
    enemy_sporn_time_base = interval < floor ? floor : interval;
    // stage_set 7 allows a single enemy. Otherwise a cell of 50 at difficulty 3 with Rune04 5
    // gives 50 + 30 + 5 = 85. The leading 0LL makes the sum 64 bits wide before it is pinned.
    enemy_stage_max_num = stage_set == 7 ? 1 : heldInt(0LL + tables::cellInt(stageCell(26)) + extra + Rune04);
}

// Runs only when the parade is set for this area, stage_set is 0 and the area has been cleared
// before.
void GameStage::monsterParade() {
    const int area = tables::cellInt(areaCell(0));
    if (TO->monst_parade_stage != TO->area_no || stage_set != 0 || DO->area_clear_list.count(area) == 0)
        return;
    isMonstParade = true;
    setComment(DataName::getComment(language(), kStageComments, 13), 0, 0.0f);
    // This overrides the interval from setSpawnInterval, whatever runes and difficulty made of it.
    enemy_sporn_time_base = 0.4f;
    // Resetting both markers uses the parade up, so it does not start again on the next stage of
    // the area.
    TO->monst_parade_stage = -1;
    DO->monst_out = 0;
    playMusicNumber(kParadeMusic);
    if (Rune06 != 0) return;
    // A roll up to 60 goes on to the boss choice. Rune08 narrows the range, so at level 40 the
    // roll cannot fail, and debug mode ignores a failed one.
    const int r = engine::Random::game().range(0, 100 - Rune08);
    if (r >= 61 && !DO->isDebug) return;
    // Days 1 to 5, 11 to 15 and 21 to 25 each bring their own boss. On other days the stage's boss
    // stays, and the check below then looks at that one.
    const int day = DO->date;
    if (day >= 1 && day <= 5) {
        boss_no = 91;
    } else if (day >= 11 && day <= 15) {
        boss_no = 106;
    } else if (day >= 21 && day <= 25) {
        boss_no = 109;
    }
    // A boss beaten at least once before raises the enemy limit by 50.
    if (valueOf(DO->enemy_defeat_list, boss_no) >= 1)
        enemy_stage_max_num = heldInt(0LL + enemy_stage_max_num + 50);
}

// A negative cell, a running parade or an area not yet cleared ends this before the odds are
// worked out. That also keeps TO->fire_touch for a later stage, since rareBossOdds resets it
// through the reference. The clear check is what makes the at() lookup below valid.
void GameStage::rareBoss() {
    isRare = false;
    rare_boss_no = tables::cellInt(stageCell(TO->game_level >= 5 ? 28 : 27));
    const int area = tables::cellInt(areaCell(0));
    if (rare_boss_no < 0 || isMonstParade || DO->area_clear_list.count(area) == 0) return;
    const int odds = rareBossOdds(DO->area_clear_list.at(area), Job00, Rune06, Rune08, DO->date == 1,
                                  DO->isDebug, TO->fire_touch);
    if (engine::Random::game().range(0, odds) == 0) {
        isRare = true;
        boss_no = rare_boss_no;
    }
    // The hint appears whether or not the roll succeeded, but only when Job00 is exactly 4.
    if (Job00 == 4) setComment(rareBossHint(odds), 0, 0.0f);
}

// A cell "10/3,25/4" gives comment_steps 10 and 25 and comment_nos 3 and 4. The same index in both
// lists belongs to one remark, so an item without both parts is left out of both.
void GameStage::readStepRemarks() {
    comment_id = tables::cellInt(stageCell(21));
    comment_data_str = tables::splitCell(stageCell(22), ',');
    comment_steps.clear();
    comment_nos.clear();
    for (const std::string& item : comment_data_str) {
        const std::vector<std::string> parts = tables::splitCell(item, '/');
        // An empty schedule has no remarks.
        if (parts.size() < 2) continue;
        comment_steps.push_back(tables::cellInt(parts[0]));
        comment_nos.push_back(tables::cellInt(parts[1]));
    }
}

// Null also when the fighter's game object is no longer alive, so callers must test the result
// before using it.
Player* GameStage::leader() const {
    if (!TO) return nullptr;
    Player* lead = TO->players[0].get();
    return lead && lead->gameObject().alive() ? lead : nullptr;
}

// The names are separate text, so renaming a member leaves its registered name, odd spellings
// included, as it is.
void GameStage::describe(engine::TypeBuilder<GameStage>& t) {
    t.field("cameraObj", &GameStage::cameraObj)
        .field("EnemyTemp", &GameStage::EnemyTemp)
        .field("PointGates", &GameStage::PointGates)
        .field("StartGateSpriteArray", &GameStage::StartGateSpriteArray)
        .field("GoalGateSpriteArray", &GameStage::GoalGateSpriteArray)
        .field("DoorGateSpriteArray", &GameStage::DoorGateSpriteArray)
        .field("GoalStopSpriteArray", &GameStage::GoalStopSpriteArray)
        .field("camera_position_y", &GameStage::camera_position_y)
        .field("left_commnet_life", &GameStage::left_commnet_life)
        .field("right_commnet_life", &GameStage::right_commnet_life)
        .method("speedChange", &GameStage::speedChange)
        .method("AUTOchange", &GameStage::AUTOchange)
        .method("AttackModechange", &GameStage::AttackModechange)
        .method("MagicModechange", &GameStage::MagicModechange)
        .method("setSoloAttack", &GameStage::setSoloAttack)
        .method("setSoloMagic", &GameStage::setSoloMagic)
        .method("AllSPON", &GameStage::AllSPON)
        .method("Zoom", &GameStage::Zoom)
        .method("LeftTouch", &GameStage::LeftTouch)
        .method("RightTouch", &GameStage::RightTouch)
        .method("ReleaseTouch", &GameStage::ReleaseTouch)
        .method("MoveLeft", &GameStage::MoveLeft)
        .method("MoveRight", &GameStage::MoveRight)
        .method("MoveStop", &GameStage::MoveStop)
        .method("toGameOver", &GameStage::toGameOver);
}
