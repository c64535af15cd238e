/*
 * Stores typed values in one SQLite table, with writes gathered into a transaction that flush
 * commits or rolls back as a whole. open checks, creates and prepares the file; the getters share
 * one prepared look-up through lookUp, and each setter runs beginBatch, binds its values and ends
 * in finishWrite. A failed write sets write_failed_since_flush_, which condemns the batch; noted
 * damage stops writing altogether. Copies, checks and fingerprints work on the whole database, and
 * replaceFrom moves chosen keys over from another store in one batch.
 */
#include "engine/data/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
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

// SQLite keeps only the latest error of a connection, so this has to run right after the failing
// call, before a rollback or close replaces or frees the message.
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
    // SQLITE_STATIC means SQLite keeps the pointer and takes no copy. The text must stay alive
    // until the statement has run and its bindings are cleared, which finishWrite does for writes
    // and ResetOnExit for look-ups.
    sqlite3_bind_text64(statement, index, bytes, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void bindKey(sqlite3_stmt* statement, std::string_view key) { bindText(statement, 1, key); }

using Problem = SqliteStore::Problem;

// What an SQLite error says about the file. Only a file SQLite cannot make
// sense of is damaged; a full disk, a refused access, a lock or a failing disk
// say nothing about the file, which may well be sound.
Problem problemOf(int code, int system_errno) {
    // The low byte of an extended code is its primary code: 267 (SQLITE_CORRUPT_VTAB) & 0xff is
    // 11, SQLITE_CORRUPT. Damage and locks are settled here, before the system's errno gets a say.
    switch (code & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
            return Problem::Damaged;
        case SQLITE_FULL:
            return Problem::NoSpace;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Problem::Locked;
        default:
            break;
    }
    // The errno is more exact than the codes below: SQLITE_CANTOPEN with ENOSPC is a lack of
    // space, though the next switch alone would call it a refused access.
    if (system_errno == ENOSPC || system_errno == EDQUOT) return Problem::NoSpace;
    if (system_errno == EACCES || system_errno == EPERM || system_errno == EROFS) return Problem::NoAccess;
    switch (code & 0xff) {
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_AUTH:
            return Problem::NoAccess;
        default:
            return Problem::DiskError;
    }
}

Problem problemOf(sqlite3* db) {
    if (db == nullptr) return Problem::DiskError;  // SQLite ran out of memory
    return problemOf(sqlite3_extended_errcode(db), sqlite3_system_errno(db));
}

// A file system error: no space, a failing disk, or else a place the game may not use.
Problem problemOf(const std::error_code& error) {
    // std::errc has no name for an exceeded disk quota, hence the raw EDQUOT.
    if (error == std::errc::no_space_on_device || error.value() == EDQUOT) return Problem::NoSpace;
    if (error == std::errc::io_error) return Problem::DiskError;
    return Problem::NoAccess;
}

// The errno can be left at 0 because problemOf decides on damage before it looks at it.
bool isDamage(int code) { return problemOf(code, 0) == Problem::Damaged; }

// Creates an empty file only its owner may read or write; SQLite gives the
// log and index files it adds the same mode. Succeeds when the file exists.
std::error_code createPrivateFile(const std::filesystem::path& file) {
    // O_EXCL makes an existing file fail with EEXIST, which counts as success below; its content
    // and mode are left as they were.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return errno == EEXIST ? std::error_code() : std::error_code(errno, std::generic_category());
    ::close(fd);
    return {};
}

// Resets a look-up when it goes out of scope, so no read stays open between
// calls (an open read would pin the log and block checkpoints).
struct ResetOnExit {
    sqlite3_stmt* statement;
    ~ResetOnExit() {
        sqlite3_reset(statement);
        // The bound key still points into the caller's memory, so it must not outlast the call.
        sqlite3_clear_bindings(statement);
    }
};

}  // namespace

namespace {

// SQLite's own check of every page and index (without matching indexes to
// their tables, which the full check adds and this store does not need). Reads only.
SqliteStore::FileResult quickCheck(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    // Preparing can already fail on a broken file, because SQLite may have to read the schema for
    // it; problemOf then tells damage from a lock or a disk error.
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return {problemOf(db), sqliteError(db, "cannot check the store")};
    }
    const int stepped = sqlite3_step(statement);
    SqliteStore::FileResult verdict;
    if (stepped == SQLITE_ROW) {
        const unsigned char* answer = sqlite3_column_text(statement, 0);
        const std::string text = answer ? reinterpret_cast<const char*>(answer) : "";
        // A sound database answers with the single row "ok". Otherwise each row names a problem,
        // and the first one is enough for the verdict.
        if (text != "ok") verdict = {Problem::Damaged, "the store failed its check: " + text};
    } else {
        verdict = {problemOf(db), sqliteError(db, "cannot check the store")};
    }
    sqlite3_finalize(statement);
    return verdict;
}

