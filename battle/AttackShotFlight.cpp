/*
 * Runs a shot from frame to frame until it ends. update ages it, releases a volley each time the
 * follow-up timer runs over, and keeps a following shot beside its caster. The end comes through
 * setDestroy, from here when the lifetime is up or from the hit code when the contacts are used
 * up. Volleys pass through nextAttack, which gives the new shot this one's sheet, side and
 * direction.
 */
#include "battle/AttackShot.h"

#include <algorithm>
#include <cmath>

#include "battle/Explosion.h"
#include "battle/Pool.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Physics2D.h"

void AttackShot::update(float dt) {
    attack_dist_time_temp += dt;
    // The object goes at the end of the frame; the rest of the step still runs.
    if (attack_dist_time_temp > attack_dist_time) setDestroy(0.0f);
    if (next_attack != -1) {
        next_attack_time += dt;
        // The timer restarts from 0, so the overshoot is dropped: with a base of 1.0 and frames of
        // 0.3 s, volleys come every 1.2 s.
        if (next_attack_time > next_attack_time_base) {
            next_attack_time = 0.0f;
            nextAttackCreate();
        }
    }
    if (summon_mode != -1 && shooter) followCaster();
}

void AttackShot::followCaster() {
    const engine::GameObject& caster = *shooter.get();
    direction = caster.localScale().x < 0.0f ? -1 : 1;
    const auto facing = static_cast<float>(direction);
    float x = caster.localPosition().x + modify_position_x;
    if (summon_mode == 0) x += 0.3f * facing;
    if (summon_mode == 1) x -= 0.3f * facing;
    const float y = summon_mode == 2 ? 0.0f : caster.localPosition().y + modify_position_y;
    gameObject().setLocalScale({facing, 1.0f, 1.0f});

    // One step of at most attack_move_speed a frame, whatever the frame time.
    const engine::Vec3 here = gameObject().localPosition();
    const float dx = x - here.x;
    const float dy = y - here.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    engine::Vec3 next{x, y, here.z};
    // With a step of 0.1 and 0.5 to go, part is 0.2 and the shot covers a fifth of the way; within
    // one step it lands exactly on the spot.
    if (distance > attack_move_speed && distance > 0.0f) {
        const float part = attack_move_speed / distance;
        next = {here.x + dx * part, here.y + dy * part, here.z};
    }
    gameObject().setLocalPosition(next);
    // A following shot is placed, not flown: gravity must not pull it away.
    if (engine::RigidBody2D* body = rd2.get()) body->setVelocity({0.0f, 0.0f});
}

void AttackShot::nextAttackCreate() {
    for (int i = 0; i < next_attack_num; ++i) {
        nextAttack();
        if (next_direction_mode == 4) {
            // Flips once per pair, and the next pair starts from the flipped side: from direction
            // 1, two pairs leave as 1, -1, -1, 1.
            direction = -direction;
            nextAttack();
        }
    }
}

void AttackShot::nextAttack() {
    const bool onCaster = (attack_race == 2 || attack_race == 3) && shooter;
    engine::Vec3 start = onCaster ? shooter->position() : gameObject().position();
    start.x -= modify_position_x;
    start.y -= modify_position_y;
    start.z = gameObject().position().z;
    const float rotation = gameObject().rotation();
    engine::GameObject* copy = game().instantiate(attackShotBase, gameObject().position(), rotation);
    if (!copy) return;
    copy->setPosition(start);
    copy->setRotation(rotation);
    if (AttackShot* shot = copy->getComponent<AttackShot>())
        shot->AttackStart(chara, mode, direction, direction_speed, true, TO, next_attack, juku_var);
}

void AttackShot::setDestroy(float destroy_time) {
    if (explosion_no != -1) SetExplosion();
    game().destroy(gameObject(), destroy_time);
}

void AttackShot::SetExplosion() {
    if (isExplosionOut) return;
    if (next_attack != -1) nextAttackCreate();
    // Set before the pool is asked, so a second call releases no further volley even when no burst
    // was available.
    isExplosionOut = true;
    Pool* pool = Pool::GetObjectPool(explosion);
    engine::GameObject* copy = pool ? pool->GetInstance() : nullptr;
    if (!copy) return;
    const engine::Vec3 at = gameObject().position();
    copy->setPosition({at.x + 0.1f * static_cast<float>(direction), at.y, at.z});
    copy->setRotation(gameObject().rotation());
    if (Explosion* burst = copy->getComponent<Explosion>())
        burst->setSpriteTime(explosion_no, explosion_huge, explosion_time, explosion_power, true);
}
