#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/data/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The store on disk: one SQLite file in write-ahead-log mode with full
// synchronous commits, so a flushed value survives a crash or power cut.
// Writes between two flushes form one transaction; a flush commits it, or,
// when any of them failed, rolls it all back. Closing the store commits what
// is still pending; a crash loses it. The files it creates (the store, its
// copies) are the player's alone (mode 0600): they hold the cloud account.
class SqliteStore final : public KeyValueStore {
public:
    // Why a file could not be used. Only Damaged says the file itself is bad;
    // the others are the disk's or the system's state at this moment, and
    // the file may be sound.
    enum class Problem { None, Damaged, NoSpace, NoAccess, Locked, DiskError };
    struct OpenResult {
        std::unique_ptr<SqliteStore> store;  // null when opening failed
        std::string error;
        Problem problem = Problem::None;
    };
    // Outcome of work on whole files (a copy, a repair).
    struct FileResult {
        Problem problem = Problem::None;
        std::string error;
        explicit operator bool() const { return problem == Problem::None; }
    };

    // Opens or creates the file, creating its folder when needed. With
    // `check_first`, an existing file is checked (SQLite's quick check) before
    // anything is written to it, and a file that fails is reported as damaged.
    static OpenResult open(const std::filesystem::path& file, bool check_first = false);
    // Opens an existing store file (a backup) for reading only: nothing is
    // ever written to it, and every write fails.
    static OpenResult openToRead(const std::filesystem::path& file);
    // Checks a store file without writing to it: problem None when it is
    // sound, otherwise Damaged or why it could not be read.
    static FileResult check(const std::filesystem::path& file);
    // The same, as a text: empty when the file is sound.
    static std::string checkFile(const std::filesystem::path& file);
    // Copies the store file at `source` (a closed one, such as a backup) to
    // `target` through a temporary file renamed into place.
    static FileResult copyFile(const std::filesystem::path& source, const std::filesystem::path& target);
    // The game's store file in the user's data directory.
    static std::filesystem::path defaultPath();
    // What a failed file system call (a rename, a new folder) says: no space, a failing disk, or no access.
    static Problem problemOfFileError(const std::error_code& error);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int getInt(std::string_view key, int fallback) const override;
    float getFloat(std::string_view key, float fallback) const override;
    bool getBool(std::string_view key, bool fallback) const override;
    std::string getText(std::string_view key, std::string_view fallback) const override;
    bool has(std::string_view key) const override;
    StoreRead readText(std::string_view key) const override;

    StoreResult setInt(std::string_view key, int value) override;
    StoreResult setFloat(std::string_view key, float value) override;
    StoreResult setBool(std::string_view key, bool value) override;
    StoreResult setText(std::string_view key, std::string_view value) override;
    StoreResult remove(std::string_view key) override;
    StoreResult keepAside(std::string_view key, std::string_view note) override;
    StoreResult flush() override;
    void discard() override;
    std::string damage() const override { return damage_; }

    const std::filesystem::path& file() const { return file_; }
    // Copies the store as of its last commit to `target` with SQLite's online
    // backup, through a temporary file renamed into place.
    FileResult copyTo(const std::filesystem::path& target) const;
    // In one commit: keeps the values under `keys` aside (see keepAside) and
    // replaces them with `source`'s, removing those `source` lacks. Nothing
    // changes when any step fails. Not inside a batch.
    FileResult replaceFrom(const SqliteStore& source, const std::vector<std::string>& keys,
                           std::string_view note);
    // A fingerprint of every stored value as of the last commit: two stores
    // that hold the same give the same. Empty when the store cannot be read.
    std::optional<std::uint64_t> fingerprint() const;
    // The values kept aside so far, oldest first, as "key: value (note)" lines; for tests and support.
    std::vector<std::string> keptAside() const;

private:
    SqliteStore(sqlite3* db, std::filesystem::path file, bool read_only);
    StoreResult prepareStatements();
    StoreResult beginBatch();
    StoreResult finishWrite(sqlite3_stmt* statement, const char* what);
    // Steps the look-up for `key`; true when a row was found. A failed step
    // is kept in last_read_error_ and may mark the store damaged.
    bool lookUp(std::string_view key) const;
    void noteReadFailure() const;
    void noteDamage(const std::string& why) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    std::filesystem::path file_;
    bool read_only_ = false;
    bool write_failed_since_flush_ = false;
    // Why the last write, batch start or commit failed.
    Problem last_problem_ = Problem::None;
    // Reads are const for the caller but still learn that the file is damaged.
    mutable std::string damage_;
    mutable std::string last_read_error_;
};

}  // namespace engine
