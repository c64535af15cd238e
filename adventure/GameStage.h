#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "battle/BattleStage.h"
#include "engine/scene/Component.h"
#include "engine/scene/SpriteArray.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Template.h"
#include "engine/scene/Weak.h"

class CharacterObject;
class DataObject;
class DataSave;
class DataSystem;
class Player;
class TempObject;

namespace engine {
class Camera;
class GameObject;
class Text;
}  // namespace engine

// The battle stage controller, one per "GameStage" scene. Its start builds
// the party and reads the area and stage rows (limits, spawn interval, boss,
// gates, parade, rare boss, runes); each frame it keeps the clock and the step
// count, moves the camera, spawns waves and the boss and opens the goal; the
// buttons and the fighters reach it for messages, speed, AUTO modes, switches,
// zoom and walking. The fighters find it as their `BattleStage` and read and
// write the fields they share with it there. Nothing of it is saved.
//
// Files: GameStage.cpp (set-up), GameStageLoop.cpp (the frame and spawning),
// GameStageControls.cpp (messages and controls).
class GameStage : public engine::Component, public BattleStage {
public:
    // Persistent objects, found when the scene starts.
    engine::Weak<DataSystem> DSYS;
    engine::Weak<DataObject> DO;
    engine::Weak<TempObject> TO;
    engine::Weak<DataSave> DS;
    engine::Weak<CharacterObject> CO;

    // Scene data: the camera, the enemy every spawn copies, the door object
    // and the gate pictures indexed by the four numbers of stage column 19.
    engine::Weak<engine::Camera> cameraObj;
    engine::TemplateRef EnemyTemp;
    engine::Weak<engine::GameObject> PointGates;
    engine::SpriteArray StartGateSpriteArray;
    engine::SpriteArray GoalGateSpriteArray;
    engine::SpriteArray DoorGateSpriteArray;
    engine::SpriteArray GoalStopSpriteArray;
    engine::Weak<engine::GameObject> PointStart;
    engine::Weak<engine::GameObject> PointEnd;

    // Clocks and limits, in seconds of scaled game time.
    float endTimeBase = 3600.0f;
    float outTime = 3600.0f;
    float secondTimeBase = 1.0f;
    float slimeTime = 10.0f;
    int slimeBossNo = 158;

    // Geometry, in world units (one unit is one step).
    float base_position_x = -2.5f;
    float base_position_y = 1.65f;
    float camera_position_y = 1.6f;
    float mode_limit_position = 1.1f;
    int last_step = 99;
    int boss_step_base = 5;
    int boss_step = -1;
    int start_gate = 0;
    int goal_gate = 0;
    int door_gate = 0;
    int close_gate = 0;
    int steps_num = 0;
    std::string STEP;

    // Spawning and bosses.
    std::array<int, 99> enemy_list{};
    int enemy_list_set = -1;
    int enemy_list_length = 0;
    float enemy_sporn_time_base = 5.0f;
    int enemy_stage_max_num = 100;
    int enemy_stage_num = 0;
    int enemy_current_max_num = 100;
    int enemy_current_num = 0;
    bool IS_ABS_ENEMY_OUT = false;
    bool bossOut1 = false;
    bool bossDefeat = false;
    int boss_no = -1;
    int rare_boss_no = -1;
    bool isRare = false;
    bool isMonstParade = false;
    int rare_enemy_per = 1800;
    int rare_enemy_no = 107;
    std::map<int, int> temp_enemy_get_list{{0, 0}};
    bool isGet = false;
    bool isLASTSTAGE = false;
    int stage_set = -1;
    // No rule fills it, so the interval's clear discount never applies.
    int clear_count = 0;

    // Step remarks.
    int comment_id = 0;
    std::vector<std::string> comment_data_str;
    std::vector<int> comment_steps;
    std::vector<int> comment_nos;
    int comment_out_last_steps = -1;
    int comment_out_num = 0;
    float base_comment_life = 5.0f;

    // The goal opens this long after the boss falls (the flags are the BattleStage's).
    float goal_open_time = 0.0f;
    float goal_open_time_base = 1.0f;

    // Levels of the runes set in the slot (0 when not set) and the job counts;
    // those the fighters read are the BattleStage's.
    int Rune04 = 0;
    int Rune05 = 0;
    int Rune06 = 0;
    int Rune07 = 0;
    int Rune08 = 0;
    int Rune09 = 0;
    int Rune13 = 0;
    int Rune14 = 0;
    int Rune22 = 0;
    int Rune25 = 0;
    int Job00 = 0;
    int Job15 = 0;

    // The party by party slot (empty slots hold nothing) and the held move controls.
    std::array<engine::Weak<Player>, 4> party_players{};
    bool isTouch = false;
    bool isLeftTouch = false;
    bool isRightTouch = false;

