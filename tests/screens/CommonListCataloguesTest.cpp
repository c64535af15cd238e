/*
 * Checks what the read-only catalogues list and what they write into each row. The slot's stock,
 * shop lists and roster are set first, then the base scene and a catalogue are opened, and the
 * rows are found by their key text. Expected texts are mostly built from the same data tables the
 * screen shows. Whether an item is listed depends on stock, shop, wearers, jobs or debug play, and
 * the tests take these sources apart. Where one test needs several slots, restart() separates
 * them.
 */
#include <string>
#include <vector>

#include "tables/equipment/DataItems.h"
#include "tables/equipment/DataWeapon.h"
#include "tables/rules/DataMagic.h"
#include "tests/screens/CommonListFixture.h"

namespace {

// Mode numbers handed to openList(), not table columns or item numbers.
constexpr int kWeapons = 2;
constexpr int kMagic = 3;
constexpr int kHeadGear = 4;
constexpr int kAccessories = 7;

class CommonListCataloguesTest : public CommonListTest {
protected:
    // Searches the page on show and gives the row's place on it, or -1. A key on a later page also
    // gives -1, so absence is proved for this page alone.
    int rowOfKey(const std::string& key) {
        const std::vector<std::string> keys = shownKeys();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] == key) return static_cast<int>(i);
        }
        return -1;
    }
    // Every key listed, over all pages.
    std::vector<std::string> allKeys() {
        // Turns forward until there is no next page and leaves the list on its last one. Callers
        // close the list afterwards, because looking up a row there would search that last page.
        std::vector<std::string> keys;
        for (;;) {
            for (const std::string& key : shownKeys()) keys.push_back(key);
            if (!frameShows("NextPageButton") || !pressFrame("NextPageButton")) return keys;
        }
    }
    // A priest of job level 1 (records carry their job levels as key and value lists).
    static void makePriest(CharacterSave& r) {
        r.job_id = 3;
        r.job_level_Keys = {0, 3};
        r.job_level_Vals = {0, 1};
    }
};

TEST_F(CommonListCataloguesTest, HeldCountsStockAndWhatNamedMembersWear) {
    enterSlot();
    state().have_weapon_list[10] = 2;
    addMember(1, "Bea", 1).weapon = 10;
    // A free roster slot's gear is never counted.
    record(5).weapon = 10;
    record(6).weapon = 15;
    // Worn only.
    addMember(2, "Cid", 2).weapon = 16;
    open("ListBase");
    openList(kWeapons);
    // Weapon 10 reads 3: two in stock and one worn by Bea. Counting the free slot's copy would
    // give 4.
    const int copper = rowOfKey("10");
    ASSERT_GE(copper, 0);
    const AttackRecord sword = DataWeapon::getWeaponData(0, 10);
    EXPECT_EQ(rowText(copper, "Text99"), "No.10");
    EXPECT_EQ(rowText(copper, "Text0"), "銅のつるぎ");
    EXPECT_EQ(rowText(copper, "Text1"), "種別:" + DataWeapon::getWeaponClassData(0, std::stoi(sword[17]))[2]);
    EXPECT_EQ(rowText(copper, "Text2"), "物理攻撃:" + sword[3]);
    EXPECT_EQ(rowText(copper, "Text3"), "魔法攻撃:" + sword[5]);
    EXPECT_EQ(rowText(copper, "Text7"), "店在庫:0/所持数:3");
    EXPECT_EQ(rowPicture(copper), (engine::Sprite{"Item1", std::stoi(sword[1])}));
    EXPECT_TRUE(game.visible(rowPath(copper) + "/Button0"));
    EXPECT_EQ(rowText(copper, "Button0"), "詳細");
    // Weapon 15 is worn by a free roster slot and held nowhere else, so it must not appear.
    EXPECT_EQ(rowOfKey("15"), -1);
    const int worn = rowOfKey("16");
    ASSERT_GE(worn, 0);
    EXPECT_EQ(rowText(worn, "Text7"), "店在庫:0/所持数:1");
    // In the weapon store only.
    const int shop_only = rowOfKey("3");
    ASSERT_GE(shop_only, 0);
    EXPECT_EQ(rowText(shop_only, "Text7"), "店在庫:10/所持数:0");
}

TEST_F(CommonListCataloguesTest, BareHandsAreListedWhileNamedMembersHoldNoWeapon) {
    enterSlot();
    // The stock entry for number 0 holds zero copies, so the row owes its place and its count of 2
    // to the hero and Bea, who hold no weapon.
    state().have_weapon_list = {{0, 0}};
    state().sell_weapon_list = {};
    addMember(1, "Bea", 1);
    open("ListBase");
    openList(kWeapons);
    ASSERT_EQ(shownKeys(), (std::vector<std::string>{"0"}));
    EXPECT_EQ(rowText(0, "Text7"), "店在庫:0/所持数:2");
    EXPECT_EQ(rowText(0, "Text6"), "職業:全職業");
    ASSERT_TRUE(pressFrame("CloseButton"));

    // Armed through the live players, not the records. With nobody bare-handed, number 0 has
    // neither copies nor holders and drops out, while weapon 10 is listed for its wearers alone.
    live().players[0]->chara.weapon = 10;
    live().players[1]->chara.weapon = 10;
    openList(kWeapons);
    EXPECT_EQ(shownKeys(), (std::vector<std::string>{"10"}));
}

