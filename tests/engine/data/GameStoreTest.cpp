/*
 * Drives openGameStore through files in a temporary folder: damaged files, rotated backups,
 * unreadable save slots and simulated disk faults. The usual path is to run one or more starts
 * that store values and close, spoil a file, open again, and compare the notice, the stored values
 * and the files left behind. The notice says what happened to the file as a whole and, separately,
 * to slots. Stores are closed before their files are overwritten, which is why tests open them in
 * inner blocks. Backups are made on opening, so the number of starts decides which backup holds
 * what.
 */
#include "engine/data/GameStore.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <vector>

#include "engine/data/SqliteStore.h"
#include "engine/testing/DiskFaults.h"
#include "engine/testing/TempFolder.h"

namespace {

namespace fs = std::filesystem;

using engine::testing::DiskFault;
using Verdict = engine::SlotCheck::Verdict;

std::string slotKey(int slot) { return "SLOT" + std::to_string(slot); }

// Slots as these tests keep them: slot n is the one key "SLOTn", and the
// value "unreadable" does not read.
engine::SlotCheck testSlots() {
    engine::SlotCheck check;
    check.count = 3;
    check.keys = [](int slot) { return std::vector<std::string>{slotKey(slot)}; };
    check.read = [](const engine::KeyValueStore& store, int slot) {
        const engine::StoreRead read = store.readText(slotKey(slot));
        // The failed read is asked about first, so that a store that cannot be read is not taken
        // for an empty slot.
        if (read.failed()) return Verdict::Unreadable;
        if (!read.found()) return Verdict::Empty;
        return read.text == "unreadable" ? Verdict::Unreadable : Verdict::Reads;
    };
    return check;
}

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
    // One start of the game that stores `values` (an empty text removes the key) and ends.
    void start(const std::map<std::string, std::string>& values = {}) {
        // The store is closed when `opened` leaves scope, so the next start finds a finished file.
        // A backup, if one is due, is made by this open and so does not include `values`. An
        // ASSERT here ends this helper, not the test that called it.
        engine::GameStore opened = engine::openGameStore(file_, testSlots());
        ASSERT_EQ(opened.notice.kind, engine::StoreNotice::Kind::None) << opened.notice.reason;
        for (const auto& [key, value] : values) {
            ASSERT_TRUE(value.empty() ? opened.store->remove(key) : opened.store->setText(key, value));
        }
        ASSERT_TRUE(opened.store->flush());
    }
    // What a backup (0 is .bak) holds under `key`; "-" when there is no such backup.
    std::string backupText(int index, const std::string& key) const {
        const fs::path backup = file_.string() + (index == 0 ? ".bak" : ".bak." + std::to_string(index));
        if (!fs::exists(backup)) return "-";
        // Goes through SqliteStore and not openGameStore, so looking at a backup is no start and
        // does not shift the backups.
        engine::SqliteStore::OpenResult opened = engine::SqliteStore::openToRead(backup);
        return opened.store ? opened.store->getText(key, "") : "unopenable";
    }
    std::set<std::string> names() const {
        std::set<std::string> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_))
            found.insert(entry.path().filename().string());
        return found;
    }

    // Declaration order matters: file_ is built from folder_, and folder_ from temp_, and members
    // are initialised in this order.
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
    // Both rounds can fall within the same second, and the second damage must still get a name of
    // its own.
    for (int round = 0; round < 2; ++round) {
        write(file_, "garbage " + std::to_string(round));
        write(file_.string() + "-wal", "log " + std::to_string(round));
        write(file_.string() + "-shm", "index");
        engine::GameStore opened = engine::openGameStore(file_);
        ASSERT_EQ(opened.notice.kind, engine::StoreNotice::Kind::StartedNew) << opened.notice.reason;
        EXPECT_EQ(read(opened.notice.kept_as), "garbage " + std::to_string(round));
        EXPECT_EQ(read(opened.notice.kept_as.string() + "-wal"), "log " + std::to_string(round));
        const std::string line = engine::formatStartupMessage(engine::storeStartupMessage(opened.notice));
        EXPECT_TRUE(line.starts_with("duskhelm2: the save file was damaged and there is no usable backup"))
            << line;
        EXPECT_NE(line.find(file_.string() + "; "), std::string::npos) << line;
        EXPECT_NE(line.find(opened.notice.kept_as.string()), std::string::npos) << line;
    }
    std::size_t kept = 0;
    // Counts the damaged database files alone: the two logs end in -wal and are left out. An index
    // file kept under a damaged name would also be counted and make the total 4.
    for (const std::string& name : names())
        kept += name.starts_with("store.sqlite3.damaged-") && !name.ends_with("-wal");
    EXPECT_EQ(kept, 2u);
}

