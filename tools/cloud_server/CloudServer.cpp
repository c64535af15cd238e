/*
 * Runs the HTTP or HTTPS front of the cloud server and connects it to the scripts. The listening
 * thread passes accepted sockets to the gate, which calls back with a connection; the HTTP server
 * answers it through a stream, and the script's route reads the body and calls serve. The outcome
 * travels to the log line in thread-local variables, so handler and logger must run on the same
 * thread. Test hooks can replace, drop or hold a reply on the way. Start and stop build and tear
 * down gate, HTTP server and thread in a fixed order.
 */
#include "tools/cloud_server/CloudServer.h"

#include <httplib.h>

#include "tools/cloud_server/ClientAddress.h"
#include "tools/cloud_server/CloudStore.h"
#include "tools/cloud_server/ConnectionStream.h"
#include "tools/cloud_server/GatedHttpServer.h"
#include "tools/cloud_server/RequestGate.h"
#include "tools/cloud_server/TlsContext.h"

namespace {

const char* const kScripts[] = {"dh2UserCreate.php",  "dh2UserUpdate.php",    "dh2SendData.php",
                                "dh2GetRankData.php", "dh2GetPlayerData.php", "dh2UserLoadUpdate.php"};
const char* const kTextType = "text/plain; charset=utf-8";

// The outcome of the request this thread is answering, for its log line.
thread_local std::string t_outcome;
thread_local bool t_refused = false;

// Exact match on the whole path: "/php/dh2SendData.php" gives the script name, while other paths
// give an empty text, which the log shows as "unknown route".
std::string scriptOf(const std::string& path) {
    for (const char* script : kScripts) {
        if (path == std::string("/php/") + script) return script;
    }
    return {};
}

}  // namespace

std::unique_ptr<CloudServer> CloudServer::create(CloudServerSettings settings, LogSink log,
                                                 std::string* why) {
    // The store is opened before the server object exists, so a database that does not open yields
    // null and no half-built server.
    std::unique_ptr<CloudStore> store = CloudStore::open(settings.database, why);
    if (!store) return nullptr;
    return std::unique_ptr<CloudServer>(
        new CloudServer(std::move(settings), std::move(log), std::move(store)));
}

// scripts_ keeps a reference to *store_ and reads settings_, so both members must be initialised
// before it; the parameters they came from have been moved away by then.
CloudServer::CloudServer(CloudServerSettings settings, LogSink log, std::unique_ptr<CloudStore> store)
    : settings_(std::move(settings)),
      log_(std::move(log)),
      store_(std::move(store)),
      scripts_(*store_, settings_.pass_phrase, settings_.password_iterations, settings_.limits) {}

// A std::thread destroyed while still joinable ends the program, so the listening thread is joined
// here even if the owner never called stop.
CloudServer::~CloudServer() { stop(); }

