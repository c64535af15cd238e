/*
 * Drives the battle stage frame by frame. update runs the countdown, takes the step count from the
 * leader's position, sends waves and the boss, and then ages the balloons and the goal timer.
 * Waves pass through spawnWave and spawnOne, which choose enemies, to outEnemy, which alone
 * decides whether one may appear and creates it. Defeated and fled enemies report back through
 * minusEnemyNum and fledEnemyNum, whose counts outEnemy checks on the next spawn. defeatBoss ends
 * all spawning through bossDefeat.
 */
#include <algorithm>
#include <cmath>

#include "adventure/AdventureShared.h"
#include "adventure/GameStage.h"
#include "battle/Enemy.h"
#include "battle/Player.h"
#include "core/DataObject.h"
#include "core/DataSystem.h"
#include "core/FacilityScreen.h"
#include "core/ScreenWidgets.h"
#include "core/TempObject.h"
#include "engine/Random.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "tables/common/Cells.h"
#include "tables/enemies/DataEnemy.h"
#include "tables/stages/DataStage.h"
#include "tables/text/DataName.h"

// The running half of the battle stage: the frame, the spawn waves, one
// spawn, and the calls of falling enemies.

namespace {

constexpr int kLabels = 2;
constexpr int kStageComments = 13;
constexpr int kFairyComments = 18;
constexpr int kBossMusic = 33;
constexpr int kRareBossMusic = 34;
constexpr int kBossEffect = 6;
constexpr int kSlimeTraining = 7;
constexpr int kTerritory = 5;
constexpr int kBattleArea = 0;

}  // namespace

// Nothing runs until ready_ is set. The leader is followed before the boss check so that the check
// sees this frame's steps_num.
void GameStage::update(float dt) {
    if (!ready_) return;
    tickClock(dt);
    if (Player* lead = leader()) followLeader(*lead);
    enemy_sporn_time += dt;
    if (enemy_sporn_time > enemy_sporn_time_base) spawnWave();
    // A negative boss_no means no boss. The call repeats each frame until outEnemy succeeds and
    // sets bossOut1. With boss_step at 50, the boss comes at step 51.
    if (boss_no >= 0 && !bossOut1 && steps_num > boss_step) outEnemy(boss_no, true, false);
    expireBalloons(dt);
    if (ISEND) {
        goal_open_time += dt;
        if (goal_open_time > goal_open_time_base) ISGOALOPEN = true;
    }
}

// Counts whole seconds: the fraction left over is dropped at each reset, and a long frame still
// takes off only one second.
void GameStage::tickClock(float dt) {
    secondTimeBase -= dt;
    if (secondTimeBase >= 0.0f) return;
    secondTimeBase = 1.0f;
    outTime -= 1.0f;
    if (PastTimeText) PastTimeText->text = floatText(outTime);
    // outTime stays at or below zero, so timeOut is tried again each second until it reports
    // success. In slime training a defeat in between can lift the clock above zero again.
    if (outTime <= 0.0f && !time_out_done_) timeOut();
}

// Slime training ends as a clear, the other stages as a return. The flag takes the action's own
// result, so a refused action, a failed save or a missing leader leads to another try.
void GameStage::timeOut() {
    Player* lead = leader();
    if (!lead) return;
    if (stage_set == kSlimeTraining) {
        // Leaving as a clear does not save the party itself; its progress must reach the store first.
        if (!lead->PartyPlayerSave()) {
            showSaveFailure();
            return;
        }
        time_out_done_ = lead->clearAction();
    } else {
        time_out_done_ = lead->returnAction();
    }
}

void GameStage::followLeader(Player& lead) {
    const engine::Vec3 at = lead.gameObject().position();
    // The clamp comes before the cast, because converting a float outside the range of int is
    // undefined. An x of 12.3 gives step 13, and places left of the start count as 0.
    steps_num = std::max(0, static_cast<int>(std::clamp(std::ceil(at.x), -1e9f, 1e9f)));
    if (Steps) Steps->text = std::to_string(steps_num) + "/" + std::to_string(last_step) + STEP;
    stepRemark();
    if (engine::Camera* camera = cameraObj.get()) {
        const float setting = DSYS ? DSYS->battle_camera_y : 0.0f;
        camera->gameObject().setPosition({at.x, at.y - camera_position_y + setting, -1.0f});
    }
}

