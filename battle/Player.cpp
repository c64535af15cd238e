/*
 * Builds a party member's fighter from its roster record and holds the aiming, facing and drawing
 * helpers the frame and event code call. startPlayer comes first: it looks up the shared objects,
 * copies the record into chara, reads the table rows chara's ids select, and then hands the sheet
 * to the weapon and spell emitters. After that setTarget picks an enemy, setDirection compares
 * positions and changeDirection turns the object under a time lock. The side faced is kept as the
 * sign of the object's local x scale, which facing() reads back for each swing and cast.
 */
#include "battle/Player.h"

#include <cmath>
#include <memory>

#include "battle/BattleStage.h"
#include "battle/Bar.h"
#include "battle/Emitter.h"
#include "battle/Enemy.h"
#include "core/CharacterObject.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/DataSystem.h"
#include "core/SpriteBanks.h"
#include "core/TempObject.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Physics2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Widgets.h"
#include "tables/common/Cells.h"
#include "tables/equipment/DataArmor.h"
#include "tables/equipment/DataHead.h"
#include "tables/equipment/DataItems.h"
#include "tables/equipment/DataLeg.h"
#include "tables/equipment/DataWeapon.h"
#include "tables/rules/DataJob.h"
#include "tables/rules/DataMagic.h"

namespace {

constexpr int kHero = 0;

}  // namespace

void Player::startPlayer(int p_player_id, int status_mode_parm) {
    status_mode = status_mode_parm;
    // The template's root is hidden so that roster holders never run; a fighter is shown.
    if (status_mode == 0) gameObject().setActive(true);

    engine::Game& world = game();
    DSYS = world.find<DataSystem>();
    DO = world.find<DataObject>();
    DS = world.find<DataSave>();
    CO = world.find<CharacterObject>();
    TO = world.find<TempObject>();
    CS = CharacterSave{};
    MainSpriteRenderer = gameObject().getComponent<engine::SpriteRenderer>();
    GS = world.find<BattleStage>();
    RD2 = gameObject().getComponent<engine::RigidBody2D>();
    BC2 = gameObject().getComponent<engine::BoxCollider2D>();

    // Without a CharacterObject the sheet is filled from whatever chara_save already holds.
    if (CO) chara_save = CO->getCharacterSave(p_player_id);
    CS.setCharaData(chara, chara_save);
    // After the copy: a free slot's record need not carry its own id.
    chara.mode = 0;
    chara.player_id = p_player_id;
    chara.fighter_object = &gameObject();
    chara.language_id = DSYS ? DSYS->language_id : 0;
    // The hero leads itself, so code that reads LeaderPlayer needs no special case for it.
    if (p_player_id == kHero) {
        LeaderPlayer = this;
        isLeader = true;
        defeatTimeBase = 0.7f;
    }

    const int language = chara.language_id;
    setAttackRecord();
    armor_data_record = DataArmor::getArmorData(language, chara.armor);
    item_data_record = DataItems::getItemData(language, chara.item);
    head_data_record = DataHead::getHeadData(language, chara.head);
    leg_data_record = DataLeg::getLegData(language, chara.leg);
    job_data_record = DataJob::getJobData(language, chara.job_id);
    job_code = job_data_record[6];
    player_sprite = tables::cellInt(job_data_record[1]);
    showSprite(1, player_sprite);

    if (!TO) {
        // A member made outside the normal flow still has a live state to count with.
        TempObject* fresh = world.createObject("TempObject").addComponent<TempObject>();
        fresh->area_no = 0;
        TO = fresh;
    }

    // Needs the ids copied above and comes before setAttack, which passes values of the sheet on
    // to the emitters.
    chara.setStatus(DO.get());
    setAttack();
    // A record without HP starts past the dying phase: both flags are set at once, so there is no
    // fall message and defeat_num does not rise.
    if (chara.HP < 1) {
        isDefeat = true;
        isDeath = true;
        showEmitter(attack.get(), false);
        setDeathImage();
    }
    if (Bar* bar = HPBar.get()) {
        bar->max_point = static_cast<float>(chara.MAX_HP);
        bar->point = static_cast<float>(chara.HP);
    }
    setTarget();
}

// Must run again after chara.weapon or chara.magic changes; otherwise swingAndCast would go on
// checking and charging the old spell's MP cost.
void Player::setAttackRecord() {
    weapon_data_record = DataWeapon::getWeaponData(chara.language_id, chara.weapon);
    magic_data_record = DataMagic::getMagicData(chara.language_id, chara.magic);
    magic_need_mp = tables::cellInt(magic_data_record[10]);
}

void Player::setAttack() {
    setAttackRecord();
    bindEmitters();
    showEmitter(attack.get(), false);
    showEmitter(magic.get(), false);
    // The sheet lives as long as the scene, which outlives every shot in it,
    // so the emitters' share does not own it.
    const std::shared_ptr<Character> sheet(std::shared_ptr<Character>(), &chara);
    if (Attack* weapon = attack.get()) weapon->attackStart(sheet, 0, DSYS, TO, GS, chara.attack_juku_var);
    if (Magic* spell = magic.get()) spell->attackStart(sheet, 0, DSYS, TO, GS, chara.magic_juku_var);
}

// Names must match exactly. A reference without a matching child keeps its old value, and of two
// children with the same name the later one wins.
void Player::bindEmitters() {
    for (std::size_t i = 0; i < gameObject().childCount(); ++i) {
        engine::GameObject* child = gameObject().child(i);
        if (child->name() == "Attack") {
            attack = child->getComponent<Attack>();
        } else if (child->name() == "Magic") {
            magic = child->getComponent<Magic>();
        }
    }
}

