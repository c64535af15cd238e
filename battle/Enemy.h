#pragma once

#include <memory>

#include "battle/Character.h"
#include "engine/scene/Component.h"
#include "tables/common/TextRow.h"

// The controller of one enemy on a battle stage. The stage controller copies
// the enemy template, sets the boss flags and the walking direction, then
// calls startEnemy once. The sheet is shared so that what the enemy fired can
// still read it after the enemy's object is gone. Each enemy belongs to its
// stage's scene.
class Enemy : public engine::Component {
public:
    std::shared_ptr<Character> chara = std::make_shared<Character>();
    bool isBoss = false;
    bool isLASTSTAGE = false;
    int move_mode = -1;  // -1 walks left, 1 walks right
    int enemy_level = 0;
    tables::TextRow enemy_data_record{};

    // Sets the enemy up from its row: the difficulty's level, or
    // enemy_level_parm when it is above 0; a levelled enemy's name ends in
    // "LV" and the level.
    void startEnemy(int enemy_no, int enemy_level_parm);
};

// The level the difficulty adds to an enemy (game_level 1..7); a boss of an
// area's last stage takes the top of the range, others a draw below it.
int difficultyLevel(int game_level, bool last_stage_boss);
