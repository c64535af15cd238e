/*
 * Keeps accounts, their uploaded copies and the ranking in one SQLite database. Each public
 * operation locks the store's mutex for its whole length, and the writing ones also open a
 * Transaction, check ids and names inside it, write, and commit last. Statement carries an error
 * along from prepare to step, so callers look only at the final result, and Transaction rolls back
 * on an early return. The private helpers take no lock and rely on the caller holding it.
 */
#include "tools/cloud_server/CloudStore.h"

#include <sqlite3.h>

#include <sys/stat.h>

#include <cstdint>

#include "engine/data/Crypto.h"

namespace {

// How long a statement waits for a lock held by another connection before it gives up as busy.
constexpr int kBusyTimeoutMs = 5000;
// Bounds the search for a free random id, so that creating an account cannot loop without end.
constexpr int kIdDraws = 64;

// `seq` grows with each new account and settles ties in the ranking by age, which the random `id`
// could not. `copy` stays NULL until a first upload. `ranking` holds its own name and figures, so
// an account update does not change an entry already sent. IF NOT EXISTS leaves existing tables as
// they are: a column added here does not reach a database made earlier.
const char* const kSchema = R"(
CREATE TABLE IF NOT EXISTS accounts (
    seq INTEGER PRIMARY KEY AUTOINCREMENT,
    id INTEGER NOT NULL UNIQUE,
    name TEXT NOT NULL UNIQUE,
    level INTEGER NOT NULL,
    job INTEGER NOT NULL,
    points INTEGER NOT NULL,
    copy TEXT,
    copy_salt BLOB,
    copy_hash BLOB,
    copy_iterations INTEGER NOT NULL DEFAULT 0,
    copy_loadable INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS ranking (
    id INTEGER PRIMARY KEY REFERENCES accounts(id),
    name TEXT NOT NULL,
    level INTEGER NOT NULL,
    job INTEGER NOT NULL,
    slime INTEGER NOT NULL,
    points INTEGER NOT NULL
);
)";

// A prepared statement that finalises itself; every value goes in as a bound parameter.
class Statement {
public:
    // A failed prepare leaves ok_ false; the binds then do nothing and step() reports
    // SQLITE_ERROR.
    Statement(sqlite3* db, const char* sql) {
        ok_ = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) == SQLITE_OK;
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Once a bind has failed, ok_ stays false through the rest of the chain, so one check at the
    // end covers each value.
    Statement& bind(int index, int value) {
        ok_ = ok_ && sqlite3_bind_int(statement_, index, value) == SQLITE_OK;
        return *this;
    }
    Statement& bind(int index, std::string_view text) {
        // A null pointer would bind SQL NULL instead of an empty text.
        ok_ = ok_ && sqlite3_bind_text64(statement_, index, text.data() ? text.data() : "", text.size(),
                                         SQLITE_TRANSIENT, SQLITE_UTF8) == SQLITE_OK;
        return *this;
    }
    Statement& bindBlob(int index, std::string_view bytes) {
        ok_ = ok_ && sqlite3_bind_blob64(statement_, index, bytes.data() ? bytes.data() : "", bytes.size(),
                                         SQLITE_TRANSIENT) == SQLITE_OK;
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error.
    int step() { return ok_ ? sqlite3_step(statement_) : SQLITE_ERROR; }
    // For statements that return no rows. A broken constraint, such as a duplicate name, gives
    // another code and so false.
    bool done() { return step() == SQLITE_DONE; }

    int integer(int column) const { return sqlite3_column_int(statement_, column); }
    // Reads pointer and length rather than a C string, so zero bytes inside a salt or hash
    // survive. SQL NULL and an empty value both come back as an empty string.
    std::string text(int column) const {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
        return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                     : std::string();
    }

private:
    sqlite3_stmt* statement_ = nullptr;
    bool ok_ = false;
};

// One transaction: committed by commit(), rolled back otherwise.
class Transaction {
public:
    explicit Transaction(sqlite3* db) : db_(db) {
        // IMMEDIATE takes the write lock at once, so no other connection can change the data
        // between an id or name check and the write that depends on it.
        open_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~Transaction() {
        if (open_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    bool ok() const { return open_; }
    bool commit() {
        if (!open_) return false;
        // Cleared before COMMIT so that the destructor does not roll back a second time. A COMMIT
        // that fails as busy leaves the transaction open, and the next BEGIN would then fail,
        // hence the rollback below.
        open_ = false;
        if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }

private:
    sqlite3* db_;
    bool open_ = false;
};

// The ranking's sort column: a fixed pair, never text from a request.
const char* orderColumn(int mode) { return mode == 1 ? "slime" : "points"; }

}  // namespace

std::unique_ptr<CloudStore> CloudStore::open(const std::filesystem::path& file, std::string* why) {
    sqlite3* db = nullptr;
    // NOMUTEX turns off SQLite's own locking of the connection, so mutex_ has to guard each use of
    // it once the store is shared.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        if (why) *why = "cannot open " + file.string() + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        // A failed open can still hand back a handle, which must be closed, but only after its
        // message has been read. Closing null does nothing.
        sqlite3_close(db);
        return nullptr;
    }
    // Password hashes and save texts: readable by the server's own user only.
    ::chmod(file.c_str(), S_IRUSR | S_IWUSR);
    // The store owns the handle from here on, so the failure return below closes it too.
    std::unique_ptr<CloudStore> store(new CloudStore(db));
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // FULL syncs the write-ahead log at each commit, so a committed save outlasts a power cut.
    // SQLite sets foreign key checks per connection, so they are asked for at each open.
    if (!store->execute("PRAGMA journal_mode=WAL") || !store->execute("PRAGMA synchronous=FULL") ||
        !store->execute("PRAGMA foreign_keys=ON") || !store->execute(kSchema)) {
        if (why) *why = "cannot set up " + file.string() + ": " + sqlite3_errmsg(db);
        return nullptr;
    }
    return store;
}

CloudStore::~CloudStore() { sqlite3_close(db_); }

bool CloudStore::execute(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The caller holds mutex_. An account's own name is no conflict for it; createAccount passes 0, an
// id it never gives out, so that any holder counts.
bool CloudStore::nameHeldByOther(std::string_view name, int id) {
    Statement find(db_, "SELECT id FROM accounts WHERE name = ?1");
    find.bind(1, name);
    return find.step() == SQLITE_ROW && find.integer(0) != id;
}

// The caller holds mutex_, which is not recursive: locking it here would deadlock hasAccount and
// the writing methods.
bool CloudStore::idExists(int id) {
    Statement find(db_, "SELECT 1 FROM accounts WHERE id = ?1");
    find.bind(1, id);
    return find.step() == SQLITE_ROW;
}

bool CloudStore::hasAccount(int id) {
    const std::lock_guard<std::mutex> lock(mutex_);
    return idExists(id);
}

// `id` is written only after the commit, so on any other result the caller's value is unchanged.
CloudStore::Result CloudStore::createAccount(std::string_view name, int level, int job, int points, int& id) {
    const std::lock_guard<std::mutex> lock(mutex_);
    Transaction transaction(db_);
    if (!transaction.ok()) return Result::Failed;
    if (nameHeldByOther(name, 0)) return Result::NameTaken;
    for (int draw = 0; draw < kIdDraws; ++draw) {
        const std::optional<std::int32_t> random = engine::secureRandomInt32();
        if (!random) return Result::Failed;
        // Ids from 1 up: the game counts an account for its save panel only from 1.
        const int candidate = static_cast<int>(static_cast<std::uint32_t>(*random) & 0x7FFFFFFFu);
        // The mask clears the sign bit: -1 becomes 2147483647, while -2147483648 becomes 0 and is
        // skipped. A skipped candidate uses up one of the draws.
        if (candidate == 0 || idExists(candidate)) continue;
        Statement insert(db_,
                         "INSERT INTO accounts (id, name, level, job, points) VALUES (?1, ?2, ?3, ?4, ?5)");
        if (!insert.bind(1, candidate).bind(2, name).bind(3, level).bind(4, job).bind(5, points).done()) {
            return Result::Failed;
        }
        if (!transaction.commit()) return Result::Failed;
        id = candidate;
        return Result::Ok;
    }
    return Result::Failed;
}

// Account figures and copy change together or not at all. Without `copy`, an earlier upload and
// its loadable flag stay as they were.
CloudStore::Result CloudStore::updateAccount(
    int id, std::string_view name, int level, int job, int points,
    const std::optional<std::pair<std::string_view, PasswordHash>>& copy) {
    const std::lock_guard<std::mutex> lock(mutex_);
    Transaction transaction(db_);
    if (!transaction.ok()) return Result::Failed;
    if (!idExists(id)) return Result::UnknownId;
    if (nameHeldByOther(name, id)) return Result::NameTaken;
    Statement update(db_, "UPDATE accounts SET name = ?2, level = ?3, job = ?4, points = ?5 WHERE id = ?1");
    if (!update.bind(1, id).bind(2, name).bind(3, level).bind(4, job).bind(5, points).done())
        return Result::Failed;
    if (copy) {
        Statement store(db_,
                        "UPDATE accounts SET copy = ?2, copy_salt = ?3, copy_hash = ?4, copy_iterations = ?5,"
                        " copy_loadable = 1 WHERE id = ?1");
        // The result of these binds need not be checked here, as a failure is remembered and makes
        // done() false below. The statement also sets copy_loadable, so a new upload can be loaded
        // even if the previous one was used.
        store.bind(1, id).bind(2, copy->first).bindBlob(3, copy->second.salt).bindBlob(4, copy->second.hash);
        if (!store.bind(5, copy->second.iterations).done()) return Result::Failed;
    }
    return transaction.commit() ? Result::Ok : Result::Failed;
}

// The entry's name comes from the account row, not from the caller. A second call replaces the
// entry even when the new figures are lower, and the figures in accounts are left alone.
CloudStore::Result CloudStore::sendRanking(int id, int points, int slime, int level, int job) {
    const std::lock_guard<std::mutex> lock(mutex_);
    Transaction transaction(db_);
    if (!transaction.ok()) return Result::Failed;
    if (!idExists(id)) return Result::UnknownId;
    Statement upsert(db_,
                     "INSERT INTO ranking (id, name, level, job, slime, points)"
                     " SELECT id, name, ?2, ?3, ?4, ?5 FROM accounts WHERE id = ?1"
                     " ON CONFLICT(id) DO UPDATE SET name = excluded.name, level = excluded.level,"
                     " job = excluded.job, slime = excluded.slime, points = excluded.points");
    if (!upsert.bind(1, id).bind(2, level).bind(3, job).bind(4, slime).bind(5, points).done()) {
        return Result::Failed;
    }
    return transaction.commit() ? Result::Ok : Result::Failed;
}

std::vector<CloudStore::RankingRow> CloudStore::ranking(int mode, int limit) {
    const std::lock_guard<std::mutex> lock(mutex_);
    const std::string sql = std::string("SELECT r.level, r.name, r.job, r.slime, r.points FROM ranking r") +
                            " JOIN accounts a ON a.id = r.id ORDER BY r." + orderColumn(mode) +
                            " DESC, a.seq ASC LIMIT ?1";
    Statement select(db_, sql.c_str());
    // SQLite takes a negative LIMIT as no limit.
    select.bind(1, limit);
    std::vector<RankingRow> rows;
    while (select.step() == SQLITE_ROW) {
        // The position is the number of rows so far plus one, so equal values still get different
        // positions, the older account first.
        rows.push_back({static_cast<int>(rows.size()) + 1, select.integer(0), select.text(1),
                        select.integer(2), select.integer(3), select.integer(4)});
    }
    return rows;
}

// Returns 0 for an id with no ranking entry. The rule for who is ahead must match the ORDER BY in
// ranking(), or a player's own rank would disagree with the list.
int CloudStore::ownRank(int mode, int id) {
    const std::lock_guard<std::mutex> lock(mutex_);
    Statement own(db_, "SELECT 1 FROM ranking WHERE id = ?1");
    own.bind(1, id);
    if (own.step() != SQLITE_ROW) return 0;
    // Entries ahead: a higher value, or the same value on an older account.
    const std::string column = orderColumn(mode);
    // `m` is the asked entry and `r` runs over the entries compared with it. With points 300, 200
    // (seq 4) and 200 (seq 9), the last has two ahead and ranks 3, while seq 4 has one ahead and
    // ranks 2.
    const std::string sql =
        "SELECT COUNT(*) FROM ranking r JOIN accounts a ON a.id = r.id, ranking m JOIN accounts me ON me.id "
        "= m.id"
        " WHERE m.id = ?1 AND (r." +
        column + " > m." + column + " OR (r." + column + " = m." + column + " AND a.seq < me.seq))";
    Statement count(db_, sql.c_str());
    count.bind(1, id);
    return count.step() == SQLITE_ROW ? count.integer(0) + 1 : 0;
}

// An unknown id and an account without an upload both give nothing. A used copy is still returned,
// with `loadable` false, so the caller has to look at that flag.
std::optional<CloudStore::Copy> CloudStore::copy(int id) {
    const std::lock_guard<std::mutex> lock(mutex_);
    Statement select(db_,
                     "SELECT name, copy, copy_salt, copy_hash, copy_iterations, copy_loadable FROM accounts"
                     " WHERE id = ?1 AND copy IS NOT NULL");
    select.bind(1, id);
    if (select.step() != SQLITE_ROW) return std::nullopt;
    Copy copy;
    copy.name = select.text(0);
    copy.text = select.text(1);
    copy.hash = {select.text(2), select.text(3), select.integer(4)};
    copy.loadable = select.integer(5) != 0;
    return copy;
}

// Clears only the flag: the text, salt and hash stay in the row. Marking a copy twice gives Ok
// both times, as does marking an account that has none.
CloudStore::Result CloudStore::markCopyUsed(int id) {
    const std::lock_guard<std::mutex> lock(mutex_);
    Transaction transaction(db_);
    if (!transaction.ok()) return Result::Failed;
    if (!idExists(id)) return Result::UnknownId;
    Statement update(db_, "UPDATE accounts SET copy_loadable = 0 WHERE id = ?1");
    if (!update.bind(1, id).done()) return Result::Failed;
    return transaction.commit() ? Result::Ok : Result::Failed;
}
