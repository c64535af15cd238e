/*
 * Moves bytes between a non-blocking socket, plain or under TLS, and its callers. handshake() and
 * receive() do what they can now and return; receiveUntil() and sendUntil() repeat an attempt,
 * sleeping in poll() between tries, until it succeeds, fails or runs out of time. Both kinds share
 * `waits_for_`, set whenever an attempt would block, because a TLS read may need the socket
 * writable and a TLS write may need it readable.
 */
#include "tools/cloud_server/Connection.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

constexpr std::size_t kReadChunk = 16384;

// Rounds down, so 1500 microseconds left gives 1; a deadline that has passed gives 0, with which
// poll() looks once and does not sleep. The cap keeps the cast within int.
int millisecondsUntil(Connection::Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Connection::Clock::now());
    return left.count() <= 0 ? 0 : static_cast<int>(std::min<long long>(left.count(), 60000));
}

}  // namespace

Connection::Connection(int fd, ssl_st* tls, ClientAddress from, std::function<void()> on_close)
    : fd_(fd), tls_(tls), from_(std::move(from)), on_close_(std::move(on_close)) {}

Connection::~Connection() {
    // The place goes back before the client can see the close and come again.
    if (on_close_) on_close_();
    if (tls_) {
        // One try at a polite close; a client that does not read it loses nothing.
        if (handshaken_) SSL_shutdown(tls_);
        // Frees the session but leaves the descriptor open, so the socket is still closed
        // separately below.
        SSL_free(tls_);
        ERR_clear_error();
    }
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
}

// Call it straight after the failed SSL call: SSL_get_error() also looks at the thread's error
// queue, which another OpenSSL call could change.
Connection::Io Connection::sslFailure(int result) {
    switch (SSL_get_error(tls_, result)) {
        case SSL_ERROR_WANT_READ:
            waits_for_ = POLLIN;
            return Io::Again;
        case SSL_ERROR_WANT_WRITE:
            waits_for_ = POLLOUT;
            return Io::Again;
        default:
            // The queue would otherwise keep this session's error for the next one on the thread.
            ERR_clear_error();
            return Io::Closed;
    }
}

bool Connection::holdsUnread() const { return tls_ != nullptr && SSL_pending(tls_) > 0; }

Connection::Io Connection::handshake() {
    if (handshaken()) return Io::Ready;
    const int result = SSL_do_handshake(tls_);
    if (result == 1) {
        handshaken_ = true;
        return Io::Ready;
    }
    return sslFailure(result);
}

// `limit` counts what is already held: with 60 bytes in `received` and a limit of 100, it asks for
// 40 more. Closed may come back although bytes were appended just before, so the caller should
// look at `received` first.
Connection::Io Connection::receive(std::size_t limit) {
    char chunk[kReadChunk];
    bool moved = false;
    while (received.size() < limit) {
        const std::size_t want = std::min(sizeof chunk, limit - received.size());
        if (tls_) {
            const int got = SSL_read(tls_, chunk, static_cast<int>(want));
            if (got <= 0) {
                const Io io = sslFailure(got);
                return io == Io::Again && moved ? Io::Ready : io;
            }
            received.append(chunk, static_cast<std::size_t>(got));
        } else {
            const ssize_t got = ::recv(fd_, chunk, want, 0);
            // `want` is at least 1 here, so 0 can only mean that the client closed its side.
            if (got == 0) return Io::Closed;
            if (got < 0) {
                if (errno == EINTR) continue;
                if (errno != EAGAIN && errno != EWOULDBLOCK) return Io::Closed;
                waits_for_ = POLLIN;
                return moved ? Io::Ready : Io::Again;
            }
            received.append(chunk, static_cast<std::size_t>(got));
        }
        moved = true;
    }
    return Io::Ready;
}

// Also true on a hang-up or socket error; the next read or write then reports it. After a signal
// the time left is worked out again, so signals do not lengthen the wait.
bool Connection::waitUntil(short events, Clock::time_point deadline) {
    for (;;) {
        pollfd one{fd_, events, 0};
        const int ready = ::poll(&one, 1, millisecondsUntil(deadline));
        if (ready > 0) return true;
        if (ready == 0 || errno != EINTR) return false;
    }
}

// Adds -2, "would block", to the results of receiveUntil(), which turns it into a wait.
long Connection::readOnce(char* out, std::size_t size) {
    if (tls_) {
        const int got = SSL_read(tls_, out, static_cast<int>(std::min<std::size_t>(size, kReadChunk)));
        if (got > 0) return got;
        // Asked before sslFailure(), which reports a polite close and a broken session alike as
        // Closed.
        const bool closed_politely = SSL_get_error(tls_, got) == SSL_ERROR_ZERO_RETURN;
        if (sslFailure(got) == Io::Again) return -2;
        return closed_politely ? 0 : -1;
    }
    const ssize_t got = ::recv(fd_, out, size, 0);
    if (got >= 0) return got;
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
        waits_for_ = POLLIN;
        return -2;
    }
    return -1;
}

long Connection::receiveUntil(char* out, std::size_t size, Clock::time_point deadline) {
    for (;;) {
        const long got = readOnce(out, size);
        if (got != -2) return got;
        if (Clock::now() >= deadline || !waitUntil(waits_for_, deadline)) return -1;
    }
}

// Tries before it looks at the clock, so a deadline of now means sending what the socket takes
// without ever sleeping.
bool Connection::sendUntil(std::string_view bytes, Clock::time_point deadline) {
    while (!bytes.empty()) {
        long sent = 0;
        if (tls_) {
            // After a blocked try `bytes` is unchanged, so the retry passes the same pointer and
            // length, as OpenSSL demands.
            const int result =
                SSL_write(tls_, bytes.data(), static_cast<int>(std::min<std::size_t>(bytes.size(), 1 << 20)));
            if (result <= 0) {
                if (sslFailure(result) != Io::Again) return false;
            } else {
                sent = result;
            }
        } else {
            // Without MSG_NOSIGNAL, writing to a client that has gone would raise SIGPIPE and
            // could end the process.
            const ssize_t result = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (result < 0) {
                if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
                waits_for_ = POLLOUT;
            } else {
                sent = result;
            }
        }
        if (sent > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        } else if (Clock::now() >= deadline || !waitUntil(waits_for_, deadline)) {
            return false;
        }
    }
    return true;
}
