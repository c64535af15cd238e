/*
 * Loads the CommonList scene with the shipped assets and checks its list content in two ways. The
 * first test reads the sprite banks bound to the scene's CommonScroll and compares them with a
 * column of each table. The second copies the row template under the content object and looks for
 * the named children in the copy. Each test builds its own game and registers the components
 * before loading the scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameComponents.h"
#include "core/SpriteBanks.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/TestGame.h"
#include "screens/CommonScroll.h"
#include "tables/common/Cells.h"
#include "tables/enemies/DataEnemy.h"
#include "tables/equipment/DataWeapon.h"
#include "tables/rules/DataJob.h"
#include "tables/rules/DataMagic.h"
#include "tables/stages/DataStage.h"

namespace {

// The generic list shows pictures by the sprite columns of the tables: every
// index a table holds must lie inside the bank the shipped scene gives it,
// or the row would fall back to the common picture.
TEST(CommonListBanksTest, EverySpriteIndexOfTheTablesLiesInsideItsBank) {
    engine::testing::TestGame game;
    registerGameComponents(game.game().registry());
    game.useAssets();
    game.load("CommonList");
    game.step();
    EXPECT_TRUE(game.game().loadErrors().empty());
    const CommonScroll* rows =
        game.object("Canvas/InfoPanel/Scroll View/Content")->getComponent<CommonScroll>();
    ASSERT_NE(rows, nullptr);
    // The case table below reads a bank size through each of these pointers, so a missing binding
    // has to stop the test here.
    ASSERT_TRUE(rows->attackImage && rows->commonImage && rows->playerImage && rows->enemyImage && rows->areaImage);

    struct Case {
        const char* table;
        std::vector<int> indexes;
        std::size_t bank_size;
    };
    // Generic because each table has its own type; it needs only rows that can be indexed by cell.
    const auto column = [](const auto& table, std::size_t cell) {
        std::vector<int> indexes;
        for (const auto& row : table) indexes.push_back(tables::cellInt(row[cell]));
        return indexes;
    };
    const Case cases[] = {
        {"weapons", column(DataWeapon::weapon_data, 1), rows->attackImage->AttackSpriteArray1.size()},
        {"spells", column(DataMagic::magic_data, 1), rows->attackImage->AttackSpriteArray3.size()},
        {"jobs", column(DataJob::job_data, 1), rows->playerImage->PlayerSpriteArray1.size()},
        {"enemies", column(DataEnemy::enemy_data, 1), rows->enemyImage->PlayerSpriteArray1.size()},
        {"areas", column(DataStage::area_data, 7), rows->areaImage->AreaSpriteArray1.size()},
        // Placeholder, rune, music and tactic icons.
        {"list icons", {0, 1, 3, 4}, rows->commonImage->CommonSpriteArray1.size()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // An empty column would let the loop below pass without checking anything.
        ASSERT_FALSE(c.indexes.empty());
        for (const int index : c.indexes) {
            EXPECT_GE(index, 0);
            EXPECT_LT(static_cast<std::size_t>(index), c.bank_size);
        }
    }
    // The loop only demands a bank that is large enough. This pins the exact size, so adding or
    // removing an enemy picture means changing the number too.
    EXPECT_EQ(rows->enemyImage->PlayerSpriteArray1.size(), 315u);
}

TEST(CommonListBanksTest, TheRowTemplateCopiesWithoutErrors) {
    engine::testing::TestGame game;
    registerGameComponents(game.game().registry());
    game.useAssets();
    game.load("CommonList");
    game.step();
    engine::GameObject* content = game.object("Canvas/InfoPanel/Scroll View/Content");
    ASSERT_NE(content, nullptr);
    const CommonScroll* rows = content->getComponent<CommonScroll>();
    engine::GameObject* row = game.game().instantiate(rows->rowTemplate, *content);
    ASSERT_NE(row, nullptr);
    // Gives the new row a frame to run before the errors are read.
    game.step();
    EXPECT_TRUE(game.game().loadErrors().empty());
    for (const char* child : {"Key", "Image", "Text99", "Text0", "Text1", "Text2", "Text3", "Text4", "Text5",
                              "Text6", "Text7", "Text8", "Button0", "Button1", "Button2"}) {
        EXPECT_NE(row->findChild(child), nullptr) << child;
    }
}

}  // namespace
