#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// What the server's front door needs of an HTTP/1.1 request head to know
// when the whole request has arrived: the library reads it properly later.
struct RequestHead {
    enum class Body {
        Length,     // `length` bytes follow (0 without a Content-Length)
        Chunked,    // Transfer-Encoding: its end cannot be known up front
        BadLength,  // a Content-Length that is no number, or two that differ
    };
    std::size_t head_bytes = 0;  // through the blank line
    std::string path;            // the target without its query
    Body body = Body::Length;
    std::size_t length = 0;
    bool expects_continue = false;  // "Expect: 100-continue"
};

// The length of the head at the start of `received`, blank line included;
// nothing while its blank line has not arrived.
std::optional<std::size_t> requestHeadLength(std::string_view received);
// Reads a whole head (as `requestHeadLength` found it).
RequestHead readRequestHead(std::string_view head);
// The head without its Expect line, for a request the front door has
// already told to go on.
std::string withoutExpect(std::string_view head);
