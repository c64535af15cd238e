/*
 * Serves the library's reads from the connection's buffer first and from the socket only once that
 * is used up, and passes its writes on under one shared deadline.
 */
#include "tools/cloud_server/ConnectionStream.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <cstring>

// With nothing buffered this says only that time is left; read() does the waiting.
bool ConnectionStream::is_readable() const {
    return connection_.read_at < connection_.received.size() || Connection::Clock::now() < read_deadline_;
}

bool ConnectionStream::is_writable() const {
    return !write_failed_ && (!write_deadline_ || Connection::Clock::now() < *write_deadline_);
}

ssize_t ConnectionStream::read(char* ptr, size_t size) {
    std::string& received = connection_.received;
    if (connection_.read_at < received.size()) {
        const std::size_t count = std::min(size, received.size() - connection_.read_at);
        std::memcpy(ptr, received.data() + connection_.read_at, count);
        // serve() in the gate later uses `read_at` to tell how much of the buffer was consumed.
        connection_.read_at += count;
        return static_cast<ssize_t>(count);
    }
    return connection_.receiveUntil(ptr, size, read_deadline_);
}

ssize_t ConnectionStream::write(const char* ptr, size_t size) {
    // Set once, so all writes of a reply share `reply_time_`, and time spent working out the
    // answer does not count.
    if (!write_deadline_) write_deadline_ = Connection::Clock::now() + reply_time_;
    if (write_failed_ || !connection_.sendUntil(std::string_view(ptr, size), *write_deadline_)) {
        // Stays set: part of the bytes may be out already, and anything written after the gap
        // would garble the reply.
        write_failed_ = true;
        return -1;
    }
    return static_cast<ssize_t>(size);
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    ip = connection_.from().text;
    port = connection_.from().port;
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    ip.clear();
    port = 0;
    if (::getsockname(connection_.fd(), reinterpret_cast<sockaddr*>(&address), &length) != 0) return;
    const ClientAddress local = clientAddressOf(reinterpret_cast<const sockaddr*>(&address));
    ip = local.text;
    port = local.port;
}
