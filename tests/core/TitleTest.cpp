/*
 * Drives the title screen as a player would and checks its texts, music, moving background, sleep
 * setting and hand-over to the prologue. Pressing a slot button starts a wait that ends between
 * 1.6 and 1.8 seconds later; then the slot is loaded and the scene changes. A language press
 * rewrites the screen at once and is stored; if storing fails, the language stays in force for the
 * run and the notice says so.
 */
#include "tests/core/StartScreenFixture.h"

#include "core/SceneCotrol.h"
#include "core/Title.h"
#include "engine/data/MemoryStore.h"
#include "tables/text/StoreTexts.h"

namespace {

using TitleTest = StartScreenTest;

// Nothing has been stored, so the texts are the defaults: language 0 carries the [SET] mark and
// the delete counters stand at 0/10.
TEST_F(TitleTest, AFirstRunShowsJapaneseAndPlaysTheTitleMusicAt90) {
    startTitle();
    EXPECT_EQ(game.text("Canvas/Lang1Button"), "日本語[SET]");
    EXPECT_EQ(game.text("Canvas/Lang2Button"), "English[in dev]\n");
    EXPECT_EQ(game.text("Canvas/Title"), "Duskhelm2");
    EXPECT_EQ(game.text("Canvas/Save1Button"), "冒険開始\nセーブ01");
    EXPECT_EQ(game.text("Canvas/Save3Button"), "冒険開始\nセーブ03");
    EXPECT_EQ(game.text("Canvas/VerText"), "Ver 0.3.2");
    EXPECT_EQ(game.text("Canvas/DelSave1Button"), "Delete Save1\n0/10");
    EXPECT_EQ(game.text("Canvas/DelSave2Button"), "Delete Save2\n0/10");
    ASSERT_FALSE(game.sounds().empty());
    const engine::PlayedSound& music = game.sounds().front();
    EXPECT_EQ(music.clip.bank, "bgm");
    EXPECT_EQ(music.clip.index, 0);
    EXPECT_TRUE(music.loop);
    EXPECT_FLOAT_EQ(music.volume, 0.9f);
    EXPECT_FLOAT_EQ(game.game().timeScale(), 1.0f);
}

TEST_F(TitleTest, ChoosingEnglishRewritesAtOnceAndIsStoredForTheNextStart) {
    startTitle();
    // Both texts are taken before the press, because a change of language must leave them alone.
    const std::string version = game.text("Canvas/VerText");
    const std::string delete1 = game.text("Canvas/DelSave1Button");
    ASSERT_TRUE(game.press("Canvas/Lang2Button"));
    EXPECT_EQ(game.text("Canvas/Save1Button"), "Adv Start\nSave01");
    EXPECT_EQ(game.text("Canvas/Save2Button"), "Adv Start\nSave02");
    EXPECT_EQ(game.text("Canvas/Lang1Button"), "Japanese");
    EXPECT_EQ(game.text("Canvas/Lang2Button"), "English[in dev]\n[SET]");
    EXPECT_EQ(game.store().getInt("LANGUAGEKEY", -1), 1);
    EXPECT_EQ(game.text("Canvas/VerText"), version);
    EXPECT_EQ(game.text("Canvas/DelSave1Button"), delete1);

    // The title is loaded anew, so that English must also appear on a fresh screen and not only on
    // the one where it was chosen.
    game.game().find<SceneCotrol>()->ToTitleScene();
    game.step(2);
    EXPECT_EQ(game.text("Canvas/Save3Button"), "Adv Start\nSave03");
    EXPECT_EQ(game.text("Canvas/Lang2Button"), "English[in dev]\n[SET]");
}

TEST_F(TitleTest, AChosenSlotKeepsOnlyItsButtonAndIsLoadedOnceAfterTheWait) {
    startTitle();
    ASSERT_TRUE(game.press("Canvas/Save2Button"));
    EXPECT_TRUE(game.visible("Canvas/Save2Button"));
    for (const char* hidden : {"Canvas/Save1Button", "Canvas/Save3Button", "Canvas/Lang1Button", "Canvas/Lang2Button"}) {
        EXPECT_FALSE(game.visible(hidden)) << hidden;
    }
    EXPECT_EQ(game.sounds().back().clip.bank, "se");
    EXPECT_EQ(game.sounds().back().clip.index, 0);
    game.game().find<Title>()->gameStart(2);  // a second choice is ignored
    // 1.6 seconds is still within the wait and 1.8 is past it. Two more seconds must not bring a
    // second load, and save_id 1 shows that the first choice won over gameStart(2).
    game.advance(1.6f);
    EXPECT_EQ(currentScene(), "Title");
    EXPECT_EQ(logCount("save_data Load!"), 0u);
    game.advance(0.2f);
    EXPECT_EQ(currentScene(), "Prologue");
    game.advance(2.0f);
    EXPECT_EQ(logCount("save_data Load!"), 1u);
    EXPECT_EQ(state().save_id, 1);
}

TEST(TitleHandOverTest, TheSlotIsHandedOverOnceEvenWhenThePrologueCannotOpen) {
    // No prologue scene at all: the load is refused and the title stays.
    engine::testing::TestGame local;
    registerGameComponents(local.game().registry());
    local.addSceneJson("Title", R"({"objects": [
      {"name": "DataSystem", "components": [{"type": "DataSystem"}]},
      {"name": "DataObject", "components": [{"type": "DataObject"}]},
      {"name": "DataSave", "components": [{"type": "DataSave"}]},
      {"name": "CharacterObject", "components": [{"type": "CharacterObject"}]},
      {"name": "Screen", "components": [{"type": "Title"}]},
      {"name": "SceneCotrol", "components": [{"type": "SceneCotrol"}]}]})");
    local.load("Title");
    local.step();
    // Called directly, since this small scene has no buttons. The four seconds that follow are
    // more than twice the wait, so a title that tried again after the refused scene change would
    // log a second load.
    local.game().find<Title>()->gameStart(0);
    local.advance(4.0f);
    ASSERT_TRUE(local.game().isLoaded("Title"));
    std::size_t loads = 0;
    for (const std::string& line : local.log()) loads += line == "save_data Load!";
    EXPECT_EQ(loads, 1u);
}

