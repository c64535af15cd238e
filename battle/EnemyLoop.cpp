// The enemy's frame: timers, flight, the fall, targeting, movement, weapon
// and spell, regeneration, poison and fire, and the damage blink, in this order.

#include <array>
#include <cmath>
#include <cstddef>

#include "battle/Bar.h"
#include "battle/Emitter.h"
#include "battle/Enemy.h"
#include "battle/Player.h"
#include "core/Colors.h"
#include "core/DataConst.h"
#include "core/DataObject.h"
#include "engine/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Physics2D.h"
#include "engine/scene/Widgets.h"
#include "tables/common/Cells.h"
#include "tables/enemies/EnemyBody.h"
#include "tables/rules/DataStatus.h"

namespace {

// Each status id doubles as an index into status_level and status_time.
constexpr int kPoison = 0;
constexpr int kFire = 1;
constexpr int kThunder = 2;
constexpr int kIce = 3;

// The status ids in table order, read once: the loop visits them every frame.
const std::array<int, std::size(DataStatus::status_data)>& statusIds() {
    static const auto ids = [] {
        std::array<int, std::size(DataStatus::status_data)> read{};
        for (std::size_t k = 0; k < read.size(); ++k)
            read[k] = tables::cellInt(DataStatus::status_data[k][0]);
        return read;
    }();
    return ids;
}

// The ids come from a table, so statusTicks() and initStatus() pass each through here before using
// it as an index; a negative id, or one past the end of status_time, is skipped.
bool isStatusId(int id) {
    return id >= 0 && id < static_cast<int>(std::tuple_size_v<decltype(Character::status_time)>);
}

// A timer may end a little below zero and then rests there: 0.01 left with dt 0.016 gives -0.006.
// Test for "stopped" with <= 0, not == 0.
void countDown(float& timer, float dt) {
    if (timer > 0.0f) timer -= dt;
}

}  // namespace

void Enemy::update(float dt) {
    Character& sheet = *chara;

    // Rearmed to exactly the base, with the overshoot dropped. statusTicks() recognises the tick
    // by comparing secondTime with the base for equality, so carrying the remainder over, or
    // changing secondTime later in the frame, would stop poison and fire from biting.
    sheet.secondTime -= dt;
    if (sheet.secondTime < 0.0f) {
        sheet.secondTime = sheet.getSecondTimeBase();
        setDirection();
    }
    countDown(sheet.directionTime, dt);
    countDown(sheet.isDamageFlashTime, dt);
    countDown(sheet.pushed_time, dt);
    // These two count up while a swing or cast runs. In cadence() a value above zero blocks the
    // next charge, and passing attacked_speed_base or magiced_speed_base ends the action.
    if (sheet.onAttack) sheet.attack_speed_after += dt;
    if (sheet.onMagic) sheet.magic_speed_after += dt;

    if (!isDefeat && sheet.RUNAWAY && sheet.runaway_time > 0.0f) {
        sheet.runaway_time -= dt;
        if (sheet.runaway_time < 0.0f) {
            runAwayAction();
            return;
        }
    }

    // Set ahead of the defeat branch so the bar still follows HP during the fall. Damage from
    // statusTicks() comes later in the frame and shows on the next one.
    if (Bar* bar = HPBar.get()) bar->point = static_cast<float>(sheet.HP);

    if (isDefeat) {
        fallen(dt);
        return;
    }

    if (const Player* aim = target.get(); !aim || aim->chara.HP < 1) setTarget();
    // Read again because setTarget() may have replaced the target. It can still be null, in which
    // case the enemy stands and neither charges nor attacks.
    const Player* aim = target.get();
    reviewMovement(dt, aim);

    // Measured before moving: walk() picks the strength of its push by it, and cadence() hands it
    // to the weapon and the spell. Without a body the last value stays.
    if (engine::RigidBody2D* body = RD2.get()) current_speed = body->speed();
    if (move_mode == 0 || !aim) {
        stand();
    } else {
        walk(dt);
    }

    // A hit during this frame may have felled it.
    if (isDefeat) return;

    // Any thunder level holds up cadence() as a whole, so charges pause and a swing or cast
    // already running is not ended until the level is back to 0. Its after-timer keeps counting
    // meanwhile.
    if (aim && sheet.status_level[kThunder] == 0) cadence(dt);
    regenerate(dt);
    statusTicks(dt);
    blink(dt, sheet.isDamageFlashTime > 0.0f);
}

