/*
 * Checks the four lists that raise the level of weapons, armour, head and leg gear for copies and
 * gold. Each test sets stock, shop, levels and gold, opens the list, reads the row's texts and
 * button, then presses it through expectOneCommit or expectRefused. In these cases level L asks
 * for L + 1 copies and, for the bow, 15 x (L + 1) gold. Outside debug play one copy is kept back,
 * so the spare number is one below the stock. Drawing the button and accepting the press are
 * separate checks, which the debug tests bring out.
 */
#include <map>
#include <string>
#include <vector>

#include "tables/equipment/DataArmor.h"
#include "tables/equipment/DataHead.h"
#include "tables/equipment/DataLeg.h"
#include "tables/equipment/DataWeapon.h"
#include "tables/rules/DataJob.h"
#include "tests/screens/SpendingListFixture.h"

namespace {

constexpr int kWeaponsUp = 17;
constexpr int kBuying = 16;
// The bow: price 150, physical attack 5.
constexpr int kBow = 9;
// The staff: physical attack 25.
constexpr int kStaff = 73;

class CommonListEnhanceTest : public SpendingListTest {
protected:
    // Slot 1 with only these weapons in stock, in the shop and forged.
    void enterSmith(std::map<int, int> stock, std::map<int, int> shop, std::map<int, int> levels, int gold,
                    bool debug = false, int language = 0) {
        enterSlot(language);
        // Replaces the slot's lists instead of adding to them, so the rows come from the arguments
        // alone. This happens before the list opens, because its rows are built then.
        state().have_weapon_list = std::move(stock);
        state().sell_weapon_list = std::move(shop);
        state().weapon_level_list = std::move(levels);
        state().gold = gold;
        state().isDebug = debug;
        open("ListBase");
        openList(kWeaponsUp);
    }
    std::string needed(int row) { return rowText(row, "Text6"); }
    // Builds the full text of the row, such as the label followed by "1/1": copies needed, then
    // copies that may be used. The needed part is text because a label takes its place at the
    // highest level.
    static std::string copies(const std::string& needed, int spare, int language = 0) {
        return label(2, 147, language) + ":" + needed + "/" + std::to_string(spare);
    }
};

TEST_F(CommonListEnhanceTest, RowsShowTheLevelTheBonusesTheCopiesAndTheGoldNeeded) {
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language);
        restart();
        enterSmith({{kBow, 2}}, {}, {{kStaff, 3}}, 1000, false, language);
        // The staff is neither in stock nor in the shop. Its entry in the level list is enough to
        // list it, after the bow because keys run upwards.
        ASSERT_EQ(shownKeys(), (std::vector<std::string>{std::to_string(kBow), std::to_string(kStaff)}));
        const AttackRecord bow = DataWeapon::getWeaponData(language, kBow);
        EXPECT_EQ(rowText(0, "Text99"), "No.9");
        EXPECT_EQ(rowText(0, "Text0"), bow[2] + "+0");
        EXPECT_EQ(
            rowText(0, "Text1"),
            label(3, 4, language) + ":" + DataJob::changeJobCodeIn(language, DataWeapon::getWeaponJob(kBow)));
        EXPECT_EQ(rowText(0, "Text2"), label(3, 19, language) + ":5+0");
        EXPECT_EQ(rowText(0, "Text3"), label(3, 21, language) + ":" + bow[5] + "+0");
        // Two bows are held and one is kept back, so one is spare against the one that level 1
        // needs.
        EXPECT_EQ(needed(0), copies("1", 1, language));
        EXPECT_EQ(rowText(0, "Text7"), label(2, 148, language) + ":15G");
        EXPECT_EQ(caption(0), label(2, 150, language));
        EXPECT_TRUE(buttonShown(0));
        EXPECT_EQ(rowPicture(0), (engine::Sprite{"Item1", std::stoi(bow[1])}));
        // Level 3 of attack 25: ceil(3.75).
        EXPECT_EQ(rowText(1, "Text0"), DataWeapon::getWeaponData(language, kStaff)[2] + "+3");
        EXPECT_EQ(rowText(1, "Text2"), label(3, 19, language) + ":25+4");
        EXPECT_FALSE(buttonShown(1));  // none held
        EXPECT_EQ(header(), "1000G");
    }
}

