/*
 * Keeps up to three rotating copies of the store beside it and tells how a save slot reads in
 * them. Entry 0 is the newest; usable() checks and opens an entry on first use, and verdict()
 * builds on it, caching its answer per slot in the same entry. take() skips an unchanged store,
 * picks a place through backupToLetGo(), copies to a temporary file, closes the opened backups and
 * then shifts the files by renaming. That closing also makes later questions look at the files
 * afresh, in their new places.
 */
#include "engine/data/StoreBackups.h"

#include <chrono>
#include <ctime>
#include <system_error>

#include "engine/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using Verdict = SlotCheck::Verdict;

std::string utcMinute(fs::file_time_type written) {
    const std::time_t seconds =
        std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
    // The text for a four-digit year is 20 characters, so it fits in 32 with its terminator.
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    return std::string(text, std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &parts));
}

// Removes the unplaced copy and says why it could not be placed.
SqliteStore::FileResult giveUp(const fs::path& copy, const std::error_code& why, const char* what) {
    // A separate code, so a failed removal does not replace the reason being reported.
    std::error_code ignored;
    fs::remove(copy, ignored);
    return {SqliteStore::problemOfFileError(why), what + why.message()};
}

}  // namespace

// Keeps a reference to `slots`, which must outlive this object.
StoreBackups::StoreBackups(const fs::path& store_file, const SlotCheck& slots)
    : slots_(slots), store_file_(store_file) {
    entries_[0].path = store_file.string() + ".bak";
    for (int i = 1; i < kCount; ++i) entries_[i].path = store_file.string() + ".bak." + std::to_string(i);
}

// A file whose state cannot be read counts as missing, since the error is dropped.
bool StoreBackups::exists(int index) const {
    std::error_code error;
    return fs::exists(entries_[index].path, error);
}

bool StoreBackups::anyExists() const {
    for (int i = 0; i < kCount; ++i) {
        if (exists(i)) return true;
    }
    return false;
}

const SqliteStore* StoreBackups::usable(int index) {
    Entry& entry = entries_[index];
    if (!entry.looked_at) {
        // Set before the checks, so a missing or failing backup is looked at once and then stays
        // null until closeAll().
        entry.looked_at = true;
        entry.verdicts.assign(static_cast<std::size_t>(slots_.count), std::nullopt);
        if (!exists(index)) return nullptr;
        if (const SqliteStore::FileResult checked = SqliteStore::check(entry.path); !checked) {
            Log::write("store: the backup " + entry.path.filename().string() +
                       " cannot be used: " + checked.error);
        } else if (SqliteStore::OpenResult opened = SqliteStore::openToRead(entry.path); !opened.store) {
            Log::write("store: the backup " + entry.path.filename().string() +
                       " does not open: " + opened.error);
        } else {
            entry.store = std::move(opened.store);
        }
    }
    return entry.store.get();
}

// Renaming leaves the write time alone, so the time stays with a copy as it moves down the places.
// Empty when it cannot be read.
std::string StoreBackups::madeAt(int index) const {
    std::error_code error;
    const fs::file_time_type written = fs::last_write_time(entries_[index].path, error);
    return error ? std::string() : utcMinute(written);
}

Verdict StoreBackups::verdict(int index, int slot) {
    const SqliteStore* backup = usable(index);
    if (backup == nullptr || slot < 0 || slot >= slots_.count) return Verdict::Empty;
    std::optional<Verdict>& known = entries_[index].verdicts[static_cast<std::size_t>(slot)];
    if (!known) known = slots_.read(*backup, slot);
    return *known;
}

// True when the backup holds a slot that reads there and nowhere else: not in
// the store, not in another backup.
bool StoreBackups::holdsSlotNoOtherHolds(int index, const std::vector<Verdict>& store_slots) {
    // `store_slots` needs an entry for every slot. If slot 1 fails in the store but reads in both
    // .bak.1 and .bak.2, neither is its only holder; if just .bak.2 reads it, that one must stay.
    for (int slot = 0; slot < slots_.count; ++slot) {
        if (store_slots[static_cast<std::size_t>(slot)] == Verdict::Reads) continue;
        if (verdict(index, slot) != Verdict::Reads) continue;
        bool elsewhere = false;
        for (int other = 0; other < kCount && !elsewhere; ++other) {
            elsewhere = other != index && verdict(other, slot) == Verdict::Reads;
        }
        if (!elsewhere) return true;
    }
    return false;
}

// The place the new backup frees: a missing one first, then the oldest that
// holds nothing only it holds. `.bak` goes only when nothing of it can be
// read. -1 when every place must stay.
int StoreBackups::backupToLetGo(const std::vector<Verdict>& store_slots) {
    for (int i = 0; i < kCount; ++i) {
        if (!exists(i)) return i;
    }
    for (int i = kCount - 1; i >= 1; --i) {
        if (!holdsSlotNoOtherHolds(i, store_slots)) return i;
    }
    return usable(0) == nullptr ? 0 : -1;
}

bool StoreBackups::sameAsNewest(const SqliteStore& store) {
    const SqliteStore* newest = usable(0);
    if (newest == nullptr) return false;
    const std::optional<std::uint64_t> held = newest->fingerprint();
    // A fingerprint that cannot be taken on either side counts as a difference, so a backup is
    // then attempted.
    return held && held == store.fingerprint();
}

void StoreBackups::closeAll() {
    for (Entry& entry : entries_) {
        entry.store.reset();
        entry.looked_at = false;
    }
}

SqliteStore::FileResult StoreBackups::take(const SqliteStore& store,
                                           const std::vector<Verdict>& store_slots) {
    if (sameAsNewest(store)) {
        Log::write("store: nothing changed since the last backup, so none is made");
        return {};
    }
    const int let_go = backupToLetGo(store_slots);
    // Keeping the older copies is reported as success, not as a failure.
    if (let_go < 0) {
        Log::write("store: no backup this time: each older one holds a slot that reads nowhere else");
        return {};
    }
    const fs::path fresh = store_file_.string() + ".bak.new";
    // Copied while the old places are untouched, so a full disk ends the work here with nothing
    // moved.
    if (SqliteStore::FileResult copied = store.copyTo(fresh); !copied) return copied;
    closeAll();
    std::error_code error;
    // Works from the freed place towards the newest, so a rename lands on a place already given
    // up. With let_go 2, .bak.1 becomes .bak.2 and .bak becomes .bak.1; with 0 nothing shifts and
    // the fresh copy takes .bak.
    for (int i = let_go; i > 0; --i) {
        if (!exists(i - 1)) continue;
        fs::rename(entries_[i - 1].path, entries_[i].path, error);
        if (error) return giveUp(fresh, error, "cannot move the backups on: ");
    }
    fs::rename(fresh, entries_[0].path, error);
    if (error) return giveUp(fresh, error, "cannot put the backup in place: ");
    return {};
}

}  // namespace engine
