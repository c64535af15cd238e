/*
 * Pins how an enemy's table row turns into the stats it spawns with, and how size and move type
 * numbers turn into a body and a way of moving. The growth tests fetch a row with getEnemyData,
 * hand it to growEnemy with a level and compare the result with worked numbers, including huge,
 * negative and missing input. The body test needs no rows and feeds plain numbers to the lookups.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "tables/enemies/DataEnemy.h"
#include "tables/enemies/EnemyBody.h"
#include "tables/enemies/EnemyGrowth.h"

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();

TEST(EnemyGrowthTest, SpawnLevelGrowsHpMpAttributesRewardsAndName) {
    const EnemyRecord goblin = DataEnemy::getEnemyData(0, 2);
    // Row 2 starts at 12 HP and 3 experience. HP gains 2 per level, 12 + 2 * 3 = 18, while the
    // expected experience fits (base + 1) * level, (3 + 1) * 3 = 12. Level 0 leaves the base
    // values and the bare name.
    const tables::EnemyGrowth at3 = tables::growEnemy(goblin, 3);
    EXPECT_EQ(at3.max_hp, 18);
    EXPECT_EQ(at3.max_mp, 3);
    EXPECT_EQ(at3.exp, 12);
    EXPECT_EQ(at3.attributes[0], 12);
    EXPECT_EQ(at3.name, "ゴブリンLV3");

    const tables::EnemyGrowth at0 = tables::growEnemy(goblin, 0);
    EXPECT_EQ(at0.max_hp, 12);
    EXPECT_EQ(at0.max_mp, 0);
    EXPECT_EQ(at0.exp, 3);
    EXPECT_EQ(at0.attributes[0], 3);
    EXPECT_EQ(at0.name, "ゴブリン");

    // Gold grows like experience; enemies 157 and 158 carry none as written.
    const tables::EnemyGrowth training = tables::growEnemy(DataEnemy::getEnemyData(1, 157), 250);
    // With no gold in the row, (0 + 1) * 250 still gives 250. HP starts at 1, so 1 + 2 * 250 =
    // 501.
    EXPECT_EQ(training.gold, 250);
    EXPECT_EQ(training.max_hp, 501);
    EXPECT_EQ(training.name, "Train SlimeLV250");
    EXPECT_EQ(training.attributes, (std::array<int, 9>{500, 500, 500, 500, 500, 500, 500, 500, 500}));
}

TEST(EnemyGrowthTest, HugeLevelsClampInsteadOfOverflowing) {
    const EnemyRecord whale = DataEnemy::getEnemyData(0, 167);
    const tables::EnemyGrowth grown = tables::growEnemy(whale, kIntMax);
    // Adding 2 * kIntMax to this row's 220000 HP cannot fit an int, so the expected result is the
    // limit itself.
    EXPECT_EQ(grown.max_hp, kIntMax);
    EXPECT_EQ(grown.max_mp, kIntMax);
    EXPECT_EQ(grown.exp, kIntMax);
    for (const int attribute : grown.attributes) EXPECT_EQ(attribute, kIntMax);
    EXPECT_EQ(tables::grownAttribute(kIntMax, 2), kIntMax);
    EXPECT_EQ(tables::grownReward(-1, 5), 0);
    // A level below 0 counts as no level at all.
    EXPECT_EQ(tables::growEnemy(DataEnemy::getEnemyData(0, 2), -4).max_hp, 12);
    EXPECT_EQ(tables::growEnemy(DataEnemy::getEnemyData(0, 2), -4).name, "ゴブリン");
}

TEST(EnemyGrowthTest, MissingRowGrowsFromNothing) {
    // Number 999 stands for no enemy, so growth starts from zeros and an empty name: 0 + 2 * 2 = 4
    // HP, and the name is the suffix alone.
    const tables::EnemyGrowth grown = tables::growEnemy(DataEnemy::getEnemyData(0, 999), 2);
    EXPECT_EQ(grown.max_hp, 4);
    EXPECT_EQ(grown.exp, 2);
    EXPECT_EQ(grown.name, "LV2");
}

TEST(EnemyBodyTest, MoveTypesAndBodiesBySize) {
    using tables::EnemyMoveType;
    EXPECT_FALSE(tables::enemyFlies(tables::enemyMoveType(0)));
    EXPECT_TRUE(tables::enemyFlies(tables::enemyMoveType(2)));
    EXPECT_TRUE(tables::enemyFlies(tables::enemyMoveType(3)));
    EXPECT_TRUE(tables::enemyHaltsAtAnyHeight(tables::enemyMoveType(1)));
    EXPECT_FALSE(tables::enemyHaltsAtAnyHeight(tables::enemyMoveType(4)));
    EXPECT_EQ(tables::enemyMoveType(9), EnemyMoveType::Walk);

    struct Case {
        int size;
        float width, height, lift, divisor;
    };
    // The last two cases use sizes outside 0 to 3 and expect the same body as size 0.
    const Case cases[] = {{0, 0.5f, 1.0f, 0.6f, 1.0f}, {1, 1.0f, 1.7f, 0.5f, 1.2f},
                          {2, 2.2f, 3.0f, 0.5f, 1.5f}, {3, 2.7f, 4.0f, 0.5f, 1.8f},
                          {7, 0.5f, 1.0f, 0.6f, 1.0f}, {-1, 0.5f, 1.0f, 0.6f, 1.0f}};
    for (const Case& c : cases) {
        const tables::EnemyBody body = tables::enemyBody(c.size);
        EXPECT_FLOAT_EQ(body.width, c.width) << c.size;
        EXPECT_FLOAT_EQ(body.height, c.height) << c.size;
        EXPECT_FLOAT_EQ(body.lift, c.lift) << c.size;
        EXPECT_FLOAT_EQ(body.hover_divisor, c.divisor) << c.size;
    }
}

}  // namespace
