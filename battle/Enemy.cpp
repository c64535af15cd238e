/*
 * Builds an enemy from its table row and makes its choices: whom to go for, which way to walk, and
 * whether to swing or cast. startEnemy comes first; it finds the scene links, fills and levels the
 * sheet, sets HP and MP, and only then arms the child emitters and draws a target. Later,
 * endAttack and endMagic close a swing, show the pose that follows it and draw the next behaviour.
 * The emitters hold the same sheet object, so a change made to it here is seen by them too.
 */
#include "battle/Enemy.h"

#include "battle/BattleStage.h"
#include "battle/Bar.h"
#include "battle/Effect.h"
#include "battle/Emitter.h"
#include "battle/Player.h"
#include "battle/SheetRecords.h"
#include "core/DataConst.h"
#include "core/DataObject.h"
#include "core/DataSystem.h"
#include "core/SpriteBanks.h"
#include "core/TempObject.h"
#include "engine/Random.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Physics2D.h"
#include "engine/scene/Widgets.h"
#include "tables/common/Cells.h"
#include "tables/enemies/DataEnemy.h"
#include "tables/enemies/EnemyBody.h"
#include "tables/enemies/EnemyGrowth.h"
#include "tables/equipment/DataWeapon.h"
#include "tables/rules/DataMagic.h"

int difficultyLevel(int game_level, bool last_stage_boss) {
    struct Range {
        int min;
        int max;
    };
    // Indexed directly by game_level; the first entry only fills place 0.
    static constexpr Range kLevels[] = {{0, 0},   {2, 3},   {4, 8},    {9, 18},
                                        {19, 40}, {41, 80}, {81, 160}, {161, 300}};
    if (game_level < 1 || game_level > 7) return 0;
    const Range range = kLevels[game_level];
    // The plain draw stops below the top: at game_level 4 a last-stage boss gets 40, any other
    // enemy 19 to 39.
    return last_stage_boss ? range.max : engine::Random::game().range(range.min, range.max);
}

Enemy::Enemy() = default;

void Enemy::startEnemy(int enemy_no, int enemy_level_parm) {
    engine::Game& world = game();
    Character& sheet = *chara;

    // Links.
    DSYS = world.find<DataSystem>();
    const int language = DSYS ? DSYS->language_id : 0;
    sheet.language_id = language;
    // The spell emitter reads this link to start heals and barriers on the caster.
    sheet.fighter_object = &gameObject();
    enemy_data_record = DataEnemy::getEnemyData(language, enemy_no);
    const tables::TextRow& row = enemy_data_record;
    sheet.enemy_no = enemy_no;
    DO = world.find<DataObject>();
    TO = world.find<TempObject>();
    RD2 = gameObject().getComponent<engine::RigidBody2D>();
    BC2 = gameObject().getComponent<engine::BoxCollider2D>();
    GS = world.find<BattleStage>();

    // The sheet from the row.
    sheet.mode = 2;
    sheet.move_set = 0;
    sheet.move_type = tables::cellInt(row[24]);
    sheet.weapon = tables::cellInt(row[21]);
    sheet.magic = tables::cellInt(row[22]);
    weapon_data_record = DataWeapon::getWeaponData(language, sheet.weapon);
    magic_data_record = DataMagic::getMagicData(language, sheet.magic);
    magic_need_mp = tables::cellInt(magic_data_record[10]);
    sheet.player_id = tables::cellInt(row[0]);
    sheet.sprite_id = tables::cellInt(row[1]);
    sheet.sprite_size = tables::cellInt(row[2]);
    sheet.chara_name = row[3];
    sheet.AGE = tables::cellInt(row[6]);
    sheet.SEX = tables::cellInt(row[7]);
    sheet.job_id = 0;
    sheet.race_id = tables::cellInt(row[8]);
    sheet.LEVEL = tables::cellInt(row[9]);
    int* const stats[] = {&sheet.STR, &sheet.VIT, &sheet.DEX, &sheet.AGI, &sheet.MAG,
                          &sheet.INT, &sheet.FAI, &sheet.HLT, &sheet.LUC};
    // Columns 10 to 18 follow the order of the array, STR from 10 up to LUC from 18, so reordering
    // the array would swap attributes.
    for (std::size_t k = 0; k < std::size(stats); ++k) *stats[k] = tables::cellInt(row[10 + k]);

    // Level: the difficulty's, unless the stage forces one.
    if (TO) enemy_level += difficultyLevel(TO->game_level, isBoss && isLASTSTAGE);
    // The line above adds to the level already held, so a second start would stack levels. A
    // forced level replaces the sum: a draw of 6 with a parameter of 5 gives 5.
    if (enemy_level_parm >= 1) enemy_level = enemy_level_parm;

    // Rewards and scaling; the grown figures are summed in 64 bits and held in range.
    const tables::EnemyGrowth grown = tables::growEnemy(row, enemy_level);
    exp = grown.exp;
    gold = grown.gold;
    if (enemy_level >= 1) {
        enemyLevelUp();
        sheet.chara_name = grown.name;
    }

    // showPose uses both this number and the renderer, so they are set before it is called.
    enemy_sprite = sheet.sprite_id;
    MainSpriteRenderer = gameObject().getComponent<engine::SpriteRenderer>();
    showPose(1);
    enemy_distance = tables::cellFloat(row[23]);

    // Runs after the level-up, so that it sees the grown attributes, and before the HP and MP
    // lines, so that the grown maximums are the ones that stay in the sheet.
    sheet.setStatus(DO.get());
    enemy_class_data_record = DataEnemy::getEnemyClassData(sheet.language_id, sheet.race_id);
    sheet.MAX_HP = grown.max_hp;
    sheet.HP = sheet.MAX_HP;
    sheet.MAX_MP = grown.max_mp;
    sheet.MP = sheet.MAX_MP;
    if (Bar* bar = HPBar.get()) {
        bar->max_point = static_cast<float>(sheet.MAX_HP);
        bar->point = static_cast<float>(sheet.HP);
    }

    // An enemy missing from the table carries nothing.
    if (!row[28].empty()) {
        const sheet_records::NumberValue carried = sheet_records::numberValue(row[28]);
        // Without a carried item both fields keep -1, which dropTreasure takes as nothing carried.
        have_item_race = carried.number;
        have_item_no = carried.value;
    }

    sheet.isAttack = true;
    sheet.isMagic = true;

    const tables::EnemyBody body = tables::enemyBody(sheet.sprite_size);
    if (engine::BoxCollider2D* box = BC2.get()) box->setSize({body.width, body.height});
    up_impact = body.lift;
    up_base = body.hover_divisor;

    // Goes last because arming needs the weapon, spell, size and links, and setTarget needs the
    // slot data and the live party.
    setAttack();
    setTarget();
}

