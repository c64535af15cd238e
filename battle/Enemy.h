#pragma once

#include <memory>
#include <string>

#include "battle/Character.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Template.h"
#include "engine/scene/Weak.h"
#include "tables/common/TextRow.h"

class Attack;
class Bar;
class CharacterImage;
class DataObject;
class DataSystem;
class Effect;
class BattleStage;
class Item;
class Magic;
class Player;
class TempObject;

namespace engine {
class BoxCollider2D;
class RigidBody2D;
class SpriteRenderer;
}  // namespace engine

// The controller of one enemy on a battle stage. The stage controller copies
// the enemy template, sets the boss flags and the walking direction, then
// calls startEnemy once; from then on the enemy chooses a party member to go
// for, keeps its distance, walks or flies, swings and casts on its timers,
// regenerates, suffers poison and fire and may flee. The shots that hit it
// call damageAction. Each enemy belongs to its stage's scene and is destroyed
// 1.3 s after its defeat, or at once when it flees.
//
// Files: Enemy.cpp (set-up, targeting, turning, behaviour), EnemyLoop.cpp
// (the frame), EnemyDefeat.cpp (defeat, records, capture and rewards).
class Enemy : public engine::Component {
public:
    // Declared so that making one starts each member from its own initialiser
    // without first zeroing the whole object: its table rows are large.
    Enemy();

    engine::Weak<engine::SpriteRenderer> MainSpriteRenderer;
    engine::Weak<CharacterImage> charaImage;  // scene data
    engine::Weak<DataSystem> DSYS;
    engine::Weak<DataObject> DO;
    engine::Weak<TempObject> TO;
    // Shared, so that what the enemy fired can still read it after the
    // enemy's object is gone.
    std::shared_ptr<Character> chara = std::make_shared<Character>();
    engine::Weak<Player> target;
    engine::Weak<engine::RigidBody2D> RD2;
    engine::Weak<engine::BoxCollider2D> BC2;
    engine::Weak<BattleStage> GS;
    engine::Weak<Attack> attack;
    engine::Weak<Magic> magic;
    engine::Weak<Effect> effect;   // scene data; the marker of a status a hit hands on
    engine::Weak<Effect> effect2;  // scene data; heal and special markers
    engine::Weak<Effect> effect3;  // scene data; barrier markers
    engine::Weak<Bar> HPBar;       // scene data
    engine::TemplateRef ItemTemp;  // scene data: the treasure a defeat drops
    tables::TextRow enemy_class_data_record{};
    tables::TextRow enemy_data_record{};
    tables::TextRow weapon_data_record{};  // kept, not read further
    tables::TextRow magic_data_record{};
    tables::TextRow armor_data_record{};  // the four equipment rows stay empty
    tables::TextRow item_data_record{};
    tables::TextRow head_data_record{};
    tables::TextRow leg_data_record{};
    int magic_need_mp = 0;
    int enemy_sprite = 0;
    int player_sprite_state = 0;  // 0..3 walk cycle, 4 after a swing or cast; 1 standing
    bool isBoss = false;
    bool isLASTSTAGE = false;
    int exp = 0;
    int gold = 0;
    bool isDefeat = false;
    bool isItemOut = false;
    // Seconds since the defeat, and until the object goes.
    float defeatTime = 0.0f;
    float defeatTimeBase = 1.3f;
    bool isDefeatFlash = false;
    float isDefeatFlashTime = 0.0f;
    float isDefeatFlashTimeBase = 0.1f;
    int move_mode = 0;  // -1 walks toward smaller x, 1 toward larger x, 0 stands
    float current_speed = 0.0f;
    float step_interval = 0.0f;
    float step_interval_base = 0.2f;
    float enemy_distance = 1.0f;  // how close it comes to its target
    // The movement review: its timer, the interval until the next one and its range, in seconds.
    float moveTime = 0.0f;
    float moveTimeBase = 0.3f;
    float moveTimeBase_min = 0.3f;
    float moveTimeBase_max = 0.6f;
    float up_impact = 0.6f;  // a flyer's lift, before the battle speed
    float up_base = 0.0f;    // divides a flyer's height in the hover test
    bool isMoveChange = false;
    std::string attack_parm;
    int target_player_id = -1;
    int have_item_race = -1;  // kind of the carried treasure; -1 none
    int have_item_no = -1;
    int enemy_level = 0;  // 0 keeps the table's values, above 0 scales the enemy
    int bless_bonus = 2;  // treasure-chance factor of a blessed outing
    float juku_var = 0.0f;

    // --- set-up, targeting, behaviour (Enemy.cpp) ---------------------------
    // Builds the enemy from its row: the difficulty's level, or
    // enemy_level_parm when it is 1 or more (also for a boss); a levelled
    // enemy's name ends in "LV" and the level.
    void startEnemy(int enemy_no, int enemy_level_parm);
    // Each base stat X becomes enemy_level x (X + 1) when the level is 1 or more.
    void enemyLevelUp();
    // Takes the emitters of the children "Attack" and "Magic", arms them for
    // the enemy's weapon and spell and hides them.
    void setAttack();
    // Draws a party slot (0: 60 %, 1: 20 %, 2: 15 %, 3: 5 %); an empty or
    // fallen slot keeps the old target, slot 3 ends on the last living member.
    void setTarget();
    // Turns toward the target or walks on, at most once per turn lock.
    void setDirection();
    void changeDirection(int direction);
    // Draws whether to swing, cast or both.
    void setAI();
    void endAttack();
    void endMagic();
    void setDestroy();

    // --- the frame (EnemyLoop.cpp) --------------------------------------------
    void update(float dt) override;
    // Clears every running status effect.
    void initStatus();

    // --- defeat and rewards (EnemyDefeat.cpp) --------------------------------
    // Once HP is 0 or below: the stage count, the boss's fall, the records,
    // capture, the message, EXP and job points, gold and treasure, the throw.
    // Every later call does nothing.
    void damageAction();
    // The flight message, then the object goes; no rewards, no records.
    void runAwayAction();

private:
    // Sprites and swing ends (Enemy.cpp).
    // Shows PlayerSpriteArray1, 2 or 3 at enemy_sprite (nothing outside the bank).
    void showPose(int bank);
    // The after-swing pose and a new behaviour draw.
    void afterSwing();

    // Loop steps (EnemyLoop.cpp).
    void fallen(float dt);
    void reviewMovement(float dt, const Player* aim);
    void stand();
    void walk(float dt);
    void cadence(float dt);
    void regenerate(float dt);
    void statusTicks(float dt);
    void blink(float dt, bool running);
    int facing() const;
    void restartEmitter(engine::Component* emitter);

    // Defeat steps (EnemyDefeat.cpp).
    void raiseRecords(DataObject& slot) const;
    bool capture(DataObject& slot, TempObject& live, int area_kind);
    void dropGold();
    void dropTreasure(DataObject& slot, TempObject& live);
    // Where a drop lands: the enemy's place, x moved by up to 0.2 either way.
    engine::Vec3 dropPlace() const;
    // A copy of the treasure template at `at`; null without one.
    Item* dropItem(engine::Vec3 at);
};

// The level the difficulty adds to an enemy (game_level 1..7); a boss of an
// area's last stage takes the top of the range, others a draw below it.
int difficultyLevel(int game_level, bool last_stage_boss);