TEST_F(TitleTest, TheBackgroundLayerCyclesThroughItsSixFrames) {
    startTitle();
    std::vector<int> frames;
    // Takes 54 readings, one before each step. Only changes are recorded, so a frame that lasts
    // about seven steps is listed once, and the eight entries cover the six frames and the wrap
    // from 5 back to 0.
    for (int i = 0; i < 60 * 9 / 10; ++i) {
        const int shown = game.object("Canvas/BackGrounds/BackGround4")->getComponent<engine::Image>()->sprite.index;
        if (frames.empty() || frames.back() != shown) frames.push_back(shown);
        game.step();
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4, 5, 0, 1}));
}

TEST_F(TitleTest, TheStoredAutoSleepDecidesWhetherTheScreenMaySleep) {
    // A stored true gives NeverSleep. Each round has its own game, with the setting stored before
    // the title loads, but both share the one Device. With false running second, NeverSleep must
    // be taken back to the system setting.
    for (const bool auto_sleep : {true, false}) {
        engine::testing::TestGame local;
        registerGameComponents(local.game().registry());
        local.useAssets();
        local.store().setBool("AUTOSLEEPKEY", auto_sleep);
        local.load("Title");
        local.step();
        EXPECT_EQ(engine::Device::instance().screenSleep(),
                  auto_sleep ? engine::ScreenSleep::NeverSleep : engine::ScreenSleep::SystemSetting);
    }
}

TEST_F(TitleTest, ALanguageThatCannotBeStoredIsSaidInTheNoticeUntilPressed) {
    startTitle();
    EXPECT_FALSE(game.visible("Canvas/StoreNotice"));
    // The cast is unchecked, so it needs the headless game's store to be a MemoryStore. Writes
    // fail from here on, while the title is already running.
    static_cast<engine::MemoryStore&>(game.store()).setWritesFail(true);
    ASSERT_TRUE(game.press("Canvas/Lang2Button"));
    EXPECT_EQ(game.text("Canvas/Save1Button"), "Adv Start\nSave01");  // in force for this run
    EXPECT_TRUE(game.visible("Canvas/StoreNotice"));
    EXPECT_EQ(game.text("Canvas/StoreNotice"), StoreTexts::saveFailed(1) + "\n" + StoreTexts::closeHint(1));
    ASSERT_TRUE(game.press("Canvas/StoreNotice"));
    EXPECT_FALSE(game.visible("Canvas/StoreNotice"));
    ASSERT_TRUE(game.press("Canvas/Save1Button"));  // the slot buttons are not covered
}

}  // namespace