// Checks the file through a connection of its own that only reads: closing a
// writing connection would fold the write-ahead log into the damaged file and
// delete the log.
SqliteStore::FileResult checkOnDisk(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    // SQLite usually hands back a connection even when opening fails. It holds the error, so the
    // verdict is built first, and it still has to be closed.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        SqliteStore::FileResult verdict{problemOf(db), sqliteError(db, "cannot open the store")};
        sqlite3_close(db);
        return verdict;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    const SqliteStore::FileResult verdict = quickCheck(db);
    sqlite3_close(db);
    return verdict;
}

SqliteStore::OpenResult openFailure(sqlite3* db, const char* what) {
    // Message and problem are both read from the connection, so they are taken before it is
    // closed. This function closes db; callers must not use it again.
    std::string message = sqliteError(db, what);
    const Problem problem = problemOf(db);
    sqlite3_close(db);
    return {nullptr, std::move(message), problem};
}

bool hasContent(const std::filesystem::path& file) {
    std::error_code error;
    // On an error file_size returns the largest value, which would pass the first test, so the
    // error is checked as well. A missing file therefore has no content.
    return std::filesystem::file_size(file, error) > 0 && !error;
}

// Copies a whole database with SQLite's online backup to a temporary file
// beside `target`, then renames it into place, so `target` is always a
// whole copy. The copy uses an ordinary rollback journal, so it is one file.
SqliteStore::FileResult copyDatabase(sqlite3* source, const std::filesystem::path& target) {
    const std::filesystem::path temporary = target.string() + ".tmp";
    std::error_code error;
    // A leftover from an interrupted copy has to go first: createPrivateFile accepts an existing
    // file and would keep its mode and content.
    std::filesystem::remove(temporary, error);
    if (const std::error_code made = createPrivateFile(temporary)) {
        return {problemOf(made), "cannot create the copy: " + made.message()};
    }
    sqlite3* copy = nullptr;
    SqliteStore::FileResult result;
    if (sqlite3_open_v2(temporary.c_str(), &copy, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        result = {problemOf(copy), sqliteError(copy, "cannot open the copy")};
    } else {
        // The backup reads through the source connection, so commits that are still only in the
        // write-ahead log are copied too. Copying the main file alone would miss them.
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
        int stepped = SQLITE_ERROR;
        if (backup != nullptr) {
            // A page count of -1 copies everything in one call, so SQLITE_DONE is the only full
            // success; a busy or locked source comes back as its own code.
            stepped = sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
        }
        if (stepped != SQLITE_DONE) {
            // A failure on either side: SQLite's words name it, the code says whose state it is.
            const int code = stepped == SQLITE_ERROR ? sqlite3_extended_errcode(copy) : stepped;
            result = {problemOf(code, sqlite3_system_errno(copy)),
                      sqliteError(copy, "cannot copy the store")};
        } else if (pragmaAnswer(copy, "PRAGMA journal_mode=DELETE") != "delete") {
            // The copied pages bring the source's write-ahead mode with them. Without the switch
            // back, the copy could need a log file beside it, which the rename would not move.
            result = {problemOf(copy), sqliteError(copy, "cannot finish the copy")};
        }
    }
    // Closed before the rename, so that SQLite is finished with the file under its temporary name.
    sqlite3_close(copy);
    if (result) {
        // The temporary file lies in the target's own folder, so the rename replaces an old target
        // in one step. On a failure up to here the old target is untouched and only the temporary
        // file is removed.
        std::filesystem::rename(temporary, target, error);
        if (error) result = {problemOf(error), "cannot put the copy in place: " + error.message()};
    }
    if (!result) std::filesystem::remove(temporary, error);
    return result;
}

// Mixes bytes into a 64-bit FNV-1a fingerprint.
void mix(std::uint64_t& hash, const void* bytes, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) {
        // FNV-1a takes the byte in first and multiplies afterwards; swapping the two steps would
        // change every fingerprint.
        hash ^= p[i];
        hash *= 0x100000001b3ULL;
    }
}

}  // namespace

