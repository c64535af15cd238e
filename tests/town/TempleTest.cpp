/*
 * Exercises the temple's services through their buttons: reviving members, the offering, the
 * Valhalla call and renaming. Tests check the priest's line, gold, coins and gauge, the sound and
 * the stored data, since an accepted service has to change all of its parts together. The recorder
 * test swaps in a RecordingStore before the slot is entered and compares the order of keys written
 * per service. Failure tests arm a failing flush directly before a press and expect the live
 * members, their records and the slot state to return to their old values.
 */
#include <memory>

#include "core/Colors.h"
#include "engine/scene/Widgets.h"
#include "tests/town/RecordingStore.h"
#include "tests/town/TownFixture.h"
#include "town/Temple.h"

namespace {

constexpr int kPriest = 8;
constexpr int kRevivalEffect = 13;

class TempleTest : public TownTest {
protected:
    std::string says() { return game.text("Canvas/BottomPanel/Comment"); }
    std::string panelSays() { return game.text("Canvas/NameChangePanel/NameChangePanelText"); }
    // Revival answers follow the priest's opening entry 0. The offering and call answers are a
    // single entry, so those tests use comment() directly.
    std::string priestSays(int entry) { return comment(kPriest, 0) + comment(kPriest, entry); }
    // The button name takes a single digit after "Resulect0". The colour is that of the first Text
    // found in the button's hierarchy.
    engine::Color slotColour(int slot) {
        return game.object("Canvas/ResulectPanel/Resulect0" + std::to_string(slot))
            ->getComponentInChildren<engine::Text>()
            ->color;
    }
    // A party of the hero, a dead level-1 member in slot 1 and a dead level-7 one in slot 2.
    void enterWithParty(int language = 0) {
        enterSlot(language);
        record(0).HP = 9999;
        // This reference is used up before the next addMember call, so the setup does not depend
        // on it staying valid across that call.
        CharacterSave& bea = addMember(1, "Bea", 1);
        bea.HP = 0;
        bea.MP = 1;
        addMember(2, "Cid", 2, 7).HP = 0;
        // Opened last, so the scene starts with the finished party.
        open("Temple");
    }
};

TEST_F(TempleTest, ARevivalCostsTheLevelInGoldAndLeavesMPAsItWas) {
    enterWithParty();
    // Set after the scene opened: the fee is compared with the gold held at the moment of the
    // press.
    state().gold = 1;
    EXPECT_EQ(game.text("Canvas/ResulectPanel/Resulect01"), "Bea\n1G");
    EXPECT_EQ(game.text("Canvas/ResulectPanel/Resulect02"), "Cid\n7G");
    // A slot without a member keeps its placeholder caption, and the button is hidden once the
    // panel opens.
    EXPECT_EQ(game.text("Canvas/ResulectPanel/Resulect03"), "03");
    ASSERT_TRUE(game.press("Canvas/Resulect"));
    EXPECT_FALSE(game.visible("Canvas/ResulectPanel/Resulect03"));
    EXPECT_EQ(slotColour(0), Colors::White);
    EXPECT_EQ(slotColour(1), Colors::Red);
    EXPECT_EQ(slotColour(2), Colors::Red);

    // The living hero: a line, nothing else.
    ASSERT_TRUE(game.press("Canvas/ResulectPanel/Resulect00"));
    EXPECT_EQ(says(), priestSays(4));
    // Not enough gold for Cid.
    ASSERT_TRUE(game.press("Canvas/ResulectPanel/Resulect02"));
    EXPECT_EQ(says(), priestSays(3));
    // The fee of the member last chosen stays set even though the revival was refused: level 7
    // costs 7.
    EXPECT_EQ(game.game().find<Temple>()->resurrection_fee, 7);
    EXPECT_EQ(effectsPlayed(kRevivalEffect), 0);

    // Gold equal to the fee is enough.
    const int mp = member(1)->chara.MP;
    ASSERT_TRUE(game.press("Canvas/ResulectPanel/Resulect01"));
    // Bea is level 1, so her fee is 1 and takes the last gold piece.
    EXPECT_EQ(state().gold, 0);
    EXPECT_EQ(member(1)->chara.HP, member(1)->chara.MAX_HP);
    EXPECT_GT(member(1)->chara.HP, 0);
    EXPECT_EQ(member(1)->chara.MP, mp);
    EXPECT_FALSE(member(1)->isDefeat);
    EXPECT_EQ(says(), priestSays(2));
    EXPECT_EQ(effectsPlayed(kRevivalEffect), 1);
    EXPECT_EQ(slotColour(1), Colors::White);
    EXPECT_EQ(slotColour(2), Colors::Red);
    EXPECT_TRUE(storedHas("\"gold\":0"));
    // Gold and the member's health are stored under different keys, so both texts have to be
    // checked.
    EXPECT_NE(storedRecord(1).find("\"HP\":" + std::to_string(member(1)->chara.MAX_HP)), std::string::npos);
}

TEST_F(TempleTest, TheOfferingChecksTheWipeOutsFirstThenTheGold) {
    struct Case {
        int wipeouts, gold;
        int line;
        bool sound;
        int wipeouts_after, gold_after;
    };
    // With no wipe-outs, 5000 gold is left alone and the sound still plays. With wipe-outs, 99
    // gold is one short of the price of 100 and is refused in silence. In the last case, 100 gold
    // is just enough, and both the wipe-outs and the gold drop to 0.
    const Case cases[] = {
        {0, 5000, 11, true, 0, 5000},
        {3, 99, 12, false, 3, 99},
        {1, 100, 13, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        restart();
        enterSlot();
        state().wipeout_num = c.wipeouts;
        state().gold = c.gold;
        open("Temple");
        EXPECT_EQ(game.text("Canvas/PartyPanel/GoldPanel/GoldText"), std::to_string(c.gold) + "G");
        // Baseline for counting, so a sound played earlier in the case does not matter.
        const int effects = effectsPlayed(kRevivalEffect);
        ASSERT_TRUE(game.press("Canvas/Apply"));
        EXPECT_EQ(says(), comment(kPriest, c.line));
        // An accepted offering redraws the party panel.
        EXPECT_EQ(game.text("Canvas/PartyPanel/GoldPanel/GoldText"), std::to_string(c.gold_after) + "G");
        EXPECT_EQ(effectsPlayed(kRevivalEffect) - effects, c.sound ? 1 : 0);
        EXPECT_EQ(state().wipeout_num, c.wipeouts_after);
        EXPECT_EQ(state().gold, c.gold_after);
        // Only the paid offering may store. The first case has zero wipe-outs too, so finding that
        // text there would reveal a save that should not happen.
        EXPECT_EQ(storedHas("\"wipeout_num\":0"), c.line == 13);
    }
}

TEST_F(TempleTest, TheValhallaCallFillsTheGaugeOnceAndClosesItsPanel) {
    enterSlot();
    // One below the full mark of 10000, so the call is still allowed and the panel shows 99%.
    state().valhara_out = 9999;
    state().coin = 200;
    open("Temple");
    ASSERT_TRUE(game.press("Canvas/CALL"));
    EXPECT_TRUE(game.visible("Canvas/CallValharaPanel"));
    EXPECT_EQ(game.text("Canvas/CallValharaPanel/CallValharaPanelText"),
              comment(kPriest, 17) + "200" + comment(kPriest, 18));
    EXPECT_EQ(game.text("Canvas/CallValharaPanel/CallValharaPanelText2"),
              comment(kPriest, 19) + "99%\n" + label(2, 176) + "200");
    ASSERT_TRUE(game.press("Canvas/CallValharaPanel/CallYes"));
    EXPECT_EQ(state().coin, 0);
    // The call adds 10000 without cutting the gauge: 9999 + 10000 = 19999. Only the displayed rate
    // is limited to 100%.
    EXPECT_EQ(state().valhara_out, 19999);
    EXPECT_EQ(says(), comment(kPriest, 16));
    EXPECT_FALSE(game.visible("Canvas/CallValharaPanel"));
    EXPECT_TRUE(storedHas("\"valhara_out\":19999"));
    ASSERT_TRUE(game.press("Canvas/CALL"));
    EXPECT_EQ(game.text("Canvas/CallValharaPanel/CallValharaPanelText2"),
              comment(kPriest, 19) + "100%\n" + label(2, 176) + "0");

    // Full already: refused with the sound, whatever the coins.
    restart();
    enterSlot();
    // Exactly full, with more than enough coins: the gauge is checked before the price. The
    // refusal takes no coins and leaves the panel open.
    state().valhara_out = 10000;
    state().coin = 900;
    open("Temple");
    int effects = effectsPlayed(kRevivalEffect);
    ASSERT_TRUE(game.press("Canvas/CALL"));
    ASSERT_TRUE(game.press("Canvas/CallValharaPanel/CallYes"));
    EXPECT_EQ(says(), comment(kPriest, 14));
    EXPECT_EQ(effectsPlayed(kRevivalEffect) - effects, 1);
    EXPECT_EQ(state().coin, 900);
    EXPECT_TRUE(game.visible("Canvas/CallValharaPanel"));

    // Too few coins: refused in silence; "Stop" closes the panel.
    restart();
    enterSlot();
    // One coin short of 200, so the refusal rests on the price and not on the gauge.
    state().coin = 199;
    open("Temple");
    effects = effectsPlayed(kRevivalEffect);
    ASSERT_TRUE(game.press("Canvas/CALL"));
    ASSERT_TRUE(game.press("Canvas/CallValharaPanel/CallYes"));
    EXPECT_EQ(says(), comment(kPriest, 15));
    EXPECT_EQ(effectsPlayed(kRevivalEffect), effects);
    ASSERT_TRUE(game.press("Canvas/CallValharaPanel/CallNo"));
    EXPECT_FALSE(game.visible("Canvas/CallValharaPanel"));
}

TEST(ValhallaFillRateTest, WorkedInSinglePrecisionAndCapped) {
    struct Case {
        int gauge, rate;
    };
    // Exact arithmetic would give 53 for 5300 and 59 for 5900. In single precision the product
    // lands just under the whole number and the fraction is cut off, giving 52 and 58. Switching
    // to integer division or double would change these results.
    for (const Case c :
         {Case{0, 0}, Case{9999, 99}, Case{5300, 52}, Case{5900, 58}, Case{10000, 100}, Case{19999, 100}}) {
        EXPECT_EQ(valhallaFillRate(c.gauge), c.rate) << c.gauge;
    }
}

TEST_F(TempleTest, RenamingRefusesAnEmptyOrUnchangedNameAndSavesTheNewOne) {
    enterWithParty();
    ASSERT_TRUE(game.press("Canvas/NameChange"));
    EXPECT_EQ(panelSays(), comment(kPriest, 6));
    EXPECT_EQ(game.text("Canvas/NameChangePanel/NameChange00"), "Aldo");
    // Button 99 stands for the fairy and shows her default name. It is visible beside the members'
    // buttons, while slot 3 has no member and is hidden.
    EXPECT_EQ(game.text("Canvas/NameChangePanel/NameChange99"), "フェアリー");
    EXPECT_FALSE(game.visible("Canvas/NameChangePanel/NameChange03"));
    EXPECT_TRUE(game.visible("Canvas/NameChangePanel/NameChange99"));
    EXPECT_FALSE(game.visible("Canvas/NameChangePanel/NameChangeField"));

    ASSERT_TRUE(game.press("Canvas/NameChangePanel/NameChange00"));
    EXPECT_EQ(panelSays(), comment(kPriest, 7));
    // Choosing a name hides the choice and fills the field with the current name, so confirming at
    // once submits it unchanged.
    EXPECT_EQ(game.text("Canvas/NameChangePanel/NameChangeField"), "Aldo");
    EXPECT_FALSE(game.visible("Canvas/NameChangePanel/NameChange00"));
    EXPECT_TRUE(game.visible("Canvas/NameChangePanel/NameChangeButton"));
    EXPECT_EQ(game.object("Canvas/NameChangePanel/NameChangeField")
                  ->getComponent<engine::InputField>()
                  ->characterLimit,
              8);

    // The untouched name is refused with entry 10, an empty one with entry 9. Both keep the field
    // open for another try.
    ASSERT_TRUE(game.press("Canvas/NameChangePanel/NameChangeButton"));
    EXPECT_EQ(panelSays(), comment(kPriest, 10));
    setField("Canvas/NameChangePanel/NameChangeField", "");
    ASSERT_TRUE(game.press("Canvas/NameChangePanel/NameChangeButton"));
    EXPECT_EQ(panelSays(), comment(kPriest, 9));
    EXPECT_TRUE(game.visible("Canvas/NameChangePanel/NameChangeField"));

    // The comparison is case-sensitive.
    setField("Canvas/NameChangePanel/NameChangeField", "aldo");
    ASSERT_TRUE(game.press("Canvas/NameChangePanel/NameChangeButton"));
    EXPECT_EQ(member(0)->chara.chara_name, "aldo");
    EXPECT_NE(storedRecord(0).find("\"chara_name\":\"aldo\""), std::string::npos);
    EXPECT_EQ(panelSays(), comment(kPriest, 8));
    // One sound in total: the two refusals before it were silent.
    EXPECT_EQ(effectsPlayed(kRevivalEffect), 1);
    // Success returns to the choice, whose caption already carries the new name.
    EXPECT_EQ(game.text("Canvas/NameChangePanel/NameChange00"), "aldo");
    EXPECT_TRUE(game.visible("Canvas/NameChangePanel/NameChange00"));
    EXPECT_FALSE(game.visible("Canvas/NameChangePanel/NameChangeField"));
}

TEST_F(TempleTest, TheFairysNewNameStartsHerLaterRemarks) {
    enterWithParty();
    ASSERT_TRUE(game.press("Canvas/NameChange"));
    ASSERT_TRUE(game.press("Canvas/NameChangePanel/NameChange99"));
    EXPECT_EQ(game.text("Canvas/NameChangePanel/NameChangeField"), "フェアリー");
    setField("Canvas/NameChangePanel/NameChangeField", "Lumi");
    ASSERT_TRUE(game.press("Canvas/NameChangePanel/NameChangeButton"));
    EXPECT_EQ(state().Supporter_name, "Lumi");
    EXPECT_TRUE(storedHas("\"Supporter_name\":\"Lumi\""));
    EXPECT_EQ(game.text("Canvas/NameChangePanel/NameChange99"), "Lumi");
    ASSERT_TRUE(game.press("Canvas/NextButton"));
    EXPECT_EQ(currentScene(), "Town");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // the remark must begin with her name and a line break.
    EXPECT_EQ(game.text("Canvas/BottomPanel/Comment").rfind("Lumi\n", 0), 0u);
}

TEST_F(TempleTest, ReopeningTheNamePanelShowsTheChoiceWithTheLatestLine) {
    enterWithParty();
    ASSERT_TRUE(game.press("Canvas/NameChange"));
    ASSERT_TRUE(game.press("Canvas/NameChangePanel/NameChange01"));
    // The same button toggles the panel. This press closes it in the middle of a rename, and the
    // next one opens it again.
    ASSERT_TRUE(game.press("Canvas/NameChange"));
    EXPECT_FALSE(game.visible("Canvas/NameChangePanel"));
    ASSERT_TRUE(game.press("Canvas/NameChange"));
    EXPECT_TRUE(game.visible("Canvas/NameChangePanel/NameChange01"));
    EXPECT_FALSE(game.visible("Canvas/NameChangePanel/NameChangeField"));
    // Reopening drops the half-made choice and empties the field, but entry 7 from the earlier
    // selection remains as the panel's line.
    EXPECT_EQ(game.text("Canvas/NameChangePanel/NameChangeField"), "");
    EXPECT_EQ(panelSays(), comment(kPriest, 7));
    // A cancel goes back to the choice and saves nothing.
    ASSERT_TRUE(game.press("Canvas/NameChangePanel/NameChange02"));
    // Taken after the member is chosen, so it shows that the cancel itself commits nothing.
    const int flushes = memoryStore().flushCount();
    ASSERT_TRUE(game.press("Canvas/NameChangePanel/NameChangeCancelButton"));
    EXPECT_EQ(panelSays(), comment(kPriest, 6));
    EXPECT_TRUE(game.visible("Canvas/NameChangePanel/NameChange02"));
    EXPECT_EQ(memoryStore().flushCount(), flushes);
}

TEST_F(TempleTest, EachServiceSavesInItsOrder) {
    auto recorder = std::make_shared<RecordingStore>();
    // Must come before the slot is entered, so the game works on the recorder from then on. The
    // test keeps its own shared pointer to read the keys later.
    game.game().provide<engine::KeyValueStore>(recorder);
    enterWithParty();
    state().gold = 500;
    state().wipeout_num = 1;
    state().coin = 200;
    const std::string state_key = "DATAKEY0";
    const auto record_key = [](int id) { return "CHARA0KEY0" + std::to_string(id); };
    // Clears the log, performs the presses and returns a copy of the keys. Writes made while
    // preparing a service are therefore not counted.
    const auto written = [&](const std::vector<std::string>& presses) {
        recorder->written.clear();
        for (const std::string& path : presses) EXPECT_TRUE(game.press(path)) << path;
        return recorder->written;
    };
    using Keys = std::vector<std::string>;
    // The revival: every named member's record, then the slot state.
    EXPECT_EQ(written({"Canvas/Resulect", "Canvas/ResulectPanel/Resulect01", "Canvas/Resulect"}),
              (Keys{record_key(0), record_key(1), record_key(2), state_key}));
    EXPECT_EQ(written({"Canvas/Apply"}), Keys{state_key});
    EXPECT_EQ(written({"Canvas/CALL", "Canvas/CallValharaPanel/CallYes"}), Keys{state_key});

    ASSERT_TRUE(game.press("Canvas/NameChange"));
    ASSERT_TRUE(game.press("Canvas/NameChangePanel/NameChange02"));
    setField("Canvas/NameChangePanel/NameChangeField", "Cyd");
    // A rename writes the renamed member's record first and then does the full save, so record 2
    // appears twice.
    EXPECT_EQ(written({"Canvas/NameChangePanel/NameChangeButton"}),
              (Keys{record_key(2), record_key(0), record_key(1), record_key(2), state_key}));
    ASSERT_TRUE(game.press("Canvas/NameChangePanel/NameChange99"));
    setField("Canvas/NameChangePanel/NameChangeField", "Lumi");
    // The fairy's name belongs to the slot state, so that key comes first here and again at the
    // end of the full save.
    EXPECT_EQ(written({"Canvas/NameChangePanel/NameChangeButton"}),
              (Keys{state_key, record_key(0), record_key(1), record_key(2), state_key}));
}

TEST_F(TempleTest, AServiceThatCannotBeStoredPutsEverythingBack) {
    enterWithParty();
    // Enough gold for the fee of 1, so the failing flush is the only reason left for the revival
    // not to stand.
    state().gold = 50;
    ASSERT_TRUE(game.press("Canvas/Resulect"));
    memoryStore().failNextFlush();
    ASSERT_TRUE(game.press("Canvas/ResulectPanel/Resulect01"));
    EXPECT_EQ(state().gold, 50);
    EXPECT_EQ(member(1)->chara.HP, 0);
    // The live member and the saved record are separate copies, and both have to go back to the
    // defeated state.
    EXPECT_TRUE(member(1)->isDefeat);
    EXPECT_EQ(record(1).HP, 0);
    EXPECT_EQ(says(), comment(kPriest, 0) + StoreTexts::saveFailed(0));
    EXPECT_EQ(effectsPlayed(kRevivalEffect), 0);
    EXPECT_EQ(slotColour(1), Colors::Red);

    ASSERT_TRUE(game.press("Canvas/NameChange"));
    ASSERT_TRUE(game.press("Canvas/NameChangePanel/NameChange01"));
    setField("Canvas/NameChangePanel/NameChangeField", "Bee");
    // One arming covers one flush, so the rename needs its own.
    memoryStore().failNextFlush();
    ASSERT_TRUE(game.press("Canvas/NameChangePanel/NameChangeButton"));
    EXPECT_EQ(member(1)->chara.chara_name, "Bea");
    EXPECT_EQ(record(1).chara_name, "Bea");
    // Inside the panel the failure text stands alone, without the priest's opening entry.
    EXPECT_EQ(panelSays(), StoreTexts::saveFailed(0));
    // The field stays open after the failure, so the name can be submitted again.
    EXPECT_TRUE(game.visible("Canvas/NameChangePanel/NameChangeField"));
}

TEST_F(TempleTest, EnglishCaptionsAndThePriestsGreeting) {
    enterWithParty(1);
    // Literal texts instead of label() and comment() lookups: a caption bound to the wrong table
    // entry shows up here.
    EXPECT_EQ(game.text("Canvas/TopPanel/Title"), "Temple of Minerva");
    EXPECT_EQ(game.text("Canvas/Resulect"), "Resurrection");
    EXPECT_EQ(game.text("Canvas/Apply"), "Offering\n100G");
    EXPECT_EQ(game.text("Canvas/CALL"), "Attract Valhalla");
    EXPECT_EQ(game.text("Canvas/CallValharaPanel/CallValharaPanelText"),
              "To summon Valhalla,donate 200 coins. Let's call Valhalla with the wandering souls!");
    EXPECT_EQ(says(), "High Priest\nWell visited! Bless you God!\nWhat do you want?");
    EXPECT_EQ(lastMusic(), 6);
}

}  // namespace
