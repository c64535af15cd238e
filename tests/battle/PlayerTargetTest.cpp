/*
 * Checks which enemy a party member aims at and which way it then faces. Enemies are put at chosen
 * x offsets from the hero, and DO->isAUTO_MODE picks the rule: 1 and 2 take the nearest living
 * enemy, 3 takes a boss. Most cases call setTarget, setDirection or changeDirection directly with
 * no frame in between, so nothing moves after placing; the walking case lets game.step() do the
 * same work. Facing is read from the sign of localScale().x, and a turn starts a lock in
 * chara.directionTime that has to run out before the next one.
 */
#include <algorithm>
#include <vector>

#include "StageFixture.h"

namespace battle_stage {
namespace {

constexpr int kSlime = 0;

// Aiming and facing: the party on the quiet stage, standing, with enemies
// placed by hand on the party line.
class PlayerTargetTest : public StageTest {
protected:
    PlayerTargetTest() { startStage(); }
    // An enemy where it is put; no frame runs before the scans below.
    Enemy& still(float x, bool boss = false) { return spawn(kSlime, x, 0, -1, boss); }
};

TEST_F(PlayerTargetTest, TheNearestLivingEnemyIsChosenAndOtherwiseTheOldTargetStays) {
    Player& hero = member(0);
    const float x = hero.gameObject().localPosition().x;
    struct Case {
        const char* what;
        std::vector<float> enemies;  // x offsets, in scene order
        std::vector<int> dead;       // indices felled before the scan
        int auto_mode;
        std::vector<int> bosses;
        int chosen;  // index, -1 the old target
    };
    // In the row with several bosses, 1, 2 and 3 are bosses and 3 is felled. The answer is 2 at
    // offset 6, although boss 1 is nearer at 4, so distance plays no part in boss mode.
    for (const Case& c :
         {Case{"nearest by distance", {3.0f, -1.0f, 2.0f}, {}, 1, {}, 1},
          Case{"a tie keeps the earlier", {2.0f, -2.0f}, {}, 1, {}, 0},
          Case{"distance exactly 0 stays chosen", {0.0f, 0.5f}, {}, 1, {}, 0},
          Case{"the fallen are passed over", {0.5f, 3.0f}, {0}, 1, {}, 1},
          Case{"boss mode takes the last living boss", {0.5f, 4.0f, 6.0f, 8.0f}, {3}, 3, {1, 2, 3}, 2},
          Case{"no candidate: the old target stays", {1.0f}, {0}, 1, {}, -1},
          Case{"no boss: the old target stays", {1.0f}, {}, 3, {}, -1}}) {
        SCOPED_TRACE(c.what);
        // Enemies of the previous row would take part in the scan, so they are destroyed and one
        // frame is run to complete the removal.
        for (Enemy* e : game.game().findAll<Enemy>()) game.game().destroy(e->gameObject());
        game.step();
        // The old target is dead and far off, so a scan cannot choose it. It is the result only if
        // setTarget leaves the target as it was.
        Enemy& old = still(x + 50.0f);
        hero.target = &old;
        old.chara->HP = 0;
        DO->isAUTO_MODE = c.auto_mode;
        std::vector<Enemy*> made;
        for (std::size_t k = 0; k < c.enemies.size(); ++k) {
            const bool boss =
                std::find(c.bosses.begin(), c.bosses.end(), static_cast<int>(k)) != c.bosses.end();
            made.push_back(&still(x + c.enemies[k], boss));
        }
        for (int k : c.dead) made[static_cast<std::size_t>(k)]->chara->HP = 0;
        hero.setTarget();
        EXPECT_EQ(hero.target.get(), c.chosen < 0 ? &old : made[static_cast<std::size_t>(c.chosen)]);
        // The mode is taken over even when no candidate was found and the old target stayed.
        EXPECT_EQ(hero.target_mode, c.auto_mode == 3 ? 3 : 1);
    }
}

TEST_F(PlayerTargetTest, InTheWalkingModesNobodyTurnsByItself) {
    Player& hero = member(0);
    // The enemy stands behind the hero, so a turn would show as scale -1.
    still(hero.gameObject().position().x - 3.0f);
    for (int mode : {0, 1}) {
        DO->isAUTO_MODE = mode;
        hero.setTarget();
        hero.setDirection();
        EXPECT_EQ(hero.gameObject().localScale().x, 1.0f) << mode;
    }
}

TEST_F(PlayerTargetTest, NearestModeFacesTheTargetBossModeOnlyABossOrElseTheGoalSide) {
    Player& hero = member(0);
    const float x = hero.gameObject().position().x;
    Enemy& behind = still(x - 3.0f);
    DO->isAUTO_MODE = 2;
    hero.setTarget();
    hero.setDirection();
    EXPECT_EQ(hero.gameObject().localScale().x, -1.0f);

    // Boss mode ignores the ordinary enemy behind and turns to the goal side.
    hero.chara.directionTime = 0.0f;
    DO->isAUTO_MODE = 3;
    hero.setTarget();
    // The target is still the ordinary enemy behind, so the +1 below cannot come from facing it.
    ASSERT_EQ(hero.target.get(), &behind);
    hero.setDirection();
    EXPECT_EQ(hero.gameObject().localScale().x, 1.0f);
    EXPECT_GT(stage->base_end_limit_position, x);

    // A boss behind is faced.
    hero.chara.directionTime = 0.0f;
    Enemy& boss = still(x - 4.0f, true);
    hero.setTarget();
    ASSERT_EQ(hero.target.get(), &boss);
    hero.setDirection();
    EXPECT_EQ(hero.gameObject().localScale().x, -1.0f);
}

TEST_F(PlayerTargetTest, AWalkingMemberTakesAStandingEnemyAndTurnsToTheNextWhenItFalls) {
    Player& hero = member(0);
    const float x = hero.gameObject().position().x;
    DO->isAUTO_MODE = 2;
    hero.move_mode = 1;
    hero.target = nullptr;
    ASSERT_EQ(hero.gameObject().localScale().x, 1.0f);
    Enemy& behind = still(x - 3.0f);
    Enemy& ahead = still(x + 5.0f);

    game.step();
    EXPECT_EQ(hero.target.get(), &behind);
    EXPECT_EQ(hero.gameObject().localScale().x, -1.0f);
    // The walk turns with the facing: the hero now heads back toward its target.
    EXPECT_EQ(hero.move_mode, -1);

    // Past the turn lock the nearer one falls; the next frame aims at the other.
    game.advance(0.8f);
    // 0.8 s outlasts the 0.7 s lock, and the target has not changed while it lived. The turn after
    // this is therefore due to the fall alone.
    ASSERT_EQ(hero.target.get(), &behind);
    behind.chara->HP = 0;
    game.step();
    EXPECT_EQ(hero.target.get(), &ahead);
    EXPECT_EQ(hero.gameObject().localScale().x, 1.0f);
    EXPECT_EQ(hero.move_mode, 1);
}

TEST_F(PlayerTargetTest, ASecondTurnWithinSevenTenthsOfASecondIsIgnored) {
    Player& hero = member(0);
    hero.move_mode = 1;
    hero.changeDirection(-1);
    EXPECT_EQ(hero.gameObject().localScale().x, -1.0f);
    EXPECT_FLOAT_EQ(hero.chara.directionTime, 0.7f);
    hero.changeDirection(1);  // back toward the walking direction: still locked
    EXPECT_EQ(hero.gameObject().localScale().x, -1.0f);
    // Slightly more than the 0.7 s set by the first turn, so the same call as before now takes
    // effect.
    game.advance(0.72f);
    hero.changeDirection(1);
    EXPECT_EQ(hero.gameObject().localScale().x, 1.0f);
}

TEST_F(PlayerTargetTest, InTheSeekingModesTheCompanionsCopyTheHerosWalk) {
    DO->isAUTO_MODE = 2;
    Player& hero = member(0);
    Player& bea = member(1);
    hero.move_mode = -1;
    bea.changeDirection(1);
    // The companion was asked for 1 but took the hero's -1; the hero below follows its own
    // argument.
    EXPECT_EQ(bea.move_mode, -1);
    hero.changeDirection(1);
    EXPECT_EQ(hero.move_mode, 1);
}

}  // namespace
}  // namespace battle_stage
