/*
 * Exercises the party order editor together with the cards that depend on it. sortScene()
 * assembles the scene as JSON, and the fixture gives three members the ids 0, 4 and 7 with a gap
 * in the party list. Loading the scene closes that gap; taps then build a new order beside the old
 * one, and a commit with each member placed writes it to Party_List, renumbers the members and
 * redraws the cards. The new order stays in memory until DataSave::Save() stores the slot.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/Player.h"
#include "core/CharacterObject.h"
#include "core/CharacterSave.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "game/GameComponents.h"
#include "core/TempObject.h"
#include "engine/scene/Game.h"
#include "engine/testing/TestGame.h"
#include "screens/SortPanelScript.h"

namespace {

// A town-like screen: the order editor first, then four town member cards
// and one battle command card.
std::string sortScene(bool member_buttons = true) {
    // Each member fragment begins with a comma because it follows the Sorter object in the same
    // child array. The sort_id ties a card to a party slot, so its name changes with the order.
    std::string members;
    for (int k = 0; k < 4; ++k) {
        members +=
            R"(,{"name":"Member)" + std::to_string(k) + R"(","rect":{"position":[0,)" +
            std::to_string(200 + 40 * k) +
            R"(],"size":[100,30]},"components":[{"type":"StatusPanelScript","sort_id":)" + std::to_string(k) +
            R"(}],"children":[{"name":"Name","components":[{"type":"Text"}]},{"name":"AttackPanel"}]})";
    }
    std::string buttons;
    // Each pair ends with a comma because the commit button always comes after it. The JSON
    // therefore stays valid when member_buttons is false and no pair is written.
    for (int k = 0; k < 4 && member_buttons; ++k) {
        const std::string y = std::to_string(-200 + 50 * k);
        // P<k> is the button and S<k> the line of the new order beside it. The button passes k, a
        // place in the old order, to setPlayerSort, not a player id.
        buttons += R"({"name":"P)" + std::to_string(k) + R"(","rect":{"position":[-80,)" + y +
                   R"(],"size":[120,40]},"components":[{"type":"Button","onClick":[{"target":"Canvas/Sorter",
                      "component":"SortPanelScript","method":"setPlayerSort","int":)" +
                   std::to_string(k) +
                   R"(}]}],"children":[{"name":"Text","components":[{"type":"Text"}]}]},
                   {"name":"S)" +
                   std::to_string(k) + R"(","rect":{"position":[80,)" + y +
                   R"(],"size":[120,40]},"components":[{"type":"Text"}]},)";
    }
    // Returns the object without a comma, so the caller joins the three. Their centres lie 120
    // apart and each is 90 wide, which leaves a gap of 30 between neighbours.
    const auto sheetButton = [](const char* name, const char* method, int x) {
        return std::string(R"({"name":")") + name + R"(","rect":{"position":[)" + std::to_string(x) +
               R"(,250],"size":[90,40]},"components":[{"type":"Button","onClick":[{"target":"Canvas/Sorter",
                  "component":"SortPanelScript","method":")" +
               method + R"("}]}],"children":[{"name":"Text","components":[{"type":"Text"}]}]})";
    };
    // The opening button is a sibling of SortPanel2, not its child, so it can still be pressed
    // while the sheet is hidden.
    return R"({"objects":[{"name":"Canvas","components":[{"type":"Canvas"}],"children":[
        {"name":"Sorter","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"size":[0,0]},"components":[{"type":"SortPanelScript"}],"children":[
          {"name":"SortPanelText","rect":{"anchor":[0.5,0.05],"size":[120,40]},"components":[{"type":"Text"},
            {"type":"Button","onClick":[{"target":"Canvas/Sorter","component":"SortPanelScript","method":"openSortPanel"}]}]},
          {"name":"SortPanel2","rect":{"size":[360,600]},"components":[{"type":"Image"}],"children":[
            {"name":"Comment","rect":{"position":[0,290],"size":[200,20]},"components":[{"type":"Text"}]},)" +
           buttons + sheetButton("CommitButton", "commitSort", -120) + "," +
           sheetButton("CancelButton", "cancelSort", 0) + "," +
           sheetButton("CloseButton", "closeSortPanel", 120) + R"(]}]})" + members +
           R"(,{"name":"Card0","rect":{"position":[0,290],"size":[170,60]},"components":[{"type":"PlayerCommandScript","sort_id":0}],
            "children":[{"name":"Name","components":[{"type":"Text"}]},
              {"name":"OpeButton","rect":{"size":[50,20]},"components":[{"type":"Button"}],"children":[{"name":"Text","components":[{"type":"Text"}]}]}]}
        ]}]})";
}

class SortPanelTest : public ::testing::Test {
protected:
    SortPanelTest() {
        registerGameComponents(game.game().registry());
        game.useAssets();
        game.addSceneJson("Sort", sortScene());
        game.addSceneJson("SortWithoutMembers", sortScene(false));
        // "Title" has to be loaded and stepped first, since the shared data objects looked up next
        // are found in the running game. The pointers stay in use across the later scene loads.
        game.load("Title");
        game.step();
        DO = game.game().find<DataObject>();
        TO = game.game().find<TempObject>();
        DS = game.game().find<DataSave>();
        CharacterObject* CO = game.game().find<CharacterObject>();
        DO->save_id = 0;
        // Apart from the hero's 0, the ids differ from the slots their members take, so a mix-up
        // of the two shows up in the expected lists.
        for (const auto& [id, name] : {std::pair{0, "Aldo"}, {4, "Bea"}, {7, "Cid"}}) {
            CharacterSave record;
            record.player_id = id;
            record.chara_name = name;
            record.HP = 10;
            CO->setCharacterSave(record);
        }
        // The hole in slot 1 gives the editor something to compact: {0, -1, 4, 7} becomes {0, 4,
        // 7, -1}.
        DO->Party_List = {0, -1, 4, 7};
    }
    void open() {
        game.load("Sort");
        game.step();
        ASSERT_TRUE(game.press("Canvas/Sorter/SortPanelText"));
    }
    std::string line(int k) { return game.text("Canvas/Sorter/SortPanel2/S" + std::to_string(k)); }
    // k is the place in the compacted old order: tap(2) picks Cid, whose player id is 7.
    bool tap(int k) { return game.press("Canvas/Sorter/SortPanel2/P" + std::to_string(k)); }
    bool press(const char* button) { return game.press(std::string("Canvas/Sorter/SortPanel2/") + button); }
    Player& member(int id) { return *TO->players[static_cast<std::size_t>(id)]; }

    engine::testing::TestGame game;
    DataObject* DO = nullptr;
    TempObject* TO = nullptr;
    DataSave* DS = nullptr;
};

TEST_F(SortPanelTest, TheEditorCompactsThePartyAndListsTheMembersInSlotOrder) {
    game.load("Sort");
    // Loading alone closes the gap, before the editor is opened. With three members left, the
    // fourth button and the fourth line are hidden.
    EXPECT_EQ(DO->Party_List, (std::vector<int>{0, 4, 7, -1}));
    EXPECT_FALSE(game.visible("Canvas/Sorter/SortPanel2"));
    EXPECT_EQ(game.text("Canvas/Sorter/SortPanelText"), "ならびかえ");
    ASSERT_TRUE(game.press("Canvas/Sorter/SortPanelText"));
    EXPECT_TRUE(game.visible("Canvas/Sorter/SortPanel2"));
    EXPECT_EQ(game.text("Canvas/Sorter/SortPanel2/P1"), "Bea");
    EXPECT_FALSE(game.visible("Canvas/Sorter/SortPanel2/P3"));
    EXPECT_FALSE(game.visible("Canvas/Sorter/SortPanel2/S3"));
    EXPECT_EQ(line(0), "1.");
    EXPECT_EQ(game.text("Canvas/Sorter/SortPanel2/CommitButton"), "決定");
    EXPECT_EQ(game.text("Canvas/Member2/Name"), "Cid");
    EXPECT_FALSE(game.visible("Canvas/Member3"));
    EXPECT_FALSE(game.visible("Canvas/Member0/AttackPanel"));
}

TEST_F(SortPanelTest, TapsBuildTheNewOrderAndTheCommitWritesItWithTheEmptySlotLast) {
    open();
    // Taps 2, 0, 1 on {0, 4, 7} place 7, then 0, then 4, which the commit writes as {7, 0, 4, -1}.
    // A placed member's button disappears, so nobody can be picked twice.
    ASSERT_TRUE(tap(2));
    EXPECT_FALSE(game.visible("Canvas/Sorter/SortPanel2/P2"));
    ASSERT_TRUE(tap(0));
    ASSERT_TRUE(tap(1));
    EXPECT_EQ(line(0), "1.Cid");
    EXPECT_EQ(line(1), "2.Aldo");
    EXPECT_EQ(line(2), "3.Bea");
    EXPECT_EQ(line(3), "4.");
    // Read before the commit, to compare with the stored text after it.
    const std::string stored = game.store().getText("DATAKEY0", "");
    ASSERT_TRUE(press("CommitButton"));
    EXPECT_EQ(DO->Party_List, (std::vector<int>{7, 0, 4, -1}));
    EXPECT_FALSE(game.visible("Canvas/Sorter/SortPanel2"));
    // The hero left slot 0: its own number and the one its followers read.
    EXPECT_EQ(member(0).party_number, 1);
    EXPECT_EQ(member(0).leader_party_number, 1);
    EXPECT_EQ(member(7).party_number, 0);
    EXPECT_EQ(member(4).party_number, 2);
    // No frame is stepped since the press, so the commit itself has the town cards and the battle
    // card redrawn.
    EXPECT_EQ(game.text("Canvas/Member0/Name"), "Cid");
    EXPECT_EQ(game.text("Canvas/Member1/Name"), "Aldo");
    EXPECT_EQ(game.text("Canvas/Member2/Name"), "Bea");
    EXPECT_EQ(game.text("Canvas/Card0/Name"), "Cid");
    // Nothing is stored until the next save of the slot.
    EXPECT_EQ(game.store().getText("DATAKEY0", ""), stored);
    ASSERT_TRUE(DS->Save());
    EXPECT_NE(game.store().getText("DATAKEY0", "").find("\"Party_List\":[7,0,4,-1]"), std::string::npos);
}

TEST_F(SortPanelTest, ACommitWithAMemberUnplacedChangesNothingAndStaysOpen) {
    open();
    // Two of three members are placed, so the commit is refused and the sheet keeps the half-built
    // order. Cancel then starts over: the buttons return, the lines lose their names and the
    // counter goes back to 0.
    ASSERT_TRUE(tap(1));
    ASSERT_TRUE(tap(0));
    ASSERT_TRUE(press("CommitButton"));
    EXPECT_EQ(DO->Party_List, (std::vector<int>{0, 4, 7, -1}));
    EXPECT_TRUE(game.visible("Canvas/Sorter/SortPanel2"));
    ASSERT_TRUE(press("CancelButton"));
    EXPECT_TRUE(game.visible("Canvas/Sorter/SortPanel2/P1"));
    EXPECT_EQ(line(0), "1.");
    EXPECT_EQ(game.game().find<SortPanelScript>()->current_sort_no, 0);
    ASSERT_TRUE(press("CloseButton"));
    EXPECT_FALSE(game.visible("Canvas/Sorter/SortPanel2"));
    // The buttons pass 0 to 3; 4 is outside that range, so the method is called directly. It must
    // leave the counter alone.
    game.game().find<SortPanelScript>()->setPlayerSort(4);
    EXPECT_EQ(game.game().find<SortPanelScript>()->current_sort_no, 0);
}

// The commit counts the members placed; it does not rely on their buttons.
TEST_F(SortPanelTest, AnEditorWithoutMemberButtonsCommitsNothing) {
    game.load("SortWithoutMembers");
    game.step();
    ASSERT_TRUE(game.press("Canvas/Sorter/SortPanelText"));
    // No tap came before this, so none of the three members is placed and the commit must refuse.
    ASSERT_TRUE(press("CommitButton"));
    EXPECT_EQ(DO->Party_List, (std::vector<int>{0, 4, 7, -1}));
    EXPECT_TRUE(game.visible("Canvas/Sorter/SortPanel2"));
    EXPECT_EQ(game.text("Canvas/Member0/Name"), "Aldo");
}

TEST_F(SortPanelTest, ABattleCardKeepsTheSpecialStateOfItsSlotAfterACommit) {
    // Set before the scene loads, so the battle card comes up in its special state with OpeButton
    // hidden.
    TO->temp_skill_use[0] = true;
    open();
    EXPECT_FALSE(game.visible("Canvas/Card0/OpeButton"));
    // Taps 1, 2, 0 give {4, 7, 0}, which moves the hero from slot 0 to slot 2 and puts Bea on card
    // 0. The button stays hidden for her, so the state belongs to the slot and not to the person.
    ASSERT_TRUE(tap(1));
    ASSERT_TRUE(tap(2));
    ASSERT_TRUE(tap(0));
    ASSERT_TRUE(press("CommitButton"));
    EXPECT_EQ(game.text("Canvas/Card0/Name"), "Bea");
    EXPECT_FALSE(game.visible("Canvas/Card0/OpeButton"));
}

}  // namespace
