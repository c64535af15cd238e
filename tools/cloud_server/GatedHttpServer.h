#pragma once

#include <httplib.h>

#include <functional>

// cpp-httplib's server with the connection handling taken over: the library
// accepts on its listening thread and hands each socket straight to `admit`
// (the front door), and parses and answers a request only when asked to,
// on a stream that already holds it. The library alone would give each
// connection a pool thread from its first byte on, so a few clients that
// trickle their heads would hold every thread.
class GatedHttpServer : public httplib::Server {
public:
    explicit GatedHttpServer(std::function<void(int)> admit);

    // One request from `stream`, answered on it; false when the connection
    // must close. `last`: the reply says the connection closes.
    bool answer(httplib::Stream& stream, bool last);

private:
    bool process_and_close_socket(socket_t sock) override;

    std::function<void(int)> admit_;
};