void Enemy::fallen(float dt) {
    blink(dt, true);
    defeatTime += dt;
    if (defeatTime > defeatTimeBase) setDestroy();
}

// Decides whether to halt, turn or gain height. The sign of move_mode is the direction along x,
// and 0 means standing. isMoveChange stays set while there is no target, so a review that falls
// due then waits for one.
void Enemy::reviewMovement(float dt, const Player* aim) {
    moveTime += dt;
    if (moveTime > moveTimeBase) {
        isMoveChange = true;
        moveTime = 0.0f;
        moveTimeBase = engine::Random::game().rangeFloat(moveTimeBase_min, moveTimeBase_max);
    }

    bool reviewed = false;
    bool near = false;
    if (isMoveChange && aim) {
        isMoveChange = false;
        reviewed = true;
        const engine::Vec3 at = gameObject().position();
        const engine::Vec3 there = aim->gameObject().position();
        if (move_mode == 1 || move_mode == -1) {
            // The halting distance is drawn anew at each review: an enemy_distance of 100 gives a
            // reach between 80 and 120. Moving right toward a target at x 500 with a reach of 100,
            // the enemy is near from just above x 400, and still near once it has passed the
            // target.
            const float reach =
                engine::Random::game().rangeFloat(0.8f * enemy_distance, 1.2f * enemy_distance);
            near = move_mode == 1 ? at.x > there.x - reach : at.x < there.x + reach;
            // An enemy higher than 1.3 times the target's height keeps moving here. near stays
            // true, though, and the types that halt at any height use it below.
            if (near && at.y <= 1.3f * there.y) move_mode = 0;
        } else if (move_mode == 0) {
            setDirection();
        }
    }

    // Keep-away and lift: after a review, or every frame while the target lives.
    if (!aim || (!reviewed && aim->isDefeat)) return;
    const tables::EnemyMoveType move = tables::enemyMoveType(chara->move_type);
    if (tables::enemyHaltsAtAnyHeight(move)) {
        if (near) move_mode = 0;
    } else if (tables::enemyFlies(move) && up_base > 0.0f) {
        // The test on up_base above also guards this division. With up_base 2, an enemy at height
        // 200 counts as 100, which is within 1.1 times a target height of 100, so it is lifted.
        const float height = gameObject().position().y / up_base;
        if (height <= 1.1f * aim->gameObject().position().y) {
            if (engine::RigidBody2D* body = RD2.get()) {
                const DataObject* slot = DO.get();
                body->addImpulse({0.0f, up_impact * (slot ? slot->game_speed : 1.0f)});
            }
        }
    }
}

// Stops sideways movement at once. A flier keeps its vertical speed, so the lift from
// reviewMovement() survives; other types have theirs cleared too.
void Enemy::stand() {
    if (engine::RigidBody2D* body = RD2.get()) {
        const bool keeps_height = tables::enemyFlies(tables::enemyMoveType(chara->move_type));
        body->setVelocity({0.0f, keeps_height ? body->velocity().y : 0.0f});
    }
    const Attack* weapon = attack.get();
    if (weapon) weapon->gameObject().setActive(true);
    // The standing pose waits until the weapon is back in mode 0, otherwise it would replace the
    // attack pose in mid-swing.
    if (!weapon || weapon->getAttackMode() == 0) {
        player_sprite_state = 1;
        showPose(1);
    }
}