void GameStage::stepRemark() {
    // Remarks come only on new ground: walking back over a step already remarked on gives nothing.
    // A visible left balloon also blocks them.
    if (comment_out_last_steps >= steps_num || left_commnet_life > 0.0f) return;
    const auto step = std::find(comment_steps.begin(), comment_steps.end(), steps_num);
    if (step == comment_steps.end()) return;
    // comment_nos is read at the index found in comment_steps, so the two lists must stay aligned
    // and equally long.
    const int entry = comment_nos[static_cast<std::size_t>(step - comment_steps.begin())];
    const int lang = language();
    std::string remark;
    // The tests run left to right, so the one-in-ten roll is drawn only for a solo party at stage
    // 0 before its first remark.
    if (TO->isSolo && TO->stage_no == 0 && comment_out_num == 0 && engine::Random::game().range(0, 10) == 0) {
        remark = DataName::getRandomComment(lang, kFairyComments, 13);
    } else if (entry < 0) {
        remark = DataName::getRandomComment(
            lang, 40, engine::Random::game().range(0, DataName::getCommentNum(lang, 40)));
    } else if (stage_set == kTerritory) {
        // Here isGet picks the remark, and the entry listed for the step is not used.
        remark = DataName::getRandomComment(lang, comment_id, isGet ? 0 : 1);
    } else {
        remark = DataName::getRandomComment(lang, comment_id, entry);
    }
    setComment(fairyRemark(DO.get(), remark), 1, TO->area_no == 0 ? 4.0f : 6.0f);
    comment_out_num += 1;
    comment_out_last_steps = steps_num;
}

// range leaves out its upper bound, so a stage value of 4 sends 1 to 3 enemies. Three rangers
// raise that bound by 1 or 2, giving at most 5. Each pick may still send nothing, and the wave
// timer restarts all the same.
void GameStage::spawnWave() {
    engine::Random& random = engine::Random::game();
    int bound = tables::cellInt(stageCell(23));
    if (const int rangers = valueOf(TO->party_jobs_list, 4); rangers >= 1) bound += random.range(1, rangers);
    const int n = random.range(1, bound);
    for (int k = 0; k < n; ++k) spawnOne();
    enemy_sporn_time = 0.0f;
}

void GameStage::spawnOne() {
    engine::Random& random = engine::Random::game();
    // A negative list number means the stage has no table. Only -2 on a territory stage still
    // spawns, drawing on the captured enemies.
    if (enemy_list_set < 0) {
        if (stage_set != kTerritory || enemy_list_set != -2) return;
        std::vector<int> captured;
        for (const auto& [enemy, left] : temp_enemy_get_list) {
            if (left > 0) captured.push_back(enemy);
        }
        if (captured.empty()) return;
        // Kinds are drawn evenly, whatever their counts: with five left of one enemy and one of
        // another, each has an even chance.
        const int enemy =
            captured[static_cast<std::size_t>(random.range(0, static_cast<int>(captured.size())))];
        temp_enemy_get_list[enemy] -= 1;
        outEnemy(enemy, false, false);
        return;
    }
    // A list without entries sends nothing rather than its empty first slot.
    if (enemy_list_length <= 0) return;
    // An enemy listed twice is twice as likely, and a negative entry sends nothing.
    const int g = enemy_list[static_cast<std::size_t>(random.range(0, enemy_list_length))];
    if (stage_set == kBattleArea && random.range(0, rare_enemy_per) == 0) {
        if (rare_enemy_no >= 0) outEnemy(rare_enemy_no, false, true);
        return;
    }
    if (g >= 0) outEnemy(g, false, false);
}

void GameStage::expireBalloons(float dt) {
    if (left_commnet_life > 0.0f) {
        left_commnet_life -= dt;
        if (left_commnet_life < 0.0f) setShown(LeftComment, false);
    }
    if (right_commnet_life > 0.0f) {
        right_commnet_life -= dt;
        if (right_commnet_life < 0.0f) setShown(RightComment, false);
    }
}

// Rows longer than enemy_list are cut to its size. Unused slots hold 0, so enemy_list_length is
// what marks the filled part.
void GameStage::getStageEnemy() {
    enemy_list_set = tables::cellInt(stageCell(20));
    enemy_list.fill(0);
    enemy_list_length = 0;
    if (enemy_list_set < 0) return;
    const std::span<const int> row = DataStage::getStageEnemyList(enemy_list_set);
    const std::size_t length = std::min(row.size(), enemy_list.size());
    std::copy_n(row.begin(), length, enemy_list.begin());
    enemy_list_length = static_cast<int>(length);
}

