/*
 * Checks the state kept for an outing: the rows of the chosen area, the loot collected, the reset
 * by areaTempClear and the player controllers. setTempPlayers builds controllers from the stored
 * records and places them by DO->Party_List; mode 0 is for battle and concerns only the party,
 * while mode 1 covers all ten characters. Controllers live with their scene, so after a scene load
 * setTempPlayers must run again before member finds them.
 */
#include "core/TempObject.h"

#include <gtest/gtest.h>

#include "CoreFixture.h"

namespace {

using core_test::CoreTest;

TEST_F(CoreTest, TheLiveStateStartsOnArea0WithItsRows) {
    EXPECT_EQ(TO->area_no, 0);
    EXPECT_EQ(TO->last_stage_no, 2);  // area 0 has three stages
    EXPECT_FALSE(TO->area_data_record[2].empty());
    EXPECT_FLOAT_EQ(TO->orthographicSize, 6.0f);
    EXPECT_EQ(TO->status_id, -1);
    EXPECT_EQ(TO->monst_parade_stage, -1);
}

TEST_F(CoreTest, SetAreaDataCopiesTheRowsAndReadsAnUnknownAreaAsNoStages) {
    DSYS->language_id = 1;
    TO->setAreaData(0, 1);
    EXPECT_EQ(TO->stage_no, 1);
    EXPECT_EQ(TO->area_data_record[2], "Kingdom Training Ground");
    EXPECT_FALSE(TO->stage_data_record[0].empty());
    TO->setAreaData(99999, 0);
    // last_stage_no is the highest stage index, so -1 stands for no stages. The rows must be
    // emptied as well, or those of area 0 would remain.
    EXPECT_EQ(TO->last_stage_no, -1);
    EXPECT_TRUE(TO->area_data_record[0].empty());
    EXPECT_TRUE(TO->stage_data_record[0].empty());
}

TEST_F(CoreTest, AreaTempClearResetsTheOutingButNotTheDifficultyOrRestart) {
    TO->temp_weapon_list = {{0, 0}, {5, 2}};
    TO->temp_rune_list = {{3, 1}};
    TO->temp_skill_use[2] = true;
    TO->temp_defeat_num = 30;
    TO->item_get_num = 3;
    TO->isBossOut = TO->isGAMESTAGE = TO->isSolo = TO->AREA_CLEAR = true;
    TO->isAutoRestart = true;
    TO->game_level = 4;
    TO->areaTempClear();
    for (const auto* loot :
         {&TO->temp_weapon_list, &TO->temp_magic_list, &TO->temp_armor_list, &TO->temp_head_list,
          &TO->temp_leg_list, &TO->temp_item_list, &TO->temp_rune_list}) {
        // A cleared list is not empty: it holds entry 0 with count 0, so {5, 2} and {3, 1} are
        // gone.
        EXPECT_EQ(*loot, (LootMap{{0, 0}}));
    }
    EXPECT_EQ(TO->item_get_num, 0);
    for (const bool used : TO->temp_skill_use) EXPECT_FALSE(used);
    EXPECT_EQ(TO->temp_defeat_num, 0);
    EXPECT_FALSE(TO->isBossOut || TO->isGAMESTAGE || TO->isSolo || TO->AREA_CLEAR);
    EXPECT_TRUE(TO->isAutoRestart);
    EXPECT_EQ(TO->game_level, 4);
}

TEST_F(CoreTest, LootIsHeldInTheOrderFirstCollected) {
    LootMap& weapons = TO->temp_weapon_list;
    weapons[7] += 1;
    weapons[3] += 1;
    // Adds to the entry already there: 7 becomes 1 + 2 = 3 and keeps its place ahead of 3,
    // although 3 is the smaller key.
    weapons[7] += 2;
    EXPECT_EQ(std::vector<LootMap::Entry>(weapons.begin(), weapons.end()),
              (std::vector<LootMap::Entry>{{0, 0}, {7, 3}, {3, 1}}));
    EXPECT_EQ(weapons.valueOf(3), 1);
    EXPECT_EQ(weapons.valueOf(5), 0);
    EXPECT_FALSE(weapons.contains(5));  // reading a count adds nothing
    EXPECT_EQ(weapons.size(), 3u);
}

TEST_F(CoreTest, BattleModeBuildsThePartyAtItsSlotsBehindTheLeader) {
    hire(0, "Hero");
    hire(3, "Thief");
    // -1 marks a free place. Character 3 sits at index 1, so its party_number is 1 and it stands
    // 0.5 behind the leader at x = 0.
    DO->Party_List = {0, 3, -1, -1};
    TO->setTempPlayers(0);
    for (int id : {1, 2, 4, 5, 6, 7, 8, 9}) EXPECT_EQ(member(id), nullptr) << id;
    ASSERT_NE(member(0), nullptr);
    ASSERT_NE(member(3), nullptr);
    EXPECT_FLOAT_EQ(member(0)->gameObject().position().x, 0.0f);
    EXPECT_FLOAT_EQ(member(3)->gameObject().position().x, -0.5f);
    EXPECT_FLOAT_EQ(member(3)->gameObject().position().y, 1.55f);
    EXPECT_EQ(member(3)->party_number, 1);
    EXPECT_EQ(member(3)->leader_party_number, 0);
    EXPECT_EQ(member(3)->LeaderPlayer.get(), member(0));
    EXPECT_TRUE(member(0)->isLeader);
    EXPECT_EQ(member(3)->chara.chara_name, "Thief");
    EXPECT_EQ(member(3)->job_code, "Ad");
}

TEST_F(CoreTest, ControllersAreReusedInTheSameSceneAndRebuiltAfterALoad) {
    hire(0, "Hero");
    hire(3, "Thief");
    DO->Party_List = {0, 3, -1, -1};
    TO->setTempPlayers(1);
    // Kept to prove that later calls leave the same controller in place; it is not used after the
    // scene load.
    Player* thief = member(3);
    ASSERT_NE(thief, nullptr);
    EXPECT_FLOAT_EQ(thief->gameObject().position().x, -0.5f);
    EXPECT_FLOAT_EQ(member(5)->gameObject().position().x, 0.0f);  // not in the party
    EXPECT_EQ(member(5)->party_number, 0);
    // An unchanged number of root objects shows that neither of the next two calls builds
    // anything.
    const std::size_t before = game.game().currentScene()->rootCount();
    TO->setTempPlayers(1);
    TO->setTempPlayers(0);  // only switches the party members to battle
    EXPECT_EQ(game.game().currentScene()->rootCount(), before);
    EXPECT_EQ(member(3), thief);
    EXPECT_EQ(thief->status_mode, 0);
    // Character 5 is outside the party, so the switch to mode 0 leaves it in mode 1.
    EXPECT_EQ(member(5)->status_mode, 1);

    game.game().loadScene("Next");
    for (int id = 0; id < 10; ++id) EXPECT_EQ(member(id), nullptr);
    TO->setTempPlayers(1);
    for (int id = 0; id < 10; ++id) EXPECT_NE(member(id), nullptr);
}

TEST_F(CoreTest, ARosterHolderHidesItselfAndAFallenRecordStartsFallen) {
    hire(0, "Hero");
    CharacterSave fallen = hire(2, "Down");
    fallen.HP = 0;
    // HP 0 is stored before the controllers are built, because they take their fallen state from
    // the record.
    DS->CharaSave(fallen);
    TO->setTempPlayers(1);
    game.step();
    EXPECT_FALSE(member(2)->gameObject().activeSelf());
    EXPECT_TRUE(member(2)->isDefeat);
    EXPECT_TRUE(member(2)->isDeath);
    EXPECT_FALSE(member(0)->isDefeat);
}

}  // namespace
