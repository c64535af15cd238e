/*
 * Decides what a trigger contact does and carries out the attack. onTriggerEnter picks a handler
 * by attack race, side and layer; the two attack handlers check the fighter, pack it into an
 * AttackTarget and share strike, which rolls the hit, works out the damage, takes it from the
 * paying sheet and reports false on a miss. Only after a landed hit do they start the damage
 * action, count the contact and hand over the element. The shot's own figures change as it hits:
 * push_power and the element level carry over from one target to the next.
 */
#include "battle/AttackShot.h"

#include <algorithm>
#include <string>

#include "battle/BattleStage.h"
#include "battle/Character.h"
#include "battle/Effect.h"
#include "battle/Enemy.h"
#include "battle/Player.h"
#include "battle/SheetRecords.h"
#include "battle/ShotRules.h"
#include "core/Colors.h"
#include "core/DataConst.h"
#include "core/DataSystem.h"
#include "core/ScreenWidgets.h"
#include "core/TempObject.h"
#include "engine/Random.h"
#include "engine/physics/CollisionLayers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Physics2D.h"
#include "tables/common/Cells.h"
#include "tables/text/DataName.h"

using sheet_records::ceilInt;

namespace {

// Effect numbers of the hit sounds.
constexpr int kPhysicalHitSound = 1;
constexpr int kMagicHitSound = 5;
constexpr int kCriticalSound = 18;

// Status ids the attack reads.
constexpr int kFrozen = 3;
constexpr int kBarrier = 9;
constexpr int kProtection = 10;
// For this status, status_time holds the guard points left, not seconds.
constexpr int kGolemGuard = 20;
constexpr int kBloodSucking = 25;
constexpr int kGiantKill = 31;
constexpr int kAquaticKill = 33;
// Not a status: matched against job_id, while kBowClass is matched against cell 0 of the attack
// class row.
constexpr int kArmorJob = 10;
constexpr int kBowClass = 5;

bool isElement(int status_id) { return status_id >= 0 && status_id <= 5; }

float percentDraw() { return engine::Random::game().rangeFloat(0.0f, 100.0f); }
// "0 to 100 (0 to 99)": whole numbers exclude the top.
int wholeDraw(int lo, int hi) { return engine::Random::game().range(lo, hi); }

}  // namespace

// What one attack contact works on: the targeted fighter, and the sheet that
// pays for it (the target's own, or a covering party member's).
struct AttackShot::AttackTarget {
    engine::GameObject& object;
    Character& own;
    // Starts as the target's own sheet and may be repointed by cover. Critical resistance,
    // defence, barrier MP and HP are taken from here; evasion, element resistance, knock-back and
    // the handed-over status stay with own.
    Character* receiver;
    engine::RigidBody2D* body;
    Effect* effect;
    BattleStage* stage;
    bool party;
};

void AttackShot::onTriggerEnter(const engine::Contact& contact) {
    if (!contact.other) return;
    engine::GameObject& other = *contact.other;
    const bool onPlayer = other.layer() == engine::kLayerPlayer;
    const bool onEnemy = other.layer() == engine::kLayerEnemy;
    if (attack_mode != 1) return;
    switch (attack_race) {
        case 0:
        case 1:
            if (mode == 0 && onEnemy) toEnemyAttack(other);
            if (mode == 1 && onPlayer) toPlayerAttack(other);
            break;
        case 2:
            if (mode == 0 && onPlayer) toPlayerHeal(other);
            if (mode == 1 && onEnemy) toEnemyHeal(other);
            break;
        case 3:
            if (mode == 0 && onPlayer) toPlayerBarrier(other);
            if (mode == 1 && onEnemy) toEnemyBarrier(other);
            break;
        case 4:
            // An enemy's special shot does nothing.
            if (mode == 0 && onPlayer) toPlayerSpecial(other);
            break;
        default:
            break;
    }
}

