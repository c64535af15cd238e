/*
 * Starts the cloud server inside the test process on a loopback port and talks to it over real
 * connections, through the game's HTTP client or a raw one where exact bytes or the sender's
 * address matter. Settings must be complete before startServer(), which creates the server from
 * them. The server's test hooks record requests and inject faults, and its log lines are gathered
 * by the fixture. Where a test depends on the log being complete, it stops the server first. The
 * closing tests read settings without running a server.
 */
#include "tools/cloud_server/CloudServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/engine/net/TestCertificate.h"
#include "tests/tools/cloud_server/CloudServerFixture.h"
#include "tests/tools/cloud_server/RawClient.h"

namespace {

using cloud_test::CloudServerTest;
using cloud_test::kPassPhrase;
using cloud_test::upload;
using engine::HttpState;

TEST_F(CloudServerTest, AFirstRegistrationArrivesFieldByFieldAsTheGameSentIt) {
    // Recording is switched on before the first request, since the test expects to find all three
    // of the registration.
    startServer().testHooks().recordRequests(true);
    // The line feed inside the hero's name puts one into the save text, next to the separators, so
    // the comparison covers bytes that a form must escape.
    const CloudAccountUpload account = upload("Hero", 320, 14, "", cloud_test::saveText("Hero\nVivam", 5));
    const int id = registerAccount(account);
    EXPECT_GE(id, 1);

    const std::vector<RecordedRequest> requests = server->testHooks().requests();
    ASSERT_EQ(requests.size(), 3u);
    const CloudRequest create = cloudAccountRequest(account, -1);
    const CloudRequest update = cloudAccountRequest(account, id);
    EXPECT_EQ(requests[0].script, "dh2UserCreate.php");
    EXPECT_EQ(requests[0].fields, cloud_test::asFields(create.fields));
    EXPECT_EQ(requests[1].script, "dh2UserUpdate.php");
    EXPECT_EQ(requests[1].fields, cloud_test::asFields(update.fields));
    EXPECT_EQ(requests[2].script, "dh2SendData.php");
    // The data-send repeats the fields of the update and differs from it in the script alone.
    EXPECT_EQ(requests[2].fields, cloud_test::asFields(update.fields));
    // The save text byte for byte: its line feeds and the yen sign of every separator.
    EXPECT_EQ(requests[1].fields[10].first, "data");
    EXPECT_EQ(requests[1].fields[10].second, account.data);
    // Checks the test's own data: without a line feed and a separator in it, the equal texts above
    // would prove little.
    EXPECT_NE(account.data.find("\n"
                                "VivamGxie=@\xC2\xA5-::@-"),
              std::string::npos);
}

TEST_F(CloudServerTest, ABodyOverOneMebibyteGets413AndNothingIsStored) {
    startServer();
    // The save text alone is as long as a whole body may be, so the other fields push the request
    // over the limit.
    const CloudAccountUpload big = upload("Big", 1, 1, "", std::string(CloudServer::kMaxBodyBytes, 'x'));
    engine::HttpRequest too_large = send(cloudAccountRequest(big, -1));
    EXPECT_EQ(too_large.state(), HttpState::Completed);
    EXPECT_EQ(too_large.status(), 413);
    EXPECT_EQ(cloudReplyText(too_large), "");
    EXPECT_EQ(reply(cloudRankingRequest("", -1, 0)), "EOF,0");
    server->stop();
    EXPECT_TRUE(logHas("cloud server: dh2UserCreate.php 413 body too large from 127.0.0.1"));
    // A full save text is far below the limit.
    startServer();
    // The new server works on the same database file as the stopped one, and the name Big is still
    // free there because the large request was dropped.
    EXPECT_GE(registerAccount(upload("Big", 1, 1, "", std::string(60000, 'y'))), 1);
}

TEST_F(CloudServerTest, EveryOtherRouteGets404) {
    startServer();
    // An unknown script, no script, a path that climbs out of the folder, and a known script with
    // more path behind it. The form head carries the right phrase, so the 404 comes from the route
    // alone.
    for (const char* script : {"dh2Other.php", "", "../dh2UserCreate.php", "dh2UserCreate.php/x"}) {
        engine::HttpRequest request = send({script, cloudFormHead()});
        EXPECT_EQ(request.status(), 404) << script;
        EXPECT_EQ(cloudReplyText(request), "") << script;
    }
    // The log must not repeat a script name that the client made up.
    for (const std::string& line : serverLog()) EXPECT_EQ(line.find("Other"), std::string::npos) << line;
}

TEST_F(CloudServerTest, AFaultReplacesTheNextReplyOfItsScriptOnly) {
    CloudServer::TestHooks& hooks = startServer().testHooks();
    const CloudRequest create = cloudAccountRequest(upload("Hero", 1, 1), -1);

    // Each fault is used up by one request to its script. The game's reader takes the ERROR at the
    // start as a name in use, though more text follows.
    hooks.failNext("dh2UserCreate.php", CloudFault::reply("ERROR name taken"));
    EXPECT_EQ(readPostReply(reply(create), CloudPostMode::Create).outcome, PostOutcome::NameInUse);
    hooks.failNext("dh2UserCreate.php", CloudFault::reply("OK", 500));
    engine::HttpRequest error_page = send(create);
    EXPECT_EQ(error_page.status(), 500);
    // The body says OK, but with status 500 the game's reader returns no text, so an error page
    // cannot pass for a success.
    EXPECT_EQ(cloudReplyText(error_page), "");
    hooks.failNext("dh2UserCreate.php", CloudFault::close());
    EXPECT_EQ(send(create).state(), HttpState::Failed);
    // The ranking goes through normally between the faults set for another script, and those are
    // already used up.
    EXPECT_EQ(reply(cloudRankingRequest("", -1, 0)), "EOF,0");  // none of them stored anything

    hooks.failNext("dh2GetRankData.php", CloudFault::delay(std::chrono::milliseconds(30)));
    EXPECT_EQ(reply(cloudRankingRequest("", -1, 0)), "EOF,0");  // answered as usual after the wait

    hooks.failNext("dh2UserCreate.php", CloudFault::hold());
    engine::HttpRequest held = engine::HttpRequest::postForm(base(), create.script, create.fields);
    // Waits for the server to report the hold and keeps polling the request meanwhile, so that the
    // client can get its bytes out.
    cloud_test::waitUntil([&] {
        held.poll();
        return hooks.held() != 0;
    });
    ASSERT_EQ(hooks.held(), 1);
    // While held, the request must stay open: neither answered nor ended by an error.
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(held.poll());
    hooks.releaseHeld();
    cloud_test::waitUntil([&] { return held.poll(); });
    // The create succeeds only because Hero was still free, which also shows that the three faults
    // before it stored nothing.
    EXPECT_GE(readPostReply(cloudReplyText(held), CloudPostMode::Create).user_id, 1);
    EXPECT_EQ(reply(create), "ERROR");  // the held create went through; the queue is empty again
}

TEST_F(CloudServerTest, AStopLetsAHeldRequestGo) {
    CloudServer::TestHooks& hooks = startServer().testHooks();
    hooks.failNext("dh2GetRankData.php", CloudFault::hold());
    const CloudRequest ranking = cloudRankingRequest("", -1, 0);
    engine::HttpRequest held = engine::HttpRequest::postForm(base(), ranking.script, ranking.fields);
    cloud_test::waitUntil([&] {
        held.poll();
        return hooks.held() != 0;
    });
    ASSERT_EQ(hooks.held(), 1);
    // A held request would otherwise keep its worker waiting for releaseHeld(), which this test
    // does not call, and stop() could not finish.
    server->stop();  // returns: the hold gives way
    EXPECT_EQ(hooks.held(), 0);
}

TEST_F(CloudServerTest, TheLogHasALinePerRequestAndNoValueOfAField) {
    startServer();
    const std::string marker = "MarkerInTheSaveText";
    const int id = registerAccount(upload("SecretName", 1, 1));
    EXPECT_EQ(reply(cloudAccountRequest(
                  upload("SecretName", 1, 1, "pw-hunter2", cloud_test::saveText(marker, 9)), id)),
              "OK");
    EXPECT_NE(reply(cloudDownloadRequest(std::to_string(id), "SecretName", "pw-hunter2")), "EOF");
    EXPECT_EQ(reply(cloudDownloadRequest(std::to_string(id), "SecretName", "wrong-pass")), "EOF");
    engine::FormFields wrong_phrase = cloudFormHead();
    wrong_phrase[0].value = "not-the-phrase";
    // Only the head of the form is sent. The phrase is looked at before any other field, so the
    // wrong one decides the outcome.
    EXPECT_EQ(reply({"dh2UserLoadUpdate.php", wrong_phrase}), "EOF");
    server->stop();

    const std::vector<std::string> lines = serverLog();
    // The seven are three for the registration, one save, two downloads and one with a wrong
    // phrase.
    ASSERT_EQ(lines.size(), 1u + 7u + 1u);  // listening, seven requests, stopped
    EXPECT_TRUE(logHas("cloud server: dh2UserUpdate.php 200 updated with a copy"));
    EXPECT_TRUE(logHas("cloud server: dh2GetPlayerData.php 200 sent the copy"));
    // Refused requests are logged with the address they came from, while the lines of successful
    // ones end with the outcome.
    EXPECT_TRUE(logHas("cloud server: dh2GetPlayerData.php 200 no such copy from 127.0.0.1"));
    EXPECT_TRUE(logHas("cloud server: dh2UserLoadUpdate.php 200 wrong pass phrase from 127.0.0.1"));
    for (const std::string& line : lines) {
        // Looks for each value in each line: both phrases, both passwords, the name, the text from
        // the save and even the id of the account.
        for (const std::string& secret :
             {kPassPhrase, std::string("not-the-phrase"), std::string("pw-hunter2"),
              std::string("wrong-pass"), std::string("SecretName"), marker, std::to_string(id)}) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
}

TEST_F(CloudServerTest, WrongPasswordsAreRefusedPastTheLimitEvenWithTheRightOneWithinTheBackOff) {
    // The server runs on the real clock, so the account's wait is kept short enough to sit out.
    // The address's wait is a full minute and is only read from the reply.
    settings.limits.account_back_off = {3, std::chrono::milliseconds(1500), std::chrono::minutes(1),
                                        std::chrono::hours(1)};
    settings.limits.address_back_off = {6, std::chrono::minutes(1), std::chrono::minutes(15),
                                        std::chrono::hours(1)};
    startServer();
    const int id = registerAccount(upload("Hero", 1, 1));
    const std::string text = cloud_test::saveText("Hero", 7);
    ASSERT_EQ(reply(cloudAccountRequest(upload("Hero", 1, 1, "secret1", text), id)), "OK");
    const CloudRequest right = cloudDownloadRequest(std::to_string(id), "Hero", "secret1");

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(reply(cloudDownloadRequest(std::to_string(id), "Hero", "guess")), "EOF");
    // This refusal counts against the address too. With the three guesses it makes four, and the
    // two wrong phrases below bring it to six; the successful download in between does not reset
    // the address.
    EXPECT_EQ(reply(right), "EOF");  // within the account's 1.5 s
    // A tenth of a second more than the wait, as a margin for the real clock.
    std::this_thread::sleep_for(std::chrono::milliseconds(1600));
    EXPECT_EQ(reply(right), text);

    // Two wrong pass phrases make six failures from this address: a minute's wait for everything.
    engine::FormFields wrong_phrase = cloudFormHead();
    wrong_phrase[0].value = "not-the-phrase";
    for (int i = 0; i < 2; ++i) EXPECT_EQ(reply({"dh2UserLoadUpdate.php", wrong_phrase}), "EOF");
    // The raw client shows the status line and the Retry-After header as sent.
    cloud_test::RawClient here(server->port());
    ASSERT_TRUE(here.send(cloud_test::rawPost(right)));
    const std::string refused = here.readReply();
    EXPECT_EQ(refused.substr(0, 12), "HTTP/1.1 429") << refused;
    EXPECT_NE(refused.find("Retry-After: 60\r\n"), std::string::npos) << refused;
    cloud_test::RawClient elsewhere(server->port(), "127.0.0.2");
    ASSERT_TRUE(elsewhere.send(cloud_test::rawPost(cloudRankingRequest("", -1, 0))));
    EXPECT_NE(elsewhere.readReply().find("\r\n\r\n1,10,Hero,2,1,1<BR>EOF,0"), std::string::npos);
    server->stop();  // every line is written
    EXPECT_TRUE(logHas("cloud server: dh2GetPlayerData.php 200 account backing off from 127.0.0.1"));
    EXPECT_TRUE(logHas("cloud server: dh2GetPlayerData.php 429 address backing off from 127.0.0.1"));
}

TEST_F(CloudServerTest, AnUnknownIdAndAnIdWithoutACopyGetTheWrongPasswordsReplyByteForByte) {
    startServer();
    const int plain = registerAccount(upload("Plain", 1, 1));
    const int saved = registerAccount(upload("Saved", 1, 1));
    ASSERT_EQ(reply(cloudAccountRequest(upload("Saved", 1, 1, "secret1"), saved)), "OK");
    // Each request comes from its own address. That keeps the back-off of addresses away from the
    // replies and lets the log lines be told apart afterwards.
    const auto rawReply = [&](int id, const std::string& name, const std::string& from) {
        cloud_test::RawClient client(server->port(), from);
        EXPECT_TRUE(
            client.send(cloud_test::rawPost(cloudDownloadRequest(std::to_string(id), name, "secret2"))));
        return client.readReply();
    };
    const std::string wrong_password = rawReply(saved, "Saved", "127.0.0.3");
    EXPECT_EQ(wrong_password.substr(0, 15), "HTTP/1.1 200 OK");
    // The last seven bytes are the blank line that ends the headers, four bytes, and the three of
    // EOF.
    EXPECT_EQ(wrong_password.substr(wrong_password.size() - 7), "\r\n\r\nEOF");
    EXPECT_EQ(rawReply(plain, "Plain", "127.0.0.4"), wrong_password);
    // No account is expected at the id after Plain's, as ids are drawn at random. The whole reply
    // is compared, headers included, so a differing length or header would show as well.
    EXPECT_EQ(rawReply(plain + 1, "Plain", "127.0.0.5"), wrong_password);
    EXPECT_EQ(rawReply(saved, "Plain", "127.0.0.6"), wrong_password);
    server->stop();
    // The log does not tell the four cases apart either: each has the same outcome and differs
    // only in the address.
    for (const char* from : {"127.0.0.3", "127.0.0.4", "127.0.0.5", "127.0.0.6"}) {
        EXPECT_TRUE(logHas(std::string("cloud server: dh2GetPlayerData.php 200 no such copy from ") + from))
            << from;
    }
}

TEST_F(CloudServerTest, HttpsServesWithItsCertificate) {
    const engine_test::Certificate certificate;
    settings.address = "127.0.0.1";
    settings.certificate_file = certificate.certFile();
    settings.private_key_file = certificate.keyFile();
    // A short deadline, set before the start, so that the unfinished handshake below is cut off
    // within the test.
    settings.limits.head_time = std::chrono::milliseconds(300);
    startServer();
    // A handshake begun and never finished holds nothing past the head's deadline.
    cloud_test::RawClient stalled(server->port(), "127.0.0.7");
    // A TLS record starts with a header of five bytes. Three of them leave the server waiting for
    // the rest.
    ASSERT_TRUE(stalled.send("\x16\x03\x01"));
    engine::HttpOptions trusted;
    // The client is given the test's certificate as its authority, since no system store knows it.
    trusted.caBundleFile = certificate.certFile();
    const CloudRequest ranking = cloudRankingRequest("", -1, 0);
    engine::HttpRequest request =
        engine::HttpRequest::postForm("https://localhost:" + std::to_string(server->port()) + "/php/",
                                      ranking.script, ranking.fields, trusted);
    cloud_test::waitUntil([&] { return request.poll(); });
    EXPECT_EQ(cloudReplyText(request), "EOF,0") << request.error();
    // Two seconds leave ample room over the 300 ms deadline on a busy machine. The request above
    // was answered while this connection was open or just closed.
    EXPECT_TRUE(stalled.closedWithin(std::chrono::seconds(2)));
    // No script name had arrived by then, so the log speaks of an unknown route.
    EXPECT_TRUE(logHas("cloud server: unknown route 408 no whole head within 300 ms from 127.0.0.7"));
}

TEST(CloudServerSettingsTest, TheFileGivesEverySettingAndPathsFromItsFolder) {
    std::string why;
    // Only the pass phrase has to be given. This one has exactly 16 characters, the fewest
    // allowed.
    const std::optional<CloudServerSettings> defaults =
        cloudServerSettingsFromJson(R"({"pass_phrase":"sixteen-letters!"})", "/srv/cloud", &why);
    ASSERT_TRUE(defaults) << why;
    EXPECT_EQ(defaults->address, "127.0.0.1");
    EXPECT_EQ(defaults->port, 0);
    // The default file name is joined to the folder passed as the second argument, just like a
    // relative path from the settings.
    EXPECT_EQ(defaults->database, std::filesystem::path("/srv/cloud/cloud.sqlite3"));
    EXPECT_FALSE(defaults->https());
    EXPECT_EQ(defaults->password_iterations, 600000);

    // An address open to other machines is accepted here because a certificate and a key come with
    // it; without them it is refused.
    const std::optional<CloudServerSettings> full = cloudServerSettingsFromJson(
        R"({"address":"0.0.0.0","port":8443,"database":"/var/db.sqlite3","pass_phrase":"sixteen-letters!",
            "certificate_file":"tls/cert.pem","private_key_file":"tls/key.pem","password_iterations":1000})",
        "/srv/cloud", &why);
    ASSERT_TRUE(full) << why;
    EXPECT_EQ(full->port, 8443);
    // An absolute path is kept, while the two relative TLS paths are placed under the folder.
    EXPECT_EQ(full->database, std::filesystem::path("/var/db.sqlite3"));
    EXPECT_EQ(full->certificate_file, std::filesystem::path("/srv/cloud/tls/cert.pem"));
    EXPECT_TRUE(full->https());
}

TEST(CloudServerSettingsTest, RefusedSettingsSayWhyWithoutThePassPhrase) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // Most of the phrases contain "s3cret", which the loop then looks for in the reason. The two
    // broken JSON texts matter most here, because a parser's message could easily quote its input.
    const Case cases[] = {
        {R"({})", "pass_phrase"},
        {R"({"pass_phrase":""})", "pass_phrase"},
        {R"({"pass_phrase":"s3cret-phrase15"})", "at least 16 characters"},
        {R"({"pass_phrase":"s3cretあいうえおかきくけ"})",
         "at least 16 characters"},  // 15 characters, 33 bytes
        {R"({"pass_phrase":"s3cret-phrase-0123456789","port":70000})", "port"},
        {R"({"pass_phrase":"s3cret-phrase-0123456789","port":"80"})", "port"},
        {R"({"pass_phrase":"s3cret-phrase-0123456789","password_iterations":0})", "iterations"},
        {R"({"pass_phrase":"s3cret-phrase-0123456789","certificate_file":"c.pem"})", "go together"},
        {R"({"pass_phrase":"s3cret-phrase-0123456789","address":"0.0.0.0"})", "plain HTTP"},
        {R"({"pass_phrase":"s3cret-phrase-0123456789","address":"192.168.1.5"})", "plain HTTP"},
        {R"({"pass_phrase":"s3cret-phrase-0123456789","passphrase":"x"})", "unknown setting"},
        {R"({"pass_phrase":"s3cret-phrase-0123456789" "port":1})", "malformed JSON"},
        {R"({"pass_phrase":"s3cret-phrase)", "malformed JSON"},
        {R"(["s3cret-phrase-0123456789"])", "JSON object"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(cloudServerSettingsFromJson(c.json, ".", &why)) << c.json;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.json << " -> " << why;
        EXPECT_EQ(why.find("s3cret"), std::string::npos) << why;
    }
    std::string why;
    // Six letters and ten kana make 16 characters, one more than the refused phrase above, so the
    // minimum too is counted in characters.
    EXPECT_TRUE(cloudServerSettingsFromJson(R"({"pass_phrase":"s3cretあいうえおかきくけこ"})", ".", &why))
        << why;
    // Plain HTTP is allowed where the traffic stays on the machine: the whole 127 range, the IPv6
    // loopback and the name localhost.
    for (const char* loopback : {"127.0.0.1", "127.1.2.3", "::1", "localhost"}) {
        std::string why;
        EXPECT_TRUE(cloudServerSettingsFromJson(
            std::string(R"({"pass_phrase":"sixteen-letters!","address":")") + loopback + "\"}", ".", &why))
            << loopback << ": " << why;
    }
}

