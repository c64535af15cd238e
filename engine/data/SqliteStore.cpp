#include "engine/data/SqliteStore.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <system_error>

#include "engine/Log.h"
#include "engine/data/DataPaths.h"

namespace engine {
namespace {

// The kind column keeps each value's type, so an int and a bool never mix.
enum Kind : int { kInt = 0, kFloat = 1, kBool = 2, kText = 3 };

// A second game instance may hold the write lock for a moment; waiting longer
// would stall frames.
constexpr int kBusyTimeoutMs = 250;

std::string sqliteError(sqlite3* db, const char* what) {
    return std::string(what) + ": " + (db != nullptr ? sqlite3_errmsg(db) : "out of memory");
}

bool execute(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Asks for a pragma and reads back its one-word answer.
std::string pragmaAnswer(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    std::string answer;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        if (const unsigned char* text = sqlite3_column_text(statement, 0)) {
            answer = reinterpret_cast<const char*>(text);
        }
    }
    sqlite3_finalize(statement);
    return answer;
}

void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null pointer would bind SQL NULL instead of an empty text.
    const char* bytes = text.data() != nullptr ? text.data() : "";
    sqlite3_bind_text64(statement, index, bytes, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void bindKey(sqlite3_stmt* statement, std::string_view key) { bindText(statement, 1, key); }

// Errors that say the file itself is bad, as opposed to a moment's lock or a full disk.
bool isDamage(int code) {
    switch (code & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_IOERR:
        case SQLITE_FORMAT:
            return true;
        default:
            return false;
    }
}

// Resets a look-up when it goes out of scope, so no read stays open between
// calls (an open read would pin the log and block checkpoints).
struct ResetOnExit {
    sqlite3_stmt* statement;
    ~ResetOnExit() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

}  // namespace

namespace {

// What a quick check of an open database found.
struct Verdict {
    enum class Kind { Sound, Damaged, Unreadable };
    Kind kind = Kind::Sound;
    std::string detail;
};

Verdict errorVerdict(sqlite3* db, const char* what) {
    const int code = sqlite3_extended_errcode(db);
    return {isDamage(code) ? Verdict::Kind::Damaged : Verdict::Kind::Unreadable, sqliteError(db, what)};
}

// SQLite's own check of every page and index (without matching indexes to
// their tables, which the full check adds and this store does not need). Reads only.
Verdict quickCheck(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return errorVerdict(db, "cannot check the store");
    }
    const int stepped = sqlite3_step(statement);
    Verdict verdict;
    if (stepped == SQLITE_ROW) {
        const unsigned char* answer = sqlite3_column_text(statement, 0);
        const std::string text = answer ? reinterpret_cast<const char*>(answer) : "";
        if (text != "ok") verdict = {Verdict::Kind::Damaged, "the store failed its check: " + text};
    } else {
        verdict = errorVerdict(db, "cannot check the store");
    }
    sqlite3_finalize(statement);
    return verdict;
}

// Checks the file through a connection of its own that only reads: closing a
// writing connection would fold the write-ahead log into the damaged file and
// delete the log.
Verdict checkOnDisk(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        Verdict verdict = errorVerdict(db, "cannot open the store");
        sqlite3_close(db);
        return verdict;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    const Verdict verdict = quickCheck(db);
    sqlite3_close(db);
    return verdict;
}

SqliteStore::OpenResult openFailure(sqlite3* db, const char* what, SqliteStore::Problem problem) {
    std::string message = sqliteError(db, what);
    sqlite3_close(db);
    return {nullptr, std::move(message), problem};
}

SqliteStore::Problem problemOf(sqlite3* db) {
    return isDamage(sqlite3_extended_errcode(db)) ? SqliteStore::Problem::Damaged
                                                  : SqliteStore::Problem::CannotWrite;
}

bool hasContent(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::file_size(file, error) > 0 && !error;
}

// Copies a whole database with SQLite's online backup to a temporary file
// beside `target`, then renames it into place, so `target` is always a
// whole copy. The copy uses an ordinary rollback journal, so it is one file.
StoreResult copyDatabase(sqlite3* source, const std::filesystem::path& target) {
    const std::filesystem::path temporary = target.string() + ".tmp";
    std::error_code error;
    std::filesystem::remove(temporary, error);
    sqlite3* copy = nullptr;
    if (sqlite3_open_v2(temporary.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        StoreResult failed = StoreResult::failure(sqliteError(copy, "cannot create the copy"));
        sqlite3_close(copy);
        return failed;
    }
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
    int stepped = SQLITE_ERROR;
    if (backup != nullptr) {
        stepped = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
    }
    const bool copied = stepped == SQLITE_DONE && sqlite3_errcode(copy) == SQLITE_OK &&
                        pragmaAnswer(copy, "PRAGMA journal_mode=DELETE") == "delete";
    StoreResult result = copied ? StoreResult::success()
                                : StoreResult::failure(sqliteError(copy, "cannot copy the store"));
    sqlite3_close(copy);
    if (result) {
        std::filesystem::rename(temporary, target, error);
        if (error) result = StoreResult::failure("cannot put the copy in place: " + error.message());
    }
    if (!result) std::filesystem::remove(temporary, error);
    return result;
}

}  // namespace

SqliteStore::OpenResult SqliteStore::open(const std::filesystem::path& file, bool check_first) {
    std::error_code error;
    if (file.has_parent_path() && !std::filesystem::exists(file.parent_path(), error)) {
        std::filesystem::create_directories(file.parent_path(), error);
        if (error) return {nullptr, "cannot create the store folder: " + error.message(), Problem::CannotWrite};
        // Saves carry the cloud password: a folder the store creates is the player's alone.
        std::filesystem::permissions(file.parent_path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, error);
        error.clear();
    }

    // Checked before the file is opened for writing, so a damaged one is never written to.
    if (check_first && hasContent(file)) {
        const Verdict verdict = checkOnDisk(file);
        if (verdict.kind != Verdict::Kind::Sound) {
            return {nullptr, verdict.detail,
                    verdict.kind == Verdict::Kind::Damaged ? Problem::Damaged : Problem::CannotWrite};
        }
    }
    sqlite3* db = nullptr;
    const int opened =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (opened != SQLITE_OK) return openFailure(db, "cannot open the store", problemOf(db));
    // A write-protected file opens for reading only; it cannot keep saves.
    if (sqlite3_db_readonly(db, "main") == 1) {
        sqlite3_close(db);
        return {nullptr, "the store file is write-protected", Problem::CannotWrite};
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    if (pragmaAnswer(db, "PRAGMA journal_mode=WAL") != "wal") {
        return openFailure(db, "cannot switch the store to write-ahead logging", problemOf(db));
    }
    if (!execute(db, "PRAGMA synchronous=FULL") ||
        !execute(db,
                 "CREATE TABLE IF NOT EXISTS entries ("
                 "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)")) {
        return openFailure(db, "cannot prepare the store", problemOf(db));
    }
    std::unique_ptr<SqliteStore> store(new SqliteStore(db, file));
    if (StoreResult prepared = store->prepareStatements(); !prepared) {
        return {nullptr, prepared.error, Problem::CannotWrite};
    }
    return {std::move(store), {}, Problem::None};
}

std::string SqliteStore::checkFile(const std::filesystem::path& file) {
    const Verdict verdict = checkOnDisk(file);
    return verdict.kind == Verdict::Kind::Sound ? std::string() : verdict.detail;
}

StoreResult SqliteStore::copyTo(const std::filesystem::path& target) const {
    if (sqlite3_get_autocommit(db_) == 0) return StoreResult::failure("the store has writes not yet committed");
    return copyDatabase(db_, target);
}

StoreResult SqliteStore::copyFile(const std::filesystem::path& source, const std::filesystem::path& target) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(source.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        StoreResult failed = StoreResult::failure(sqliteError(db, "cannot open the file to copy"));
        sqlite3_close(db);
        return failed;
    }
    StoreResult copied = copyDatabase(db, target);
    sqlite3_close(db);
    return copied;
}

std::filesystem::path SqliteStore::defaultPath() { return userDataDirectory() / "store.sqlite3"; }

SqliteStore::SqliteStore(sqlite3* db, std::filesystem::path file) : db_(db), file_(std::move(file)) {}

SqliteStore::~SqliteStore() {
    if (db_ != nullptr && sqlite3_get_autocommit(db_) == 0) {
        if (StoreResult committed = flush(); !committed)
            Log::write("store: closing lost writes: " + committed.error);
    }
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    sqlite3_close(db_);
}

StoreResult SqliteStore::prepareStatements() {
    const bool ok =
        sqlite3_prepare_v2(db_, "SELECT kind, value FROM entries WHERE key = ?1", -1, &select_, nullptr) ==
            SQLITE_OK &&
        sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO entries (key, kind, value) VALUES (?1, ?2, ?3)", -1,
                           &upsert_, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db_, "DELETE FROM entries WHERE key = ?1", -1, &delete_, nullptr) == SQLITE_OK;
    return ok ? StoreResult::success() : StoreResult::failure(sqliteError(db_, "cannot prepare the store"));
}

bool SqliteStore::lookUp(std::string_view key) const {
    sqlite3_reset(select_);
    bindKey(select_, key);
    const int stepped = sqlite3_step(select_);
    if (stepped == SQLITE_ROW) return true;
    if (stepped != SQLITE_DONE) noteReadFailure();
    return false;
}

void SqliteStore::noteReadFailure() const {
    last_read_error_ = sqliteError(db_, "cannot read the store");
    const int code = sqlite3_extended_errcode(db_);
    // A moment's lock by another game is no damage; anything else that stops a read is.
    if ((code & 0xff) != SQLITE_BUSY && (code & 0xff) != SQLITE_LOCKED) noteDamage(last_read_error_);
}

void SqliteStore::noteDamage(const std::string& why) const {
    if (damage_.empty()) {
        damage_ = why;
        Log::write("store: the file is damaged, nothing more is written to it: " + why);
    }
}

StoreRead SqliteStore::readText(std::string_view key) const {
    const ResetOnExit reset{select_};
    last_read_error_.clear();
    if (!lookUp(key)) {
        if (last_read_error_.empty()) return {};
        return {StoreRead::Status::Failed, {}, last_read_error_};
    }
    if (sqlite3_column_int(select_, 0) != kText || sqlite3_column_type(select_, 1) != SQLITE_TEXT) return {};
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 1));
    return {StoreRead::Status::Found,
            std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select_, 1))),
            {}};
}

