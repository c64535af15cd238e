/*
 * Checks what DataSave leaves in the store when writes are grouped, refused or cut off. The tests
 * change the slot in memory, save it, then call dropUnflushed() to throw away whatever was not
 * committed, and read the keys that remain. A batch holds back the writes made while it is open
 * until the outermost commit, which flushes once. After a failed write, an abandoned batch or a
 * failed flush, the stored slot must be the one from before.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CoreFixture.h"
#include "core/DataSave.h"

namespace {

using core_test::CoreTest;

// Holds nothing but the roster number, which is enough for the calls here, since they are expected
// to be refused.
CharacterSave recordOf(int player_id) {
    CharacterSave record;
    record.player_id = player_id;
    return record;
}

// A missing key gives -1, so it cannot be mistaken for a stored gold of 0. Text that does not
// parse throws and fails the test.
int storedGold(engine::KeyValueStore& store, const char* key) {
    const std::string text = store.getText(key, "");
    return text.empty() ? -1 : nlohmann::json::parse(text)["gold"].get<int>();
}

TEST_F(CoreTest, ABatchLandsEveryWriteInOneCommit) {
    DO->save_id = 1;
    // Flushes are compared with this count because the set-up may already have made some.
    const int before = memory().flushCount();
    {
        DataSave::Batch batch = DS->batch();
        DO->gold = 10;
        ASSERT_TRUE(DS->Save());
        hire(3, "Three");
        hire(4, "Four");
        ASSERT_TRUE(DS->SystemSave());
        // Three kinds of record have been saved by now, and none of them has caused a flush.
        EXPECT_EQ(memory().flushCount(), before);
        ASSERT_TRUE(batch.commit());
        EXPECT_FALSE(batch.commit());  // a batch commits once
    }
    EXPECT_EQ(memory().flushCount(), before + 1);
    memory().dropUnflushed();  // nothing was left pending
    // The keys carry the slot: DATAKEY1 is the state of slot 1, and CHARA0KEY13 is roster number 3
    // in it.
    EXPECT_EQ(storedGold(game.store(), "DATAKEY1"), 10);
    EXPECT_TRUE(game.store().has("CHARA0KEY13"));
    EXPECT_TRUE(game.store().has("CHARA0KEY14"));
    EXPECT_TRUE(game.store().has("BGMKey"));
}

TEST_F(CoreTest, ABatchLeftWithoutCommitStoresNothing) {
    DO->save_id = 0;
    DO->gold = 5;
    ASSERT_TRUE(DS->Save());
    {
        // Goes out of scope at the end of this block without commit(). That discards the gold of 6
        // and the hired character, and leaves a line in the log.
        DataSave::Batch batch = DS->batch();
        DO->gold = 6;
        DS->Save();
        hire(2, "Lost");
    }
    // Even a later commit of other writes does not carry them along.
    ASSERT_TRUE(DS->SystemSave());
    memory().dropUnflushed();
    EXPECT_EQ(storedGold(game.store(), "DATAKEY0"), 5);
    EXPECT_FALSE(game.store().has("CHARA0KEY02"));
    EXPECT_TRUE(game.logContains("left unfinished"));
}

TEST_F(CoreTest, OneFailedWriteInABatchStoresNoneOfIt) {
    DO->save_id = 2;
    DataSave::Batch batch = DS->batch();
    DO->gold = 7;
    // This write succeeds by itself. It is the later refusal of roster number 12 that makes
    // commit() return false and drops this one too.
    ASSERT_TRUE(DS->Save());
    hire(1, "Kept back");
    EXPECT_FALSE(DS->CharaSave(recordOf(12)));  // no roster slot 12
    EXPECT_FALSE(batch.commit());
    memory().dropUnflushed();
    EXPECT_FALSE(game.store().has("DATAKEY2"));
    EXPECT_FALSE(game.store().has("CHARA0KEY21"));
}

TEST_F(CoreTest, NestedBatchesCommitOnceAndAnAbandonedInnerOneSpoilsTheOuter) {
    DO->save_id = 0;
    const int before = memory().flushCount();
    {
        DataSave::Batch outer = DS->batch();
        // AllSave() commits its own batch, but inside an open one that must not flush: the count
        // below is still the old one.
        ASSERT_TRUE(DS->AllSave());  // its own batch, inside this one
        hire(5, "Five");
        EXPECT_EQ(memory().flushCount(), before);
        ASSERT_TRUE(outer.commit());
    }
    EXPECT_EQ(memory().flushCount(), before + 1);
    EXPECT_TRUE(game.store().has("CHARA0KEY05"));

    DataSave::Batch outer = DS->batch();
    hire(6, "Six");
    { DataSave::Batch inner = DS->batch(); }
    // The inner batch ended without a commit, so the outer one is refused as well, though its own
    // write went through.
    EXPECT_FALSE(outer.commit());
    memory().dropUnflushed();
    EXPECT_FALSE(game.store().has("CHARA0KEY06"));
}

TEST_F(CoreTest, WholeSlotOperationsReportFalseForASlotOutsideTheThree) {
    // Slots run from 0 to 2, so these are the nearest numbers outside on either side. The store
    // must still be empty after all the calls.
    for (const int slot : {-1, 3}) {
        DO->save_id = slot;
        EXPECT_FALSE(DS->Save()) << slot;
        EXPECT_FALSE(DS->AllSave()) << slot;
        EXPECT_FALSE(DS->AllInitSave()) << slot;
        EXPECT_FALSE(DS->SaveFromText(R"({"data_json":"","gold":1})")) << slot;
    }
    memory().dropUnflushed();
    EXPECT_EQ(memory().size(), 0u);
}

TEST_F(CoreTest, AFailedCommitLeavesNothingPendingForTheNextOne) {
    DO->save_id = 0;
    DO->gold = 1;
    ASSERT_TRUE(DS->Save());
    DO->gold = 2;
    // Hits the single commit inside AllSave(). If its writes stayed pending, the flush of
    // SystemSave() would carry the gold of 2 into the store.
    memory().failNextFlush();
    EXPECT_FALSE(DS->AllSave());
    ASSERT_TRUE(DS->SystemSave());
    memory().dropUnflushed();
    EXPECT_EQ(storedGold(game.store(), "DATAKEY0"), 1);
}

// Both ways of importing a text are tried. The password must be gone from the store, and after the
// first import from the slot in memory too, while the gold shows that the rest of the text did
// arrive.
TEST_F(CoreTest, AnImportedSlotStateNeverCarriesItsPasswordIntoTheStore) {
    DO->save_id = 0;
    ASSERT_TRUE(DS->SaveFromText(R"({"data_json":"","gold":31,"www_user_password":"hunter2-secret"})"));
    const std::string stored = game.store().getText("DATAKEY0", "");
    EXPECT_EQ(stored.find("hunter2"), std::string::npos);
    EXPECT_EQ(storedGold(game.store(), "DATAKEY0"), 31);
    EXPECT_EQ(DO->gold, 31);
    EXPECT_TRUE(DO->www_user_password.empty());

    ASSERT_TRUE(DS->applySaveText(joinSaveText(R"({"data_json":"","gold":32,"www_user_password":"pw-two"})",
                                               {R"({"player_id":0,"chara_name":"A"})"})));
    EXPECT_EQ(game.store().getText("DATAKEY0", "").find("pw-two"), std::string::npos);
    EXPECT_EQ(storedGold(game.store(), "DATAKEY0"), 32);
}

TEST_F(CoreTest, ADownloadIsOneCommitAndAFailedOneKeepsTheOldSlot) {
    DO->save_id = 1;
    DO->gold = 100;
    hire(2, "Old");
    ASSERT_TRUE(DS->AllSave());
    // Names players 0 and 4 but not 2, so the outcome shows whether a download replaces the whole
    // roster or just adds to it.
    const std::string text =
        joinSaveText(R"({"data_json":"","gold":200})",
                     {R"({"player_id":0,"chara_name":"Lead"})", R"({"player_id":4,"chara_name":"New"})"});

    memory().failNextFlush();
    EXPECT_FALSE(DS->applySaveText(text));
    memory().dropUnflushed();
    EXPECT_EQ(storedGold(game.store(), "DATAKEY1"), 100);
    EXPECT_NE(game.store().getText("CHARA0KEY12", "").find("Old"), std::string::npos);
    EXPECT_FALSE(game.store().has("CHARA0KEY14"));
    EXPECT_EQ(DO->gold, 100);  // the slot was loaded again as it stands

    const int before = memory().flushCount();
    ASSERT_TRUE(DS->applySaveText(text));
    EXPECT_EQ(memory().flushCount(), before + 1);
    memory().dropUnflushed();
    EXPECT_EQ(storedGold(game.store(), "DATAKEY1"), 200);
    EXPECT_NE(game.store().getText("CHARA0KEY14", "").find("New"), std::string::npos);
    // Player 2 is not in the downloaded text, so the old record must not outlive the import.
    EXPECT_EQ(game.store().getText("CHARA0KEY12", "").find("Old"), std::string::npos);
}

TEST_F(CoreTest, ASlotWhoseReadFailedIsNotWrittenOver) {
    DO->save_id = 0;
    DO->gold = 9;
    hire(0, "Hero");
    ASSERT_TRUE(DS->AllSave());
    memory().setReadsFail(true);
    EXPECT_FALSE(DS->Load(0));
    EXPECT_TRUE(game.logContains("could not be read"));
    memory().setReadsFail(false);
    // Reads work again, but the slot was not loaded. Saving now would put this 0 over the stored
    // 9, so every kind of save has to be refused.
    DO->gold = 0;
    EXPECT_FALSE(DS->Save());
    EXPECT_FALSE(DS->AllSave());
    EXPECT_FALSE(DS->CharaSave(recordOf(0)));
    EXPECT_FALSE(DS->SystemSave());  // the store is damaged: nothing more is written
    memory().dropUnflushed();
    EXPECT_EQ(storedGold(game.store(), "DATAKEY0"), 9);
    EXPECT_NE(game.store().getText("CHARA0KEY00", "").find("Hero"), std::string::npos);
}

}  // namespace
