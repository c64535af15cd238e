/*
 * Tests the key-value stores and the paths they live under. StoreContract runs one set of tests
 * against the memory and the SQLite backend, each test with a new store. Writes can be read back
 * at once, become lasting with flush() and are taken back by discard(). The SQLite tests then look
 * behind the interface with a forked process, a second connection, injected disk faults and file
 * modes, while the memory tests use that store's own switches to make reads, writes and flushes
 * fail. The last test changes environment variables, which the whole process shares.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/data/DataPaths.h"
#include "engine/data/MemoryStore.h"
#include "engine/data/SqliteStore.h"
#include "engine/testing/DiskFaults.h"
#include "engine/testing/TempFolder.h"

namespace {

namespace fs = std::filesystem;

using engine::testing::TempFolder;

// Records a test failure with the reason when opening fails, but still returns, so the caller can
// receive a null pointer. ASSERT cannot be used here because it needs a function that returns
// void.
std::unique_ptr<engine::SqliteStore> openStore(const fs::path& file) {
    engine::SqliteStore::OpenResult opened = engine::SqliteStore::open(file);
    EXPECT_TRUE(opened.store) << opened.error;
    // The move has to be written out: a member of a local variable is not moved implicitly on
    // return, and a unique_ptr cannot be copied.
    return std::move(opened.store);
}

// Both backends must behave alike for everything the game does.
struct Backend {
    // Becomes part of the test names, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::function<std::unique_ptr<engine::KeyValueStore>(const fs::path&)> make;
};

// googletest builds a new fixture for each test and backend, so the tests can reuse the same keys
// without seeing each other's entries.
class StoreContract : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override { store_ = GetParam().make(folder_.path() / "store.sqlite3"); }
    // Declared before the store and so destroyed after it: the store closes its file while the
    // folder still exists.
    TempFolder folder_;
    std::unique_ptr<engine::KeyValueStore> store_;
};

TEST_P(StoreContract, MissingKeysGiveTheDefault) {
    // The numeric and boolean defaults are not zero, so a store that answered with a plain zero
    // would fail.
    EXPECT_EQ(store_->getInt("LANGUAGEKEY", 7), 7);
    EXPECT_FLOAT_EQ(store_->getFloat("BGMKey", 0.9f), 0.9f);
    EXPECT_TRUE(store_->getBool("DEATHOUTKEY", true));
    EXPECT_EQ(store_->getText("DATAKEY0", ""), "");
    // Asking for a value with a default must not create the entry.
    EXPECT_FALSE(store_->has("DATAKEY0"));
}

TEST_P(StoreContract, ValuesComeBackWithTheirKindAndExactly) {
    // The text holds a line feed, a two-byte UTF-8 character and a zero byte, so a store that
    // measured it up to the first zero would lose the tail. The zero is added as its own string
    // because a literal turned into std::string ends at its first zero byte.
    const std::string save =
        "{\"a\":1}\n"
        "VivamGxie=@\xC2\xA5-::@-" +
        std::string(1, '\0') + "tail";
    ASSERT_TRUE(store_->setInt("LANGUAGEKEY", -2147483647 - 1));
    ASSERT_TRUE(store_->setFloat("BGMKey", 0.32f));
    ASSERT_TRUE(store_->setBool("MUTEKEY", true));
    ASSERT_TRUE(store_->setText("DATAKEY0", save));
    ASSERT_TRUE(store_->flush());

    EXPECT_EQ(store_->getInt("LANGUAGEKEY", 0), -2147483647 - 1);
    // Uses exact equality on purpose, since EXPECT_FLOAT_EQ would accept a value a few steps away.
    EXPECT_EQ(store_->getFloat("BGMKey", 0.0f), 0.32f);
    EXPECT_TRUE(store_->getBool("MUTEKEY", false));
    EXPECT_EQ(store_->getText("DATAKEY0", ""), save);
}

TEST_P(StoreContract, ReadingAnotherKindGivesTheDefault) {
    // Values are not converted between kinds: the text "12" is not read as a number, nor the int 1
    // as true. has() still finds the key, as it does not ask about the kind.
    ASSERT_TRUE(store_->setText("k", "12"));
    ASSERT_TRUE(store_->setInt("i", 1));
    EXPECT_EQ(store_->getInt("k", -1), -1);
    EXPECT_FLOAT_EQ(store_->getFloat("k", 2.5f), 2.5f);
    EXPECT_FALSE(store_->getBool("i", false));
    EXPECT_EQ(store_->getText("i", "none"), "none");
    EXPECT_TRUE(store_->has("k"));

    ASSERT_TRUE(store_->setBool("k", true));  // a write replaces the kind too
    EXPECT_TRUE(store_->getBool("k", false));
    EXPECT_EQ(store_->getText("k", "none"), "none");
}

TEST_P(StoreContract, EmptyKeysAndEmptyTextsAreOrdinaryValues) {
    // A default string_view has a null data pointer besides its zero length. SQLite binds a null
    // text pointer as NULL, so the store has to keep an empty text apart from that.
    ASSERT_TRUE(store_->setText(std::string_view(), std::string_view()));
    ASSERT_TRUE(store_->flush());
    EXPECT_TRUE(store_->has(""));
    EXPECT_EQ(store_->getText("", "fallback"), "");
}

TEST_P(StoreContract, RemoveDeletesAndToleratesMissingKeys) {
    ASSERT_TRUE(store_->setInt("CHARA0KEY17", 3));
    ASSERT_TRUE(store_->remove("CHARA0KEY17"));
    ASSERT_TRUE(store_->remove("never-written"));
    ASSERT_TRUE(store_->flush());
    EXPECT_FALSE(store_->has("CHARA0KEY17"));
    EXPECT_EQ(store_->getInt("CHARA0KEY17", -1), -1);
}

TEST_P(StoreContract, KeysAreTextNotCode) {
    // Pasted into an SQL statement, the quote in this key would end the string and the rest would
    // run as a command. Reading the second key afterwards shows that the table is still there.
    const std::string hostile = "x'); DROP TABLE entries; --";
    ASSERT_TRUE(store_->setText(hostile, "v"));
    ASSERT_TRUE(store_->setText("plain", "w"));
    ASSERT_TRUE(store_->flush());
    EXPECT_EQ(store_->getText(hostile, ""), "v");
    EXPECT_EQ(store_->getText("plain", ""), "w");
}

TEST_P(StoreContract, DiscardForgetsEveryWriteSinceTheLastFlush) {
    ASSERT_TRUE(store_->setText("DATAKEY0", "kept"));
    ASSERT_TRUE(store_->flush());
    ASSERT_TRUE(store_->setText("DATAKEY0", "dropped"));
    ASSERT_TRUE(store_->setInt("LANGUAGEKEY", 1));
    // Takes back both an overwrite and a new key. The flush that follows must not bring either of
    // them back.
    store_->discard();
    EXPECT_EQ(store_->getText("DATAKEY0", ""), "kept");
    EXPECT_FALSE(store_->has("LANGUAGEKEY"));
    ASSERT_TRUE(store_->flush());
    EXPECT_EQ(store_->getText("DATAKEY0", ""), "kept");
    EXPECT_FALSE(store_->damaged());
}

TEST_P(StoreContract, ATextReadTellsAMissingKeyFromAFoundOne) {
    ASSERT_TRUE(store_->setText("DATAKEY0", ""));
    ASSERT_TRUE(store_->setInt("LANGUAGEKEY", 1));
    // With "" as its default, getText gives the same answer for an empty text and a missing key;
    // the status tells them apart.
    const engine::StoreRead empty = store_->readText("DATAKEY0");
    EXPECT_TRUE(empty.found());
    EXPECT_EQ(empty.text, "");
    EXPECT_EQ(store_->readText("DATAKEY1").status, engine::StoreRead::Status::Missing);
    // An entry of another kind counts as missing too, in line with getText returning its default
    // for it.
    EXPECT_EQ(store_->readText("LANGUAGEKEY").status, engine::StoreRead::Status::Missing);
}

// Runs each contract test once per backend, with the backend's name at the end of the test name.
// The memory backend has no file and ignores the path.
INSTANTIATE_TEST_SUITE_P(
    Backends, StoreContract,
    ::testing::Values(Backend{"Memory",
                              [](const fs::path&) { return std::make_unique<engine::MemoryStore>(); }},
                      Backend{"Sqlite",
                              [](const fs::path& file) -> std::unique_ptr<engine::KeyValueStore> {
                                  return openStore(file);
                              }}),
    [](const ::testing::TestParamInfo<Backend>& info) { return std::string(info.param.name); });

TEST(SqliteStore, FlushedDataSurvivesAProcessThatDiesUnflushed) {
    TempFolder folder;
    // The folder "nested" does not exist yet, so opening has to create it. The mode check further
    // down expects it to be open to its owner alone.
    const fs::path file = folder.path() / "nested" / "store.sqlite3";
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        engine::SqliteStore::OpenResult opened = engine::SqliteStore::open(file);
        // The child answers through its exit code, because a failed gtest check in it would not
        // reach the parent. The && chain keeps the order and stops at the first failure, and the
        // last write is left pending.
        const bool ok = opened.store && opened.store->setText("DATAKEY0", "kept") &&
                        opened.store->setInt("LANGUAGEKEY", 1) && opened.store->flush() &&
                        opened.store->setText("DATAKEY1", "never flushed");
        _exit(ok ? 0 : 1);  // dies without closing, as a crash would
    }
    int status = 0;
    // Waiting first makes sure the child is gone before the file is opened again.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    auto store = openStore(file);
    ASSERT_TRUE(store);
    EXPECT_EQ(fs::status(file.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(store->getText("DATAKEY0", ""), "kept");
    EXPECT_EQ(store->getInt("LANGUAGEKEY", 0), 1);
    EXPECT_FALSE(store->has("DATAKEY1"));
}

TEST(SqliteStore, ClosingCommitsPendingWritesAndTheFileUsesWriteAheadLogging) {
    TempFolder folder;
    const fs::path file = folder.path() / "store.sqlite3";
    {
        // The block ends without a flush, so it is the store's destructor that has to commit the
        // write.
        auto store = openStore(file);
        ASSERT_TRUE(store->setFloat("SEKEY", 0.5f));
    }
    auto store = openStore(file);
    EXPECT_EQ(store->getFloat("SEKEY", 0.0f), 0.5f);

    // Write-ahead logging is recorded in the database file, so a separate plain connection can ask
    // for it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
    // The column's text belongs to the statement and is gone after this, so it is compared first.
    // The statement must go before the connection, since sqlite3_close refuses while one is open.
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

TEST(SqliteStore, AWriteBlockedByAnotherWriterIsReportedAndSoIsTheNextFlush) {
    TempFolder folder;
    const fs::path file = folder.path() / "store.sqlite3";
    auto store = openStore(file);
    ASSERT_TRUE(store->setText("DATAKEY0", "old"));
    ASSERT_TRUE(store->flush());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // Takes the write lock at once, so the store cannot begin its own write until the rollback.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    const engine::StoreResult write = store->setText("DATAKEY0", "new");
    EXPECT_FALSE(write.ok);
    EXPECT_FALSE(write.error.empty());
    // The failed write counts against its batch, so a caller who checks just the flush still
    // learns of it.
    EXPECT_FALSE(store->flush().ok);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(store->getText("DATAKEY0", ""), "old");
    ASSERT_TRUE(store->setText("DATAKEY0", "new"));  // the store recovers once the lock is gone
    EXPECT_TRUE(store->flush().ok);
}

TEST(SqliteStore, ABatchInWhichAWriteFailedIsRolledBackWholeAndTheStoreGoesOn) {
    // The fault setting lives outside the test, so it is set to a known state before a store is
    // opened.
    engine::testing::setDiskFault(engine::testing::DiskFault::None);
    TempFolder folder;
    const fs::path file = folder.path() / "store.sqlite3";
    // Adding 1000 gives the keys equal length, K1000 to K1299, so they sort as text in the order
    // of their numbers.
    const auto key = [](int n) { return "K" + std::to_string(1000 + n); };
    // 300 values of 3000 bytes make about 900 kB, which spreads the entries over many pages and
    // puts the first and last keys far apart.
    const std::string old_value(3000, 'o');
    {
        auto store = openStore(file);
        for (int n = 0; n < 300; ++n) ASSERT_TRUE(store->setText(key(n), old_value));
        ASSERT_TRUE(store->flush());
    }
    auto store = openStore(file);  // nothing read yet: every page comes from the disk
    ASSERT_TRUE(store->setText(key(0), "new"));
    {
        const engine::testing::DiskFaultScope failing(engine::testing::DiskFault::Failing);
        // The last key's page was never read, so this write has to read it, and fails.
        EXPECT_FALSE(store->setText(key(299), "new").ok);
    }
    // The disk works again by now, yet the flush must fail because a write of this batch was lost.
    // The first key's new value, which had been accepted, is rolled back with it.
    const engine::StoreResult flushed = store->flush();
    EXPECT_FALSE(flushed.ok);
    EXPECT_NE(flushed.error.find("none of them was stored"), std::string::npos) << flushed.error;
    EXPECT_FALSE(store->damaged()) << "an I/O error is no damage";
    EXPECT_EQ(store->getText(key(0), ""), old_value);
    // A second store on the same file shows what was really committed, apart from the first
    // connection's own view.
    EXPECT_EQ(openStore(file)->getText(key(0), ""), old_value);

    ASSERT_TRUE(store->setText(key(1), "later"));
    EXPECT_TRUE(store->flush().ok);
    EXPECT_EQ(openStore(file)->getText(key(1), ""), "later");
}

TEST(SqliteStore, TheStoreAndItsCopiesAreThePlayersAloneAndAFolderThatWasThereKeepsItsMode) {
    TempFolder folder;
    // This is mode 755. Opening a store must not tighten a folder that was already there, unlike
    // one it creates itself.
    const fs::perms folder_mode = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(folder.path(), folder_mode, fs::perm_options::replace);
    const fs::path file = folder.path() / "store.sqlite3";
    auto store = openStore(file);
    ASSERT_TRUE(store->setText("CLOUDID", "the key to the account"));
    ASSERT_TRUE(store->flush());
    const fs::path copy = folder.path() / "copy.sqlite3";
    ASSERT_TRUE(store->copyTo(copy));
    const fs::path restored = folder.path() / "restored.sqlite3";
    ASSERT_TRUE(engine::SqliteStore::copyFile(copy, restored));
    // The -wal file holds recent writes, so it needs the same owner-only mode. It is checked while
    // the store is open, because SQLite normally removes it when the last connection closes.
    for (const fs::path& made : {file, fs::path(file.string() + "-wal"), copy, restored}) {
        EXPECT_EQ(fs::status(made).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write)
            << made;
    }
    EXPECT_EQ(fs::status(folder.path()).permissions() & fs::perms::all, folder_mode);
}

TEST(SqliteStore, OpeningWhereNoFileCanBeIsReported) {
    TempFolder folder;
    // The path names an existing folder, which cannot be opened as a database file.
    const engine::SqliteStore::OpenResult opened = engine::SqliteStore::open(folder.path());
    EXPECT_FALSE(opened.store);
    EXPECT_FALSE(opened.error.empty());
}

TEST(MemoryStore, FailedWritesAndFlushesAreReportedAndCrashesDropUnflushedWrites) {
    engine::MemoryStore store;
    ASSERT_TRUE(store.setInt("a", 1));
    ASSERT_TRUE(store.flush());
    ASSERT_TRUE(store.setInt("a", 2));
    store.dropUnflushed();
    EXPECT_EQ(store.getInt("a", 0), 1);

    ASSERT_TRUE(store.setInt("b", 5));
    store.setWritesFail(true);
    EXPECT_FALSE(store.setInt("a", 3).ok);
    store.setWritesFail(false);
    EXPECT_EQ(store.getInt("a", 0), 1);
    EXPECT_FALSE(store.flush().ok);  // the failed write is not forgotten
    EXPECT_FALSE(store.has("b"));    // and its batch is not stored in part
    EXPECT_TRUE(store.flush().ok);

    store.failNextFlush();
    EXPECT_FALSE(store.flush().ok);
    // The two counted flushes are the one after the first write and the one that succeeded after
    // the failed batch.
    EXPECT_EQ(store.flushCount(), 2);  // neither failed flush committed anything
}

TEST(MemoryStore, AFailedReadMarksTheStoreDamagedAndItRefusesWritesFromThenOn) {
    engine::MemoryStore store;
    ASSERT_TRUE(store.setText("DATAKEY0", "kept"));
    ASSERT_TRUE(store.flush());
    store.setReadsFail(true);
    EXPECT_TRUE(store.readText("DATAKEY0").failed());
    // Reads work again from here, but one failed read is enough to keep the store marked. Writes
    // and flushes stay refused, while the old value can still be read.
    store.setReadsFail(false);
    EXPECT_TRUE(store.damaged());
    EXPECT_FALSE(store.setText("DATAKEY0", "over").ok);
    EXPECT_FALSE(store.flush().ok);
    EXPECT_EQ(store.getText("DATAKEY0", ""), "kept");
}

TEST(DataPaths, UserDataFollowsXdgDataHome) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied before the first setenv, which may invalidate the pointer that getenv returned.
    const std::string previous = saved ? saved : "";
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(engine::userDataDirectory(), fs::path("/srv/data/duskhelm2"));
    EXPECT_EQ(engine::SqliteStore::defaultPath().parent_path(), fs::path("/srv/data/duskhelm2"));
    // The XDG rules tell programs to ignore a relative path, so the folder is derived from HOME
    // instead.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(engine::userDataDirectory(), fs::path("/home/player/.local/share/duskhelm2"));
    setenv("HOME", home.c_str(), 1);
    // The old pointer is only tested for null here, to tell an unset variable from an empty one;
    // the text comes from the copy.
    if (saved) {
        setenv("XDG_DATA_HOME", previous.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace
