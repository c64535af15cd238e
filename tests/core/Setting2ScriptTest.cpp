/*
 * Checks the second settings screen, where wiping a slot takes three warnings and a fourth press,
 * and another button toggles the debug switch. The warning count belongs to one visit, so leaving
 * the screen starts it again. The tests read the hero entries straight from the store to see which
 * slot was wiped, and a refused write must leave the screen, the store and the loaded characters
 * as they were.
 */
#include "tests/core/StartScreenFixture.h"

#include "core/CharacterObject.h"
#include "core/Prologue.h"
#include "engine/data/MemoryStore.h"
#include "tables/text/DataName.h"
#include "tables/text/StoreTexts.h"

namespace {

class Setting2ScriptTest : public StartScreenTest {
protected:
    std::string fairy(int entry) { return state().Supporter_name + "\n" + DataName::getComment(0, 19, entry); }
    std::string comment() { return game.text("Canvas/BottomPanel/Comment"); }
};

TEST_F(Setting2ScriptTest, ThreeWarningsThenTheFourthPressWipesTheSlotAndReturnsToTheTitle) {
    storeHero(0, "Aldo");
    storeHero(1, "Bea");
    // The slot is entered before the screen opens, because the wipe applies to the current slot.
    // Bea in the second slot shows that its neighbour is left alone.
    enterSlot("Save1Button");
    game.game().loadScene("Setting2");
    game.step();
    EXPECT_EQ(game.text("Canvas/TopPanel"), "設定魔法陣2");
    EXPECT_EQ(game.text("Canvas/InitButton"), "初期化する");
    EXPECT_EQ(game.text("Canvas/isDebugButton"), "禁断");
    // Each warning has its own text, and the hero must still be stored after each of them.
    for (const int warning : {5, 6, 7}) {
        ASSERT_TRUE(game.press("Canvas/InitButton"));
        EXPECT_EQ(comment(), fairy(warning));
        EXPECT_NE(game.store().getText("CHARA0KEY00", "").find("Aldo"), std::string::npos);
    }
    ASSERT_TRUE(game.press("Canvas/InitButton"));
    game.step();
    EXPECT_EQ(currentScene(), "Title");
    EXPECT_EQ(game.store().getText("CHARA0KEY00", "").find("Aldo"), std::string::npos);
    EXPECT_NE(game.store().getText("CHARA0KEY10", "").find("Bea"), std::string::npos);

    // Entering the wiped slot must lead to the prologue, as no hero is left in it. The two seconds
    // leave time for the scene change.
    ASSERT_TRUE(game.press("Canvas/Save1Button"));
    game.advance(2.0f);
    ASSERT_EQ(currentScene(), "Prologue");
    EXPECT_EQ(game.game().find<Prologue>()->FIRST_STATUS, 0);
}

TEST_F(Setting2ScriptTest, LeavingAndComingBackStartsTheWarningsAgain) {
    openScene("Setting1");
    ASSERT_TRUE(game.press("Canvas/NextButton"));
    game.step();
    ASSERT_EQ(currentScene(), "Setting2");
    // Uses up all three warnings. If the count outlived the visit, the next press would wipe the
    // slot instead of showing entry 5 again.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(game.press("Canvas/InitButton"));
    ASSERT_TRUE(game.press("Canvas/ReturnButton"));
    game.step();
    ASSERT_EQ(currentScene(), "Setting1");
    EXPECT_EQ(game.text("Canvas/NextButton"), "設定魔法陣2");
    ASSERT_TRUE(game.press("Canvas/NextButton"));
    game.step();
    ASSERT_TRUE(game.press("Canvas/InitButton"));
    EXPECT_EQ(comment(), fairy(5));
}

TEST_F(Setting2ScriptTest, TheForbiddenButtonTogglesTheDebugSwitch) {
    openScene("Setting2");
    ASSERT_TRUE(game.press("Canvas/isDebugButton"));
    EXPECT_TRUE(state().isDebug);
    ASSERT_TRUE(game.press("Canvas/isDebugButton"));
    EXPECT_FALSE(state().isDebug);
}

TEST_F(Setting2ScriptTest, AWipeThatCannotBeStoredStaysOnTheScreenAndKeepsTheSlot) {
    storeHero(0, "Aldo");
    // Language 1 is why saveFailed(1) is expected below. It has to be stored while writes still
    // succeed.
    game.store().setInt("LANGUAGEKEY", 1);
    game.store().flush();
    enterSlot("Save1Button");
    game.game().loadScene("Setting2");
    game.step();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(game.press("Canvas/InitButton"));
    auto& store = static_cast<engine::MemoryStore&>(game.store());
    store.setWritesFail(true);
    ASSERT_TRUE(game.press("Canvas/InitButton"));
    game.step();
    EXPECT_EQ(currentScene(), "Setting2");
    EXPECT_EQ(comment(), state().Supporter_name + "\n" + StoreTexts::saveFailed(1));
    EXPECT_NE(store.getText("CHARA0KEY00", "").find("Aldo"), std::string::npos);
    // The loaded copy is checked as well as the store, so that the two still agree after the
    // failure.
    EXPECT_EQ(game.game().find<CharacterObject>()->getCharacterSave(0).chara_name, "Aldo");

    store.setWritesFail(false);
    // The failed wipe does not bring the warnings back: one press is enough.
    ASSERT_TRUE(game.press("Canvas/InitButton"));  // the next press tries again
    game.step();
    EXPECT_EQ(currentScene(), "Title");
    EXPECT_EQ(store.getText("CHARA0KEY00", "").find("Aldo"), std::string::npos);
}

}  // namespace
