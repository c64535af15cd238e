/*
 * Checks the rune mode of the common list (11), where each row has a carved level, raised with
 * crystals, and a set level, moved with "+" and "-". A rune's set level is bounded by its carved
 * level, and the sum of all set levels by the hero's level while the hero is in the party. Tests
 * fill the slot through enterRunes, press row buttons and compare levels, header, sounds and the
 * stored slot. A press commits once however many steps the multiplier makes of it, and a failed
 * commit puts the levels back.
 */
#include <map>
#include <string>
#include <vector>

#include "tables/rules/DataRune.h"
#include "tables/text/StoreTexts.h"
#include "tests/screens/SpendingListFixture.h"

namespace {

// The last two numbers are the button on the row: "Button1" adds and "Button2" takes away. Helpers
// called without a button number act on "Button0", the Max UP button.
constexpr int kRunes = 11;
constexpr int kRuneSound = 23;
constexpr int kPlus = 1;
constexpr int kMinus = 2;

class CommonListRunesTest : public SpendingListTest {
protected:
    enum class Hero { InParty, Away };
    // Slot 1 with these carved and set levels; the hero's level is the rune
    // capacity while the hero is in the party.
    void enterRunes(std::map<int, int> carved, std::map<int, int> set, int crystal, int hero_level,
                    Hero hero = Hero::InParty, bool debug = false, int language = 0) {
        enterSlot(language);
        state().rune_level_list = std::move(carved);
        state().rune_list = std::move(set);
        state().crystal = crystal;
        state().isDebug = debug;
        record(0).LEVEL = hero_level;
        if (hero == Hero::Away) addMember(1, "Bea", 0);
        open("ListBase");
        openList(kRunes);
    }
    // Reads the level and changes none, despite its name. A rune without an entry reads as 0.
    int setLevel(int rune) { return state().rune_list[rune]; }
    int carvedLevel(int rune) { return state().rune_level_list[rune]; }
    // Presses the multiplier until it reads X`times`.
    void multiplier(int times) {
        while (live().rune_bai != times) ASSERT_TRUE(game.press(std::string(kPanel) + "/BaiButton"));
    }
    // Gives the rune's name, a label and both levels, set before carved: set 3 and carved 5 end in
    // "Lv3/5".
    static std::string runeText(int language, int rune, int set, int carved) {
        return DataRune::getRuneData(language, rune)[2] + label(2, 88, language) + "Lv" +
               std::to_string(set) + "/" + std::to_string(carved);
    }
};

TEST_F(CommonListRunesTest, OpenedRunesShowTheirLevelsTheCostAndTheSteps) {
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language);
        restart();
        enterRunes({{0, 5}, {3, 0}, {25, 1}}, {{0, 3}}, 70, 12, Hero::InParty, false, language);
        // Rune 3 carved at 0 is not opened yet.
        ASSERT_EQ(shownKeys(), (std::vector<std::string>{"0", "25"}));
        EXPECT_EQ(rowText(0, "Text4"), runeText(language, 0, 3, 5));
        EXPECT_EQ(rowText(0, "Text5"), DataRune::getRuneData(language, 0)[6]);
        // The cost is the carved level times the rune's base, here 5 x 10 = 50. With 70 crystals
        // that can be paid, so the caption offers the step.
        EXPECT_EQ(rowText(0, "Text8"), label(2, 86, language) + ":50");
        EXPECT_EQ(caption(0), label(2, 87, language));
        EXPECT_EQ(rowText(0, "Button1"), "+");
        EXPECT_EQ(rowText(0, "Button2"), "-");
        EXPECT_TRUE(game.visible(rowPath(1) + "/Button1"));
        EXPECT_TRUE(game.visible(rowPath(1) + "/Button2"));
        EXPECT_EQ(rowPicture(0), (engine::Sprite{"Common", 1}));
        // Rune 25 is at its top from the moment it is opened.
        EXPECT_EQ(rowText(1, "Text8"), label(2, 86, language) + ":" + label(2, 69, language));
        EXPECT_EQ(caption(1), label(2, 69, language));
        // The header shows the crystals, then the sum of the set levels over the capacity: only
        // rune 0 is set, at 3, and the hero's level is 12.
        EXPECT_EQ(header(), label(3, 18, language) + ":70\n" + label(2, 89, language) + ":3/12");
    }
}

TEST_F(CommonListRunesTest, MaxUpCostsTheCurrentLevelTimesTheBaseAndStopsAtTheTop) {
    // The next step costs 3 x 10 = 30, so 29 crystals are one short and the press must change
    // nothing. Exactly 30 is enough further down and leaves 0.
    enterRunes({{0, 3}}, {{0, 2}}, 29, 1);
    EXPECT_EQ(rowText(0, "Text8"), label(2, 86) + ":30");
    EXPECT_EQ(caption(0), label(2, 92));
    expectRefused(0);

    state().crystal = 30;
    openList(kRunes);  // closes
    openList(kRunes);
    EXPECT_EQ(caption(0), label(2, 87));
    expectOneCommit(0, kRuneSound);
    EXPECT_EQ(carvedLevel(0), 4);
    EXPECT_EQ(setLevel(0), 2);  // Max UP never moves the set level
    EXPECT_EQ(state().crystal, 0);
    EXPECT_EQ(rowText(0, "Text4"), runeText(0, 0, 2, 4));

    restart();
    // With 9999 crystals money cannot be the reason, so the refusal comes from carved level 10
    // being the top.
    enterRunes({{0, 10}}, {}, 9999, 1);
    EXPECT_EQ(caption(0), label(2, 69));
    expectRefused(0);
    EXPECT_EQ(carvedLevel(0), 10);
}