// Creates one enemy if the stage allows it. Ordinary enemies need room in both the stage total and
// the number alive; the latter test includes equality, so a maximum of 5 still admits a sixth. A
// boss skips both limits, and so does one spawn after IS_ABS_ENEMY_OUT is set. After bossDefeat
// nothing appears.
void GameStage::outEnemy(int enemy_no, bool boss, bool isRareEnemy) {
    if (bossDefeat || !ready_) return;
    const bool within_bounds =
        enemy_stage_num < enemy_stage_max_num && enemy_current_num <= enemy_current_max_num;
    if (!boss && !within_bounds && !IS_ABS_ENEMY_OUT) return;
    Player* lead = leader();
    if (!lead || !EnemyTemp.valid()) return;
    IS_ABS_ENEMY_OUT = false;

    engine::Random& random = engine::Random::game();
    float a = random.rangeFloat(5.0f, 8.0f);
    bool back = false;
    // Decides whether the enemy comes from behind. With Rune07 at 2 the chance is one in 20.
    // Rune13 can cancel that: at 50 it does so once in 50 times, at 90 once in 10.
    if (random.range(0, 22 - Rune07) == 0 && !boss && stage_set != kSlimeTraining) {
        back = Rune13 >= 1 ? random.range(0, 100 - Rune13) >= 1 : true;
    }
    int level = -1;
    bool boss_spawn = boss;
    if (stage_set == kSlimeTraining) {
        // In training half the enemies come from behind, and all of them from step 90 on. The
        // level is the number already sent, so it starts at 0, levels 100, 200 and so on use
        // slimeBossNo, and levels above 9999 count as bosses.
        if (random.range(0, 2) == 0 || steps_num >= 90) back = true;
        level = enemy_stage_num;
        if (level != 0 && level % 100 == 0) enemy_no = slimeBossNo;
        if (level > 9999) boss_spawn = true;
    }
    if (boss_spawn) {
        // A boss appears ahead of the leader at a fixed distance, whatever the rolls above gave.
        back = false;
        a = static_cast<float>(boss_step_base);
    }
    if (back) a = -a;

    const engine::Vec3 at = lead->gameObject().position();
    engine::GameObject* copy = game().instantiate(EnemyTemp, {at.x + a, at.y, gameObject().position().z});
    Enemy* enemy = copy ? copy->getComponentInChildren<Enemy>() : nullptr;
    // Returning before the counters change keeps them to enemies that really appeared.
    if (!enemy) return;
    if (boss_spawn) {
        enemy->isBoss = true;
        enemy->isLASTSTAGE = isLASTSTAGE;
        bossOut1 = true;
        TO->isBossOut = true;
        setGateSprite(PointEnd.get(), GoalStopSpriteArray, close_gate);
        if (isLASTSTAGE) playMusicNumber(isRare ? kRareBossMusic : kBossMusic);
    }
    // Enemies ahead walk left and those behind walk right, so both head for the party.
    enemy->move_mode = a >= 0.0f ? -1 : 1;
    enemy->startEnemy(enemy_no, level);
    // Raised before the message is built, so the first enemy is announced as number 1.
    enemy_stage_num += 1;
    enemy_current_num += 1;

    const int lang = language();
    const Character& sheet = *enemy->chara;
    const std::string scout = scoutText(sheet);
    const tables::TextRow& row = enemy->enemy_data_record;
    const std::string introduction = row[3] + DataName::KAIGYOU + row[29];
    if (boss_spawn) {
        setComment(DataName::getComment(lang, kStageComments, 1) + sheet.chara_name +
                       DataName::getComment(lang, kStageComments, 0) + scout,
                   0, 0.0f);
        setComment(introduction, 2, base_comment_life);
        fairySays(isRare ? 12 : 9, base_comment_life);
        playEffectRow(kBossEffect);
        return;
    }
    if (isRareEnemy) setComment(introduction, 2, base_comment_life);
    setComment(sheet.chara_name + DataName::getComment(lang, kStageComments, back ? 12 : 0) + scout + "(" +
                   std::to_string(enemy_stage_num) + DataName::getLabel(lang, kLabels, 59) + ")",
               0, 0.0f);
}

// Each scout up to the fourth reveals one more item: the race text, then maximum HP, maximum MP
// and TOTAL. Three scouts might show "[race/120/30]"; without scouts the text is empty.
std::string GameStage::scoutText(const Character& enemy) const {
    const int scouts = valueOf(TO->party_jobs_list, 0);
    if (scouts < 1) return {};
    std::string text = "[" + DataEnemy::getEnemyClassData(language(), enemy.race_id)[2];
    if (scouts >= 2) text += "/" + std::to_string(enemy.MAX_HP);
    if (scouts >= 3) text += "/" + std::to_string(enemy.MAX_MP);
    if (scouts >= 4) text += "/" + std::to_string(enemy.TOTAL);
    return text + "]";
}

void GameStage::minusEnemyNum() {
    enemy_current_num -= 1;
    if (TO) TO->temp_defeat_num += 1;
    // In training a defeat adds half of slimeTime to the clock, so 10 gives 5 s, and lets the next
    // enemy in past the limits.
    if (stage_set == kSlimeTraining) {
        outTime += slimeTime * 0.5f;
        IS_ABS_ENEMY_OUT = true;
    }
}

// A flight frees a place but counts as no defeat and adds no time.
void GameStage::fledEnemyNum() { enemy_current_num = std::max(0, enemy_current_num - 1); }

void GameStage::defeatBoss(const std::string& boss_name, const std::string& boss_shout) {
    setGateSprite(PointEnd.get(), GoalGateSpriteArray, goal_gate);
    fairySays(8, base_comment_life);
    setComment(boss_name + DataName::KAIGYOU + boss_shout, 2, base_comment_life);
    // From here on outEnemy refuses every spawn, bosses included.
    bossDefeat = true;
    if (isLASTSTAGE) playMusicNumber(tables::cellInt(stageCell(18)));
}