void AttackShot::countHit() {
    // attack_times counts contacts beyond the first: starting at 2 it goes 1, 0, -1, and the third
    // contact ends the shot.
    --attack_times;
    ++attack_count;
    if (attack_times < 0) setDestroy(0.0f);
}

void AttackShot::toEnemyAttack(engine::GameObject& other) {
    Enemy* enemy = other.getComponent<Enemy>();
    if (!enemy || !enemy->chara || !chara || enemy->isDefeat) return;
    AttackTarget target{
        other,           *enemy->chara, enemy->chara.get(), enemy->RD2.get(), enemy->effect.get(),
        enemy->GS.get(), false};
    if (!strike(target)) return;
    enemy->damageAction();
    countHit();
    // Still reads the shot after countHit may have ended it; that works because destruction waits
    // for the end of the frame.
    handOverStatus(target);
}

void AttackShot::toPlayerAttack(engine::GameObject& other) {
    Player* member = other.getComponent<Player>();
    // A fallen member that is not dead yet is still struck.
    if (!member || !chara || member->isDeath) return;
    AttackTarget target{
        other, member->chara, &member->chara, member->RD2.get(), member->effect.get(), member->GS.get(),
        true};
    if (!strike(target)) return;
    member->damageAction();
    countHit();
    handOverStatus(target);
}

bool AttackShot::strike(AttackTarget& target) {
    Character& own = target.own;
    const Character& shooter_sheet = *chara;
    const engine::Color color = target.party ? Colors::Red : Colors::White;

    // The hit roll, the shooter's second chance and the bow dodge.
    float evasion = isMagic ? own.magic_evation_rate : own.evation_rate;
    if (!isMagic && evasion_rate_mod > 0.0f) evasion = evasion * evasion_rate_mod;
    bool hit = shot_rules::rollHits(percentDraw(), isMagic ? magic_hit_rate : hit_rate, evasion);
    // The draw is 0 to 99, so with hit_rate_100 at 30 the draws 0 to 29 turn the miss into a hit.
    // The bow dodge below can still undo it.
    if (!hit && !isMagic && shooter_sheet.hit_rate_100 > 0.0f)
        hit = shooter_sheet.hit_rate_100 > static_cast<float>(wholeDraw(0, 100));
    const bool bow = tables::cellInt(attack_class_data_record[0]) == kBowClass;
    if (hit && !isMagic && bow && own.evasion_rate_100 > 0.0f)
        hit = !(own.evasion_rate_100 > static_cast<float>(wholeDraw(0, 100)));
    if (!hit) {
        own.TextOut(&target.object, &target.object, DataName::MISS, color, true);
        return false;
    }

    int a = wholeDraw(attack_power_min, attack_power_max);
    std::string head;
    // Comes before receiver is bound, since cover may change who pays. Magic is not covered.
    if (target.party && !isMagic) head = cover(target);
    Character& receiver = *target.receiver;

    bool critical = false;
    if (!isMagic) {
        const float mod = target.party ? 0.0f : attack_critical_mod;
        const float chance =
            shot_rules::criticalChance(shooter_sheet.critical_rate, receiver.critical_rate_resist, mod);
        critical = percentDraw() < chance;
        if (critical) {
            float m = shooter_sheet.critical_damage;
            if (!target.party && attack_critical_damage_mod > 0.0f) m = m * attack_critical_damage_mod;
            a = ceilInt(m * static_cast<float>(a));
            // It stays doubled for the shot's later contacts.
            push_power = push_power * 2.0f;
        }
    }

    // The element drops by the targeted fighter's resistance, for this and later targets.
    if (isElement(status_id) && status_level[static_cast<std::size_t>(status_id)] >= 1) {
        // A reference into the shot's own array: level 30 against a resistance of 10 leaves 20,
        // the next such target leaves 10, and handOverStatus passes on what is left.
        int& level = status_level[static_cast<std::size_t>(status_id)];
        level -= ceilInt(own.anti_level[static_cast<std::size_t>(status_id)]);
        a += shot_rules::elementBonus(level, a);
    }
    if (!target.party) {
        // The id is tested first because -1 would index outside the array. With level 50 and 40
        // damage the bonus below is 20.
        const int slayer_level = status_id >= 0 ? status_level[static_cast<std::size_t>(status_id)] : 0;
        const bool giant = status_id == kGiantKill && own.race_id == 15;
        const bool aquatic = status_id == kAquaticKill && own.race_id == 16;
        if ((giant || aquatic) && slayer_level >= 1)
            a += ceilInt(static_cast<float>(slayer_level) / 100.0f * static_cast<float>(a));
    }

    a = defend(target, a, critical);
    if (target.party && !isMagic) a = guardPoints(receiver, a, head);
    if (target.party) playEffectRow(isMagic ? kMagicHitSound : kPhysicalHitSound);

    // A hit swallowed by guard points stays at 0; any other small hit chips 0 or 1.
    if (a < 1 && !(target.party && receiver.status_time[kGolemGuard] > 0.0f)) a = wholeDraw(0, 2);
    a = std::min(a, DataConst::max_damage);
    if (receiver.status_level[kBarrier] >= 1) {
        // The barrier pays for a hit in full or breaks: with 12 MP a hit of 10 leaves 2 MP and no
        // damage, while a hit of 15 empties the MP, clears the barrier and still costs 15 HP.
        if (receiver.MP < a) {
            receiver.MP = 0;
            receiver.status_level[kBarrier] = 0;
        } else {
            receiver.MP -= a;
            a = 0;
            if (target.party) head = DataName::BARRIER;
        }
    }

    // Magic weaker than the defence can leave a below 0 when the receiver has guard points; the
    // clamp keeps that from adding HP.
    const int dealt = std::max(a, 0);
    receiver.HP -= dealt;
    if (receiver.HP <= 0) {
        receiver.HP = 0;
        receiver.defeat_chara_name = shooter_sheet.chara_name;
        if (!target.party && item_up_rate_mod > 0.0f) own.item_up_rate = item_up_rate_mod;
        if (!target.party && capture_mod > 0.0f) own.capture_mod = capture_mod;
    }
    receiver.DamageOut(&target.object, &target.object, dealt, color, true, critical, head);
    if (a >= 1) {
        receiver.isDamageFlashTime = damageBlinkTime;
        if (!target.party) addPoint();
    }
    drain(target, a, dealt);
    playEffectRow(isMagic ? kMagicHitSound : critical ? kCriticalSound : kPhysicalHitSound);
    knockBack(target);
    DamageExplosion(&target.object, target.party ? 1 : 0);
    return true;
}

