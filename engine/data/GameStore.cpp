/*
 * Opens the save file at start-up and repairs what it can before the game uses it. openGameStore
 * runs the steps in order: open or recover the whole file, mend single slots from backups, then
 * take a new backup. Each step hands on a Step holding either the open store or the problem that
 * ended the work, and notes repairs in a shared StoreNotice. A step that stops leads to an
 * in-memory store, so the caller gets a store either way. The message functions turn the notice
 * into text for the player.
 */
#include "engine/data/GameStore.h"

#include <chrono>
#include <ctime>
#include <system_error>

#include "engine/Log.h"
#include "engine/data/MemoryStore.h"
#include "engine/data/SqliteStore.h"
#include "engine/data/StoreBackups.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using Problem = SqliteStore::Problem;

// UTC keeps the stamps in time order whatever the local zone. They count whole seconds, so two may
// be equal; freeKeptName deals with that.
std::string utcStamp() {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    return std::string(text, std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts));
}

// Appends to the full name instead of replacing the extension: "a.db" with "-wal" gives
// "a.db-wal", the name SQLite uses for the write-ahead log of "a.db".
fs::path withSuffix(const fs::path& file, const std::string& suffix) {
    return fs::path(file.string() + suffix);
}

bool present(const fs::path& file) {
    std::error_code error;
    return fs::exists(file, error);
}

bool hasBytes(const fs::path& file) {
    std::error_code error;
    // On failure file_size returns the largest value, which is above 0, so the error must be
    // tested as well; a missing file thus counts as having no bytes.
    return fs::file_size(file, error) > 0 && !error;
}

// A store file with nothing in it and nothing in its log either.
bool isEmptied(const fs::path& file) {
    // A missing file is not an emptied one, so a first start goes on to a normal open. Bytes in
    // the log rule it out too, as they may hold saves not yet written to the main file.
    return present(file) && !hasBytes(file) && !hasBytes(withSuffix(file, "-wal"));
}

// Tells whether an earlier recovery left a damaged copy beside the file, which shows that saves
// once existed even if no backup does. A folder that cannot be listed counts as holding none.
bool damagedCopyKept(const fs::path& file) {
    const std::string prefix = file.filename().string() + ".damaged-";
    std::error_code error;
    for (fs::directory_iterator it(file.parent_path(), error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().filename().string().starts_with(prefix)) return true;
    }
    return false;
}

// The outcome of one step of the start-up: a store, or why there is none now.
struct Step {
    // Null exactly when the start-up has to stop; `problem` and `error` matter only then.
    std::unique_ptr<SqliteStore> store;
    Problem problem = Problem::None;
    std::string error;
};

Step stopped(Problem problem, std::string error) { return {nullptr, problem, std::move(error)}; }
Step carryOn(std::unique_ptr<SqliteStore> store) { return {std::move(store), Problem::None, {}}; }

StoreNotice::Cause causeOf(Problem problem) {
    switch (problem) {
        case Problem::NoSpace:
            return StoreNotice::Cause::NoSpace;
        case Problem::Locked:
            return StoreNotice::Cause::Locked;
        case Problem::NoAccess:
            return StoreNotice::Cause::NoAccess;
        // Damaged can still arrive here, for instance when a backup just put in place does not
        // open. It has no cause of its own and is told to the player as a disk error.
        case Problem::None:
        case Problem::Damaged:
        case Problem::DiskError:
            break;
    }
    return StoreNotice::Cause::DiskError;
}

GameStore unreachable(const fs::path& file, Problem problem, std::string reason) {
    // Built afresh, so slots and names noted by earlier steps do not reach the caller, only the
    // file, the cause and the reason.
    StoreNotice notice;
    notice.kind = StoreNotice::Kind::Unreachable;
    notice.cause = causeOf(problem);
    notice.file = file;
    notice.reason = std::move(reason);
    Log::write("store: the saves cannot be reached now, nothing is saved and no file is touched: " +
               notice.reason);
    return {std::make_shared<MemoryStore>(), std::move(notice)};
}

fs::path freeKeptName(const fs::path& file) {
    const std::string stamp = utcStamp();
    fs::path kept = withSuffix(file, ".damaged-" + stamp);
    // The log's name must be free as well, because a rename silently replaces an existing file on
    // POSIX systems. A second copy within the same second gets "-2" at the end, the next one "-3".
    for (int n = 2; present(kept) || present(withSuffix(kept, "-wal")); ++n) {
        kept = withSuffix(file, ".damaged-" + stamp + "-" + std::to_string(n));
    }
    return kept;
}

