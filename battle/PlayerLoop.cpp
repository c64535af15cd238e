/*
 * Drives one fighter through a frame with clocks that mostly live in chara and advance by dt. A
 * swing and a cast each use two: a charge that fills up to its base, then an after-time that runs
 * while onAttack or onMagic is set and ends the action. The spell has precedence and cuts a swing
 * short. The order of steps matters: movement measures current_speed before formation, swings and
 * casts read it, and the status effects recognise a tick frame by the value secondTick has just
 * put into secondTime.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "battle/BattleStage.h"
#include "battle/Bar.h"
#include "battle/Effect.h"
#include "battle/Emitter.h"
#include "battle/Enemy.h"
#include "battle/Player.h"
#include "core/Colors.h"
#include "core/DataConst.h"
#include "core/DataObject.h"
#include "core/ScreenWidgets.h"
#include "core/TempObject.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Physics2D.h"
#include "engine/scene/Widgets.h"
#include "tables/common/Cells.h"
#include "tables/rules/DataMagic.h"
#include "tables/rules/DataStatus.h"
#include "tables/text/DataName.h"

// The member's frame, in this order: the 1-second and half-second ticks, the
// running timers, then (alive or dead) walking, animation and formation and
// (alive) swing and cast, regeneration, status effects and the hit flash; the
// goal and the stage limits; or (dying) the flash until the dying phase ends.

namespace {

constexpr int kPoison = 0;
constexpr int kFire = 1;
constexpr int kThunder = 2;  // paralysis: no swing, no cast
constexpr int kIce = 3;      // frozen: no acceleration
constexpr int kBarrier = 9;
constexpr int kPriest = 3;
constexpr int kMagician = 2;
constexpr int kHealingStatus = 6;

// Status ids in table order, read once.
const std::array<int, std::size(DataStatus::status_data)>& statusIds() {
    static const auto ids = [] {
        std::array<int, std::size(DataStatus::status_data)> all{};
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = tables::cellInt(DataStatus::status_data[i][0]);
        return all;
    }();
    return ids;
}

// The id is used directly as an index into status_level and status_time, so rows outside 0..98 are
// passed over.
bool validStatus(int id) { return id >= 0 && id < 99; }

// ceil(value / 50) for the skills' regeneration.
int fiftieth(int value) { return static_cast<int>(std::ceil(static_cast<float>(value) / 50.0f)); }

bool frozen(const Character& sheet) { return sheet.status_level[kIce] != 0; }

}  // namespace

void Player::update(float dt) {
    // A roster holder hides before anything else: no tick, barrier or skill
    // may spend what its record holds outside battle.
    if (status_mode == 1) {
        gameObject().setActive(false);
        return;
    }
    chara.secondTime -= dt;
    // The tick sets the clock back to its base instead of adding to it, so time past zero is
    // dropped and a frame of several seconds still gives one tick.
    if (chara.secondTime < 0.0f) secondTick();
    chara.second2Time -= dt;
    if (chara.second2Time < 0.0f) halfSecondTick();
    runTimers(dt);

    // Set before the status effects run, so a poison bite shows on the bar a frame later.
    if (Bar* bar = HPBar.get()) bar->point = static_cast<float>(chara.HP);
    // The dying leave here: no walking force, goal or stage limit applies to them, though the
    // ticks and timers above have run.
    if (isDefeat && !isDeath) {
        dying(dt);
        return;
    }
    movement(dt);
    if (!isDefeat) {
        if (chara.status_level[kThunder] == 0) swingAndCast(dt);
        regeneration(dt);
        statusEffects(dt);
        if (chara.isDamageFlashTime > 0.0f) {
            flash(dt);
        } else {
            // A flash that ran out on a hidden picture would otherwise leave the member invisible.
            setSpriteAlpha(1.0f);
        }
    }
    BattleStage* stage = GS.get();
    if (!stage) return;
    if (stage->ISGOALOPEN) goalAction();
    // A goal that switched the scene has not destroyed the member yet.
    engine::Vec3 at = gameObject().localPosition();
    // The start limit must not lie beyond the end limit, since std::clamp is undefined then. The
    // position is written only when it changed.
    const float held = std::clamp(at.x, stage->start_limit_position, stage->end_limit_position);
    if (held != at.x) {
        at.x = held;
        gameObject().setLocalPosition(at);
    }
}

void Player::secondTick() {
    chara.secondTime = chara.getSecondTimeBase();
    setDirection();
    // Only in battle: outside it the live state's check holds for an empty party.
    BattleStage* stage = GS.get();
    TempObject* live = TO.get();
    // The dead hero repeats the wipe-out check each second, while setDeathAction makes it only at
    // the moment a member dies.
    if (isLeader && isDeath && status_mode == 0 && stage && live && live->partyWipeOutCheck()) {
        openScene("GameOver");
    }
    // Catches HP that ran out without a call of damageAction. Poison of 5 on 5 HP leaves exactly
    // 0, and statusEffects acts only below 0, so the fall starts here.
    if (chara.HP < 1 && !isDefeat) damageAction();
    if (DO && DO->isDebug && stage) {
        const float dt = game().deltaTime();
        stage->setRightComment("current_speed:" + floatText(current_speed) + DataName::KAIGYOU +
                                   "fps:" + floatText(dt > 0.0f ? 1.0f / dt : 0.0f) + DataName::KAIGYOU +
                                   "chara.max_party_speed:" + floatText(chara.max_party_speed) +
                                   DataName::KAIGYOU + "chara.party_speed:" + floatText(chara.party_speed),
                               1.0f);
    }
    // Tested after damageAction, which may have felled the member a few lines above.
    if (isDefeat) return;
    armourBarrier();
    if (chara.spTime <= 0.0f) return;
    switch (chara.job_id) {
        case 2:
            // A fiftieth of the maximum per second, rounded up: 120 MP gives 2.4, so 3.
            chara.MP_Regene(fiftieth(chara.MAX_MP));
            break;
        case 3:
            chara.HP_Regene(fiftieth(chara.MAX_HP));
            break;
        default:
            break;
    }
}

void Player::halfSecondTick() {
    chara.second2Time = chara.second2TimeBase;
    if (isDefeat || chara.spTime <= 0.0f) return;
    BattleStage* stage = GS.get();
    switch (chara.job_id) {
        case 4:  // waves come later
            if (stage) stage->enemy_sporn_time /= 2.0f;
            break;
        case 5:  // bare-handed only
            // Adds to the swing's charge, not to a rate: the member is 10 nearer to
            // attack_speed_base at each half-second.
            if (chara.weapon == 0) chara.attack_speed += 10.0f;
            break;
        case 6:
            chara.attack_speed += 10.0f;
            break;
        case 8:  // one boost of the time left, then the skill ends
            // The time left becomes charge: with 12 s remaining the cast comes 12 s nearer, and
            // clearing spTime stops a second boost.
            chara.magic_speed += chara.spTime;
            chara.spTime = 0.0f;
            break;
        case 9:  // waves come sooner
            if (stage) stage->enemy_sporn_time += 5.0f;
            break;
        case 15:  // whips only
            if (chara.weapon_class == 10) chara.attack_speed += 10.0f;
            break;
        default:
            break;
    }
}

// Runs for dying and dead members too. The countdowns can end slightly below zero, so their users
// test for above zero and not for equality.
void Player::runTimers(float dt) {
    if (chara.directionTime > 0.0f) chara.directionTime -= dt;
    if (chara.isDamageFlashTime > 0.0f) chara.isDamageFlashTime -= dt;
    if (chara.onAttack) chara.attack_speed_after += dt;
    if (chara.onMagic) chara.magic_speed_after += dt;
    if (chara.spTime > 0.0f) chara.spTime -= dt;
    if (chara.pushed_time > 0.0f) chara.pushed_time -= dt;
}

// Renews the barrier by itself once the old one has run out. It is called from the 1-second tick,
// so a member short of MP simply tries again a second later.
void Player::armourBarrier() {
    int spell = 0;
    if (chara.armor_special == 0) {
        spell = 6;
    } else if (chara.armor_special == 1) {
        spell = 22;
    } else {
        return;
    }
    if (chara.status_time[kBarrier] > 0.0f || !chara.checkMagicEquip(spell)) return;
    const AttackRecord row = DataMagic::getMagicData(chara.language_id, spell);
    const int cost = tables::cellInt(row[10]);
    if (chara.MP < cost) return;
    chara.MP -= cost;
    // The cell holds the time and, optionally, the level: "30,2" gives 30 s at level 2, "30" gives
    // level 0. The time must be there, as it is read without a check.
    const std::vector<std::string> payload = tables::splitCell(row[14], ',');
    chara.status_time[kBarrier] = tables::cellFloat(payload[0]);
    chara.status_level[kBarrier] = payload.size() > 1 ? tables::cellInt(payload[1]) : 0;
    if (Effect* marker = effect3.get()) {
        const int sprite = tables::cellInt(DataStatus::getStatusData(chara.language_id, kBarrier)[1]);
        marker->SetEffect(sprite, chara.status_time[kBarrier]);
    }
}

void Player::movement(float dt) {
    engine::RigidBody2D* body = RD2.get();
    current_speed = body ? body->speed() : 0.0f;
    if (move_mode != 0) {
        // An emitter is hidden only in mode 0, so a swing or spell under way stays visible while
        // walking.
        if (attack && attack->getAttackMode() == 0) showEmitter(attack.get(), false);
        if (magic && magic->getAttackMode() == 0) showEmitter(magic.get(), false);
        // A walking member looks for a living enemy every frame until it has one.
        if (const Enemy* aim = target.get(); !aim || aim->chara->HP < 1) {
            setTarget();
            setDirection();
        }
        changeDirection(move_mode);
        const Player* leader = LeaderPlayer.get();
        // A frozen leader slows its followers as well, so they do not push on past it.
        const bool anyFrozen = frozen(chara) || (leader && frozen(leader->chara));
        // Full push below the speed cap, a twentieth of it at the cap or when frozen. With
        // party_speed 3 and move_mode -1 the force is -6, or -0.3, before the two global factors.
        const float f = current_speed < chara.max_party_speed && !anyFrozen ? 2.0f : 0.1f;
        const float speed = DO ? DO->game_speed : 1.0f;
        if (body) {
            body->addForce(
                {static_cast<float>(move_mode) * chara.party_speed * f * DataConst::FPSpoint * speed, 0.0f});
        }
        step_interval += dt;
        if (step_interval > step_interval_base) {
            // Looks again at which side the aim is on at each step, since the member may have
            // walked past it.
            setDirection();
            step_interval = 0.0f;
            animationStep();
            if (!isLeader) formationStep();
        }
        return;
    }
    // Standing cancels all speed each frame, so no push carries a standing member away.
    if (body) body->setVelocity({0.0f, 0.0f});
    // The swing's picture and emitter must stay until endAttack.
    if (chara.onAttack) return;
    // Frame 0 is on show while standing, so walking goes on with the next one.
    player_sprite_state = 1;
    if (isDeath) {
        showEmitter(attack.get(), false);
        showSprite(6, 0);
    } else {
        showEmitter(attack.get(), true);
        showSprite(1, player_sprite);
    }
}

void Player::animationStep() {
    if (isDeath) {
        // Death frames 0..3 in turn.
        if (player_sprite_state > 4) return;
        // State 4, left by a swing or cast before death, counts as frame 0; then 1, 2, 3 and 0
        // follow.
        const int frame = player_sprite_state == 4 ? 0 : player_sprite_state;
        showSprite(6, frame);
        player_sprite_state = frame == 3 ? 0 : frame + 1;
        return;
    }
    // The swing or cast picture from bank 5 is held until endAttack or endMagic changes it.
    if (chara.onAttack || chara.onMagic || player_sprite_state > 4) return;
    // Banks 1 and 2 alternate: state 0 or 4 shows bank 1, 1 bank 2, 2 bank 1, 3 bank 2.
    const int from = player_sprite_state == 4 ? 0 : player_sprite_state;
    showSprite(from % 2 == 0 ? 1 : 2, player_sprite);
    player_sprite_state = from == 3 ? 0 : from + 1;
}

void Player::formationStep() {
    const Player* leader = LeaderPlayer.get();
    if (!leader) return;
    leader_party_number = leader->party_number;
    const float spacing = GS ? GS->Rune14f : 1.0f;
    const float gap = static_cast<float>(party_number - leader_party_number);
    // The place is on the smaller-x side of the leader, whichever way the party walks: slot 3
    // behind a leader in slot 1 stands two distances away, times the spacing.
    const float goal_x = leader->gameObject().localPosition().x - DataConst::player_distance * gap * spacing;
    // The step grows with the member's own speed, so one without speed does not close up. The dead
    // are drawn along five times as far per step.
    const float reach = current_speed * (isDeath ? 0.5f : 0.1f) * DataConst::FPSpoint;
    engine::Vec3 at = gameObject().localPosition();
    const float delta = goal_x - at.x;
    // Snaps to the place when it is within reach, so the member never swings past it: with reach
    // 0.5, a gap of -0.3 lands on the place and a gap of -2 moves it by -0.5.
    at.x = std::fabs(delta) <= reach ? goal_x : at.x + std::copysign(reach, delta);
    gameObject().setLocalPosition(at);
}

void Player::swingAndCast(float dt) {
    // A switched-on spell that has begun to charge holds the weapon back. One that lacks the MP to
    // begin keeps magic_speed at 0, so the weapon goes on.
    if (chara.isAttack && (!chara.isMagic || chara.magic_speed == 0.0f)) {
        // Above zero only during a swing, so the next charge cannot fill until endAttack has
        // cleared it. With bases of 1.5 and 0.5 a swing starts about every 2 s.
        if (chara.attack_speed_after <= 0.0f) {
            chara.attack_speed += dt;
            if (chara.attack_speed > chara.attack_speed_base && chara.isAttack && attack &&
                attack->getAttackMode() == 0) {
                // Aims first, because facing() is handed to the emitter below.
                setTarget();
                setDirection();
                // The emitter may already be shown, as it is for a standing member; hiding it
                // first makes the next call a real activation.
                showEmitter(attack.get(), false);
                showEmitter(attack.get(), true);
                attack->setAttackMode(1, facing(), current_speed);
                showSprite(5, player_sprite);
                chara.onAttack = true;
                chara.attack_speed = 0.0f;
            }
        }
        if (chara.attack_speed_after > chara.attacked_speed_base) endAttack(false);
    }

    // Rune 10 casts a healer's spell once someone has lost enough, whatever its switch says.
    const BattleStage* stage = GS.get();
    if (chara.magic != 0 && stage && stage->Rune10 >= 1 &&
        DataMagic::getMagicStatusClassFromMagic(chara.magic) == kHealingStatus) {
        TempObject* live = TO.get();
        // Written both ways every frame: at Rune10 30 a loss of 30 switches the spell on and a
        // loss of 29 switches it off again.
        chara.isMagic = live && live->getPartyCharaMaxMinusHP() >= static_cast<float>(stage->Rune10);
    }

    // onMagic keeps this block open after the cost is paid; without it, a cast that used up the
    // last MP would never reach endMagic.
    if ((chara.isMagic && chara.magic != 0 && chara.MP >= magic_need_mp) || chara.onMagic) {
        // The cut swing keeps what charge it has, since isStay is true.
        if (chara.onAttack) endAttack(true);
        if (chara.magic_speed_after <= 0.0f) {
            chara.magic_speed += dt;
            if (chara.magic_speed > chara.magic_speed_base && chara.isMagic && magic &&
                magic->getAttackMode() == 0) {
                setTarget();
                setDirection();
                showEmitter(magic.get(), false);
                showEmitter(magic.get(), true);
                magic->setAttackMode(1, facing(), current_speed);
                showSprite(5, player_sprite);
                // Paid when the cast starts, not while it charges, so an abandoned charge costs
                // nothing.
                chara.MP = std::max(0, chara.MP - magic_need_mp);
                chara.onMagic = true;
                chara.magic_speed = 0.0f;
            }
        }
        if (chara.magic_speed_after > chara.magiced_speed_base) endMagic(false);
    }
}

void Player::endAttack(bool isStay) {
    if (!isStay) chara.attack_speed = 0.0f;
    if (!attack) bindEmitters();  // a switch may reach a member not yet set up
    if (attack) attack->setAttackMode(0, 0, 0.0f);
    showSprite(4, player_sprite);
    // Lets animationStep start its cycle again from the first frame.
    player_sprite_state = 4;
    chara.onAttack = false;
    // Must return to zero, or swingAndCast would never charge the next swing. The emitter is left
    // visible here, and movement hides it when the member walks.
    chara.attack_speed_after = 0.0f;
}

void Player::endMagic(bool isStay) {
    if (!isStay) chara.magic_speed = 0.0f;
    if (!magic) bindEmitters();
    if (magic) magic->setAttackMode(0, 0, 0.0f);
    showSprite(4, player_sprite);
    player_sprite_state = 4;
    chara.onMagic = false;
    chara.magic_speed_after = 0.0f;
    // Unlike the weapon, the spell's emitter is hidden at once.
    showEmitter(magic.get(), false);
}

// Each living priest in the party adds 1 HP per interval and each magician 1 MP, even for a member
// with no regeneration of its own: hp_rgn 2 with one priest gives 3.
void Player::regeneration(float dt) {
    const int priests = partyJobCount(kPriest);
    if (chara.hp_rgn > 0 || priests > 0) {
        chara.hp_rgn_s_count += dt;
        if (chara.hp_rgn_s_count > chara.hp_rgn_s) {
            chara.HP_Regene(chara.hp_rgn + priests);
            chara.hp_rgn_s_count = 0.0f;
        }
    }
    const int magicians = partyJobCount(kMagician);
    if (chara.mp_rgn > 0 || magicians > 0) {
        chara.mp_rgn_s_count += dt;
        if (chara.mp_rgn_s_count > chara.mp_rgn_s) {
            chara.MP_Regene(chara.mp_rgn + magicians);
            chara.mp_rgn_s_count = 0.0f;
        }
    }
}

void Player::statusEffects(float dt) {
    // Poison and fire bite on the frame the 1-second tick ran.
    const bool tickFrame = chara.secondTime == chara.getSecondTimeBase();
    for (const int id : statusIds()) {
        if (!validStatus(id)) continue;
        const auto k = static_cast<std::size_t>(id);
        if (chara.status_time[k] <= 0.0f) continue;
        chara.status_time[k] -= dt;
        // Cleared before the bite is read, so an effect that ends on a tick frame bites for 0.
        if (chara.status_time[k] <= 0.0f) {
            chara.status_level[k] = 0;
            chara.status_time[k] = 0.0f;
        }
        if ((id != kPoison && id != kFire) || !tickFrame) continue;
        const int bite = chara.status_level[k];
        chara.HP -= bite;
        if (chara.HP < 0) {
            chara.HP = 0;
            damageAction();
        }
        engine::GameObject* at = &gameObject();
        chara.DamageOut(at, at, bite, Colors::Red, true, false, "");
    }
}

// Called on death, so poison or ice cannot outlast it into a revival. Levels without time left are
// cleared too.
void Player::initStatus() {
    for (const int id : statusIds()) {
        if (!validStatus(id)) continue;
        const auto k = static_cast<std::size_t>(id);
        if (chara.status_level[k] > 0 || chara.status_time[k] > 0.0f) {
            chara.status_level[k] = 0;
            chara.status_time[k] = 0.0f;
        }
    }
    for (const engine::Weak<Effect>* marker : {&effect, &effect2, &effect3}) {
        if (Effect* shown = marker->get()) shown->toPool();
    }
}

// Shared by hits and by dying. isDefeatFlash is true while the picture is hidden, so the alpha
// goes 0, 1, 0 at each interval.
void Player::flash(float dt) {
    isDefeatFlashTime += dt;
    if (isDefeatFlashTime <= isDefeatFlashTimeBase) return;
    isDefeatFlashTime = 0.0f;
    setSpriteAlpha(isDefeatFlash ? 1.0f : 0.0f);
    isDefeatFlash = !isDefeatFlash;
}

void Player::dying(float dt) {
    flash(dt);
    defeatTime += dt;
    if (defeatTime > defeatTimeBase && !isDeath) {
        // Counted before setDeathAction, because that call saves the member.
        chara.defeat_num = std::min(chara.defeat_num + 1, DataConst::max_death_count);
        setDeathAction();
    }
}
