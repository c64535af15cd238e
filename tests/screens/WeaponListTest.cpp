/*
 * Checks the weapon and head gear lists opened from the status page: which rows appear, what they
 * say, and what taking a piece does to the member, the stock and the stored texts. A test fills
 * the stock and level maps, calls enterTown, then openList, and presses row buttons. Stock counts
 * are the copies left over, so a piece held by the member may stand at 0, while bare hands and the
 * empty head row stay at 1. After restart the maps and members have to be set up again.
 */
#include "tests/screens/StatusFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/DataSystem.h"
#include "core/SpriteBanks.h"
#include "engine/scene/Widgets.h"
#include "tables/equipment/DataHead.h"
#include "tables/equipment/DataWeapon.h"
#include "tables/rules/DataJob.h"
#include "tables/text/DataName.h"
#include "tables/text/StoreTexts.h"

namespace {

using status_test::StatusTest;
using Stock = std::map<int, int>;

// Weapons of the table: 9 a bow of the hunters' class; 10 a copper sword
// (attack 10, magic attack 0) and 15 an iron sword, both for adventurers;
// 73 a staff of attack 25 for spellcasters.
constexpr int kBow = 9, kCopperSword = 10, kIronSword = 15, kStaff = 73;
// Head gear: 1 a straw hat for every job, 5 a leather helmet and 7 an iron
// helmet (defence 10) for fighters.
constexpr int kStrawHat = 1, kLeatherHelmet = 5, kIronHelmet = 7;
// Passed to hire as the job, so that the helmets are listed at all.
constexpr int kFighter = 1;

// The line names the piece the member wears, and it is also where a failed store is reported.
const std::string kItemName = "EquipListFrame/InfoPanel/ItemName";

// Adds short readers for row texts and buttons, and a setter for proficiency points that has to
// run before enterTown stores the record.
class WeaponListTest : public StatusTest {
protected:
    // Called between enterTown and openList, so that the rows are written in English from the
    // start.
    void english() { settings().language_id = 1; }
    std::string text(int id, const char* child) const { return game.text(row(id, child)); }
    bool buttonShown(int id) const {
        // A missing row and a hidden button both give false. Where a test must tell them apart, it
        // reads a text of the row as well.
        const engine::GameObject* button = game.object(row(id, "Button0"));
        return button && button->activeSelf();
    }
    // Keys and values are parallel lists matched by position, and both are replaced whole, so
    // earlier points are lost. A hundred points make one percent: 5000 stands for 50%.
    static void setPoints(CharacterSave& record, int weapon_id, int points) {
        record.weapon_point_Keys = {0, weapon_id};
        record.weapon_point_Vals = {0, points};
    }
    bool pageOpen() const {
        // The names are held in one local vector, so begin and end belong to the same container.
        const std::vector<std::string> scenes = game.scenes();
        return std::find(scenes.begin(), scenes.end(), "DetailInfo") != scenes.end();
    }
};

// --- the weapon list --------------------------------------------------------------

TEST_F(WeaponListTest, ANewSlotListsBareHandsAloneWornWithItsOneCopy) {
    // No stock is set here, so the list shows what a new slot starts with.
    hire(0, "Lead");
    enterTown();
    english();
    openList(0, "WeaponButton");
    EXPECT_TRUE(live().weapon_up);
    ASSERT_EQ(rowNames(), (std::vector<std::string>{"Row0"}));
    EXPECT_EQ(text(0, "Key"), "0");
    EXPECT_EQ(text(0, "Text0"), DataWeapon::getWeaponData(1, 0)[2] + "[E]");
    EXPECT_EQ(text(0, "Text1"), "Type:" + DataWeapon::getWeaponClassData(1, 0)[2]);
    EXPECT_EQ(text(0, "Text2"), "Physical attack:1");
    EXPECT_EQ(text(0, "Text3"), "Magic attack:0");
    EXPECT_EQ(text(0, "Text4"), "Job:ALL Jobs");
    EXPECT_EQ(text(0, "Text5"), "count:1");
    EXPECT_EQ(text(0, "Text99"), "0%");
    EXPECT_EQ(text(0, "Button0"), "Equipped");
    EXPECT_TRUE(buttonShown(0));
    EXPECT_EQ(game.text(kItemName), "EQUIP:" + DataWeapon::getWeaponData(1, 0)[2] + "/0%");
    // The hero alone fills the first party line.
    EXPECT_EQ(game.text("EquipListFrame/InfoPanel/DataComment1").substr(0, 5), "Lead\n");
    for (const char* line : {"DataComment2", "DataComment3", "DataComment4"})
        EXPECT_EQ(game.text(std::string("EquipListFrame/InfoPanel/") + line), "") << line;
    EXPECT_TRUE(game.game().loadErrors().empty());
}

TEST_F(WeaponListTest, TakingAWeaponSwapsOneCopyEachWayInOneCommitAndRecomputesTheMember) {
    hire(0, "Lead").weapon = kCopperSword;
    // The copper sword stands at 0 because its one copy is in the member's hands; the iron sword
    // has two to spare.
    state().have_weapon_list = {{0, 1}, {kCopperSword, 0}, {kIronSword, 2}};
    enterTown();
    openList(0, "WeaponButton");
    const int attack_before = member(0).chara.attack_power;
    // Counted after the list is open, so that only the presses below add to it.
    const int flushes = memory().flushCount();

    ASSERT_TRUE(press(kIronSword));
    EXPECT_EQ(member(0).chara.weapon, kIronSword);
    // The copper sword comes back, 0 + 1 = 1, and one iron sword leaves, 2 - 1 = 1.
    EXPECT_EQ(state().have_weapon_list, (Stock{{0, 1}, {kCopperSword, 1}, {kIronSword, 1}}));
    // Record and slot share one flush; with two, a failure in between could store the new weapon
    // beside the old stock.
    EXPECT_EQ(memory().flushCount(), flushes + 1);
    // The trailing comma keeps a longer number that begins with 15 from matching.
    EXPECT_NE(storedRecord(0).find("\"weapon\":15,"), std::string::npos);
    // The values follow the key order 0, 10, 15, one copy each.
    EXPECT_NE(storedSlot().find("\"have_weapon_list_Vals\":[1,1,1]"), std::string::npos);
    EXPECT_EQ(effectsPlayed(27), 1);
    EXPECT_GT(member(0).chara.attack_power, attack_before);  // the iron sword hits harder
    EXPECT_EQ(text(kIronSword, "Text0"), DataWeapon::getWeaponData(0, kIronSword)[2] + "[E]");
    EXPECT_EQ(text(kCopperSword, "Text5"), DataName::getLabel(0, 2, 9) + ":1");
    EXPECT_EQ(game.text(kItemName),
              DataName::getLabel(0, 2, 187) + DataWeapon::getWeaponData(0, kIronSword)[2] + "/0%");

    // Back to bare hands: the sword returns, bare hands stay at one.
    ASSERT_TRUE(press(0));
    EXPECT_EQ(member(0).chara.weapon, 0);
    // Only the iron sword changes, 1 + 1 = 2. Bare hands are neither used up nor gained.
    EXPECT_EQ(state().have_weapon_list, (Stock{{0, 1}, {kCopperSword, 1}, {kIronSword, 2}}));
    EXPECT_EQ(memory().flushCount(), flushes + 2);
    EXPECT_EQ(effectsPlayed(27), 2);
}

TEST_F(WeaponListTest, TheHeldWeaponKeepsEveryCountAndItsLastCopyHasNoButton) {
    hire(0, "Lead").weapon = kCopperSword;
    state().have_weapon_list = {{0, 1}, {kCopperSword, 0}, {kIronSword, 1}};
    enterTown();
    openList(0, "WeaponButton");
    EXPECT_EQ(text(kCopperSword, "Text0"), DataWeapon::getWeaponData(0, kCopperSword)[2] + "[E]");
    // With 0 copies left there is nothing to take, so the worn sword's button is hidden although
    // its row stays.
    EXPECT_FALSE(buttonShown(kCopperSword));
    EXPECT_TRUE(buttonShown(kIronSword));
    EXPECT_EQ(text(0, "Text0"), DataWeapon::getWeaponData(0, 0)[2]);

    // A held weapon with spares: its button takes it again and changes no count.
    restart();
    hire(0, "Lead").weapon = kCopperSword;
    // Two spares besides the held copy keep the button visible, which makes it possible to take
    // the same weapon again.
    state().have_weapon_list = {{0, 1}, {kCopperSword, 2}};
    enterTown();
    openList(0, "WeaponButton");
    const int flushes = memory().flushCount();
    EXPECT_EQ(text(kCopperSword, "Button0"), DataName::getLabel(0, 2, 1));
    ASSERT_TRUE(press(kCopperSword));
    EXPECT_EQ(member(0).chara.weapon, kCopperSword);
    // Giving one back and taking one cancel out, so the count must read 2 and not 1 or 3.
    EXPECT_EQ(state().have_weapon_list, (Stock{{0, 1}, {kCopperSword, 2}}));
    EXPECT_EQ(memory().flushCount(), flushes + 1);  // still stored and sounded
    EXPECT_EQ(effectsPlayed(27), 1);
}

TEST_F(WeaponListTest, AnotherJobsWeaponShowsFromFiftyPercentProficiencyOn) {
    // 4999 points fall just short of the 50% needed and 5000 meet it exactly. 20000 would be 200%
    // but shows as 100%.
    const struct {
        int points;
        bool listed;
        const char* shown;
    } cases[] = {{4999, false, ""}, {5000, true, "50%"}, {20000, true, "100%"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        // The hired member has job 0, which the bow is not made for, so the points alone decide
        // whether it is listed.
        setPoints(hire(0, "Lead"), kBow, c.points);
        state().have_weapon_list = {{0, 1}, {kBow, 1}};
        enterTown();
        openList(0, "WeaponButton");
        EXPECT_EQ(hasRow(kBow), c.listed);
        // Below the limit there is no row whose texts could be read.
        if (c.listed) {
            EXPECT_EQ(text(kBow, "Text99"), c.shown);
            EXPECT_EQ(text(kBow, "Text4"), DataName::getLabel(0, 3, 4) + ":" +
                                               DataJob::changeJobCodeIn(0, DataWeapon::getWeaponJob(kBow)));
        }
        restart();
    }
}

TEST_F(WeaponListTest, ForgedWeaponsCarryTheirLevelAndBonusesAndBareHandsNever) {
    hire(0, "Lead");
    state().have_weapon_list = {{0, 1}, {kCopperSword, 1}, {kIronSword, 1}};
    // The iron sword has no entry and so stands for the unforged case, beside a copper sword at
    // level 3 and a level for bare hands that must be ignored.
    state().weapon_level_list = {{0, 5}, {kCopperSword, 3}};
    enterTown();
    english();
    openList(0, "WeaponButton");
    const std::string sword = DataWeapon::getWeaponData(1, kCopperSword)[2];
    // 3 x 10 x 0.05 = 1.5 and 3 x 0 x 0.05 = 0, raised to whole numbers.
    EXPECT_EQ(text(kCopperSword, "Text0"), sword + "+3");
    EXPECT_EQ(text(kCopperSword, "Text2"), "Physical attack:10+2");
    // A weapon with an entry shows its bonus even when that comes to 0, while the iron sword below
    // shows no bonus part at all.
    EXPECT_EQ(text(kCopperSword, "Text3"), "Magic attack:0+0");
    EXPECT_EQ(text(kIronSword, "Text0"), DataWeapon::getWeaponData(1, kIronSword)[2]);
    EXPECT_EQ(text(kIronSword, "Text2"), "Physical attack:14");
    // A level kept for bare hands shows nowhere.
    EXPECT_EQ(text(0, "Text0"), DataWeapon::getWeaponData(1, 0)[2] + "[E]");
    EXPECT_EQ(text(0, "Text2"), "Physical attack:1");
    EXPECT_EQ(game.text(kItemName), "EQUIP:" + DataWeapon::getWeaponData(1, 0)[2] + "/0%");

    restart();
    // Job 2 may use the staff, so it is listed without any proficiency points.
    hire(0, "Mage", 2);
    state().have_weapon_list = {{0, 1}, {kStaff, 1}};
    state().weapon_level_list = {{0, 0}, {kStaff, 3}};
    enterTown();
    english();
    openList(0, "WeaponButton");
    // 3 x 25 x 0.05 = 3.75 gives 4, and 3 x 50 x 0.05 = 7.5 gives 8.
    EXPECT_EQ(text(kStaff, "Text2"), "Physical attack:25+4");
    EXPECT_EQ(text(kStaff, "Text3"), "Magic attack:50+8");
}

TEST_F(WeaponListTest, TheEquipLineCarriesTheForgeMarkAndTheProficiencyInItsShortestForm) {
    // The percentage is points / 100 with at most one decimal, cut and not rounded: 1259 gives
    // 12.59 and shows 12.5. A trailing zero is dropped, so 20000 shows 100 and not 100.0. The
    // limit of 100 applies before the rune is added, which is why 50 of rune 18 lead to 150.
    const struct {
        int points;
        int rune18;
        const char* shown;
    } cases[] = {{0, 0, "0"},       {70, 0, "0.7"},    {1250, 0, "12.5"},
                 {1259, 0, "12.5"}, {20000, 0, "100"}, {20000, 50, "150"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        CharacterSave& lead = hire(0, "Lead");
        lead.weapon = kCopperSword;
        // With 0 points the record keeps the lists it was hired with, which covers a weapon that
        // has no entry of its own.
        if (c.points) setPoints(lead, kCopperSword, c.points);
        state().have_weapon_list = {{0, 1}, {kCopperSword, 0}};
        state().weapon_level_list = {{0, 0}, {kCopperSword, 3}};
        if (c.rune18) state().rune_list = {{0, 0}, {18, c.rune18}};
        enterTown();
        english();
        openList(0, "WeaponButton");
        EXPECT_EQ(game.text(kItemName),
                  "EQUIP:" + DataWeapon::getWeaponData(1, kCopperSword)[2] + "+3/" + c.shown + "%");
        // The row shows the same percentage as the equip line, rune included.
        EXPECT_EQ(text(kCopperSword, "Text99"), std::string(c.shown) + "%");
        restart();
    }
}

TEST_F(WeaponListTest, AFailedStoreKeepsBothStoredTextsAndTheFrameSaysSo) {
    hire(0, "Lead");
    state().have_weapon_list = {{0, 1}, {kCopperSword, 1}};
    enterTown();
    openList(0, "WeaponButton");
    // Both texts are read before the failing press, as the state that has to survive it.
    const std::string record = storedRecord(0);
    const std::string slot = storedSlot();
    // Armed only now, because enterTown flushes too and would use up the failure.
    memory().failNextFlush();
    ASSERT_TRUE(press(kCopperSword));
    // Discards what was written but not flushed, so the reads below see only what really reached
    // the store.
    memory().dropUnflushed();
    EXPECT_EQ(storedRecord(0), record);
    EXPECT_EQ(storedSlot(), slot);
    EXPECT_EQ(game.text(kItemName), StoreTexts::saveFailed(0));
    // The member and the stock are put back, the emitters armed for bare hands again.
    EXPECT_EQ(member(0).chara.weapon, 0);
    EXPECT_EQ(state().have_weapon_list, (std::map<int, int>{{0, 1}, {kCopperSword, 1}}));
    // The emitter data is restored separately from chara.weapon, so it is checked on its own.
    EXPECT_EQ(member(0).weapon_data_record[2], DataWeapon::getWeaponData(member(0).chara.language_id, 0)[2]);
    EXPECT_EQ(text(kCopperSword, "Text0"), DataWeapon::getWeaponData(0, kCopperSword)[2]);
}

TEST_F(WeaponListTest, AnIdOutsideTheRosterListsAndEquipsNothing) {
    hire(0, "Lead");
    state().have_weapon_list = {{0, 1}, {kCopperSword, 1}};
    enterTown();
    // The id is set directly and the weapon list opened without a status page, so the list itself
    // has to deal with -1.
    live().status_id = -1;
    game.game().find<SceneCotrol>()->ToWeapon(0);
    game.step();
    EXPECT_TRUE(rowNames().empty());
    // With no member to name a weapon for, the line shows the bare id after its label.
    EXPECT_EQ(game.text(kItemName), DataName::getLabel(0, 2, 187) + "-1");
}

TEST_F(WeaponListTest, EveryWeaponRowOpensItsPageBareHandsToo) {
    hire(0, "Lead");
    state().have_weapon_list = {{0, 1}, {kCopperSword, 1}};
    enterTown();
    openList(0, "WeaponButton");
    // A generic list's mode (8, the jobs) stays what it was beneath the page.
    live().common_list_status_id = 8;
    ASSERT_TRUE(press(0, "DetailButton"));
    EXPECT_TRUE(pageOpen());
    EXPECT_EQ(live().detailinfo_kind, 2);
    EXPECT_EQ(live().detailinfo_id, 0);
    EXPECT_EQ(live().common_list_status_id, 8);
    // The page marks bare hands with +0, although their row in the list carries no level.
    EXPECT_EQ(game.text("DetailInfo/DetailInfoPanel/Title00"), DataWeapon::getWeaponData(0, 0)[2] + "+0");
    ASSERT_TRUE(game.press("DetailInfo/DetailInfoPanel/CloseButton"));
    game.step();
    EXPECT_FALSE(pageOpen());

    ASSERT_TRUE(press(kCopperSword, "DetailButton"));
    // The copper sword was given no level entry, so its title ends with the name.
    EXPECT_EQ(game.text("DetailInfo/DetailInfoPanel/Title00"), DataWeapon::getWeaponData(0, kCopperSword)[2]);
    EXPECT_EQ(live().common_list_status_id, 8);
}

// --- the head gear list -------------------------------------------------------------

TEST_F(WeaponListTest, ANewSlotsHeadListHoldsOnlyTheNoneRowForEveryJob) {
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language);
        hire(0, "Lead");
        enterTown();
        settings().language_id = language;
        openList(0, "HeadButton");
        EXPECT_TRUE(live().head_up);
        ASSERT_EQ(rowNames(), (std::vector<std::string>{"Row0"}));
        EXPECT_EQ(text(0, "Text0"), std::string(language == 0 ? "なし" : "None") + "[E]");
        EXPECT_EQ(text(0, "Text4"),
                  DataName::getLabel(language, 3, 4) + ":" + DataName::getLabel(language, 2, 46));
        // Proficiency belongs to weapons, so this field stays empty here instead of reading 0%.
        EXPECT_EQ(text(0, "Text99"), "");
        EXPECT_EQ(text(0, "Text5"), DataName::getLabel(language, 2, 9) + ":1");
        restart();
    }
}

TEST_F(WeaponListTest, HeadGearOfAnotherJobIsNeverListedWhateverTheMemberHasDone) {
    CharacterSave& lead = hire(0, "Lead");
    // These points would be plenty to list a weapon of another job. They are stored under the
    // helmet's id to show that the head list does not consult them.
    setPoints(lead, kLeatherHelmet, 20000);
    // Three helmets are in stock, so only the job can be what keeps them off the list.
    state().have_head_list = {{0, 1}, {kStrawHat, 1}, {kLeatherHelmet, 3}};
    enterTown();
    openList(0, "HeadButton");
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"Row0", "Row1"}));
}