TEST(CloudServerSettingsTest, AFileOtherUsersCanReadIsReadWithAWarning) {
    const cloud_test::Folder folder;
    const std::filesystem::path file = folder.path() / "server.json";
    std::ofstream(file) << R"({"pass_phrase":"s3cret-phrase-0123456789"})";
    struct Case {
        std::filesystem::perms mode;
        const char* warning;  // "" for none
    };
    using std::filesystem::perms;
    const Case cases[] = {
        {perms::owner_read | perms::owner_write, ""},
        {perms::owner_read | perms::owner_write | perms::group_read, "can be read by its group"},
        {perms::owner_read | perms::owner_write | perms::group_read | perms::others_read,
         "can be read by every user"},
    };
    for (const Case& c : cases) {
        // Replaces the file's whole mode, so nothing is carried over from one case to the next:
        // 600, then 640, then 644.
        std::filesystem::permissions(file, c.mode);
        std::string why;
        std::string warning;
        // Reading succeeds in all three cases. The warning has its own text, apart from the reason
        // for a failure, and stays empty when only the owner can read the file.
        EXPECT_TRUE(readCloudServerSettings(file, &why, &warning)) << why;
        if (*c.warning) {
            EXPECT_NE(warning.find(c.warning), std::string::npos) << warning;
            EXPECT_NE(warning.find("chmod 600"), std::string::npos) << warning;
        } else {
            EXPECT_EQ(warning, "");
        }
        EXPECT_EQ(warning.find("s3cret"), std::string::npos) << warning;
    }
}

}  // namespace
