#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/data/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The store on disk: one SQLite file in write-ahead-log mode with full
// synchronous commits, so a flushed value survives a crash or power cut.
// Writes between two flushes form one transaction; a flush commits it.
// Closing the store commits what is still pending; a crash loses it.
class SqliteStore final : public KeyValueStore {
public:
    // Why a store did not open: its place cannot be written, or the file
    // there is not a sound store (and was not written to).
    enum class Problem { None, CannotWrite, Damaged };
    struct OpenResult {
        std::unique_ptr<SqliteStore> store;  // null when opening failed
        std::string error;
        Problem problem = Problem::None;
    };

    // Opens or creates the file, creating its folder when needed. With
    // `check_first`, an existing file is checked (SQLite's quick check) before
    // anything is written to it, and a file that fails is reported as damaged.
    static OpenResult open(const std::filesystem::path& file, bool check_first = false);
    // Checks a store file without writing to it: empty when it is sound,
    // otherwise what is wrong.
    static std::string checkFile(const std::filesystem::path& file);
    // Copies the store file at `source` (a closed one, such as a backup) to
    // `target` through a temporary file renamed into place.
    static StoreResult copyFile(const std::filesystem::path& source, const std::filesystem::path& target);
    // The game's store file in the user's data directory.
    static std::filesystem::path defaultPath();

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
    StoreResult flush() override;
    void discard() override;
    std::string damage() const override { return damage_; }

    const std::filesystem::path& file() const { return file_; }
    // Copies the store as of its last commit to `target` with SQLite's online
    // backup, through a temporary file renamed into place.
    StoreResult copyTo(const std::filesystem::path& target) const;

private:
    SqliteStore(sqlite3* db, std::filesystem::path file);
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
    bool write_failed_since_flush_ = false;
    // Reads are const for the caller but still learn that the file is damaged.
    mutable std::string damage_;
    mutable std::string last_read_error_;
};

}  // namespace engine
