/*
 * Turns a fighter's weapon or spell into a moving shot. AttackStart takes a row of the weapon or
 * magic table and combines it with the shooter's figures and the party's job counts into power,
 * lifetime, hit rates and status effects, then gives the physics body its velocity and scatter.
 * The helpers pass their results on through member fields, so their order matters: job modifiers
 * come before the row, and the row before everything read from its columns. Mode 0 is a party shot
 * and mode 1 an enemy's, and many modifiers apply to one side only.
 */
#include "battle/AttackShot.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/Character.h"
#include "battle/SheetRecords.h"
#include "battle/ShotRules.h"
#include "core/DataConst.h"
#include "core/ScreenWidgets.h"
#include "core/SpriteBanks.h"
#include "core/TempObject.h"
#include "engine/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Physics2D.h"
#include "engine/scene/Widgets.h"
#include "tables/common/Cells.h"
#include "tables/equipment/AttackRecord.h"
#include "tables/equipment/DataWeapon.h"
#include "tables/rules/DataMagic.h"
#include "tables/rules/DataStatus.h"

using sheet_records::ceilInt;
using tables::cellFloat;
using tables::cellInt;

namespace {

// The job techniques of magic class 10, by spell number.
constexpr int kShockWave = 35;
constexpr int kCharge = 36;
constexpr int kArrowVolley = 37;
constexpr int kTackle = 40;
// Compared with column 17 of the magic row; the spell numbers above are looked at only when that
// class matches.
constexpr int kTechniqueClass = 10;

// A missing TempObject and a job nobody holds both count as 0, so callers need no check of their
// own.
int jobCount(const TempObject* live, int job_id) {
    if (!live) return 0;
    const auto it = live->party_jobs_list.find(job_id);
    return it == live->party_jobs_list.end() ? 0 : it->second;
}

// A modifier applied where it is set: 0 leaves the value as it is.
float timesUnlessZero(float value, float mod) { return mod != 0.0f ? value * mod : value; }

}  // namespace

AttackShot::AttackShot() = default;