TEST_F(CommonListEnhanceTest, OneCopyIsAlwaysKeptBackAndAnEnhancementIsOneCommit) {
    enterSmith({{kBow, 1}}, {}, {}, 1000);
    // A single bow leaves nothing spare. Gold is plentiful at 1000, so the missing button is due
    // to the copies.
    EXPECT_EQ(needed(0), copies("1", 0));
    EXPECT_FALSE(buttonShown(0));

    restart();
    enterSmith({{kBow, 2}}, {}, {}, 1000);
    EXPECT_EQ(needed(0), copies("1", 1));
    expectOneCommit(0, kBuying);
    EXPECT_EQ(state().have_weapon_list[kBow], 1);
    EXPECT_EQ(state().weapon_level_list[kBow], 1);
    // 1000 less 15. The level is now 1, so the next step asks for two copies while the one bow
    // left is kept back.
    EXPECT_EQ(state().gold, 985);
    EXPECT_EQ(rowText(0, "Text0"), DataWeapon::getWeaponData(0, kBow)[2] + "+1");
    EXPECT_EQ(needed(0), copies("2", 0));
    EXPECT_FALSE(buttonShown(0));
    EXPECT_EQ(header(), "985G");
}

// Worked in single precision: 150 x 0.1 and 300 x 0.1 round up to 15 and 30;
// in double precision they would give 16 and 31.
TEST_F(CommonListEnhanceTest, TheGoldIsWorkedInSinglePrecisionAndExactGoldIsEnough) {
    // Going from level 2 to 3 costs 3 x 15 = 45 gold and three copies. Four bows leave exactly
    // three spare, so the one gold short at 44 is what hides the button.
    enterSmith({{kBow, 4}}, {}, {{kBow, 2}}, 44);
    EXPECT_EQ(needed(0), copies("3", 3));
    EXPECT_EQ(rowText(0, "Text7"), label(2, 148) + ":45G");
    EXPECT_FALSE(buttonShown(0));

    restart();
    enterSmith({{kBow, 4}}, {}, {{kBow, 2}}, 45);
    ASSERT_TRUE(buttonShown(0));
    expectOneCommit(0, kBuying);
    EXPECT_EQ(state().gold, 0);
    EXPECT_EQ(state().have_weapon_list[kBow], 1);
    EXPECT_EQ(state().weapon_level_list[kBow], 3);
}

TEST_F(CommonListEnhanceTest, LevelNinetyNineGoesToAHundredAndNoFurther) {
    // 101 bows leave 100 spare, and 100 x 15 is 1500 gold. Both are met exactly, so the step to
    // level 100 uses up everything but the bow kept back.
    enterSmith({{kBow, 101}}, {}, {{kBow, 99}}, 1500);
    EXPECT_EQ(needed(0), copies("100", 100));
    ASSERT_TRUE(buttonShown(0));
    expectOneCommit(0, kBuying);
    EXPECT_EQ(state().weapon_level_list[kBow], 100);
    EXPECT_EQ(state().gold, 0);
    EXPECT_EQ(needed(0), copies(label(2, 151), 0));
    EXPECT_FALSE(buttonShown(0));

    restart();
    // Copies and gold are far more than enough here, so the limit of 100 is the one reason for a
    // refusal. Debug play still shows the button, so the press has to check the limit itself.
    enterSmith({{kBow, 500}}, {}, {{kBow, 100}}, 9999999, true);
    const int row = rowOf(kBow);
    EXPECT_TRUE(buttonShown(row));
    expectRefused(row);
}

TEST_F(CommonListEnhanceTest, ShopStockAndAnEmptiedStockStayListedWithoutAButton) {
    enterSmith({{10, 0}}, {{kBow, 3}}, {}, 1000);
    ASSERT_EQ(shownKeys(), (std::vector<std::string>{"9", "10"}));
    EXPECT_EQ(rowText(0, "Text0"), DataWeapon::getWeaponData(0, kBow)[2] + "+0");
    // The three bows in the shop are not the player's, so none is spare. The stock of zero in the
    // other row also reads 0 and not -1.
    EXPECT_EQ(needed(0), copies("1", 0));
    EXPECT_EQ(needed(1), copies("1", 0));
    EXPECT_FALSE(buttonShown(0));
    EXPECT_FALSE(buttonShown(1));
}

