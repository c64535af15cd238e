#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/StartupMessage.h"
#include "engine/data/KeyValueStore.h"

namespace engine {

// What start-up did about the save file, for the title screen to tell the
// player and for the start-up line on stderr. The game provides it as a service.
struct StoreNotice {
    enum class Kind {
        None,               // the store opened and passed its check
        RestoredFromBackup, // the store was damaged; the backup took its place
        StartedNew,         // the store was damaged and no backup could be used
        FolderUnwritable,   // no store can be kept: the game runs without saving
    };
    Kind kind = Kind::None;
    std::filesystem::path file;     // the store file
    std::filesystem::path kept_as;  // where the damaged file was set aside
    std::string backup_time;        // when the backup used was made, "2026-01-05 14:30 UTC"
    std::string reason;             // what was wrong, in SQLite's or the system's words
    bool seen = false;              // the player has dismissed it
};

struct GameStore {
    std::shared_ptr<KeyValueStore> store;  // never null
    StoreNotice notice;
};

// Opens the game's store at `file` (normally SqliteStore::defaultPath()).
// An existing file is checked first. A damaged file, or one that is not a
// database, is never written to: it is renamed `<file>.damaged-<UTC time>`
// beside itself (with its write-ahead log), and the game goes on from
// `<file>.bak` when that passes its check, or else from a new file. After a
// clean check the store is copied to `<file>.bak` (one copy per start). Where
// no store can be kept (the folder cannot be created or written), the game
// gets a store in memory and the notice says so.
GameStore openGameStore(const std::filesystem::path& file);

// The notice as the start-up line on stderr; an empty message for Kind::None.
StartupMessage storeStartupMessage(const StoreNotice& notice);

}  // namespace engine