// A golem guard takes the hit first and brings no text, because guardPoints writes its own.
// Otherwise a member with the armor job may step in, unless the target has that job itself.
std::string AttackShot::cover(AttackTarget& target) {
    TempObject* live = TO.get();
    if (!live) return {};
    if (Player* guard = live->getPartyCharaFromStatus(kGolemGuard)) {
        target.receiver = &guard->chara;
        return {};
    }
    if (target.own.job_id == kArmorJob) return {};
    const int knights = live->getPartyCharaFromJobNum(kArmorJob);
    // Draws 0 to 99 against 10 per knight plus 40: one knight covers on 0 to 50, which is 51 draws
    // in 100, and six or more cover every time.
    if (knights < 1 || wholeDraw(0, 100) > 10 * knights + 40) return {};
    Player* knight = live->getPartyCharaFromJob(kArmorJob);
    if (!knight) return {};
    target.receiver = &knight->chara;
    BattleStage* stage = target.stage;
    if (wholeDraw(0, 5) == 0 && stage && stage->left_commnet_life <= 0.0f) {
        const DataSystem* settings = knight->DSYS.get();
        const int language = settings ? settings->language_id : 0;
        stage->setComment(knight->chara.chara_name + DataName::getLabel(language, 2, 132), 1, 2.0f);
    }
    return DataName::GUARD;
}

