#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "engine/scene/Weak.h"
#include "tables/common/TextRow.h"

class AttackImage;
class Character;
class DataSystem;
class GameStage;
class TempObject;

namespace engine {
class SpriteRenderer;
}

// The weapon emitter on a fighter's child object "Attack": it shows the
// weapon beside the fighter and spawns the shots of each swing. The fighter's
// controller starts a swing with setAttackMode(1, facing, speed) and ends it
// with setAttackMode(0, 0, 0). The emitter belongs to its fighter's object.
class Attack : public engine::Component {
public:
    engine::Weak<engine::SpriteRenderer> MainSpriteRenderer;
    engine::Weak<DataSystem> DSYS;
    engine::Weak<TempObject> TO;
    engine::Weak<GameStage> GS;
    engine::Weak<AttackImage> attackImage;  // scene data
    engine::TemplateRef attackShotBase;     // scene data
    // The owning fighter's sheet. Shared, so the shots of an enemy can keep
    // reading it after the enemy's object is gone.
    std::shared_ptr<Character> chara;
    int attack_mode = 0;  // 1 while a swing runs
    int mode = 0;         // side of the owner: 0 party member, 1 enemy
    bool ATTACKED = false;  // the running swing's shots have been spawned
    int sprite_id = 0;
    int sprite_size = 0;
    int direction = 1;  // facing handed to the shots
    int direction_mode = 0;
    float direction_speed = 0.0f;  // the fighter's speed when the swing started
    int attack_power = 0;
    float push_power = 0.0f;
    int attack_dist_move = 1;
    tables::TextRow weapon_data_record{};
    int next_attack_id = -1;
    int attack_num = 0;
    float juku_var = 0.0f;
    std::string attack_parm;

    // Stores the mode, facing and speed; mode 0 also clears ATTACKED.
    void setAttackMode(int attack_mode_parm, int direction_parm, float direction_speed_parm);
    int getAttackMode() const { return attack_mode; }
};

// The spell emitter on a fighter's child object "Magic": the same as Attack
// for the equipped spell, with the spell's attack race. Its fields keep their
// own order: attack_parm, attack_num, juku_var.
class Magic : public engine::Component {
public:
    engine::Weak<engine::SpriteRenderer> MainSpriteRenderer;
    engine::Weak<DataSystem> DSYS;
    engine::Weak<TempObject> TO;
    engine::Weak<GameStage> GS;
    engine::Weak<AttackImage> attackImage;  // scene data
    engine::TemplateRef attackShotBase;     // scene data
    std::shared_ptr<Character> chara;
    int attack_mode = 0;  // 1 while a cast runs
    int mode = 0;         // side of the owner: 0 party member, 1 enemy
    int attack_race = 0;  // 0/1 attack, 2 heal, 3 barrier, 4 special, 5 summon
    bool ATTACKED = false;
    int sprite_id = 0;
    int sprite_size = 0;
    int direction = 1;
    int direction_mode = 0;
    float direction_speed = 0.0f;
    int attack_power = 0;
    float push_power = 0.0f;
    int attack_dist_move = 1;
    tables::TextRow magic_data_record{};
    int next_attack_id = -1;
    std::string attack_parm;
    int attack_num = 0;
    float juku_var = 0.0f;

    // Stores the mode, facing and speed; mode 0 also clears ATTACKED.
    void setAttackMode(int attack_mode_parm, int direction_parm, float direction_speed_parm);
    int getAttackMode() const { return attack_mode; }
};