TEST_F(CommonListCataloguesTest, DebugListsEveryRowButTheMagicCatalogueStaysAsItIs) {
    enterSlot();
    makePriest(record(0));
    open("ListBase");
    openList(kMagic);
    const std::vector<std::string> spells = allKeys();
    ASSERT_TRUE(pressFrame("CloseButton"));
    state().isDebug = true;
    openList(kMagic);
    EXPECT_EQ(allKeys(), spells);
    ASSERT_TRUE(pressFrame("CloseButton"));

    openList(kWeapons);
    const std::vector<std::string> weapons = allKeys();
    // The weapon list in debug play is the whole table, number 0 included. Head gear starts at 1,
    // so its number 0 stays out even then.
    ASSERT_EQ(weapons.size(), std::size(DataWeapon::weapon_data));
    EXPECT_EQ(weapons.front(), "0");
    ASSERT_TRUE(pressFrame("CloseButton"));
    openList(kHeadGear);
    const std::vector<std::string> head_gear = allKeys();
    EXPECT_EQ(head_gear.size(), 13u);
    EXPECT_EQ(head_gear.front(), "1");
}

TEST_F(CommonListCataloguesTest, JobRestrictionsReadAsStoredInEnglishAndAbridgedInJapanese) {
    struct Case {
        int language;
        const char* shield;
        const char* anyone;
    };
    for (const Case& c : {Case{0, "職業:戦装", "職業:全職業"}, Case{1, "Job:FtAr", "Job:ALL Jobs"}}) {
        SCOPED_TRACE(c.language);
        restart();
        enterSlot(c.language);
        state().have_item_list[20] = 1;
        // Puts number 0 in stock so that a row open to all jobs is there to read beside the
        // restricted shield.
        state().have_weapon_list[0] = 1;
        open("ListBase");
        openList(kAccessories);
        const int shield = rowOfKey("20");
        ASSERT_GE(shield, 0);
        EXPECT_EQ(rowText(shield, "Text0"), DataItems::getItemData(c.language, 20)[2]);
        EXPECT_EQ(rowText(shield, "Text6"), c.shield);
        EXPECT_EQ(rowPicture(shield), (engine::Sprite{"Common", 0}));
        EXPECT_EQ(rowOfKey("0"), -1);  // "no item" is never listed
        ASSERT_TRUE(pressFrame("CloseButton"));
        openList(kWeapons);
        EXPECT_EQ(rowText(rowOfKey("0"), "Text6"), c.anyone);
    }
}

TEST_F(CommonListCataloguesTest, SpellsAreListedWhileAnyRosterEntryMaySetThem) {
    enterSlot();
    open("ListBase");
    openList(kMagic);
    // The starting roster gives nobody who may set spell 8. This is the baseline for the priest
    // added below.
    EXPECT_EQ(rowOfKey("8"), -1);
    ASSERT_TRUE(pressFrame("CloseButton"));

    // Only a free roster slot's priest may set the small heal: it is listed.
    restart();
    enterSlot();
    // Unlike worn gear, which counts for named members alone, a free slot's job is enough to list
    // a spell.
    makePriest(record(5));
    open("ListBase");
    openList(kMagic);
    const int heal = rowOfKey("8");
    ASSERT_GE(heal, 0);
    const AttackRecord spell = DataMagic::getMagicData(0, 8);
    EXPECT_EQ(rowText(heal, "Text0"), "小癒");
    EXPECT_EQ(rowText(heal, "Text99"), "");
    // Column 6 is the heal value. A spell that has one shows it in this box, and the fire breath
    // below shows its attack power in the same place.
    EXPECT_EQ(rowText(heal, "Text2"), "魔法回復:" + spell[6]);
    EXPECT_EQ(rowText(heal, "Text3"), "消費MP:4");
    EXPECT_EQ(rowText(heal, "Text7"), "習得職業LV:1");
    EXPECT_EQ(rowPicture(heal), (engine::Sprite{"Shot", std::stoi(spell[1])}));
    EXPECT_TRUE(game.visible(rowPath(heal) + "/Button0"));
    // A spell without a heal value shows its power; a magician's fire breath.
    restart();
    enterSlot();
    CharacterSave& magician = record(4);
    magician.job_id = 2;
    magician.job_level_Keys = {0, 2};
    magician.job_level_Vals = {0, 1};
    open("ListBase");
    openList(kMagic);
    EXPECT_EQ(shownKeys(), (std::vector<std::string>{"2"}));
    EXPECT_EQ(rowText(0, "Text2"), "魔法攻撃:3");
}

TEST_F(CommonListCataloguesTest, ACatalogueWithNothingToListBuildsNoRows) {
    enterSlot();
    state().sell_leg_list = {};
    open("ListBase");
    openList(6);
    EXPECT_TRUE(shownKeys().empty());
    // An empty list still counts as one page, so the label never reads as page 1 of 0.
    EXPECT_EQ(pageLabel(), "1/1");
}

// Pictures come from banks of the scene: an index the bank does not hold
// shows the common picture rather than nothing.
TEST_F(CommonListCataloguesTest, AWeaponPictureOutsideItsBankShowsTheCommonPicture) {
    enterSlot();
    state().have_weapon_list[10] = 1;
    open("ListBase");
    openList(kWeapons);
    const int copper = rowOfKey("10");
    ASSERT_GE(copper, 0);
    // The picture must differ from the common one beforehand, or the last check would pass without
    // any fallback.
    ASSERT_NE(rowPicture(copper), (engine::Sprite{"Common", 0}));
    const int index = std::stoi(DataWeapon::getWeaponData(0, 10)[1]);
    ASSERT_TRUE(rows().attackImage);
    // Cutting the bank to the size of the index makes that index the first one missing: for index
    // 4, pictures 0 to 3 remain.
    rows().attackImage->AttackSpriteArray1.resize(static_cast<std::size_t>(index));
    // Cutting the bank does not touch the row already drawn. Redrawing the page makes it look the
    // picture up again.
    sceneControl().ToCommonListChangePage(0);
    EXPECT_EQ(rowPicture(rowOfKey("10")), (engine::Sprite{"Common", 0}));
}

}  // namespace
