#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/cloud_server/CloudServerLimits.h"
#include "tools/cloud_server/Connection.h"
#include "tools/cloud_server/WorkerPool.h"

struct ssl_ctx_st;

// The server's front door. Every accepted connection waits here, on one
// thread that polls them all, until a whole request (head and body) has come
// in; only then does a worker take it. A client that trickles its request
// holds no worker and is cut at the head or body deadline. Connections past
// the caps per address and in all are closed at once; a request head over
// 8 KiB, a body over 1 MiB, a body of unknown length or a full queue of
// password work is answered here (431, 413, 411, 503). Every refusal is
// logged with the client's address.
class RequestGate {
public:
    // Answers the whole request waiting in `connection`; false when the
    // connection must close. `last`: the reply closes it anyway.
    using Answer = std::function<bool(Connection& connection, bool last)>;
    using Log = std::function<void(const std::string&)>;
    // Replies on one connection before it is closed, as the library does.
    static constexpr int kRequestsPerConnection = 5;

    // `tls` (may be null: plain HTTP) must outlive the gate.
    RequestGate(const CloudServerLimits& limits, ssl_ctx_st* tls, Answer answer, Log log);
    ~RequestGate();
    RequestGate(const RequestGate&) = delete;
    RequestGate& operator=(const RequestGate&) = delete;

    bool start(std::string* why);
    // Closes every waiting connection and lets the workers end. Harmless twice.
    void stop();
    // Takes an accepted socket, from the listening thread.
    void admit(int fd);

private:
    using Clock = Connection::Clock;

    void run();
    void step(std::unique_ptr<Connection>& connection, Clock::time_point now);
    void evaluate(std::unique_ptr<Connection>& connection, Clock::time_point now);
    void expire(std::unique_ptr<Connection>& connection);
    void dispatch(std::unique_ptr<Connection>& connection);
    void refuse(std::unique_ptr<Connection>& connection, int status, const std::string& outcome);
    void serve(std::unique_ptr<Connection> connection);
    void hand(std::unique_ptr<Connection> connection);
    void wake();
    void release(const std::string& key);

    const CloudServerLimits limits_;
    ssl_ctx_st* const tls_;
    const Answer answer_;
    const Log log_;
    // Before the connections: each gives its place back here when it closes.
    std::mutex count_mutex_;
    std::map<std::string, int> open_per_address_;
    int open_ = 0;
    int wake_fd_ = -1;
    std::atomic<bool> stopping_{false};
    std::thread thread_;

    std::mutex inbox_mutex_;
    std::vector<std::unique_ptr<Connection>> inbox_;
    // The gate thread's own.
    std::vector<std::unique_ptr<Connection>> waiting_;

    // Last: they stop (and drop their connections) before the rest goes.
    std::unique_ptr<WorkerPool> requests_;
    std::unique_ptr<WorkerPool> passwords_;
};
