#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Template.h"
#include "engine/scene/Weak.h"
#include "tables/common/TextRow.h"

class AttackImage;
class Character;
class DataSystem;
class BattleStage;
class TempObject;

namespace engine {
class SpriteRenderer;
}

// The weapon emitter on a fighter's child object "Attack": it shows the
// weapon beside the fighter and spawns the shots of each swing. The fighter's
// controller arms it with attackStart whenever the weapon changes, starts a
// swing with setAttackMode(1, facing, speed) and ends it with
// setAttackMode(0, 0, 0); the first frame of a swing spawns its shots. The
// emitter belongs to its fighter's object.
class Attack : public engine::Component {
public:
    engine::Weak<engine::SpriteRenderer> MainSpriteRenderer;
    engine::Weak<DataSystem> DSYS;
    engine::Weak<TempObject> TO;
    engine::Weak<BattleStage> GS;
    engine::Weak<AttackImage> attackImage;  // scene data
    engine::TemplateRef attackShotBase;     // scene data
    // The owning fighter's sheet. Shared, so the shots of an enemy can keep
    // reading it after the enemy's object is gone.
    std::shared_ptr<Character> chara;
    int attack_mode = 0;    // 1 while a swing runs
    int mode = 0;           // side of the owner: 0 party member, 1 enemy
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

    // Arms the emitter for the fighter's weapon (fetched in the fighter's own
    // language): its row, sprites, shot count and proficiency, and its height
    // by the fighter's and the weapon's sizes, measured from where the
    // template put it.
    void attackStart(std::shared_ptr<Character> chara_parm, int mode_parm,
                     const engine::Weak<DataSystem>& DSYS_parm, const engine::Weak<TempObject>& TO_parm,
                     const engine::Weak<BattleStage>& GS_parm, float juku_var_parm);
    // Stores the mode, facing and speed; mode 0 also clears ATTACKED.
    void setAttackMode(int attack_mode_parm, int direction_parm, float direction_speed_parm);
    int getAttackMode() const { return attack_mode; }
    // One shot of the swing, at the emitter.
    void createShot();
    // The idle or swinging sprite; the swing's shots on its first frame.
    void update(float dt) override;

    // Where the fighter's template put the emitter, taken at the first arming.
    engine::Vec3 rest_position{};
    bool rest_taken = false;
};

// The spell emitter on a fighter's child object "Magic": the same as Attack
// for the equipped spell, with the spell's attack race. Its fields keep their
// own order: attack_parm, attack_num, juku_var. Re-armed on every spell change.
class Magic : public engine::Component {
public:
    engine::Weak<engine::SpriteRenderer> MainSpriteRenderer;
    engine::Weak<DataSystem> DSYS;
    engine::Weak<TempObject> TO;
    engine::Weak<BattleStage> GS;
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

    // Arms the emitter for the fighter's spell (fetched in the language of
    // the settings), as Attack does; spell 37 gets ceil(juku_var / 15) more
    // shots.
    void attackStart(std::shared_ptr<Character> chara_parm, int mode_parm,
                     const engine::Weak<DataSystem>& DSYS_parm, const engine::Weak<TempObject>& TO_parm,
                     const engine::Weak<BattleStage>& GS_parm, float juku_var_parm);
    // Stores the mode, facing and speed; mode 0 also clears ATTACKED.
    void setAttackMode(int attack_mode_parm, int direction_parm, float direction_speed_parm);
    int getAttackMode() const { return attack_mode; }
    // One shot of the cast: at the emitter, or on the caster for heals and
    // barriers; on the party side a one-in-five chance of the incantation.
    void createShot();
    // As Attack; a mirrored spell (direction mode 4) shoots to both sides.
    void update(float dt) override;

    engine::Vec3 rest_position{};
    bool rest_taken = false;
};
