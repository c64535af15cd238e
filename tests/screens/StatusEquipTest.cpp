/*
 * Covers the two buttons of the status screen that change a member's whole outfit: one puts on the
 * best pieces in stock, the other takes the pieces off. A case prepares the member's record and
 * the stock, enters the town, opens the page and presses, then compares the live member, the stock
 * counts, the sounds and the store. A press moves pieces between member and stock and saves both
 * in one commit; when that commit fails, the two go back to what they were.
 */
#include "tests/screens/StatusFixture.h"

#include "tables/equipment/DataItems.h"
#include "tables/text/StoreTexts.h"

namespace {

using status_test::StatusTest;

using Stock = std::map<int, int>;

// Looks for text such as "armor":14, in the stored JSON. The closing comma keeps 14 from matching
// 140, so the field must not be the last of its object.
bool holds(const std::string& json, const std::string& member, int value) {
    return json.find("\"" + member + "\":" + std::to_string(value) + ",") != std::string::npos;
}

TEST_F(StatusTest, NothingBetterInStockChangesNothingButStillSoundsAndSaves) {
    CharacterSave& hero = hire(0, "Lead");
    hero.armor = 14;
    hero.magic = 8;
    // The stock maps an id to the number of spare pieces. A worn piece is not among them, so the
    // armor 14 being worn stands at 0, and id 0 stands for an empty slot.
    state().have_armor_list = {{0, 1}, {1, 2}, {14, 0}};
    enterTown();
    openStatus(0);
    const int flushes = memory().flushCount();
    // Overwriting both records makes the later checks prove a fresh write, even though the
    // equipment did not change. Placing these texts does not move the flush count, so the one
    // added flush belongs to the press.
    memory().setText("CHARA0KEY00", "old");
    memory().setText("DATAKEY0", "old");
    ASSERT_TRUE(game.press(page("EquipAllButton")));
    EXPECT_EQ(member(0).chara.armor, 14);
    EXPECT_EQ(member(0).chara.magic, 8);  // the spell is never touched
    EXPECT_EQ(state().have_armor_list, (Stock{{0, 1}, {1, 2}, {14, 0}}));
    EXPECT_EQ(effectsPlayed(24), 1);
    EXPECT_EQ(memory().flushCount(), flushes + 1);
    EXPECT_TRUE(holds(storedRecord(0), "armor", 14));
    // An id whose count is 0 keeps its place in the stored list.
    EXPECT_NE(game.store().getText("DATAKEY0", "").find("\"have_armor_list_Keys\":[0,1,14]"),
              std::string::npos);
    EXPECT_FALSE(game.visible(page("SaveError")));
}

struct PickCase {
    const char* what;
    int worn;
    Stock stock;
    int chosen;
    Stock after;
};

TEST_F(StatusTest, TheBestAccessoryWinsOnlyByAHigherScoreAndTheLowerIdBreaksTies) {
    // Scores (defence + magic defence): 1 bracelet 2, 2 necklace 1, 3 ring 2, 4 cloak 1.
    const PickCase cases[] = {
        {"equal candidates", 4, {{0, 1}, {1, 1}, {3, 1}, {4, 0}}, 1, {{0, 1}, {1, 0}, {3, 1}, {4, 1}}},
        {"worn keeps an equal", 3, {{0, 1}, {1, 1}, {3, 0}}, 3, {{0, 1}, {1, 1}, {3, 0}}},
        {"a copy of itself", 1, {{0, 1}, {1, 1}}, 1, {{0, 1}, {1, 1}}},
        {"put back, judged later", 2, {{0, 1}, {1, 1}, {2, 0}}, 1, {{0, 1}, {1, 0}, {2, 1}}},
        {"none in stock", 0, {{0, 1}, {3, 0}}, 0, {{0, 1}, {3, 0}}},
    };
    for (const PickCase& c : cases) {
        hire(0, "Lead").item = c.worn;
        state().have_item_list = c.stock;
        enterTown();
        openStatus(0);
        ASSERT_TRUE(game.press(page("EquipAllButton")));
        EXPECT_EQ(member(0).chara.item, c.chosen) << c.what;
        EXPECT_EQ(state().have_item_list, c.after) << c.what;
        restart();
    }
}

struct WeaponCase {
    const char* what;
    int job_id;
    int worn;
    Stock stock;
    Stock forge;
    int points_of_4;
    int chosen;
};

TEST_F(StatusTest, TheBestWeaponCountsItsForgeLevelAndTheMembersProficiency) {
    // 20 a steel sword (attack 20), 29 a kunai (26), 4 a hatchet (6, fighters and archers only),
    // 25 and 60 claws for martial artists.
    const WeaponCase cases[] = {
        {"unforged", 0, 0, {{0, 1}, {20, 1}, {29, 1}}, {{0, 0}}, 0, 29},
        {"forge 10 on 20 makes 30", 0, 0, {{0, 1}, {20, 1}, {29, 1}}, {{0, 0}, {20, 10}}, 0, 20},
        {"another job's weapon at 50", 0, 0, {{0, 1}, {4, 1}}, {{0, 0}}, 5000, 4},
        {"and at 49.9", 0, 0, {{0, 1}, {4, 1}}, {{0, 0}}, 4999, 0},
        {"a martial artist", 5, 60, {{0, 1}, {25, 1}, {60, 0}}, {{0, 0}}, 0, 0},
    };
    for (const WeaponCase& c : cases) {
        CharacterSave& hero = hire(0, "Lead", c.job_id);
        hero.weapon = c.worn;
        // Two parallel lists: the points at index 1 belong to key 4.
        hero.weapon_point_Keys = {0, 4};
        hero.weapon_point_Vals = {0, c.points_of_4};
        state().have_weapon_list = c.stock;
        state().weapon_level_list = c.forge;
        enterTown();
        openStatus(0);
        ASSERT_TRUE(game.press(page("EquipAllButton")));
        EXPECT_EQ(member(0).chara.weapon, c.chosen) << c.what;
        EXPECT_EQ(state().have_weapon_list[0], 1) << c.what;  // id 0 is never counted
        if (c.worn != 0) {
            // A weapon taken off returns to stock. In the last row 60 is worn with 0 spare, so the
            // count must become 1.
            EXPECT_EQ(state().have_weapon_list[c.worn], c.stock.at(c.worn) + 1) << c.what;
        }
        restart();
    }
}

TEST_F(StatusTest, RemoveAllTakesOffFivePiecesSilentlyKeepsTheSpellAndSaves) {
    CharacterSave& hero = hire(0, "Lead");
    hero.weapon = 1;
    hero.armor = 1;
    hero.magic = 8;
    state().have_weapon_list = {{0, 1}, {1, 0}};
    state().have_armor_list = {{0, 1}, {1, 0}};
    enterTown();
    openStatus(0);
    const std::size_t sounds = soundCount();
    const int flushes = memory().flushCount();
    ASSERT_TRUE(game.press(page("EquipDelALLButton")));
    const Character& sheet = member(0).chara;
    EXPECT_EQ(sheet.weapon, 0);
    EXPECT_EQ(sheet.armor, 0);
    EXPECT_EQ(sheet.magic, 8);
    EXPECT_EQ(state().have_weapon_list, (Stock{{0, 1}, {1, 1}}));
    EXPECT_EQ(state().have_armor_list, (Stock{{0, 1}, {1, 1}}));
    // The head slot was already empty, and emptying it again must not add a piece under id 0.
    EXPECT_EQ(state().have_head_list, (Stock{{0, 1}}));
    EXPECT_EQ(soundCount(), sounds);
    EXPECT_EQ(memory().flushCount(), flushes + 1);
    EXPECT_TRUE(holds(storedRecord(0), "weapon", 0));

    // With every slot empty it changes no count and still saves.
    ASSERT_TRUE(game.press(page("EquipDelALLButton")));
    EXPECT_EQ(state().have_weapon_list, (Stock{{0, 1}, {1, 1}}));
    // Counted from the same starting figure as before, so each of the two presses made one commit.
    EXPECT_EQ(memory().flushCount(), flushes + 2);
}

TEST_F(StatusTest, AFailedSavePutsTheMemberAndTheStockBackSilentlyAndSaysSoUntilASaveWorks) {
    struct Case {
        const char* what;
        const char* button;
        int sound;  // what the button sounds once stored; -1 for none
        int worn;
        Stock stock;
        int after;
    };
    const Case cases[] = {
        {"best equipment", "EquipAllButton", 24, 4, {{0, 1}, {1, 1}, {4, 0}}, 1},
        {"remove all", "EquipDelALLButton", -1, 4, {{0, 1}, {1, 1}, {4, 0}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CharacterSave& hero = hire(0, "Lead");
        hero.item = c.worn;
        state().have_item_list = c.stock;
        enterTown();
        openStatus(0);
        // Both stored texts are taken after the page is open, so they are what the store must
        // still hold once the failed press is over.
        const std::string record = storedRecord(0);
        const std::string slot = game.store().getText("DATAKEY0", "");
        const std::size_t sounds = soundCount();
        // The flush fails, and dropUnflushed() then discards what was written without reaching the
        // store. The reads that follow see what would have lasted.
        memory().failNextFlush();
        ASSERT_TRUE(game.press(page(c.button)));
        memory().dropUnflushed();
        EXPECT_EQ(storedRecord(0), record);
        EXPECT_EQ(game.store().getText("DATAKEY0", ""), slot);
        EXPECT_TRUE(game.visible(page("SaveError")));
        EXPECT_EQ(game.text(page("SaveError")), StoreTexts::saveFailed(0));
        // The rollback covers both sides: the member wears 4 again and the stock has its old
        // counts, so no piece is lost or doubled.
        EXPECT_EQ(member(0).chara.item, c.worn);
        EXPECT_EQ(state().have_item_list, c.stock);
        EXPECT_EQ(soundCount(), sounds);
        game.advance(1.5f);  // the next page write shows the piece put back
        EXPECT_EQ(game.text(page("item")), DataItems::getItemData(0, c.worn)[2]);

        // The same press once the store works again.
        ASSERT_TRUE(game.press(page(c.button)));
        EXPECT_FALSE(game.visible(page("SaveError")));
        EXPECT_EQ(member(0).chara.item, c.after);
        EXPECT_TRUE(holds(storedRecord(0), "item", c.after));
        // The count still starts from before the failed press, so a single added sound shows that
        // the failure was silent and the success was not. Removing the pieces adds none.
        EXPECT_EQ(soundCount(), sounds + (c.sound < 0 ? 0 : 1));
        if (c.sound >= 0) {
            EXPECT_EQ(effectsPlayed(c.sound), 1);
        }
        restart();
    }
}

}  // namespace
