/*
 * Drops treasures onto party members and checks what the contact leaves behind: gold in the save
 * slot, loot in the outing's temporary lists, the take counter, the sound and the floating text.
 * The constructor readies a hero and one companion, drop() places a treasure on a member, and the
 * steps that follow let physics report the contact. Nothing is taken until the game is stepped.
 */
#include <algorithm>
#include <vector>

#include "MemberFixture.h"
#include "battle/Item.h"
#include "core/Colors.h"
#include "core/DataConst.h"

namespace {

using member_test::MemberTest;
using member_test::Recruit;

class PlayerPickUpTest : public MemberTest {
protected:
    PlayerPickUpTest() {
        hire({{0, "Rell"}, {1, "Bea"}});
        buildParty();
        game.step();
    }
    // A treasure dropped onto the member: it is taken on the next physics step.
    engine::Weak<Item> drop(const Player& p, int kind, int number, int gold, int count) {
        engine::GameObject* copy = game.game().instantiate(game.game().library().findTemplate("", "Treasure"),
                                                           p.gameObject().position());
        Item* treasure = copy->getComponent<Item>();
        treasure->startItem(kind, number, gold, count);
        // The weak handle empties once the treasure is destroyed, which is how the tests see that
        // it has gone.
        return treasure;
    }
};

TEST_F(PlayerPickUpTest, GoldGoesIntoTheSlotUpToItsMaximumAndShowsOverTheMember) {
    // Only 10 of the 50 fit below the maximum, yet the text shows the full 50G. Gold also leaves
    // item_get_num alone, as that counts loot.
    DO->gold = DataConst::max_gold - 10;
    const engine::Weak<Item> bag = drop(member(0), 0, -1, 50, 1);
    game.step(2);
    EXPECT_FALSE(bag);
    EXPECT_EQ(DO->gold, DataConst::max_gold);
    EXPECT_EQ(TO->item_get_num, 0);
    EXPECT_EQ(played(15), 1);
    bool shown = false;
    for (engine::Text* text : game.game().findAll<engine::Text>()) {
        shown = shown || (text->text == "50G" && text->color == Colors::Gold);
    }
    EXPECT_TRUE(shown);
}

TEST_F(PlayerPickUpTest, LootCountsByKindAndDebugPlayPilesOntoWhatIsHeld) {
    DO->isDebug = true;
    struct Case {
        int kind;
        int number;
        int count;
        LootMap TempObject::*list;
        int after;
    };
    // Row order matters, because a repeated row piles onto the one before it: weapon 7 goes from 1
    // to 10001 and item 3 from 1 to 101. A first take in debug play holds 1 even where the
    // treasure's count is 3 or 4.
    for (const Case c :
         {Case{1, 7, 1, &TempObject::temp_weapon_list, 1},
          Case{1, 7, 1, &TempObject::temp_weapon_list, 10001}, Case{3, 3, 1, &TempObject::temp_item_list, 1},
          Case{3, 3, 1, &TempObject::temp_item_list, 101}, Case{6, 5, 3, &TempObject::temp_magic_list, 1},
          Case{7, 2, 4, &TempObject::temp_rune_list, 1}}) {
        SCOPED_TRACE(c.kind);
        const int taken = TO->item_get_num;
        const int chimes = played(14);
        drop(member(0), c.kind, c.number, -1, c.count);
        game.step(2);
        EXPECT_EQ((TO->*c.list).valueOf(c.number), c.after);
        EXPECT_EQ(TO->item_get_num, taken + 1);
        EXPECT_EQ(played(14), chimes + 1);
    }
}

TEST_F(PlayerPickUpTest, LootIsHeldInTheOrderFirstTakenAndTheOutingResetClearsIt) {
    for (int weapon : {7, 3, 7}) {
        drop(member(0), 1, weapon, -1, 1);
        game.step(2);
    }
    const LootMap& weapons = TO->temp_weapon_list;
    // Comparing as vectors makes the order count: the second 7 raises its entry to 2 without
    // moving it behind 3, and the {0, 0} entry stays in front.
    EXPECT_EQ(std::vector<LootMap::Entry>(weapons.begin(), weapons.end()),
              (std::vector<LootMap::Entry>{{0, 0}, {7, 2}, {3, 1}}));
    EXPECT_EQ(TO->item_get_num, 3);
    TO->areaTempClear();
    EXPECT_EQ(TO->temp_weapon_list, (LootMap{{0, 0}}));
    EXPECT_EQ(TO->item_get_num, 0);
}

TEST_F(PlayerPickUpTest, TwoMembersTouchingOneTreasureInAStepTakeItOnce) {
    for (int id : {0, 1}) {
        member(id).move_mode = 0;
        // Both bodies share one spot, so the treasure touches both in the same step; taking it
        // twice would give 150 gold.
        body(member(id)).moveTo({0.0f, 1.55f, 0.0f});
    }
    DO->gold = 100;
    const engine::Weak<Item> bag = drop(member(0), 0, -1, 25, 1);
    game.step(3);
    EXPECT_FALSE(bag);
    EXPECT_EQ(DO->gold, 125);
    EXPECT_EQ(played(15), 1);
}

TEST_F(PlayerPickUpTest, OnlyTreasureIsTakenAndAKindBeyondTheListsIsOnlyRemoved) {
    const engine::Weak<Item> odd = drop(member(0), 9, 4, -1, 1);
    game.step(2);
    EXPECT_FALSE(odd);
    EXPECT_EQ(TO->item_get_num, 0);
    EXPECT_EQ(played(14), 0);
}

}  // namespace
