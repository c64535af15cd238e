#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CloudStore;

// A request's form fields in the order they came.
using CloudFields = std::vector<std::pair<std::string, std::string>>;

// An application/x-www-form-urlencoded body, decoded as the game sends it
// ("+" a blank, "%XX" a byte); a "%" without two hex digits stays as it is.
CloudFields decodeFormBody(std::string_view body);

// A reply and a word for the log line (never a field value).
struct CloudAnswer {
    std::string body;
    std::string outcome;
};

// What the six scripts of the game's protocol do, over a CloudStore, with no
// HTTP around it. Every request must carry the pass phrase; a wrong one, a
// missing field or a malformed number is answered "EOF" with nothing stored.
class CloudScripts {
public:
    static constexpr int kRankingRows = 100;

    CloudScripts(CloudStore& store, std::string pass_phrase, int password_iterations)
        : store_(store), pass_phrase_(std::move(pass_phrase)), password_iterations_(password_iterations) {}

    // Nothing for a script that is not one of the six.
    std::optional<CloudAnswer> handle(std::string_view script, const CloudFields& fields);

    static bool isScript(std::string_view script);
    // Non-empty sound UTF-8 of at most 32 characters, none of the refused texts.
    static bool acceptableName(std::string_view name);

private:
    CloudAnswer create(const CloudFields& fields);
    CloudAnswer update(const CloudFields& fields);
    CloudAnswer sendData(const CloudFields& fields);
    CloudAnswer rankData(const CloudFields& fields);
    CloudAnswer playerData(const CloudFields& fields);
    CloudAnswer loadUpdate(const CloudFields& fields);

    CloudStore& store_;
    std::string pass_phrase_;
    int password_iterations_;
};