int SqliteStore::getInt(std::string_view key, int fallback) const {
    const ResetOnExit reset{select_};
    if (!lookUp(key) || sqlite3_column_int(select_, 0) != kInt ||
        sqlite3_column_type(select_, 1) != SQLITE_INTEGER) {
        return fallback;
    }
    const sqlite3_int64 value = sqlite3_column_int64(select_, 1);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return fallback;
    return static_cast<int>(value);
}

float SqliteStore::getFloat(std::string_view key, float fallback) const {
    const ResetOnExit reset{select_};
    if (!lookUp(key) || sqlite3_column_int(select_, 0) != kFloat ||
        sqlite3_column_type(select_, 1) != SQLITE_FLOAT) {
        return fallback;
    }
    const double value = sqlite3_column_double(select_, 1);
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) return fallback;
    return static_cast<float>(value);
}

bool SqliteStore::getBool(std::string_view key, bool fallback) const {
    const ResetOnExit reset{select_};
    if (!lookUp(key) || sqlite3_column_int(select_, 0) != kBool ||
        sqlite3_column_type(select_, 1) != SQLITE_INTEGER) {
        return fallback;
    }
    return sqlite3_column_int64(select_, 1) != 0;
}

std::string SqliteStore::getText(std::string_view key, std::string_view fallback) const {
    const ResetOnExit reset{select_};
    if (!lookUp(key) || sqlite3_column_int(select_, 0) != kText ||
        sqlite3_column_type(select_, 1) != SQLITE_TEXT) {
        return std::string(fallback);
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 1));
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select_, 1)));
}

