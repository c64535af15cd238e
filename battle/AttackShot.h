#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "engine/scene/Weak.h"
#include "tables/common/TextRow.h"

class AttackImage;
class Character;
class Effect;
class Enemy;
class Player;
class TempObject;

namespace engine {
class CircleCollider2D;
class GameObject;
class RigidBody2D;
class SpriteRenderer;
}  // namespace engine

// One shot: a projectile, blow, spell effect or summoned creature, made from
// the "Shot" template by a weapon or spell emitter for one swing or cast, or
// by another shot as its follow-up. AttackStart turns the shooter's sheet,
// the weapon or spell row, the party's jobs and the proficiency into the
// shot's figures; then it flies under physics for its lifetime, may release
// follow-up volleys and follow its caster, resolves what its trigger touches,
// and at its end leaves a pooled burst and destroys its object. A modifier
// of 0 means "none" wherever it is applied.
//
// The shot shares its shooter's sheet, so it can read it for its whole life
// even after an enemy shooter's object is gone; whether the shooter still
// exists is asked of a separate weak reference to its object.
//
// Files: AttackShot.cpp (set-up), AttackShotFlight.cpp (per frame,
// follow-ups, end and burst), AttackShotHits.cpp (contact dispatch and the
// attack), AttackShotSupport.cpp (heals, barriers, the special, sparks).
class AttackShot final : public engine::Component {
public:
    // Declared so that making one starts each member from its own initialiser
    // without first zeroing the whole object: its table rows are large.
    AttackShot();

    engine::Weak<engine::SpriteRenderer> MainSpriteRenderer;
    engine::Weak<AttackImage> attakImage;  // scene data; the shot shows AttackSpriteArray3 at sprite_id
    engine::TemplateRef barrierEffect;     // scene data: the barrier spark
    engine::TemplateRef damageEffect;      // scene data: the hit spark
    engine::TemplateRef explosion;         // scene data: the burst left at the end
    engine::TemplateRef attackShotBase;    // scene data: the shot of follow-ups
    engine::Weak<TempObject> TO;
    std::shared_ptr<Character> chara;  // the shooter's sheet
    engine::Weak<engine::RigidBody2D> rd2;
    engine::Weak<engine::CircleCollider2D> CC2;
    int attack_mode = 1;           // 1: contacts are resolved; anything else makes the shot inert
    int mode = 0;                  // side of the shooter: 0 party member, 1 enemy
    int direction_mode = 0;        // 0 straight, 2 falls from above, 4 mirrored pair, 5 own caster only
    float direction_speed = 0.0f;  // handed to follow-ups; the set-up never stores its speed argument
    float dice = 0.0f;
    int sprite_id = 0;
    int attack_power = 0;
    int attack_power_min = 0;
    int attack_power_max = 0;  // damage rolls draw below it
    int sprite_no = 0;         // marker sprite of the carried status
    int se_no = 0;
    int magic_heal = 0;
    int magic_heal_min = 0;
    int magic_heal_max = 0;   // heal rolls draw below it
    float push_power = 0.0f;  // knock-back impulse; doubled by a critical hit
    float push_power_plus = 0.0f;
    int attack_dist_move = 1;
    float attack_dist_time_temp = 0.0f;  // age in seconds of game time
    float attack_dist_time = 0.0f;       // lifetime in seconds
    float attack_move_speed = 0.0f;
    tables::TextRow attack_class_data_record{};
    tables::TextRow attack_data_record{};
    int attack_race = 0;   // 0/1 attack, 2 heal, 3 barrier, 4 special, 5 summon
    int attack_times = 0;  // further contacts it may resolve; below 0 ends it
    int attack_times_plus = 0;
    int attack_count = 0;
    float hit_rate = 0.0f;
    float magic_hit_rate = 0.0f;
    float evation_rate = 0.0f;
    float sanpu = 1.0f;      // scatter strength
    float sanpu_per = 0.0f;  // kept, not read
    int status_id = -1;
    std::array<float, 99> status_time{};
    std::array<int, 99> status_level{};
    int explosion_no = -1;  // burst sprite number; -1 no burst
    int explosion_huge = -1;
    float explosion_time = -1.0f;
    int explosion_power = -1;
    int next_attack = -1;  // spell of the follow-up volleys; -1 none
    int summon_mode = -1;  // -1 flies; otherwise follows its caster (0 ahead, 1 behind, 2 at height 0)
    bool isExplosionOut = false;
    bool isMagic = false;   // resolved as magic
    bool addMagic = false;  // its points go to magic proficiency
    int direction = -1;
    int next_attack_id = -1;  // row override; -1 the shooter's equipped weapon or spell
    float next_attack_time = 0.0f;
    float next_attack_time_base = 1.0f;
    int next_attack_num = 1;
    int next_direction_mode = 0;
    tables::TextRow next_attack_data_record{};
    float damageBlinkTime = 0.3f;
    float attack_power_mod = 0.0f;
    float attack_diffence_mod = 0.0f;
    float magic_diffence_mod = 0.0f;
    float attacked_dist_time_mod = 0.0f;
    float magic_dist_time_mod = 0.0f;
    float attack_hit_rate_mod = 0.0f;
    float item_up_rate_mod = 0.0f;
    float capture_mod = 0.0f;
    float attack_critical_mod = 0.0f;
    float attack_critical_damage_mod = 0.0f;
    float evasion_rate_mod = 0.0f;
    int sprite_size = 0;
    float modify_position_x = 0.0f;
    float modify_position_y = 0.0f;
    float juku_var = 0.0f;
    bool sanpuImpuls = false;  // the scatter is one impulse (the arrow volley)

