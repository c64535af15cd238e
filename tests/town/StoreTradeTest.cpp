/*
 * Checks buying and selling in the weapon store's list, from a row press to the amounts, the
 * rebuilt rows, the sounds and the stored slot. Tests set gold and the owned and stock maps first,
 * open the store and a list, choose a multiplier where needed and press a row by its item id. A
 * press is treated as one transaction: pieces trade one by one until gold, stock or copies run
 * out, and the result is stored in one commit. Refused and failed presses are compared with a
 * snapshot taken before them.
 */
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "battle/Player.h"
#include "core/DataConst.h"
#include "engine/scene/GameObject.h"
#include "tables/common/Cells.h"
#include "tables/equipment/DataArmor.h"
#include "tables/equipment/DataLeg.h"
#include "tables/equipment/DataWeapon.h"
#include "tests/town/StoreFixture.h"
#include "town/WeaponStoreScroll2.h"

namespace {

class StoreTradeTest : public StoreTest {
protected:
    // Slot 1 with `gold`, ready for the caller to set its maps before the store opens.
    void enterWithGold(int gold, int language = 0) {
        enterSlot(language);
        state().gold = gold;
    }
};

TEST_F(StoreTradeTest, TenPiecesOnAStockOfThreeBuyThreeStoredInOneCommitAndTheRowGoes) {
    enterWithGold(1000);
    state().sell_weapon_list[1] = 3;  // the wooden stick, 30 gold
    open("WeaponStore");
    openList("BuyWeapon");
    setBai(10);
    // Baseline taken after the list is open, so the difference below belongs to the row press
    // alone.
    const int commits = memoryStore().flushCount();
    ASSERT_TRUE(pressRow(1));
    // The multiplier asks for ten, but only three are in stock: 3 * 30 = 90 is paid and 910 stays.
    EXPECT_EQ(state().gold, 1000 - 3 * 30);
    // A sold-out id keeps its key with count 0. The row goes because of the count, not because the
    // key is missing.
    EXPECT_EQ(state().sell_weapon_list.at(1), 0);
    EXPECT_EQ(state().have_weapon_list.at(1), 3);
    // The sound is counted per piece, the commit per press.
    EXPECT_EQ(effectsPlayed(kBuyEffect), 3);
    EXPECT_EQ(memoryStore().flushCount(), commits + 1);
    EXPECT_EQ(rowIds(), (std::vector<int>{2, 3, 4}));
    // A map is stored as two parallel arrays, keys and values. Item 0 with count 1 is already
    // owned at the start.
    EXPECT_TRUE(storedHas("\"have_weapon_list_Keys\":[0,1],\"have_weapon_list_Vals\":[1,3]"));
    EXPECT_EQ(game.text("StoreList/InfoPanel/Gold"), "910" + label(2, 33));
}

TEST_F(StoreTradeTest, ThePressRebuildsTheListOnceAtItsEndAndThePressedRowStaysReadable) {
    enterWithGold(1000);
    state().sell_weapon_list[1] = 3;
    open("WeaponStore");
    openList("BuyWeapon");
    setBai(10);
    // The row's own action, run inside one frame as its button would run it.
    engine::GameObject* pressed = game.object(rowPath(1));
    ASSERT_NE(pressed, nullptr);
    // Called directly and without a step, because pressRow() steps the game and the replaced rows
    // would be gone before they could be inspected.
    pressed->getComponent<WeaponStoreScroll2>()->selectAction();
    // The pressed row is marked dead while its own action is still running. Its children must stay
    // readable until the next step, since the action still belongs to that row.
    EXPECT_FALSE(pressed->alive());
    EXPECT_EQ(pressed->child(0)->name(), "Key");
    EXPECT_EQ(dynamic_cast<engine::Text*>(pressed->child(0)->component(0))->text, "1");
    // Four rows before, then one build without the stick.
    engine::GameObject* content = game.object(kRows);
    // The four dead rows still count as children beside the three new ones. A second rebuild
    // during the same press would add three more and give 10.
    EXPECT_EQ(content->childCount(), 4u + 3u);
    EXPECT_EQ(rowIds(), (std::vector<int>{2, 3, 4}));
    game.step();
    EXPECT_EQ(content->childCount(), 3u);
}

TEST_F(StoreTradeTest, AMultipliedPressBuysWhatTheGoldCoversAndAPriceEqualToTheGoldLeavesNothing) {
    struct Case {
        int gold;
        int bai;
        int bought;
        int gold_after;
    };
    // At 120 apiece, 250 gold covers two of the five asked for and leaves 10. Gold equal to the
    // price buys one and leaves 0, while 119 buys nothing.
    const Case cases[] = {{250, 5, 2, 10}, {120, 1, 1, 0}, {119, 1, 0, 119}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        enterWithGold(c.gold);
        open("WeaponStore");
        openList("BuyWeapon");
        setBai(c.bai);
        const StoredSlot before = storedNow();
        const int effects = effectsPlayed(kBuyEffect);
        // The hatchet costs 120; without the gold its row has no button, so its action is called.
        if (rowHasButton(4)) {
            ASSERT_TRUE(pressRow(4));
        } else {
            game.object(rowPath(4))->getComponent<WeaponStoreScroll2>()->selectAction();
            game.step();
            expectStoredAsBefore(before);
        }
        // Read with [] because a refused purchase leaves no key for item 4. The missing entry then
        // reads as 0, where at() would throw.
        EXPECT_EQ(state().have_weapon_list[4], c.bought);
        // The starting stock of the hatchet is 10.
        EXPECT_EQ(state().sell_weapon_list[4], 10 - c.bought);
        EXPECT_EQ(state().gold, c.gold_after);
        EXPECT_EQ(effectsPlayed(kBuyEffect), effects + c.bought);
        // A press that buys nothing must not commit at all.
        EXPECT_EQ(memoryStore().flushCount(), before.commits + (c.bought > 0 ? 1 : 0));
        restart();
    }
}

TEST_F(StoreTradeTest, ATenPiecePressWhoseSeventhPieceTheGoldCannotCoverKeepsTheSixBeforeIt) {
    struct Case {
        const char* button;
        bool buying;
    };
    // Buying runs out of gold at the seventh stick; selling runs out of sticks.
    for (const Case& c : {Case{"BuyWeapon", true}, Case{"SellWeapon", false}}) {
        SCOPED_TRACE(c.button);
        // 6 * 30 + 29 = 209 pays for six sticks and leaves 29, one short of a seventh. The selling
        // case starts at 0 and earns 6 * 15 = 90.
        enterWithGold(c.buying ? 6 * 30 + 29 : 0);
        // Twenty in stock, so a purchase of ten is limited by gold and not by stock. Six bought
        // leave 14, and six sold raise it to 26.
        state().sell_weapon_list[1] = 20;
        if (!c.buying) state().have_weapon_list[1] = 6;
        open("WeaponStore");
        openList(c.button);
        setBai(10);
        const int commits = memoryStore().flushCount();
        const int effects = effectsPlayed(c.buying ? kBuyEffect : kSellEffect);
        ASSERT_TRUE(pressRow(1));
        EXPECT_EQ(state().gold, c.buying ? 29 : 6 * 15);
        EXPECT_EQ(state().sell_weapon_list.at(1), c.buying ? 14 : 26);
        EXPECT_EQ(state().have_weapon_list.at(1), c.buying ? 6 : 0);
        EXPECT_EQ(effectsPlayed(c.buying ? kBuyEffect : kSellEffect), effects + 6);
        EXPECT_EQ(memoryStore().flushCount(), commits + 1);
        // After selling all six, the stored map still lists key 1, now with value 0.
        EXPECT_TRUE(storedHas(c.buying ? "\"have_weapon_list_Keys\":[0,1],\"have_weapon_list_Vals\":[1,6]"
                                       : "\"have_weapon_list_Keys\":[0,1],\"have_weapon_list_Vals\":[1,0]"));
        EXPECT_EQ(game.text("StoreList/InfoPanel/Gold"), std::to_string(c.buying ? 29 : 90) + label(2, 33));
        restart();
    }
}

TEST_F(StoreTradeTest, ASalePaysHalfThePriceAndPutsTheCopyOnSale) {
    struct Case {
        const char* button;
        // Pointers to members let one test body work on the armor, weapon and leg maps in turn.
        std::map<int, int> SlotState::*owned;
        std::map<int, int> SlotState::*stock;
        int id;
        int price;
    };
    // Prices come from the tables, and the price column differs: 19 for weapons, 11 for armor and
    // legs.
    const Case cases[] = {
        {"SellArmor", &SlotState::have_armor_list, &SlotState::sell_armor_list, 1,
         tables::cellInt(DataArmor::getArmorData(0, 1)[11])},  // an odd price: 5 sells for 2
        {"SellWeapon", &SlotState::have_weapon_list, &SlotState::sell_weapon_list, 3,
         tables::cellInt(DataWeapon::getWeaponData(0, 3)[19])},
        {"SellLeg", &SlotState::have_leg_list, &SlotState::sell_leg_list, 1,
         tables::cellInt(DataLeg::getLegData(0, 1)[11])},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        enterWithGold(100);
        (state().*c.owned)[c.id] = 2;
        // Taken before the sale. An id that was never stocked reads as 0, so the check for stock +
        // 1 holds for it as well.
        const int stock = (state().*c.stock)[c.id];
        open("WeaponStore");
        openList(c.button);
        // The list shows the selling price, halved by integer division: 5 / 2 gives 2.
        EXPECT_EQ(rowText(c.id, "Text6"), label(2, 41) + ":" + std::to_string(c.price / 2));
        const int effects = effectsPlayed(kSellEffect);
        ASSERT_TRUE(pressRow(c.id));
        EXPECT_EQ(state().gold, 100 + c.price / 2);
        // Two copies were given so that one remains: the row survives the rebuild and its new
        // count can be read.
        EXPECT_EQ((state().*c.owned)[c.id], 1);
        EXPECT_EQ((state().*c.stock)[c.id], stock + 1);
        EXPECT_EQ(effectsPlayed(kSellEffect), effects + 1);
        EXPECT_EQ(rowText(c.id, "Text7"), label(2, 9) + ":1");
        restart();
    }
}

TEST_F(StoreTradeTest, ASaleAtTheGoldCapKeepsTheCapAndOffersANewIdAtItsFullPrice) {
    // Half of 100 is 50, but only 10 fit under the cap. The gold stops at 9999999 and the hammer
    // is still gone.
    enterWithGold(DataConst::max_gold - 10);
    state().have_weapon_list[6] = 1;  // the wooden hammer, 100 gold, never stocked
    // Guards the setup: the sale itself has to create the stock entry, which the buy list then
    // offers.
    ASSERT_FALSE(state().sell_weapon_list.contains(6));
    open("WeaponStore");
    openList("SellWeapon");
    ASSERT_TRUE(pressRow(6));
    EXPECT_EQ(state().gold, 9999999);
    EXPECT_EQ(state().have_weapon_list.at(6), 0);
    EXPECT_EQ(rowIds(), (std::vector<int>{0}));
    closeList();
    openList("BuyWeapon");
    EXPECT_EQ(rowText(6, "Text7"), label(2, 42) + ":1");
    // Bought back at the full 100, although the sale was priced at 50.
    EXPECT_EQ(rowText(6, "Text6"), label(2, 41) + ":100");
    EXPECT_TRUE(rowHasButton(6));
}

TEST_F(StoreTradeTest, OnlyTheUnwornCopyIsSoldAndTheWornOneStaysOnItsMember) {
    enterWithGold(0);
    // The worn weapon is kept in the member's record and is not part of the bag's count, so the
    // row below shows 1 and not 2.
    record(0).weapon = 5;             // the hero wears one bamboo spear
    state().have_weapon_list[5] = 1;  // the other one is in the bag
    open("WeaponStore");
    openList("SellWeapon");
    EXPECT_EQ(rowText(5, "Text7"), label(2, 9) + ":1");
    ASSERT_TRUE(pressRow(5));
    EXPECT_EQ(rowIds(), (std::vector<int>{0}));
    EXPECT_EQ(state().have_weapon_list.at(5), 0);
    ASSERT_NE(member(0), nullptr);
    EXPECT_EQ(member(0)->chara.weapon, 5);
}

TEST_F(StoreTradeTest, AForgedIdKeepsItsLevelWhenSoldAndBoughtBack) {
    enterWithGold(1000);
    // Levels are kept per weapon id and not per copy, so they survive the moment when no copy is
    // owned.
    state().weapon_level_list[5] = 3;
    state().have_weapon_list[5] = 1;
    const std::string name = DataWeapon::getWeaponData(0, 5)[2];
    open("WeaponStore");
    openList("SellWeapon");
    ASSERT_TRUE(pressRow(5));
    closeList();
    openList("BuyWeapon");
    EXPECT_EQ(rowText(5, "Text0"), name + "+3");
    ASSERT_TRUE(pressRow(5));
    closeList();
    openList("SellWeapon");
    EXPECT_EQ(rowText(5, "Text0"), name + "+3");
    EXPECT_EQ(state().weapon_level_list.at(5), 3);
}

TEST_F(StoreTradeTest, AnIdWithoutATableRowOrACountAtTheIntRangeIsNeitherListedNorTraded) {
    enterWithGold(1000);
    state().have_weapon_list[500] = 2;      // from a loaded save: no such weapon
    state().have_weapon_list[1] = INT_MAX;  // one more would pass the int range
    state().have_weapon_list[3] = 1;
    state().sell_weapon_list[3] = INT_MAX;
    open("WeaponStore");
    openList("SellWeapon");
    // Id 500 has no table row and is left out, while a count of INT_MAX is still listed. The limit
    // matters only when a trade would raise the count.
    EXPECT_EQ(rowIds(), (std::vector<int>{0, 1, 3}));
    const StoredSlot before = storedNow();
    const SlotState held = state().state();
    const std::string greeting = says();

    // A row pointed at the missing weapon: its press does nothing.
    game.object(rowPath(1) + "/Key")->getComponent<engine::Text>()->text = "500";
    ASSERT_TRUE(pressRow(1));
    // Selling item 3 would raise its stock beyond INT_MAX, so the press is accepted by the button
    // but trades nothing.
    ASSERT_TRUE(pressRow(3));
    expectStoredAsBefore(before);
    EXPECT_EQ(state().have_weapon_list, held.have_weapon_list);
    EXPECT_EQ(state().sell_weapon_list, held.sell_weapon_list);
    EXPECT_EQ(state().gold, 1000);
    closeList();

    openList("BuyWeapon");
    // The mirror case: one more owned stick would pass INT_MAX. The stock therefore stays at 10
    // and no gold is paid.
    ASSERT_TRUE(pressRow(1));
    expectStoredAsBefore(before);
    EXPECT_EQ(state().sell_weapon_list.at(1), 10);
    EXPECT_EQ(effectsPlayed(kBuyEffect) + effectsPlayed(kSellEffect), 0);
    EXPECT_EQ(says(), greeting);  // refusals are silent
}

TEST_F(StoreTradeTest, ATradeThatCannotBeStoredIsPutBackAndTheKeeperSaysSo) {
    for (const int lang : {0, 1}) {
        SCOPED_TRACE(lang);
        enterWithGold(1000, lang);
        open("WeaponStore");
        openList("BuyWeapon");
        setBai(5);
        const StoredSlot before = storedNow();
        const int effects = effectsPlayed(kBuyEffect);
        // Armed after the multiplier is set and the snapshot taken, directly before the press
        // whose commit must fail.
        memoryStore().failNextFlush();
        ASSERT_TRUE(pressRow(2));
        expectStoredAsBefore(before);
        EXPECT_EQ(state().gold, 1000);
        EXPECT_EQ(state().sell_weapon_list.at(2), 10);
        // Putting the trade back also removes the key it had added; a leftover entry with count 0
        // would fail here.
        EXPECT_FALSE(state().have_weapon_list.contains(2));
        EXPECT_EQ(rowText(2, "Text7"), label(2, 42, lang) + ":10");
        EXPECT_EQ(game.text("StoreList/InfoPanel/Gold"), "1000" + label(2, 33, lang));
        EXPECT_EQ(says(), keeperSays(StoreTexts::saveFailed(lang), lang));
        EXPECT_EQ(effectsPlayed(kBuyEffect), effects);
        // The next press stores again, all five pieces in one commit.
        ASSERT_TRUE(pressRow(2));
        EXPECT_EQ(state().have_weapon_list.at(2), 5);
        // One above the snapshot although two presses were made, so the failed flush is not in the
        // count.
        EXPECT_EQ(memoryStore().flushCount(), before.commits + 1);
        EXPECT_TRUE(storedHas("\"have_weapon_list_Keys\":[0,2],\"have_weapon_list_Vals\":[1,5]"));
        restart();
    }
}

}  // namespace

