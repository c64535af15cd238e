#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/HttpRequest.h"
#include "online/CloudForms.h"

// Reading the game server's plain-text replies. Every reader takes the reply
// as the protocol sees it: "" stands for no reply at all (a network failure,
// a time-out, or a reply with an error status).

// The reply text of a finished request: the body of a completed one whose
// status is 2xx, else "" (an error page must not count as success).
std::string cloudReplyText(engine::HttpState state, int status, std::string_view body);
std::string cloudReplyText(const engine::HttpRequest& request);

enum class PostOutcome {
    Unreachable,  // "", "EOF", or a create reply that is no account id: comment 24/5
    NameInUse,    // begins with "ERROR" or ends with "ERROR!": comment 24/2
    Accepted,
};

struct PostReply {
    PostOutcome outcome = PostOutcome::Unreachable;
    // Create only: the new account id, a whole number from 0 up.
    int user_id = -1;
};

// A reply to an account request or a load-update. A create reply must be a
// whole number of the int range from 0 up (blanks around it allowed); a
// negative one would be sent again as a create for ever, so it is refused.
PostReply readPostReply(std::string_view reply, CloudPostMode mode);

struct RankingReply {
    // The reply cut at every "EOF"; piece 0 holds the rows joined by "<BR>".
    std::vector<std::string> pieces;
    // The second comma field of piece 1: the asker's own rank.
    std::string own_rank;
};

// A ranking reply; nothing (comment 24/5) for "", "EOF", a reply without
// "EOF", or a piece 1 without a second field.
std::optional<RankingReply> readRankingReply(std::string_view reply);

// One ranking row as the server writes it: six comma fields.
struct RankingRow {
    int rank = 0;
    int level = 0;
    std::string name;  // plain text, as sent
    int job = 0;
    int slime = 0;  // the most training slimes defeated
    int points = 0;  // adventurer points
};

// The rows of a ranking reply's piece 0, in reply order. Rows are split at
// every "<BR>"; empty pieces are no rows. A row of fewer than six fields, or
// whose rank, level, job, slime record or points is not a whole number of
// the int range, comes from a damaged reply and is left out.
std::vector<RankingRow> readRankingRows(std::string_view piece);

// A reply as it may appear in the log: at most 32 characters, every control
// character and broken UTF-8 byte shown as "?". A save text never reaches the
// log whole, and a reply cannot forge log lines.
std::string cloudLogPrefix(std::string_view reply);
