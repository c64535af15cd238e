/*
 * Opens the status overlay from a command card of a running battle stage and checks that a choice
 * made there reaches the live fighter and the emitter she attacks or casts with. The constructor
 * settles the party, and stock is filled in before startStage. Each test then presses Card1, works
 * through the overlay's buttons and reads the outcome off member(1).
 */
#include "tests/adventure/StageFixture.h"

#include "battle/Emitter.h"
#include "tables/equipment/DataWeapon.h"
#include "tables/rules/DataMagic.h"

namespace {

// The status overlay opened from a command card while a battle stage runs.
class StatusOverStageTest : public stage_test::StageTest {
protected:
    StatusOverStageTest() {
        quietStage();
        std::vector<stage_test::Member> party = stage_test::fourFighters();
        // Job and weapon are both set to 0, so a weapon 10 seen later can only have come from the
        // overlay.
        party[1].job = 0;  // an adventurer, who may set the return spell
        party[1].weapon = 0;
        setParty(party);
        // This is a copy, so the job lists changed below count only once setCharacterSave writes
        // it back.
        CharacterSave record = CO->getCharacterSave(1);
        record.job_level_Keys = {0};
        record.job_level_Vals = {1};
        CO->setCharacterSave(record);
    }
    bool loaded(const char* scene) { return game.game().isLoaded(scene); }
};

TEST_F(StatusOverStageTest, ASpellChangedInTheListReArmsTheMembersEmitterWhileTheStageRunsOn) {
    startStage();
    game.step(5);
    ASSERT_TRUE(game.press("Canvas/Card1"));
    game.step();
    ASSERT_TRUE(loaded("Status"));
    EXPECT_EQ(TO->status_id, 1);
    EXPECT_EQ(game.text("Status/StatusPanel/Name"), "Bea");

    // outTime falls as the stage runs, so it has to be read before the two seconds pass.
    const float clock = stage->outTime;
    game.advance(2.0f);
    EXPECT_LT(stage->outTime, clock);  // the stage beneath keeps its clock

    ASSERT_TRUE(game.press("Status/StatusPanel/MagicButton"));
    game.step();
    ASSERT_TRUE(loaded("MagicList"));
    ASSERT_TRUE(game.press("EquipList/Scroll/Content/Row1/Button0"));
    game.step();
    // The reference is kept to the end, where its address shows that closing the overlays did not
    // rebuild the fighter.
    Player& bea = *member(1);
    EXPECT_EQ(bea.chara.magic, 1);
    ASSERT_NE(bea.magic.get(), nullptr);
    // Comparing the emitter's own record catches a change that stops at chara.magic.
    EXPECT_EQ(bea.magic->magic_data_record[0], DataMagic::getMagicData(0, 1)[0]);
    // In battle the set spell is only equipped, never cast from the list.
    EXPECT_EQ(game.text("EquipList/Scroll/Content/Row1/Button0"), "装備中");

    ASSERT_TRUE(game.press("EquipListFrame/InfoPanel/CloseButton"));
    game.step();
    ASSERT_TRUE(game.press("Status/StatusPanel/CloseButton"));
    game.step(3);
    EXPECT_FALSE(loaded("Status"));
    EXPECT_FALSE(loaded("MagicList"));
    EXPECT_EQ(currentScene(), "GameStage");
    EXPECT_EQ(member(1), &bea);  // the fighters are the stage's, untouched by the overlays
    game.advance(1.0f);
    EXPECT_TRUE(game.game().loadErrors().empty());
}

TEST_F(StatusOverStageTest, TheBestWeaponChosenInBattleReachesTheWeaponEmitterAtOnce) {
    DO->have_weapon_list = {{0, 1}, {10, 1}};
    startStage();
    ASSERT_TRUE(game.press("Canvas/Card1"));
    game.step();
    // The test steps no frame after this press, so weapon and emitter must be up to date when it
    // returns.
    ASSERT_TRUE(game.press("Status/StatusPanel/EquipAllButton"));
    Player& bea = *member(1);
    EXPECT_EQ(bea.chara.weapon, 10);
    EXPECT_EQ(bea.weapon_data_record[2], DataWeapon::getWeaponData(bea.chara.language_id, 10)[2]);
    ASSERT_NE(bea.attack.get(), nullptr);
    EXPECT_EQ(bea.attack->weapon_data_record[0], DataWeapon::getWeaponData(0, 10)[0]);
}

TEST_F(StatusOverStageTest, AWeaponTakenFromTheListInBattleReachesTheWeaponEmitterAtOnce) {
    DO->have_weapon_list = {{0, 1}, {10, 1}};
    startStage();
    ASSERT_TRUE(game.press("Canvas/Card1"));
    game.step();
    ASSERT_TRUE(game.press("Status/StatusPanel/WeaponButton"));
    game.step();
    ASSERT_TRUE(loaded("WeaponList"));
    ASSERT_TRUE(game.press("EquipList/Scroll/Content/Row10/Button0"));
    game.step();
    Player& bea = *member(1);
    EXPECT_EQ(bea.chara.weapon, 10);
    // Weapon 10 goes from 1 to 0 and keeps its entry, while the returned bare hands stay at 1
    // instead of rising to 2.
    EXPECT_EQ(DO->have_weapon_list, (std::map<int, int>{{0, 1}, {10, 0}}));
    ASSERT_NE(bea.attack.get(), nullptr);
    EXPECT_EQ(bea.attack->weapon_data_record[0], DataWeapon::getWeaponData(0, 10)[0]);
    EXPECT_EQ(game.text("EquipList/Scroll/Content/Row10/Text0"), DataWeapon::getWeaponData(0, 10)[2] + "[E]");
}

}  // namespace
