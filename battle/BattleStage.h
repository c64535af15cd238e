#pragma once

#include <string>

#include "engine/scene/Weak.h"

// The battle stage as its fighters, their emitters and the command panel
// reach it: the goal flags, the walking limits, the rune levels that change
// how fighters act, the spawn clock, the balloons' display times, and the
// stage's log, balloons, enemy counts and walking. The stage controller
// (`GameStage`) is the one implementation; fighters find it by this type, so
// nothing in battle/ depends on the stage's screen.
class BattleStage {
public:
    virtual ~BattleStage() = default;

    // The goal: set by the party at the gate and by the stage's loop.
    bool ISEND = false;
    bool ISGOALOPEN = false;
    bool ISGOAL = false;

    // Walking limits, in world units (one unit is one step).
    float start_limit_position = 0.0f;
    float base_end_limit_position = 0.0f;
    float end_limit_position = 0.0f;

    // Seconds until the next wave; some jobs' deaths move it.
    float enemy_sporn_time = 0.0f;

    // Rune levels the fighters read (0 when not set) and their factors.
    int Rune10 = 0;
    int Rune12 = 0;
    float Rune14f = 1.0f;
    float Rune22f = 1.0f;

    // Balloon display times left; 0 keeps a balloon up until a timed one runs out.
    float left_commnet_life = 0.0f;
    float right_commnet_life = 0.0f;

    // Mode 0 the bottom log (time unused), 1 the left balloon, 2 the right one;
    // a negative time means 5 s. Other modes do nothing.
    virtual void setComment(const std::string& comment, int mode, float comment_time) = 0;
    virtual void setRightComment(const std::string& comment, float comment_time) = 0;
    // Shows the save-failure comment in the bottom log.
    virtual void showSaveFailure() = 0;
    // A falling enemy reports here before anything else of its defeat.
    virtual void minusEnemyNum() = 0;
    // A fled enemy frees its place without counting as a defeat.
    virtual void fledEnemyNum() = 0;
    virtual void defeatBoss(const std::string& boss_name, const std::string& boss_shout) = 0;
    virtual void MoveLeft() = 0;
    virtual void MoveRight() = 0;

    // False once the stage is destroyed, for weak handles to it.
    virtual const engine::LifeFlag& lifeFlag() const = 0;

protected:
    BattleStage() = default;
    BattleStage(const BattleStage&) = default;
    BattleStage& operator=(const BattleStage&) = default;
};