void Enemy::enemyLevelUp() {
    // Level 0 keeps the row's values. At level 3 a base of 4 becomes 3 x (4 + 1) = 15; a second
    // call would grow the grown values again.
    if (enemy_level < 1) return;
    Character& sheet = *chara;
    for (int* stat : {&sheet.STR, &sheet.VIT, &sheet.DEX, &sheet.AGI, &sheet.MAG, &sheet.INT, &sheet.FAI,
                      &sheet.HLT, &sheet.LUC}) {
        *stat = tables::grownAttribute(*stat, enemy_level);
    }
}

void Enemy::setAttack() {
    engine::GameObject& self = gameObject();
    // Children are matched by exact name, in any order. A template without one of them leaves that
    // link empty, which closeSwing accepts.
    for (std::size_t k = 0; k < self.childCount(); ++k) {
        engine::GameObject& child = *self.child(k);
        // Armed with the enemy's own share of its sheet, on the enemy side (1).
        if (child.name() == "Attack") {
            attack = child.getComponent<Attack>();
            if (Attack* weapon = attack.get()) weapon->attackStart(chara, 1, DSYS, TO, GS, juku_var);
            child.setActive(false);
        } else if (child.name() == "Magic") {
            magic = child.getComponent<Magic>();
            if (Magic* spell = magic.get()) spell->attackStart(chara, 1, DSYS, TO, GS, juku_var);
            child.setActive(false);
        }
    }
}

namespace {

// The party slot a draw of 0..99 aims at.
std::size_t slotOfDraw(int r) {
    // The tests must run from high to low. 40 to 99 are 60 draws, 20 to 39 are 20, 5 to 19 are 15,
    // and 0 to 4 are 5.
    if (r >= 40) return 0;
    if (r >= 20) return 1;
    if (r >= 5) return 2;
    return 3;
}

}  // namespace

void Enemy::setTarget() {
    // Only the id is cleared here; target keeps the earlier member until aim finds a living one.
    target_player_id = -1;
    const int r = engine::Random::game().rangeInclusive(0, 99);
    const DataObject* slot_state = DO.get();
    TempObject* live = TO.get();
    if (!slot_state || !live || slot_state->Party_List.empty()) return;
    const std::vector<int>& party = slot_state->Party_List;

    // Roster ids come from saves: anything outside the roster counts as an empty slot.
    const auto aim = [&](int roster_id) {
        target_player_id = roster_id;
        Player* member = roster_id >= 0 && roster_id < DataConst::max_player_num
                             ? live->players[static_cast<std::size_t>(roster_id)].get()
                             : nullptr;
        if (!member || member->isDefeat) {
            target_player_id = -1;
            return;
        }
        target = member;
    };
    const std::size_t slot = slotOfDraw(r);
    // A slot past the party's end counts as empty: with two members a draw of 10 means slot 2, so
    // aim gets -1 and the old target stays.
    aim(slot < party.size() ? party[slot] : -1);
    if (slot == 3) {
        // Each living member replaces the one before, so in a party of 4, 7 and 9 with 9 fallen
        // the target ends as 7.
        for (const int roster_id : party) aim(roster_id);
    }
}