// Moves the damaged file's write-ahead log to `kept`'s, so no other file ever
// reads it as its own; the shared-memory index is only a cache of the log.
bool moveLogAside(const fs::path& file, const fs::path& kept, std::error_code& error) {
    if (present(withSuffix(file, "-wal"))) {
        fs::rename(withSuffix(file, "-wal"), withSuffix(kept, "-wal"), error);
        if (error) return false;
    }
    // A failure here does not stop the move: SQLite can rebuild the index from the log.
    std::error_code ignored;
    fs::remove(withSuffix(file, "-shm"), ignored);
    return true;
}

// Undoes moveLogAside after a later step failed. The caller already has an error to report, so one
// from here is dropped, and the index is not brought back because it can be rebuilt.
void moveLogBack(const fs::path& file, const fs::path& kept) {
    std::error_code ignored;
    if (present(withSuffix(kept, "-wal")))
        fs::rename(withSuffix(kept, "-wal"), withSuffix(file, "-wal"), ignored);
}

// Keeps the damaged file as `<file>.damaged-<time>` and puts `replacement`
// (a whole copy) in its place. Where the file system allows a second name,
// the store's name never goes missing, even for a moment. Empty, with
// every file as it was, when that cannot be done.
fs::path replaceDamaged(const fs::path& file, const fs::path& replacement, std::error_code& error) {
    const fs::path kept = freeKeptName(file);
    if (!moveLogAside(file, kept, error)) return {};
    // The link gives the old data a second name, so the rename below can replace the store's name
    // in one step while `kept` still leads to the damaged file.
    fs::create_hard_link(file, kept, error);
    const bool linked = !error;
    if (!linked) {
        // The fallback without hard links leaves the store's name missing until the next rename.
        // If the program ends in between, openOrRecover finds the `.restored` copy on the next
        // start and finishes the work. A successful rename also clears the error left by the
        // failed link.
        fs::rename(file, kept, error);
        if (error) {
            moveLogBack(file, kept);
            return {};
        }
    }
    fs::rename(replacement, file, error);
    if (error) {
        std::error_code ignored;
        // With a link the old data is still under its first name, so dropping the second is
        // enough; otherwise the file has to be renamed back. The log follows last in both cases.
        if (linked) {
            fs::remove(kept, ignored);
        } else {
            fs::rename(kept, file, ignored);
        }
        moveLogBack(file, kept);
        return {};
    }
    return kept;
}

// Keeps the damaged file aside with nothing in its place.
fs::path setAside(const fs::path& file, std::error_code& error) {
    const fs::path kept = freeKeptName(file);
    if (!moveLogAside(file, kept, error)) return {};
    fs::rename(file, kept, error);
    if (error) {
        moveLogBack(file, kept);
        return {};
    }
    return kept;
}

// The damaged file goes aside; the newest backup that passes its check and
// opens takes its place, or else a new file does.
Step recoverFile(const fs::path& file, StoreBackups& backups, StoreNotice& notice) {
    // Index 0 is tried first, so the order of the backups decides which one wins.
    for (int i = 0; i < StoreBackups::kCount; ++i) {
        if (backups.usable(i) == nullptr) continue;
        // The copy is made under a separate name, so the store's own name never stands for a
        // half-written file, and the backup itself stays where it is.
        const fs::path restored = withSuffix(file, ".restored");
        if (const SqliteStore::FileResult copied = SqliteStore::copyFile(backups.path(i), restored);
            !copied) {
            // Only a damaged backup is a reason to try the next one. A full disk or a lock would
            // most likely stop that one too, so the work ends here with the damaged file still in
            // its place.
            if (copied.problem == Problem::Damaged) {
                Log::write("store: the backup " + backups.path(i).filename().string() +
                           " did not copy: " + copied.error);
                continue;
            }
            return stopped(copied.problem, copied.error);
        }
        std::error_code error;
        notice.kept_as = replaceDamaged(file, restored, error);
        if (notice.kept_as.empty()) {
            std::error_code ignored;
            // A `.restored` file left behind would be taken for an unfinished restore on a later
            // start that finds no store file. The separate error code keeps `error` intact for the
            // message below.
            fs::remove(restored, ignored);
            return stopped(SqliteStore::problemOfFileError(error),
                           "cannot set the damaged file aside: " + error.message());
        }
        Log::write("store: the damaged file was kept as " + notice.kept_as.string());
        SqliteStore::OpenResult opened = SqliteStore::open(file, true);
        if (!opened.store) return stopped(opened.problem, opened.error);
        // Set only once the file has opened; openGameStore reads `kind` to decide whether a new
        // backup is due.
        notice.kind = StoreNotice::Kind::RestoredFromBackup;
        notice.backup_time = backups.madeAt(i);
        Log::write("store: going on from the backup of " + notice.backup_time);
        return carryOn(std::move(opened.store));
    }
    std::error_code error;
    // Reached when no backup could be used. The damaged file must be out of the way before the
    // open below, which then starts a new store under the free name.
    notice.kept_as = setAside(file, error);
    if (notice.kept_as.empty()) {
        return stopped(SqliteStore::problemOfFileError(error),
                       "cannot set the damaged file aside: " + error.message());
    }
    Log::write("store: the damaged file was kept as " + notice.kept_as.string());
    SqliteStore::OpenResult fresh = SqliteStore::open(file);
    if (!fresh.store) return stopped(fresh.problem, fresh.error);
    notice.kind = StoreNotice::Kind::StartedNew;
    Log::write("store: starting with a new save file");
    return carryOn(std::move(fresh.store));
}

