#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tools/cloud_server/CloudScripts.h"
#include "tools/cloud_server/CloudServerSettings.h"

class CloudStore;
class GatedHttpServer;
class RequestGate;
class TlsContext;

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

// A test's stand-in for a misbehaving server: what to do instead of the next
// reply of one script.
struct CloudFault {
    enum class Kind {
        Reply,  // this status and body; nothing is stored
        Close,  // the connection closes before any body
        Hold,   // the request waits until released, then is answered as usual
        Delay,  // the request waits this long, then is answered as usual
    };
    Kind kind = Kind::Reply;
    int status = 200;
    std::string body;
    std::chrono::milliseconds wait{0};

    static CloudFault reply(std::string body, int status = 200) {
        return {Kind::Reply, status, std::move(body), {}};
    }
    static CloudFault close() { return {Kind::Close, 200, {}, {}}; }
    static CloudFault hold() { return {Kind::Hold, 200, {}, {}}; }
    static CloudFault delay(std::chrono::milliseconds wait) { return {Kind::Delay, 200, {}, wait}; }
};

// A request as the server read it, for tests that check what the game sent.
struct RecordedRequest {
    std::string script;
    CloudFields fields;
};

// The reference server of the game's cloud protocol: the six scripts under
// /php/ on cpp-httplib, behind a front door of its own (RequestGate) that
// keeps slow and greedy clients from holding the threads that answer, SQLite
// storage. One log line per request names the script, the status and the
// outcome, never a field value; a refused request also names the client's
// address. The test hooks are plain C++ calls: nothing over HTTP reaches
// them, and the program never calls them.
class CloudServer {
public:
    using LogSink = std::function<void(const std::string&)>;
    static constexpr std::size_t kMaxBodyBytes = kCloudMaxBodyBytes;

    // Opens the store; nothing, with `why`, when it cannot.
    static std::unique_ptr<CloudServer> create(CloudServerSettings settings, LogSink log, std::string* why);
    ~CloudServer();
    CloudServer(const CloudServer&) = delete;
    CloudServer& operator=(const CloudServer&) = delete;

    // Binds (port 0: a free one) and serves on a thread of its own.
    bool start(std::string* why);
    // Lets held requests go on, then stops serving. Harmless twice.
    void stop();
    int port() const { return port_; }
    const CloudServerSettings& settings() const { return settings_; }

    class TestHooks {
    public:
        // Queues a fault for the next request of `script`.
        void failNext(const std::string& script, CloudFault fault);
        // Lets every held request go on.
        void releaseHeld();
        // Requests waiting in a hold or a delay now.
        int held() const;
        // Requests that reached a script, whatever came of them.
        int handled() const;
        void recordRequests(bool on);
        std::vector<RecordedRequest> requests() const;

    private:
        friend class CloudServer;
        std::optional<CloudFault> take(const std::string& script);
        void wait(const CloudFault& fault);
        void setStopping(bool stopping);

        mutable std::mutex mutex_;
        std::condition_variable changed_;
        std::map<std::string, std::deque<CloudFault>> faults_;
        bool recording_ = false;
        std::vector<RecordedRequest> requests_;
        int held_ = 0;
        int handled_ = 0;
        long release_generation_ = 0;
        bool stopping_ = false;
    };
    TestHooks& testHooks() { return hooks_; }

private:
    CloudServer(CloudServerSettings settings, LogSink log, std::unique_ptr<CloudStore> store);
    void serve(const std::string& script, const std::string& body, const std::string& client,
               httplib::Response& response);
    void logRequest(const httplib::Request& request, const httplib::Response& response);
    void logLine(const std::string& line);

    CloudServerSettings settings_;
    LogSink log_;
    std::unique_ptr<CloudStore> store_;
    CloudScripts scripts_;
    std::unique_ptr<TlsContext> tls_;
    std::unique_ptr<GatedHttpServer> http_;
    std::unique_ptr<RequestGate> gate_;
    std::thread thread_;
    int port_ = 0;
    TestHooks hooks_;
    std::mutex log_mutex_;
};
