/*
 * Checks the reading of a raw HTTP request head held in a string, with no socket involved.
 * requestHeadLength() finds where the head ends, readRequestHead() takes the path and the body's
 * length from it, and withoutExpect() gives the head back less one header.
 */
#include "tools/cloud_server/RequestHead.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RequestHeadTest, TheHeadEndsAtItsBlankLine) {
    EXPECT_FALSE(requestHeadLength("POST /php/a HTTP/1.1\r\nHost: x\r\n"));
    EXPECT_FALSE(requestHeadLength("POST /php/a HTTP/1.1\nHost: x\n\n"));
    EXPECT_EQ(requestHeadLength("GET / HTTP/1.1\r\n\r\n"), 18u);
    // 17 bytes of request line, 6 of header and 2 of blank line make 25; the body is not counted.
    EXPECT_EQ(requestHeadLength("POST / HTTP/1.1\r\nA: b\r\n\r\nbody"), 25u);
}

TEST(RequestHeadTest, ReadsThePathAndHowLongTheBodyIs) {
    struct Case {
        const char* head;
        const char* path;
        RequestHead::Body body;
        std::size_t length;
        bool expects_continue;
    };
    using Body = RequestHead::Body;
    // The query is cut from the path, and header names match in any case. Two equal lengths pass
    // but two different ones are bad, as is 99999999999999999999, which is above 2^64 - 1. A bad
    // length or a chunked body leaves length at 0, so body has to be looked at before length.
    const Case cases[] = {
        {"POST /php/dh2GetRankData.php HTTP/1.1\r\nContent-Length: 42\r\n\r\n", "/php/dh2GetRankData.php",
         Body::Length, 42, false},
        {"POST /php/x.php?a=1 HTTP/1.1\r\ncontent-length:7\r\n\r\n", "/php/x.php", Body::Length, 7, false},
        {"GET / HTTP/1.1\r\nHost: a\r\n\r\n", "/", Body::Length, 0, false},
        {"POST / HTTP/1.1\r\nContent-Length: 5\r\nContent-Length: 5\r\n\r\n", "/", Body::Length, 5, false},
        {"POST / HTTP/1.1\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\n", "/", Body::BadLength, 0, false},
        {"POST / HTTP/1.1\r\nContent-Length: -1\r\n\r\n", "/", Body::BadLength, 0, false},
        {"POST / HTTP/1.1\r\nContent-Length: 99999999999999999999\r\n\r\n", "/", Body::BadLength, 0, false},
        {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", "/", Body::Chunked, 0, false},
        {"POST / HTTP/1.1\r\nExpect: 100-Continue\r\nContent-Length: 3\r\n\r\n", "/", Body::Length, 3, true},
        {"garbage\r\n\r\n", "", Body::Length, 0, false},
    };
    for (const Case& c : cases) {
        const RequestHead head = readRequestHead(c.head);
        EXPECT_EQ(head.head_bytes, std::string(c.head).size()) << c.head;
        EXPECT_EQ(head.path, c.path) << c.head;
        EXPECT_EQ(head.body, c.body) << c.head;
        EXPECT_EQ(head.length, c.length) << c.head;
        EXPECT_EQ(head.expects_continue, c.expects_continue) << c.head;
    }
}

// The blank line has to stay, or the result would no longer be a whole head.
TEST(RequestHeadTest, WithoutExpectKeepsEveryOtherLine) {
    EXPECT_EQ(
        withoutExpect("POST / HTTP/1.1\r\nHost: a\r\nexpect: 100-continue\r\nContent-Length: 3\r\n\r\n"),
        "POST / HTTP/1.1\r\nHost: a\r\nContent-Length: 3\r\n\r\n");
}

}  // namespace
