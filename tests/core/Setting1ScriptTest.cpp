/*
 * Drives the first settings screen through its buttons and compares what a press changes: the
 * caption, the stored value, the live setting and the supporter's comment line. SetUp opens the
 * screen for each test, and the game, its store and its sound list are shared through the fixture.
 * Tests that need a condition in place before the screen opens, such as the debug switch or a
 * store that refuses writes, set it and load the scene again. Failure cases turn writing off in
 * the memory store and expect the old values to remain.
 */
#include "tests/core/StartScreenFixture.h"

#include "core/Setting1Script.h"
#include "engine/data/MemoryStore.h"
#include "tables/text/DataName.h"
#include "tables/text/StoreTexts.h"

namespace {

class Setting1ScriptTest : public StartScreenTest {
protected:
    void SetUp() override {
        StartScreenTest::SetUp();
        openScene("Setting1");
    }
    std::string comment() { return game.text("Canvas/BottomPanel/Comment"); }
    // Builds the expected comment line: the supporter's name, a line break, then the numbered
    // text. The name is read at the time of the call, so the expectation follows the current
    // state.
    std::string fairy(int entry) { return state().Supporter_name + "\n" + DataName::getComment(0, 19, entry); }
    // Calls the handler directly instead of pressing the hidden control. 101 calls are the
    // smallest number that shows the save text buttons; the frame after them runs before a test
    // presses one.
    void reveal() {
        for (int i = 0; i < 101; ++i) game.game().find<Setting1Script>()->dispSaveOut();
        game.step();
    }
};

TEST_F(Setting1ScriptTest, VolumeCaptionsStepThroughTheirSequencesAndAreStored) {
    struct Case {
        const char* button;
        const char* label;
        const char* key;
        std::vector<std::string> captions;
    };
    // The first caption is the one shown on opening and is not part of the later cycle. From 90
    // the music goes to 75 and the effects go to 50; after that both fall by 25 and wrap from 0 to
    // 100.
    const Case cases[] = {
        {"Canvas/Set02Button", "音楽音量", "BGMKey", {"90", "75", "50", "25", "0", "100", "75"}},
        {"Canvas/Set04Button", "効果音量", "SEKEY", {"90", "50", "25", "0", "100", "75", "50"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game.text(c.button), std::string(c.label) + c.captions[0] + "%");
        for (std::size_t i = 1; i < c.captions.size(); ++i) {
            ASSERT_TRUE(game.press(c.button));
            EXPECT_EQ(game.text(c.button), std::string(c.label) + c.captions[i] + "%");
            // The store holds a fraction, so caption 75 must be stored as 0.75. The fallback of -1
            // matches no caption, which makes a missing key fail.
            EXPECT_FLOAT_EQ(game.store().getFloat(c.key, -1.0f), std::stof(c.captions[i]) / 100.0f);
        }
        EXPECT_EQ(comment(), fairy(3));
    }
    // The sound player takes the new volume from the next frame on.
    game.step();
    // The music sequence ended on 75, and the six presses of the effects button after it must not
    // have moved that value.
    EXPECT_FLOAT_EQ(settings().BGM, 0.75f);
    EXPECT_EQ(game.sounds().back().clip.index, 10);  // the confirmation effect
}

TEST_F(Setting1ScriptTest, TheCameraStepsOneToFourAndBack) {
    // The caption is checked before each press, so the fifth press comes after the second "1" and
    // leaves the camera on position 2. That is the position whose stored height is -0.5.
    for (const char* step : {"1", "2", "3", "4", "1"}) {
        EXPECT_EQ(game.text("Canvas/Set03Button"), std::string("戦闘カメラ位置") + step);
        ASSERT_TRUE(game.press("Canvas/Set03Button"));
    }
    EXPECT_EQ(comment(), fairy(8));
    EXPECT_FLOAT_EQ(game.store().getFloat("CAMERAYKEY", 9.0f), -0.5f);
}

TEST_F(Setting1ScriptTest, SwitchesFlipTheirCaptionAndSetting) {
    struct Case {
        const char* button;
        const char* label;
        const char* key;
        bool initially;
    };
    const Case cases[] = {{"Canvas/Set05Button", "自動スリープ無効", "AUTOSLEEPKEY", false},
                          {"Canvas/Set08Button", "死亡・全滅数表示", "DEATHOUTKEY", true},
                          {"Canvas/Set09Button", "MISS表示", "MISSOUTKEY", true}};
    for (const Case& c : cases) {
        EXPECT_EQ(game.text(c.button), std::string(c.label) + (c.initially ? "ON" : "OFF"));
        ASSERT_TRUE(game.press(c.button));
        EXPECT_EQ(game.text(c.button), std::string(c.label) + (c.initially ? "OFF" : "ON"));
        // The fallback is the opening value, so a key that was never written gives the opposite of
        // what is expected and fails.
        EXPECT_EQ(game.store().getBool(c.key, c.initially), !c.initially);
        EXPECT_EQ(comment(), fairy(9));
    }
    // The loop pressed the sleep button once, from OFF to ON, so the device is kept awake here.
    // The next press must hand sleeping back to the system.
    EXPECT_EQ(engine::Device::instance().screenSleep(), engine::ScreenSleep::NeverSleep);
    ASSERT_TRUE(game.press("Canvas/Set05Button"));
    EXPECT_EQ(engine::Device::instance().screenSleep(), engine::ScreenSleep::SystemSetting);
}

TEST_F(Setting1ScriptTest, ReturnToTitleTakesASecondPressAndAVolumeChangeStartsOver) {
    struct Case {
        std::vector<const char*> presses;
        const char* scene;
    };
    // Set02 and Set04 change a volume and cancel a pending first press. Row 2 therefore ends with
    // one counted press and stays, while row 3 needs two presses after the change. Set03 and Set08
    // leave the count alone, so their rows reach the title.
    const Case cases[] = {
        {{"Set01Button", "Set01Button"}, "Title"},
        {{"Set01Button", "Set02Button", "Set01Button"}, "Setting1"},
        {{"Set01Button", "Set04Button", "Set01Button", "Set01Button"}, "Title"},
        {{"Set01Button", "Set03Button", "Set01Button"}, "Title"},
        {{"Set01Button", "Set08Button", "Set01Button"}, "Title"},
    };
    for (const Case& c : cases) {
        // Row 1 leaves the screen and row 2 ends with one press pending, so each row needs its own
        // load to begin at zero.
        game.game().loadScene("Setting1");  // a fresh visit
        game.step();
        for (const char* button : c.presses) ASSERT_TRUE(game.press(std::string("Canvas/") + button)) << button;
        game.step();
        EXPECT_EQ(currentScene(), c.scene) << c.presses.size();
    }
}

TEST_F(Setting1ScriptTest, AskingToReturnShowsTheQuestion) {
    ASSERT_TRUE(game.press("Canvas/Set01Button"));
    EXPECT_EQ(comment(), fairy(2));
    EXPECT_EQ(currentScene(), "Setting1");
}

TEST_F(Setting1ScriptTest, TheSaveTextButtonsShowFromThe101stPressOfTheHiddenControl) {
    EXPECT_FALSE(game.visible("Canvas/Set06Button"));
    EXPECT_FALSE(game.visible("Canvas/Set07Button"));
    EXPECT_FALSE(game.visible("Canvas/PassOutPanel"));
    EXPECT_FALSE(game.visible("Canvas/PassInputPanel"));
    EXPECT_EQ(game.text("Canvas/PassInputPanel/Text"), "復活の呪文入力");
    // Uses the real control, unlike reveal(), and checks both sides of the limit: nothing after
    // 100 presses, both buttons after one more.
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(game.press("Canvas/SaveOutButton"));
    EXPECT_FALSE(game.visible("Canvas/Set06Button"));
    ASSERT_TRUE(game.press("Canvas/SaveOutButton"));
    EXPECT_TRUE(game.visible("Canvas/Set06Button"));
    EXPECT_TRUE(game.visible("Canvas/Set07Button"));
}

TEST_F(Setting1ScriptTest, TheDebugSwitchShowsTheSaveTextButtonsAtOnce) {
    // Set before the load, so the newly opened screen finds it on. The hidden control is not
    // pressed at all.
    state().isDebug = true;
    game.game().loadScene("Setting1");
    game.step();
    EXPECT_TRUE(game.visible("Canvas/Set06Button"));
    EXPECT_TRUE(game.visible("Canvas/Set07Button"));
}

TEST_F(Setting1ScriptTest, ExportWritesOneTextWithoutThePasswordAndTheSecondPressHides) {
    // A recognisable value is planted in the state so that the log can be searched for it
    // afterwards.
    state().www_user_password = "hunter2secret";
    reveal();
    ASSERT_TRUE(game.press("Canvas/Set06Button"));
    EXPECT_TRUE(game.visible("Canvas/PassOutPanel"));
    // The exported text goes to the log, and the panel's own text stays empty.
    EXPECT_EQ(game.text("Canvas/PassOutPanel/Text"), "");
    ASSERT_TRUE(game.press("Canvas/Set06Button")) << "the open panel leaves its button free";
    EXPECT_FALSE(game.visible("Canvas/PassOutPanel"));
    std::size_t texts = 0;
    // A line with the data_json key counts as an export. The password key must still be there with
    // an empty value, and a total of one shows that the closing press exported nothing more.
    for (const std::string& line : game.log()) {
        if (line.find("\"data_json\"") == std::string::npos) continue;
        ++texts;
        EXPECT_EQ(line.find("hunter2secret"), std::string::npos);
        EXPECT_NE(line.find("\"www_user_password\":\"\""), std::string::npos);
    }
    EXPECT_EQ(texts, 1u);
}

TEST_F(Setting1ScriptTest, TheOpenSaveTextPanelsCoverNoButton) {
    reveal();
    ASSERT_TRUE(game.press("Canvas/Set06Button"));
    ASSERT_TRUE(game.press("Canvas/Set07Button"));
    ASSERT_TRUE(game.visible("Canvas/PassOutPanel"));
    ASSERT_TRUE(game.visible("Canvas/PassInputPanel"));
    for (const char* button :
         {"Canvas/SaveOutButton", "Canvas/Set01Button", "Canvas/Set02Button", "Canvas/Set03Button",
          "Canvas/Set04Button", "Canvas/Set05Button", "Canvas/Set06Button", "Canvas/Set07Button",
          "Canvas/Set08Button", "Canvas/Set09Button", "Canvas/NextButton", "Canvas/ReturnButton",
          "Canvas/PassInputPanel/SetButton"}) {
        // Only asks whether the button can be reached, without pressing it, so both panels stay
        // open for the whole list.
        EXPECT_TRUE(game.pressable(button)) << button;
    }
    // Each closes with its own button, in either order.
    ASSERT_TRUE(game.press("Canvas/Set06Button"));
    EXPECT_FALSE(game.visible("Canvas/PassOutPanel"));
    EXPECT_TRUE(game.visible("Canvas/PassInputPanel"));
    ASSERT_TRUE(game.press("Canvas/Set07Button"));
    EXPECT_FALSE(game.visible("Canvas/PassInputPanel"));
}

TEST_F(Setting1ScriptTest, ImportAcceptsOnlyAWholeSlotStateText) {
    storeHero(0, "Aldo");
    state().isDebug = true;
    const std::string good = R"({"data_json":"","gold":4321,"save_id":0})";
    struct Case {
        std::string text;
        bool accepted;
    };
    // Around the good text even a leading space or a final line break leads to refusal, as do
    // missing keys and a gold value of the wrong type. The accepted row must stay last: it sets
    // gold to 4321, while each refused row expects 0.
    const Case cases[] = {
        {"", false},
        {" " + good, false},
        {good + "\n", false},
        {R"({"gold":5})", false},
        {good + "\nVivamGxie=@¥-::@-", false},
        {R"({"data_json":"","gold":"many"})", false},
        {good, true},
    };
    reveal();
    ASSERT_TRUE(game.press("Canvas/Set07Button"));
    ASSERT_TRUE(game.visible("Canvas/PassInputPanel"));
    for (const Case& c : cases) {
        setField("Canvas/PassInputPanel/InputField", c.text);
        ASSERT_TRUE(game.press("Canvas/PassInputPanel/SetButton"));
        EXPECT_EQ(comment(), fairy(c.accepted ? 10 : 11)) << c.text;
        EXPECT_EQ(state().gold, c.accepted ? 4321 : 0) << c.text;
    }
    // The accepted text has no isDebug entry, and the switch set at the start is off after the
    // import. The hero's own store entry is not touched by it.
    EXPECT_FALSE(state().isDebug);
    EXPECT_NE(game.store().getText("CHARA0KEY00", "").find("Aldo"), std::string::npos);
}

TEST_F(Setting1ScriptTest, AChangeThatCannotBeStoredIsTakenBackWithTheFailureComment) {
    // setWritesFail belongs to the memory store, hence the cast. It is unchecked and relies on the
    // fixture's game using that store.
    auto& store = static_cast<engine::MemoryStore&>(game.store());
    const std::string failed = state().Supporter_name + "\n" + StoreTexts::saveFailed(0);
    const std::size_t sounds_before = game.sounds().size();
    store.setWritesFail(true);
    for (const char* button : {"Canvas/Set02Button", "Canvas/Set03Button", "Canvas/Set04Button",
                               "Canvas/Set05Button", "Canvas/Set08Button", "Canvas/Set09Button"}) {
        // The caption from before the press is also the one expected after it, since a change that
        // was not stored must be undone.
        const std::string caption = game.text(button);
        ASSERT_TRUE(game.press(button)) << button;
        EXPECT_EQ(game.text(button), caption) << button;
        EXPECT_EQ(comment(), failed) << button;
    }
    // These are the opening values; 0.9 is the 90% caption.
    EXPECT_FLOAT_EQ(settings().BGM, 0.9f);
    EXPECT_FLOAT_EQ(settings().battle_camera_y, 0.0f);
    EXPECT_FALSE(settings().AutoSleep);
    EXPECT_EQ(engine::Device::instance().screenSleep(), engine::ScreenSleep::SystemSetting);
    EXPECT_EQ(game.sounds().size(), sounds_before);  // no confirmation
    EXPECT_FALSE(store.has("BGMKey"));

    store.setWritesFail(false);
    // One step from 90 gives 75, so the failed press did not use up a step of the sequence.
    ASSERT_TRUE(game.press("Canvas/Set02Button"));
    EXPECT_EQ(game.text("Canvas/Set02Button"), "音楽音量75%");
    EXPECT_EQ(comment(), fairy(3));
}

TEST_F(Setting1ScriptTest, AnImportThatCannotBeStoredSaysSoAndKeepsTheSlot) {
    state().isDebug = true;
    reveal();
    ASSERT_TRUE(game.press("Canvas/Set07Button"));
    auto& store = static_cast<engine::MemoryStore&>(game.store());
    store.setWritesFail(true);
    setField("Canvas/PassInputPanel/InputField", R"({"data_json":"","gold":4321,"save_id":0})");
    ASSERT_TRUE(game.press("Canvas/PassInputPanel/SetButton"));
    // The text is valid, so the comment is the store's failure text and not entry 11, which is
    // kept for refused texts.
    EXPECT_EQ(comment(), state().Supporter_name + "\n" + StoreTexts::saveFailed(0));
    EXPECT_EQ(state().gold, 0);
}

TEST_F(Setting1ScriptTest, OpeningWithAFailingStoreShowsTheFailureComment) {
    static_cast<engine::MemoryStore&>(game.store()).setWritesFail(true);
    // No button is pressed after this load, so the comment comes from opening the screen alone.
    game.game().loadScene("Setting1");
    game.step();
    EXPECT_EQ(comment(), state().Supporter_name + "\n" + StoreTexts::saveFailed(0));
}

}  // namespace
