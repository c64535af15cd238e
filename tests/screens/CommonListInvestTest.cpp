/*
 * Checks the two lists that sell one-time investments, one for the town and one for cleared areas.
 * Each purchase takes the gold, marks the id in invest_list or area_invest_list and stores the
 * slot in one commit, after which the row reads as bought and refuses another press. Row numbers
 * and ids differ in both lists, so tests use rowOf to get from an id to its row, while investSet
 * and investAreaSet take the id itself.
 */
#include <string>
#include <vector>

#include "tables/rules/DataCommon.h"
#include "tables/stages/DataStage.h"
#include "tables/text/StoreTexts.h"
#include "tests/screens/SpendingListFixture.h"

namespace {

constexpr int kTownInvest = 16;
constexpr int kAreaInvest = 21;
// A sound for expectOneCommit, not a mode, although it has the same value as kTownInvest.
constexpr int kBuying = 16;

class CommonListInvestTest : public SpendingListTest {
protected:
    void enterTown(int gold, int language = 0) {
        enterSlot(language);
        state().gold = gold;
        open("ListBase");
        openList(kTownInvest);
    }
};

TEST_F(CommonListInvestTest, ANewSlotIsOfferedElevenInvestmentsWithThreeAndWithoutTwo) {
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language);
        restart();
        enterTown(20000, language);
        // A new slot already has key 0 with the value 0, so the value and not the key tells
        // whether an investment is bought.
        ASSERT_EQ(state().invest_list, (std::map<int, int>{{0, 0}}));
        ASSERT_EQ(shownKeys(),
                  (std::vector<std::string>{"0", "1", "3", "4", "5", "6", "7", "8", "9", "10", "11"}));
        const InvestRecord stone = DataCommon::getInvestData(language, 3);
        // Investment 2 is left out until 1 is bought, so from here on the row number lags behind
        // the id: row 2 is investment 3.
        EXPECT_EQ(rowText(2, "Text4"), label(2, 138, language) + ":3");
        EXPECT_EQ(rowText(2, "Text5"), label(2, 66, language) + ":10000");
        EXPECT_EQ(rowText(2, "Text8"), stone[4]);
        EXPECT_EQ(rowPicture(2), (engine::Sprite{"Common", 0}));
        EXPECT_EQ(caption(0), label(2, 67, language));
        EXPECT_EQ(caption(1), label(2, 70, language));  // 150000
        EXPECT_EQ(header(), "");
    }
}

TEST_F(CommonListInvestTest, BuyingLandWithExactGoldOffersTheNextPlotOutOfReach) {
    enterTown(150000);
    expectOneCommit(1, kBuying);
    EXPECT_EQ(state().gold, 0);
    EXPECT_EQ(state().invest_list[1], 1);
    EXPECT_TRUE(storedHas("\"invest_list_Keys\":[0,1]"));
    // Owning investment 1 adds investment 2 to the rows, so the list has to be rebuilt after the
    // purchase and not just recaptioned.
    ASSERT_EQ(shownKeys(),
              (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}));
    EXPECT_EQ(caption(1), label(2, 137));
    EXPECT_EQ(caption(2), label(2, 70));
    EXPECT_EQ(header(), "");
}

TEST_F(CommonListInvestTest, ABoughtOrUnaffordableInvestmentIsRefused) {
    enterSlot();
    state().gold = 50000;
    // Set before the list opens, which is why this test does not go through enterTown.
    state().invest_list = {{0, 0}, {4, 1}};
    open("ListBase");
    openList(kTownInvest);
    EXPECT_EQ(caption(rowOf(4)), label(2, 137));
    expectRefused(rowOf(4));
    EXPECT_EQ(caption(rowOf(1)), label(2, 70));
    expectRefused(rowOf(1));
    // Investment 0 holds its key from the start, at 0: not bought yet.
    expectOneCommit(rowOf(0), kBuying);
    EXPECT_EQ(state().gold, 40000);
}

TEST_F(CommonListInvestTest, TheRareStoneOpensRuneTenOnlyWhenItIsNotCarvedYet) {
    struct Case {
        std::map<int, int> carved;
        int rune_ten_after;
    };
    // What counts is whether key 10 exists, not its value. Without the key the stone sets it to 1,
    // while a carved level 4 stays 4 and a held 0 stays 0.
    for (const Case& c : {Case{{{0, 0}}, 1}, Case{{{0, 0}, {10, 4}}, 4}, Case{{{0, 0}, {10, 0}}, 0}}) {
        SCOPED_TRACE(c.rune_ten_after);
        restart();
        enterSlot();
        state().gold = 10000;
        state().rune_level_list = c.carved;
        open("ListBase");
        openList(kTownInvest);
        expectOneCommit(rowOf(3), kBuying);
        EXPECT_EQ(state().rune_level_list[10], c.rune_ten_after);
        // Buying the stone touches rune_level_list alone. count looks without inserting, whereas a
        // subscript would add the key it looks for.
        EXPECT_EQ(state().rune_list.count(10), 0u);
    }
}