// Pushes the body along move_mode and steps the walking poses. Weapon and spell are hidden on the
// way unless they are in mode 1, the mode cadence() gives them when a swing or cast starts.
void Enemy::walk(float dt) {
    Character& sheet = *chara;
    if (Attack* weapon = attack.get(); weapon && weapon->getAttackMode() != 1) {
        weapon->gameObject().setActive(false);
    }
    if (Magic* spell = magic.get(); spell && spell->getAttackMode() != 1)
        spell->gameObject().setActive(false);
    changeDirection(move_mode);

    if (engine::RigidBody2D* body = RD2.get()) {
        // At top speed or under ice the push drops to a twentieth: a move_speed of 3 counts as 6
        // when strong and 0.3 otherwise, before the frame and game speed factors.
        const bool strong = current_speed < sheet.max_move_speed && sheet.status_level[kIce] == 0;
        const DataObject* slot = DO.get();
        const float push = static_cast<float>(move_mode) * sheet.move_speed * (strong ? 2.0f : 0.1f) *
                           DataConst::FPSpoint * (slot ? slot->game_speed : 1.0f);
        body->addForce({push, 0.0f});
    }

    step_interval += dt;
    if (step_interval <= step_interval_base) return;
    setDirection();
    step_interval = 0.0f;
    // Leaves pose 3, set by cadence(), in place during a swing or cast. The direction has already
    // been refreshed by then.
    if (sheet.onAttack || sheet.onMagic) return;
    // The states run 1, 2, 3, 0 and back to 1 while poses 1 and 2 alternate. A state outside the
    // cycle restarts it at 1.
    switch (player_sprite_state) {
        case 1:
            player_sprite_state = 2;
            showPose(2);
            break;
        case 2:
            player_sprite_state = 3;
            showPose(1);
            break;
        case 3:
            player_sprite_state = 0;
            showPose(2);
            break;
        default:
            player_sprite_state = 1;
            showPose(1);
            break;
    }
}

int Enemy::facing() const { return gameObject().localScale().x < 0.0f ? -1 : 1; }

void Enemy::restartEmitter(engine::Component* emitter) {
    if (!emitter) return;
    // Off and on again, so the emitter's next frame starts the swing afresh.
    emitter->gameObject().setActive(false);
    emitter->gameObject().setActive(true);
}

// Weapon and spell follow the same course: charge up to the base time, start, then wait for the
// after-timer that update() advances. A missing weapon or spell object doesn't stop the timing,
// the pose or the MP cost.
void Enemy::cadence(float dt) {
    Character& sheet = *chara;

    // The weapon charges only while no cast is charging.
    if (sheet.isAttack && (!sheet.isMagic || sheet.magic_speed == 0.0f)) {
        if (sheet.attack_speed_after <= 0.0f) {
            sheet.attack_speed += dt;
            Attack* weapon = attack.get();
            // If the weapon is still in another mode, the charge goes on growing and the swing
            // starts on the first frame it is back in mode 0.
            if (sheet.attack_speed > sheet.attack_speed_base && sheet.isAttack &&
                (!weapon || weapon->getAttackMode() == 0)) {
                setDirection();
                restartEmitter(weapon);
                if (weapon) weapon->setAttackMode(1, facing(), current_speed);
                showPose(3);
                sheet.onAttack = true;
                sheet.attack_speed = 0.0f;
            }
        }
        if (sheet.attack_speed_after > sheet.attacked_speed_base) endAttack();
    }

    if ((sheet.isMagic && sheet.MP < magic_need_mp) || sheet.magic == 0) setAI();

    // onMagic keeps this branch open after the cost is paid. With 15 MP and a cost of 10, the cast
    // leaves 5, too little for another, yet endMagic() must still be reached.
    if ((sheet.isMagic && sheet.magic != 0 && sheet.MP >= magic_need_mp) || sheet.onMagic) {
        if (sheet.magic_speed_after <= 0.0f) {
            sheet.magic_speed += dt;
            Magic* spell = magic.get();
            if (sheet.magic_speed > sheet.magic_speed_base && sheet.isMagic &&
                (!spell || spell->getAttackMode() == 0)) {
                setDirection();
                restartEmitter(spell);
                if (spell) spell->setAttackMode(1, facing(), current_speed);
                showPose(3);
                sheet.MP = sheet.MP > magic_need_mp ? sheet.MP - magic_need_mp : 0;
                sheet.onMagic = true;
                sheet.magic_speed = 0.0f;
            }
        }
        if (sheet.magic_speed_after > sheet.magiced_speed_base) endMagic();
    }
}