TEST_F(GameStoreTest, ALogStillHoldingCommitsIsKeptByteForByteWithItsDamagedFile) {
    {
        engine::GameStore first = engine::openGameStore(file_);
        // Twenty values of 3000 bytes give about 60000 bytes, so the range overwritten further
        // down lies well inside the file.
        for (int k = 0; k < 20; ++k)
            ASSERT_TRUE(first.store->setText("K" + std::to_string(k), std::string(3000, 'v')));
        ASSERT_TRUE(first.store->flush());
    }
    { engine::GameStore second = engine::openGameStore(file_); }  // its backup holds the K keys
    // A child process leaves a log with commits in it. Closing the last connection normally makes
    // SQLite move the log into the file and delete it, so an ordinary close would not do.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        engine::SqliteStore::OpenResult opened = engine::SqliteStore::open(file_);
        // A failed EXPECT in the child would not reach the parent, so the result travels in the
        // exit code.
        const bool ok =
            opened.store && opened.store->setText("DATAKEY0", "in the log") && opened.store->flush();
        _exit(ok ? 0 : 1);  // dies without closing: the commit stays in the log
    }
    int status = 0;
    // Waits for the child to end, so that it no longer holds the file or adds to the log when both
    // are read.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Read before the next open, which moves these files; the copy kept aside is compared with it.
    const std::string log = read(file_.string() + "-wal");
    ASSERT_FALSE(log.empty());
    std::string bytes = read(file_);
    // Overwrites bytes 4096 to 8191 and leaves the first 4096 as they were, so the file still
    // begins like a database and the damage has to be found further in.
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
    // This open makes the backup of what the first start stored, before the value below replaces
    // it.
    engine::GameStore second = engine::openGameStore(file_);
    ASSERT_TRUE(second.store->setText("DATAKEY0", "after the backup"));
    ASSERT_TRUE(second.store->flush());
    const fs::path backup = file_.string() + ".bak";
    EXPECT_FALSE(names().contains("store.sqlite3.bak-wal"));
    engine::SqliteStore::OpenResult copy = engine::SqliteStore::open(backup);
    ASSERT_TRUE(copy.store) << copy.error;
    EXPECT_EQ(copy.store->getText("DATAKEY0", ""), "saved");
}

TEST_F(GameStoreTest, EachStartKeepsTheLastThreeBackupsAndAnUnchangedStartMakesNone) {
    engine::testing::setDiskFault(DiskFault::None);
    for (int n = 1; n <= 4; ++n) start({{slotKey(0), "start " + std::to_string(n)}});
    // The fourth start's backup holds what the third stored, and so on back.
    EXPECT_EQ(backupText(0, slotKey(0)), "start 3");
    EXPECT_EQ(backupText(1, slotKey(0)), "start 2");
    EXPECT_EQ(backupText(2, slotKey(0)), "start 1");
    // Nothing is stored in this start, but the fourth start's change has no backup yet, so the
    // backups move to 4, 3, 2.
    start();
    EXPECT_EQ(backupText(0, slotKey(0)), "start 4");
    EXPECT_EQ(backupText(2, slotKey(0)), "start 2");
    start();  // nothing stored since the last backup: the older ones stay
    EXPECT_EQ(backupText(0, slotKey(0)), "start 4");
    EXPECT_EQ(backupText(2, slotKey(0)), "start 2");
    for (const std::string& name : names()) {
        EXPECT_FALSE(name.ends_with(".new") || name.ends_with(".tmp")) << name;
        // The mask keeps the permission bits alone, so the expected mode is 0600 for the store and
        // its backups.
        const fs::perms mode = fs::status(folder_ / name).permissions() & fs::perms::all;
        EXPECT_EQ(mode, fs::perms::owner_read | fs::perms::owner_write) << name;
    }
}

