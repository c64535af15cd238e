/*
 * Arms a fighter's weapon and spell emitters from their table rows and turns each swing or cast
 * into shots. Arming stores the owner, reads the row, then sets the object's height; setAttackMode
 * opens or closes a swing, and update spawns the shots on the first frame that finds the mode at
 * 1, with ATTACKED as the latch against a second burst. The fields live in each class separately,
 * so the templates here reach them by name, and a field renamed in one class must be renamed in
 * both.
 */
#include "battle/Emitter.h"

#include <utility>

#include "battle/BattleStage.h"
#include "battle/AttackShot.h"
#include "battle/Character.h"
#include "battle/SheetRecords.h"
#include "battle/ShotRules.h"
#include "core/DataSystem.h"
#include "core/SpriteBanks.h"
#include "engine/Random.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "tables/common/Cells.h"
#include "tables/equipment/DataWeapon.h"
#include "tables/rules/DataMagic.h"
#include "tables/text/DataName.h"

using tables::cellInt;

namespace {

// The arrow-volley job technique shoots more arrows with proficiency.
constexpr int kArrowVolley = 37;

// Both emitters keep a swing's mode, facing and speed the same way.
template <typename Emitter>
void storeAttackMode(Emitter& emitter, int attack_mode_parm, int direction_parm, float direction_speed_parm) {
    // Only mode 0 resets the latch, so passing mode 1 again during a swing changes facing and
    // speed without firing a second burst.
    emitter.attack_mode = attack_mode_parm;
    emitter.direction = direction_parm;
    emitter.direction_speed = direction_speed_parm;
    // The next swing must spawn its shots again.
    if (attack_mode_parm == 0) emitter.ATTACKED = false;
}

template <typename Emitter>
void showSprite(Emitter& emitter, const engine::SpriteArray AttackImage::*bank) {
    engine::SpriteRenderer* renderer = emitter.MainSpriteRenderer.get();
    if (!renderer) return;
    // The bank is a pointer to a member of AttackImage, so one function serves the idle and the
    // swinging array. Without image data the sprite is cleared, not left as it was.
    const AttackImage* image = emitter.attackImage.get();
    renderer->sprite = image ? engine::spriteAt(image->*bank, emitter.sprite_id) : engine::Sprite{};
}

// The arming both emitters share once their row is in `row`.
template <typename Emitter>
void arm(Emitter& emitter, const tables::TextRow& row, float juku_var_parm) {
    emitter.sprite_id = cellInt(row[1]);
    emitter.MainSpriteRenderer = emitter.gameObject().template getComponent<engine::SpriteRenderer>();
    // Needs the sprite number and the renderer set just above.
    showSprite(emitter, &AttackImage::AttackSpriteArray1);
    emitter.direction_mode = cellInt(row[25]);
    emitter.attack_num = cellInt(row[27]);
    // placeBySize reads this size, so it has to run after arm.
    emitter.sprite_size = cellInt(row[28]);
    emitter.juku_var = juku_var_parm;
}

// Step 1 of the arming: who the emitter shoots for.
template <typename Emitter>
void keepOwner(Emitter& emitter, std::shared_ptr<Character> chara_parm, int mode_parm,
               const engine::Weak<DataSystem>& DSYS_parm, const engine::Weak<TempObject>& TO_parm,
               const engine::Weak<BattleStage>& GS_parm) {
    // The parameter is empty after this move, and so is the caller's; both attackStart methods
    // therefore read the member chara from here on.
    emitter.chara = std::move(chara_parm);
    emitter.mode = mode_parm;
    emitter.DSYS = DSYS_parm;
    emitter.TO = TO_parm;
    emitter.GS = GS_parm;
}

// The height of the fighter's and the item's sizes, from the emitter's rest
// place: arming again (each spell change) never moves it further.
template <typename Emitter>
void placeBySize(Emitter& emitter) {
    engine::GameObject& object = emitter.gameObject();
    if (!emitter.rest_taken) {
        emitter.rest_position = object.localPosition();
        emitter.rest_taken = true;
    }
    const int fighter_size = emitter.chara ? emitter.chara->sprite_size : 0;
    const float offset = shot_rules::emitterHeightOffset(fighter_size, emitter.sprite_size);
    // The offset is added to the rest place, not to the current one: with a rest y of 1 and an
    // offset of 0.5, a second arming gives 1.5 again, not 2.
    const engine::Vec3 rest = emitter.rest_position;
    object.setLocalPosition({rest.x, rest.y + offset, rest.z});
    // Depth is flattened in world space after the local move, so the emitter ends at z = 0
    // whatever depth its parent has.
    engine::Vec3 world = object.position();
    world.z = 0.0f;
    object.setPosition(world);
}

// The per-frame step both emitters share; `spawn` makes one repetition's shots.
template <typename Emitter, typename Spawn>
void swingStep(Emitter& emitter, Spawn spawn) {
    // Any mode but 1 counts as idle. A swing that is opened and closed between two updates fires
    // nothing.
    if (emitter.attack_mode != 1) {
        showSprite(emitter, &AttackImage::AttackSpriteArray1);
        emitter.ATTACKED = false;
        return;
    }
    showSprite(emitter, &AttackImage::AttackSpriteArray2);
    if (emitter.ATTACKED) return;
    emitter.ATTACKED = true;
    // All repetitions happen in this one frame; a count of 0 or less fires nothing, yet the swing
    // still counts as spent.
    for (int i = 0; i < emitter.attack_num; ++i) spawn();
}

// A copy of the shot template at the emitter, moved to `start` and set off.
template <typename Emitter>
void launchShot(Emitter& emitter, engine::Vec3 start, bool isMagic) {
    engine::GameObject& object = emitter.gameObject();
    const float rotation = object.rotation();
    engine::GameObject* copy =
        emitter.game().instantiate(emitter.attackShotBase, object.position(), rotation);
    if (!copy) return;
    copy->setPosition(start);
    copy->setRotation(rotation);
    if (AttackShot* shot = copy->getComponent<AttackShot>()) {
        shot->AttackStart(emitter.chara, emitter.mode, emitter.direction, emitter.direction_speed, isMagic,
                          emitter.TO, emitter.next_attack_id, emitter.juku_var);
    }
}

}  // namespace