// A `next_attack_id_parm` of -1 fires the shooter's own weapon or spell; another value names the
// table row to use instead. `juku_var_parm` works as a percentage that strengthens some job
// techniques.
void AttackShot::AttackStart(std::shared_ptr<Character> chara_parm, int mode_parm, int direction_parm,
                             float direction_speed, bool isMagicParm, const engine::Weak<TempObject>& TOparm,
                             int next_attack_id_parm, float juku_var_parm) {
    TO = TOparm;
    chara = std::move(chara_parm);
    mode = mode_parm;
    direction = direction_parm;
    next_attack_id = next_attack_id_parm;
    juku_var = juku_var_parm;
    if (!chara) {
        // Nobody fired it: nothing to take figures from.
        setDestroy(0.0f);
        return;
    }
    shooter = chara->fighter_object;

    // Has to run before rowClassAndPower, which multiplies attack_power_mod into weapon power and,
    // for the shock wave, replaces the attacked_dist_time_mod set here.
    partyJobModifiers();
    isMagic = isMagicParm;
    // Keeps the caller's choice: a job technique clears isMagic further on, but addMagic still
    // tells that the shot was cast as a spell.
    addMagic = isMagicParm;
    rowClassAndPower();
    if (attack_data_record[0].empty()) {
        // No row by that number: a shot of no figures, ended before it can touch anything.
        setDestroy(0.0f);
        return;
    }

    // Collider and offsets, by the fighter's size and the shot's.
    CC2 = gameObject().getComponent<engine::CircleCollider2D>();
    sprite_size = cellInt(attack_data_record[28]);
    const shot_rules::ShotShape shape = shot_rules::shotShape(chara->sprite_size, sprite_size);
    modify_position_x = 0.0f;
    modify_position_y = shape.offset_y;
    if (engine::CircleCollider2D* circle = CC2.get()) circle->setRadius(shape.radius);

    direction_mode = cellInt(attack_data_record[25]);
    // Without a positive power the minimum and maximum are left untouched. The healing range below
    // follows the same rule and shares the spread in column 4.
    if (attack_power > 0) {
        dice = cellFloat(attack_data_record[4]);
        const tables::DamageRange range = tables::damageRange(attack_power, dice);
        attack_power_min = range.minimum;
        attack_power_max = range.maximum;
    }
    if (magic_heal > 0) {
        dice = cellFloat(attack_data_record[4]);
        const tables::DamageRange range = tables::damageRange(magic_heal, dice);
        magic_heal_min = range.minimum;
        magic_heal_max = range.maximum;
    }
    sprite_id = cellInt(attack_data_record[1]);
    // attack_times_plus is raised only by the charge technique, in rowClassAndPower.
    attack_times = cellInt(attack_data_record[8]) + attack_times_plus;
    attack_race = cellInt(attack_data_record[9]);

    // Lifetime: party and enemy non-magic shots take the lifetime modifiers,
    // party spells the Summoners' and the sheet's; enemy spells keep the row's.
    attack_dist_time = cellFloat(attack_data_record[15]);
    // isMagic may have been cleared by now, so a job technique takes the weapon modifiers. A row
    // lifetime of 2 with a party modifier of 1.5 gives 3, which the shooter's own modifier then
    // multiplies again unless it is 0.
    if (!isMagic) {
        attack_dist_time = timesUnlessZero(attack_dist_time, attacked_dist_time_mod);
        attack_dist_time = timesUnlessZero(attack_dist_time, chara->attacked_dist_time_mod);
    } else if (mode == 0) {
        attack_dist_time = timesUnlessZero(attack_dist_time, magic_dist_time_mod);
        attack_dist_time = timesUnlessZero(attack_dist_time, chara->magic_dist_time_mod);
    }
    attack_move_speed = cellFloat(attack_data_record[16]);

    hit_rate = chara->hit_rate;
    // Only a party shot is scaled. The factor is 10 while a job 0 shooter's special skill runs, so
    // a hit rate of 12 becomes 120.
    if (mode == 0 && attack_hit_rate_mod != 0.0f)
        hit_rate = static_cast<float>(ceilInt(hit_rate * attack_hit_rate_mod));
    magic_hit_rate = chara->magic_hit_rate;
    evation_rate = chara->evation_rate;

    // Must follow the healing range above, because status 19 replaces that range with a fixed
    // amount.
    statusPayload();
    // A third of the shooter's push, plus the row's, plus the tackle's extra: 30, 2 and 0.5 give
    // 10 + 2 + 0.5 = 12.5.
    push_power = chara->push_power / 3.0f + cellFloat(attack_data_record[26]) + push_power_plus;

    MainSpriteRenderer = gameObject().getComponent<engine::SpriteRenderer>();
    if (engine::SpriteRenderer* renderer = MainSpriteRenderer.get()) {
        const AttackImage* bank = attakImage.get();
        renderer->sprite = bank ? engine::spriteAt(bank->AttackSpriteArray3, sprite_id) : engine::Sprite{};
    }
    // A direction of -1 mirrors the object sideways.
    gameObject().setLocalScale({static_cast<float>(direction), 1.0f, 1.0f});
    launch(direction_speed);

    // A negative number means the shot starts without a sound.
    se_no = tables::soundEffectNumber(attack_data_record, attack_class_data_record);
    if (se_no >= 0) playEffectRow(se_no);
}

void AttackShot::partyJobModifiers() {
    const TempObject* live = TO.get();
    // For an enemy shot the party's job counts give the defending side's modifiers, and the attack
    // modifiers further down are skipped.
    if (mode == 1) {
        attack_diffence_mod = shot_rules::byCount(shot_rules::kArmorCut, jobCount(live, 10));
        evasion_rate_mod = shot_rules::byCount(shot_rules::kNinjaEvasion, jobCount(live, 16));
        // The shooter of an enemy shot is an enemy, which never runs a special
        // skill: the Armor and Librarian cuts below stay inert.
        if (chara->spTime > 0.0f && chara->job_id == 10) attack_diffence_mod *= 0.1f;
        if (chara->spTime > 0.0f && chara->job_id == 11) magic_diffence_mod *= 0.1f;
        return;
    }
    attack_power_mod = shot_rules::byCount(shot_rules::kFighterPower, jobCount(live, 1));
    magic_dist_time_mod = shot_rules::byCount(shot_rules::kSummonerLifetime, jobCount(live, 8));
    attacked_dist_time_mod = shot_rules::byCount(shot_rules::kSamuraiLifetime, jobCount(live, 13));
    // The bonuses above depend on the party's make-up alone; those below also need the shooter's
    // special skill to be running.
    if (chara->spTime <= 0.0f) return;
    switch (chara->job_id) {
        case 0:
            attack_hit_rate_mod = 10.0f;
            break;
        case 1:
        case 14:
            // Stacks on the party bonus: 1.2 becomes 1.8. A modifier of 0 means none is set, so it
            // counts as 1 here; otherwise the product would be 0.
            attack_power_mod = 1.5f * (attack_power_mod != 0.0f ? attack_power_mod : 1.0f);
            break;
        case 7:
            item_up_rate_mod = 6.0f;
            break;
        case 12:
            capture_mod = 2.0f;
            break;
        case 13:
            attack_critical_mod = 10.0f;
            break;
        case 16:
            attack_critical_damage_mod = 1.5f;
            break;
        default:
            break;
    }
}

