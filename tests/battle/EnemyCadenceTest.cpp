#include "StageFixture.h"
#include "core/SpriteBanks.h"

namespace battle_stage {
namespace {

constexpr int kSlime = 0;
constexpr int kCentaur = 86;       // no spell, keep-away 0.7
constexpr int kLesserDragon = 99;  // breathes fire (spell 2, 3 MP)
constexpr int kThunder = 2;

class EnemyCadenceTest : public StageTest {
protected:
    EnemyCadenceTest() { startStage(); }

    // An enemy standing before member 0, which it goes for.
    Enemy& facingTheParty(int enemy_no) {
        Enemy& enemy = spawn(enemy_no, 1.2f, 0);
        enemy.target = &member(0);
        enemy.move_mode = 0;
        enemy.chara->directionTime = 1000.0f;  // it stays where it is
        return enemy;
    }
    void strike(Enemy& enemy, float seconds) {
        enemy.chara->status_level[kThunder] = 1;
        enemy.chara->status_time[kThunder] = seconds;
    }
    // Steps until `done` holds, at most `seconds` of game time; false when it never did.
    template <typename Done>
    bool stepUntil(float seconds, Done done) {
        for (int frame = 0; frame < static_cast<int>(seconds * 30.0f) + 1; ++frame) {
            game.step();
            if (done()) return true;
        }
        return false;
    }
};

TEST_F(EnemyCadenceTest, WithoutASpellItRedrawsItsBehaviourEveryFrameAndSettlesOnTheWeaponAtDistanceOne) {
    Enemy& centaur = spawn(kCentaur, 12.0f);
    ASSERT_EQ(centaur.chara->magic, 0);
    ASSERT_FLOAT_EQ(centaur.enemy_distance, 0.7f);
    // One draw a frame: both switches stay, then the weapon alone, then both stay again.
    engine::Random::game().scriptInts({0, 1, 0});
    game.step(2);
    EXPECT_EQ(engine::Random::game().scriptedIntsLeft(), 1u);
    EXPECT_TRUE(centaur.chara->isAttack);
    EXPECT_FALSE(centaur.chara->isMagic);
    EXPECT_FLOAT_EQ(centaur.enemy_distance, 0.7f);
    game.step();
    EXPECT_EQ(engine::Random::game().scriptedIntsLeft(), 0u);
    EXPECT_EQ(centaur.chara->ope_mode, 0);

    // Mode 2 with no spell to pay: close in with the weapon.
    engine::Random::game().scriptInts({2});
    game.step();
    EXPECT_TRUE(centaur.chara->isAttack);
    EXPECT_FALSE(centaur.chara->isMagic);
    EXPECT_FLOAT_EQ(centaur.enemy_distance, 1.0f);

    // Left to its own draws it stays that way.
    Enemy& other = spawn(kCentaur, 14.0f);
    game.step(20);
    EXPECT_TRUE(other.chara->isAttack);
    EXPECT_FALSE(other.chara->isMagic);
    EXPECT_FLOAT_EQ(other.enemy_distance, 1.0f);
}

TEST_F(EnemyCadenceTest, ASwingStartsTheWeaponEmitterAndEndsHalfASecondLater) {
    Enemy& slime = facingTheParty(kSlime);
    slime.gameObject().setLocalScale({-1.0f, 1.0f, 1.0f});
    ASSERT_TRUE(stepUntil(5.0f, [&] { return slime.chara->onAttack; }));
    EXPECT_EQ(slime.attack->getAttackMode(), 1);
    EXPECT_EQ(slime.attack->direction, -1);
    EXPECT_TRUE(slime.attack->gameObject().activeSelf());
    EXPECT_EQ(slime.MainSpriteRenderer->sprite,
              engine::spriteAt(slime.charaImage->PlayerSpriteArray3, slime.enemy_sprite));

    ASSERT_TRUE(stepUntil(1.0f, [&] { return !slime.chara->onAttack; }));
    EXPECT_FLOAT_EQ(slime.chara->attack_speed_after, 0.0f);
    EXPECT_EQ(slime.attack->getAttackMode(), 0);
    EXPECT_EQ(slime.player_sprite_state, 4);
    EXPECT_EQ(slime.MainSpriteRenderer->sprite,
              engine::spriteAt(slime.charaImage->PlayerSpriteArray2, slime.enemy_sprite));
}

TEST_F(EnemyCadenceTest, ThunderStopsTheChargeAndHoldsARunningSwingUntilItIsOver) {
    Enemy& slime = facingTheParty(kSlime);
    strike(slime, 2.0f);
    game.advance(1.5f);
    EXPECT_FLOAT_EQ(slime.chara->attack_speed, 0.0f);
    EXPECT_FALSE(slime.chara->onAttack);
    EXPECT_EQ(slime.attack->getAttackMode(), 0);
    ASSERT_TRUE(stepUntil(5.0f, [&] { return slime.chara->onAttack; }));

    // Struck in mid-swing: the swing runs on past its half second.
    strike(slime, 2.0f);
    game.advance(1.5f);
    EXPECT_TRUE(slime.chara->onAttack);
    EXPECT_EQ(slime.attack->getAttackMode(), 1);
    ASSERT_TRUE(stepUntil(1.0f, [&] { return !slime.chara->onAttack; }));
    EXPECT_EQ(slime.chara->status_level[kThunder], 0);
}

TEST_F(EnemyCadenceTest, ACastIsPaidOnceAndMpNeverGoesBelowZero) {
    Enemy& dragon = facingTheParty(kLesserDragon);
    ASSERT_EQ(dragon.magic_need_mp, 3);
    dragon.chara->MP = 3;
    dragon.chara->isAttack = false;  // it only casts
    ASSERT_TRUE(stepUntil(10.0f, [&] { return dragon.chara->onMagic; }));
    EXPECT_EQ(dragon.chara->MP, 0);
    EXPECT_EQ(dragon.magic->getAttackMode(), 1);
    EXPECT_TRUE(dragon.magic->gameObject().activeSelf());
    game.advance(10.0f);
    EXPECT_EQ(dragon.chara->MP, 0);
    // Nothing to pay with: it fights with its weapon.
    EXPECT_FALSE(dragon.chara->isMagic);
    EXPECT_EQ(dragon.magic->getAttackMode(), 0);
}

TEST_F(EnemyCadenceTest, ACastInterruptedBySwitchingOffKeepsItsChargeAndTheWeaponChargesMeanwhile) {
    Enemy& dragon = facingTheParty(kLesserDragon);
    game.advance(0.5f);
    // While a cast charges, the weapon waits.
    const float waiting = dragon.chara->attack_speed;
    game.advance(0.5f);
    EXPECT_FLOAT_EQ(dragon.chara->attack_speed, waiting);
    ASSERT_FALSE(dragon.chara->onMagic);
    const float charged = dragon.chara->magic_speed;
    ASSERT_GT(charged, 0.5f);

    dragon.chara->isMagic = false;
    game.step(6);
    EXPECT_FLOAT_EQ(dragon.chara->magic_speed, charged);
    EXPECT_GT(dragon.chara->attack_speed, waiting);

    dragon.chara->isMagic = true;
    const float weapon = dragon.chara->attack_speed;
    game.step();
    EXPECT_GT(dragon.chara->magic_speed, charged);
    EXPECT_FLOAT_EQ(dragon.chara->attack_speed, weapon);
}

}  // namespace
}  // namespace battle_stage