    // The bottom log's kept lines (at most five) and the three transcripts.
    std::vector<std::string> comment_list;
    std::string bottomCommentLog;
    std::string LeftCommentLog;
    std::string RightCommentLog;

    void start() override;
    void update(float dt) override;

    // --- loop and spawning (GameStageLoop.cpp) -------------------------------
    void getStageEnemy();
    // One enemy, or nothing when the bounds forbid it or the boss has fallen.
    void outEnemy(int enemy_no, bool boss, bool isRareEnemy);
    void minusEnemyNum() override;
    void fledEnemyNum() override;
    void defeatBoss(const std::string& boss_name, const std::string& boss_shout) override;
    void toGameOver() {}

    // --- messages and controls (GameStageControls.cpp) ----------------------
    void setComment(const std::string& comment, int mode, float comment_time) override;
    void setLeftComment(const std::string& comment, float comment_time);
    void setRightComment(const std::string& comment, float comment_time) override;
    void speedChange();
    void speedSet();
    void AUTOchange(int auto_mode);
    // Shows the stored AUTO mode; the argument is not read.
    void AUTOmodset(int auto_mode);
    void AttackModechange();
    void MagicModechange();
    void PartyAttack(bool attack_mode);
    void PartyMagic(bool magic_mode);
    void setSoloAttack(int sort_id);
    void setSoloMagic(int sort_id);
    void AllSPON();
    void AllSPENDCheck();
    // 0 zooms out, 1 zooms in; sizes run from 1 to 10.
    void Zoom(int mode);
    bool adjustDisplay();
    void LeftTouch();
    void RightTouch();
    void ReleaseTouch();
    void MoveLeft() override;
    void MoveRight() override;
    void MoveStop();
    void PartyMove(int move_mode);

    // The leader (roster id 0) while its fighter lives, else null.
    Player* leader() const;
    int language() const;
    void showSaveFailure() override;
    const engine::LifeFlag& lifeFlag() const override { return Component::lifeFlag(); }

    static void describe(engine::TypeBuilder<GameStage>& t);

private:
    // Set-up steps (GameStage.cpp).
    void readArea();
    void readRunes();
    void bindParty();
    void bindWidgets();
    void placeGates();
    void setSpawnInterval();
    void monsterParade();
    void rareBoss();
    void readStepRemarks();
    void fairySays(int comment_no, float comment_time);
    std::string stageCell(int column) const;
    std::string areaCell(int column) const;
    void setGateSprite(engine::GameObject* gate, const std::vector<engine::Sprite>& sprites, int index);

    // Loop steps (GameStageLoop.cpp).
    void tickClock(float dt);
    void followLeader(Player& lead);
    void stepRemark();
    void spawnWave();
    void spawnOne();
    void expireBalloons(float dt);
    void timeOut();
    std::string scoutText(const class Character& enemy) const;

    bool ready_ = false;
    // The time-out has been acted on (its end went through).
    bool time_out_done_ = false;

    engine::GameObject* TopPanel = nullptr;
    engine::Text* Title = nullptr;
    engine::Text* Steps = nullptr;
    engine::GameObject* LeftComment = nullptr;
    engine::Text* LeftCommentText = nullptr;
    engine::GameObject* RightComment = nullptr;
    engine::Text* RightCommentText = nullptr;
    engine::GameObject* UnderPanel = nullptr;
    engine::GameObject* BottomPanel = nullptr;
    engine::Text* BottomPanelText = nullptr;
    engine::GameObject* ZoomPanel = nullptr;
    engine::Text* ZoomComment = nullptr;
    engine::Text* ZoomText = nullptr;
    engine::Text* DebugText = nullptr;
    std::array<engine::GameObject*, 4> AUTOButton{};
    std::array<engine::Text*, 4> AUTOButtonText{};
    engine::GameObject* SPButton = nullptr;
    engine::Text* SPButtonText = nullptr;
    engine::Text* AttackButtonText = nullptr;
    engine::Text* MagicButtonText = nullptr;
    engine::GameObject* LeftMove = nullptr;
    engine::GameObject* RightMove = nullptr;
    engine::GameObject* SpeedButton = nullptr;
    engine::Text* SpeedButtonText = nullptr;
    engine::GameObject* PastTime = nullptr;
    engine::Text* PastTimeText = nullptr;
};

// The odds n of the rare-boss draw (one chance in n; 0 makes it certain) for an
// area cleared `clear_count` times. Spends the bonfire touches.
int rareBossOdds(int clear_count, int job00, int rune06, int rune08, bool first_of_month, bool debug,
                 int& fire_touch);
// The question-mark hint for odds n.
std::string rareBossHint(int odds);
