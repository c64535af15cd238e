/*
 * Applies a shot that supports rather than harms: healing, barriers, carried statuses, cures and
 * revival, and shows the sparks of hits. A handler looks for a Player or Enemy on the touched
 * object, returns early when that fighter can't be affected, then changes its sheet and counts the
 * hit. Player handlers need chara, the sheet credited with a point when the touch was useful;
 * enemy handlers work without it and pay no points. The status handed over comes from the shot's
 * own status_id, status_level and status_time.
 */
#include "battle/AttackShot.h"

#include <algorithm>

#include "battle/Character.h"
#include "battle/Effect.h"
#include "battle/Enemy.h"
#include "battle/ExplosionEffect.h"
#include "battle/Player.h"
#include "battle/Pool.h"
#include "core/Colors.h"
#include "engine/Random.h"
#include "engine/scene/GameObject.h"

void AttackShot::addPoint() {
    if (!chara) return;
    if (addMagic)
        chara->addMagicPoint(1);
    else
        chara->addWeaponPoint(1);
}

void AttackShot::DamageExplosion(engine::GameObject* /*origin*/, int effect_mode) {
    showSpark(damageEffect, effect_mode);
}

void AttackShot::BarrierExplosion(engine::GameObject* /*origin*/, int effect_mode) {
    showSpark(barrierEffect, effect_mode);
}

void AttackShot::showSpark(const engine::TemplateRef& templ, int effect_mode) {
    // Without a pool for the template, or when the pool gives no instance, the spark is simply
    // left out and the shot's effect is not disturbed.
    Pool* pool = Pool::GetObjectPool(templ);
    engine::GameObject* copy = pool ? pool->GetInstance() : nullptr;
    if (!copy) return;
    copy->setPosition(gameObject().position());
    copy->setRotation(gameObject().rotation());
    if (ExplosionEffect* spark = copy->getComponent<ExplosionEffect>()) spark->SetEffect(effect_mode);
}

namespace {

constexpr int kPoison = 0;
constexpr int kPurification = 7;
constexpr int kRevival = 18;
constexpr int kCompletePurification = 29;
constexpr int kReturnSpell = 1;

// Clears one status of a sheet; true when it was running.
bool cure(Character& sheet, int status_id) {
    const auto id = static_cast<std::size_t>(status_id);
    // A level below 1 counts as not running, so the sheet stays untouched and the caller doesn't
    // take the cure as useful.
    if (sheet.status_level[id] < 1) return false;
    sheet.status_level[id] = 0;
    sheet.status_time[id] = 0.0f;
    return true;
}

}  // namespace

bool AttackShot::carriesStatus() const {
    // The sign test has to come first: a negative id cast to size_t would become a huge index.
    return status_id >= 0 && status_level[static_cast<std::size_t>(status_id)] >= 1;
}

void AttackShot::showHeal(Character& sheet, engine::GameObject& at, int h) {
    sheet.DamageOut(&at, &at, h, Colors::Yellow, false, false, "");
}

void AttackShot::toPlayerHeal(engine::GameObject& other) {
    Player* member = other.getComponent<Player>();
    if (!member || !chara) return;
    // In direction mode 5 the shot works on the member with the caster's own player_id and passes
    // over the others.
    if (direction_mode == 5 && chara->player_id != member->chara.player_id) return;
    Character& sheet = member->chara;
    // A revival shot skips this branch, so it does nothing to a member who still stands.
    if (!member->isDeath && !member->isDefeat && status_id != kRevival) {
        const int h = engine::Random::game().range(magic_heal_min, magic_heal_max);
        bool useful = false;
        if (sheet.HP < sheet.MAX_HP) {
            sheet.HP += h;
            useful = true;
        }
        sheet.HP = std::min(sheet.HP, sheet.MAX_HP);
        // A carried status shows its marker and makes the touch useful even at full HP.
        if (carriesStatus()) {
            if (Effect* marker = member->effect2.get())
                marker->SetEffect(sprite_no, status_time[static_cast<std::size_t>(status_id)]);
            useful = true;
        }
        // cure() stands on the left so that it runs even when useful is already true; the other
        // order would short-circuit and leave the poison in place.
        if (status_id == kPurification) useful = cure(sheet, kPoison) || useful;
        if (status_id == kCompletePurification) {
            for (int id = 0; id <= 3; ++id) useful = cure(sheet, id) || useful;
        }
        // The text shows the roll, not the HP gained: at 95 of 100 HP a roll of 20 ends at 100 but
        // shows 20.
        showHeal(sheet, other, h);
        countHit();
        if (useful) addPoint();
        return;
    }
    if (status_id == kRevival && member->isDefeat) {
        const int h = revivalHeal(sheet);
        // Tested after the heal: if HP is still below 1 the member stays defeated and no point is
        // paid, though the text and the hit still count.
        const bool useful = sheet.HP >= 1;
        if (useful) member->setResulection();
        showHeal(sheet, other, h);
        countHit();
        if (useful) addPoint();
    }
}

