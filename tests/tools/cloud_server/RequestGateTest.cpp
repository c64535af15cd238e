// The server's front door under clients that trickle, hold connections open,
// or send what the game never sends, each from an address of its own on the
// loopback.
#include "tools/cloud_server/RequestGate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/tools/cloud_server/CloudServerFixture.h"
#include "tests/tools/cloud_server/RawClient.h"

namespace {

using cloud_test::CloudServerTest;
using cloud_test::RawClient;
using std::chrono::milliseconds;

// Built in each test: the form carries the pass phrase of the test's deployment.
CloudRequest ranking() { return cloudRankingRequest("", -1, 0); }

// A separate address for each client keeps the caps per address and the log lines apart. n has to
// stay at 255 or below to give a valid IPv4 address.
std::string source(int n) { return "127.0.0." + std::to_string(n); }

TEST_F(CloudServerTest, FourteenClientsTricklingTheirRequestsHoldUpNoOtherClient) {
    // Two threads answer and the deadlines are long: only the front door keeps them free.
    settings.limits.request_threads = 2;
    // Long enough that the deadlines do not cut the slow clients while the rankings are asked for;
    // otherwise quick answers could just mean that the slow ones were gone.
    settings.limits.head_time = std::chrono::seconds(30);
    settings.limits.body_time = std::chrono::seconds(30);
    startServer();
    const std::string whole = cloud_test::rawPost(ranking());
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 14; ++i) {
        slow.push_back(std::make_unique<RawClient>(server->port(), source(10 + i)));
        ASSERT_TRUE(slow.back()->connected());
    }
    // Half stop in the head, half in the body; all send one more byte every 20 ms.
    std::atomic<bool> trickling{true};
    // The thread uses whole, slow and trickling by reference, so it must be joined before they go.
    // Only EXPECT may stand between here and the join: a failed ASSERT would return early and
    // destroy a joinable std::thread, which ends the program.
    std::thread trickle([&] {
        for (std::size_t sent = 0; trickling && sent + 1 < whole.size(); ++sent) {
            for (std::size_t i = 0; i < slow.size(); ++i) {
                // Even clients send everything up to the blank line but none of its four bytes;
                // odd ones lack just the last byte of the body. So no slow request ever becomes
                // whole.
                const std::size_t stop_at = i % 2 == 0 ? whole.find("\r\n\r\n") : whole.size() - 1;
                if (sent < stop_at) slow[i]->send(whole.substr(sent, 1));
            }
            std::this_thread::sleep_for(milliseconds(20));
        }
        while (trickling) std::this_thread::sleep_for(milliseconds(5));
    });
    // At 20 ms a byte, each slow client has sent about 15 bytes by then and is still within its
    // head.
    std::this_thread::sleep_for(milliseconds(300));
    for (int i = 0; i < 20; ++i) EXPECT_EQ(reply(ranking()), "EOF,0") << i;
    // Cleared before the join, since the thread idles in its second loop until it sees this.
    trickling = false;
    trickle.join();
    for (const std::unique_ptr<RawClient>& client : slow) EXPECT_FALSE(client->closedWithin(milliseconds(0)));
}

TEST_F(CloudServerTest, TheDeadlinesCutSilentAndTricklingClientsWithA408) {
    settings.limits.head_time = milliseconds(300);
    settings.limits.body_time = milliseconds(300);
    startServer();
    const std::string whole = cloud_test::rawPost(ranking());
    struct Case {
        int from;
        std::size_t sent_at_once;  // then a byte every 50 ms
        const char* line;
    };
    // "POST " is 5 bytes, so the second client is cut before it has named a path and is logged as
    // an unknown route. The request line with its line end takes 39 bytes, so 40 are enough to
    // name the script. The last client sends its whole head at once and runs into the body's
    // deadline instead.
    const Case cases[] = {
        {30, 0, "cloud server: unknown route 408 no whole head within 300 ms from 127.0.0.30"},
        {31, 5, "cloud server: unknown route 408 no whole head within 300 ms from 127.0.0.31"},
        {32, 40, "cloud server: dh2GetRankData.php 408 no whole head within 300 ms from 127.0.0.32"},
        {33, whole.find("\r\n\r\n") + 4,
         "cloud server: dh2GetRankData.php 408 no whole body within 300 ms from 127.0.0.33"},
    };
    for (const Case& c : cases) {
        RawClient client(server->port(), source(c.from));
        ASSERT_TRUE(client.send(whole.substr(0, c.sent_at_once)));
        std::string answer;
        // The 50 ms wait for a reply is also the pause between bytes. The 300 ms count for the
        // whole head or body: a timer that started again at each byte would never run out here.
        // The last byte is never sent, so the request cannot be answered as a whole one.
        for (std::size_t next = c.sent_at_once; answer.empty() && next < whole.size() - 1; ++next) {
            answer = client.readReply(milliseconds(50));
            if (c.sent_at_once > 0 && answer.empty()) client.send(whole.substr(next, 1));
        }
        EXPECT_EQ(answer.substr(0, 12), "HTTP/1.1 408") << c.line;
        EXPECT_TRUE(client.closedWithin(milliseconds(2000))) << c.line;
        EXPECT_TRUE(logHas(c.line)) << c.line;
    }
    // A connection idle after its reply is closed without a word.
    RawClient idle(server->port(), source(34));
    ASSERT_TRUE(idle.send(whole));
    EXPECT_NE(idle.readReply().find("EOF,0"), std::string::npos);
    EXPECT_TRUE(idle.closedWithin(milliseconds(2000)));
    server->stop();
    // closedWithin() throws away the bytes it reads, so the log has to show that no refusal was
    // made: no line may name this address.
    for (const std::string& line : serverLog()) EXPECT_EQ(line.find("127.0.0.34"), std::string::npos) << line;
}

