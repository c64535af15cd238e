#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/cloud_server/CloudServerLimits.h"
#include "tools/cloud_server/FailureLimiter.h"
#include "tools/cloud_server/PasswordHash.h"

class CloudStore;

// A request's form fields in the order they came.
using CloudFields = std::vector<std::pair<std::string, std::string>>;

// An application/x-www-form-urlencoded body, decoded as the game sends it
// ("+" a blank, "%XX" a byte); a "%" without two hex digits stays as it is.
CloudFields decodeFormBody(std::string_view body);

// A reply and a word for the log line (never a field value). A refused
// request (a failed check, a back-off) is logged with the client's address.
struct CloudAnswer {
    std::string body;
    std::string outcome;
    bool refused = false;
    int status = 200;
    std::chrono::seconds retry_after{0};  // with 429: when to come back
};

// What the six scripts of the game's protocol do, over a CloudStore, with no
// HTTP around it. Every request must carry the pass phrase; a wrong one, a
// missing field or a malformed number is answered "EOF" with nothing stored.
// Failures count against the client's address and, for a download, the
// account (CloudServerLimits); an address in its back-off gets 429 for
// everything, an account in its back-off answers "EOF" as for a wrong
// password. An unknown id, an id without a copy and a wrong password get the
// same reply after the same password work.
class CloudScripts {
public:
    static constexpr int kRankingRows = 100;
    using Clock = FailureLimiter::Clock;

    CloudScripts(CloudStore& store, std::string pass_phrase, int password_iterations,
                 const CloudServerLimits& limits = {}, std::function<Clock::time_point()> now = Clock::now);

    // Nothing for a script that is not one of the six. `client`: the key of
    // the client's address (ClientAddress::key).
    std::optional<CloudAnswer> handle(std::string_view script, const CloudFields& fields,
                                      const std::string& client = {});
    // PBKDF2 rounds run so far, for tests that check equal work.
    long long passwordRounds() const { return password_rounds_; }

    static bool isScript(std::string_view script);
    // The scripts that may hash a password: update and download.
    static bool hashesPassword(std::string_view script);
    // Non-empty sound UTF-8 of at most 32 characters, none of the refused texts.
    static bool acceptableName(std::string_view name);

private:
    CloudAnswer create(const CloudFields& fields);
    CloudAnswer update(const CloudFields& fields, const std::string& client);
    CloudAnswer sendData(const CloudFields& fields, const std::string& client);
    CloudAnswer rankData(const CloudFields& fields, const std::string& client);
    CloudAnswer playerData(const CloudFields& fields, const std::string& client);
    CloudAnswer loadUpdate(const CloudFields& fields, const std::string& client);
    CloudAnswer unknownId(const std::string& client);
    bool matches(std::string_view password, const PasswordHash& stored);

    CloudStore& store_;
    std::string pass_phrase_;
    int password_iterations_;
    std::function<Clock::time_point()> now_;
    FailureLimiter address_failures_;
    FailureLimiter account_failures_;
    // What an id without a copy is checked against, at the server's own rounds.
    PasswordHash no_copy_;
    std::atomic<long long> password_rounds_{0};
};