bool CloudServer::start(std::string* why) {
    if (http_) {
        if (why) *why = "the server is already running";
        return false;
    }
    // stop keeps tls_, so a later start on the same object uses the certificate already loaded.
    if (settings_.https() && !tls_) {
        tls_ = TlsContext::load(settings_.certificate_file, settings_.private_key_file, why);
        if (!tls_) return false;
    }
    // The callback uses http_, which is created further down. That works because sockets reach the
    // gate only through http_'s own callback, once it is listening.
    gate_ = std::make_unique<RequestGate>(
        settings_.limits, tls_ ? tls_->get() : nullptr,
        [this](Connection& connection, bool last) {
            // The body deadline is a point in time fixed when the callback begins, while
            // reply_time is passed on as a duration.
            ConnectionStream stream(connection, Connection::Clock::now() + settings_.limits.body_time,
                                    settings_.limits.reply_time);
            return http_->answer(stream, last);
        },
        [this](const std::string& line) { logLine(line); });
    if (!gate_->start(why)) {
        gate_.reset();
        return false;
    }
    http_ = std::make_unique<GatedHttpServer>([this](int fd) { gate_->admit(fd); });
    http_->set_payload_max_length(kMaxBodyBytes);
    for (const char* script : kScripts) {
        const std::string name = script;
        // The body is read here rather than by the library, which would refuse any
        // form over 8 KiB; a save text is about 50 KB.
        http_->Post("/php/" + name, [this, name](const httplib::Request& request, httplib::Response& response,
                                                 const httplib::ContentReader& content) {
            std::string body;
            const bool read = content([&](const char* data, std::size_t length) {
                // Tested before appending, so body never grows past kMaxBodyBytes however the data
                // is cut into pieces; returning false ends the reading.
                if (body.size() + length > kMaxBodyBytes) return false;
                body.append(data, length);
                return true;
            });
            if (!read) {
                response.status = 413;
                // serve is not reached on this path, so the log outcome is set here.
                t_outcome = "body too large";
                t_refused = true;
                return;
            }
            serve(name, body, request.remote_addr, response);
        });
    }
    http_->set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        logRequest(request, response);
    });
    // Port 0 lets the system choose a free port, and port_ then holds the real number. A failed
    // bind gives -1, which the check below turns back into 0.
    port_ = settings_.port == 0
                ? http_->bind_to_any_port(settings_.address)
                : (http_->bind_to_port(settings_.address, settings_.port) ? settings_.port : -1);
    if (port_ <= 0) {
        http_.reset();
        gate_.reset();
        port_ = 0;
        if (why) *why = "cannot listen on " + settings_.address + " port " + std::to_string(settings_.port);
        return false;
    }
    // Cleared before requests can arrive: after an earlier stop the flag is still set, and held or
    // delayed requests would return at once.
    hooks_.setStopping(false);
    // start returns only after the server reports that it is running, so a caller may connect or
    // call stop right away.
    thread_ = std::thread([this] { http_->listen_after_bind(); });
    while (!http_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    logLine("cloud server: listening on " + settings_.address + " port " + std::to_string(port_) +
            (settings_.https() ? " (https)" : " (http)"));
    return true;
}

void CloudServer::stop() {
    // Wakes held and delayed requests first, so that no request thread is still asleep in a test
    // fault while the server shuts down.
    hooks_.setStopping(true);
    if (http_) {
        http_->stop();
        if (thread_.joinable()) thread_.join();
        // The listening thread has ended: nothing hands the front door a socket any more.
        gate_->stop();
        // The gate goes before http_, because its callback calls http_->answer. With http_ null, a
        // second stop does nothing more than set the flag again.
        gate_.reset();
        http_.reset();
        logLine("cloud server: stopped");
    }
}