// HP and MP recover on separate counters, each restarted from 0 after a gain, so time beyond the
// period is not carried over. A rate below 1 leaves its counter untouched.
void Enemy::regenerate(float dt) {
    Character& sheet = *chara;
    if (sheet.hp_rgn >= 1) {
        sheet.hp_rgn_s_count += dt;
        if (sheet.hp_rgn_s_count > sheet.hp_rgn_s) {
            sheet.HP_Regene(sheet.hp_rgn);
            sheet.hp_rgn_s_count = 0.0f;
        }
    }
    if (sheet.mp_rgn >= 1) {
        sheet.mp_rgn_s_count += dt;
        if (sheet.mp_rgn_s_count > sheet.mp_rgn_s) {
            sheet.MP_Regene(sheet.mp_rgn);
            sheet.mp_rgn_s_count = 0.0f;
        }
    }
}

void Enemy::statusTicks(float dt) {
    Character& sheet = *chara;
    // Poison and fire bite on the frame the one-second tick rearmed.
    const bool tick = sheet.secondTime == sheet.getSecondTimeBase();
    for (const int id : statusIds()) {
        if (!isStatusId(id)) continue;
        const auto k = static_cast<std::size_t>(id);
        if (sheet.status_time[k] <= 0.0f) continue;
        sheet.status_time[k] -= dt;
        // Expiry comes before the bite, so a status that runs out on the tick frame has level 0 by
        // then and takes no HP.
        if (sheet.status_time[k] <= 0.0f) {
            sheet.status_level[k] = 0;
            sheet.status_time[k] = 0.0f;
        }
        if (!tick || (id != kPoison && id != kFire)) continue;
        const int bite = sheet.status_level[k];
        sheet.HP -= bite;
        if (sheet.HP <= 0) {
            // Raised to 0 first, so damageAction() starts from an HP that is not negative.
            sheet.HP = 0;
            damageAction();
        }
        sheet.DamageOut(&gameObject(), &gameObject(), bite, Colors::White, true, false, "");
    }
}

// Ends the statuses that are still running. A level whose time is not above 0 is left as it is.
void Enemy::initStatus() {
    Character& sheet = *chara;
    for (const int id : statusIds()) {
        if (!isStatusId(id)) continue;
        const auto k = static_cast<std::size_t>(id);
        if (sheet.status_time[k] > 0.0f) {
            sheet.status_level[k] = 0;
            sheet.status_time[k] = 0.0f;
        }
    }
}

// Shared by the damage flash and the fall, which use the same timer and flag. The colour is reset
// whenever no blink runs, because a blink may stop on its transparent half.
void Enemy::blink(float dt, bool running) {
    engine::SpriteRenderer* picture = MainSpriteRenderer.get();
    if (!running) {
        if (picture) picture->color = Colors::White;
        return;
    }
    isDefeatFlashTime += dt;
    if (isDefeatFlashTime <= isDefeatFlashTimeBase) return;
    isDefeatFlashTime = 0.0f;
    // The flag is used before it flips: false hides the picture now, and the next change shows it
    // again.
    if (picture) picture->color = {1.0f, 1.0f, 1.0f, isDefeatFlash ? 1.0f : 0.0f};
    isDefeatFlash = !isDefeatFlash;
}
