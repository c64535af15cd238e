#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One named text field of a form, sent in the order given.
struct FormField {
    std::string name;
    std::string value;

    bool operator==(const FormField&) const = default;
};
using FormFields = std::vector<FormField>;

enum class HttpState {
    Idle,  // no request was started on this handle
    Running,
    Completed,  // a reply arrived, whatever its status code
    Failed,     // the transfer failed: no reply
    Cancelled,
};

struct HttpOptions {
    // The caller keeps its own time-out (the cloud gives up after 15 s of game
    // time); these only stop a transfer that would otherwise hang for ever.
    long connectTimeoutSeconds = 10;
    long transferTimeoutSeconds = 60;
    std::size_t maxReplyBytes = 16u << 20;
    // A certificate bundle to trust instead of the system's (tests and private servers).
    std::string caBundleFile;
};

// A form POST in flight, owned by whoever started it. Nothing happens between
// polls: the owner calls poll() once per frame and it returns at once. Moving
// the handle moves the transfer; destroying it cancels the transfer.
class HttpRequest {
public:
    HttpRequest();
    ~HttpRequest();
    HttpRequest(HttpRequest&& other) noexcept;
    HttpRequest& operator=(HttpRequest&& other) noexcept;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Moves the transfer on without waiting; true once it has finished
    // (completed, failed or cancelled). Harmless after that.
    bool poll();
    // Stops a running transfer; its reply, if one comes, is never read.
    void cancel();

    HttpState state() const { return state_; }
    bool finished() const { return state_ != HttpState::Running; }
    // The status code of a completed request; 0 otherwise.
    int status() const { return status_; }
    // The reply text of a completed request; empty otherwise.
    const std::string& body() const { return body_; }
    // Why the request failed; empty otherwise.
    const std::string& error() const { return error_; }

    // Sends `fields` as an application/x-www-form-urlencoded UTF-8 body to
    // `baseAddress` + `script`. HTTPS verifies the certificate and the host
    // name; plain HTTP is refused except to this machine (127.0.0.1, ::1,
    // localhost), because the forms carry passwords. A refused or malformed
    // address gives a request that has already failed.
    static HttpRequest postForm(std::string_view baseAddress, std::string_view script,
                                const FormFields& fields, const HttpOptions& options = {});

private:
    struct Transfer;

    void finish(HttpState state);
    void fail(std::string message);

    std::unique_ptr<Transfer> transfer_;
    HttpState state_ = HttpState::Idle;
    int status_ = 0;
    std::string body_;
    std::string error_;
};

// The form body: each name and value percent-encoded as UTF-8, joined by "&" and "=".
std::string encodeForm(const FormFields& fields);

}  // namespace engine
