/*
 * Collects whole requests on one polling thread and hands them to worker pools, so a slow sender
 * costs a poll entry rather than a worker. A connection has one owner at a time: admit() puts it
 * in `inbox_`, run() moves it to `waiting_`, dispatch() gives it to a pool, and serve() answers
 * and returns it through `inbox_`. The polling steps take the owning pointer by reference and
 * leave it null once the connection is closed or passed on. `inbox_mutex_` guards the handover and
 * `count_mutex_` the open counts.
 */
#include "tools/cloud_server/RequestGate.h"

#include <openssl/ssl.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "tools/cloud_server/CloudScripts.h"

namespace {

// How long a refused client may still send before its connection closes, so
// that it reads the refusal rather than a reset.
constexpr std::chrono::milliseconds kDrainTime{1000};
constexpr std::size_t kDrainChunk = 65536;
constexpr std::size_t kMaxRequestBytes = kCloudMaxHeadBytes + kCloudMaxBodyBytes;

// Gives back only names that CloudScripts knows, so a client's own path text never reaches the log
// through here.
std::string routeOf(std::string_view path) {
    constexpr std::string_view kFolder = "/php/";
    if (path.substr(0, kFolder.size()) == kFolder && CloudScripts::isScript(path.substr(kFolder.size()))) {
        return std::string(path.substr(kFolder.size()));
    }
    return "unknown route";
}

// 10000 ms reads "10 s", 1500 ms reads "1500 ms".
std::string durationText(std::chrono::milliseconds time) {
    return time.count() % 1000 == 0 ? std::to_string(time.count() / 1000) + " s"
                                    : std::to_string(time.count()) + " ms";
}

const char* reasonOf(int status) {
    switch (status) {
        case 400:
            return "Bad Request";
        case 408:
            return "Request Timeout";
        case 411:
            return "Length Required";
        case 413:
            return "Payload Too Large";
        case 431:
            return "Request Header Fields Too Large";
        default:
            return "Service Unavailable";
    }
}

}  // namespace

RequestGate::RequestGate(const CloudServerLimits& limits, ssl_ctx_st* tls, Answer answer, Log log)
    : limits_(limits), tls_(tls), answer_(std::move(answer)), log_(std::move(log)) {}

RequestGate::~RequestGate() { stop(); }

bool RequestGate::start(std::string* why) {
    // Comes before the pools and the thread, because workers returning a connection also call
    // wake().
    wake_fd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wake_fd_ < 0) {
        if (why) *why = "cannot make the front door's wake-up";
        return false;
    }
    const auto work = [this](std::unique_ptr<Connection> connection) { serve(std::move(connection)); };
    requests_ = std::make_unique<WorkerPool>(limits_.request_threads,
                                             static_cast<std::size_t>(limits_.connections), work);
    passwords_ = std::make_unique<WorkerPool>(limits_.password_threads,
                                              static_cast<std::size_t>(limits_.password_queue), work);
    // Started last: run() may dispatch to either pool as soon as it begins.
    thread_ = std::thread([this] { run(); });
    return true;
}

// The order matters. The polling thread ends first, so nothing more is dispatched; then the pools
// stop, and connections their workers still hand back are dropped; the wake-up descriptor goes
// last, since those workers might write to it.
void RequestGate::stop() {
    {
        const std::lock_guard<std::mutex> lock(inbox_mutex_);
        // Set under the lock, so hand() either queues its connection before this or sees the flag
        // and drops it.
        stopping_ = true;
    }
    if (thread_.joinable()) {
        wake();
        thread_.join();
    }
    if (requests_) requests_->stop();
    if (passwords_) passwords_->stop();
    {
        const std::lock_guard<std::mutex> lock(inbox_mutex_);
        inbox_.clear();
    }
    waiting_.clear();
    if (wake_fd_ >= 0) {
        ::close(wake_fd_);
        wake_fd_ = -1;
    }
}

// The eventfd adds up writes until it is read, so several calls before the next poll round merge
// into one wake-up.
void RequestGate::wake() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wake_fd_, &one, sizeof one);
}

