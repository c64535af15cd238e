/*
 * Sends a form as an HTTP POST through curl's multi interface, without a thread and without
 * blocking. postForm() checks the address, builds a Transfer holding the curl handles and the
 * growing reply, and polls once; later poll() calls let curl work until it reports the end. The
 * result is then moved into the request and finish() destroys the Transfer, so a Running request
 * has one and a finished one does not. Failures along the way go through fail() and show up as a
 * state, not as an exception.
 */
#include "engine/net/HttpRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace engine {
namespace {

// curl's global set-up has to come before its other calls and must not run twice at once, so the
// flag lets a single thread do it while others wait.
void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void appendPercentEncoded(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char c : text) {
        // Unsigned, because bytes above 0x7F may be negative as char, which isalnum does not
        // accept and the shift below would turn into a negative index. The UTF-8 bytes C3 A9
        // become "%C3%A9", and a space becomes "%20", not "+".
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
}

bool isLoopbackHost(std::string_view host) {
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]" || host == "::1";
}

// Checks the address before anything is sent; empty when it may be used.
std::string refusalOf(const std::string& url) {
    CURLU* parsed = curl_url();
    if (parsed == nullptr) return "out of memory";
    std::string problem;
    char* scheme = nullptr;
    char* host = nullptr;
    // Parsing with curl's own parser makes this check read the address as the transfer will. With
    // no flags set, an address without a scheme is refused, not guessed at.
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK ||
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) != CURLUE_OK) {
        problem = "malformed address";
    } else if (std::string_view(scheme) == "http") {
        if (!isLoopbackHost(host))
            problem = "plain http is only used to this machine; the server needs https";
    } else if (std::string_view(scheme) != "https") {
        problem = "unsupported address scheme";
    }
    // Both texts are copies owned by this function, and the comparisons above view them, so they
    // go last. They are still null when parsing failed, which curl_free accepts.
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(parsed);
    return problem;
}

}  // namespace

// Curl holds raw pointers to this object and its error buffer, so it must stay at one address
// while the transfer lives. Moving an HttpRequest moves just the pointer to it.
struct HttpRequest::Transfer {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string reply;
    std::size_t max_reply_bytes = 0;
    bool reply_too_large = false;
    char error_text[CURL_ERROR_SIZE] = {};

    // Also cleans up a half-built transfer, hence the null checks. The easy handle leaves the
    // multi handle before either is destroyed, and the headers go last because the easy handle
    // refers to them.
    ~Transfer() {
        if (multi != nullptr && easy != nullptr) curl_multi_remove_handle(multi, easy);
        if (easy != nullptr) curl_easy_cleanup(easy);
        if (multi != nullptr) curl_multi_cleanup(multi);
        curl_slist_free_all(headers);
    }

    // Curl calls this from within poll() for each piece of the reply, which has no terminator.
    // With a limit of 10 and 8 bytes held, a piece of 2 is kept and one of 3 is refused.
    static std::size_t collect(char* data, std::size_t size, std::size_t count, void* self) {
        auto* transfer = static_cast<Transfer*>(self);
        const std::size_t bytes = size * count;
        if (transfer->reply.size() + bytes > transfer->max_reply_bytes) {
            transfer->reply_too_large = true;
            return 0;  // makes curl stop with a write error
        }
        transfer->reply.append(data, bytes);
        return bytes;
    }
};

// Defined here, not in the header, because destroying the unique_ptr needs the complete Transfer.
HttpRequest::HttpRequest() = default;
HttpRequest::~HttpRequest() = default;
HttpRequest::HttpRequest(HttpRequest&& other) noexcept { *this = std::move(other); }

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
    // Without this, a self-move would go on to reset the handle to Idle and clear its results.
    if (this == &other) return *this;
    transfer_ = std::move(other.transfer_);  // a transfer this handle held is cancelled here
    state_ = other.state_;
    status_ = other.status_;
    body_ = std::move(other.body_);
    error_ = std::move(other.error_);
    other.state_ = HttpState::Idle;
    other.status_ = 0;
    other.body_.clear();
    other.error_.clear();
    return *this;
}

