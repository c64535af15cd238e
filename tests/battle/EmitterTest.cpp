/*
 * Tests how the weapon emitter and the spell emitter are armed and how they turn a swing into
 * shots. attackStart loads an emitter from the fighter's sheet, setAttackMode(1, ...) opens a
 * swing, and the shots are made as the frames run; setAttackMode(0, ...) closes the swing and has
 * to come before the next one can spawn. The first tests drive bare components that were not
 * armed, the middle ones inspect shots through a shared swing helper, and the last ones go through
 * a party member's setAttack and call createShot directly to check the spoken line.
 */
#include "battle/Emitter.h"

#include <gtest/gtest.h>

#include "HitFixture.h"
#include "MemberFixture.h"
#include "ShotFixture.h"
#include "battle/Character.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "engine/testing/TestGame.h"
#include "tables/common/Cells.h"
#include "tables/equipment/DataWeapon.h"
#include "tables/rules/DataMagic.h"

namespace {

class EmitterTest : public ::testing::Test {
protected:
    engine::testing::TestGame game;
    engine::GameObject& fighter = game.game().createObject("Fighter");
};

// What both emitters must agree on: a fresh emitter is idle and faces right,
// a swing keeps what the actor handed it, and ending it re-arms the spawn.
template <typename Emitter>
void checkSwingCycle(Emitter& emitter) {
    EXPECT_EQ(emitter.getAttackMode(), 0);
    EXPECT_EQ(emitter.direction, 1);
    EXPECT_EQ(emitter.attack_dist_move, 1);
    EXPECT_EQ(emitter.next_attack_id, -1);
    EXPECT_FALSE(emitter.ATTACKED);

    emitter.setAttackMode(1, -1, 2.5f);
    EXPECT_EQ(emitter.getAttackMode(), 1);
    EXPECT_EQ(emitter.direction, -1);
    EXPECT_FLOAT_EQ(emitter.direction_speed, 2.5f);

    // The shots of the swing went out; another mode-1 call keeps the latch.
    emitter.ATTACKED = true;
    emitter.setAttackMode(1, 1, 0.0f);
    EXPECT_TRUE(emitter.ATTACKED);

    // Ending stores the direction and speed it is handed as well, so the direction becomes 0 here
    // and does not return to the 1 of a fresh emitter.
    emitter.setAttackMode(0, 0, 0.0f);
    EXPECT_EQ(emitter.getAttackMode(), 0);
    EXPECT_EQ(emitter.direction, 0);
    EXPECT_FLOAT_EQ(emitter.direction_speed, 0.0f);
    EXPECT_FALSE(emitter.ATTACKED);
}

TEST_F(EmitterTest, WeaponSwingKeepsModeFacingAndSpeedAndEndingClearsTheSpawnLatch) {
    Attack& attack = *fighter.addComponent<Attack>();
    EXPECT_TRUE(attack.weapon_data_record[0].empty());
    checkSwingCycle(attack);
}

TEST_F(EmitterTest, SpellCastKeepsModeFacingAndSpeedAndEndingClearsTheSpawnLatch) {
    Magic& magic = *fighter.addComponent<Magic>();
    EXPECT_TRUE(magic.magic_data_record[0].empty());
    EXPECT_TRUE(magic.attack_parm.empty());
    checkSwingCycle(magic);
}

}  // namespace

// --- arming, sprites and spawning, on a fighter with the shipped shot --------

