/*
 * Spawns enemies on a started stage and checks the state they begin with: level, scaled stats,
 * collider, health bar, emitters and carried item. The difficulty in TO->game_level and the boss
 * flags passed to spawn decide the level, and the level then scales the figures read from the
 * enemy table. Expected stats are computed from the same table row, so a change of balance there
 * doesn't break them. The random generator is scripted where a draw must land on a given end of
 * its range.
 */
#include <climits>
#include <string>

#include "StageFixture.h"
#include "battle/Bar.h"
#include "battle/Emitter.h"
#include "tables/common/Cells.h"
#include "tables/enemies/DataEnemy.h"

namespace battle_stage {
namespace {

constexpr int kSlime = 0;

class EnemySetUpTest : public StageTest {
protected:
    EnemySetUpTest() {
        startStage();
        // Language 1 gives the English names that the level test compares, such as SlimeLV2.
        DSYS->language_id = 1;
    }
};

TEST_F(EnemySetUpTest, DifficultyDrawsBelowTheTopForOrdinaryEnemiesAndGivesTheTopToTheLastStageBoss) {
    struct Row {
        int game_level;
        int min;
        int max;
    };
    // The upper figure is left out of ordinary draws: at difficulty 4 they give 19 to 39, and the
    // last stage's boss gets 40. At difficulties 0 and 8 both ends are 0, so there is just one
    // level.
    const Row rows[] = {{0, 0, 0},   {1, 2, 3},    {2, 4, 8},     {3, 9, 18}, {4, 19, 40},
                        {5, 41, 80}, {6, 81, 160}, {7, 161, 300}, {8, 0, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.game_level);
        TO->game_level = row.game_level;
        // When both ends are equal there is nothing below the top to draw, and subtracting one
        // would expect -1.
        const int top = row.max > row.min ? row.max - 1 : row.min;
        // Scripted draws are held inside the range asked for, so these find its ends.
        engine::Random::game().scriptInts({INT_MIN});
        EXPECT_EQ(spawn(kSlime, 4.0f).enemy_level, row.min);
        engine::Random::game().scriptInts({INT_MAX});
        EXPECT_EQ(spawn(kSlime, 4.0f).enemy_level, top);
        // Five unscripted draws check that ordinary random values keep to the range as well.
        for (int k = 0; k < 5; ++k) {
            const int level = spawn(kSlime, 4.0f).enemy_level;
            EXPECT_GE(level, row.min);
            EXPECT_LE(level, top);
        }
        // The last two arguments mark a boss and the last stage; both must be true for the top
        // level. No draw is scripted, as the result has to be the maximum regardless.
        EXPECT_EQ(spawn(kSlime, 4.0f, -1, -1, true, true).enemy_level, row.max);
        // A boss of any other stage draws like everyone else.
        engine::Random::game().scriptInts({INT_MAX});
        EXPECT_EQ(spawn(kSlime, 4.0f, -1, -1, true, false).enemy_level, top);
    }
}

TEST_F(EnemySetUpTest, LevelScalesRewardsNameHpAndMp) {
    const EnemyRecord row = DataEnemy::getEnemyData(1, kSlime);
    const int e19 = tables::cellInt(row[19]);
    const int e20 = tables::cellInt(row[20]);
    const int e4 = tables::cellInt(row[4]);
    const int e5 = tables::cellInt(row[5]);
    struct Case {
        const char* name;
        int game_level;
        bool boss;
        int forced;
        int level;
        int exp;
        int gold;
        std::string chara_name;
        int max_hp;
        int max_mp;
    };
    // From level 1 up, experience and gold are level x (base + 1), HP gains 2 and MP 1 per level,
    // and the name gets the level added. Level 0 keeps the raw figures. Difficulty 1 can be tested
    // without a script because its range of 2 to 3 leaves 2 as the sole ordinary draw. The last
    // case shows a forced level winning over the boss's top of 80.
    const Case cases[] = {
        {"difficulty 0", 0, false, -1, 0, e19, e20, "Slime", e4, e5},
        {"difficulty 1", 1, false, -1, 2, 2 * (e19 + 1), 2 * (e20 + 1), "SlimeLV2", e4 + 4, e5 + 2},
        {"last-stage boss", 1, true, -1, 3, 3 * (e19 + 1), 3 * (e20 + 1), "SlimeLV3", e4 + 6, e5 + 3},
        {"forced 9", 1, false, 9, 9, 9 * (e19 + 1), 9 * (e20 + 1), "SlimeLV9", e4 + 18, e5 + 9},
        {"forced 9, boss", 5, true, 9, 9, 9 * (e19 + 1), 9 * (e20 + 1), "SlimeLV9", e4 + 18, e5 + 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TO->game_level = c.game_level;
        const Enemy& enemy = spawn(kSlime, 4.0f, -1, c.forced, c.boss, c.boss);
        EXPECT_EQ(enemy.enemy_level, c.level);
        EXPECT_EQ(enemy.exp, c.exp);
        EXPECT_EQ(enemy.gold, c.gold);
        EXPECT_EQ(enemy.chara->chara_name, c.chara_name);
        EXPECT_EQ(enemy.chara->MAX_HP, c.max_hp);
        EXPECT_EQ(enemy.chara->HP, c.max_hp);
        EXPECT_EQ(enemy.chara->MAX_MP, c.max_mp);
        EXPECT_EQ(enemy.chara->MP, c.max_mp);
        // The stats are scaled before the combat values are derived from them.
        const int strength = tables::cellInt(row[10]);
        // Strength follows the rewards' rule, not the one for HP: level 3 gives 3 x (strength +
        // 1). Level 0 needs its own branch, since the product would wipe the stat out.
        EXPECT_EQ(enemy.chara->STR, c.level >= 1 ? c.level * (strength + 1) : strength);
    }
}

TEST_F(EnemySetUpTest, SizeClassShapesTheColliderAndTheFlyersLift) {
    struct Case {
        int enemy_no;
        int size;
        float width;
        float height;
        float up_impact;
        float up_base;
    };
    // Slime, Kraken, the half-solid Efreet and the great ape: one of each size.
    const Case cases[] = {{0, 0, 0.5f, 1.0f, 0.6f, 1.0f},
                          {79, 1, 1.0f, 1.7f, 0.5f, 1.2f},
                          {48, 2, 2.2f, 3.0f, 0.5f, 1.5f},
                          {89, 3, 2.7f, 4.0f, 0.5f, 1.8f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enemy_no);
        const Enemy& enemy = spawn(c.enemy_no, 6.0f);
        // Stops here if the table no longer gives the enemy this size class, since the
        // measurements below would then belong to another class.
        ASSERT_EQ(enemy.chara->sprite_size, c.size);
        const auto* box = enemy.gameObject().getComponent<engine::BoxCollider2D>();
        EXPECT_FLOAT_EQ(box->size.x, c.width);
        EXPECT_FLOAT_EQ(box->size.y, c.height);
        EXPECT_FLOAT_EQ(enemy.up_impact, c.up_impact);
        EXPECT_FLOAT_EQ(enemy.up_base, c.up_base);
    }
}

TEST_F(EnemySetUpTest, StartsWithAFullBarBothSwitchesOnHiddenEmittersAndWhatItCarries) {
    TO->game_level = 1;
    Enemy& slime = spawn(kSlime, 4.0f);
    EXPECT_FLOAT_EQ(slime.HPBar->max_point, static_cast<float>(slime.chara->MAX_HP));
    EXPECT_FLOAT_EQ(slime.HPBar->point, static_cast<float>(slime.chara->MAX_HP));
    // A race of -1 means that nothing is carried; the item number alone can't tell, as it is 0
    // here.
    EXPECT_EQ(slime.have_item_race, -1);
    EXPECT_EQ(slime.have_item_no, 0);
    EXPECT_TRUE(slime.chara->isAttack);
    EXPECT_TRUE(slime.chara->isMagic);
    EXPECT_EQ(slime.chara->mode, 2);
    EXPECT_EQ(slime.enemy_sprite, slime.chara->sprite_id);

    // Asserted first, because the checks below go through both emitters.
    ASSERT_TRUE(slime.attack);
    ASSERT_TRUE(slime.magic);
    EXPECT_FALSE(slime.attack->gameObject().activeSelf());
    EXPECT_FALSE(slime.magic->gameObject().activeSelf());
    // The emitters share the sheet, so their shots can outlive the enemy.
    EXPECT_EQ(slime.attack->chara, slime.chara);
    EXPECT_EQ(slime.magic->chara, slime.chara);

    // The wandering hunter carries rune 2.
    const Enemy& hunter = spawn(74, 6.0f);
    EXPECT_EQ(hunter.have_item_race, 7);
    EXPECT_EQ(hunter.have_item_no, 2);
}

// An enemy number without a table row must still spawn, with an empty name, no HP and nothing
// carried.
TEST_F(EnemySetUpTest, AnEnemyMissingFromTheTableFightsWithZeroFigures) {
    Enemy& ghost = spawn(999, 3.0f);
    EXPECT_TRUE(ghost.chara->chara_name.empty());
    EXPECT_EQ(ghost.chara->MAX_HP, 0);
    EXPECT_EQ(ghost.have_item_race, -1);
    // Ninety frames are three seconds, time for its own loop to run repeatedly at 0 HP.
    game.step(90);
    // Only a hit fells it; its own loop leaves it standing at 0 HP.
    EXPECT_TRUE(ghost.gameObject().alive());

    // A sprite number past the bank shows nothing.
    Enemy& slime = spawn(kSlime, 5.0f);
    slime.enemy_sprite = 5000;
    // Ending an attack makes the enemy choose its sprite again, which is when the number beyond
    // the bank is looked up.
    slime.endAttack();
    EXPECT_FALSE(slime.gameObject().getComponent<engine::SpriteRenderer>()->sprite.valid());
}

}  // namespace
}  // namespace battle_stage