std::string encodeForm(const FormFields& fields) {
    std::string body;
    for (const FormField& field : fields) {
        // A field adds at least "=", so an empty body means the first field. Fields a = "x y" and
        // b = "1&2" give "a=x%20y&b=1%262".
        if (!body.empty()) body += '&';
        appendPercentEncoded(body, field.name);
        body += '=';
        appendPercentEncoded(body, field.value);
    }
    return body;
}

HttpRequest HttpRequest::postForm(std::string_view baseAddress, std::string_view script,
                                  const FormFields& fields, const HttpOptions& options) {
    initialiseCurlOnce();
    HttpRequest request;
    request.state_ = HttpState::Running;
    // Joined as they are: no slash is put between the two parts.
    const std::string url = std::string(baseAddress) + std::string(script);
    if (std::string refusal = refusalOf(url); !refusal.empty()) {
        request.fail(std::move(refusal));
        return request;
    }

    // Stays local until it is fully set up, so an early return frees whatever was made so far.
    auto transfer = std::make_unique<Transfer>();
    transfer->max_reply_bytes = options.maxReplyBytes;
    transfer->multi = curl_multi_init();
    transfer->easy = curl_easy_init();
    if (transfer->multi == nullptr || transfer->easy == nullptr) {
        request.fail("cannot start a transfer");
        return request;
    }
    // "Expect:" stops curl from waiting for a 100-continue on large forms.
    for (const char* header : {"Content-Type: application/x-www-form-urlencoded; charset=UTF-8", "Expect:"}) {
        // A failed append returns null but leaves the old list alive, so the result is checked
        // before it replaces the pointer that frees the list.
        curl_slist* grown = curl_slist_append(transfer->headers, header);
        if (grown == nullptr) {
            request.fail("out of memory");
            return request;
        }
        transfer->headers = grown;
    }
    const std::string body = encodeForm(fields);
    CURL* easy = transfer->easy;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect comes back as a completed reply with its 3xx status, so the form is not passed on
    // to an address that refusalOf() has not checked.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.caBundleFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, options.caBundleFile.c_str());
    // Keeps curl from using signals for time-outs, which would disturb a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, options.transferTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Duskhelm2");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    // The size must be set before the next option, which copies that many bytes at once. The copy
    // is needed because `body` ends with this function while the upload goes on over later polls.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error_text);
    if (curl_multi_add_handle(transfer->multi, easy) != CURLM_OK) {
        request.fail("cannot start a transfer");
        return request;
    }
    request.transfer_ = std::move(transfer);
    // Starts the connection now instead of a frame later. The request may already have failed when
    // it is returned.
    request.poll();
    return request;
}

bool HttpRequest::poll() {
    if (state_ != HttpState::Running) return true;
    int running = 0;
    if (curl_multi_perform(transfer_->multi, &running) != CURLM_OK) {
        fail("transfer failed");
        return true;
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(transfer_->multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        // Copied out because the message belongs to the multi handle, which finish() destroys. For
        // the same reason the loop returns after the first finished transfer.
        const CURLcode result = message->data.result;
        if (result == CURLE_OK) {
            long code = 0;
            curl_easy_getinfo(transfer_->easy, CURLINFO_RESPONSE_CODE, &code);
            status_ = static_cast<int>(code);
            // Taken before finish(), which frees the reply along with the transfer. A 404 also
            // ends up here as Completed.
            body_ = std::move(transfer_->reply);
            finish(HttpState::Completed);
        } else if (transfer_->reply_too_large) {
            fail("the reply is larger than " + std::to_string(transfer_->max_reply_bytes) + " bytes");
        } else {
            // The text is copied into fail()'s argument before the buffer it comes from is freed.
            // The buffer stays empty when curl has no details, so the general text for the code
            // stands in.
            fail(transfer_->error_text[0] != '\0' ? transfer_->error_text : curl_easy_strerror(result));
        }
        return true;
    }
    return false;
}

void HttpRequest::cancel() {
    if (state_ == HttpState::Running) finish(HttpState::Cancelled);
}

void HttpRequest::finish(HttpState state) {
    state_ = state;
    transfer_.reset();
}

// Also used before a transfer is attached, when finish() has nothing to free.
void HttpRequest::fail(std::string message) {
    status_ = 0;
    body_.clear();
    error_ = std::move(message);
    finish(HttpState::Failed);
}

}  // namespace engine