// Opens the file, or recovers it when it is damaged.
Step openOrRecover(const fs::path& file, StoreBackups& backups, StoreNotice& notice) {
    // A restore cut short between its two renames: its copy is whole, so it goes in place.
    if (const fs::path restored = withSuffix(file, ".restored"); !present(file) && present(restored)) {
        std::error_code error;
        // Has to come before the open further down, which would start a new store under the
        // missing name and leave the restored copy unused.
        fs::rename(restored, file, error);
        if (error)
            return stopped(SqliteStore::problemOfFileError(error),
                           "cannot finish a restore: " + error.message());
        Log::write("store: a restore cut short was finished");
    }
    // An emptied file would otherwise open as a new store, and its backups would follow it.
    if (isEmptied(file) && (backups.anyExists() || damagedCopyKept(file))) {
        notice.reason = "the save file is empty";
        Log::write("store: the save file is empty, though saves were kept before");
        return recoverFile(file, backups, notice);
    }
    SqliteStore::OpenResult opened = SqliteStore::open(file, true);
    if (opened.store) return carryOn(std::move(opened.store));
    // Only damage leads to recovery. A file that is locked or out of reach may be whole, so it
    // must not be moved aside.
    if (opened.problem != Problem::Damaged) return stopped(opened.problem, opened.error);
    notice.reason = opened.error;
    Log::write("store: the save file is damaged: " + opened.error);
    return recoverFile(file, backups, notice);
}

// Slots count from 0 in the code and from 1 for the player: slot 0 is "save slot 1".
std::string slotName(int slot) { return "save slot " + std::to_string(slot + 1); }

// Reads every slot; one that does not read is taken back from the newest
// backup whose copy of it reads. The verdicts afterwards, or why the store
// cannot be used now.
Step mendSlots(Step opened, const SlotCheck& slots, StoreBackups& backups, StoreNotice& notice,
               std::vector<SlotCheck::Verdict>& verdicts) {
    SqliteStore& store = *opened.store;
    verdicts.assign(static_cast<std::size_t>(slots.count), SlotCheck::Verdict::Empty);
    // All slots are read before any is mended, so that a disk failure shows up before anything is
    // written to the store.
    for (int slot = 0; slot < slots.count; ++slot)
        verdicts[static_cast<std::size_t>(slot)] = slots.read(store, slot);
    // The file passed its check a moment ago: a read that fails now is the disk's doing.
    if (store.damaged()) return stopped(Problem::DiskError, store.damage());
    for (int slot = 0; slot < slots.count; ++slot) {
        SlotCheck::Verdict& verdict = verdicts[static_cast<std::size_t>(slot)];
        if (verdict != SlotCheck::Verdict::Unreadable) continue;
        StoreNotice::Slot told{slot, false, {}};
        for (int i = 0; i < StoreBackups::kCount && !told.restored; ++i) {
            // The dereference of usable(i) below has no null test; it relies on a verdict of Reads
            // being given only for a backup that can be used.
            if (backups.verdict(i, slot) != SlotCheck::Verdict::Reads) continue;
            const std::string made = backups.madeAt(i);
            const std::string note = slotName(slot) + " did not read; replaced from the backup of " + made;
            if (SqliteStore::FileResult taken = store.replaceFrom(*backups.usable(i), slots.keys(slot), note);
                !taken) {
                // One failed replacement gives up the whole store: `opened` is destroyed on return
                // and the caller falls back to memory.
                return stopped(taken.problem, taken.error);
            }
            // `verdict` refers into `verdicts`, so this second reading is what the backup step
            // gets to see for the slot.
            verdict = slots.read(store, slot);
            told = {slot, true, made};
            Log::write("store: " + note);
        }
        if (!told.restored)
            Log::write("store: " + slotName(slot) +
                       " does not read and no backup holds it; it is left as it is");
        // Noted whether or not it was mended, as the player is told in both cases; slots that are
        // empty or read well never get here.
        notice.slots.push_back(told);
    }
    return opened;
}

}  // namespace