// Runs from a Connection's destructor, on whichever thread that happens, so never destroy a
// connection while holding `count_mutex_`. stop() gets here holding `inbox_mutex_`; taking the two
// locks in the opposite order elsewhere could deadlock.
void RequestGate::release(const std::string& key) {
    const std::lock_guard<std::mutex> lock(count_mutex_);
    --open_;
    const auto it = open_per_address_.find(key);
    // Removing the entry at zero keeps the map to addresses that have connections open.
    if (it != open_per_address_.end() && --it->second <= 0) open_per_address_.erase(it);
}

// Runs on the library's listening thread and takes over `fd`: a refusal closes it here, otherwise
// the Connection does.
void RequestGate::admit(int fd) {
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    const ClientAddress from = ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0
                                   ? clientAddressOf(reinterpret_cast<const sockaddr*>(&peer))
                                   : ClientAddress{};
    std::string refusal;
    if (from.text.empty() || stopping_) {
        // Marks a refusal that is not logged.
        refusal = "-";
    } else {
        const std::lock_guard<std::mutex> lock(count_mutex_);
        // Creates an entry of 0 for a new address; if the connection is then refused, the check at
        // the end of this block takes it out again.
        int& from_there = open_per_address_[from.key];
        if (open_ >= limits_.connections) {
            refusal = std::to_string(open_) + " open in all";
        } else if (from_there >= limits_.connections_per_address) {
            refusal = std::to_string(from_there) + " open from there";
        } else {
            ++from_there;
            ++open_;
        }
        if (from_there == 0) open_per_address_.erase(from.key);
    }
    if (!refusal.empty()) {
        if (refusal != "-") log_("cloud server: refused a connection from " + from.text + ": " + refusal);
        ::close(fd);
        return;
    }

    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    // Lets short replies leave at once rather than wait for earlier data to be acknowledged.
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    SSL* tls = nullptr;
    if (tls_) {
        tls = SSL_new(tls_);
        if (tls) {
            SSL_set_fd(tls, fd);
            // Only picks the server's side; the handshake itself runs in step(), so a slow client
            // does not hold up the listening thread.
            SSL_set_accept_state(tls);
        }
    }
    // From here the destructor closes the socket and gives back the place counted above, so no
    // later path may do either by hand.
    auto connection = std::make_unique<Connection>(fd, tls, from, [this, key = from.key] { release(key); });
    if (tls_ && !tls) return;  // out of memory: the connection closes as it goes
    // For TLS this one deadline covers both the handshake and the first head.
    connection->deadline = Clock::now() + limits_.head_time;
    hand(std::move(connection));
}

void RequestGate::hand(std::unique_ptr<Connection> connection) {
    {
        const std::lock_guard<std::mutex> lock(inbox_mutex_);
        // The dropped connection is destroyed on return, after the lock is released.
        if (stopping_) return;
        inbox_.push_back(std::move(connection));
    }
    wake();
}

// Each round takes in arrivals, polls, then steps and expires what is waiting. `polled[i + 1]`
// belongs to `waiting_[i]`, so between filling `polled` and the end of the second loop `waiting_`
// must keep its size and order; finished connections leave null slots, erased afterwards.
void RequestGate::run() {
    std::vector<pollfd> polled;
    while (!stopping_) {
        std::vector<std::unique_ptr<Connection>> arrived;
        {
            const std::lock_guard<std::mutex> lock(inbox_mutex_);
            // Swapped out so that evaluating, which may send, log or close, happens without the
            // lock.
            arrived.swap(inbox_);
        }
        Clock::time_point now = Clock::now();
        for (std::unique_ptr<Connection>& connection : arrived) {
            // A connection back from a worker may hold the next request already.
            evaluate(connection, now);
            // Bytes inside the TLS session would not wake poll(), so without this a request
            // already received could sit until its deadline.
            if (connection && connection->holdsUnread()) step(connection, now);
            if (connection) waiting_.push_back(std::move(connection));
        }

        polled.assign(1, pollfd{wake_fd_, POLLIN, 0});
        Clock::time_point next = now + std::chrono::seconds(1);
        for (const std::unique_ptr<Connection>& connection : waiting_) {
            // 0 means no operation has blocked yet, so the first thing to wait for is input.
            const short events = connection->waitsFor() ? connection->waitsFor() : POLLIN;
            polled.push_back(pollfd{connection->fd(), events, 0});
            next = std::min(next, connection->deadline);
        }
        // Rounded up: with 0.4 ms left, rounding down would give 0 and the loop would spin until
        // the deadline.
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - now).count();
        const int ready =
            ::poll(polled.data(), polled.size(), static_cast<int>(std::max<long long>(wait, 0)));
        if (ready < 0 && errno != EINTR) break;
        if (polled[0].revents) {
            // Sets the counter back to 0; otherwise every later poll() would return at once. The
            // inbox is emptied after this, in the next round, so a connection handed over in
            // between is not missed.
            std::uint64_t count = 0;
            [[maybe_unused]] const ssize_t got = ::read(wake_fd_, &count, sizeof count);
        }

        now = Clock::now();
        for (std::size_t i = 0; i < waiting_.size(); ++i) {
            std::unique_ptr<Connection>& connection = waiting_[i];
            if (polled[i + 1].revents) step(connection, now);
            // Bytes that arrived are handled before the deadline is checked, and the check uses
            // the deadline of the stage just entered.
            if (connection && now >= connection->deadline) expire(connection);
        }
        std::erase(waiting_, nullptr);
    }
    waiting_.clear();
}