TEST_F(CommonListEnhanceTest, DebugListsEveryItemAndMayUseTheLastCopy) {
    // Gold is set so high that it cannot be what refuses a press. The refusals further down are
    // then about copies alone.
    enterSmith({{kBow, 3}, {10, 1}}, {}, {{kBow, 2}}, 9999999, true);
    EXPECT_EQ(shownKeys().size(), 49u);  // the first page of every weapon but number 0
    EXPECT_EQ(shownKeys().front(), "1");
    // Three copies for level 3: the press uses them all.
    expectOneCommit(rowOf(kBow), kBuying);
    // Debug play drops the rule of keeping one back: level 2 needs three copies, and 3 - 3 leaves
    // none.
    EXPECT_EQ(state().have_weapon_list[kBow], 0);
    EXPECT_EQ(state().weapon_level_list[kBow], 3);
    // Fewer copies than needed, no stock entry, or no copy left: refused.
    expectRefused(rowOf(kBow));
    // Raises the need to two copies against the one held. Weapon 1 after it has no stock entry at
    // all, which must count as no copies.
    state().weapon_level_list[10] = 1;
    expectRefused(rowOf(10));
    expectRefused(rowOf(1));
}

TEST_F(CommonListEnhanceTest, AnEquippedCopyIsNotCountedNorConsumed) {
    enterSlot();
    record(0).weapon = kBow;
    state().have_weapon_list = {{kBow, 2}};
    state().sell_weapon_list.clear();
    state().gold = 1000;
    open("ListBase");
    openList(kWeaponsUp);
    // A worn bow counted as a copy would make this read 2 spare. The catalogue does count worn
    // gear, so its number and this one differ on purpose of the rule tested here.
    EXPECT_EQ(needed(0), copies("1", 1));
    expectOneCommit(0, kBuying);
    EXPECT_EQ(state().have_weapon_list[kBow], 1);
    EXPECT_EQ(member(0)->chara.weapon, kBow);
}

// The three kinds of gear: their own maps, price column 11, defences in Text2 and Text3.
TEST_F(CommonListEnhanceTest, GearListsTakeTheirOwnMapsAndColumns) {
    struct Kind {
        int mode;
        // Pointers to members let one loop body work on whichever pair of maps the mode uses. A
        // new kind of gear needs its mode, its two maps and its table lookup.
        std::map<int, int> SlotState::*stock;
        std::map<int, int> SlotState::*levels;
        EquipmentRecord (*rowOf)(int, int);
    };
    for (const Kind kind :
         {Kind{18, &SlotState::have_armor_list, &SlotState::armor_level_list, DataArmor::getArmorData},
          Kind{19, &SlotState::have_head_list, &SlotState::head_level_list, DataHead::getHeadData},
          Kind{20, &SlotState::have_leg_list, &SlotState::leg_level_list, DataLeg::getLegData}}) {
        SCOPED_TRACE(kind.mode);
        restart();
        enterSlot();
        const EquipmentRecord item = kind.rowOf(0, 2);
        const int price = std::stoi(item[11]);
        // Exactly the price of the first level, worked out by the game's own function, so the
        // purchase must bring the gold to 0.
        const int gold = FunctionScript::weaponLevelUpNeedGold(0, price);
        // The shop lists are emptied because shop goods are listed too and would add keys to the
        // two expected.
        for (const auto shop :
             {&SlotState::sell_armor_list, &SlotState::sell_head_list, &SlotState::sell_leg_list}) {
            (state().*shop).clear();
        }
        state().*kind.stock = {{2, 2}};
        // Item 3 has no copies and level 0. The entry itself lists it, whatever its level.
        state().*kind.levels = {{3, 0}};
        state().gold = gold;
        open("ListBase");
        openList(kind.mode);
        ASSERT_EQ(shownKeys(), (std::vector<std::string>{"2", "3"}));
        EXPECT_EQ(rowText(0, "Text2"), label(3, 20) + ":" + item[3] + "+0");
        EXPECT_EQ(rowText(0, "Text3"), label(3, 22) + ":" + item[4] + "+0");
        EXPECT_EQ(rowText(0, "Text7"), label(2, 148) + ":" + std::to_string(gold) + "G");
        expectOneCommit(0, kBuying);
        EXPECT_EQ((state().*kind.stock)[2], 1);
        EXPECT_EQ((state().*kind.levels)[2], 1);
        EXPECT_EQ(state().gold, 0);
    }
}

}  // namespace
