#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/StartupMessage.h"
#include "engine/data/KeyValueStore.h"

namespace engine {

// The game's word on its save slots, for the start-up: which keys make up a
// slot, and whether a slot's stored values read as the game reads them. The
// engine keeps the keys and the files; what "reads" means is the game's.
struct SlotCheck {
    enum class Verdict {
        Empty,       // nothing stored for the slot
        Reads,       // every value of the slot reads
        Unreadable,  // a value is there that does not read
    };
    int count = 0;  // slots 0 .. count-1; none leaves the start-up to the file checks
    std::function<std::vector<std::string>(int slot)> keys;
    std::function<Verdict(const KeyValueStore& store, int slot)> read;
};

// What start-up did about the save file and its slots, for the title screen
// to tell the player and for the start-up lines on stderr. The game provides
// it as a service.
struct StoreNotice {
    enum class Kind {
        None,                // the store opened and passed its check
        RestoredFromBackup,  // the store was damaged; a backup took its place
        StartedNew,          // the store was damaged and no backup could be used
        Unreachable,         // no store can be used now: the game runs without saving
    };
    // Why the saves cannot be reached (Kind::Unreachable); every file is left as it was.
    enum class Cause { NoAccess, NoSpace, Locked, DiskError };
    // A slot whose stored values did not read.
    struct Slot {
        int slot = 0;
        bool restored = false;    // taken back from the backup of backup_time; else left as it is
        std::string backup_time;  // "2026-01-05 14:30 UTC"
    };
    Kind kind = Kind::None;
    Cause cause = Cause::NoAccess;
    std::filesystem::path file;     // the store file
    std::filesystem::path kept_as;  // where the damaged file was set aside
    std::string backup_time;        // when the backup used was made, "2026-01-05 14:30 UTC"
    std::string reason;             // what was wrong, in SQLite's or the system's words
    std::vector<Slot> slots;        // in slot order
    bool seen = false;              // the player has dismissed it

    bool empty() const { return kind == Kind::None && slots.empty(); }
};

struct GameStore {
    std::shared_ptr<KeyValueStore> store;  // never null
    StoreNotice notice;
};

// Opens the game's store at `file` (normally SqliteStore::defaultPath()).
//
// A damaged file (it fails its check, is not a database, or is empty while a
// backup or a damaged copy exists) is never written to: it is kept beside
// itself as `<file>.damaged-<UTC time>` (with its write-ahead log), and the
// newest backup that passes its check and opens takes its place, copied to a
// temporary name and renamed in; with none, a new file starts. A full disk, a
// refused access, a lock or a failing disk is no damage: the game gets a store
// in memory, the notice says why, and every file stays as it was.
//
// Then every slot of `slots` is read. A slot that does not read is taken back
// from the newest backup whose copy of it reads, its unreadable values kept
// aside in the store first; with no such copy it is left as it is.
//
// Last, unless a backup took the file's place, the store is copied to
// `<file>.bak`, the older backups moving on to `.bak.1` and `.bak.2`; a start
// whose store holds just what `.bak` holds makes none. The backup that goes is
// the oldest that holds no readable slot the others and the store lack, and
// `.bak` always stays: when every older one holds such a slot, no backup is made.
GameStore openGameStore(const std::filesystem::path& file, const SlotCheck& slots = {});

// The notice of the file as the start-up line on stderr; an empty message for Kind::None.
StartupMessage storeStartupMessage(const StoreNotice& notice);
// One start-up line for each slot in the notice.
std::vector<StartupMessage> storeSlotMessages(const StoreNotice& notice);

}  // namespace engine