void RequestGate::step(std::unique_ptr<Connection>& connection, Clock::time_point now) {
    if (connection->stage == Connection::Stage::Draining) {
        // Emptied before each read, so a draining client never holds more than one chunk of
        // memory.
        connection->received.clear();
        if (connection->receive(kDrainChunk) == Connection::Io::Closed) connection.reset();
        return;
    }
    if (!connection->handshaken()) {
        const Connection::Io io = connection->handshake();
        if (io == Connection::Io::Closed) connection.reset();
        // Once the handshake is done it goes straight on to read, since the first request may have
        // come with its last bytes.
        if (io != Connection::Io::Ready) return;
    }
    // In the Body stage it reads just to the request's end: a 200-byte head with a length of 50
    // gives 250. Before the length is known, the largest allowed request is the limit.
    const std::size_t limit = connection->stage == Connection::Stage::Body
                                  ? connection->head.head_bytes + connection->head.length
                                  : kMaxRequestBytes;
    const Connection::Io io = connection->receive(limit);
    evaluate(connection, now);
    // A client that sent its request and closed its side is still answered.
    if (connection && io == Connection::Io::Closed) connection.reset();
}

// Moves a connection on as far as the bytes held allow, without reading any itself. After
// refuse(), dispatch() or a reset, `c` may refer to a destroyed object and must not be used.
void RequestGate::evaluate(std::unique_ptr<Connection>& connection, Clock::time_point now) {
    Connection& c = *connection;
    if (c.stage == Connection::Stage::Head) {
        // Leaves `heard` false, by which expire() knows an idle connection from a stalled request.
        if (c.received.empty()) return;
        c.heard = true;
        const std::optional<std::size_t> head_bytes = requestHeadLength(c.received);
        if (!head_bytes || *head_bytes > kCloudMaxHeadBytes) {
            // A head without an end is refused only once more than the limit has arrived; below
            // that it is simply not complete yet. What was received is still parsed, so the log
            // can name the route.
            if (c.received.size() > kCloudMaxHeadBytes || (head_bytes && *head_bytes > kCloudMaxHeadBytes)) {
                c.head = readRequestHead(std::string_view(c.received).substr(0, kCloudMaxHeadBytes));
                refuse(connection, 431, "head too large");
            }
            return;
        }
        c.head = readRequestHead(std::string_view(c.received).substr(0, *head_bytes));
        if (c.head.body == RequestHead::Body::Chunked)
            return refuse(connection, 411, "body of unknown length");
        if (c.head.body == RequestHead::Body::BadLength) return refuse(connection, 400, "malformed head");
        // Judged by the announced length, without waiting for the body to arrive.
        if (c.head.length > kCloudMaxBodyBytes) return refuse(connection, 413, "body too large");
        if (c.head.expects_continue) {
            // Told to go on here, so the library must not say it again.
            const std::string head = withoutExpect(std::string_view(c.received).substr(0, *head_bytes));
            c.received.replace(0, *head_bytes, head);
            // The head got rewritten in place, so the body's start must follow its new length, or
            // the end of the request would be misjudged.
            c.head.head_bytes = head.size();
            if (!c.sendUntil("HTTP/1.1 100 Continue\r\n\r\n", now)) {
                connection.reset();
                return;
            }
        }
        c.stage = Connection::Stage::Body;
        // The body gets its own full time, whatever the head used.
        c.deadline = now + limits_.body_time;
    }
    // Reached in the same call as the head, so a request without a body goes out at once. More
    // bytes than needed may be here, the start of a next request.
    if (c.stage == Connection::Stage::Body && c.received.size() >= c.head.head_bytes + c.head.length) {
        dispatch(connection);
    }
}