TEST_F(StoreTradeTest, EachRowsButtonTradesItsOwnRowsItemThroughEveryRebuild) {
    enterWithGold(100000);
    // Replaces the whole stock map, so exactly three rows appear. The gold is large enough not to
    // limit any press.
    state().sell_weapon_list = {{1, 5}, {2, 5}, {3, 5}};
    open("WeaponStore");
    openList("BuyWeapon");
    // Every row is a copy of one row: a press must reach the row pressed, not
    // the first row or the copy's original.
    const std::vector<std::pair<int, std::vector<int>>> presses = {
        {3, {5, 5, 4}}, {1, {4, 5, 4}}, {2, {4, 4, 4}}, {3, {4, 4, 3}}};
    // Each expected stock includes the presses before it: item 3 goes from 5 to 4 at the first
    // press and to 3 at the last.
    for (const auto& [id, stock] : presses) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(pressRow(id));
        EXPECT_EQ(state().sell_weapon_list.at(1), stock[0]);
        EXPECT_EQ(state().sell_weapon_list.at(2), stock[1]);
        EXPECT_EQ(state().sell_weapon_list.at(3), stock[2]);
        // Ids start at 1 and the vector at 0, hence id - 1. After the second press on item 3 this
        // is 5 - 3 = 2 owned.
        EXPECT_EQ(state().have_weapon_list.at(id), 5 - stock[static_cast<std::size_t>(id - 1)]);
        EXPECT_EQ(rowIds(), (std::vector<int>{1, 2, 3}));
        for (const int shown : {1, 2, 3}) EXPECT_EQ(rowText(shown, "Key"), std::to_string(shown));
    }
    // The same at the multiplier: all five copies of the pressed row's item, none of the others.
    setBai(10);
    // The loop left four of item 2 in stock, so a ten-piece press stops at four and its row goes.
    ASSERT_TRUE(pressRow(2));
    EXPECT_EQ(state().sell_weapon_list.at(1), 4);
    EXPECT_EQ(state().sell_weapon_list.at(2), 0);
    EXPECT_EQ(state().sell_weapon_list.at(3), 3);
    EXPECT_EQ(rowIds(), (std::vector<int>{1, 3}));
}