TEST_F(WeaponListTest, ForgedHeadGearAddsItsBonusOnceAndTheOldPieceComesBack) {
    // The leather helmet is worn and its only copy is in use, so its count starts at 0 and must
    // rise to 1 after the swap.
    hire(0, "Fighter", kFighter).head = kLeatherHelmet;
    state().have_head_list = {{0, 1}, {kLeatherHelmet, 0}, {kIronHelmet, 1}};
    state().head_level_list = {{0, 0}, {kIronHelmet, 2}};
    enterTown();
    english();
    openList(0, "HeadButton");
    // 2 x 10 x 0.05 is 1.0 in single precision; the widened product would give 2.
    EXPECT_EQ(text(kIronHelmet, "Text0"), DataHead::getHeadData(1, kIronHelmet)[2] + "+2");
    // The single-precision 0.05 is a little above 0.05, so multiplied in double precision it would
    // land just over 1 and be raised to 2.
    EXPECT_EQ(text(kIronHelmet, "Text2"), "Physical defense:10+1");
    EXPECT_EQ(text(kIronHelmet, "Text3"), "Magic defense:0+0");
    EXPECT_EQ(text(kLeatherHelmet, "Text5"), "count:0");

    ASSERT_TRUE(press(kIronHelmet));
    EXPECT_EQ(member(0).chara.head, kIronHelmet);
    EXPECT_EQ(text(kLeatherHelmet, "Text5"), "count:1");
    EXPECT_EQ(text(kIronHelmet, "Text0"), DataHead::getHeadData(1, kIronHelmet)[2] + "+2[E]");
    // For head gear the line gives the name alone, with neither the +2 of the row nor a
    // percentage.
    EXPECT_EQ(game.text(kItemName), "EQUIP:" + DataHead::getHeadData(1, kIronHelmet)[2]);
    EXPECT_EQ(effectsPlayed(27), 1);
}

