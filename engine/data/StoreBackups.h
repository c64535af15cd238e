#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/GameStore.h"
#include "engine/data/SqliteStore.h"

namespace engine {

// The store's backups, newest first: `<file>.bak`, `.bak.1` and `.bak.2`. Each
// is checked and opened to read the first time the start-up asks about it, so
// a start that needs none of them reads none. Owned by the start-up.
class StoreBackups {
public:
    static constexpr int kCount = 3;

    StoreBackups(const std::filesystem::path& store_file, const SlotCheck& slots);

    const std::filesystem::path& path(int index) const { return entries_[index].path; }
    bool exists(int index) const;
    bool anyExists() const;
    // The backup opened to read, when it passes its check and opens; else null.
    const SqliteStore* usable(int index);
    // When the backup was made, "2026-01-05 14:30 UTC".
    std::string madeAt(int index) const;
    // How the backup's copy of `slot` reads; Empty for a backup that cannot be used.
    SlotCheck::Verdict verdict(int index, int slot);

    // Makes this start's backup of `store`, whose slots read as `store_slots`
    // (see openGameStore for which backup goes). A failure leaves every
    // backup as it was.
    SqliteStore::FileResult take(const SqliteStore& store,
                                 const std::vector<SlotCheck::Verdict>& store_slots);

private:
    struct Entry {
        std::filesystem::path path;
        bool looked_at = false;
        std::unique_ptr<SqliteStore> store;
        std::vector<std::optional<SlotCheck::Verdict>> verdicts;
    };
    bool holdsSlotNoOtherHolds(int index, const std::vector<SlotCheck::Verdict>& store_slots);
    int backupToLetGo(const std::vector<SlotCheck::Verdict>& store_slots);
    bool sameAsNewest(const SqliteStore& store);
    void closeAll();

    const SlotCheck& slots_;
    std::filesystem::path store_file_;
    std::array<Entry, kCount> entries_;
};

}  // namespace engine
