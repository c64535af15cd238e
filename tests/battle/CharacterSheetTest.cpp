/*
 * Checks a character sheet at rest: the values it is built with, its small accessors and how it is
 * written to the store. The first two tests build a Character directly and need no game, while the
 * saving tests use the fixture's slot state, saved records and text store. There player_id selects
 * the record, so it is set before each save.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SheetFixture.h"

namespace {

using sheet_test::SheetTest;

class CharacterSheetTest : public SheetTest {};

TEST(CharacterDefaultsTest, AFreshSheetHoldsTheRecruitDefaults) {
    const Character c;
    EXPECT_EQ(c.player_id, -1);
    EXPECT_EQ(c.MAX_HP, 10);
    EXPECT_EQ(c.MAX_MP, 3);
    EXPECT_EQ(c.HP, 0);
    EXPECT_EQ(c.MP, 0);
    EXPECT_EQ(c.AGE, 16);
    EXPECT_EQ(c.birth_month, 1);
    EXPECT_EQ(c.LEVEL, 1);
    // Nine base stats, each starting at 1.
    EXPECT_EQ(c.STR + c.VIT + c.DEX + c.AGI + c.MAG + c.INT + c.FAI + c.HLT + c.LUC, 9);
    EXPECT_EQ(c.rechange_max_level, 1);
    EXPECT_EQ(c.armor_special, -1);
    EXPECT_TRUE(c.chara_name.empty());
    // Each map starts with an entry for number 0, so job 0, bare hands and the empty spell slot
    // can be looked up at once.
    const std::map<int, int> single{{0, 0}};
    EXPECT_EQ(c.job_level, single);
    EXPECT_EQ(c.job_point, single);
    EXPECT_EQ(c.weapon_point, single);
    EXPECT_EQ(c.magic_point, single);
    EXPECT_FLOAT_EQ(c.getSecondTimeBase(), 1.0f);
    EXPECT_FLOAT_EQ(c.getDirectionTimeBase(), 0.7f);
    EXPECT_FLOAT_EQ(c.second2TimeBase, 0.5f);
    EXPECT_FLOAT_EQ(c.isDamageFlashTimeBase, 0.1f);
    EXPECT_FLOAT_EQ(c.spTimeMax, 10.0f);
    EXPECT_FLOAT_EQ(c.pushed_time_base, 0.5f);
    EXPECT_FLOAT_EQ(c.anti_level[98], 0.0f);
    EXPECT_TRUE(c.chara_attack_data_record[0].empty());
}

TEST(CharacterDefaultsTest, SmallAccessors) {
    Character c;
    c.setPartySpeed(3.0f);
    EXPECT_FLOAT_EQ(c.party_speed, 3.0f);
    EXPECT_FLOAT_EQ(c.max_party_speed, 1.0f);
    c.MAX_HP = 40;
    c.MAX_MP = 7;
    c.initHPMP();
    EXPECT_EQ(c.HP, 40);
    EXPECT_EQ(c.MP, 7);
    c.job_point = {{4, 33}};
    EXPECT_EQ(c.getJobPoint(4), 33);
    EXPECT_EQ(c.getJobPoint(5), 0);
    // Eight stats of 1 and a LUC of 11 make 19, with the 50 left out.
    c.STR_B = 50;  // bonuses are not part of the total
    c.LUC = 11;
    c.setTotal();
    EXPECT_EQ(c.TOTAL, 19);
}

TEST_F(CharacterSheetTest, SaveStoresTheRecordAndReturnsItsText) {
    Character c = member(5);
    c.player_id = 2;
    c.chara_name = "Mira";
    c.LEVEL = 7;
    c.weapon_point = {{0, 12}, {9, 400}};
    std::string json;
    ASSERT_TRUE(c.save(&json));
    EXPECT_EQ(CO->getCharacterSave(2).chara_name, "Mira");
    EXPECT_EQ(CO->getCharacterSave(2).LEVEL, 7);
    EXPECT_EQ(game.store().getText("CHARA0KEY02", ""), json);
    const auto parsed = nlohmann::json::parse(json);
    // JSON object keys are strings, so a map is stored as two arrays of equal order: key 9 at
    // position 1 belongs to the value 400 at position 1.
    EXPECT_EQ(parsed["weapon_point_Keys"], nlohmann::json::array({0, 9}));
    EXPECT_EQ(parsed["weapon_point_Vals"], nlohmann::json::array({12, 400}));
}

TEST_F(CharacterSheetTest, InitSaveTurnsTheSheetIntoAFreeSlotAndStoresBoth) {
    Character c = member(40);
    c.player_id = 4;
    c.chara_name = "Old";
    c.LEVEL = 80;
    c.job_id = 6;
    c.weapon = 9;
    c.job_level = {{6, 10}};
    c.save();
    // The gold lives in the slot state and not on the sheet. Finding it in the store afterwards
    // shows that init_save() writes the slot as well as the character.
    DO->gold = 4321;
    c.init_save();
    EXPECT_TRUE(c.chara_name.empty());
    EXPECT_EQ(c.LEVEL, 1);
    EXPECT_EQ(c.job_id, 0);
    EXPECT_EQ(c.weapon, 0);
    EXPECT_EQ(c.job_level, (std::map<int, int>{{0, 0}}));
    // Level 1, twice the vitality of 1 and a fixed 10 make 13. HP and MP are filled to the new
    // maxima.
    EXPECT_EQ(c.MAX_HP, 13);
    EXPECT_EQ(c.HP, 13);
    EXPECT_EQ(c.MAX_MP, 1);  // ceil(0.2 x 2)
    EXPECT_EQ(c.MP, 1);
    EXPECT_TRUE(CO->getCharacterSave(4).chara_name.empty());
    // The slot number survives the reset, so the emptied record stays in its place.
    EXPECT_EQ(CO->getCharacterSave(4).player_id, 4);
    EXPECT_NE(game.store().getText("DATAKEY0", "").find("4321"), std::string::npos);
}

}  // namespace