TEST_F(WeaponListTest, RowPicturesComeFromTheirBanks) {
    hire(0, "Lead");
    state().have_weapon_list = {{0, 1}, {kCopperSword, 1}};
    state().have_head_list = {{0, 1}, {kStrawHat, 1}};
    enterTown();
    openList(0, "WeaponButton");
    // Looks the row up at each call, because changing the tab replaces the rows and an image kept
    // from before would be out of date.
    const auto picture = [&](int id) {
        return game.object(row(id, "Image"))->getComponent<engine::Image>()->sprite;
    };
    // Copies: a tab opens a fresh frame with banks of its own.
    const std::vector<engine::Sprite> attack =
        game.object("EquipListFrame")->getComponent<AttackImage>()->AttackSpriteArray1;
    const std::vector<engine::Sprite> common =
        game.object("EquipListFrame")->getComponent<CommonImage>()->CommonSpriteArray1;
    // Column 1 of a weapon's data is its index in the attack bank.
    const int sword_picture = tables::cellInt(DataWeapon::getWeaponData(0, kCopperSword)[1]);
    EXPECT_EQ(picture(kCopperSword), engine::spriteAt(attack, sword_picture));
    EXPECT_EQ(picture(0), engine::spriteAt(attack, 0));

    // Goes to the head list through the frame's own tab, without passing the status page again.
    ASSERT_TRUE(game.press("EquipListFrame/InfoPanel/HeadButton"));
    game.step();
    EXPECT_EQ(picture(kStrawHat), engine::spriteAt(common, 0));
    // Row 0 takes its picture from the attack bank in this list as well, while the straw hat uses
    // the same index 0 in the common bank.
    EXPECT_EQ(picture(0), engine::spriteAt(attack, 0));
}

}  // namespace