int AttackShot::revivalHeal(Character& sheet) {
    // Revival takes its amount from the level of its status. Both ends of the shot's heal range
    // are overwritten and stay so after this touch.
    magic_heal_min = status_level[kRevival];
    magic_heal_max = status_level[kRevival];
    const int h = engine::Random::game().range(magic_heal_min, magic_heal_max);
    if (sheet.HP < sheet.MAX_HP) sheet.HP += h;
    sheet.HP = std::min(sheet.HP, sheet.MAX_HP);
    return h;
}

void AttackShot::toEnemyHeal(engine::GameObject& other) {
    Enemy* enemy = other.getComponent<Enemy>();
    if (!enemy || !enemy->chara) return;
    Character& sheet = *enemy->chara;
    if (!enemy->isDefeat && status_id != kRevival) {
        const int h = engine::Random::game().range(magic_heal_min, magic_heal_max);
        sheet.HP = std::min(sheet.HP + h, sheet.MAX_HP);
        if (carriesStatus()) {
            if (Effect* marker = enemy->effect2.get())
                marker->SetEffect(sprite_no, status_time[static_cast<std::size_t>(status_id)]);
        }
        if (status_id == kPurification) cure(sheet, kPoison);
        showHeal(sheet, other, h);
        countHit();
        return;
    }
    if (status_id == kRevival && enemy->isDefeat) {
        // Its HP comes back, but a defeated enemy stays defeated.
        showHeal(sheet, other, revivalHeal(sheet));
        countHit();
    }
}

void AttackShot::toPlayerBarrier(engine::GameObject& other) { markMember(other, false); }

void AttackShot::toPlayerSpecial(engine::GameObject& other) { markMember(other, true); }

// Barrier and special share these steps; they differ in the marker used (effect3 or effect2), and
// only a special can trigger the return spell.
void AttackShot::markMember(engine::GameObject& other, bool special) {
    Player* member = other.getComponent<Player>();
    if (!member || !chara) return;
    if (direction_mode == 5 && chara->player_id != member->chara.player_id) return;
    if (member->isDeath || member->isDefeat) return;
    bool useful = false;
    if (carriesStatus()) {
        handStatus(member->chara, special ? member->effect2.get() : member->effect3.get());
        useful = true;
    }
    // A touch without a status still counts as a hit, but it pays no point.
    countHit();
    if (useful) addPoint();
    // The return spell: the party leaves the stage (once, however many members it touches).
    if (special && chara->magic == kReturnSpell) member->returnAction();
}

void AttackShot::toEnemyBarrier(engine::GameObject& other) {
    Enemy* enemy = other.getComponent<Enemy>();
    if (!enemy || !enemy->chara || enemy->isDefeat) return;
    if (carriesStatus()) handStatus(*enemy->chara, enemy->effect3.get());
    countHit();
}

void AttackShot::handStatus(Character& sheet, Effect* marker) {
    // Callers check carriesStatus() first, since a negative status_id must not reach this index.
    const auto id = static_cast<std::size_t>(status_id);
    if (marker) marker->SetEffect(sprite_no, status_time[id]);
    // Time and level replace what was running instead of adding to it: a status with 8 s left that
    // is handed 5 s now ends in 5.
    sheet.status_time[id] = status_time[id];
    sheet.status_level[id] = status_level[id];
}