void Attack::attackStart(std::shared_ptr<Character> chara_parm, int mode_parm,
                         const engine::Weak<DataSystem>& DSYS_parm, const engine::Weak<TempObject>& TO_parm,
                         const engine::Weak<BattleStage>& GS_parm, float juku_var_parm) {
    keepOwner(*this, std::move(chara_parm), mode_parm, DSYS_parm, TO_parm, GS_parm);
    weapon_data_record =
        chara ? DataWeapon::getWeaponData(chara->language_id, chara->weapon) : tables::TextRow{};
    arm(*this, weapon_data_record, juku_var_parm);
    placeBySize(*this);
}

void Magic::attackStart(std::shared_ptr<Character> chara_parm, int mode_parm,
                        const engine::Weak<DataSystem>& DSYS_parm, const engine::Weak<TempObject>& TO_parm,
                        const engine::Weak<BattleStage>& GS_parm, float juku_var_parm) {
    keepOwner(*this, std::move(chara_parm), mode_parm, DSYS_parm, TO_parm, GS_parm);
    const int language = DSYS ? DSYS->language_id : 0;
    magic_data_record = chara ? DataMagic::getMagicData(language, chara->magic) : tables::TextRow{};
    arm(*this, magic_data_record, juku_var_parm);
    attack_race = cellInt(magic_data_record[9]);
    // Proficiency 0 adds no arrow, 1 to 15 add one, and 31 adds three (31 / 15 = 2.07, rounded
    // up). It must follow arm, which resets attack_num from the row, so that arming again does not
    // pile up arrows.
    if (chara && chara->magic == kArrowVolley) attack_num += sheet_records::ceilInt(juku_var / 15.0f);
    placeBySize(*this);
}

void Attack::setAttackMode(int attack_mode_parm, int direction_parm, float direction_speed_parm) {
    storeAttackMode(*this, attack_mode_parm, direction_parm, direction_speed_parm);
}

void Magic::setAttackMode(int attack_mode_parm, int direction_parm, float direction_speed_parm) {
    storeAttackMode(*this, attack_mode_parm, direction_parm, direction_speed_parm);
}

void Attack::update(float /*dt*/) {
    swingStep(*this, [this] { createShot(); });
}

void Magic::update(float /*dt*/) {
    swingStep(*this, [this] {
        createShot();
        if (direction_mode == 4) {
            // Each repetition flips the facing once and leaves it flipped: facing 1 with two
            // repetitions shoots 1, -1, -1, 1. After an odd count it stays reversed until
            // setAttackMode stores a new one.
            direction = -direction;
            createShot();
        }
    });
}

void Attack::createShot() {
    engine::Vec3 start = gameObject().position();
    if (direction_mode == 2) start.y += 4.0f;
    launchShot(*this, start, false);
}

void Magic::createShot() {
    // This runs for each shot, not each cast, so a cast of several shots can draw several times
    // while the balloon is free.
    if (BattleStage* stage = GS.get(); stage && chara) {
        // One chance in five of the incantation while the party's balloon is free.
        // An enemy caster draws the same chance against its own balloon and stays silent.
        engine::Random& random = engine::Random::game();
        if (mode == 0) {
            if (stage->left_commnet_life <= 0.0f && random.rangeInclusive(0, 4) == 0)
                stage->setComment(chara->chara_name + DataName::KAIGYOU + magic_data_record[29], 1, 2.0f);
        } else if (stage->right_commnet_life <= 0.0f) {
            // The result is unused, but the draw still advances the shared generator; without it
            // later draws would come out differently.
            random.rangeInclusive(0, 4);
        }
    }
    engine::Vec3 start = gameObject().position();
    if (attack_race == 2 || attack_race == 3) {
        // Heals and barriers start on the caster itself.
        const engine::GameObject* caster = chara ? chara->fighter_object.get() : nullptr;
        // With no owner or no linked object, the parent stands in, since the emitter sits on a
        // child of the fighter.
        if (!caster) caster = gameObject().parent();
        if (caster) {
            // Only x and y are taken, so the shot keeps the emitter's depth. The rise for
            // direction mode 2 is still added on top.
            start.x = caster->position().x;
            start.y = caster->position().y;
        }
    }
    if (direction_mode == 2) start.y += 4.0f;
    launchShot(*this, start, true);
}
