/*
 * Opens the detail page over the town for each kind of record and checks its labels, values and
 * picture, mostly against the game's own tables. A test first puts counts or forge levels into the
 * save state, then calls openDetail, which records the kind, asks the scene switcher for the page
 * and steps the game once. The page is then read back through its numbered Item and Data lines. A
 * request made while the page is up closes it, so a test that looks at several records has to call
 * closeDetail or restart between them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CharacterObject.h"
#include "core/DataObject.h"
#include "core/SceneCotrol.h"
#include "core/SpriteBanks.h"
#include "core/TempObject.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "screens/DetailInfoScript.h"
#include "tables/common/Cells.h"
#include "tables/enemies/DataEnemy.h"
#include "tables/equipment/DataArmor.h"
#include "tables/equipment/DataHead.h"
#include "tables/equipment/DataItems.h"
#include "tables/equipment/DataLeg.h"
#include "tables/equipment/DataWeapon.h"
#include "tables/rules/DataMagic.h"
#include "tables/rules/DataStatus.h"
#include "tables/text/DataName.h"
#include "tests/town/TownFixture.h"

namespace {

// The kind numbers the page understands in detailinfo_kind. Values outside 1 to 7, such as 0, 8
// and -1, leave the page cleared.
constexpr int kEnemy = 1, kWeapon = 2, kMagic = 3, kHead = 4, kArmor = 5, kLeg = 6, kItem = 7;

// The goblin: picture 2, 12 HP, 0 MP, race 1, exp 3, resistances ending in
// a physical 15.
constexpr int kGoblin = 2;
constexpr int kMirrorSword = 31;  // physical attack 40, no attribute of its own
constexpr int kMagicRobe = 18;    // body armour, every resistance 2
constexpr int kFireBreath = 2;    // spell with status 1 (fire) at level 1

// The detail page over the town, opened as a list's Details button does:
// the kind into the live state, then the switcher with the record number.
class DetailInfoTest : public TownTest {
protected:
    // A failed assertion here marks the test as failed but returns only from this helper, so the
    // calling test runs on. openDetail uses live() without a null check and therefore needs the
    // town entered first.
    void enterTown(int language = 0) {
        enter("Town", language);
        ASSERT_NE(live(), nullptr);
    }
    TempObject* live() { return game.game().find<TempObject>(); }
    void openDetail(int kind, int id) {
        // The kind is written only while no page is up. A second request, which closes the page,
        // thus leaves the open page's kind alone.
        if (!live()->detailinfo_up) live()->detailinfo_kind = kind;
        game.game().find<SceneCotrol>()->ToDetailInfo(id);
        game.step();
    }
    void closeDetail() {
        game.game().find<SceneCotrol>()->deleteDetailInfo();
        game.step();
    }
    bool pageOpen() const {
        for (const std::string& scene : game.scenes())
            if (scene == "DetailInfo") return true;
        return false;
    }
    static std::string panel(const std::string& child) { return "DetailInfo/DetailInfoPanel/" + child; }
    // Lines are named with two digits, so 7 becomes "07" and 12 stays "12", giving children such
    // as Item07 and Data12.
    static std::string number(int line) { return (line < 10 ? "0" : "") + std::to_string(line); }
    std::string item(int line) const { return game.text(panel("Item" + number(line))); }
    std::string data(int line) const { return game.text(panel("Data" + number(line))); }
    std::string title() const { return game.text(panel("Title00")); }
    std::string block() const { return game.text(panel("Text00")); }
    engine::Sprite picture() const {
        return game.object(panel("Image00"))->getComponent<engine::Image>()->sprite;
    }
    // What Image00 holds as long as the page has put no picture of its own there. Comparing with
    // it tells "left alone" apart from "set to the wrong sprite".
    static engine::Sprite scenePicture() { return engine::Sprite{"Hidden", 0}; }

    // Every line is empty: the cleared page.
    void expectCleared() const {
        EXPECT_EQ(title(), "");
        EXPECT_EQ(block(), "");
        // The page has 22 label and value pairs, numbered 00 to 21.
        for (int line = 0; line < 22; ++line) {
            EXPECT_EQ(item(line), "") << line;
            EXPECT_EQ(data(line), "") << line;
        }
    }
};

TEST_F(DetailInfoTest, TheButtonsAreCaptionedAndCloseShutsThePage) {
    enterTown(1);
    openDetail(kWeapon, 0);
    ASSERT_TRUE(pageOpen());
    EXPECT_EQ(game.text(panel("PreButton")), "<<");
    EXPECT_EQ(game.text(panel("NextButton")), ">>");
    EXPECT_EQ(game.text(panel("CloseButton")), "Close");
    // The previous and next buttons step nowhere.
    ASSERT_TRUE(game.press(panel("NextButton")));
    ASSERT_TRUE(game.press(panel("PreButton")));
    EXPECT_TRUE(pageOpen());
    // The record number is still the one the page was opened with, so neither button moved to a
    // neighbouring weapon.
    EXPECT_EQ(live()->detailinfo_id, 0);

    ASSERT_TRUE(game.press(panel("CloseButton")));
    game.step();
    EXPECT_FALSE(pageOpen());
    EXPECT_FALSE(live()->detailinfo_up);
    // Closing resets both the record number and the kind to -1. Zero would not do as a mark for
    // "no record", since weapon 0 has a page.
    EXPECT_EQ(live()->detailinfo_id, -1);
    EXPECT_EQ(live()->detailinfo_kind, -1);
}

TEST_F(DetailInfoTest, AnEnemyNeverMetShowsOnlyQuestionMarksAndItsCounts) {
    enterTown();
    // The stored slot and the number of sounds are taken before the page opens, so that the
    // comparison at the end covers everything opening it does.
    const std::string stored = storedSlot();
    const std::size_t sounds = game.sounds().size();
    openDetail(kEnemy, kGoblin);
    EXPECT_EQ(title(), "");
    EXPECT_EQ(picture(), scenePicture());
    EXPECT_EQ(block(), DataName::HATENA6);
    for (int line : {0, 1, 2, 3, 10, 14, 15, 16, 17, 20, 21}) {
        EXPECT_EQ(item(line), "") << line;
        EXPECT_EQ(data(line), "??????") << line;
    }
    EXPECT_EQ(item(18), "撃破数");
    EXPECT_EQ(data(18), "0");
    EXPECT_EQ(item(19), "捕獲数");
    EXPECT_EQ(data(19), "0");
    // Reading the page stores and plays nothing.
    EXPECT_EQ(storedSlot(), stored);
    EXPECT_EQ(game.sounds().size(), sounds);
}

TEST_F(DetailInfoTest, DefeatsRevealTheEnemyStepByStep) {
    enterTown(1);
    const tables::TextRow goblin = DataEnemy::getEnemyData(1, kGoblin);
    // The table's picture number is the index within the Enemy1 bank, so the goblin's cell of 2
    // gives sprite 2.
    const engine::Sprite goblin_picture{"Enemy1", tables::cellInt(goblin[1])};
    struct Step {
        int defeats;
        bool picture, name, race, hp_mp, all;
    };
    // Each threshold adds to what is already known: the picture at 1 defeat, name and description
    // at 2, race at 5, HP and MP at 10, the rest at 20. The step at 19 checks that the last group
    // does not appear one defeat early.
    for (const Step& s : {Step{1, true, false, false, false, false}, Step{2, true, true, false, false, false},
                          Step{5, true, true, true, false, false}, Step{10, true, true, true, true, false},
                          Step{19, true, true, true, true, false}, Step{20, true, true, true, true, true}}) {
        SCOPED_TRACE(s.defeats);
        // The count is changed while the page is closed and is picked up when it opens. Without
        // closeDetail at the end of the pass, the next openDetail would shut the page instead of
        // showing the new count.
        state().enemy_defeat_list[kGoblin] = s.defeats;
        openDetail(kEnemy, kGoblin);
        EXPECT_EQ(picture() == goblin_picture, s.picture);
        EXPECT_EQ(title(), s.name ? goblin[3] : "");
        EXPECT_EQ(block(), s.name ? goblin[29] : "??????");
        EXPECT_EQ(item(0), s.race ? "Race" : "");
        // The race is shown by name: cell 8 of the goblin's row is the key into the enemy class
        // table, whose cell 2 is the text expected here.
        EXPECT_EQ(data(0),
                  s.race ? DataEnemy::getEnemyClassData(1, tables::cellInt(goblin[8]))[2] : "??????");
        EXPECT_EQ(data(17), s.race ? goblin[19] : "??????");
        // The table's base values, not values for a level.
        EXPECT_EQ(item(1), s.hp_mp ? "HP" : "");
        EXPECT_EQ(data(1), s.hp_mp ? "12" : "??????");
        EXPECT_EQ(data(2), s.hp_mp ? "0" : "??????");
        EXPECT_EQ(item(3), s.all ? "STR" : "");
        EXPECT_EQ(data(3), s.all ? goblin[10] : "??????");
        EXPECT_EQ(data(11), s.all ? goblin[18] : "??????");
        EXPECT_EQ(data(12), s.all ? std::to_string(DataEnemy::getEnemyTotal(1, kGoblin)) : "??????");
        EXPECT_EQ(data(13), s.all ? goblin[9] : "??????");
        EXPECT_EQ(data(14), s.all ? "" : "??????");
        EXPECT_EQ(data(15), s.all ? "" : "??????");
        EXPECT_EQ(item(14), "");
        EXPECT_EQ(data(16), s.all ? goblin[27] : "??????");
        // The physical resistance (15) is never shown.
        EXPECT_EQ(data(20).find("15") == std::string::npos, true);
        // Resistance levels appear only at 20 defeats, so that is the step at which the preceding
        // search for 15 really tests that the physical one is left out.
        EXPECT_EQ(data(20).find("LV2") != std::string::npos, s.all);
        EXPECT_EQ(item(18), "Defeats count");
        EXPECT_EQ(data(18), std::to_string(s.defeats));
        EXPECT_EQ(data(19), "0");
        closeDetail();
    }
}

TEST_F(DetailInfoTest, ACaptureOrTheDebugSwitchRevealsEverything) {
    enterTown();
    // One capture with no defeats at all is enough to reveal everything, while the two counts
    // still show their true values, 0 and 1.
    state().enemy_get_list[kGoblin] = 1;
    openDetail(kEnemy, kGoblin);
    EXPECT_EQ(title(), DataEnemy::getEnemyData(0, kGoblin)[3]);
    EXPECT_EQ(data(1), "12");
    EXPECT_EQ(data(13), "1");
    EXPECT_EQ(data(18), "0");
    EXPECT_EQ(data(19), "1");
    closeDetail();

    // The capture is taken back first, so the debug switch is the only thing left that can reveal
    // the goblin. The missing entry then reads as a capture count of 0.
    state().enemy_get_list.erase(kGoblin);
    state().isDebug = true;
    openDetail(kEnemy, kGoblin);
    EXPECT_EQ(picture(), (engine::Sprite{"Enemy1", 2}));
    EXPECT_EQ(item(3), "ちから");
    EXPECT_EQ(data(19), "0");
}

TEST_F(DetailInfoTest, AWeaponShowsItsForgeBonusesAndSureHit) {
    enterTown(1);
    const tables::TextRow sword = DataWeapon::getWeaponData(1, kMirrorSword);
    state().have_weapon_list[kMirrorSword] = 1;

    openDetail(kWeapon, kMirrorSword);
    EXPECT_EQ(title(), sword[2]);
    EXPECT_EQ(item(1), "Physical attack");
    // Without a forge entry the title has no suffix, yet both attack values still carry a "+0".
    // Body armour differs here: unforged, it shows its bare value.
    EXPECT_EQ(data(1), "40+0");
    EXPECT_EQ(data(2), "0+0");
    EXPECT_EQ(data(21), "");
    EXPECT_EQ(data(7), sword[11] + "%");
    EXPECT_EQ(data(13), sword[19] + "G");
    EXPECT_EQ(item(10), "");
    EXPECT_EQ(item(17), "");
    EXPECT_EQ(picture(), (engine::Sprite{"Item", tables::cellInt(sword[1])}));
    closeDetail();

    struct Forge {
        int level;
        std::string physical;
        std::string sure_hit;
    };
    for (const Forge& f : {Forge{25, "40+50", "Hawk eyeLV3"}, Forge{99, "40+198", "Hawk eyeLV10"}}) {
        state().weapon_level_list[kMirrorSword] = f.level;
        openDetail(kWeapon, kMirrorSword);
        EXPECT_EQ(title(), sword[2] + "+" + std::to_string(f.level));
        EXPECT_EQ(data(1), f.physical);
        EXPECT_EQ(data(21), f.sure_hit);
        closeDetail();
    }
    // A forge entry at level 0 marks the title but adds no sure hit.
    state().weapon_level_list[kMirrorSword] = 0;
    openDetail(kWeapon, kMirrorSword);
    EXPECT_EQ(title(), sword[2] + "+0");
    EXPECT_EQ(data(21), "");
}

TEST_F(DetailInfoTest, BareHandsServeAllJobsInBothLanguages) {
    for (const int language : {0, 1}) {
        enterTown(language);
        openDetail(kWeapon, 0);
        EXPECT_EQ(data(3), language == 0 ? "全職業" : "ALL Jobs");
        // A new slot's forge map holds bare hands at level 0.
        EXPECT_EQ(title(), DataWeapon::getWeaponData(language, 0)[2] + "+0");
        // Each language gets a game of its own, so the page opened in the first pass cannot turn
        // the second openDetail into a close.
        restart();
    }
}

TEST_F(DetailInfoTest, ASpellShowsItsStatusOrAnEmptyAttribute) {
    enterTown(1);
    openDetail(kMagic, kFireBreath);
    const tables::TextRow fire_breath = DataMagic::getMagicData(1, kFireBreath);
    EXPECT_EQ(title(), fire_breath[2]);
    EXPECT_EQ(item(10), "Attribute");
    // The spell's status is shown by name with its level appended, so status 1 at level 1 ends in
    // "LV1".
    EXPECT_EQ(data(10), DataStatus::getStatusData(1, 1)[2] + "LV1");
    EXPECT_EQ(item(5), "Magic Casting Time");
    EXPECT_EQ(data(1), fire_breath[3]);
    EXPECT_EQ(item(13), "");
    EXPECT_EQ(item(21), "");
    EXPECT_EQ(picture(), (engine::Sprite{"Shot", tables::cellInt(fire_breath[1])}));
    closeDetail();

    openDetail(kMagic, 0);
    // A spell without a status keeps the Attribute label and leaves only the value empty. A weapon
    // without an attribute drops the label too, as the mirror sword does.
    EXPECT_EQ(item(10), "Attribute");
    EXPECT_EQ(data(10), "");
}

TEST_F(DetailInfoTest, GearShowsForgeSuffixesOnlyWhereItsKindIsForged) {
    enterTown(1);
    const tables::TextRow robe = DataArmor::getArmorData(1, kMagicRobe);
    openDetail(kArmor, kMagicRobe);
    EXPECT_EQ(title(), robe[2]);
    EXPECT_EQ(data(1), robe[3]);
    EXPECT_EQ(data(2), robe[4]);
    EXPECT_EQ(data(6), robe[11] + "G");
    EXPECT_EQ(block(), robe[15]);
    // Six resistances shown, the physical one left out.
    const std::string resistances = data(20);
    // All of the robe's resistances are 2, so counting "LV2" counts the resistances shown. If the
    // physical one were included, the count would be seven.
    std::size_t shown = 0;
    for (std::size_t at = resistances.find("LV2"); at != std::string::npos;
         at = resistances.find("LV2", at + 1))
        ++shown;
    EXPECT_EQ(shown, 6u);
    // Gear and weapons draw on the same bank, but a gear row's number is multiplied by three to
    // get the index, while a weapon's is used as it stands.
    EXPECT_EQ(picture(), (engine::Sprite{"Item", 3 * tables::cellInt(robe[1])}));
    closeDetail();

    state().armor_level_list[kMagicRobe] = 20;
    openDetail(kArmor, kMagicRobe);
    EXPECT_EQ(title(), robe[2] + "+20");
    EXPECT_EQ(data(1), robe[3] + "+3");   // ceil(20 x 3 x 0.05)
    EXPECT_EQ(data(2), robe[4] + "+10");  // 20 x 10 x 0.05
    closeDetail();

    // Head and leg gear read their own maps; accessories never show a forge.
    state().head_level_list[1] = 2;
    openDetail(kHead, 1);
    EXPECT_EQ(title(), DataHead::getHeadData(1, 1)[2] + "+2");
    closeDetail();
    // Leg piece 1 has no entry in its own map, so it stays without a suffix although the head map
    // holds an entry under the same number.
    openDetail(kLeg, 1);
    EXPECT_EQ(title(), DataLeg::getLegData(1, 1)[2]);
    closeDetail();
    // Number 1 is given level 5 in all four forge maps, so an accessory page that read any of them
    // would show a plus sign.
    for (auto* map : {&state().armor_level_list, &state().head_level_list, &state().leg_level_list,
                      &state().weapon_level_list})
        (*map)[1] = 5;
    openDetail(kItem, 1);
    EXPECT_EQ(title(), DataItems::getItemData(1, 1)[2]);
    EXPECT_EQ(data(1).find('+'), std::string::npos);
    EXPECT_EQ(data(2).find('+'), std::string::npos);
}

TEST_F(DetailInfoTest, AnUnknownKindOrRecordLeavesThePageCleared) {
    enterTown();
    // The first three pairs have a kind outside 1 to 7, the others a valid kind with a record
    // number its table does not hold, including a negative one.
    for (const auto& [kind, id] : std::vector<std::pair<int, int>>{
             {0, 1}, {8, 1}, {-1, 1}, {kWeapon, 999}, {kEnemy, 999}, {kArmor, -3}, {kMagic, 47}}) {
        SCOPED_TRACE(std::to_string(kind) + "/" + std::to_string(id));
        openDetail(kind, id);
        ASSERT_TRUE(pageOpen());
        expectCleared();
        EXPECT_EQ(picture(), scenePicture());
        // The button captions do not depend on the record, so they are filled in even when the
        // rest of the page is cleared.
        EXPECT_EQ(game.text(panel("CloseButton")), "とじる");
        closeDetail();
    }
}

TEST_F(DetailInfoTest, APictureOutsideItsBankKeepsTheScenesPicture) {
    enterTown();
    state().enemy_defeat_list[kGoblin] = 1;
    openDetail(kEnemy, kGoblin);
    ASSERT_EQ(picture(), (engine::Sprite{"Enemy1", 2}));
    // The first opening has already set the goblin's picture, so the scene's picture is put back
    // by hand. Otherwise a picture kept from before would look the same as one newly set.
    game.object(panel("Image00"))->getComponent<engine::Image>()->sprite = scenePicture();
    CharacterImage& enemies = *game.object("DetailInfo")->getComponent<CharacterImage>();
    // Two sprites leave indexes 0 and 1, which puts the goblin's picture 2 just past the end of
    // the bank.
    enemies.PlayerSpriteArray1.resize(2);
    game.object("DetailInfo")->getComponent<DetailInfoScript>()->DataSet();
    EXPECT_EQ(picture(), scenePicture());
    // The missing picture does not stop the page: the defeat count is still written.
    EXPECT_EQ(data(18), "1");
}

TEST_F(DetailInfoTest, ASecondDetailRequestClosesThePage) {
    enterTown();
    openDetail(kWeapon, 1);
    ASSERT_TRUE(pageOpen());
    // The other record number makes no difference: a request while the page is up closes it and
    // does not turn to weapon 2.
    openDetail(kWeapon, 2);
    EXPECT_FALSE(pageOpen());
    EXPECT_FALSE(live()->detailinfo_up);
}

TEST_F(DetailInfoTest, TheShippedBanksHoldEveryPictureTheTablesName) {
    enterTown();
    // The page is opened only to get at the sprite banks attached to its root object; which enemy
    // it shows does not matter.
    openDetail(kEnemy, 0);
    const engine::GameObject* root = game.object("DetailInfo");
    ASSERT_NE(root, nullptr);
    const AttackImage& attack = *root->getComponent<AttackImage>();
    const CharacterImage& enemies = *root->getComponent<CharacterImage>();
    const auto covers = [](const std::vector<engine::Sprite>& bank, int index) {
        return engine::spriteAt(bank, index).valid();
    };
    // The checks do not stop at the first failure, so one run names every row whose picture is
    // missing from the bank.
    for (const auto& row : DataEnemy::enemy_data) {
        const int index = tables::cellInt(row[1]);
        EXPECT_TRUE(covers(enemies.PlayerSpriteArray1, index)) << "enemy " << row[0];
    }
    EXPECT_GE(enemies.PlayerSpriteArray1.size(), 315u);
    for (const auto& row : DataWeapon::weapon_data)
        EXPECT_TRUE(covers(attack.AttackSpriteArray1, tables::cellInt(row[1]))) << "weapon " << row[0];
    for (const auto& row : DataMagic::magic_data)
        EXPECT_TRUE(covers(attack.AttackSpriteArray3, tables::cellInt(row[1]))) << "spell " << row[0];
    // The four gear tables share one check, which applies the same factor of three as the page: a
    // row with number 5 needs sprite 15.
    const auto gear = [&](const char* what, const auto& rows) {
        for (const auto& row : rows)
            EXPECT_TRUE(covers(attack.AttackSpriteArray1, 3 * tables::cellInt(row[1]))) << what << row[0];
    };
    gear("armour ", DataArmor::armor_data);
    gear("head gear ", DataHead::head_data);
    gear("leg gear ", DataLeg::leg_data);
    gear("accessory ", DataItems::item_data);
}

}  // namespace
