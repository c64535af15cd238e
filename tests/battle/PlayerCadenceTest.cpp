/*
 * Follows one member's weapon swings and spell casts frame by frame at 1/30 s. Stepping the game
 * raises a charge in the Character; when it reaches its base time the emitter goes to mode 1, and
 * a second, shorter time ends the action. The constructor fixes those times and clears the
 * charges, then a test sets mana, spell, status or a part charge and steps up to the moment it
 * wants to see.
 */
#include "MemberFixture.h"
#include "battle/Emitter.h"
#include "core/SpriteBanks.h"

namespace {

using member_test::MemberTest;
using member_test::Recruit;

// Swings and casts on their charges: a Magician of job level 3 standing in
// battle, with fixed charge and swing times.
class PlayerCadenceTest : public MemberTest {
protected:
    // The sheet is changed after buildParty and one step, because the member does not exist
    // earlier and that step may already have added to its charges.
    PlayerCadenceTest() {
        hire({{0, "Rell", 2, 3}});
        buildParty();
        game.step();
        Character& c = hero().chara;
        c.attack_speed_base = 0.5f;
        c.attacked_speed_base = 0.3f;
        c.magic_speed_base = 0.8f;
        c.magiced_speed_base = 0.2f;
        c.attack_speed = 0.0f;
        c.magic_speed = 0.0f;
        c.isAttack = true;
        c.isMagic = false;
    }
    Player& hero() { return member(0); }
    Attack& weapon() { return *hero().attack; }
    Magic& spell() { return *hero().magic; }
    // Steps until the weapon emitter is swinging; false after `seconds`.
    bool swingWithin(float seconds) {
        // Looks after every single frame, so the caller gets control back on the frame the swing
        // begins, with its after-time still to run.
        for (float t = 0.0f; t < seconds; t += 1.0f / 30.0f) {
            game.step();
            if (weapon().getAttackMode() == 1) return true;
        }
        return false;
    }
};

TEST_F(PlayerCadenceTest, ASwingStartsOnAFullChargeAndEndsInTheAfterSwingPose) {
    // The loop runs 14 frames here, about 0.467 s of charge and short of the 0.5 needed. The few
    // frames of the next call cross that mark.
    EXPECT_FALSE(swingWithin(0.45f));
    ASSERT_TRUE(swingWithin(0.1f));
    EXPECT_TRUE(hero().chara.onAttack);
    EXPECT_EQ(hero().chara.attack_speed, 0.0f);
    EXPECT_TRUE(hero().gameObject().findChild("Attack")->activeSelf());
    EXPECT_EQ(weapon().direction, 1);
    const auto& banks = *hero().charaImage;
    EXPECT_EQ(sprite(hero()), engine::spriteAt(banks.PlayerSpriteArray5, hero().player_sprite));
    game.advance(0.25f);
    EXPECT_TRUE(hero().chara.onAttack);
    for (int frame = 0; frame < 5 && hero().chara.onAttack; ++frame) game.step();
    EXPECT_FALSE(hero().chara.onAttack);
    EXPECT_EQ(weapon().getAttackMode(), 0);
    EXPECT_EQ(hero().player_sprite_state, 4);
    EXPECT_EQ(sprite(hero()), engine::spriteAt(banks.PlayerSpriteArray4, hero().player_sprite));
}

TEST_F(PlayerCadenceTest, WithTooLittleManaTheWeaponSwingsOnlyWhileTheSpellChargeIsNought) {
    Character& c = hero().chara;
    c.magic = 2;
    hero().setAttack();
    c.isMagic = true;
    c.MP = 0;
    EXPECT_TRUE(swingWithin(0.6f)) << "a spell charge of exactly 0 lets the weapon swing";

    game.advance(0.4f);    // the swing ends
    // Any spell charge left over blocks the weapon while mana is short. Even the weapon's own
    // charge stays at 0 for the whole second.
    c.magic_speed = 0.3f;  // kept by a switch
    c.attack_speed = 0.0f;
    EXPECT_FALSE(swingWithin(1.0f));
    EXPECT_EQ(c.attack_speed, 0.0f);
}

TEST_F(PlayerCadenceTest, WhileASpellCanBeCastASwingThatStartsEndsInTheSameFrame) {
    Character& c = hero().chara;
    c.magic = 2;
    hero().setAttack();
    c.isMagic = true;
    c.MP = 30;
    // One frame adds about 0.033, so 0.49 crosses 0.5 in the very next step. The swing is begun
    // and ended there, which uses up the charge.
    c.attack_speed = 0.49f;
    game.step();
    EXPECT_FALSE(c.onAttack);
    EXPECT_EQ(weapon().getAttackMode(), 0);
    EXPECT_EQ(c.attack_speed, 0.0f);
    EXPECT_GT(c.magic_speed, 0.0f);
}

TEST_F(PlayerCadenceTest, ACastPaysItsManaNeverBelowNoughtAndEndsHidingTheSpell) {
    Character& c = hero().chara;
    c.isAttack = false;
    c.magic = 3;
    hero().setAttack();
    c.isMagic = true;
    c.MP = 5;
    // 0.85 s just passes the 0.8 s charge, and the later 0.25 s passes the 0.2 s the cast lasts.
    game.advance(0.85f);
    ASSERT_TRUE(c.onMagic);
    EXPECT_EQ(spell().getAttackMode(), 1);
    EXPECT_EQ(c.MP, 0);
    EXPECT_TRUE(hero().gameObject().findChild("Magic")->activeSelf());
    game.advance(0.25f);
    EXPECT_FALSE(c.onMagic);
    EXPECT_EQ(spell().getAttackMode(), 0);
    EXPECT_FALSE(hero().gameObject().findChild("Magic")->activeSelf());
    EXPECT_EQ(c.magic_speed, 0.0f);
}

TEST_F(PlayerCadenceTest, ParalysisFreezesTheChargesAndARunningSwingEndsWhenItIsOver) {
    Character& c = hero().chara;
    c.status_level[2] = 5;
    c.status_time[2] = 1.0f;
    c.attack_speed = 0.2f;
    game.advance(0.5f);
    EXPECT_FLOAT_EQ(c.attack_speed, 0.2f);
    EXPECT_EQ(weapon().getAttackMode(), 0);
    game.advance(0.6f);  // the paralysis is over
    // The charge resumes from the 0.2 it was frozen at, so the missing 0.3 fits within 0.4 s.
    ASSERT_TRUE(swingWithin(0.4f));

    c.status_level[2] = 5;
    c.status_time[2] = 1.0f;
    game.advance(0.6f);
    EXPECT_TRUE(c.onAttack) << "paralysed, the swing does not end";
    // The swing's clock keeps running under paralysis, well past its 0.3 s; just the ending is
    // held back until the status expires.
    EXPECT_GT(c.attack_speed_after, 0.5f);
    game.advance(0.5f);
    EXPECT_FALSE(c.onAttack);
}

}  // namespace