TEST_F(GameStoreTest, ABackupHoldingTheOnlyReadableCopyOfASlotIsNeverLetGo) {
    engine::testing::setDiskFault(DiskFault::None);
    start({{slotKey(0), "a0"}, {slotKey(1), "kept"}, {slotKey(2), "c0"}});
    start({{slotKey(1), ""}});  // slot 1 goes from the store; .bak holds it
    // Plain rotation would carry the copy of slot 1 to .bak.1 at n = 1, to .bak.2 at n = 2 and
    // drop it at n = 3. From there on it has to stay while the newer backups keep moving.
    for (int n = 1; n <= 6; ++n) {
        start({{slotKey(0), "a" + std::to_string(n)}});
        std::size_t holding = 0;
        for (int i = 0; i < 3; ++i) holding += backupText(i, slotKey(1)) == "kept";
        EXPECT_EQ(holding, 1u) << "start " << n;
        EXPECT_EQ(backupText(0, slotKey(0)), "a" + std::to_string(n - 1))
            << "the newest backup is this start's";
    }
}

TEST_F(GameStoreTest, ASlotThatDoesNotReadComesBackFromTheNewestBackupWhoseCopyReads) {
    engine::testing::setDiskFault(DiskFault::None);
    start({{slotKey(0), "zero"}, {slotKey(1), "first"}});
    start({{slotKey(1), "second"}});
    start();  // .bak holds "second", .bak.1 "first"
    {
        // The newest backup's copy is damaged too.
        engine::SqliteStore::OpenResult bak = engine::SqliteStore::open(file_.string() + ".bak");
        // Written through SqliteStore directly, since a start would first move the backups along
        // and put this damage in the wrong place.
        ASSERT_TRUE(bak.store && bak.store->setText(slotKey(1), "unreadable") && bak.store->flush());
        engine::SqliteStore::OpenResult store = engine::SqliteStore::open(file_);
        ASSERT_TRUE(store.store && store.store->setText(slotKey(1), "unreadable") && store.store->flush());
    }
    // Taken before the next open, which may rename or replace the backups. The text must match the
    // form used in the notice, which is in UTC and ends at minutes.
    const std::string older_time = [&] {
        const auto written = fs::last_write_time(file_.string() + ".bak.1");
        const std::time_t seconds =
            std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
        char text[32];
        std::tm parts{};
        gmtime_r(&seconds, &parts);
        return std::string(text, std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &parts));
    }();

    engine::GameStore opened = engine::openGameStore(file_, testSlots());
    EXPECT_EQ(opened.notice.kind, engine::StoreNotice::Kind::None);
    ASSERT_EQ(opened.notice.slots.size(), 1u);
    // Slots count from 0 here but from 1 in the texts for the player, so slot 1 is called save
    // slot 2 below.
    EXPECT_EQ(opened.notice.slots[0].slot, 1);
    EXPECT_TRUE(opened.notice.slots[0].restored);
    EXPECT_EQ(opened.notice.slots[0].backup_time, older_time);
    EXPECT_EQ(opened.store->getText(slotKey(1), ""), "first");
    EXPECT_EQ(opened.store->getText(slotKey(0), ""), "zero");
    // keptAside is reached through SqliteStore, so the store has to be cast; a null result would
    // mean a store of another type was handed out.
    const auto* sqlite = dynamic_cast<engine::SqliteStore*>(opened.store.get());
    ASSERT_NE(sqlite, nullptr);
    const std::vector<std::string> kept = sqlite->keptAside();
    // The restore does not throw the unreadable value away: it stays in the store's kept-aside
    // list with its key and the reason.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(kept[0].starts_with("SLOT1: unreadable (save slot 2 did not read")) << kept[0];
    const std::vector<std::string> messages = [&] {
        std::vector<std::string> lines;
        for (const engine::StartupMessage& m : engine::storeSlotMessages(opened.notice))
            lines.push_back(engine::formatStartupMessage(m));
        return lines;
    }();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(
        messages[0].starts_with("duskhelm2: save slot 2 could not be read, so it was taken back from the "
                                "backup of " +
                                older_time))
        << messages[0];
}

