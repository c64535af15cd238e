/*
 * Plays the way from the title to a running stage on the real assets. A slot and two character
 * records go into the store, a press on the title picks the slot, and the area is set in the live
 * state before the stage scene loads. The test then reads the fighters, the cards, the shared
 * party speed, the camera and the step counter.
 */
#include <gtest/gtest.h>

#include "adventure/GameStage.h"
#include "battle/Player.h"
#include "core/CharacterSave.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "game/GameComponents.h"
#include "core/TempObject.h"
#include "engine/data/Device.h"
#include "engine/scene/Game.h"
#include "engine/scene/Widgets.h"
#include "engine/testing/TestGame.h"
#include "screens/PartyPanelScript.h"

namespace {

// The way a player gets there: a saved slot chosen on the title, then the
// stage of area 101 that the adventure screens open.
TEST(GameStageSceneTest, FromTheTitleTheStageOpensWithThePartyInFormationTheCardsAndThePanel) {
    // The device is one instance for the whole process, so it is reset here and again at the end
    // to keep its state from passing between tests.
    engine::Device::instance().reset();
    engine::testing::TestGame game;
    registerGameComponents(game.game().registry());
    game.useAssets();
    game.setFrameTime(1.0f / 30.0f);
    game.store().setText("DATAKEY0",
                         R"({"save_id": 0, "Supporter_name": "Pip", "Party_List": [0, 1, -1, -1]})");
    // The two ids match the filled places of Party_List; -1 marks an empty place, which is why
    // Card2 stays hidden below.
    for (const auto& [id, name] : {std::pair{0, "Aldo"}, {1, "Bea"}}) {
        CharacterSave record;
        record.player_id = id;
        record.chara_name = name;
        record.HP = 50;
        record.MAX_HP = 50;
        game.store().setText("CHARA0KEY0" + std::to_string(id), record.toJson());
    }
    game.store().flush();
    game.load("Title");
    game.step();
    ASSERT_TRUE(game.press("Canvas/Save1Button"));
    game.advance(2.0f);
    TempObject* TO = game.game().find<TempObject>();
    ASSERT_NE(TO, nullptr);
    TO->setAreaData(101, 0);
    game.game().loadScene("GameStage");
    game.step();
    EXPECT_TRUE(game.game().loadErrors().empty());
    ASSERT_EQ(game.game().currentScene()->name(), "GameStage");

    Player* hero = TO->players[0].get();
    Player* second = TO->players[1].get();
    ASSERT_TRUE(hero && second);
    EXPECT_EQ(hero->status_mode, 0);
    EXPECT_EQ(second->status_mode, 0);
    EXPECT_TRUE(hero->gameObject().activeInHierarchy());
    EXPECT_FLOAT_EQ(hero->gameObject().position().x, 0.0f);
    EXPECT_FLOAT_EQ(second->gameObject().position().x, -0.5f);
    // The rest of the roster is built too, as hidden holders.
    ASSERT_TRUE(TO->players[5]);
    EXPECT_EQ(TO->players[5]->status_mode, 1);

    EXPECT_EQ(game.text("Canvas/Card0/Name"), "Aldo");
    EXPECT_EQ(game.text("Canvas/Card1/Name"), "Bea");
    EXPECT_TRUE(game.visible("Canvas/Card0/AttackPanel"));
    EXPECT_FALSE(game.visible("Canvas/Card2"));
    const float speed = game.game().find<PartyPanelScript>()->party_speed;
    EXPECT_GT(speed, 0.0f);
    EXPECT_EQ(hero->chara.party_speed, speed);
    EXPECT_EQ(second->chara.party_speed, speed);
    EXPECT_EQ(game.text("Canvas/PartyPanel/GoldPanel/GoldText"), "0G");

    const engine::Vec3 at = hero->gameObject().position();
    // The camera takes its x from the leader, and the counter shows the same distance: x 3.0 reads
    // as step 3 of 20.
    hero->gameObject().setPosition({3.0f, at.y, at.z});
    game.step();
    EXPECT_FLOAT_EQ(game.game().find<GameStage>()->cameraObj->gameObject().position().x, 3.0f);
    EXPECT_EQ(game.text("Canvas/TopPanel/Steps"), "3/20ステップ");
    engine::Device::instance().reset();
}

}  // namespace
