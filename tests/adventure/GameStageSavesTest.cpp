/*
 * Checks how a stage behaves when its save fails. A test arms one failure with failNextFlush and
 * then lets the stage reach a moment at which it saves. The failure shows in the bottom log, the
 * store keeps what it held, and a later save goes through.
 */
#include "tests/adventure/StageFixture.h"

#include "tables/text/StoreTexts.h"

namespace {

using stage_test::StageTest;
using GameStageSavesTest = StageTest;

const std::string kFailed = "Pip\n" + StoreTexts::saveFailed(0);

TEST_F(GameStageSavesTest, AFailedValhallaSaveIsShownAndTheStoreKeepsItsLastCommit) {
    DO->valhara_out = 1234;
    // This commit puts 1234 in the store, so that the failed reset has an older value to leave
    // behind.
    ASSERT_TRUE(DS->Save());
    enter(113, 0);
    memory().failNextFlush();
    startStage();
    EXPECT_NE(bottomLog().find(kFailed), std::string::npos);
    EXPECT_NE(game.store().getText("DATAKEY0", "").find("\"valhara_out\":1234"), std::string::npos);
    game.step(30);
    EXPECT_EQ(currentScene(), "GameStage");
    // The reset stays in memory and goes with the next save of the slot.
    EXPECT_EQ(DO->valhara_out, 0);
    ASSERT_TRUE(DS->Save());
    EXPECT_NE(game.store().getText("DATAKEY0", "").find("\"valhara_out\":0"), std::string::npos);
}

TEST_F(GameStageSavesTest, ASlimeTimeOutWhoseSaveFailsStaysAndTriesAgainAtTheNextTick) {
    enter(3, 0);
    stageCell(22) = "";
    startStage();
    leader().chara.EXP = 555;
    game.advance(9.5f);
    // The clock stands at 9.5 s here, so the armed failure hits the save at the ten-second
    // time-out and not an earlier one.
    memory().failNextFlush();
    game.advance(0.6f);
    EXPECT_EQ(currentScene(), "GameStage");
    EXPECT_NE(bottomLog().find(kFailed), std::string::npos);
    EXPECT_FALSE(TO->AREA_CLEAR);
    EXPECT_FALSE(game.store().has("CHARA0KEY00"));
    game.advance(1.0f);
    EXPECT_EQ(currentScene(), "GameStageClear");
    EXPECT_TRUE(TO->AREA_CLEAR);
    EXPECT_NE(game.store().getText("CHARA0KEY00", "").find("\"EXP\":555"), std::string::npos);
}

TEST_F(GameStageSavesTest, ARetreatWhoseSaveFailsStaysOnTheStage) {
    quietStage();
    GameStage& s = startStage();
    // With 1 s left, the first advance of 1.05 s runs into the failing save and the next one into
    // the retry.
    s.outTime = 1.0f;
    memory().failNextFlush();
    game.advance(1.05f);
    EXPECT_EQ(currentScene(), "GameStage");
    EXPECT_NE(bottomLog().find(kFailed), std::string::npos);
    game.advance(1.0f);
    EXPECT_EQ(currentScene(), "GameStageClear");
    EXPECT_TRUE(game.store().has("CHARA0KEY00"));
}

}  // namespace