// The defence taken off is drawn from 80% up to just below its full value: 50 takes off 40 to 49.
// A physical hit then passes the modifier for party targets, the cut to a third under protection
// and the percentage in anti_level[6], in that order: 90 becomes 30 under protection, then 15 at
// 50 percent. The result may be negative; strike deals with that.
int AttackShot::defend(const AttackTarget& target, int a, bool critical) const {
    const Character& receiver = *target.receiver;
    engine::Random& random = engine::Random::game();
    if (isMagic) {
        const int md = receiver.magic_defence;
        a -= random.range(ceilInt(0.8f * static_cast<float>(md)), md);
        if (target.party && magic_diffence_mod != 0.0f)
            a = ceilInt(magic_diffence_mod * static_cast<float>(a));
        return a;
    }
    const int d =
        shot_rules::physicalDefence(receiver.attack_defence, critical, receiver.status_level[kFrozen] >= 1);
    a -= random.range(ceilInt(0.8f * static_cast<float>(d)), d);
    if (target.party && attack_diffence_mod != 0.0f) a = ceilInt(attack_diffence_mod * static_cast<float>(a));
    if (receiver.status_level[kProtection] >= 1) a = ceilInt(static_cast<float>(a) / 3.0f);
    const float p = receiver.anti_level[6];
    if (p != 0.0f) a -= ceilInt(p * static_cast<float>(a) / 100.0f);
    return a;
}

// const covers the shot only: the receiver's points and status level do change. The head text
// replaces the one from cover; with no points left the text stays, and the damage is only raised
// to 0 if negative.
int AttackShot::guardPoints(Character& receiver, int a, std::string& head) const {
    a = std::max(a, 0);
    float& points = receiver.status_time[kGolemGuard];
    if (points <= 0.0f) return a;
    const shot_rules::GuardResult guard = shot_rules::guardPoints(points, a);
    points = guard.points_left;
    if (guard.ended) receiver.status_level[kGolemGuard] = 0;
    head = DataName::GUARD + "[" + std::to_string(static_cast<int>(points)) + "]";
    return guard.damage;
}

void AttackShot::drain(const AttackTarget& target, int a, int dealt) {
    if (status_id != kBloodSucking || status_level[kBloodSucking] < 1 || a < 1) return;
    engine::GameObject* shooter_object = shooter.get();
    if (target.party && !shooter_object) return;
    const float share = static_cast<float>(status_level[kBloodSucking]) / 100.0f;
    // Counts the damage dealt, not the HP the receiver had left: at level 50 a hit of 40 returns
    // 20, even from a target with 5 HP.
    const int gain = ceilInt(share * static_cast<float>(dealt));
    chara->HP = std::min(chara->HP + gain, chara->MAX_HP);
    chara->DamageOut(shooter_object, shooter_object, gain, Colors::Yellow, false, false, "");
}

void AttackShot::knockBack(const AttackTarget& target) {
    Character& own = target.own;
    const engine::GameObject* shooter_object = shooter.get();
    // Without its shooter a shot cannot tell which way to push.
    if (own.pushed_time > 0.0f || !shooter_object) return;
    own.pushed_time = own.pushed_time_base;
    const bool rightward = shooter_object->position().x <= target.object.position().x;
    if (target.body) target.body->addImpulse({rightward ? push_power : -push_power, 0.0f});
}

// Goes to the targeted fighter even when another member paid the damage, and overwrites the time
// and level already there. The level is the one left after resistance, so a fully resisted element
// is not handed over.
void AttackShot::handOverStatus(const AttackTarget& target) {
    if (!isElement(status_id)) return;
    const auto id = static_cast<std::size_t>(status_id);
    if (status_level[id] < 1) return;
    if (target.effect) target.effect->SetEffect(sprite_no, status_time[id]);
    target.own.status_time[id] = status_time[id];
    target.own.status_level[id] = status_level[id];
}