bool SqliteStore::has(std::string_view key) const {
    const ResetOnExit reset{select_};
    return lookUp(key);
}

StoreResult SqliteStore::beginBatch() {
    if (!damage_.empty()) {
        write_failed_since_flush_ = true;
        return StoreResult::failure("the store is damaged: " + damage_);
    }
    if (sqlite3_get_autocommit(db_) == 0) return StoreResult::success();
    if (execute(db_, "BEGIN IMMEDIATE")) return StoreResult::success();
    write_failed_since_flush_ = true;
    return StoreResult::failure(sqliteError(db_, "cannot start a store write"));
}

StoreResult SqliteStore::finishWrite(sqlite3_stmt* statement, const char* what) {
    const int step_result = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (step_result == SQLITE_DONE) return StoreResult::success();
    // SQLite may have rolled back the whole batch on this error; the next
    // flush reports it, so earlier writes of the batch are not lost silently.
    write_failed_since_flush_ = true;
    std::string message = sqliteError(db_, what);
    if (isDamage(sqlite3_extended_errcode(db_))) noteDamage(message);
    return StoreResult::failure(message);
}

StoreResult SqliteStore::setInt(std::string_view key, int value) {
    if (StoreResult begun = beginBatch(); !begun) return begun;
    sqlite3_reset(upsert_);
    bindKey(upsert_, key);
    sqlite3_bind_int(upsert_, 2, kInt);
    sqlite3_bind_int64(upsert_, 3, value);
    return finishWrite(upsert_, "cannot write to the store");
}

