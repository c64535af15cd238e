#include "engine/data/GameStore.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/data/SqliteStore.h"
#include "engine/testing/TempFolder.h"

namespace {

namespace fs = std::filesystem;

class GameStoreTest : public ::testing::Test {
protected:
    GameStoreTest() : temp_("dh-gamestore"), folder_(temp_.path()), file_(folder_ / "store.sqlite3") {}
    static void write(const fs::path& file, const std::string& bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    static std::string read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::set<std::string> names() const {
        std::set<std::string> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_))
            found.insert(entry.path().filename().string());
        return found;
    }

    engine::testing::TempFolder temp_;
    fs::path folder_;
    fs::path file_;
};

TEST_F(GameStoreTest, ADamagedBackupIsNotUsedAndTheGameStartsWithANewStore) {
    {
        engine::GameStore first = engine::openGameStore(file_);
        ASSERT_TRUE(first.store->setText("DATAKEY0", "old"));
        ASSERT_TRUE(first.store->flush());
    }
    write(file_, "not a database");
    write(file_.string() + ".bak", "not a database either");
    engine::GameStore opened = engine::openGameStore(file_);
    EXPECT_EQ(opened.notice.kind, engine::StoreNotice::Kind::StartedNew);
    EXPECT_FALSE(opened.store->has("DATAKEY0"));
    EXPECT_TRUE(opened.store->setText("DATAKEY0", "new").ok);
    EXPECT_TRUE(opened.store->flush().ok);
    EXPECT_EQ(read(file_.string() + ".bak"), "not a database either");  // a recovering start makes no backup
}

TEST_F(GameStoreTest, TheWriteAheadLogGoesAsideWithItsFileAndEveryDamageGetsItsOwnName) {
    for (int round = 0; round < 2; ++round) {
        write(file_, "garbage " + std::to_string(round));
        write(file_.string() + "-wal", "log " + std::to_string(round));
        write(file_.string() + "-shm", "index");
        engine::GameStore opened = engine::openGameStore(file_);
        ASSERT_EQ(opened.notice.kind, engine::StoreNotice::Kind::StartedNew) << opened.notice.reason;
        EXPECT_EQ(read(opened.notice.kept_as), "garbage " + std::to_string(round));
        EXPECT_EQ(read(opened.notice.kept_as.string() + "-wal"), "log " + std::to_string(round));
        const std::string line = engine::formatStartupMessage(engine::storeStartupMessage(opened.notice));
        EXPECT_TRUE(line.starts_with("duskhelm2: the save file was damaged and there is no usable backup")) << line;
        EXPECT_NE(line.find(file_.string() + "; "), std::string::npos) << line;
        EXPECT_NE(line.find(opened.notice.kept_as.string()), std::string::npos) << line;
    }
    std::size_t kept = 0;
    for (const std::string& name : names()) kept += name.starts_with("store.sqlite3.damaged-") && !name.ends_with("-wal");
    EXPECT_EQ(kept, 2u);
}

TEST_F(GameStoreTest, ALogStillHoldingCommitsIsKeptByteForByteWithItsDamagedFile) {
    {
        engine::GameStore first = engine::openGameStore(file_);
        for (int k = 0; k < 20; ++k) ASSERT_TRUE(first.store->setText("K" + std::to_string(k), std::string(3000, 'v')));
        ASSERT_TRUE(first.store->flush());
    }
    { engine::GameStore second = engine::openGameStore(file_); }  // its backup holds the K keys
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        engine::SqliteStore::OpenResult opened = engine::SqliteStore::open(file_);
        const bool ok = opened.store && opened.store->setText("DATAKEY0", "in the log") && opened.store->flush();
        _exit(ok ? 0 : 1);  // dies without closing: the commit stays in the log
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string log = read(file_.string() + "-wal");
    ASSERT_FALSE(log.empty());
    std::string bytes = read(file_);
    bytes.replace(4096, 4096, std::string(4096, 'Z'));
    write(file_, bytes);

    engine::GameStore opened = engine::openGameStore(file_);
    ASSERT_EQ(opened.notice.kind, engine::StoreNotice::Kind::RestoredFromBackup) << opened.notice.reason;
    EXPECT_EQ(read(opened.notice.kept_as), bytes);
    EXPECT_EQ(read(opened.notice.kept_as.string() + "-wal"), log);
    EXPECT_FALSE(opened.store->has("DATAKEY0"));  // the backup predates that commit
    EXPECT_TRUE(opened.store->has("K19"));
}

TEST_F(GameStoreTest, TheBackupIsAWholeSingleFileCopyOfTheLastCommit) {
    {
        engine::GameStore first = engine::openGameStore(file_);
        ASSERT_TRUE(first.store->setText("DATAKEY0", "saved"));
        ASSERT_TRUE(first.store->flush());
    }
    engine::GameStore second = engine::openGameStore(file_);
    ASSERT_TRUE(second.store->setText("DATAKEY0", "after the backup"));
    ASSERT_TRUE(second.store->flush());
    const fs::path backup = file_.string() + ".bak";
    EXPECT_FALSE(names().contains("store.sqlite3.bak-wal"));
    engine::SqliteStore::OpenResult copy = engine::SqliteStore::open(backup);
    ASSERT_TRUE(copy.store) << copy.error;
    EXPECT_EQ(copy.store->getText("DATAKEY0", ""), "saved");
}

}  // namespace