GameStore openGameStore(const fs::path& file, const SlotCheck& slots) {
    StoreBackups backups(file, slots);
    StoreNotice notice;
    notice.file = file;
    Step step = openOrRecover(file, backups, notice);
    if (!step.store) return unreachable(file, step.problem, step.error);
    std::vector<SlotCheck::Verdict> verdicts;
    // The open store moves through mendSlots and comes back in the new step, or is closed there if
    // mending fails.
    step = mendSlots(std::move(step), slots, backups, notice, verdicts);
    if (!step.store) return unreachable(file, step.problem, step.error);
    // A backup that has just taken the file's place is the newest copy already.
    if (notice.kind == StoreNotice::Kind::None) {
        // A failed backup counts as a failed start: the opened store is dropped and the game runs
        // in memory instead of saving without a fresh backup.
        if (SqliteStore::FileResult backed_up = backups.take(*step.store, verdicts); !backed_up) {
            return unreachable(file, backed_up.problem, "cannot make the backup: " + backed_up.error);
        }
    }
    return {std::shared_ptr<KeyValueStore>(std::move(step.store)), std::move(notice)};
}

// Builds the message for the file as a whole: what happened, where, what to do and the technical
// reason, in that order. An undisturbed start gives an empty message, even if slots were mended;
// storeSlotMessages reports those.
StartupMessage storeStartupMessage(const StoreNotice& notice) {
    const std::string kept =
        "nothing to do: the damaged file was kept, untouched, as " + notice.kept_as.string();
    const std::string left = ", and the save files were left as they are";
    switch (notice.kind) {
        case StoreNotice::Kind::None:
            return {};
        case StoreNotice::Kind::RestoredFromBackup:
            return {"the save file was damaged, so the game goes on from its backup of " + notice.backup_time,
                    notice.file.string(), kept, notice.reason};
        case StoreNotice::Kind::StartedNew:
            return {
                "the save file was damaged and there is no usable backup, so the game starts with a new save "
                "file",
                notice.file.string(), kept, notice.reason};
        // Only this kind goes on to the second switch, since `cause` is set for no other.
        case StoreNotice::Kind::Unreachable:
            break;
    }
    // Trouble with access or space names the folder, where the remedy lies; a lock or a disk error
    // names the save file itself.
    switch (notice.cause) {
        case StoreNotice::Cause::NoAccess:
            return {"the save folder cannot be written, so nothing will be saved this time",
                    notice.file.parent_path().string(),
                    "make that folder writable, or set XDG_DATA_HOME to an absolute path", notice.reason};
        case StoreNotice::Cause::NoSpace:
            return {"the disk holding the saves is full, so nothing will be saved this time" + left,
                    notice.file.parent_path().string(),
                    "free some space on that disk and start the game again", notice.reason};
        case StoreNotice::Cause::Locked:
            return {
                "the save file is in use by another copy of the game, so nothing will be saved this time" +
                    left,
                notice.file.string(), "close the other copy and start the game again", notice.reason};
        case StoreNotice::Cause::DiskError:
            return {
                "the save file cannot be read or written now (the disk reports an error), so nothing will be "
                "saved this time" +
                    left,
                notice.file.string(), "check that disk and start the game again", notice.reason};
    }
    return {};
}

// Gives one message per noted slot, in rising slot order, and an empty list when none needed
// mending. The list is also empty after a fall-back to memory, because that notice carries no
// slots.
std::vector<StartupMessage> storeSlotMessages(const StoreNotice& notice) {
    std::vector<StartupMessage> messages;
    for (const StoreNotice::Slot& slot : notice.slots) {
        if (slot.restored) {
            messages.push_back({slotName(slot.slot) +
                                    " could not be read, so it was taken back from the backup of " +
                                    slot.backup_time,
                                notice.file.string(),
                                "nothing to do: its unreadable values were kept aside in the save file",
                                {}});
        } else {
            messages.push_back(
                {slotName(slot.slot) +
                     " could not be read and no backup holds a readable copy, so it is left as it "
                     "is and nothing is saved over it",
                 notice.file.string(),
                 "delete it from the title screen to start it again",
                 {}});
        }
    }
    return messages;
}

}  // namespace engine
