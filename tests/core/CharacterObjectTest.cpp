/*
 * Exercises the roster, the return to the title scene and the lookup of effect pools by tag. The
 * roster is a fixed list of ten records in which an empty name marks a free slot, and both
 * recruiting and counting go by that name. The persistent objects come from the fixture's title
 * scene; once they are destroyed, loading that scene again has to build new ones with starting
 * values.
 */
#include "core/CharacterObject.h"

#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "battle/Pool.h"
#include "battle/PoolE.h"
#include "core/FunctionScript.h"
#include "core/StageMarkers.h"

namespace {

using core_test::CoreTest;

TEST_F(CoreTest, ARecruitTakesTheFirstFreeSlotAndTheNextSerial) {
    for (int id : {0, 1, 3}) CO->chara_saves[static_cast<std::size_t>(id)].chara_name = "N";
    CO->chara_saves[8].player_create_id = 4;  // free slots count for the serial too
    // Slots 0, 1 and 3 are named, so 2 is the first free one. The serial is one above the highest
    // held by any record: 4 in the nameless slot 8 gives 5.
    EXPECT_EQ(CO->setCharacterMin("Rook"), 2);
    EXPECT_EQ(CO->getCharacterSave(2).chara_name, "Rook");
    EXPECT_EQ(CO->getCharacterSave(2).player_id, 2);
    EXPECT_EQ(CO->getCharacterSave(2).player_create_id, 5);
    // This reads the highest serial in use, not the next one to give out.
    EXPECT_EQ(CO->getPlayerCreateID(), 5);
    EXPECT_EQ(CO->getCharacterNum(), 4);
}

// A single space is not an empty name, so all ten slots are taken. The recruit is refused with -1
// and no record is overwritten.
TEST_F(CoreTest, AFullRosterTakesNoRecruitAndABlankNameCounts) {
    for (auto& record : CO->chara_saves) record.chara_name = " ";
    EXPECT_EQ(CO->getCharacterNum(), 10);
    EXPECT_EQ(CO->setCharacterMin("Late"), -1);
    for (const auto& record : CO->chara_saves) EXPECT_EQ(record.chara_name, " ");
}

// Ids just outside and far outside 0 to 9 are dropped without growing the list, and reading them
// back gives a record with no name.
TEST_F(CoreTest, RecordsOutsideTheRosterAreIgnored) {
    for (int id : {-1, 10, 29}) {
        CharacterSave stray;
        stray.player_id = id;
        stray.chara_name = "Stray";
        CO->setCharacterSave(stray);
        EXPECT_TRUE(CO->getCharacterSave(id).chara_name.empty()) << id;
    }
    EXPECT_EQ(CO->getCharacterNum(), 0);
    EXPECT_EQ(CO->chara_saves.size(), 10u);
}

// The values set first all differ from a new object's, so one that survived the reload would show.
// The fixture's pointers refer to destroyed objects after this, which is why the checks look
// everything up again.
TEST_F(CoreTest, TheReturnToTheTitleBringsFreshPersistentObjects) {
    DO->gold = 900;
    TO->orthographicSize = 3.0f;
    TO->status_id = 4;
    CO->chara_saves[0].chara_name = "Hero";
    DSYS->language_id = 1;
    TO->Destroy();
    DO->Destroy();
    DS->Destroy();  // takes the roster with it
    DSYS->Destroy();
    game.game().loadScene("Title");
    game.step();
    auto* fresh_DO = game.game().find<DataObject>();
    auto* fresh_TO = game.game().find<TempObject>();
    ASSERT_NE(fresh_DO, nullptr);
    ASSERT_NE(fresh_TO, nullptr);
    EXPECT_EQ(fresh_DO->gold, 0);
    EXPECT_FLOAT_EQ(fresh_TO->orthographicSize, 6.0f);
    EXPECT_EQ(fresh_TO->status_id, -1);
    EXPECT_EQ(game.game().find<CharacterObject>()->getCharacterNum(), 0);
    EXPECT_EQ(game.game().find<DataSystem>()->language_id, 0);
    // Exactly one proves that the old object did not stay alive beside the new one.
    EXPECT_EQ(game.game().findAll<DataObject>().size(), 1u);
}

// The result has one entry for each object with the tag, in the order they were created here, and
// a null for one that lacks the component. Callers therefore have to test an entry before using
// it. The tag must match whole: "POOLE" is not counted among the three.
TEST_F(CoreTest, PoolsAreFoundByTheirTags) {
    for (const char* tag : {"POOL", "POOL", "POOLE"}) {
        engine::GameObject& holder = game.game().createObject(tag);
        holder.setTag(tag);
        if (std::string(tag) == "POOL")
            holder.addComponent<Pool>();
        else
            holder.addComponent<PoolE>();
    }
    game.game().createObject("Bare").setTag("POOL");  // tagged, but without a pool
    const std::vector<Pool*> pools = FunctionScript::getPool();
    ASSERT_EQ(pools.size(), 3u);
    EXPECT_NE(pools[0], nullptr);
    EXPECT_NE(pools[1], pools[0]);
    EXPECT_EQ(pools[2], nullptr);
    const std::vector<PoolE*> burst_pools = FunctionScript::getPoolE();
    ASSERT_EQ(burst_pools.size(), 1u);
    EXPECT_NE(burst_pools[0], nullptr);
}

TEST_F(CoreTest, TheTestComponentGreetsTheLog) {
    game.game().createObject("Probe").addComponent<TestScript>();
    game.step();
    EXPECT_TRUE(game.logContains("!!"));
}

}  // namespace