// Runs in a fixed order: folder, read-only check, private file, writing connection, journal mode,
// table, statements. Each failure returns a null store with a message and a problem, and leaves no
// connection open.
SqliteStore::OpenResult SqliteStore::open(const std::filesystem::path& file, bool check_first) {
    std::error_code error;
    if (file.has_parent_path() && !std::filesystem::exists(file.parent_path(), error)) {
        std::filesystem::create_directories(file.parent_path(), error);
        if (error) return {nullptr, "cannot create the store folder: " + error.message(), problemOf(error)};
        // Saves carry the cloud account id: a folder the store creates is the player's alone.
        std::filesystem::permissions(file.parent_path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, error);
        error.clear();
    }

    // Checked before the file is opened for writing, so a damaged one is never
    // written to. A file still empty may hold its first commits in its log.
    if (check_first && (hasContent(file) || hasContent(file.string() + "-wal"))) {
        // Any failed verdict ends the opening, a lock or refused access as well as damage. A file
        // that does not exist yet skips the check, since SQLite cannot open a missing file for
        // reading only.
        if (FileResult verdict = checkOnDisk(file); !verdict)
            return {nullptr, verdict.error, verdict.problem};
    }
    // The file is made here and not by SQLite, whose open below lacks the create flag, so a new
    // store has its private mode from the start.
    if (const std::error_code made = createPrivateFile(file)) {
        return {nullptr, "cannot create the store file: " + made.message(), problemOf(made)};
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        return openFailure(db, "cannot open the store");
    }
    // A write-protected file opens for reading only; it cannot keep saves.
    if (sqlite3_db_readonly(db, "main") == 1) {
        sqlite3_close(db);
        return {nullptr, "the store file is write-protected", Problem::NoAccess};
    }
    // Set before the journal switch, which may itself have to wait for another connection's lock.
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // SQLite can decline the switch without raising an error and then answers with the mode still
    // in force, so the answer is compared and not just the result code.
    if (pragmaAnswer(db, "PRAGMA journal_mode=WAL") != "wal") {
        return openFailure(db, "cannot switch the store to write-ahead logging");
    }
    // FULL syncs the log at every commit, so a flushed batch outlasts a power cut; the setting
    // belongs to the connection and is made at each opening. The value column has no declared
    // type, so SQLite keeps what was bound: a float 2.0 stays a float and does not turn into an
    // integer.
    if (!execute(db, "PRAGMA synchronous=FULL") ||
        !execute(db,
                 "CREATE TABLE IF NOT EXISTS entries ("
                 "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)")) {
        return openFailure(db, "cannot prepare the store");
    }
    // The store owns db from here on. If preparing fails, its destructor finalizes the statements
    // and closes the connection, after problemOf(db) has been read for the result.
    std::unique_ptr<SqliteStore> store(new SqliteStore(db, file, false));
    if (StoreResult prepared = store->prepareStatements(); !prepared) {
        return {nullptr, prepared.error, problemOf(db)};
    }
    return {std::move(store), {}, Problem::None};
}

// Creates no folder, file or table, and does not change the journal mode, so a file without the
// entries table fails when the statements are prepared. The read_only flag makes beginBatch refuse
// writes before they reach SQLite.
SqliteStore::OpenResult SqliteStore::openToRead(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        return openFailure(db, "cannot open the store");
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    std::unique_ptr<SqliteStore> store(new SqliteStore(db, file, true));
    if (StoreResult prepared = store->prepareStatements(); !prepared) {
        return {nullptr, prepared.error, problemOf(db)};
    }
    return {std::move(store), {}, Problem::None};
}

SqliteStore::FileResult SqliteStore::check(const std::filesystem::path& file) { return checkOnDisk(file); }

std::string SqliteStore::checkFile(const std::filesystem::path& file) { return checkOnDisk(file).error; }

SqliteStore::FileResult SqliteStore::copyTo(const std::filesystem::path& target) const {
    // Autocommit is off exactly while a transaction is open. The caller has to flush or discard
    // first, so the copy holds committed values only.
    if (sqlite3_get_autocommit(db_) == 0) return {Problem::Locked, "the store has writes not yet committed"};
    return copyDatabase(db_, target);
}

SqliteStore::FileResult SqliteStore::copyFile(const std::filesystem::path& source,
                                              const std::filesystem::path& target) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(source.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        FileResult failed{problemOf(db), sqliteError(db, "cannot open the file to copy")};
        sqlite3_close(db);
        return failed;
    }
    FileResult copied = copyDatabase(db, target);
    sqlite3_close(db);
    return copied;
}