TEST_F(GameStoreTest, ASlotNoCopyOfWhichReadsIsLeftAsItIsStartAfterStart) {
    engine::testing::setDiskFault(DiskFault::None);
    start({{slotKey(0), "zero"}, {slotKey(2), "unreadable"}});
    // Four rounds are more than the three backups kept, so the outcome must not depend on an older
    // backup still being there.
    for (int round = 0; round < 4; ++round) {
        engine::GameStore opened = engine::openGameStore(file_, testSlots());
        ASSERT_EQ(opened.notice.slots.size(), 1u);
        EXPECT_EQ(opened.notice.slots[0].slot, 2);
        EXPECT_FALSE(opened.notice.slots[0].restored);
        EXPECT_EQ(opened.store->getText(slotKey(2), ""), "unreadable");
        EXPECT_TRUE(dynamic_cast<engine::SqliteStore&>(*opened.store).keptAside().empty());
        ASSERT_TRUE(opened.store->setText(slotKey(0), "zero " + std::to_string(round)) &&
                    opened.store->flush());
    }
}

struct FaultCase {
    // Becomes the end of the test's name, so it has to be made of letters, digits or underscores.
    const char* name;
    DiskFault fault;
    engine::StoreNotice::Cause cause;
    const char* line;  // how the start-up line on stderr begins
};

class DiskFaultAtStartUp : public GameStoreTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(DiskFaultAtStartUp, IsNoDamageTheGameRunsWithoutSavingAndEveryFileStaysAsItWas) {
    const FaultCase c = GetParam();
    engine::testing::setDiskFault(DiskFault::None);
    start({{slotKey(1), "hero"}});
    start();  // the backup holds the hero too
    std::map<std::string, std::string> before;
    for (const std::string& name : names()) before[name] = read(folder_ / name);

    {
        // The fault lasts as long as this block; the open at the end runs without it.
        const engine::testing::DiskFaultScope fault(c.fault);
        engine::GameStore opened = engine::openGameStore(file_, testSlots());
        EXPECT_EQ(opened.notice.kind, engine::StoreNotice::Kind::Unreachable);
        EXPECT_EQ(opened.notice.cause, c.cause) << opened.notice.reason;
        // A working store is still returned, but it starts empty, so the saved hero does not show
        // up in it.
        EXPECT_FALSE(opened.store->has(slotKey(1)));
        EXPECT_EQ(dynamic_cast<engine::SqliteStore*>(opened.store.get()), nullptr) << "a store in memory";
        const std::string line = engine::formatStartupMessage(engine::storeStartupMessage(opened.notice));
        EXPECT_TRUE(line.starts_with(std::string("duskhelm2: ") + c.line)) << line;
    }
    // SQLite's own log and index files may come and go; nothing else does.
    for (const std::string& name : names()) {
        if (name.ends_with("-wal") || name.ends_with("-shm")) continue;
        ASSERT_TRUE(before.contains(name)) << name << " is new";
        EXPECT_EQ(read(folder_ / name), before[name]) << name << " changed";
    }
    engine::GameStore later = engine::openGameStore(file_, testSlots());
    EXPECT_EQ(later.notice.kind, engine::StoreNotice::Kind::None);
    EXPECT_EQ(later.store->getText(slotKey(1), ""), "hero");
}