    // The shooter's object while it exists; the sheet outlives it.
    engine::Weak<engine::GameObject> shooter;

    // --- set-up (AttackShot.cpp) -------------------------------------------
    // Sets up a freshly made shot for the shooter's equipped weapon or spell,
    // or row next_attack_id_parm when it is not -1. direction_speed is the
    // shooter's speed, added to the shot's own; it is not stored.
    void AttackStart(std::shared_ptr<Character> chara_parm, int mode_parm, int direction_parm,
                     float direction_speed, bool isMagicParm, const engine::Weak<TempObject>& TOparm,
                     int next_attack_id_parm, float juku_var_parm);
    // Reads the burst, follow-up and following values of the row's column 24.
    void setNextAttackInfo();
    // The set-up's status step: the groups of the row's column 14, then the
    // shooter's innate element; ids outside 0..98 are skipped.
    void statusPayload();
    void setAttackMode(int attack_mode_parm) { attack_mode = attack_mode_parm; }
    int getAttackMode() const { return attack_mode; }

    // --- flight, follow-ups and end (AttackShotFlight.cpp) -------------------
    void update(float dt) override;
    // One follow-up volley: next_attack_num shots, two a time when mirrored.
    void nextAttackCreate();
    // One follow-up shot from the shot (or its caster, for heals and barriers).
    void nextAttack();
    // Ends the shot: its burst and last volley once, then its object after
    // destroy_time seconds (0: at once). Safe to call again.
    void setDestroy(float destroy_time);
    // The last volley and the burst, once.
    void SetExplosion();

    // --- hits (AttackShotHits.cpp, AttackShotSupport.cpp) --------------------
    // Resolves what the trigger touched, by attack race, side and the other
    // object's layer; a contact with nothing to do leaves the shot flying on.
    void onTriggerEnter(const engine::Contact& contact) override;
    // One contact each; `other` is the touched fighter's object.
    void toEnemyAttack(engine::GameObject& other);
    void toPlayerAttack(engine::GameObject& other);
    void toPlayerHeal(engine::GameObject& other);
    void toEnemyHeal(engine::GameObject& other);
    void toPlayerBarrier(engine::GameObject& other);
    void toEnemyBarrier(engine::GameObject& other);
    void toPlayerSpecial(engine::GameObject& other);
    // One proficiency point to the shooter: magic or weapon, by how the shot started.
    void addPoint();
    // A hit spark from its pool at the shot (0 over enemies, 1 over party
    // members); none when the pool is full. origin is not used.
    void DamageExplosion(engine::GameObject* origin, int effect_mode);
    // The same with the barrier spark; nothing calls it.
    void BarrierExplosion(engine::GameObject* origin, int effect_mode);

    static void describe(engine::TypeBuilder<AttackShot>& t);

private:
    struct AttackTarget;

    void partyJobModifiers();
    void rowClassAndPower();
    void launch(float direction_speed_parm);
    void followCaster();
    void showSpark(const engine::TemplateRef& templ, int effect_mode);

    // The attack (AttackShotHits.cpp): the steps up to the spark; false on a miss.
    bool strike(AttackTarget& target);
    // A covering party member, who becomes the receiver; the head text it brings.
    std::string cover(AttackTarget& target);
    int defend(const AttackTarget& target, int a, bool critical) const;
    int guardPoints(Character& receiver, int a, std::string& head) const;
    void drain(const AttackTarget& target, int a, int dealt);
    void knockBack(const AttackTarget& target);
    void handOverStatus(const AttackTarget& target);
    // The last step of a resolved contact: count it, end the shot past its hits.
    void countHit();

    // Heals, barriers and the special (AttackShotSupport.cpp).
    bool carriesStatus() const;
    static void showHeal(Character& sheet, engine::GameObject& at, int h);
    // The revival heal: the bounds become the level of status 18.
    int revivalHeal(Character& sheet);
    void markMember(engine::GameObject& other, bool special);
    void handStatus(Character& sheet, Effect* marker);
};