TEST_F(CloudServerTest, ConnectionsPastTheCapsAreClosedAtOnceAndTheirPlacesComeBack) {
    // Three from .40 fill that address, and two from .41 bring the total to five. The client from
    // .42 is then refused by the total alone, as its own address has none open.
    settings.limits.connections_per_address = 3;
    settings.limits.connections = 5;
    startServer();
    std::vector<std::unique_ptr<RawClient>> open;
    for (int i = 0; i < 3; ++i) open.push_back(std::make_unique<RawClient>(server->port(), source(40)));
    RawClient fourth(server->port(), source(40));
    // Seeing the fourth closed before going on keeps it from taking one of the five places.
    EXPECT_TRUE(fourth.closedWithin(milliseconds(2000)));
    for (int i = 0; i < 2; ++i) open.push_back(std::make_unique<RawClient>(server->port(), source(41)));
    RawClient sixth(server->port(), source(42));
    EXPECT_TRUE(sixth.closedWithin(milliseconds(2000)));
    for (const std::unique_ptr<RawClient>& client : open) EXPECT_FALSE(client->closedWithin(milliseconds(0)));
    EXPECT_TRUE(logHas("cloud server: refused a connection from 127.0.0.40: 3 open from there"));
    EXPECT_TRUE(logHas("cloud server: refused a connection from 127.0.0.42: 5 open in all"));

    // Erasing the pointer destroys the client, and its destructor closes the socket.
    open.erase(open.begin());  // one from 127.0.0.40 leaves: a new one is served
    std::string answer;
    // The server learns of the close in its own time, so a new connection is tried until one is
    // answered. Each try closes its own connection at the end of its turn.
    for (int i = 0; i < 100 && answer.empty(); ++i) {
        RawClient again(server->port(), source(40));
        if (again.send(cloud_test::rawPost(ranking()))) answer = again.readReply(milliseconds(100));
    }
    EXPECT_NE(answer.find("EOF,0"), std::string::npos);
}

TEST_F(CloudServerTest, TheFrontDoorRefusesWhatTheGameNeverSendsAndNamesTheClient) {
    startServer();
    const std::string head = "POST /php/dh2GetRankData.php HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    struct Case {
        int from;
        std::string request;
        const char* status;
        const char* outcome;
    };
    // Client 51 never ends its head, so the size has to be checked while bytes still come in.
    // Client 54 announces 2000000 bytes but sends 100000, so the refusal must come from the
    // announced length, not from a count of what arrived.
    const Case cases[] = {
        {50, head + "X-Long: " + std::string(9000, 'a') + "\r\n\r\n", "431", "head too large"},
        {51, "POST /php/dh2GetRankData.php HTTP/1.1\r\nX-Long: " + std::string(9000, 'a'), "431",
         "head too large"},
        {52, head + "Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", "411",
         "body of unknown length"},
        {53, head + "Content-Length: 5\r\nContent-Length: 6\r\n\r\nhello", "400", "malformed head"},
        {54, head + "Content-Length: 2000000\r\n\r\n" + std::string(100000, 'x'), "413", "body too large"},
    };
    for (const Case& c : cases) {
        RawClient client(server->port(), source(c.from));
        // The result is not checked: the server may answer and close before it has taken all the
        // bytes.
        client.send(c.request);
        const std::string answer = client.readReply();
        EXPECT_EQ(answer.substr(0, 12), std::string("HTTP/1.1 ") + c.status) << c.outcome << ": " << answer;
        EXPECT_NE(answer.find("Connection: close"), std::string::npos) << c.outcome;
        EXPECT_TRUE(logHas(std::string("cloud server: dh2GetRankData.php ") + c.status + " " + c.outcome +
                           " from " + source(c.from)))
            << c.outcome;
    }
    EXPECT_EQ(reply(ranking()), "EOF,0");
}