TEST_F(CommonListRunesTest, AFullCapacityRefusesPlusWhileMinusAtZeroStillSoundsAndCommitsOnce) {
    // Set levels 10 + 2 already use the capacity of 12. Rune 3, in row 1, is carved to 10, so only
    // the shared capacity can refuse its "+".
    enterRunes({{0, 10}, {3, 10}}, {{0, 10}, {3, 2}}, 0, 12);
    expectRefused(1, kPlus);
    EXPECT_EQ(setLevel(3), 2);
    // Moves the whole total onto rune 0, which leaves rune 3 nothing to take away. Its "-" must
    // still sound and commit once, and the level must not drop below 0.
    state().rune_list[3] = 0;
    state().rune_list[0] = 12;
    expectOneCommit(1, kRuneSound, kMinus);
    EXPECT_EQ(setLevel(3), 0);
}

TEST_F(CommonListRunesTest, TimesAHundredStepsToTheCarvedLevelThenDownToZeroInOneCommitEach) {
    // A capacity of 42 leaves room, so the carved level 5 is what stops the hundred steps.
    // Starting from 2, three of them go through.
    enterRunes({{0, 5}}, {{0, 2}}, 0, 42);
    multiplier(100);
    const int sounds = effectsPlayed(kRuneSound);
    const int commits = flushes();
    ASSERT_TRUE(pressButton(0, kPlus));
    EXPECT_EQ(setLevel(0), 5);
    EXPECT_EQ(flushes(), commits + 1);
    EXPECT_EQ(storedSlot(), slotNow());
    // Only the steps that went through sounded: three.
    EXPECT_EQ(effectsPlayed(kRuneSound), sounds + 3);
    EXPECT_EQ(rowText(0, "Text4"), runeText(0, 0, 5, 5));

    ASSERT_TRUE(pressButton(0, kMinus));
    EXPECT_EQ(setLevel(0), 0);
    EXPECT_EQ(flushes(), commits + 2);
    EXPECT_EQ(storedSlot(), slotNow());
    // Every "-" step sounds, also those at 0; the sound player drops what finds no free voice.
    EXPECT_GT(effectsPlayed(kRuneSound), sounds + 3);
    EXPECT_EQ(header(), label(3, 18) + ":0\n" + label(2, 89) + ":0/42");
}

TEST_F(CommonListRunesTest, ACapacityBelowTheTotalRefusesPlusAndLetsMinusWork) {
    // The hero's level fell to 5 under a total of 8.
    enterRunes({{0, 10}}, {{0, 8}}, 0, 5);
    expectRefused(0, kPlus);
    // The total only drops from 8 to 7 and is still above the capacity of 5. Lowering must work
    // all the same, or such a slot could never get back under its limit.
    expectOneCommit(0, kRuneSound, kMinus);
    EXPECT_EQ(setLevel(0), 7);
}

TEST_F(CommonListRunesTest, WithoutTheHeroTheCapacityIsNothingUnlessDebugBoundsByTheCarvedLevels) {
    enterRunes({{0, 4}}, {}, 0, 40, Hero::Away);
    EXPECT_EQ(header(), label(3, 18) + ":0\n" + label(2, 89) + ":0/0");
    // The rune is carved to 4 and set to 0, so its own limit leaves room. The capacity of 0
    // without the hero is what refuses the press.
    expectRefused(0, kPlus);

    restart();
    enterRunes({{0, 4}}, {}, 0, 40, Hero::Away, true);
    // Ten steps are asked for with the hero still away. Debug play drops the shared capacity but
    // not the carved level, so the rune stops at 4.
    multiplier(10);
    ASSERT_TRUE(pressButton(0, kPlus));
    EXPECT_EQ(setLevel(0), 4);
}

TEST_F(CommonListRunesTest, AFailedCommitOfAHundredStepsKeepsTheStoreSilentlyAndSaysSo) {
    enterRunes({{0, 5}}, {{0, 1}}, 0, 42);
    expectOneCommit(0, kRuneSound, kPlus);  // something stored first
    const std::string stored = storedSlot();
    multiplier(100);
    const int sounds = soundsPlayed();
    const int rune_sounds = effectsPlayed(kRuneSound);
    // Only the next flush fails. The three steps from 2 to 5 are made first and then lost with the
    // commit, so the slot in play must go back to 2 and match what is stored.
    memoryStore().failNextFlush();
    ASSERT_TRUE(pressButton(0, kPlus));
    EXPECT_EQ(storedSlot(), stored);
    EXPECT_EQ(setLevel(0), 2);
    EXPECT_EQ(soundsPlayed(), sounds);  // none of the three steps that passed sounds
    EXPECT_EQ(header(), StoreTexts::saveFailed(0));
    EXPECT_EQ(rowText(0, "Text4"), runeText(0, 0, 2, 5));
    // The next press goes through and draws the header again.
    ASSERT_TRUE(pressButton(0, kPlus));
    EXPECT_EQ(setLevel(0), 5);
    EXPECT_EQ(effectsPlayed(kRuneSound), rune_sounds + 3);  // once stored, each step sounds
    EXPECT_EQ(storedSlot(), slotNow());
    EXPECT_EQ(header(), label(3, 18) + ":0\n" + label(2, 89) + ":5/42");
}

}  // namespace
