#include "battle/Emitter.h"

#include <gtest/gtest.h>

#include "battle/Character.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/TestGame.h"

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
