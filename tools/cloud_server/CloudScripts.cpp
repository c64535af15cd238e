/*
 * Answers the game's form requests against the store and keeps count of failed ones. A decoded
 * form enters through handle, which checks the script name, the address's back-off and the pass
 * phrase, in that order, before one method per script reads its own fields. Those methods turn
 * store results into short reply texts plus an outcome for the log. Two limiters carry state
 * between requests, one keyed by client address and one by account id. The download and the update
 * also do their password work before they reveal whether an id exists.
 */
#include "tools/cloud_server/CloudScripts.h"

#include "online/CloudText.h"
#include "tools/cloud_server/CloudStore.h"
#include "tools/cloud_server/PasswordHash.h"

namespace {

constexpr std::size_t kMaxNameCharacters = 32;
const char* const kNotFound = "EOF";

// The first field of that name wins when a form repeats it. The pointer leads into the caller's
// fields and holds only while they live unchanged; null means the field is missing, which differs
// from a field sent empty.
const std::string* field(const CloudFields& fields, std::string_view name) {
    for (const auto& [key, value] : fields) {
        if (key == name) return &value;
    }
    return nullptr;
}

// A missing field and one that cloudWholeNumber turns down both come back as nothing, so callers
// treat them alike as a malformed form.
std::optional<int> number(const CloudFields& fields, std::string_view name) {
    const std::string* text = field(fields, name);
    return text ? cloudWholeNumber(*text) : std::nullopt;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One pass from left to right, and a decoded byte is not looked at again: "a%2Bb+c" becomes "a+b
// c", and "%2541" becomes "%41" rather than "A".
std::string percentDecoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            // The test i + 2 < size keeps both digits inside the text: in "%4" the index 2 is past
            // the end, so the "%" is copied as it stands.
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            // Skips the two digits; the loop's own step then passes the "%".
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

CloudAnswer notFound(std::string outcome) { return {kNotFound, std::move(outcome)}; }
// Same reply body as notFound, but marked refused so that the log line names the client's address.
// Marking alone adds nothing to a failure count; callers do that themselves.
CloudAnswer refusedEof(std::string outcome) { return {kNotFound, std::move(outcome), true}; }

constexpr std::size_t kHashBytes = 32;
constexpr std::size_t kSaltBytes = 16;

// The fields every account request carries, read and checked together.
struct AccountFields {
    std::string name;
    int level = 0;
    int job = 0;
    int points = 0;
    int slime = 0;
};

// All five must be present and readable or the whole form is rejected, even for the scripts that
// do not use each value: create and update need "point1" here but never pass slime to the store.
std::optional<AccountFields> accountFields(const CloudFields& fields) {
    const std::string* name = field(fields, "user_name");
    const std::optional<int> points = number(fields, "point");
    const std::optional<int> slime = number(fields, "point1");
    const std::optional<int> level = number(fields, "data_user_level");
    const std::optional<int> job = number(fields, "data_job_id");
    if (!name || !points || !slime || !level || !job) return std::nullopt;
    return AccountFields{*name, *level, *job, *points, *slime};
}

}  // namespace

// Splits at "&" and "=" before decoding, so an encoded "%26" or "%3D" stays part of its name or
// value. "a=1&&b&c=x=y" gives a="1", b="" and c="x=y": empty pairs are dropped, a name without "="
// gets an empty value, and only the first "=" divides.
CloudFields decodeFormBody(std::string_view body) {
    CloudFields fields;
    std::size_t begin = 0;
    while (begin < body.size()) {
        std::size_t end = body.find('&', begin);
        if (end == std::string_view::npos) end = body.size();
        const std::string_view pair = body.substr(begin, end - begin);
        if (!pair.empty()) {
            const std::size_t equals = pair.find('=');
            if (equals == std::string_view::npos) {
                fields.emplace_back(percentDecoded(pair), std::string());
            } else {
                fields.emplace_back(percentDecoded(pair.substr(0, equals)),
                                    percentDecoded(pair.substr(equals + 1)));
            }
        }
        // At the last pair end is body.size(), so begin moves past the size and the loop ends.
        begin = end + 1;
    }
    return fields;
}

CloudScripts::CloudScripts(CloudStore& store, std::string pass_phrase, int password_iterations,
                           const CloudServerLimits& limits, std::function<Clock::time_point()> now)
    : store_(store),
      pass_phrase_(std::move(pass_phrase)),
      password_iterations_(password_iterations),
      now_(std::move(now)),
      address_failures_(limits.address_back_off),
      account_failures_(limits.account_back_off),
      no_copy_{std::string(kSaltBytes, '\0'), std::string(kHashBytes, '\0'), password_iterations} {}

// Must stay in step with update and playerData, the two methods that reach hashPassword or
// matches. An update hashes only when its password is not empty, hence "may" in the header.
bool CloudScripts::hashesPassword(std::string_view script) {
    return script == "dh2UserUpdate.php" || script == "dh2GetPlayerData.php";
}

bool CloudScripts::matches(std::string_view password, const PasswordHash& stored) {
    // Counts the rounds of the hash being compared, stored.iterations, rather than the server's
    // setting, since a stored copy carries its own number. The counter is atomic because requests
    // can run on several threads.
    password_rounds_ += stored.iterations;
    return passwordMatches(password, stored);
}

// Naming an id that does not exist counts against the address, so trying ids one after another
// leads to its back-off.
CloudAnswer CloudScripts::unknownId(const std::string& client) {
    address_failures_.fail(client, now_());
    return refusedEof("unknown id");
}

bool CloudScripts::isScript(std::string_view script) {
    for (const char* known : {"dh2UserCreate.php", "dh2UserUpdate.php", "dh2SendData.php",
                              "dh2GetRankData.php", "dh2GetPlayerData.php", "dh2UserLoadUpdate.php"}) {
        if (script == known) return true;
    }
    return false;
}

bool CloudScripts::acceptableName(std::string_view name) {
    if (name.empty() || cloudNameHasRefusedText(name)) return false;
    std::size_t characters = 0;
    // Counts characters, not bytes: 32 characters of three bytes each are 96 bytes and still pass.
    // The step is the length of the character just decoded, and an invalid sequence ends the check
    // at once.
    for (std::size_t at = 0; at < name.size(); ++characters) {
        const CloudCharacter c = cloudCharacterAt(name, at);
        // 0x80 to 0x9F are the C1 control characters: well-formed UTF-8, but not printable.
        if (!c.valid || (c.code >= 0x80 && c.code <= 0x9F)) return false;
        at += c.length;
    }
    return characters <= kMaxNameCharacters;
}

std::optional<CloudAnswer> CloudScripts::handle(std::string_view script, const CloudFields& fields,
                                                const std::string& client) {
    if (!isScript(script)) return std::nullopt;
    // Comes before the pass phrase check, so an address in its back-off is turned away even with
    // the right phrase, and its attempts during the wait are not counted as new failures.
    const Clock::duration wait = address_failures_.waitLeft(client, now_());
    if (wait > Clock::duration::zero()) {
        CloudAnswer refused{"", "address backing off", true, 429};
        // Rounded up so that the client is not told to return too early: 1.2 seconds left becomes
        // 2, and any positive wait gives at least 1.
        refused.retry_after = std::chrono::ceil<std::chrono::seconds>(wait);
        return refused;
    }
    const std::string* pass = field(fields, "pass");
    // Compared in constant time, so the time taken does not tell how much of the phrase was right.
    if (!pass || !constantTimeEqual(*pass, pass_phrase_)) {
        address_failures_.fail(client, now_());
        return refusedEof("wrong pass phrase");
    }
    if (script == "dh2UserCreate.php") return create(fields);
    if (script == "dh2UserUpdate.php") return update(fields, client);
    if (script == "dh2SendData.php") return sendData(fields, client);
    if (script == "dh2GetRankData.php") return rankData(fields, client);
    if (script == "dh2GetPlayerData.php") return playerData(fields, client);
    // Reached for dh2UserLoadUpdate.php alone, because isScript has let through just the six
    // names. A script added there needs its own line above, or it would run as this one.
    return loadUpdate(fields, client);
}

CloudAnswer CloudScripts::create(const CloudFields& fields) {
    const std::optional<AccountFields> account = accountFields(fields);
    if (!account) return refusedEof("malformed form");
    if (!acceptableName(account->name)) return {"ERROR", "name refused"};
    int id = 0;
    // The store fills in id on success, and the reply is that number in decimal, which the game
    // sends back later as user_id. A taken name is an ordinary answer, not a refusal, so it is
    // logged without the address.
    switch (store_.createAccount(account->name, account->level, account->job, account->points, id)) {
        case CloudStore::Result::Ok:
            return {std::to_string(id), "created"};
        case CloudStore::Result::NameTaken:
            return {"ERROR", "name taken"};
        default:
            return notFound("store failed");
    }
}

CloudAnswer CloudScripts::update(const CloudFields& fields, const std::string& client) {
    const std::optional<AccountFields> account = accountFields(fields);
    const std::optional<int> id = number(fields, "user_id");
    const std::string* password = field(fields, "user_password");
    const std::string* data = field(fields, "data");
    if (!account || !id || !password || !data) return refusedEof("malformed form");
    // Looked up before the hash but acted on after it. The account may be gone by the time
    // updateAccount runs, so that call's UnknownId result is handled as well.
    const bool known = store_.hasAccount(*id);
    // Stays empty when no password came, and updateAccount then gets no copy to store. The
    // string_view points into the form's "data" field, which outlives the call.
    std::optional<std::pair<std::string_view, PasswordHash>> copy;
    if (!password->empty()) {
        // Hashed before the store is locked: the slow hash holds up no other
        // request. Hashed for an unknown id too, so the answer takes as long.
        password_rounds_ += password_iterations_;
        std::optional<PasswordHash> hash = hashPassword(*password, password_iterations_);
        if (!hash) return notFound("hash failed");
        copy.emplace(*data, std::move(*hash));
    }
    if (!known) return unknownId(client);
    if (!acceptableName(account->name)) return {"ERROR", "name refused"};
    switch (store_.updateAccount(*id, account->name, account->level, account->job, account->points, copy)) {
        case CloudStore::Result::Ok:
            return {"OK", copy ? "updated with a copy" : "updated"};
        case CloudStore::Result::NameTaken:
            return {"ERROR", "name taken"};
        case CloudStore::Result::UnknownId:
            return unknownId(client);
        default:
            return notFound("store failed");
    }
}

CloudAnswer CloudScripts::sendData(const CloudFields& fields, const std::string& client) {
    const std::optional<AccountFields> account = accountFields(fields);
    const std::optional<int> id = number(fields, "user_id");
    if (!account || !id) return refusedEof("malformed form");
    switch (store_.sendRanking(*id, account->points, account->slime, account->level, account->job)) {
        case CloudStore::Result::Ok:
            return {"OK", "ranked"};
        case CloudStore::Result::UnknownId:
            return unknownId(client);
        default:
            return notFound("store failed");
    }
}

CloudAnswer CloudScripts::rankData(const CloudFields& fields, const std::string& client) {
    const std::optional<int> id = number(fields, "user_id");
    const std::optional<int> mode = number(fields, "mode");
    // A failure counted for an unknown id does not stop the request: the list is still sent. Ids
    // of zero or below are not looked up.
    if (!id || !mode || (*mode != 0 && *mode != 1)) return refusedEof("malformed form");
    // The asker's own rank tells whether an id is ranked: guessing ids here
    // counts as it does anywhere. A game not yet registered asks with -1.
    if (*id > 0 && !store_.hasAccount(*id)) address_failures_.fail(client, now_());
    std::string body;
    for (const CloudStore::RankingRow& row : store_.ranking(*mode, kRankingRows)) {
        // One row is rank, level, name, job, slime, points, closed by "<BR>". The reply ends with
        // the asker's own rank, for example "1,20,Ann,3,5,900<BR>EOF,7".
        body += std::to_string(row.rank) + "," + std::to_string(row.level) + "," + row.name + "," +
                std::to_string(row.job) + "," + std::to_string(row.slime) + "," + std::to_string(row.points) +
                "<BR>";
    }
    body += "EOF," + std::to_string(store_.ownRank(*mode, *id));
    return {std::move(body), "listed"};
}

CloudAnswer CloudScripts::playerData(const CloudFields& fields, const std::string& client) {
    const std::optional<int> id = number(fields, "send_id");
    const std::string* name = field(fields, "send_name");
    const std::string* password = field(fields, "send_password");
    if (!id || !name || !password) return refusedEof("malformed form");
    std::optional<CloudStore::Copy> copy = store_.copy(*id);
    const std::string account = std::to_string(*id);
    // The account's back-off is looked up only when a copy exists, under the id in decimal.
    const bool account_waits = copy && account_failures_.waitLeft(account, now_()) > Clock::duration::zero();
    // One hash whatever the id holds: a copy's own, or the stand-in for an
    // unknown id, an id without a copy and an account in its back-off; the
    // name is checked even when wrong. The answer takes as long either way.
    const bool checked = copy && !account_waits;
    const bool password_ok = matches(*password, checked ? copy->hash : no_copy_);
    const bool name_ok = constantTimeEqual(*name, copy ? copy->name : std::string());
    // checked has to be tested here on its own: without it, the result of comparing with no_copy_
    // would decide. Both comparisons were stored in variables first, so that a wrong password does
    // not skip the name check.
    if (!checked || !password_ok || !name_ok) {
        address_failures_.fail(client, now_());
        // An account already backing off gets no further failure, so attempts during the wait do
        // not prolong it. The address is charged in either case.
        if (checked) account_failures_.fail(account, now_());
        return refusedEof(account_waits ? "account backing off" : "no such copy");
    }
    // Success clears the account's failures but not the address's, so one good download does not
    // wipe out what the address did to other accounts.
    account_failures_.clear(account);
    // Told only after password and name have matched, so the outcome "copy used" is not reached by
    // someone who merely knows the id.
    if (!copy->loadable) return notFound("copy used");
    return {std::move(copy->text), "sent the copy"};
}

CloudAnswer CloudScripts::loadUpdate(const CloudFields& fields, const std::string& client) {
    const std::optional<int> id = number(fields, "user_id");
    if (!id) return refusedEof("malformed form");
    // Playing the download's second step: playerData leaves the copy as it is, and it is this
    // request that asks the store to mark it used.
    switch (store_.markCopyUsed(*id)) {
        case CloudStore::Result::Ok:
            return {"OK", "copy marked used"};
        case CloudStore::Result::UnknownId:
            return unknownId(client);
        default:
            return notFound("store failed");
    }
}
