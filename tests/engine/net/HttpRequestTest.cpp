/*
 * Tests form posts against httplib servers that run inside the test process. A test registers its
 * handler on a Loopback, starts it, posts to the chosen port and calls poll() until the request
 * has ended. Handlers run on the server's threads, so the values they capture are read after the
 * request has finished. SlowServer holds its reply behind a promise, which lets a test look at a
 * request while it is still running. The remaining tests cover refused addresses, oversized
 * replies, certificates and the form encoding itself.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/net/HttpRequest.h"
#include "tests/engine/net/TestCertificate.h"

namespace {

namespace fs = std::filesystem;
using engine::FormFields;
using engine::HttpRequest;
using engine::HttpState;

// A real server on 127.0.0.1 at a free port, served from its own thread.
template <class Server>
class Loopback {
public:
    // Passes the arguments on to the server: the plain one takes none, the TLS one needs its
    // certificate and key files.
    template <class... Args>
    explicit Loopback(Args&&... args) : server_(std::forward<Args>(args)...) {}
    // Destroying a thread that is still joinable would end the program, so the server is stopped
    // and joined first.
    ~Loopback() { stop(); }

    Server& server() { return server_; }
    // Binding before the thread starts makes the port known to the test right away. The wait
    // matters for stop(), which has no effect on a server that is not running yet and would then
    // leave the join waiting. Handlers are registered before this call.
    void start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Can be called twice, as when a test stops the server early and the destructor follows: after
    // the first join the thread is no longer joinable.
    void stop() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    int port() const { return port_; }

private:
    Server server_;
    std::thread thread_;
    int port_ = 0;
};

// The trailing slash is needed because the script's name is appended directly, giving a path such
// as /php/dh2SendData.php.
std::string httpBase(int port) { return "http://127.0.0.1:" + std::to_string(port) + "/php/"; }

// Polls as the game does, once per frame, until the request ends or 10 s pass.
bool pollUntilFinished(HttpRequest& request) {
    for (int frame = 0; frame < 10000; ++frame) {
        if (request.poll()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Turns %C2 into the byte 0xC2 and a plus into a space. A percent sign with fewer than two
// characters after it is copied as it is.
std::string percentDecoded(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            // Skips the two hex digits; the loop's own step passes the percent sign.
            i += 2;
        } else {
            out += text[i] == '+' ? ' ' : text[i];
        }
    }
    return out;
}

// Splits a form body back into its fields, keeping their order.
FormFields decodedForm(const std::string& body) {
    FormFields fields;
    std::size_t start = 0;
    // An empty body gives no fields. With start equal to the size the loop runs once more, so a
    // body that ends in & gives a last, empty field.
    while (start <= body.size() && !body.empty()) {
        std::size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string pair = body.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        // Without an equals sign the position is npos, so substr takes the whole pair as the name
        // and the value is empty.
        fields.push_back({percentDecoded(pair.substr(0, equals)),
                          equals == std::string::npos ? "" : percentDecoded(pair.substr(equals + 1))});
        start = end + 1;
    }
    return fields;
}

TEST(HttpRequest, OrderedFieldsArriveIntactAndTheReplyIsRead) {
    Loopback<httplib::Server> loopback;
    std::string path, body, content_type;
    // The pattern matches any path, so a wrong one shows up in the comparison below and not as a
    // 404.
    loopback.server().Post(".*", [&](const httplib::Request& request, httplib::Response& response) {
        path = request.path;
        body = request.body;
        content_type = request.get_header_value("Content-Type");
        response.set_content("12", "text/plain");
    });
    loopback.start();

    // Covers a repeated name, an empty value, UTF-8, line feeds and the characters that have a
    // meaning in a form: plus, ampersand, equals and percent. The repeated "demo" is why the
    // fields are compared as an ordered list and not as a map.
    const FormFields fields{
        {"pass", "changemechangemechange00"},
        {"demo", ""},
        {"os_info", "Linux 6.1 x86_64"},
        {"user_name", "アリス a+b&c=d%e"},
        {"data", "{\"data_json\":\"\"}\nVivamGxie=@\xC2\xA5-::@-{\"player_id\":0}\n"},
        {"point", "0"},
        {"demo", "twice"},
    };
    HttpRequest request = HttpRequest::postForm(httpBase(loopback.port()), "dh2SendData.php", fields);
    ASSERT_TRUE(pollUntilFinished(request));
    ASSERT_EQ(request.state(), HttpState::Completed) << request.error();
    EXPECT_EQ(request.status(), 200);
    EXPECT_EQ(request.body(), "12");
    EXPECT_EQ(path, "/php/dh2SendData.php");
    // Compares just the start, since a charset may follow the type.
    EXPECT_EQ(content_type.rfind("application/x-www-form-urlencoded", 0), 0u) << content_type;
    EXPECT_EQ(body.find('\n'), std::string::npos);
    EXPECT_EQ(decodedForm(body), fields);
}

TEST(HttpRequest, ANonSuccessStatusStillCompletesWithItsBody) {
    Loopback<httplib::Server> loopback;
    loopback.server().Post(".*", [](const httplib::Request&, httplib::Response& response) {
        // Completed means that a reply arrived, not that the server was content, so a caller has
        // to look at the status as well.
        response.status = 503;
        response.set_content("busy", "text/plain");
    });
    loopback.start();
    HttpRequest request =
        HttpRequest::postForm(httpBase(loopback.port()), "dh2GetRankData.php", {{"mode", "1"}});
    ASSERT_TRUE(pollUntilFinished(request));
    EXPECT_EQ(request.state(), HttpState::Completed);
    EXPECT_EQ(request.status(), 503);
    EXPECT_EQ(request.body(), "busy");
}

TEST(HttpRequest, ARefusedConnectionFailsWithAnErrorAndNoText) {
    Loopback<httplib::Server> loopback;
    loopback.start();
    // Read while the server is up; a port that was just released is unlikely to have another
    // listener.
    const int port = loopback.port();
    loopback.stop();  // nothing listens there any more
    HttpRequest request = HttpRequest::postForm(httpBase(port), "dh2UserCreate.php", {{"pass", "x"}});
    ASSERT_TRUE(pollUntilFinished(request));
    EXPECT_EQ(request.state(), HttpState::Failed);
    EXPECT_TRUE(request.body().empty());
    // Zero stands for no HTTP reply at all, as opposed to a reply with an error status.
    EXPECT_EQ(request.status(), 0);
    EXPECT_FALSE(request.error().empty());
}

// A server whose reply waits until the test lets it go (or 5 s pass).
class SlowServer : public ::testing::Test {
protected:
    void SetUp() override {
        loopback_.server().Post(".*", [this](const httplib::Request&, httplib::Response& response) {
            // The time limit keeps a test that never opens the gate from blocking the server's
            // shutdown for good.
            release_.wait_for(std::chrono::seconds(5));
            response.set_content("late", "text/plain");
        });
        loopback_.start();
    }
    void TearDown() override {
        // Setting a promise twice throws, hence the flag. The gate has to open before stop(),
        // which waits for the handler to return.
        if (!released_) letGo();
        loopback_.stop();
    }
    void letGo() {
        released_ = true;
        gate_.set_value();
    }

    std::promise<void> gate_;
    // Its initializer uses gate_, so it must be declared after it. The server comes last and is
    // therefore destroyed first, while the future its handler waits on still exists.
    std::shared_future<void> release_ = gate_.get_future().share();
    bool released_ = false;
    Loopback<httplib::Server> loopback_;
};

TEST_F(SlowServer, PollingNeverWaitsForTheReply) {
    HttpRequest request =
        HttpRequest::postForm(httpBase(loopback_.port()), "dh2GetPlayerData.php", {{"send_id", "1"}});
    // Thirty frames of 2 ms take about 60 ms, well within the 5 s for which the reply is held.
    for (int frame = 0; frame < 30; ++frame) {
        EXPECT_FALSE(request.poll()) << "frame " << frame;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(request.state(), HttpState::Running);
    letGo();
    ASSERT_TRUE(pollUntilFinished(request));
    EXPECT_EQ(request.state(), HttpState::Completed);
    EXPECT_EQ(request.body(), "late");
}

TEST_F(SlowServer, CancellingStopsTheRequestAndMovingKeepsItRunning) {
    HttpRequest first =
        HttpRequest::postForm(httpBase(loopback_.port()), "dh2UserUpdate.php", {{"user_id", "3"}});
    HttpRequest moved = std::move(first);
    // The emptied object is Idle and its poll() returns true, so a loop that waits on it ends at
    // once.
    EXPECT_EQ(first.state(), HttpState::Idle);
    EXPECT_TRUE(first.poll());
    EXPECT_FALSE(moved.poll());

    // The state changes at once, although the server is still holding its reply.
    moved.cancel();
    EXPECT_EQ(moved.state(), HttpState::Cancelled);
    EXPECT_TRUE(moved.poll());
    EXPECT_TRUE(moved.body().empty());

    {
        HttpRequest dropped = HttpRequest::postForm(httpBase(loopback_.port()), "dh2UserUpdate.php", {});
        EXPECT_FALSE(dropped.poll());
    }  // destroying a running request cancels it
    letGo();
}

TEST(HttpRequest, UnsafeOrMalformedAddressesFailBeforeSending) {
    struct Case {
        const char* base;
        const char* message_part;
    };
    // Plain http is refused for a named host, while the other tests use it freely with 127.0.0.1.
    const Case cases[] = {
        {"http://game.example/php/", "https"},
        {"ftp://127.0.0.1/php/", "scheme"},
        {"not an address", "malformed"},
        {"", "malformed"},
    };
    for (const Case& c : cases) {
        HttpRequest request = HttpRequest::postForm(c.base, "dh2UserCreate.php", {{"pass", "secret"}});
        // The state is checked before any poll(), because the address is judged when the request
        // is made.
        EXPECT_EQ(request.state(), HttpState::Failed) << c.base;
        EXPECT_TRUE(request.poll());
        EXPECT_NE(request.error().find(c.message_part), std::string::npos)
            << c.base << ": " << request.error();
    }
}

TEST(HttpRequest, AnOversizedReplyFails) {
    Loopback<httplib::Server> loopback;
    loopback.server().Post(".*", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(std::string(1000, 'x'), "text/plain");
    });
    loopback.start();
    engine::HttpOptions options;
    // The reply has 1000 bytes against a limit of 100. It is dropped whole, not cut to fit.
    options.maxReplyBytes = 100;
    HttpRequest request = HttpRequest::postForm(httpBase(loopback.port()), "dh2GetRankData.php", {}, options);
    ASSERT_TRUE(pollUntilFinished(request));
    EXPECT_EQ(request.state(), HttpState::Failed);
    EXPECT_TRUE(request.body().empty());
}

TEST(HttpRequest, HttpsVerifiesTheCertificateAndTheHostName) {
    const engine_test::Certificate certificate;
    Loopback<httplib::SSLServer> loopback(certificate.certFile().c_str(), certificate.keyFile().c_str());
    ASSERT_TRUE(loopback.server().is_valid());
    loopback.server().Post(".*", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("secure", "text/plain");
    });
    loopback.start();
    const std::string port = std::to_string(loopback.port());

    engine::HttpOptions trusted;
    // The test certificate serves as its own signer, so naming its file as the CA bundle makes the
    // client accept it.
    trusted.caBundleFile = certificate.certFile();
    struct Case {
        std::string base;
        engine::HttpOptions options;
        HttpState expected;
        const char* error_part;
    };
    // The second case accepts the signer but connects by number, so the name check is what fails;
    // the third differs from it just in using localhost. The empty error part is found in any
    // text, which lets the successful case pass the last check.
    const Case cases[] = {
        {"https://localhost:" + port + "/php/", {}, HttpState::Failed, "certificate"},  // no trusted signer
        {"https://127.0.0.1:" + port + "/php/", trusted, HttpState::Failed,
         "name"},  // made out to another name
        {"https://localhost:" + port + "/php/", trusted, HttpState::Completed, ""},
    };
    for (const Case& c : cases) {
        HttpRequest request = HttpRequest::postForm(c.base, "dh2SendData.php", {{"pass", "x"}}, c.options);
        ASSERT_TRUE(pollUntilFinished(request));
        EXPECT_EQ(request.state(), c.expected) << c.base << ": " << request.error();
        EXPECT_EQ(request.body(), c.expected == HttpState::Completed ? "secure" : "");
        EXPECT_NE(request.error().find(c.error_part), std::string::npos) << request.error();
    }
}

TEST(HttpRequest, FormEncodingKeepsUtf8AndLineFeeds) {
    // A space becomes %20 and not a plus, and UTF-8 is encoded byte by byte, so C2 A5 gives
    // %C2%A5. Letters, digits and - _ . ~ stay as they are, and an empty value keeps its equals
    // sign.
    EXPECT_EQ(engine::encodeForm({{"a b", "\n\xC2\xA5"}, {"demo", ""}, {"k", "A-z_0.~"}}),
              "a%20b=%0A%C2%A5&demo=&k=A-z_0.~");
    EXPECT_EQ(engine::encodeForm({}), "");
}

}  // namespace