// The last argument names the cases, so a failing test ends in /AFullDisk, for example, instead of
// /0.
INSTANTIATE_TEST_SUITE_P(
    Faults, DiskFaultAtStartUp,
    ::testing::Values(FaultCase{"AFullDisk", DiskFault::Full, engine::StoreNotice::Cause::NoSpace,
                                "the disk holding the saves is full"},
                      FaultCase{"AFailingDisk", DiskFault::Failing, engine::StoreNotice::Cause::DiskError,
                                "the save file cannot be read or written now"},
                      FaultCase{"ALock", DiskFault::Locked, engine::StoreNotice::Cause::Locked,
                                "the save file is in use by another copy of the game"},
                      FaultCase{"NoAccess", DiskFault::NoAccess, engine::StoreNotice::Cause::NoAccess,
                                "the save folder cannot be written"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST_F(GameStoreTest, ADamagedFileOnAFullDiskStaysInPlaceUntilItsBackupCanBeCopied) {
    engine::testing::setDiskFault(DiskFault::None);
    start({{slotKey(0), "hero"}});
    start();
    write(file_, "not a database");
    const std::string backup = read(file_.string() + ".bak");
    {
        // A restore needs room for a copy of the backup. If the damaged file were moved aside
        // before that copy succeeded, the folder would be left without a save file, so the full
        // disk is reported and nothing moves.
        const engine::testing::DiskFaultScope full(DiskFault::Full);
        engine::GameStore opened = engine::openGameStore(file_, testSlots());
        EXPECT_EQ(opened.notice.kind, engine::StoreNotice::Kind::Unreachable);
        EXPECT_EQ(opened.notice.cause, engine::StoreNotice::Cause::NoSpace) << opened.notice.reason;
    }
    EXPECT_EQ(read(file_), "not a database");
    EXPECT_EQ(read(file_.string() + ".bak"), backup);
    // Comparing the whole set also rules out a half-written copy or a file left under a damaged
    // name.
    EXPECT_EQ(names(), (std::set<std::string>{"store.sqlite3", "store.sqlite3.bak", "store.sqlite3.bak.1"}));

    engine::GameStore opened = engine::openGameStore(file_, testSlots());
    EXPECT_EQ(opened.notice.kind, engine::StoreNotice::Kind::RestoredFromBackup);
    EXPECT_EQ(read(opened.notice.kept_as), "not a database");
    EXPECT_EQ(opened.store->getText(slotKey(0), ""), "hero");
}

TEST_F(GameStoreTest, ARestoreCutShortBetweenItsRenamesIsFinishedByTheNextStart) {
    start({{slotKey(0), "hero"}});
    start();
    // As a restore leaves things when it stops after the damaged file went aside.
    ASSERT_TRUE(engine::SqliteStore::copyFile(file_.string() + ".bak", file_.string() + ".restored"));
    // The finished copy waits under .restored while the save file's own name is free, so the next
    // start has one rename left to do.
    fs::rename(file_, file_.string() + ".damaged-20260101T000000Z");
    engine::GameStore opened = engine::openGameStore(file_, testSlots());
    EXPECT_EQ(opened.notice.kind, engine::StoreNotice::Kind::None);
    EXPECT_EQ(opened.store->getText(slotKey(0), ""), "hero");
    EXPECT_FALSE(names().contains("store.sqlite3.restored"));
}

struct EmptiedCase {
    const char* name;
    bool backup;
    bool damaged_copy;
    engine::StoreNotice::Kind kind;
};

class EmptiedFile : public GameStoreTest, public ::testing::WithParamInterface<EmptiedCase> {};

TEST_P(EmptiedFile, IsDamageWhenSavesWereKeptBeforeAndANewStoreOtherwise) {
    const EmptiedCase c = GetParam();
    engine::testing::setDiskFault(DiskFault::None);
    start({{slotKey(0), "hero"}});
    start();
    if (!c.backup) {
        for (const char* suffix : {".bak", ".bak.1"}) fs::remove(file_.string() + suffix);
    }
    if (c.damaged_copy) write(file_.string() + ".damaged-20260101T000000Z", "an older damage");
    // SQLite takes a file of zero bytes for a new, empty database, so the file alone does not show
    // a loss. A backup or a damaged copy beside it is what tells a lost save from a first start.
    write(file_, "");

    engine::GameStore opened = engine::openGameStore(file_, testSlots());
    EXPECT_EQ(opened.notice.kind, c.kind) << opened.notice.reason;
    if (c.kind != engine::StoreNotice::Kind::None) {
        EXPECT_EQ(read(opened.notice.kept_as), "");
        EXPECT_EQ(opened.notice.reason, "the save file is empty");
    }
    // The hero comes back from the backup alone; a damaged copy points to an earlier save but
    // gives no values.
    EXPECT_EQ(opened.store->getText(slotKey(0), ""), c.backup ? "hero" : "");
}

INSTANTIATE_TEST_SUITE_P(
    Files, EmptiedFile,
    ::testing::Values(EmptiedCase{"WithABackup", true, false, engine::StoreNotice::Kind::RestoredFromBackup},
                      EmptiedCase{"WithADamagedCopyKept", false, true, engine::StoreNotice::Kind::StartedNew},
                      EmptiedCase{"WithNothingKeptBefore", false, false, engine::StoreNotice::Kind::None}),
    [](const ::testing::TestParamInfo<EmptiedCase>& info) { return std::string(info.param.name); });

}  // namespace