std::filesystem::path SqliteStore::defaultPath() { return userDataDirectory() / "store.sqlite3"; }

SqliteStore::Problem SqliteStore::problemOfFileError(const std::error_code& error) {
    return problemOf(error);
}

SqliteStore::SqliteStore(sqlite3* db, std::filesystem::path file, bool read_only)
    : db_(db), file_(std::move(file)), read_only_(read_only) {}

SqliteStore::~SqliteStore() {
    // Closing with a batch still open would roll it back without a word. flush commits it, or
    // drops it if one of its writes failed, and the loss is logged.
    if (db_ != nullptr && sqlite3_get_autocommit(db_) == 0) {
        if (StoreResult committed = flush(); !committed)
            Log::write("store: closing lost writes: " + committed.error);
    }
    // Statements go before the connection: sqlite3_close refuses to close while one is left.
    // Finalizing a null statement does nothing, which covers a prepareStatements that stopped
    // halfway.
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

// On true, select_ stands on the row with the kind in column 0 and the value in column 1, and the
// caller needs a ResetOnExit to release it. False means either no such key or a failed read; only
// last_read_error_ tells them apart, so a caller that cares must clear it beforehand.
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
    // This is stricter than finishWrite: a disk error during a read blocks all later writes, while
    // the same error during a write only spoils its batch.
    const int code = sqlite3_extended_errcode(db_);
    // A moment's lock by another game is no damage; anything else that stops a read is.
    if ((code & 0xff) != SQLITE_BUSY && (code & 0xff) != SQLITE_LOCKED) noteDamage(last_read_error_);
}

void SqliteStore::noteDamage(const std::string& why) const {
    // The first reason is kept and logged once. From then on beginBatch refuses writes and flush
    // rolls back what is pending.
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
    // A value of another kind is reported like a missing key, not as a failed read. The column
    // type is asked before sqlite3_column_text, which may convert the value.
    if (sqlite3_column_int(select_, 0) != kText || sqlite3_column_type(select_, 1) != SQLITE_TEXT) return {};
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 1));
    // The length comes from SQLite and not from a terminating zero, so a text with zero bytes
    // inside comes back whole.
    return {StoreRead::Status::Found,
            std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select_, 1))),
            {}};
}

int SqliteStore::getInt(std::string_view key, int fallback) const {
    const ResetOnExit reset{select_};
    // Both the kind and SQLite's own type must fit. An int 1 and a true are both stored as the
    // integer 1, and only the kind keeps getInt from returning the bool.
    if (!lookUp(key) || sqlite3_column_int(select_, 0) != kInt ||
        sqlite3_column_type(select_, 1) != SQLITE_INTEGER) {
        return fallback;
    }
    const sqlite3_int64 value = sqlite3_column_int64(select_, 1);
    // SQLite integers have 64 bits: a stored 3000000000 exceeds the largest 32-bit int,
    // 2147483647, and gives the fallback instead of a wrapped number.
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
    // A finite value such as 1e39 lies beyond float's range of about 3.4e38, and converting it
    // would be undefined, so it gives the fallback. Infinity passes through. SQLite stores NaN as
    // NULL, so that fails the type test above.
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
    // True for a key of any kind; a read that fails also answers false.
    return lookUp(key);
}

// Each write calls this first. A refusal also sets write_failed_since_flush_, so the next flush
// reports failure even if the caller ignored this result.
StoreResult SqliteStore::beginBatch() {
    if (read_only_) {
        write_failed_since_flush_ = true;
        return StoreResult::failure("the store was opened to be read only");
    }
    if (!damage_.empty()) {
        write_failed_since_flush_ = true;
        return StoreResult::failure("the store is damaged: " + damage_);
    }
    // A batch is already open, so this write joins it.
    if (sqlite3_get_autocommit(db_) == 0) return StoreResult::success();
    // IMMEDIATE takes the write lock now, so a rival instance makes the first write fail, after
    // the busy timeout, and not one in the middle of the batch.
    if (execute(db_, "BEGIN IMMEDIATE")) return StoreResult::success();
    write_failed_since_flush_ = true;
    last_problem_ = problemOf(db_);
    return StoreResult::failure(sqliteError(db_, "cannot start a store write"));
}