void Player::setDeathImage() {
    if (engine::SpriteRenderer* picture = MainSpriteRenderer.get(); picture && charaImage) {
        picture->sprite = engine::spriteAt(charaImage->PlayerSpriteArray6, 0);
    }
    // The dying flash may have stopped on a hidden picture, so the alpha is restored here.
    setSpriteAlpha(1.0f);
    setUpright();
}

void Player::setTarget() {
    target_mode = DO && DO->isAUTO_MODE == 3 ? 3 : 1;
    // Enemies are root objects of the stage's scene, taken in the scene's order.
    const engine::Scene* scene = gameObject().scene();
    if (!scene) return;
    const float own_x = gameObject().localPosition().x;
    bool chosen = false;  // a distance of exactly 0 is a choice too
    float best = 0.0f;
    for (std::size_t i = 0; i < scene->rootCount(); ++i) {
        const engine::GameObject* root = scene->root(i);
        if (!root->alive() || !root->activeInHierarchy()) continue;
        Enemy* enemy = root->getComponent<Enemy>();
        // An enemy can still stand in the scene with its HP used up; it must not be chosen again.
        if (!enemy || !enemy->enabled() || enemy->chara->HP < 1) continue;
        if (target_mode == 3) {
            // The loop does not stop at the first boss, so with several the last in scene order is
            // taken.
            if (enemy->isBoss) target = enemy;
            continue;
        }
        const float distance = std::fabs(own_x - root->localPosition().x);
        // Strictly nearer wins, so a tie keeps the earlier root: from x 2, enemies at 5, -1 and 3
        // lie 3, 3 and 1 away; the first is taken, the second ignored, the third replaces it.
        if (!chosen || best > distance) {
            target = enemy;
            best = distance;
            chosen = true;
        }
    }
}

void Player::setDirection() {
    const int mode = DO ? DO->isAUTO_MODE : 0;
    if (mode != 2 && mode != 3) return;
    const Enemy* aim = target.get();
    // In mode 3 a target that is no boss is ignored and the member heads for the goal side
    // instead.
    const bool aiming = aim && target_mode != 0 && (mode == 2 || aim->isBoss);
    float toward = 0.0f;
    if (aiming) {
        toward = aim->gameObject().position().x;
    } else if (const BattleStage* stage = GS.get()) {
        toward = stage->base_end_limit_position;
    } else {
        return;
    }
    const float own_x = gameObject().position().x;
    // Turns only when the aim lies behind; at an equal x nothing happens and the turn lock is not
    // started.
    if (facing() < 0 && toward > own_x) {
        changeDirection(1);
    } else if (facing() > 0 && toward < own_x) {
        changeDirection(-1);
    }
}

void Player::changeDirection(int direction) {
    if (chara.directionTime > 0.0f) return;
    gameObject().setLocalScale({static_cast<float>(direction), 1.0f, 1.0f});
    // Compared with the old move_mode, so this must precede the change below. The call movement
    // makes each frame passes move_mode itself and therefore never starts the lock.
    if (direction != move_mode) chara.directionTime = chara.getDirectionTimeBase();
    const int mode = DO ? DO->isAUTO_MODE : 0;
    if (mode == 2 || mode == 3) {
        move_mode = direction;
        // The party walks the leader's way. If a follower turns to -1 while the hero's move_mode
        // is 1, it faces -1 until its lock ends, but its move_mode is 1 again at once.
        if (LeaderPlayer) move_mode = LeaderPlayer->move_mode;
    }
}

void Player::showSprite(int bank, int index) {
    engine::SpriteRenderer* picture = MainSpriteRenderer.get();
    const CharacterImage* banks = charaImage.get();
    if (!picture || !banks) return;
    const engine::SpriteArray* sprites = nullptr;
    switch (bank) {
        case 1:
            sprites = &banks->PlayerSpriteArray1;
            break;
        case 2:
            sprites = &banks->PlayerSpriteArray2;
            break;
        case 4:
            sprites = &banks->PlayerSpriteArray4;
            break;
        case 5:
            sprites = &banks->PlayerSpriteArray5;
            break;
        case 6:
            sprites = &banks->PlayerSpriteArray6;
            break;
        default:
            // A bank without a case, 3 among them, leaves the picture as it was.
            return;
    }
    picture->sprite = engine::spriteAt(*sprites, index);
}

void Player::setSpriteAlpha(float alpha) {
    if (engine::SpriteRenderer* picture = MainSpriteRenderer.get())
        picture->color = {1.0f, 1.0f, 1.0f, alpha};
}

void Player::setUpright() {
    if (engine::RigidBody2D* body = RD2.get()) {
        body->setRotation(0.0f);
    } else {
        gameObject().setRotation(0.0f);
    }
}

void Player::showEmitter(engine::Component* emitter, bool shown) {
    if (emitter) emitter->gameObject().setActive(shown);
}

int Player::partyJobCount(int job_id) const {
    const TempObject* live = TO.get();
    if (!live) return 0;
    const auto it = live->party_jobs_list.find(job_id);
    return it == live->party_jobs_list.end() ? 0 : it->second;
}

// A scale of exactly 0 counts as facing right.
int Player::facing() const { return gameObject().localScale().x < 0.0f ? -1 : 1; }