namespace {

using shot_test::ShotTest;
using tables::cellInt;

class EmitterSpawnTest : public ShotTest {
protected:
    // The number goes onto the sheet first because attackStart picks the weapon up from there.
    void armWeapon(int weapon, float juku = 0.0f) {
        sheet->weapon = weapon;
        attack().attackStart(sheet, 0, DSYS, TO, {}, juku);
    }
    void armSpell(int spell, float juku = 0.0f, int side = 0) {
        sheet->magic = spell;
        magic().attackStart(sheet, side, DSYS, TO, {}, juku);
    }
    // Frames of one swing held in mode 1; the shots it made, in order.
    template <typename Emitter>
    std::vector<AttackShot*> swing(Emitter& emitter, int direction, int frames = 1) {
        // The new shots are the tail of shots() past the old count. This relies on creation order
        // and on the earlier shots outlasting the stepped frames. The emitter is left in mode 1,
        // so a caller that wants another swing must end this one itself.
        const std::size_t before = shots().size();
        emitter.setAttackMode(1, direction, 0.0f);
        game.step(frames);
        std::vector<AttackShot*> all = shots();
        return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
    }
    static std::vector<int> directions(const std::vector<AttackShot*>& made) {
        std::vector<int> out;
        for (const AttackShot* shot : made) out.push_back(shot->direction);
        return out;
    }
};

// Each of the three shots is doubled, with one turn inside each pair: d,-d then -d,d then d,-d.
// The turn is kept from pair to pair, and three turns leave the emitter facing -d.
TEST_F(EmitterSpawnTest, AMirroredSpellShootsToBothSidesAndAWeaponNever) {
    armSpell(26);  // a mirrored spell
    ASSERT_EQ(magic().direction_mode, 4);
    // Set after arming, because arming writes attack_num from the spell's record.
    magic().attack_num = 3;
    for (const int d : {1, -1}) {
        EXPECT_EQ(directions(swing(magic(), d)), (std::vector<int>{d, -d, -d, d, d, -d}));
        EXPECT_EQ(magic().direction, -d);
        magic().setAttackMode(0, 0, 0.0f);
        game.step();
    }

    armWeapon(9);
    // The mirrored mode is forced onto a weapon: two shots stay two, both facing the swing, where
    // a spell would make four.
    attack().direction_mode = 4;
    attack().attack_num = 2;
    EXPECT_EQ(directions(swing(attack(), -1)), (std::vector<int>{-1, -1}));
}

TEST_F(EmitterSpawnTest, AHeldSwingSpawnsOnceAndNoShotCountSpawnsNothing) {
    armWeapon(9);
    EXPECT_EQ(swing(attack(), 1, 30).size(), 1u);
    attack().setAttackMode(0, 0, 0.0f);
    game.step();
    EXPECT_EQ(swing(attack(), 1).size(), 1u);  // the next swing spawns again
    attack().setAttackMode(0, 0, 0.0f);
    game.step();
    // The swing before this was ended, so the latch is open and only the zero count can hold the
    // shots back.
    attack().attack_num = 0;
    EXPECT_TRUE(swing(attack(), 1).empty());
}

TEST_F(EmitterSpawnTest, TheEmitterShowsItsIdleOrSwingingSprite) {
    armWeapon(9);
    // One cell of the weapon's record indexes both sheets: idle and swinging differ in the sheet
    // name, not in the index.
    const int sprite = cellInt(DataWeapon::getWeaponData(0, 9)[1]);
    const engine::SpriteRenderer& renderer = *attack().gameObject().getComponent<engine::SpriteRenderer>();
    EXPECT_EQ(renderer.sprite, (engine::Sprite{"Item1", sprite}));
    swing(attack(), 1);
    EXPECT_EQ(renderer.sprite, (engine::Sprite{"Item2", sprite}));
    attack().setAttackMode(0, 0, 0.0f);
    game.step();
    EXPECT_EQ(renderer.sprite, (engine::Sprite{"Item1", sprite}));
}

TEST_F(EmitterSpawnTest, TheHeightFollowsTheSizesFromTheRestPlaceHoweverOftenItIsArmed) {
    // The offset works out as 0.2 per step between the item's size and sprite_size. With
    // sprite_size 2, size 1 gives -0.2, size 0 gives -0.4 and size 3 gives +0.2. It is taken from
    // the rest height, so a third arming must not add up to -0.6.
    const float rest = attack().gameObject().localPosition().y;
    sheet->sprite_size = 2;
    for (int i = 0; i < 3; ++i) {
        armWeapon(65);  // a size-1 weapon
        EXPECT_FLOAT_EQ(attack().gameObject().localPosition().y, rest - 0.2f)
            << "armed " << i + 1 << " times";
    }
    armWeapon(9);  // size 0
    EXPECT_FLOAT_EQ(attack().gameObject().localPosition().y, rest - 0.4f);

    const float spell_rest = magic().gameObject().localPosition().y;
    for (int i = 0; i < 3; ++i) {
        // Spells 30, 2, 30 in turn: the second pass must drop the +0.6 of the first, and the third
        // must bring it back just once.
        armSpell(i % 2 == 0 ? 30 : 2);  // spell changes between a size-3 and a size-0 spell
        const float expected = spell_rest - 0.4f + (i % 2 == 0 ? 0.6f : 0.0f);
        EXPECT_NEAR(magic().gameObject().localPosition().y, expected, 1e-5f) << "armed " << i + 1 << " times";
        EXPECT_FLOAT_EQ(magic().gameObject().position().z, 0.0f);
    }
}

TEST_F(EmitterSpawnTest, TheArrowVolleyShootsMoreArrowsWithProficiency) {
    // Cell 27 holds the shot count at proficiency 0. Arming with 100 first and 0 next shows that
    // the count restarts from the cell and keeps nothing of the 7 extra arrows.
    const int base = cellInt(DataMagic::getMagicData(0, 37)[27]);
    armSpell(37, 100.0f);
    EXPECT_EQ(magic().attack_num, base + 7);
    armSpell(37, 0.0f);
    EXPECT_EQ(magic().attack_num, base);
    armSpell(37, 16.0f);
    EXPECT_EQ(magic().attack_num, base + 2);
}

TEST_F(EmitterSpawnTest, HealsStartOnTheCasterAndDroppedShotsFourUnitsHigher) {
    // Frames of no game time: the shots stay where they were made.
    game.game().setTimeScale(0.0f);
    fighter->setPosition({1.0f, 1.55f, 0.0f});
    armSpell(8);  // a heal
    const std::vector<AttackShot*> heal = swing(magic(), 1);
    ASSERT_EQ(heal.size(), 1u);
    EXPECT_FLOAT_EQ(heal[0]->gameObject().position().x, 1.0f);
    EXPECT_FLOAT_EQ(heal[0]->gameObject().position().y, 1.55f);
    magic().setAttackMode(0, 0, 0.0f);
    game.step();

    armSpell(37);
    // Scripted zeros stand in for random draws, so the first arrow can be compared exactly with
    // the emitter's place.
    engine::Random::game().scriptFloats({0.0f, 0.0f, 0.0f, 0.0f});
    const engine::Vec3 emitter = magic().gameObject().position();
    for (const int d : {1, -1}) {
        const std::vector<AttackShot*> volley = swing(magic(), d);
        ASSERT_FALSE(volley.empty());
        EXPECT_FLOAT_EQ(volley[0]->gameObject().position().x, emitter.x);
        EXPECT_FLOAT_EQ(volley[0]->gameObject().position().y, emitter.y + 4.0f);
        // The arrow falls straight down whichever way the caster faces, so the same checks hold
        // for both directions.
        const engine::Vec2 v = volley[0]->gameObject().getComponent<engine::RigidBody2D>()->velocity();
        EXPECT_FLOAT_EQ(v.x, 0.0f);
        EXPECT_LT(v.y, 0.0f);
        magic().setAttackMode(0, 0, 0.0f);
        game.step();
    }
}

}  // namespace