void CloudServer::serve(const std::string& script, const std::string& body, const std::string& client,
                        httplib::Response& response) {
    const CloudFields fields = decodeFormBody(body);
    {
        // The block ends the lock before hooks_.take, which locks the same mutex; holding it
        // across that call would deadlock. Requests that meet a fault are counted and recorded
        // too.
        const std::lock_guard<std::mutex> lock(hooks_.mutex_);
        ++hooks_.handled_;
        if (hooks_.recording_) hooks_.requests_.push_back({script, fields});
    }
    // Threads serve more than one request, and the fault paths below return without setting this
    // flag.
    t_refused = false;
    if (const std::optional<CloudFault> fault = hooks_.take(script)) {
        switch (fault->kind) {
            // Reply and Close return before the scripts run, so the store stays as it was. Hold
            // and Delay only wait, and the request is then carried out normally.
            case CloudFault::Kind::Reply:
                response.status = fault->status;
                response.set_content(fault->body, kTextType);
                t_outcome = "fault: replaced reply";
                return;
            case CloudFault::Kind::Close:
                // A body promised and never sent: the client sees the connection drop.
                response.set_content_provider(
                    1, kTextType, [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
                t_outcome = "fault: connection closed";
                return;
            case CloudFault::Kind::Hold:
            case CloudFault::Kind::Delay:
                hooks_.wait(*fault);
                break;
        }
    }
    // The result is dereferenced unchecked: script comes from kScripts, and its names must stay
    // the same as those in CloudScripts::isScript, or the optional would be empty.
    CloudAnswer answer = *scripts_.handle(script, fields, clientKeyOf(client));
    response.status = answer.status;
    if (answer.retry_after.count() > 0)
        response.set_header("Retry-After", std::to_string(answer.retry_after.count()));
    response.set_content(std::move(answer.body), kTextType);
    t_outcome = std::move(answer.outcome);
    t_refused = answer.refused;
}

void CloudServer::logRequest(const httplib::Request& request, const httplib::Response& response) {
    // Only names chosen here reach the log: the script, never the path a client sent.
    const std::string script = scriptOf(request.path);
    // Taken out and reset, so that a later request on this thread that reaches no handler does not
    // log this one's outcome.
    std::string outcome = std::move(t_outcome);
    bool refused = t_refused;
    t_outcome.clear();
    t_refused = false;
    // No outcome means that no handler set one, so the status has to supply the words, and the
    // line counts as refused.
    if (outcome.empty()) {
        outcome = response.status == 413   ? "body too large"
                  : response.status == 404 ? "no such script"
                                           : "refused";
        refused = true;
    }
    // Gives for example "cloud server: dh2SendData.php 200 ranked"; a refused request also gets "
    // from " and the client's full address, not its /64 key.
    logLine("cloud server: " + (script.empty() ? std::string("unknown route") : script) + " " +
            std::to_string(response.status) + " " + outcome +
            (refused ? " from " + request.remote_addr : ""));
}

void CloudServer::logLine(const std::string& line) {
    // Lines come from several threads, and the lock lets the sink handle one at a time. A sink
    // that logged through this server again would deadlock.
    const std::lock_guard<std::mutex> lock(log_mutex_);
    log_(line);
}

void CloudServer::TestHooks::failNext(const std::string& script, CloudFault fault) {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Faults queue up per script: two calls affect the next two requests for that script, in the
    // order given.
    faults_[script].push_back(std::move(fault));
}

std::optional<CloudFault> CloudServer::TestHooks::take(const std::string& script) {
    const std::lock_guard<std::mutex> lock(mutex_);
    auto it = faults_.find(script);
    // take leaves an emptied queue in the map, so finding the script is not enough.
    if (it == faults_.end() || it->second.empty()) return std::nullopt;
    CloudFault fault = std::move(it->second.front());
    it->second.pop_front();
    return fault;
}

void CloudServer::TestHooks::wait(const CloudFault& fault) {
    std::unique_lock<std::mutex> lock(mutex_);
    ++held_;
    changed_.notify_all();
    if (fault.kind == CloudFault::Kind::Hold) {
        // The hold ends when the number changes. One that starts at 4 is let go by the step to 5;
        // one that starts afterwards reads 5 and waits for the next release, so no flag needs
        // resetting.
        const long generation = release_generation_;
        changed_.wait(lock, [&] { return stopping_ || release_generation_ != generation; });
    } else {
        // A delay ends after its time or when the server stops; releaseHeld wakes it, but the
        // condition sends it back to waiting. The mutex is free meanwhile, so other requests go
        // on.
        changed_.wait_for(lock, fault.wait, [&] { return stopping_; });
    }
    --held_;
}

void CloudServer::TestHooks::releaseHeld() {
    const std::lock_guard<std::mutex> lock(mutex_);
    ++release_generation_;
    changed_.notify_all();
}

void CloudServer::TestHooks::setStopping(bool stopping) {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = stopping;
    changed_.notify_all();
}

int CloudServer::TestHooks::held() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return held_;
}

int CloudServer::TestHooks::handled() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return handled_;
}

void CloudServer::TestHooks::recordRequests(bool on) {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Switching off keeps what was recorded so far.
    recording_ = on;
}

std::vector<RecordedRequest> CloudServer::TestHooks::requests() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Returns a copy made under the lock, so the caller can read it while requests still arrive.
    return requests_;
}
