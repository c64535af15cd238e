#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "tools/cloud_server/ClientAddress.h"
#include "tools/cloud_server/RequestHead.h"

struct ssl_st;

// One client connection, plain or TLS, on a non-blocking socket. The front
// door fills `received` as bytes arrive; a worker then hands them to the
// library and writes the reply. It closes the socket and gives its place
// back (`on_close`) when it goes.
class Connection {
public:
    using Clock = std::chrono::steady_clock;
    enum class Io {
        Ready,   // done, or bytes moved
        Again,   // nothing more now: wait for `waitsFor()`
        Closed,  // the client closed, or the connection broke
    };
    // Where the front door is with it.
    enum class Stage {
        Head,      // waiting for a whole request head
        Body,      // head read; waiting for the rest of the body
        Draining,  // refused: reading and dropping what comes, then closed
    };

    // Takes the socket (and the TLS session, which may be null).
    Connection(int fd, ssl_st* tls, ClientAddress from, std::function<void()> on_close);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // TLS only: a step of the handshake; Ready once it is done.
    Io handshake();
    bool handshaken() const { return tls_ == nullptr || handshaken_; }
    // TLS bytes already read from the socket and not yet taken: poll() does not see them.
    bool holdsUnread() const;
    // Appends what has arrived to `received`, up to `limit` bytes in all.
    Io receive(std::size_t limit);
    // poll() events the last Again waited for.
    short waitsFor() const { return waits_for_; }

    // For a worker: reads into `out`, waiting until `deadline` at most;
    // 0 when the client closed, -1 on a failure or when the time is up.
    long receiveUntil(char* out, std::size_t size, Clock::time_point deadline);
    // Writes all of `bytes`, waiting until `deadline` at most.
    bool sendUntil(std::string_view bytes, Clock::time_point deadline);

    int fd() const { return fd_; }
    const ClientAddress& from() const { return from_; }

    // The request bytes so far; a worker reads from `read_at` on.
    std::string received;
    std::size_t read_at = 0;
    // The front door's state.
    Stage stage = Stage::Head;
    Clock::time_point deadline;
    RequestHead head;
    bool heard = false;  // a byte of the current request has arrived
    int served = 0;      // requests answered on this connection

private:
    Io sslFailure(int result);
    long readOnce(char* out, std::size_t size);
    bool waitUntil(short events, Clock::time_point deadline);

    int fd_;
    ssl_st* tls_;
    bool handshaken_ = false;
    short waits_for_ = 0;
    ClientAddress from_;
    std::function<void()> on_close_;
};