StoreResult SqliteStore::setFloat(std::string_view key, float value) {
    if (StoreResult begun = beginBatch(); !begun) return begun;
    sqlite3_reset(upsert_);
    bindKey(upsert_, key);
    sqlite3_bind_int(upsert_, 2, kFloat);
    sqlite3_bind_double(upsert_, 3, static_cast<double>(value));
    return finishWrite(upsert_, "cannot write to the store");
}

StoreResult SqliteStore::setBool(std::string_view key, bool value) {
    if (StoreResult begun = beginBatch(); !begun) return begun;
    sqlite3_reset(upsert_);
    bindKey(upsert_, key);
    sqlite3_bind_int(upsert_, 2, kBool);
    sqlite3_bind_int(upsert_, 3, value ? 1 : 0);
    return finishWrite(upsert_, "cannot write to the store");
}

StoreResult SqliteStore::setText(std::string_view key, std::string_view value) {
    if (StoreResult begun = beginBatch(); !begun) return begun;
    sqlite3_reset(upsert_);
    bindKey(upsert_, key);
    sqlite3_bind_int(upsert_, 2, kText);
    bindText(upsert_, 3, value);
    return finishWrite(upsert_, "cannot write to the store");
}

StoreResult SqliteStore::remove(std::string_view key) {
    if (StoreResult begun = beginBatch(); !begun) return begun;
    sqlite3_reset(delete_);
    bindKey(delete_, key);
    return finishWrite(delete_, "cannot remove from the store");
}

StoreResult SqliteStore::flush() {
    const bool lost_writes = write_failed_since_flush_;
    write_failed_since_flush_ = false;
    if (!damage_.empty()) {
        discard();
        return StoreResult::failure("the store is damaged: " + damage_);
    }
    if (sqlite3_get_autocommit(db_) == 0 && !execute(db_, "COMMIT")) {
        std::string message = sqliteError(db_, "cannot commit the store");
        if (isDamage(sqlite3_extended_errcode(db_))) noteDamage(message);
        if (sqlite3_get_autocommit(db_) == 0) execute(db_, "ROLLBACK");
        return StoreResult::failure(message);
    }
    if (lost_writes) return StoreResult::failure("a store write since the last flush failed");
    return StoreResult::success();
}

void SqliteStore::discard() {
    write_failed_since_flush_ = false;
    if (sqlite3_get_autocommit(db_) == 0) execute(db_, "ROLLBACK");
}

}  // namespace engine