TEST_F(CommonListInvestTest, AnIdThatNoInvestmentHoldsBuysNothing) {
    enterTown(9999999);
    const std::string before = slotNow();
    const int commits = flushes();
    // The ids run from 0 to 11, so 12 is the first past the end. With this much gold the refusal
    // cannot come from the price.
    for (const int id : {-1, 12, 99}) handlers(0).investSet(id);
    EXPECT_EQ(slotNow(), before);
    EXPECT_EQ(flushes(), commits);
}

class CommonListAreaInvestTest : public SpendingListTest {
protected:
    void enterAreas(int gold, std::map<int, int> clears, bool debug = false, int language = 0) {
        enterSlot(language);
        state().gold = gold;
        state().area_clear_list = std::move(clears);
        state().isDebug = debug;
        open("ListBase");
        openList(kAreaInvest);
    }
};

TEST_F(CommonListAreaInvestTest, AClearedAreaAtItsPriceIsInvestedOnceAndStaysInvested) {
    // Area 0 is cleared but has no price, and area 103 has a clear count of 0, so 101 is left as
    // the one row.
    enterAreas(100, {{0, 1}, {101, 1}, {103, 0}});
    state().area_defeat_list[101] = 37;
    // The defeat count was changed after the list had opened, so the rows must be drawn again to
    // show 37.
    rows().dispList();
    ASSERT_EQ(shownKeys(), (std::vector<std::string>{"101"}));
    const AreaRecord meadow = DataStage::getAreaData(0, 101);
    EXPECT_EQ(rowText(0, "Text0"), meadow[2]);
    EXPECT_EQ(rowText(0, "Text1"), label(2, 35) + ":1");
    EXPECT_EQ(rowText(0, "Text2"), label(2, 28) + ":3日");
    EXPECT_EQ(rowText(0, "Text3"), label(2, 166) + ":0");
    EXPECT_EQ(rowText(0, "Text6"), label(2, 133) + ":37");
    EXPECT_EQ(rowText(0, "Text7"), label(2, 165) + ":100");
    EXPECT_EQ(rowPicture(0), (engine::Sprite{"Area", std::stoi(meadow[7])}));
    EXPECT_EQ(caption(0), label(2, 67));
    expectOneCommit(0, kBuying);
    EXPECT_EQ(state().gold, 0);
    EXPECT_EQ(rowText(0, "Text3"), label(2, 166) + ":1");
    EXPECT_EQ(caption(0), label(2, 137));
    EXPECT_TRUE(storedHas("\"area_invest_list_Keys\":[0,101]"));
    // More than the price of 100, so the refusal comes from the earlier investment and not from
    // lack of gold.
    state().gold = 500;
    expectRefused(0);
}

TEST_F(CommonListAreaInvestTest, UnclearedAreasAreHiddenUntilDebugShowsEveryPricedOne) {
    enterAreas(100000, {{0, 3}, {103, 2}});
    EXPECT_EQ(shownKeys(), (std::vector<std::string>{"103"}));

    restart();
    enterAreas(100000, {{0, 3}}, true);
    std::vector<std::string> priced;
    for (const auto& stored : DataStage::area_data) {
        const int area = tables::cellInt(stored[0]);
        // Column 19 is the price. The ids are gathered in table order, and the rows must come in
        // that same order.
        if (tables::cellInt(DataStage::getAreaData(0, area)[19]) > 0) priced.push_back(std::to_string(area));
    }
    // Pins the number, so the comparison below cannot pass with two empty lists.
    ASSERT_EQ(priced.size(), 40u);
    EXPECT_EQ(shownKeys(), priced);
    // Area 606 has no clear in this slot, yet debug lets it be bought as well as shown. Its price
    // is 100000 - 91000 = 9000.
    expectOneCommit(rowOf(606), kBuying);
    EXPECT_EQ(state().area_invest_list[606], 1);
    EXPECT_EQ(state().gold, 91000);
}

TEST_F(CommonListAreaInvestTest, DaysReadWithASlashInEnglish) {
    enterAreas(0, {{103, 1}}, false, 1);
    EXPECT_EQ(rowText(0, "Text2"), "Adv days:4/");
    EXPECT_EQ(caption(0), "Lack of Gold");
}

TEST_F(CommonListAreaInvestTest, AnAreaWithoutAPriceBuysNothing) {
    enterAreas(9999999, {{101, 1}});
    const std::string before = slotNow();
    const int commits = flushes();
    // The gold would cover far more than the prices above, so the missing price is what stops
    // these purchases before a commit.
    for (const int area : {0, 1, 503, 9999}) handlers(0).investAreaSet(area);
    EXPECT_EQ(slotNow(), before);
    EXPECT_EQ(flushes(), commits);
}

}  // namespace
