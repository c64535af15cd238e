/*
 * Checks the inn's room list and the list that picks a member's battle tactic. A room press goes
 * through innRest to the inn found in the scene, which handles the night, and the list then saves
 * the slot, both within one commit. A tactic press finds the member through the party slot held in
 * live() and writes ope_mode to that member's record. In both lists a failed commit must restore
 * the slot and the rows and put the save message in the header. The base scene decides whether an
 * inn is there to answer.
 */
#include <string>
#include <vector>

#include "tables/common/Cells.h"
#include "tables/rules/DataCommon.h"
#include "tables/text/StoreTexts.h"
#include "tests/screens/SpendingListFixture.h"

namespace {

constexpr int kRooms = 12;
constexpr int kTactics = 14;

class CommonListInnTest : public SpendingListTest {
protected:
    // The base scene matters: InnBase has an InnStandIn on its Canvas that notes the nights asked
    // for, while ListBase has no inn.
    void enterInn(int gold, const std::string& base = "InnBase", int language = 0) {
        enterSlot(language);
        state().gold = gold;
        open(base);
        openList(kRooms);
    }
    // Collects the rows whose button is visible. The room list shows keys 0 to 7 in order, so a
    // row number is also the room number.
    std::vector<int> staysShown() {
        std::vector<int> rooms;
        for (int row = 0; row < static_cast<int>(shownKeys().size()); ++row) {
            if (buttonShown(row)) rooms.push_back(row);
        }
        return rooms;
    }
    // The component is dereferenced without a check, so this is for scenes whose Canvas carries an
    // InnStandIn.
    InnStandIn& inn() { return *game.object("Canvas")->getComponent<InnStandIn>(); }
};

TEST_F(CommonListInnTest, TheEightRoomsShowTheirPriceAndStayWhereTheGoldReaches) {
    struct Case {
        int gold;
        std::vector<int> stays;
    };
    // Room 4 costs 100 and room 7 costs 1200. So 150 gold reaches rooms 0 to 4, 1200 reaches the
    // last one exactly, and 1199 misses it by one. Room 0 is free and stays on offer with no gold
    // at all.
    const Case cases[] = {
        {150, {0, 1, 2, 3, 4}}, {1200, {0, 1, 2, 3, 4, 5, 6, 7}}, {1199, {0, 1, 2, 3, 4, 5, 6}}, {0, {0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        restart();
        enterInn(c.gold);
        ASSERT_EQ(shownKeys(), (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7"}));
        EXPECT_EQ(staysShown(), c.stays);
        EXPECT_EQ(header(), std::to_string(c.gold) + "G");
    }
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language);
        restart();
        enterInn(150, "InnBase", language);
        for (int room = 0; room < 8; ++room) {
            // Group 0 of the common table holds the rooms, with the text in column 3 and the price
            // in column 6; the tactics further down come from group 1.
            const CommonRecord row = DataCommon::getCommonData(language, 0, room);
            EXPECT_EQ(rowText(room, "Text4"), row[3]);
            EXPECT_EQ(rowText(room, "Text5"), row[6] + "G");
            EXPECT_EQ(caption(room), label(2, 93, language));
            EXPECT_EQ(rowPicture(room), (engine::Sprite{"Common", 0}));
        }
        EXPECT_EQ(rowText(7, "Text5"), "1200G");
    }
}

TEST_F(CommonListInnTest, ANightAndTheListsOwnSaveAreOneCommit) {
    enterInn(150);
    expectOneCommit(4, -1);
    EXPECT_EQ(inn().nights, (std::vector<int>{4}));
    EXPECT_EQ(state().gold, 50);
    EXPECT_EQ(state().date, 2);
    EXPECT_EQ(header(), "50G");
    // The rows are drawn again after the stay: with 50 gold left, room 4 at 100 loses its button.
    EXPECT_EQ(staysShown(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(storedHas("\"gold\":50"));
}

// The inn says why it refused; the list still stores the unchanged slot once.
TEST_F(CommonListInnTest, ARefusedNightStillSavesOnceAndChangesNothing) {
    enterInn(0);
    const std::string before = slotNow();
    const int commits = flushes();
    // Called on the handler directly, because with 0 gold room 5 has no button to press.
    handlers(5).innRest(5);
    EXPECT_EQ(inn().nights, (std::vector<int>{5}));
    EXPECT_EQ(slotNow(), before);
    EXPECT_EQ(flushes(), commits + 1);
    EXPECT_EQ(storedSlot(), before);
}

TEST_F(CommonListInnTest, WithoutAnInnOrForARoomNotInTheTableNothingHappens) {
    enterInn(150, "ListBase");
    const std::string before = slotNow();
    const int commits = flushes();
    // The button is there because 150 gold covers room 4, but no inn answers. Unlike a night the
    // inn refuses, this leads to no commit at all.
    ASSERT_TRUE(pressButton(4));
    EXPECT_EQ(slotNow(), before);
    EXPECT_EQ(flushes(), commits);
    EXPECT_EQ(header(), "150G");

    restart();
    enterInn(150);
    const int stored = flushes();
    // Rooms run from 0 to 7, so -1 and 8 are the nearest ids outside. They are turned away before
    // the inn is asked, as its empty list of nights shows.
    for (const int room : {-1, 8, 40}) {
        SCOPED_TRACE(room);
        handlers(0).innRest(room);
        EXPECT_TRUE(inn().nights.empty());
        EXPECT_EQ(flushes(), stored);
    }
}

TEST_F(CommonListInnTest, AFailedCommitPutsTheNightBack) {
    enterInn(150);
    Player* hero = member(0);
    ASSERT_NE(hero, nullptr);
    // Lowered before the snapshot, so that HP restored by the night and not put back would differ
    // from it.
    hero->chara.HP = 1;
    const std::string before = slotNow();
    const std::string stored = storedSlot();
    memoryStore().failNextFlush();
    ASSERT_TRUE(pressButton(4));
    EXPECT_EQ(slotNow(), before);
    EXPECT_EQ(storedSlot(), stored);
    // Read through the pointer taken before the press, so undoing the night must restore this same
    // Player object.
    EXPECT_EQ(hero->chara.HP, 1);
    EXPECT_EQ(header(), StoreTexts::saveFailed(0));
    // The 150 gold is back, and with it the buttons of rooms 0 to 4.
    EXPECT_EQ(staysShown(), (std::vector<int>{0, 1, 2, 3, 4}));
}

// Over the inn screen itself: its room button opens the rooms, and a stay is
// the inn's night and the list's own save in one commit.
TEST_F(CommonListInnTest, OverTheInnAStayIsTheInnsNightInOneCommit) {
    constexpr int kNightSound = 10;
    enterSlot();
    state().gold = 150;
    open("INN");
    ASSERT_TRUE(game.press("Canvas/Rest"));
    ASSERT_EQ(live().common_list_status_id, kRooms);
    ASSERT_EQ(header(), "150G");
    // Read after the scene has opened, so the check measures the one night and not a fixed date.
    const int date = state().date;
    expectOneCommit(4, kNightSound);
    EXPECT_EQ(state().gold, 50);
    EXPECT_EQ(state().date, date + 1);
    EXPECT_EQ(header(), "50G");
    EXPECT_EQ(staysShown(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_NE(game.text("Canvas/PartyPanel/GoldPanel/GoldText").find("50"), std::string::npos);
}

class CommonListTacticsTest : public SpendingListTest {
protected:
    // The party 0, 5, 3, empty; member 5 "Eda" fights by tactic `ope_mode`.
    void enterParty(int ope_mode, int slot, int language = 0) {
        enterSlot(language);
        // The last argument is the party slot, so Eda stands in slot 1 and Cid in slot 2, behind
        // member 0.
        addMember(5, "Eda", 1).ope_mode = ope_mode;
        addMember(3, "Cid", 2);
        open("ListBase");
        // Opens the tactics through the scene control and not openList, because the party slot has
        // to be passed along with the mode. The step that follows lets the list appear.
        sceneControl().ToOpeCommonList(slot);
        game.step();
    }
    std::vector<std::string> captions() {
        std::vector<std::string> all;
        for (int row = 0; row < static_cast<int>(shownKeys().size()); ++row) all.push_back(caption(row));
        return all;
    }
};

TEST_F(CommonListTacticsTest, FiveTacticsWithTheMembersOwnSelectedInThePlayersLanguage) {
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language);
        restart();
        enterParty(2, 1, language);
        ASSERT_EQ(shownKeys(), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
        const std::string select = label(2, 123, language);
        const std::string selected = label(2, 124, language);
        // Row 2 carries the other caption because Eda's ope_mode is 2; the picture index below
        // follows the same match, 0 for her row and 4 for the others.
        EXPECT_EQ(captions(), (std::vector<std::string>{select, select, selected, select, select}));
        for (int row = 0; row < 5; ++row) {
            EXPECT_EQ(rowText(row, "Text4"), DataCommon::getCommonData(language, 1, row)[3]);
            EXPECT_EQ(rowPicture(row), (engine::Sprite{"Common", row == 2 ? 0 : 4}));
            EXPECT_TRUE(buttonShown(row));
        }
        EXPECT_EQ(header(), "");
    }
    // The rows above are compared with table lookups, so these literals pin down the English words
    // themselves.
    EXPECT_EQ(label(2, 124, 1), "Selected");
    EXPECT_EQ(DataCommon::getCommonData(1, 1, 0)[3],
              "Strategy 1: Attack with the specified weapon and magic!");
}

TEST_F(CommonListTacticsTest, ATacticMatchingNoRowLeavesAllFiveToSelect) {
    // Tactics run from 0 to 4, so 9 matches no row and nothing is marked as selected.
    enterParty(9, 1);
    EXPECT_EQ(captions(), std::vector<std::string>(5, label(2, 123)));
}

TEST_F(CommonListTacticsTest, AChoiceStoresTheRecordAndTheSlotInOneCommitWithoutSound) {
    enterParty(2, 1);
    expectOneCommit(3, -1);
    EXPECT_EQ(member(5)->chara.ope_mode, 3);
    // Tactic 3 was chosen for member 5. Member 3 must stay at 0, which would fail if the tactic
    // number were taken for a member id.
    EXPECT_EQ(member(3)->chara.ope_mode, 0);
    EXPECT_NE(storedRecord(5).find("\"ope_mode\":3"), std::string::npos);
    EXPECT_EQ(caption(3), label(2, 124));
    EXPECT_EQ(caption(2), label(2, 123));
    // The tactic already chosen is stored again, as it is.
    expectOneCommit(3, -1);
    EXPECT_EQ(member(5)->chara.ope_mode, 3);
    EXPECT_NE(storedRecord(5).find("\"ope_mode\":3"), std::string::npos);
}

// The inn's tactics buttons open the list for their party slot.
TEST_F(CommonListTacticsTest, TheInnsSlotButtonsOpenTheirMembersTactics) {
    enterSlot();
    addMember(5, "Eda", 1).ope_mode = 3;
    open("INN");
    ASSERT_TRUE(game.press("Canvas/Ope1Button"));
    ASSERT_EQ(live().common_list_status_id, kTactics);
    // The button passes party slot 1, not the member id; the list finds member 5 through that
    // slot.
    EXPECT_EQ(live().ope_player_sort_id, 1);
    ASSERT_EQ(shownKeys().size(), 5u);
    EXPECT_EQ(caption(3), label(2, 124));
    expectOneCommit(0, -1);
    EXPECT_EQ(member(5)->chara.ope_mode, 0);
    EXPECT_NE(storedRecord(5).find("\"ope_mode\":0"), std::string::npos);
}

TEST_F(CommonListTacticsTest, ASlotWithoutAMemberListsNothingAndChoosesNothing) {
    // The party has slots 0 to 3: -1 and 4 lie just outside, and 3 is the empty place.
    for (const int slot : {-1, 4, 3}) {
        SCOPED_TRACE(slot);
        restart();
        enterParty(2, slot);
        EXPECT_TRUE(shownKeys().empty());
        // A row copied by hand: its choice has nobody to change.
        engine::GameObject* copy = game.game().instantiate(rows().rowTemplate, *game.object(kContent));
        game.step();
        const int commits = flushes();
        // The list has no rows to press, so the handler is called on the copy. It has to look up
        // the member itself and stop before saving.
        copy->getComponent<CommonScroll2>()->opeSet(1);
        EXPECT_EQ(flushes(), commits);
        EXPECT_EQ(member(5)->chara.ope_mode, 2);
        EXPECT_EQ(member(0)->chara.ope_mode, 0);
    }
}

TEST_F(CommonListTacticsTest, AFailedCommitPutsTheTacticBack) {
    enterParty(2, 1);
    const std::string record = storedRecord(5);
    memoryStore().failNextFlush();
    ASSERT_TRUE(pressButton(4));
    EXPECT_EQ(member(5)->chara.ope_mode, 2);
    EXPECT_EQ(storedRecord(5), record);
    // The rows must also go back: row 2 is marked again, not the pressed row 4.
    EXPECT_EQ(caption(2), label(2, 124));
    EXPECT_EQ(header(), StoreTexts::saveFailed(0));
}

}  // namespace