// Picks the table row, its class row and the base power. Columns 17 and 24 are read from the row
// just loaded, so that load has to come first.
void AttackShot::rowClassAndPower() {
    const int language = chara->language_id;
    if (isMagic) {
        attack_data_record =
            DataMagic::getMagicData(language, next_attack_id != -1 ? next_attack_id : chara->magic);
        attack_class_data_record = DataMagic::getMagicClassData(language, cellInt(attack_data_record[17]));
        // Called while isMagic is still true: the follow-up's row is loaded only for spells, and
        // the technique cases below clear the flag.
        setNextAttackInfo();
        attack_power = chara->magic_power;
        magic_heal = chara->magic_heal;
        if (cellInt(attack_data_record[17]) != kTechniqueClass) return;
        // The job techniques hit as weapons, with a power of their own.
        switch (chara->magic) {
            case kShockWave:
                isMagic = false;
                attack_power = chara->attack_defence;
                // Replaces the party's lifetime bonus instead of adding to it; a juku_var of 50
                // gives 1.5 times the row's lifetime.
                attacked_dist_time_mod = 1.0f + juku_var / 100.0f;
                break;
            case kCharge:
                isMagic = false;
                attack_power = chara->HLT_T;
                // A juku_var of 200 adds 2 to the row's attack count.
                attack_times_plus = ceilInt(juku_var / 100.0f);
                // Written to the shooter, not to the shot, so it outlasts this call.
                chara->magiced_speed_base = 0.1f;
                break;
            case kArrowVolley:
                isMagic = false;
                attack_power = chara->DEX_T;
                chara->magiced_speed_base = 0.1f;
                // Makes launch scatter the shot with an impulse instead of a force.
                sanpuImpuls = true;
                break;
            case kTackle:
                isMagic = false;
                attack_power = chara->VIT_T;
                push_power_plus = juku_var / 100.0f;
                break;
            default:
                break;
        }
        return;
    }
    attack_data_record =
        DataWeapon::getWeaponData(language, next_attack_id != -1 ? next_attack_id : chara->weapon);
    attack_class_data_record = DataWeapon::getWeaponClassData(language, cellInt(attack_data_record[17]));
    setNextAttackInfo();
    attack_power = chara->attack_power;
    // Reached by weapon shots only, since techniques have already returned with their unscaled
    // power. A modifier of 1.5 turns 40 into 60.
    if (mode == 0 && attack_power_mod != 0.0f)
        attack_power = ceilInt(attack_power_mod * static_cast<float>(attack_power));
}

void AttackShot::statusPayload() {
    const int language = chara->language_id;
    // Each valid group fills its own slot of the level and time arrays, while status_id and
    // sprite_no keep the last one. Status 3 at level 2 followed by status 7 at level 1 fills both
    // slots and leaves status_id at 7.
    const std::string& cell = attack_data_record[14];
    // Ids that cannot index the status arrays are skipped with their group.
    for (const tables::StatusGroup& group : tables::statusGroups(cell)) {
        if (!shot_rules::validStatusId(group.status_id)) continue;
        const auto id = static_cast<std::size_t>(group.status_id);
        status_id = group.status_id;
        status_level[id] = group.level;
        status_time[id] = static_cast<float>(group.level);
        sprite_no = cellInt(DataStatus::getStatusData(language, group.status_id)[1]);
    }
    // The last group decides, and a last "-1,0" means none.
    const std::vector<std::string> groups = tables::splitCell(cell, '/');
    // Only status_id turns negative here; levels stored by earlier groups stay. The negative id
    // also lets the innate element join below.
    if (const int last = cellInt(tables::splitCell(groups.back(), ',')[0]); !cell.empty() && last < 0)
        status_id = last;

    // The shooter's innate element joins a shot of no status or of the same one.
    const tables::TextRow& innate = chara->chara_attack_data_record;
    const int innate_id = cellInt(innate[0]);
    if (!innate[0].empty() && shot_rules::validStatusId(innate_id) &&
        (status_id < 0 || status_id == innate_id)) {
        const auto id = static_cast<std::size_t>(innate_id);
        status_id = innate_id;
        // Adds to the level the row gave: row level 2 and innate level 1 make 3, and the time is
        // then set to 3 as well. A shot with a different status ignores the innate element.
        status_level[id] += cellInt(innate[1]);
        status_time[id] = static_cast<float>(status_level[id]);
        sprite_no = cellInt(DataStatus::getStatusData(language, innate_id)[1]);
    }
    // Status 19 is a fixed heal of the row's healing column.
    if (status_id == 19) {
        magic_heal = cellInt(attack_data_record[6]);
        magic_heal_min = magic_heal;
        magic_heal_max = magic_heal;
    }
}