TEST_F(CloudServerTest, PasswordWorkWaitsOnItsOwnThreadsAndOverflowsIntoA503) {
    settings.limits.password_threads = 1;
    settings.limits.password_queue = 0;
    CloudServer::TestHooks& hooks = startServer().testHooks();
    const CloudRequest download = cloudDownloadRequest("12345", "Hero", "secret1");
    hooks.failNext(download.script, CloudFault::hold());
    engine::HttpRequest held = engine::HttpRequest::postForm(base(), download.script, download.fields);
    // The request only moves on when polled, so the wait polls it until the server reports it
    // held.
    cloud_test::waitUntil([&] {
        held.poll();
        return hooks.held() != 0;
    });
    ASSERT_EQ(hooks.held(), 1);
    // The one password thread is busy and none may wait: the next one is refused at once.
    RawClient next(server->port(), source(60));
    ASSERT_TRUE(next.send(cloud_test::rawPost(download)));
    const std::string overflow = next.readReply();
    EXPECT_EQ(overflow.substr(0, 12), "HTTP/1.1 503") << overflow;
    EXPECT_NE(overflow.find("Retry-After: 1\r\n"), std::string::npos) << overflow;
    EXPECT_TRUE(
        logHas("cloud server: dh2GetPlayerData.php 503 too much password work waiting from 127.0.0.60"));
    // The ranking has threads of its own.
    EXPECT_EQ(reply(ranking()), "EOF,0");
    hooks.releaseHeld();
    cloud_test::waitUntil([&] { return held.poll(); });
    EXPECT_EQ(cloudReplyText(held), "EOF");
    // The thread is free again, once it is back from its last reply.
    std::string again;
    // With no queue, a request that comes a moment too early gets the 503 again, hence up to 200
    // tries.
    for (int i = 0; i < 200 && again != "EOF"; ++i) {
        again = reply(download);
        std::this_thread::sleep_for(milliseconds(5));
    }
    EXPECT_EQ(again, "EOF");
}

TEST_F(CloudServerTest, OneConnectionCarriesFiveRequestsContinuedPipelinedOrWithAnUnreadBody) {
    startServer();
    const std::string whole = cloud_test::rawPost(ranking());
    const std::size_t body_at = whole.find("\r\n\r\n") + 4;
    RawClient client(server->port());
    // A body the library does not read (it answers a GET without it) is passed over all the same.
    ASSERT_TRUE(client.send("GET /php/ HTTP/1.1\r\nContent-Length: 5\r\n\r\nhello"));
    EXPECT_EQ(client.readReply().substr(0, 12), "HTTP/1.1 404");
    // Cutting two bytes before the body drops the blank line but keeps the last header's line end,
    // so one more header fits in.
    ASSERT_TRUE(client.send(whole.substr(0, body_at - 2) + "Expect: 100-continue\r\n\r\n"));
    // This reply has no Content-Length, so readReply() takes its body as empty and returns the
    // head alone.
    EXPECT_EQ(client.readReply(), "HTTP/1.1 100 Continue\r\n\r\n");
    ASSERT_TRUE(client.send(whole.substr(body_at)));
    std::string answer = client.readReply();
    EXPECT_EQ(answer.substr(0, 15), "HTTP/1.1 200 OK") << answer;  // told once only
    EXPECT_EQ(answer.substr(answer.size() - 5), "EOF,0");

    // Both requests go out together, so what follows the first body must be kept for the next one.
    // These are the third and fourth on this connection; the fifth is the one told to close.
    ASSERT_TRUE(client.send(whole + whole));
    for (int i = 0; i < 2; ++i) {
        answer = client.readReply();
        EXPECT_EQ(answer.substr(answer.size() - 5), "EOF,0") << i;
        EXPECT_EQ(answer.find("Connection: close"), std::string::npos) << i;
    }
    ASSERT_TRUE(client.send(whole));
    answer = client.readReply();
    EXPECT_EQ(answer.substr(answer.size() - 5), "EOF,0");
    EXPECT_NE(answer.find("Connection: close"), std::string::npos);
    EXPECT_TRUE(client.closedWithin(milliseconds(2000)));
}

}  // namespace
