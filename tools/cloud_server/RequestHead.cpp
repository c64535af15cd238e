/*
 * Finds where an HTTP request head ends in the bytes received so far and reads from it the path,
 * how the body's end is to be known, and whether the client waits to be told to go on. The
 * functions keep no state and work on views of the caller's buffer; only the path and the
 * rewritten head are copies. requestHeadLength comes first, because readRequestHead and
 * withoutExpect expect exactly the whole head it measured, blank line included.
 */
#include "tools/cloud_server/RequestHead.h"

#include <vector>

namespace {

constexpr std::string_view kLineEnd = "\r\n";
// Eighteen digits stay below 10^18, so the sum in lengthOf cannot overflow a 64-bit size_t.
// Leading zeros count as digits too.
constexpr std::size_t kMaxLengthDigits = 18;

// Folds only A to Z, so the result does not depend on the locale.
bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The head's lines after the request line, without their line ends.
std::vector<std::string_view> fieldLines(std::string_view head) {
    std::vector<std::string_view> lines;
    std::size_t at = head.find(kLineEnd);
    while (at != std::string_view::npos) {
        const std::size_t begin = at + kLineEnd.size();
        const std::size_t end = head.find(kLineEnd, begin);
        // The blank line shows as a line end right where the next line would begin. "GET /
        // HTTP/1.1\r\nA: b\r\n\r\n" therefore yields the one line "A: b".
        if (end == std::string_view::npos || end == begin) break;
        lines.push_back(head.substr(begin, end - begin));
        at = end;
    }
    return lines;
}

std::optional<std::size_t> lengthOf(std::string_view text) {
    if (text.empty() || text.size() > kMaxLengthDigits) return std::nullopt;
    std::size_t value = 0;
    for (const char c : text) {
        // Signs, inner spaces and lists are refused as well: "+5" and "5, 5" are no numbers here.
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::size_t>(c - '0');
    }
    return value;
}

}  // namespace

std::optional<std::size_t> requestHeadLength(std::string_view received) {
    const std::size_t end = received.find("\r\n\r\n");
    if (end == std::string_view::npos) return std::nullopt;
    return end + 4;
}

RequestHead readRequestHead(std::string_view head) {
    RequestHead read;
    read.head_bytes = head.size();
    const std::string_view request_line = head.substr(0, head.find(kLineEnd));
    const std::size_t target_begin = request_line.find(' ');
    if (target_begin != std::string_view::npos) {
        const std::size_t target_end = request_line.find(' ', target_begin + 1);
        // Without a second space the target runs to the end of the line. "GET /a?b=1 HTTP/1.1"
        // leaves the path "/a".
        std::string_view target = request_line.substr(target_begin + 1, target_end == std::string_view::npos
                                                                            ? std::string_view::npos
                                                                            : target_end - target_begin - 1);
        read.path = std::string(target.substr(0, target.find('?')));
    }
    std::optional<std::size_t> length;
    for (const std::string_view line : fieldLines(head)) {
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string_view name = line.substr(0, colon);
        const std::string_view value = trimmed(line.substr(colon + 1));
        if (sameLetters(name, "Transfer-Encoding")) {
            // Chunked wins in either order: it overwrites what an earlier Content-Length set, and
            // a later one changes the body's kind only while it is still Length.
            read.body = RequestHead::Body::Chunked;
        } else if (sameLetters(name, "Content-Length")) {
            const std::optional<std::size_t> given = lengthOf(value);
            // Repeats that agree pass: 5 and 5 give 5, while 5 and 6 give BadLength, which no
            // later Content-Length undoes.
            if (!given || (length && *length != *given)) {
                if (read.body == RequestHead::Body::Length) read.body = RequestHead::Body::BadLength;
            }
            length = given;
        } else if (sameLetters(name, "Expect") && sameLetters(value, "100-continue")) {
            read.expects_continue = true;
        }
    }
    if (read.body == RequestHead::Body::Length) read.length = length.value_or(0);
    return read;
}

std::string withoutExpect(std::string_view head) {
    std::string kept(head.substr(0, head.find(kLineEnd) + kLineEnd.size()));
    for (const std::string_view line : fieldLines(head)) {
        const std::size_t colon = line.find(':');
        if (colon != std::string_view::npos && sameLetters(line.substr(0, colon), "Expect")) continue;
        kept.append(line);
        kept.append(kLineEnd);
    }
    // fieldLines leaves the blank line out, so it is put back here to end the head.
    kept.append(kLineEnd);
    return kept;
}