void RequestGate::expire(std::unique_ptr<Connection>& connection) {
    Connection& c = *connection;
    if (c.stage == Connection::Stage::Head && !c.heard && c.served > 0) {
        connection.reset();  // an idle connection between requests: nothing to say
        return;
    }
    if (c.stage == Connection::Stage::Draining) {
        connection.reset();
        return;
    }
    const bool in_head = c.stage == Connection::Stage::Head;
    // Parses the unfinished head only so that the log line can name a route.
    if (in_head) c.head = readRequestHead(c.received);
    const std::string outcome = in_head ? "no whole head within " + durationText(limits_.head_time)
                                        : "no whole body within " + durationText(limits_.body_time);
    log_("cloud server: " + routeOf(c.head.path) + " 408 " + outcome + " from " + c.from().text);
    // Before the handshake is done there is no session to send a reply through.
    if (c.handshaken()) {
        c.sendUntil("HTTP/1.1 408 Request Timeout\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
                    Clock::now());
    }
    connection.reset();
}

// Requests that hash a password get their own pool, so that slow work cannot take up the threads
// serving the rest.
void RequestGate::dispatch(std::unique_ptr<Connection>& connection) {
    const std::string route = routeOf(connection->head.path);
    WorkerPool& pool = CloudScripts::hashesPassword(route) ? *passwords_ : *requests_;
    // Relies on push() emptying `connection` when it accepts and leaving it in place when it does
    // not, since refuse() answers on it.
    if (!pool.push(connection)) refuse(connection, 503, "too much password work waiting");
}

void RequestGate::refuse(std::unique_ptr<Connection>& connection, int status, const std::string& outcome) {
    Connection& c = *connection;
    log_("cloud server: " + routeOf(c.head.path) + " " + std::to_string(status) + " " + outcome + " from " +
         c.from().text);
    const std::string reply = "HTTP/1.1 " + std::to_string(status) + " " + reasonOf(status) +
                              "\r\nContent-Length: 0\r\nConnection: close\r\n" +
                              (status == 503 ? "Retry-After: 1\r\n" : "") + "\r\n";
    // Never waits: this runs on the polling thread, where one slow client would hold up all the
    // others.
    if (!c.sendUntil(reply, Clock::now())) {
        connection.reset();
        return;
    }
    c.stage = Connection::Stage::Draining;
    c.deadline = Clock::now() + kDrainTime;
    c.received.clear();
    c.read_at = 0;
}

// Runs on a pool thread, which owns the connection until it is handed back or dropped.
void RequestGate::serve(std::unique_ptr<Connection> connection) {
    // Decided before answering, because the reply must say whether the connection closes. With a
    // limit of 100, the request after 99 served ones is the last.
    const bool last = connection->served + 1 >= kRequestsPerConnection || stopping_;
    const bool keep = answer_(*connection, last);
    ++connection->served;
    // The whole request goes, also a body the library left unread (it answered before reading it).
    const std::size_t request_bytes = connection->head.head_bytes + connection->head.length;
    // With a 200-byte head, a length of 50 and 300 bytes held, 250 go and the 50 of the next
    // request stay.
    connection->received.erase(
        0, std::min(connection->received.size(), std::max(connection->read_at, request_bytes)));
    connection->read_at = 0;
    if (!keep || last) return;
    connection->stage = Connection::Stage::Head;
    connection->heard = false;
    connection->head = {};
    // Covers both the idle time and the arrival of the next head. All state must be reset before
    // hand(), after which the polling thread may already be using the connection.
    connection->deadline = Clock::now() + limits_.head_time;
    hand(std::move(connection));
}
