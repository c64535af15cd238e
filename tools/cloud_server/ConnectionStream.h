#pragma once

#include <httplib.h>

#include <chrono>
#include <optional>

#include "tools/cloud_server/Connection.h"

// The library's view of a connection while a worker answers one request:
// reads come from what the front door already received (and, should the
// library want more, from the socket until the body's deadline); the reply
// is written with its own deadline, counted from its first byte.
class ConnectionStream : public httplib::Stream {
public:
    ConnectionStream(Connection& connection, Connection::Clock::time_point read_deadline,
                     std::chrono::milliseconds reply_time)
        : connection_(connection), read_deadline_(read_deadline), reply_time_(reply_time) {}

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return connection_.fd(); }

private:
    Connection& connection_;
    Connection::Clock::time_point read_deadline_;
    std::chrono::milliseconds reply_time_;
    std::optional<Connection::Clock::time_point> write_deadline_;
    bool write_failed_ = false;
};
