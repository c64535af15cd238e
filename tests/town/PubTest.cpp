/*
 * Drives the Pub screen: its talk, recruiting, changing the party and dismissing members. Tests
 * fill roster slots in memory, open the scene, press buttons, and compare panel texts and
 * visibility with the state in memory and the stored data. The actions differ in when they store:
 * a recruit and a dismissal commit at once, while party changes and the story step stay in memory.
 * Recruiting and dismissing each take two presses, and conditions are checked again at the second,
 * so several tests change the roster or party in between.
 */
#include <algorithm>
#include <array>

#include "engine/scene/Widgets.h"
#include "tables/rules/DataJob.h"
#include "tests/town/TownFixture.h"
#include "town/Pub.h"

namespace {

constexpr int kRecruitEffect = 25;
constexpr int kPartingEffect = 26;

class PubTest : public TownTest {
protected:
    std::string says() { return game.text("Canvas/BottomPanel/Comment"); }
    // Reads a child of the recruiting panel; that panel has to be opened with PartySRHButton
    // before its buttons are pressed.
    std::string search(const std::string& child) { return game.text("Canvas/PartySearchPanel/" + child); }
    bool searchShows(const std::string& child) { return game.visible("Canvas/PartySearchPanel/" + child); }
    // The literal 0 before the number limits this to single digits, which covers roster ids 1 to
    // 9. The hero's id 0 is never asked for here.
    std::string changeButton(int n) {
        return "Canvas/PartyChangePanel/Change0" + std::to_string(n) + "Button";
    }
    std::string breakButton(int n) {
        return "Canvas/PartyBreakUpPanel/Break0" + std::to_string(n) + "Button";
    }
    std::string breakResult() { return game.text("Canvas/PartyBreakUpPanel/BreakResult"); }
    // Copies the list into an array so that a whole party can be compared at once; -1 marks an
    // empty place. The list must not be longer than four, or the copy would run past the array.
    std::array<int, 4> party() {
        std::array<int, 4> ids{};
        std::copy(state().Party_List.begin(), state().Party_List.end(), ids.begin());
        return ids;
    }
    // Writes straight into memory, past the screen, so an open panel does not learn of it. The
    // list must already hold four entries, because the copy does not make it grow.
    void setParty(std::array<int, 4> ids) { std::copy(ids.begin(), ids.end(), state().Party_List.begin()); }
    // Named members in memory for roster ids `ids`, none of them in the party.
    void addRoster(std::initializer_list<int> ids) {
        // Position -1 keeps a member out of the party; names follow the id, so id 3 becomes M3.
        for (const int id : ids) addMember(id, "M" + std::to_string(id), -1);
    }
    // Goes through the screen as a player would. The name is set after the search, because the
    // search puts a candidate's own name into the field.
    void recruitAs(const std::string& name) {
        ASSERT_TRUE(game.press("Canvas/PartySRHButton"));
        ASSERT_TRUE(game.press("Canvas/PartySearchPanel/SearchButton"));
        setField("Canvas/PartySearchPanel/NameInput", name);
        ASSERT_TRUE(game.press("Canvas/PartySearchPanel/CreateButton"));
    }
    // The keeper's or a patron's line at entry `entry` of comment group `group`.
    bool saysEntry(int group, int entry, int language = 0) {
        const std::string line = says();
        const std::string speaker = comment(group, 0, language);
        // rfind with position 0 looks at the start only, so this rejects a line spoken by somebody
        // else.
        if (line.rfind(speaker, 0) != 0) return false;
        const std::string rest = line.substr(speaker.size());
        // One entry may have several wordings, and any one of them counts as a match, so the test
        // does not depend on which was picked.
        for (const std::string& alternative : alternatives(group, entry, language)) {
            if (alternative == rest) return true;
        }
        return false;
    }
};

// --- the screen and its talk ------------------------------------------------------

TEST_F(PubTest, TheFirstVisitMovesTheStoryFromStepOneToTwoInMemoryOnly) {
    struct Case {
        int before;
        int after;
    };
    // Only step 1 moves on; 0 and 3 stand for a story before and after it and must stay as they
    // are.
    for (const Case c : {Case{1, 2}, Case{0, 0}, Case{3, 3}}) {
        SCOPED_TRACE(c.before);
        restart();
        enterSlot();
        state().game_point = c.before;
        // Counted before the scene opens, so that a save made by the opening itself would show up.
        const int flushes = memoryStore().flushCount();
        open("Pub");
        EXPECT_EQ(state().game_point, c.after);
        EXPECT_EQ(memoryStore().flushCount(), flushes);
        EXPECT_EQ(lastMusic(), 4);
    }
    // Opens the scene once more in the last case, where the story stands at 3, to show that a
    // repeated visit changes nothing either.
    open("Pub");
    EXPECT_EQ(state().game_point, 3);
}

TEST_F(PubTest, TheKeeperStepsThroughHisLinesAndThePatronsWrapPerLanguage) {
    enter("Pub");
    EXPECT_EQ(game.text("Canvas/TopPanel/Title"), label(5, 12));
    EXPECT_EQ(game.text("Canvas/Talk02Button"), label(6, 27));
    EXPECT_TRUE(saysEntry(3, 1));
    // The greeting was entry 1, so the first press gives 2, the next wraps to 1 and the third
    // gives 2 again: the keeper has just two lines.
    for (const int entry : {2, 1, 2}) {
        ASSERT_TRUE(game.press("Canvas/Talk00Button"));
        EXPECT_TRUE(saysEntry(3, entry)) << says();
    }
    EXPECT_FALSE(game.visible("Canvas/PartySearchPanel"));
    EXPECT_FALSE(game.visible("Canvas/PartyChangePanel"));
    EXPECT_FALSE(game.visible("Canvas/PartyBreakUpPanel"));

    struct Case {
        int language;
        int last;
    };
    // The number of patron lines depends on the language: 19 in language 0 and 15 in language 1.
    // One press after the last must give entry 1 again.
    for (const Case c : {Case{0, 19}, Case{1, 15}}) {
        SCOPED_TRACE(c.language);
        restart();
        enter("Pub", c.language);
        for (int entry = 1; entry <= c.last; ++entry) {
            ASSERT_TRUE(game.press("Canvas/Talk02Button"));
            ASSERT_TRUE(saysEntry(21, entry, c.language)) << entry << ": " << says();
        }
        ASSERT_TRUE(game.press("Canvas/Talk02Button"));
        EXPECT_TRUE(saysEntry(21, 1, c.language));
    }

    // Leaving and coming back starts every speaker afresh.
    ASSERT_TRUE(game.press("Canvas/Talk02Button"));
    ASSERT_TRUE(game.press("Canvas/Talk01Button"));
    ASSERT_TRUE(game.press("Canvas/NextButton"));
    // The scene change takes effect on the next step, so the current scene is checked only after
    // it.
    game.step();
    ASSERT_EQ(currentScene(), "Town");
    ASSERT_TRUE(game.press("Canvas/PubT"));
    game.step();
    ASSERT_EQ(currentScene(), "Pub");
    ASSERT_TRUE(game.press("Canvas/Talk02Button"));
    EXPECT_TRUE(saysEntry(21, 1, 1));
    ASSERT_TRUE(game.press("Canvas/Talk01Button"));
    EXPECT_TRUE(saysEntry(20, 1, 1));
}

TEST_F(PubTest, AnUnnamedSlotHasNoButtonAndAPartySlotCarriesTheTagInBothPanels) {
    enterSlot(1);
    // Nagi is at party position 1 and Oda outside the party, which gives one button with the tag
    // and one without.
    addMember(3, "Nagi", 1, 12).job_id = 1;
    addMember(5, "Oda", -1, 2);
    open("Pub");
    // Both panels are opened together, so one loop can check the same slots in each.
    ASSERT_TRUE(game.press("Canvas/PartyChangeButton"));
    ASSERT_TRUE(game.press("Canvas/PartyDLTButton"));
    for (const std::string panel : {"PartyChangePanel/Change", "PartyBreakUpPanel/Break"}) {
        SCOPED_TRACE(panel);
        // The button names of the two panels differ only in their prefix, so the loop supplies
        // that and this adds the number.
        const auto button = [&](int n) { return "Canvas/" + panel + "0" + std::to_string(n) + "Button"; };
        EXPECT_EQ(game.text(button(3)), "No.3 Nagi Lv12 Fighter[Party]");
        EXPECT_EQ(game.text(button(5)), "No.5 Oda Lv2 Adventurer");
        EXPECT_TRUE(game.visible(button(3)));
        EXPECT_TRUE(game.visible(button(5)));
        for (const int n : {1, 2, 4, 6, 7, 8, 9}) EXPECT_FALSE(game.visible(button(n))) << n;
    }
    // The hidden buttons keep different texts: the change panel leaves an unnamed slot blank,
    // while the dismissal panel still writes its number.
    EXPECT_EQ(game.text(changeButton(4)), "");
    EXPECT_EQ(game.text(breakButton(4)), "No.4");
}

TEST_F(PubTest, ATalkIdOutsideThePositionsSpeaksGroupZeroAndKeepsThePositions) {
    enter("Pub");
    Pub* pub = game.game().find<Pub>();
    ASSERT_NE(pub, nullptr);
    // These ids lie just below, just above and far above the stored positions; each must fall back
    // to group 0 without touching a position.
    for (const int id : {-1, 99, 150}) {
        pub->osanCommnet(id);
        EXPECT_TRUE(saysEntry(0, 1)) << id << ": " << says();
    }
    // 98 also speaks group 0 but does have a position of its own, which moves to 1.
    pub->osanCommnet(98);
    EXPECT_TRUE(saysEntry(0, 1));
    EXPECT_EQ(pub->ossan_comment_id[98], 1);
    // The keeper goes on from 1 to 2, so the calls above did not disturb his position.
    ASSERT_TRUE(game.press("Canvas/Talk00Button"));
    EXPECT_TRUE(saysEntry(3, 2));
}

// --- recruiting -----------------------------------------------------------------

TEST_F(PubTest, ARecruitFillsTheRosterInOneCommitAndAFullRosterIsRefused) {
    enterSlot();
    // With the hero in slot 0 this makes nine of ten, leaving slot 9 as the only free one.
    addRoster({1, 2, 3, 4, 5, 6, 7, 8});
    open("Pub");
    ASSERT_TRUE(game.press("Canvas/PartySRHButton"));
    EXPECT_EQ(search("MemberNum"), "9/10");
    EXPECT_FALSE(searchShows("NameInput"));
    ASSERT_TRUE(game.press("Canvas/PartySearchPanel/SearchButton"));
    EXPECT_EQ(search("SearchResult"), label(6, 3));
    EXPECT_FALSE(searchShows("SearchButton"));
    const std::string card = search("SearchInfo");
    // The candidate's name is proposed by the search, so it is read from the field and then looked
    // for on the card, in the greeting and in the stored record.
    const std::string name =
        game.object("Canvas/PartySearchPanel/NameInput")->getComponent<engine::InputField>()->text;
    ASSERT_FALSE(name.empty());
    // The card's first line ends before the line with the level, so the text up to there must be
    // the caption and the name.
    EXPECT_EQ(card.substr(0, card.find("\nLv")), "名前：" + name);
    EXPECT_NE(card.find("\nLv：1\n職業："), std::string::npos) << card;

    const int flushes = memoryStore().flushCount();
    ASSERT_TRUE(game.press("Canvas/PartySearchPanel/CreateButton"));
    // Record and slot go out in a single commit, so one flush is expected for both.
    EXPECT_EQ(memoryStore().flushCount(), flushes + 1);
    EXPECT_EQ(search("MemberNum"), "10/10");
    EXPECT_EQ(search("SearchResult"), label(6, 21));
    EXPECT_EQ(search("CharaComment").rfind(name + "\n", 0), 0u);
    EXPECT_FALSE(searchShows("CreateButton"));
    EXPECT_EQ(effectsPlayed(kRecruitEffect), 1);
    EXPECT_NE(storedRecord(9).find("\"chara_name\":\"" + name + "\""), std::string::npos);
    EXPECT_NE(storedRecord(9).find("\"LEVEL\":1,"), std::string::npos);
    EXPECT_FALSE(storedSlot().empty());
    // The job is not fixed in advance, so the test accepts the range 0 to 3 and compares the card
    // with the name of the job actually given.
    const int job = member(9)->chara.job_id;
    EXPECT_TRUE(job >= 0 && job <= 3) << job;
    // The job name follows the last full-width colon. That character takes several bytes, so its
    // size is added to step over it.
    EXPECT_EQ(card.substr(card.rfind("：") + std::string("：").size()), DataJob::getJobData(0, job)[2]);
    EXPECT_EQ(member(9)->chara.HP, member(9)->chara.MAX_HP);
    // A recruit joins the roster only; taking it into the party is a separate step.
    EXPECT_FALSE(game.game().find<TempObject>()->inParty(9));

    ASSERT_TRUE(game.press("Canvas/PartySearchPanel/CloseButton"));
    ASSERT_TRUE(game.press("Canvas/PartySRHButton"));
    const int flushes_full = memoryStore().flushCount();
    // With ten of ten the refusal already comes at the search: no card, no create button, and the
    // search button stays.
    ASSERT_TRUE(game.press("Canvas/PartySearchPanel/SearchButton"));
    EXPECT_EQ(search("SearchResult"), label(6, 9));
    EXPECT_FALSE(searchShows("SearchInfo"));
    EXPECT_FALSE(searchShows("CreateButton"));
    EXPECT_TRUE(searchShows("SearchButton"));
    EXPECT_EQ(memoryStore().flushCount(), flushes_full);
}

TEST_F(PubTest, ARosterThatFilledSinceTheSearchRefusesTheRecruitAndStoresNothing) {
    enterSlot();
    addRoster({1, 2, 3, 4, 5, 6, 7, 8});
    open("Pub");
    ASSERT_TRUE(game.press("Canvas/PartySRHButton"));
    ASSERT_TRUE(game.press("Canvas/PartySearchPanel/SearchButton"));
    // Takes the last free slot behind the screen's back, after the search found room. The create
    // press has to look again, or it would overwrite Late.
    record(9).chara_name = "Late";
    const int flushes = memoryStore().flushCount();
    ASSERT_TRUE(game.press("Canvas/PartySearchPanel/CreateButton"));
    EXPECT_EQ(search("SearchResult"), label(6, 9));
    EXPECT_EQ(memoryStore().flushCount(), flushes);
    EXPECT_EQ(effectsPlayed(kRecruitEffect), 0);
    EXPECT_EQ(record(9).chara_name, "Late");
}

TEST_F(PubTest, TheRecruitTakesTheLowestFreeSlotAsAFreshAdventurerAlsoAfterADismissal) {
    // Slot 2 is free in both rounds, once because it was never filled and once because its member
    // was dismissed.
    for (const bool dismissed_first : {false, true}) {
        SCOPED_TRACE(dismissed_first);
        restart();
        enterSlot();
        addRoster({1, 3, 4});
        if (dismissed_first) {
            // The veteran has a job, magic, strength and a job level well away from a beginner's,
            // so anything left over in the slot would show in the recruit.
            CharacterSave& veteran = addMember(2, "Vet", -1, 40);
            veteran.job_id = 5;
            veteran.magic = 8;
            veteran.STR = 90;
            veteran.job_level = {{0, 0}, {1, 7}};
        }
        open("Pub");
        if (dismissed_first) {
            ASSERT_TRUE(game.press("Canvas/PartyDLTButton"));
            ASSERT_TRUE(game.press(breakButton(2)));
            ASSERT_TRUE(game.press("Canvas/PartyBreakUpPanel/BreakConfirmButton"));
            // Closes the dismissal panel before the recruiting panel is used.
            ASSERT_TRUE(game.press("Canvas/PartyBreakUpPanel/BreakCloseButton"));
        }
        recruitAs("Neo");
        const Character& c = member(2)->chara;
        EXPECT_EQ(c.chara_name, "Neo");
        EXPECT_EQ(c.LEVEL, 1);
        // Strength, magic and job level were 90, 8 and 7 for the veteran; here they must be at
        // their starting values.
        EXPECT_EQ(c.STR, 1);
        EXPECT_EQ(c.magic, 0);
        EXPECT_EQ(c.weapon, 0);
        EXPECT_EQ(c.getJobLevel(1), 0);
        EXPECT_EQ(c.AGE, 16);
        EXPECT_NE(storedRecord(2).find("\"chara_name\":\"Neo\""), std::string::npos);
        EXPECT_EQ(party(), (std::array<int, 4>{0, -1, -1, -1}));
    }
}

TEST_F(PubTest, ABlankNameIsTakenAndAnEmptyOneWarnsForTheRestOfTheVisit) {
    enter("Pub");
    ASSERT_TRUE(game.press("Canvas/PartySRHButton"));
    ASSERT_TRUE(game.press("Canvas/PartySearchPanel/SearchButton"));
    // Clears the name that the search proposed; only then can the refusal of an empty one be
    // reached.
    setField("Canvas/PartySearchPanel/NameInput", "");
    const int flushes = memoryStore().flushCount();
    ASSERT_TRUE(game.press("Canvas/PartySearchPanel/CreateButton"));
    EXPECT_EQ(search("NameLabel"), label(6, 7));
    // The create button stays, so the player can type a name and press again.
    EXPECT_TRUE(searchShows("CreateButton"));
    EXPECT_EQ(memoryStore().flushCount(), flushes);
    // Only the hero is counted, so the refused press added nobody in memory either.
    EXPECT_EQ(game.game().find<CharacterObject>()->getCharacterNum(), 1);

    // A new candidate keeps the warning above the field; blanks are a name.
    ASSERT_TRUE(game.press("Canvas/PartySearchPanel/CloseButton"));
    ASSERT_TRUE(game.press("Canvas/PartySRHButton"));
    ASSERT_TRUE(game.press("Canvas/PartySearchPanel/SearchButton"));
    EXPECT_EQ(search("NameLabel"), label(6, 7));
    setField("Canvas/PartySearchPanel/NameInput", "  ");
    ASSERT_TRUE(game.press("Canvas/PartySearchPanel/CreateButton"));
    // The two blanks are kept exactly as typed; only a name of length zero is refused.
    EXPECT_EQ(member(1)->chara.chara_name, "  ");
    EXPECT_EQ(search("MemberNum"), "2/10");
}

TEST_F(PubTest, AFailedRecruitCommitLeavesTheStoreAsItWasAndSaysSo) {
    enter("Pub", 1);
    // Slot and record are noted before the press, since a failed commit must leave both as they
    // were, not just one of them.
    const std::string slot_before = storedSlot();
    const std::string record_before = storedRecord(1);
    ASSERT_TRUE(game.press("Canvas/PartySRHButton"));
    ASSERT_TRUE(game.press("Canvas/PartySearchPanel/SearchButton"));
    // Armed after the search, so that the failure hits the commit of the create press.
    memoryStore().failNextFlush();
    ASSERT_TRUE(game.press("Canvas/PartySearchPanel/CreateButton"));
    EXPECT_EQ(storedSlot(), slot_before);
    EXPECT_EQ(storedRecord(1), record_before);
    EXPECT_EQ(says(), comment(3, 0, 1) + StoreTexts::saveFailed(1));
    EXPECT_NE(search("SearchResult"), label(6, 21, 1));
    EXPECT_EQ(effectsPlayed(kRecruitEffect), 0);
    // The recruit stays in memory and the next save of the roster stores it.
    EXPECT_FALSE(member(1)->chara.chara_name.empty());
}

// --- party change ---------------------------------------------------------------

TEST_F(PubTest, TappingAMemberTakesItInOrOutAndKeepsThePartyCompact) {
    enterSlot(1);
    addRoster({2, 3, 4, 5, 6, 7, 8});
    setParty({0, 3, 5, -1});
    open("Pub");
    const int flushes = memoryStore().flushCount();
    const std::string stored_before = storedSlot();
    ASSERT_TRUE(game.press("Canvas/PartyChangeButton"));
    EXPECT_EQ(game.text("Canvas/PartyChangePanel/ChangeMemberNum"), "3/4");
    // The same button takes a member out or in, depending on whether the id is in the party now.
    ASSERT_TRUE(game.press(changeButton(3)));
    EXPECT_EQ(party(), (std::array<int, 4>{0, 5, -1, -1}));
    EXPECT_EQ(game.text("Canvas/PartyChangePanel/ChangeMemberNum"), "2/4");
    EXPECT_EQ(game.text(changeButton(3)), "No.3 M3 Lv1 Adventurer");
    ASSERT_TRUE(game.press(changeButton(7)));
    EXPECT_EQ(party(), (std::array<int, 4>{0, 5, 7, -1}));
    EXPECT_EQ(game.text("Canvas/PartyChangePanel/ChangeMemberNum"), "3/4");
    EXPECT_EQ(game.text(changeButton(7)), "No.7 M7 Lv1 Adventurer[Party]");

    // Fills the party directly in memory; the panel is closed and reopened so that it shows the
    // new list.
    setParty({0, 2, 4, 6});
    ASSERT_TRUE(game.press("Canvas/PartyChangePanel/ChangeCloseButton"));
    ASSERT_TRUE(game.press("Canvas/PartyChangeButton"));
    // The party is full, so the press adds nobody and pushes nobody out.
    ASSERT_TRUE(game.press(changeButton(8)));
    EXPECT_EQ(party(), (std::array<int, 4>{0, 2, 4, 6}));
    EXPECT_EQ(game.text("Canvas/PartyChangePanel/ChangeMemberNum"), "4/4");
    // Taking out 4 closes the gap in the middle, and the place freed at the end is what lets 8 in.
    ASSERT_TRUE(game.press(changeButton(4)));
    EXPECT_EQ(party(), (std::array<int, 4>{0, 2, 6, -1}));
    ASSERT_TRUE(game.press(changeButton(8)));
    EXPECT_EQ(party(), (std::array<int, 4>{0, 2, 6, 8}));
    EXPECT_FALSE(game.visible("Canvas/PartyChangePanel/ChangeResult"));
    EXPECT_FALSE(game.visible("Canvas/PartyChangePanel/ChangeConfirmButton"));

    // Nothing is stored until the town's next save.
    EXPECT_EQ(memoryStore().flushCount(), flushes);
    EXPECT_EQ(storedSlot(), stored_before);
    ASSERT_TRUE(game.press("Canvas/PartyChangePanel/ChangeCloseButton"));
    ASSERT_TRUE(game.press("Canvas/NextButton"));
    game.step();
    ASSERT_EQ(currentScene(), "Town");
    // Returning to town is what stores the list; until then it was in memory only.
    EXPECT_TRUE(storedHas("\"Party_List\":[0,2,6,8]"));
}

TEST_F(PubTest, TheHeroAloneCountsOneAndIdsOutsideTheNamedRosterChangeNothing) {
    enterSlot();
    addRoster({2});
    open("Pub");
    ASSERT_TRUE(game.press("Canvas/PartyChangeButton"));
    EXPECT_EQ(game.text("Canvas/PartyChangePanel/ChangeMemberNum"), "1/4");
    EXPECT_EQ(game.text(changeButton(2)), "No.2 M2 Lv1 冒険者");
    Pub* pub = game.game().find<Pub>();
    ASSERT_NE(pub, nullptr);
    // One id for each reason to ignore a call: the hero, one past the last slot, a negative
    // number, and a slot without a name. They are passed directly because the panel offers no such
    // buttons.
    for (const int id : {0, 10, -1, 3}) {
        pub->setPartyMember(id);
        EXPECT_EQ(party(), (std::array<int, 4>{0, -1, -1, -1})) << id;
    }
    EXPECT_EQ(game.text("Canvas/PartyChangePanel/ChangeMemberNum"), "1/4");
}

// --- dismissal ------------------------------------------------------------------

TEST_F(PubTest, TheDismissalRefusesPartyMembersAndEquipmentAndPartsWithAnOutsider) {
    enterSlot();
    addMember(1, "Bea", 1);
    // Cid is both in the party and armed, which shows that the party refusal comes before the one
    // about equipment.
    addMember(2, "Cid", 2).weapon = 10;
    addMember(3, "Dex", -1).armor = 2;
    // Magic does not count as equipment, so Eve can be dismissed.
    addMember(4, "Eve", -1).magic = 8;
    open("Pub");
    ASSERT_TRUE(game.press("Canvas/PartyDLTButton"));
    EXPECT_EQ(game.text("Canvas/PartyBreakUpPanel/BreakMemberNum"), "5/10");
    struct Case {
        int id;
        int refusal;
    };
    for (const Case c : {Case{1, 20}, Case{2, 20}, Case{3, 22}}) {
        ASSERT_TRUE(game.press(breakButton(c.id)));
        EXPECT_EQ(breakResult(), label(6, c.refusal)) << c.id;
        EXPECT_FALSE(game.visible("Canvas/PartyBreakUpPanel/BreakConfirmButton"));
    }
    // This press only asks. The other buttons disappear while the question is open, so the choice
    // cannot change underneath it.
    ASSERT_TRUE(game.press(breakButton(4)));
    EXPECT_EQ(breakResult(), label(6, 11));
    EXPECT_FALSE(game.visible(breakButton(1)));
    EXPECT_TRUE(game.visible(breakButton(4)));
    const int flushes = memoryStore().flushCount();
    const std::string slot_before = storedSlot();
    ASSERT_TRUE(game.press("Canvas/PartyBreakUpPanel/BreakConfirmButton"));
    // A single commit writes the emptied record; the slot is left alone, because an outsider does
    // not appear in the party list.
    EXPECT_EQ(memoryStore().flushCount(), flushes + 1);
    EXPECT_NE(storedRecord(4).find("\"chara_name\":\"\""), std::string::npos);
    EXPECT_EQ(storedSlot(), slot_before);
    EXPECT_TRUE(game.logContains("BreakWithNo:4"));
    EXPECT_EQ(breakResult(), label(6, 14));
    EXPECT_EQ(effectsPlayed(kPartingEffect), 1);
    for (int n = 1; n <= 9; ++n) EXPECT_FALSE(game.visible(breakButton(n))) << n;
    EXPECT_FALSE(game.visible("Canvas/PartyBreakUpPanel/BreakConfirmButton"));
    // The count is renewed with the panel.
    EXPECT_EQ(game.text("Canvas/PartyBreakUpPanel/BreakMemberNum"), "5/10");
    // Reopening recounts the roster: the hero and three others are left, so 5/10 becomes 4/10.
    ASSERT_TRUE(game.press("Canvas/PartyBreakUpPanel/BreakCloseButton"));
    ASSERT_TRUE(game.press("Canvas/PartyDLTButton"));
    EXPECT_EQ(game.text("Canvas/PartyBreakUpPanel/BreakMemberNum"), "4/10");
    EXPECT_FALSE(game.visible(breakButton(4)));
    EXPECT_TRUE(game.visible(breakButton(3)));
}

TEST_F(PubTest, WithEveryoneInThePartyEachButtonIsRefused) {
    enterSlot(1);
    addMember(1, "Bea", 1);
    addMember(2, "Cid", 2);
    addMember(3, "Dex", 3);
    open("Pub");
    ASSERT_TRUE(game.press("Canvas/PartyDLTButton"));
    // A refusal leaves the other buttons usable, so all three can be tried without reopening the
    // panel.
    for (const int n : {1, 2, 3}) {
        ASSERT_TRUE(game.press(breakButton(n)));
        EXPECT_EQ(breakResult(), label(6, 20, 1));
    }
    ASSERT_TRUE(game.press("Canvas/PartyBreakUpPanel/BreakCloseButton"));
}

TEST_F(PubTest, AMemberTakenIntoThePartyWhileTheQuestionIsAskedIsNotDismissed) {
    struct Case {
        bool armed;
        int refusal;
    };
    // Each case breaks one condition after the question was asked: joining the party gives refusal
    // 20, taking up a weapon gives 22.
    for (const Case c : {Case{false, 20}, Case{true, 22}}) {
        SCOPED_TRACE(c.armed);
        restart();
        enterSlot();
        addMember(5, "Moe", -1);
        open("Pub");
        ASSERT_TRUE(game.press("Canvas/PartyDLTButton"));
        ASSERT_TRUE(game.press(breakButton(5)));
        ASSERT_EQ(breakResult(), label(6, 11));
        if (c.armed) {
            // Set directly on the member in memory, as this screen has no way to equip.
            member(5)->chara.weapon = 10;
        } else {
            // The change panel is worked while the dismissal question stays open behind it.
            ASSERT_TRUE(game.press("Canvas/PartyChangeButton"));
            ASSERT_TRUE(game.press(changeButton(5)));
            ASSERT_TRUE(game.press("Canvas/PartyChangePanel/ChangeCloseButton"));
        }
        const int flushes = memoryStore().flushCount();
        // The confirm press checks party and equipment again. If it relied on the first check, Moe
        // would be lost while in the party or with the weapon.
        ASSERT_TRUE(game.press("Canvas/PartyBreakUpPanel/BreakConfirmButton"));
        EXPECT_EQ(breakResult(), label(6, c.refusal));
        EXPECT_EQ(memoryStore().flushCount(), flushes);
        EXPECT_EQ(member(5)->chara.chara_name, "Moe");
        EXPECT_FALSE(game.logContains("BreakWithNo:5"));
        EXPECT_EQ(effectsPlayed(kPartingEffect), 0);
    }
}

}  // namespace