// --- the party member's arming ------------------------------------------------

namespace {

class MemberEmitterTest : public member_test::MemberTest {};

TEST_F(MemberEmitterTest, APartyMemberArmsBothEmittersForItsOwnSheetAndReArmingKeepsTheirPlace) {
    hire({{0, "Rell"}});
    buildParty();
    Player& rell = member(0);
    Attack& weapon = *rell.attack;
    Magic& spell = *rell.magic;
    // The emitter points at the player's own sheet, not at a copy, so later changes to rell.chara
    // are visible through it.
    EXPECT_EQ(weapon.chara.get(), &rell.chara);
    EXPECT_EQ(spell.chara.get(), &rell.chara);
    EXPECT_EQ(weapon.mode, 0);
    EXPECT_EQ(weapon.weapon_data_record[0], "0");  // bare hands
    EXPECT_EQ(weapon.attack_num, 1);
    EXPECT_FLOAT_EQ(weapon.juku_var, rell.chara.attack_juku_var);
    EXPECT_FLOAT_EQ(spell.juku_var, rell.chara.magic_juku_var);
    EXPECT_TRUE(weapon.attackShotBase.valid());
    EXPECT_TRUE(weapon.attackImage);

    const float weapon_y = weapon.gameObject().localPosition().y;
    const float spell_y = spell.gameObject().localPosition().y;
    // buildParty has armed both emitters once already; three more rounds would show any height
    // offset that piles up.
    for (int i = 0; i < 3; ++i) rell.setAttack();
    EXPECT_FLOAT_EQ(weapon.gameObject().localPosition().y, weapon_y);
    EXPECT_FLOAT_EQ(spell.gameObject().localPosition().y, spell_y);
}

}  // namespace

// --- the incantation ------------------------------------------------------------

namespace {

class IncantationTest : public hit_test::HitTest {};

TEST_F(IncantationTest, APartyCasterSometimesSpeaksItsIncantationAndAnEnemyCasterNever) {
    begin();
    Player& rell = member(0);
    rell.chara.magic = 7;
    // Re-arming is needed after the spell number changes, so that the emitter holds spell 7 and
    // its line.
    rell.setAttack();
    Magic& spell = *rell.magic;
    const std::string line = "Rell\n" + DataMagic::getMagicData(0, 7)[29];

    // The chance is one whole-number draw per createShot: 1 stays silent, 0 speaks and sets the
    // balloon's life to 2 seconds.
    engine::Random::game().scriptInts({1});
    spell.createShot();
    EXPECT_EQ(stage->LeftCommentLog.find(line), std::string::npos);
    EXPECT_FLOAT_EQ(stage->left_commnet_life, 0.0f);

    engine::Random::game().scriptInts({0});
    spell.createShot();
    EXPECT_NE(stage->LeftCommentLog.find(line), std::string::npos);
    EXPECT_FLOAT_EQ(stage->left_commnet_life, 2.0f);

    // While the balloon is up no chance is drawn.
    const std::string log = stage->LeftCommentLog;
    // A 0 would make it speak, so the draw still waiting in the script afterwards proves that none
    // was taken. It is cleared below so that no later draw picks it up.
    engine::Random::game().scriptInts({0});
    spell.createShot();
    EXPECT_EQ(stage->LeftCommentLog, log);
    EXPECT_EQ(engine::Random::game().scriptedIntsLeft(), 1u);
    engine::Random::game().clearScript();

    // With the balloon's time at zero and a speaking draw queued, only the caster being an enemy
    // can explain the silence.
    stage->left_commnet_life = 0.0f;
    Enemy& caster = foe();
    caster.chara->magic = 7;
    caster.setAttack();
    engine::Random::game().scriptInts({0});
    caster.magic->createShot();
    EXPECT_EQ(stage->LeftCommentLog, log);
    EXPECT_FLOAT_EQ(stage->right_commnet_life, 0.0f);
    engine::Random::game().clearScript();
}

}  // namespace