void Enemy::setDirection() {
    const Character& sheet = *chara;
    const Player* aim = target.get();
    if (sheet.directionTime > 0.0f || !aim) return;
    const float x_e = gameObject().position().x;
    const float x_t = aim->gameObject().position().x;
    const float d = enemy_distance;
    // The sign of the x scale is the facing, positive toward larger x. The first two cases turn to
    // a target behind at any distance; the last two walk on only while it is farther than d. At x
    // 0, facing right with d = 1, a target at 3 gives 1, at -2 gives -1, and at 0.5 changes
    // nothing.
    const float s = gameObject().localScale().x;
    int turn = 0;
    if (s < 0.0f && x_t > x_e) {
        turn = 1;
    } else if (s > 0.0f && x_t < x_e) {
        turn = -1;
    } else if (s > 0.0f && x_t - d > x_e) {
        turn = 1;
    } else if (s < 0.0f && x_t + d < x_e) {
        turn = -1;
    }
    if (turn == 0) return;
    move_mode = turn;
    // The lock starts only when a direction was chosen; a turn of 0 leaves both move_mode and the
    // timer alone.
    chara->directionTime = sheet.getDirectionTimeBase();
}

void Enemy::changeDirection(int direction) {
    // setDirection reads this scale back as the facing, so the value should be -1 or 1; at 0 none
    // of its cases would match.
    gameObject().setLocalScale({static_cast<float>(direction), 1.0f, 1.0f});
}

void Enemy::setAI() {
    Character& sheet = *chara;
    engine::Random& random = engine::Random::game();
    // Each mode starts with one chance in three. When the lean below applies, the spell's share
    // rises to 1/3 + 2/3 x 1/3 = 5/9. Mode 0 enters neither branch, so both flags keep their
    // earlier values.
    sheet.ope_mode = random.rangeInclusive(0, 2);
    // Leans toward the spell; the condition is the game's own and only biases the choice.
    if (sheet.magic > magic_need_mp && random.rangeInclusive(0, 2) == 0) sheet.ope_mode = 2;
    if (sheet.ope_mode == 1) {
        sheet.isAttack = true;
        sheet.isMagic = false;
    } else if (sheet.ope_mode == 2) {
        if (sheet.magic != 0 && sheet.MP >= magic_need_mp) {
            sheet.isAttack = false;
            sheet.isMagic = true;
        } else {
            // No spell to pay for: close in and fight with the weapon.
            sheet.isAttack = true;
            sheet.isMagic = false;
            // This replaces the distance read from the row, and setDirection then uses it as the
            // stopping distance.
            enemy_distance = 1.0f;
        }
    }
}

namespace {

// A swing or cast closes the same way for both emitters: the charge starts
// again and the emitter idles.
template <typename Emitter>
void closeSwing(Emitter* emitter, float& charge, bool& running, float& after) {
    charge = 0.0f;
    // Mode 0 also resets the emitter's latch, without which the next swing would spawn no shots.
    // The timers are reset even if the emitter is gone.
    if (emitter) emitter->setAttackMode(0, 0, 0.0f);
    running = false;
    after = 0.0f;
}

}  // namespace

void Enemy::endAttack() {
    Character& sheet = *chara;
    closeSwing(attack.get(), sheet.attack_speed, sheet.onAttack, sheet.attack_speed_after);
    afterSwing();
}

void Enemy::endMagic() {
    Character& sheet = *chara;
    closeSwing(magic.get(), sheet.magic_speed, sheet.onMagic, sheet.magic_speed_after);
    afterSwing();
}

void Enemy::afterSwing() {
    showPose(2);
    player_sprite_state = 4;
    setAI();
}

void Enemy::setDestroy() { game().destroy(gameObject()); }

void Enemy::showPose(int bank) {
    engine::SpriteRenderer* picture = MainSpriteRenderer.get();
    const CharacterImage* images = charaImage.get();
    if (!picture || !images) return;
    // Any bank other than 1 or 2 shows the third array.
    const std::vector<engine::Sprite>& sprites = bank == 1   ? images->PlayerSpriteArray1
                                                 : bank == 2 ? images->PlayerSpriteArray2
                                                             : images->PlayerSpriteArray3;
    picture->sprite = engine::spriteAt(sprites, enemy_sprite);
}