StoreResult SqliteStore::finishWrite(sqlite3_stmt* statement, const char* what) {
    // Resetting and clearing come before the result is judged, so the statement is reusable and
    // free of the caller's pointers on failure as well.
    const int step_result = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (step_result == SQLITE_DONE) return StoreResult::success();
    // The batch is now incomplete: the next flush rolls it all back and says so.
    write_failed_since_flush_ = true;
    // Some errors make SQLite roll the transaction back by itself, and a later write would then
    // open a new one. The flag set above lasts until discard, so flush drops that remainder too.
    last_problem_ = problemOf(db_);
    std::string message = sqliteError(db_, what);
    if (isDamage(sqlite3_extended_errcode(db_))) noteDamage(message);
    return StoreResult::failure(message);
}

StoreResult SqliteStore::setInt(std::string_view key, int value) {
    if (StoreResult begun = beginBatch(); !begun) return begun;
    // Parameters can only be bound to a statement that is not in the middle of a run. 1 is the
    // key, 2 the kind, 3 the value; since the upsert replaces the whole row, a key may change its
    // kind.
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
    // Deleting a key that is not there still succeeds, but it opens a batch like any other write.
    return finishWrite(delete_, "cannot remove from the store");
}

StoreResult SqliteStore::keepAside(std::string_view key, std::string_view note) {
    if (StoreResult begun = beginBatch(); !begun) return begun;
    // The keep is made the first time something goes into it, so opening a store writes nothing.
    sqlite3_stmt* insert = nullptr;
    // The table is created inside the batch, so a rollback removes it again along with the kept
    // row. The insert is prepared on each call because the table may not exist when the store is
    // opened. For an unknown key the SELECT yields no row, so nothing is kept and the call
    // succeeds.
    if (!execute(
            db_,
            "CREATE TABLE IF NOT EXISTS damaged_values ("
            "kept_at TEXT NOT NULL, key TEXT NOT NULL, kind INTEGER NOT NULL, value, note TEXT NOT NULL)") ||
        sqlite3_prepare_v2(db_,
                           "INSERT INTO damaged_values (kept_at, key, kind, value, note) "
                           "SELECT strftime('%Y-%m-%d %H:%M:%S', 'now'), key, kind, value, ?2 "
                           "FROM entries WHERE key = ?1",
                           -1, &insert, nullptr) != SQLITE_OK) {
        sqlite3_finalize(insert);
        write_failed_since_flush_ = true;
        last_problem_ = problemOf(db_);
        return StoreResult::failure(sqliteError(db_, "cannot keep a value aside"));
    }
    bindKey(insert, key);
    bindText(insert, 2, note);
    StoreResult kept = finishWrite(insert, "cannot keep a value aside");
    // finishWrite has only reset this statement; unlike the shared ones it belongs to this call
    // and is released here.
    sqlite3_finalize(insert);
    return kept;
}

StoreResult SqliteStore::flush() {
    const bool lost_writes = write_failed_since_flush_;
    if (!damage_.empty()) {
        discard();
        return StoreResult::failure("the store is damaged: " + damage_);
    }
    if (lost_writes) {
        // A batch with a failed write is stored not at all, whatever its caller does next.
        discard();
        return StoreResult::failure("a store write since the last flush failed, so none of them was stored");
    }
    // With no batch open there is nothing to commit, and flush succeeds.
    if (sqlite3_get_autocommit(db_) == 0 && !execute(db_, "COMMIT")) {
        last_problem_ = problemOf(db_);
        std::string message = sqliteError(db_, "cannot commit the store");
        if (isDamage(sqlite3_extended_errcode(db_))) noteDamage(message);
        // A commit stopped by a lock leaves the transaction open, while other errors may have
        // ended it already. Rolling back means the next write starts a fresh batch; the message
        // was taken earlier because this call replaces it.
        if (sqlite3_get_autocommit(db_) == 0) execute(db_, "ROLLBACK");
        return StoreResult::failure(message);
    }
    return StoreResult::success();
}

void SqliteStore::discard() {
    // Cleared even when no transaction is open, since a refused beginBatch sets the flag without
    // starting one.
    write_failed_since_flush_ = false;
    if (sqlite3_get_autocommit(db_) == 0) execute(db_, "ROLLBACK");
}

