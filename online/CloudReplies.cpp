/*
 * Turns the text of a finished request into values the Cloud screen can act on. cloudReplyText
 * comes first and reduces a failed request or an error status to an empty string, so the readers
 * need a single test for "no reply". readPostReply then judges account replies, readRankingReply
 * cuts a ranking into its pieces, and readRankingRows takes piece 0 apart row by row. Nothing here
 * keeps state between calls, and bad input is reported through the return value.
 */
#include "online/CloudReplies.h"

#include "online/CloudText.h"

namespace {

constexpr std::size_t kLogPrefixCharacters = 32;

bool startsWith(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }

bool endsWith(std::string_view text, std::string_view tail) {
    // The size test must stay first: for a text shorter than the tail the unsigned subtraction
    // would wrap and substr would throw.
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// The text cut at every separator; empty pieces stay pieces.
std::vector<std::string_view> cutAt(std::string_view text, std::string_view separator) {
    // The pieces are views into text, so text must outlive them, and the separator must not be
    // empty or the loop would never advance. The result holds at least one piece: "a<BR>b<BR>"
    // gives "a", "b" and "", and an empty text gives one empty piece.
    std::vector<std::string_view> pieces;
    std::size_t begin = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, begin)) {
        pieces.push_back(text.substr(begin, at - begin));
        begin = at + separator.size();
    }
    pieces.push_back(text.substr(begin));
    return pieces;
}

std::optional<RankingRow> readRankingRow(std::string_view row) {
    const std::vector<std::string_view> fields = cutAt(row, ",");
    // Fields after the sixth are ignored, so a longer row is still read.
    if (fields.size() < 6) return std::nullopt;
    const std::optional<int> rank = cloudWholeNumber(fields[0]);
    const std::optional<int> level = cloudWholeNumber(fields[1]);
    const std::optional<int> job = cloudWholeNumber(fields[3]);
    const std::optional<int> slime = cloudWholeNumber(fields[4]);
    const std::optional<int> points = cloudWholeNumber(fields[5]);
    if (!rank || !level || !job || !slime || !points) return std::nullopt;
    return RankingRow{*rank, *level, std::string(fields[2]), *job, *slime, *points};
}

}  // namespace

std::string cloudReplyText(engine::HttpState state, int status, std::string_view body) {
    if (state != engine::HttpState::Completed || status < 200 || status > 299) return {};
    return std::string(body);
}

std::string cloudReplyText(const engine::HttpRequest& request) {
    return cloudReplyText(request.state(), request.status(), request.body());
}

PostReply readPostReply(std::string_view reply, CloudPostMode mode) {
    if (reply.empty() || reply == "EOF") return {};
    if (startsWith(reply, "ERROR") || endsWith(reply, "ERROR!")) return {PostOutcome::NameInUse};
    // Past this point the text of any other mode's reply is not examined, and user_id stays -1.
    if (mode != CloudPostMode::Create) return {PostOutcome::Accepted};
    const std::optional<int> id = cloudWholeNumber(reply);
    if (!id || *id < 0) return {};
    return {PostOutcome::Accepted, *id};
}

std::optional<RankingReply> readRankingReply(std::string_view reply) {
    if (reply.empty() || reply == "EOF") return std::nullopt;
    RankingReply ranking;
    for (const std::string_view piece : cutAt(reply, "EOF")) ranking.pieces.emplace_back(piece);
    if (ranking.pieces.size() < 2) return std::nullopt;
    const std::string_view own = ranking.pieces[1];
    const std::size_t first_comma = own.find(',');
    if (first_comma == std::string_view::npos) return std::nullopt;
    const std::size_t second_comma = own.find(',', first_comma + 1);
    // With no second comma the field runs to the end of the piece. "rowsEOF7,12,900" and
    // "rowsEOF7,12" both give the own rank "12".
    ranking.own_rank = std::string(own.substr(first_comma + 1, second_comma == std::string_view::npos
                                                                   ? std::string_view::npos
                                                                   : second_comma - first_comma - 1));
    return ranking;
}

std::vector<RankingRow> readRankingRows(std::string_view piece) {
    std::vector<RankingRow> rows;
    for (const std::string_view text : cutAt(piece, "<BR>")) {
        if (text.empty()) continue;
        if (std::optional<RankingRow> row = readRankingRow(text)) rows.push_back(std::move(*row));
    }
    return rows;
}

std::string cloudLogPrefix(std::string_view reply) {
    std::string prefix;
    std::size_t at = 0;
    for (std::size_t characters = 0; at < reply.size() && characters < kLogPrefixCharacters; ++characters) {
        // The limit counts characters, not bytes, so the prefix can reach 128 bytes. A broken
        // sequence comes back with length 1, so each of its bytes uses up one of the 32 places.
        const CloudCharacter c = cloudCharacterAt(reply, at);
        // Control characters (C0 and C1) and broken bytes could forge or garble log lines.
        if (c.valid && c.code >= 0x20 && c.code != 0x7F && !(c.code >= 0x80 && c.code <= 0x9F)) {
            prefix.append(reply.substr(at, c.length));
        } else {
            prefix += '?';
        }
        at += c.length;
    }
    return prefix;
}
