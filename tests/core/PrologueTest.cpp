/*
 * Plays the prologue as a player would, from a slot button on the title to the scene that follows,
 * and checks texts, visible widgets and stored records on the way. FIRST_STATUS tells the step: 0
 * while the hero's name is asked, 1 for the fairy's, 2 once both are stored, and 3 when the slot
 * already has a named hero. The hero's record is stored one step before the slot state, so a game
 * can end between the two. Where a test needs a second start or a store that refuses writes, it
 * builds further games beside the fixture's.
 */
#include "tests/core/StartScreenFixture.h"

#include "core/Prologue.h"
#include "engine/data/MemoryStore.h"
#include "tables/text/DataName.h"
#include "tables/text/StoreTexts.h"

namespace {

using PrologueTest = StartScreenTest;

// Ends in a line break, so the spoken text begins on the second line of the comment box. The save
// failure comment is compared without this prefix.
const std::string kSpeaker = "ローブをきた老人\n";

// The order is fixed: the hero's picture, input and output, then the same three for the fairy. So
// {true, false, true, true, true, false} means the hero's name is settled and the fairy's is being
// asked.
std::vector<bool> widgetsShown(engine::testing::TestGame& game) {
    std::vector<bool> shown;
    for (const char* name : {"CharaImage", "NameInput", "NameOut", "FairyImage", "FairyNameInput", "FairyNameOut"}) {
        shown.push_back(game.visible(std::string("Canvas/") + name));
    }
    return shown;
}

// The slot has a state but no character record, and that still makes it a new one. The stored
// fairy name "Pip" does not reach the input field, which shows the default instead.
TEST_F(PrologueTest, ANewSlotAsksTheHerosNameWithTheFairysDefaultReady) {
    game.store().setText("DATAKEY0", R"({"Supporter_name": "Pip", "save_id": 0})");
    enterSlot("Save1Button");
    EXPECT_EQ(game.text("Canvas/TopPanel"), "プロローグ");
    EXPECT_EQ(game.text("Canvas/NextButton"), "Next");
    // The first argument of getComment() is the language, 0 for Japanese and 1 for English; the
    // last one picks the line of the dialogue.
    EXPECT_EQ(game.text("Canvas/BottomPanel/Comment"), kSpeaker + DataName::getComment(0, 0, 1));
    EXPECT_EQ(game.text("Canvas/NameInput"), "");
    EXPECT_EQ(game.text("Canvas/FairyNameInput"), "フェアリー");
    EXPECT_EQ(widgetsShown(game), (std::vector<bool>{true, true, false, false, false, false}));
    ASSERT_NE(game.sounds().back().clip.bank, "");
    EXPECT_EQ(game.sounds().back().clip.index, 1);  // the prologue's music
}

TEST_F(PrologueTest, ANewGameNamesHeroThenFairySavingTheHeroFirstAndOpensTheCastle) {
    enterSlot("Save1Button");
    ASSERT_TRUE(game.press("Canvas/NextButton"));  // no name yet: asked again
    EXPECT_EQ(game.game().find<Prologue>()->FIRST_STATUS, 0);
    EXPECT_EQ(game.text("Canvas/BottomPanel/Comment"), kSpeaker + DataName::getComment(0, 0, 1));

    ASSERT_TRUE(game.type("Canvas/NameInput", "Aldo"));
    ASSERT_TRUE(game.press("Canvas/NextButton"));
    // The key ends in the slot and then the roster number, so 00 is the hero of slot 0.
    const std::string hero = game.store().getText("CHARA0KEY00", "");
    // The record is searched as plain text, so this also relies on the writer putting no space
    // after the colon.
    EXPECT_NE(hero.find("\"chara_name\":\"Aldo\""), std::string::npos);
    EXPECT_NE(hero.find("\"birth_month\":1"), std::string::npos);
    EXPECT_FALSE(game.store().has("DATAKEY0"));
    EXPECT_EQ(game.text("Canvas/NameOut"), "Aldo");
    EXPECT_EQ(game.text("Canvas/BottomPanel/Comment"), kSpeaker + DataName::getComment(0, 0, 2));
    EXPECT_EQ(widgetsShown(game), (std::vector<bool>{true, false, true, true, true, false}));

    // The field starts with the default name, so it has to be emptied to reach the refusal. The
    // step stays at 1 and no slot state is written.
    setField("Canvas/FairyNameInput", "");
    ASSERT_TRUE(game.press("Canvas/NextButton"));
    EXPECT_EQ(game.game().find<Prologue>()->FIRST_STATUS, 1);
    EXPECT_FALSE(game.store().has("DATAKEY0"));

    setField("Canvas/FairyNameInput", "Lumi");
    ASSERT_TRUE(game.press("Canvas/NextButton"));
    EXPECT_NE(game.store().getText("DATAKEY0", "").find("\"Supporter_name\":\"Lumi\""), std::string::npos);
    EXPECT_EQ(game.text("Canvas/BottomPanel/Comment"),
              kSpeaker + DataName::getComment(0, 0, 3) + "Aldo&Lumi" + DataName::getComment(0, 0, 4));
    EXPECT_EQ(game.text("Canvas/FairyNameOut"), "Lumi");
    EXPECT_EQ(widgetsShown(game), (std::vector<bool>{true, false, true, true, false, true}));

    ASSERT_TRUE(game.press("Canvas/NextButton"));
    EXPECT_EQ(currentScene(), "Castle");
    // Next was pressed five times, two of them refused, yet the slot counts a single login.
    EXPECT_EQ(state().login_num, 1);
}

TEST_F(PrologueTest, AReturningPlayerIsWelcomedBackAndGoesToTown) {
    // Slots count from 0 and buttons from 1, so slot 2 belongs to Save3Button.
    storeHero(2, "Aldo");
    enterSlot("Save3Button");
    EXPECT_EQ(game.game().find<Prologue>()->FIRST_STATUS, 3);
    const std::string comment = game.text("Canvas/BottomPanel/Comment");
    // The welcome line holds two variants split by ";". Which one is shown is not fixed here, so
    // either is accepted.
    const std::string welcome = DataName::getComment(0, 0, 5);
    const std::string first = welcome.substr(0, welcome.find(';'));
    const std::string second = welcome.substr(welcome.find(';') + 1);
    EXPECT_TRUE(comment == kSpeaker + first || comment == kSpeaker + second) << comment;
    EXPECT_EQ(widgetsShown(game), (std::vector<bool>{true, false, false, false, false, false}));
    // The hero's job picture from the party member's sprite bank.
    EXPECT_EQ(game.object("Canvas/CharaImage")->getComponent<engine::Image>()->sprite.bank, "Chara1");
    ASSERT_TRUE(game.press("Canvas/NextButton"));
    EXPECT_EQ(currentScene(), "Town");
    EXPECT_EQ(state().login_num, 1);
}

// Covers a game left between the two saves: the hero's record exists, the slot state does not. The
// hero's record alone makes the player a returning one, so the fairy's name is not asked again.
TEST_F(PrologueTest, AHeroNamedWithoutAFairyComesBackAsAReturningPlayer) {
    enterSlot("Save1Button");
    ASSERT_TRUE(game.type("Canvas/NameInput", "Aldo"));
    ASSERT_TRUE(game.press("Canvas/NextButton"));
    // The run ends here; the next start of the slot finds a named hero.
    engine::testing::TestGame again;
    registerGameComponents(again.game().registry());
    again.useAssets();
    again.addSceneJson("Town", R"({"objects": [{"name": "Empty"}]})");
    // The second game has its own store. Copying this one record gives it what the first game had
    // saved by then.
    again.store().setText("CHARA0KEY00", game.store().getText("CHARA0KEY00", ""));
    again.load("Title");
    again.step();
    ASSERT_TRUE(again.press("Canvas/Save1Button"));
    again.advance(2.0f);
    EXPECT_EQ(again.game().find<Prologue>()->FIRST_STATUS, 3);
}

// The language is stored before the slot is entered; both the title and the fairy's default name
// follow it.
TEST_F(PrologueTest, InEnglishTheFairysDefaultNameIsEnglish) {
    game.store().setInt("LANGUAGEKEY", 1);
    enterSlot("Save2Button");
    EXPECT_EQ(game.text("Canvas/FairyNameInput"), "Fairy");
    EXPECT_EQ(game.text("Canvas/TopPanel"), "Prologue");
}

// Refuses the write at both saving steps, in both languages. The step must not advance and the key
// must stay absent, and a further press of Next must succeed once writes work again.
TEST_F(PrologueTest, ANameWhoseSaveFailsIsAskedAgainWithTheFailureComment) {
    for (const int language : {0, 1}) {
        engine::testing::TestGame local;
        registerGameComponents(local.game().registry());
        local.useAssets();
        local.addSceneJson("Castle", R"({"objects": [{"name": "Empty"}]})");
        // setWritesFail() belongs to MemoryStore, not to the general store interface. The cast is
        // unchecked and relies on a TestGame holding a MemoryStore.
        auto& store = static_cast<engine::MemoryStore&>(local.store());
        store.setInt("LANGUAGEKEY", language);
        local.load("Title");
        local.step();
        ASSERT_TRUE(local.press("Canvas/Save1Button"));
        local.advance(2.0f);
        const std::string failed = DataName::getComment(language, 0, 0) + StoreTexts::saveFailed(language);

        // Switched on after the prologue has opened, so the refusal hits the save of the name and
        // not the way there.
        store.setWritesFail(true);
        ASSERT_TRUE(local.type("Canvas/NameInput", "Aldo"));
        ASSERT_TRUE(local.press("Canvas/NextButton"));
        EXPECT_EQ(local.game().find<Prologue>()->FIRST_STATUS, 0) << language;
        EXPECT_EQ(local.text("Canvas/BottomPanel/Comment"), failed) << language;
        EXPECT_TRUE(local.visible("Canvas/NameInput"));
        EXPECT_FALSE(store.has("CHARA0KEY00"));

        store.setWritesFail(false);
        // The name is not typed again: the refused press left it in the field.
        ASSERT_TRUE(local.press("Canvas/NextButton"));
        EXPECT_EQ(local.game().find<Prologue>()->FIRST_STATUS, 1);

        store.setWritesFail(true);
        ASSERT_TRUE(local.press("Canvas/NextButton"));  // the fairy's default name
        EXPECT_EQ(local.game().find<Prologue>()->FIRST_STATUS, 1) << language;
        EXPECT_EQ(local.text("Canvas/BottomPanel/Comment"), failed) << language;
        EXPECT_FALSE(store.has("DATAKEY0"));

        store.setWritesFail(false);
        ASSERT_TRUE(local.press("Canvas/NextButton"));
        EXPECT_EQ(local.game().find<Prologue>()->FIRST_STATUS, 2);
        EXPECT_TRUE(store.has("DATAKEY0"));
    }
}

}  // namespace