SqliteStore::FileResult SqliteStore::replaceFrom(const SqliteStore& source,
                                                 const std::vector<std::string>& keys,
                                                 std::string_view note) {
    if (sqlite3_get_autocommit(db_) == 0) return {Problem::Locked, "the store has writes not yet committed"};
    // Reported for a failure that sets no problem of its own, so that one left from an earlier
    // call is not returned.
    last_problem_ = Problem::DiskError;
    const auto failed = [this](std::string error) {
        // The result is put together before discard, whose rollback would otherwise run before the
        // state it describes is read.
        const FileResult result{damage_.empty() ? last_problem_ : Problem::Damaged, std::move(error)};
        discard();
        return result;
    };
    for (const std::string& key : keys) {
        // The old value is set aside before the write below replaces or deletes it. Both belong to
        // one batch, so either all keys are replaced with their old values kept, or nothing
        // changes.
        if (StoreResult kept = keepAside(key, note); !kept) return failed(kept.error);
        const ResetOnExit reset{source.select_};
        // Cleared so that a false from lookUp can be read correctly: a key the source lacks is
        // removed here too, but a failed read must not delete anything.
        source.last_read_error_.clear();
        StoreResult written;
        if (source.lookUp(key)) {
            sqlite3_reset(upsert_);
            bindKey(upsert_, key);
            sqlite3_bind_int(upsert_, 2, sqlite3_column_int(source.select_, 0));
            // The value is passed on with its type and no conversion. It belongs to the source's
            // current row, which stays valid until reset leaves scope at the end of this round.
            sqlite3_bind_value(upsert_, 3, sqlite3_column_value(source.select_, 1));
            written = finishWrite(upsert_, "cannot write to the store");
        } else if (!source.last_read_error_.empty()) {
            last_problem_ = problemOf(source.db_);
            return failed(source.last_read_error_);
        } else {
            written = remove(key);
        }
        if (!written) return failed(written.error);
    }
    // Commits the whole exchange at once. With no keys there is no batch, and nothing is written.
    if (StoreResult committed = flush(); !committed) return {last_problem_, committed.error};
    return {};
}

std::optional<std::uint64_t> SqliteStore::fingerprint() const {
    sqlite3_stmt* rows = nullptr;
    // Ordering by key makes the result independent of the order in which entries were written.
    // Writes pending on this connection are included; values set aside are not.
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM entries ORDER BY key", -1, &rows, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(rows);
        return std::nullopt;
    }
    // The usual FNV-1a starting value, and also the result for an empty table.
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(rows)) == SQLITE_ROW) {
        for (int column = 0; column < 3; ++column) {
            const int type = sqlite3_column_type(rows, column);
            // The type goes in first, so an integer 1 and a float 1.0 differ. Numbers are mixed as
            // they lie in memory, so fingerprints compare only between machines with the same byte
            // order.
            mix(hash, &type, sizeof type);
            if (type == SQLITE_INTEGER) {
                const sqlite3_int64 number = sqlite3_column_int64(rows, column);
                mix(hash, &number, sizeof number);
            } else if (type == SQLITE_FLOAT) {
                const double number = sqlite3_column_double(rows, column);
                mix(hash, &number, sizeof number);
            } else if (type != SQLITE_NULL) {
                const void* bytes = sqlite3_column_blob(rows, column);
                const int size = sqlite3_column_bytes(rows, column);
                // The length marks where a text ends, so neighbouring bytes cannot be shifted from
                // one value to another unnoticed.
                mix(hash, &size, sizeof size);
                if (bytes != nullptr) mix(hash, bytes, static_cast<std::size_t>(size));
            }
        }
    }
    sqlite3_finalize(rows);
    // The loop also ends on an error, and a hash over part of the rows must not pass for the
    // whole.
    if (stepped != SQLITE_DONE) return std::nullopt;
    return hash;
}

std::vector<std::string> SqliteStore::keptAside() const {
    std::vector<std::string> kept;
    sqlite3_stmt* rows = nullptr;
    // Until keepAside has first been committed or is pending here, the table does not exist,
    // preparing fails and the list is empty. The row ids give the order in which values were kept.
    if (sqlite3_prepare_v2(db_, "SELECT key, value, note FROM damaged_values ORDER BY rowid", -1, &rows,
                           nullptr) == SQLITE_OK) {
        while (sqlite3_step(rows) == SQLITE_ROW) {
            const auto text = [rows](int column) {
                // SQLite turns numbers into text here. The text is fetched before its length,
                // because sqlite3_column_bytes then counts the converted form; a NULL value
                // becomes an empty string.
                const unsigned char* bytes = sqlite3_column_text(rows, column);
                return bytes ? std::string(reinterpret_cast<const char*>(bytes),
                                           static_cast<std::size_t>(sqlite3_column_bytes(rows, column)))
                             : std::string();
            };
            kept.push_back(text(0) + ": " + text(1) + " (" + text(2) + ")");
        }
    }
    sqlite3_finalize(rows);
    return kept;
}

}  // namespace engine
