#include "engine/data/GameStore.h"

#include <chrono>
#include <ctime>
#include <system_error>

#include "engine/Log.h"
#include "engine/data/MemoryStore.h"
#include "engine/data/SqliteStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string utcText(std::chrono::system_clock::time_point when, const char* format) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[64];
    const std::size_t written = std::strftime(text, sizeof text, format, &parts);
    return std::string(text, written);
}

fs::path withSuffix(const fs::path& file, const std::string& suffix) { return fs::path(file.string() + suffix); }

// Renames the damaged file, and the write-ahead log that belongs to it, out
// of the way under a name no file has yet. The shared-memory index is only a
// cache of the log and is removed. Empty when the file could not be moved.
fs::path setAside(const fs::path& file, std::string& error_text) {
    const std::string stamp = utcText(std::chrono::system_clock::now(), "%Y%m%dT%H%M%SZ");
    fs::path kept = withSuffix(file, ".damaged-" + stamp);
    std::error_code error;
    for (int n = 2; fs::exists(kept, error) || fs::exists(withSuffix(kept, "-wal"), error); ++n) {
        kept = withSuffix(file, ".damaged-" + stamp + "-" + std::to_string(n));
    }
    fs::rename(file, kept, error);
    if (error) {
        error_text = "cannot set the damaged file aside: " + error.message();
        return {};
    }
    if (fs::exists(withSuffix(file, "-wal"), error)) fs::rename(withSuffix(file, "-wal"), withSuffix(kept, "-wal"), error);
    fs::remove(withSuffix(file, "-shm"), error);
    return kept;
}

GameStore inMemory(const fs::path& file, std::string reason) {
    StoreNotice notice;
    notice.kind = StoreNotice::Kind::FolderUnwritable;
    notice.file = file;
    notice.reason = std::move(reason);
    Log::write("store: no save can be kept: " + notice.reason);
    return {std::make_shared<MemoryStore>(), std::move(notice)};
}

std::string fileTime(const fs::path& file) {
    std::error_code error;
    const fs::file_time_type written = fs::last_write_time(file, error);
    if (error) return {};
    return utcText(std::chrono::file_clock::to_sys(written), "%Y-%m-%d %H:%M UTC");
}

// The damaged file is aside: the backup takes its place when it passes its
// check, otherwise a new file does.
GameStore recover(const fs::path& file, StoreNotice notice) {
    const fs::path backup = withSuffix(file, ".bak");
    std::error_code error;
    if (fs::exists(backup, error)) {
        const std::string backup_damage = SqliteStore::checkFile(backup);
        const std::string made = fileTime(backup);
        if (!backup_damage.empty()) {
            Log::write("store: the backup cannot be used: " + backup_damage);
        } else if (const StoreResult copied = SqliteStore::copyFile(backup, file); !copied) {
            Log::write("store: the backup could not be copied: " + copied.error);
        } else if (SqliteStore::OpenResult restored = SqliteStore::open(file, true); restored.store) {
            notice.kind = StoreNotice::Kind::RestoredFromBackup;
            notice.backup_time = made;
            Log::write("store: going on from the backup of " + made);
            return {std::shared_ptr<KeyValueStore>(std::move(restored.store)), std::move(notice)};
        } else {
            Log::write("store: the restored backup did not open: " + restored.error);
            fs::remove(file, error);
        }
    }
    SqliteStore::OpenResult fresh = SqliteStore::open(file);
    if (!fresh.store) return inMemory(file, fresh.error);
    notice.kind = StoreNotice::Kind::StartedNew;
    Log::write("store: starting with a new save file");
    return {std::shared_ptr<KeyValueStore>(std::move(fresh.store)), std::move(notice)};
}

}  // namespace

GameStore openGameStore(const fs::path& file) {
    SqliteStore::OpenResult opened = SqliteStore::open(file, true);
    if (opened.store) {
        // One backup per start, taken only from a store that has just passed its check.
        if (const StoreResult copied = opened.store->copyTo(withSuffix(file, ".bak")); !copied) {
            Log::write("store: the backup was not made: " + copied.error);
        }
        return {std::shared_ptr<KeyValueStore>(std::move(opened.store)), {}};
    }
    if (opened.problem != SqliteStore::Problem::Damaged) return inMemory(file, opened.error);

    Log::write("store: the save file is damaged: " + opened.error);
    StoreNotice notice;
    notice.file = file;
    notice.reason = opened.error;
    std::string aside_error;
    notice.kept_as = setAside(file, aside_error);
    // A damaged file that cannot be moved is left as it is, and nothing is written.
    if (notice.kept_as.empty()) return inMemory(file, aside_error);
    Log::write("store: the damaged file was kept as " + notice.kept_as.string());
    return recover(file, std::move(notice));
}

StartupMessage storeStartupMessage(const StoreNotice& notice) {
    const std::string kept = "nothing to do: the damaged file was kept, untouched, as " + notice.kept_as.string();
    switch (notice.kind) {
    case StoreNotice::Kind::None: return {};
    case StoreNotice::Kind::RestoredFromBackup:
        return {"the save file was damaged, so the game goes on from its backup of " + notice.backup_time,
                notice.file.string(), kept, notice.reason};
    case StoreNotice::Kind::StartedNew:
        return {"the save file was damaged and there is no usable backup, so the game starts with a new save file",
                notice.file.string(), kept, notice.reason};
    case StoreNotice::Kind::FolderUnwritable:
        return {"the save folder cannot be written, so nothing will be saved this time",
                notice.file.parent_path().string(),
                "make that folder writable, or set XDG_DATA_HOME to an absolute path", notice.reason};
    }
    return {};
}

}  // namespace engine