// Needs direction_mode and the object's rotation to be set. An object without a rigid body gets
// neither velocity nor scatter.
void AttackShot::launch(float direction_speed_parm) {
    rd2 = gameObject().getComponent<engine::RigidBody2D>();
    engine::RigidBody2D* body = rd2.get();
    if (!body) return;
    const float speed = attack_move_speed + direction_speed_parm;
    const float radians = gameObject().rotation() * std::numbers::pi_v<float> / 180.0f;
    if (direction_mode == 2) {
        // Dropped from above: straight down whatever the facing.
        body->setVelocity({std::sin(radians) * speed, -std::cos(radians) * speed});
    } else {
        const engine::Vec2 right = gameObject().right();
        const float along = speed * static_cast<float>(direction);
        body->setVelocity({right.x * along, right.y * along});
    }

    sanpu_per = cellFloat(attack_data_record[22]);
    engine::Random& random = engine::Random::game();
    const float fps = DataConst::FPSpoint;
    if (!sanpuImpuls) {
        // The vertical spread is five times the sideways one: with sanpu at 2, a stays within 2
        // either way and 5 * b within 10, before the fps factor.
        const float a = random.rangeFloat(-sanpu, sanpu);
        const float b = random.rangeFloat(-sanpu, sanpu);
        body->addForce({a * fps, 5.0f * b * fps});
    } else {
        // The arrows of a volley fan out sideways and are thrown downward.
        const float c = random.rangeFloat(-sanpu, sanpu);
        const float e = random.rangeFloat(-sanpu, 0.0f);
        body->addImpulse({2.0f * c * fps, 2.0f * e * fps});
    }
}

// Reads column 24 of the current row, so attack_data_record must be loaded first. A row without a
// follow-up leaves these fields as they were.
void AttackShot::setNextAttackInfo() {
    const std::optional<tables::FollowUp> follow = tables::followUp(attack_data_record[24]);
    if (!follow) return;
    explosion_no = follow->explosion_no;
    explosion_huge = follow->explosion_huge;
    explosion_time = follow->explosion_time;
    explosion_power = follow->explosion_power;
    next_attack = follow->next_attack;
    next_attack_time_base = follow->next_attack_time_base;
    summon_mode = follow->summon_mode;
    // A weapon shot keeps just the follow-up's number and timing. For a spell, a number of 1 or
    // more also loads that spell's row, for its direction mode and shot count.
    if (isMagic && next_attack >= 1) {
        next_attack_data_record = DataMagic::getMagicData(chara->language_id, next_attack);
        next_direction_mode = cellInt(next_attack_data_record[25]);
        next_attack_num = cellInt(next_attack_data_record[27]);
    }
}

void AttackShot::describe(engine::TypeBuilder<AttackShot>& t) {
    // attakImage and sanpu are read by AttackStart and launch but assigned by neither, so their
    // values must be in place before a shot starts.
    t.field("attakImage", &AttackShot::attakImage)
        .field("barrierEffect", &AttackShot::barrierEffect)
        .field("damageEffect", &AttackShot::damageEffect)
        .field("explosion", &AttackShot::explosion)
        .field("attackShotBase", &AttackShot::attackShotBase)
        .field("sanpu", &AttackShot::sanpu)
        .field("damageBlinkTime", &AttackShot::damageBlinkTime)
        .field("attack_mode", &AttackShot::attack_mode);
}
