#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/cloud_server/PasswordHash.h"

struct sqlite3;

// What the reference server keeps, in one SQLite file (WAL mode, full
// synchronous commits, bound parameters only): accounts with their cloud copy
// and password hash, and the ranking entries. Safe to call from several
// request threads; each call is one transaction.
class CloudStore {
public:
    enum class Result { Ok, NameTaken, UnknownId, Failed };

    struct RankingRow {
        int rank = 0;
        int level = 0;
        std::string name;
        int job = 0;
        int slime = 0;
        int points = 0;
    };

    struct Copy {
        std::string name;  // the account's name now
        std::string text;  // the save text as uploaded
        PasswordHash hash;
        bool loadable = false;
    };

    // Nothing, with `why`, when the file cannot be opened or set up.
    static std::unique_ptr<CloudStore> open(const std::filesystem::path& file, std::string* why);
    ~CloudStore();
    CloudStore(const CloudStore&) = delete;
    CloudStore& operator=(const CloudStore&) = delete;

    // A new account under a random id from 1 to 2^31 - 1 that no account holds.
    Result createAccount(std::string_view name, int level, int job, int points, int& id);
    bool hasAccount(int id);
    // Name, level, job and points; with a copy, also the copy, its password
    // hash and the loadable mark. A name held by another account is refused.
    Result updateAccount(int id, std::string_view name, int level, int job, int points,
                         const std::optional<std::pair<std::string_view, PasswordHash>>& copy);
    // The ranking entry of an account, under the account's current name.
    Result sendRanking(int id, int points, int slime, int level, int job);
    // Mode 0 ranks by points, mode 1 by slime count; ties go to the older account.
    std::vector<RankingRow> ranking(int mode, int limit);
    // The account's place in that ranking; 0 without an entry.
    int ownRank(int mode, int id);
    std::optional<Copy> copy(int id);
    // The copy cannot be loaded again until the next cloud save.
    Result markCopyUsed(int id);

private:
    explicit CloudStore(sqlite3* db) : db_(db) {}
    bool execute(const char* sql);
    bool nameHeldByOther(std::string_view name, int id);
    bool idExists(int id);

    sqlite3* db_;
    std::mutex mutex_;
};
