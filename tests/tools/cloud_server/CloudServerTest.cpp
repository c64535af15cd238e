#include "tools/cloud_server/CloudServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/net/TestCertificate.h"
#include "tests/tools/cloud_server/CloudServerFixture.h"

namespace {

using cloud_test::CloudServerTest;
using cloud_test::kPassPhrase;
using cloud_test::upload;
using engine::HttpState;

TEST_F(CloudServerTest, AFirstRegistrationArrivesFieldByFieldAsTheGameSentIt) {
    startServer().testHooks().recordRequests(true);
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
    EXPECT_EQ(requests[2].fields, cloud_test::asFields(update.fields));
    // The save text byte for byte: its line feeds and the yen sign of every separator.
    EXPECT_EQ(requests[1].fields[10].first, "data");
    EXPECT_EQ(requests[1].fields[10].second, account.data);
    EXPECT_NE(account.data.find("\n"
                                "VivamGxie=@\xC2\xA5-::@-"),
              std::string::npos);
}

TEST_F(CloudServerTest, ABodyOverOneMebibyteGets413AndNothingIsStored) {
    startServer();
    const CloudAccountUpload big = upload("Big", 1, 1, "", std::string(CloudServer::kMaxBodyBytes, 'x'));
    engine::HttpRequest too_large = send(cloudAccountRequest(big, -1));
    EXPECT_EQ(too_large.state(), HttpState::Completed);
    EXPECT_EQ(too_large.status(), 413);
    EXPECT_EQ(cloudReplyText(too_large), "");
    EXPECT_EQ(reply(cloudRankingRequest("", -1, 0)), "EOF,0");
    server->stop();
    EXPECT_TRUE(logHas("cloud server: dh2UserCreate.php 413 body too large"));
    // A full save text is far below the limit.
    startServer();
    EXPECT_GE(registerAccount(upload("Big", 1, 1, "", std::string(60000, 'y'))), 1);
}

TEST_F(CloudServerTest, EveryOtherRouteGets404) {
    startServer();
    for (const char* script : {"dh2Other.php", "", "../dh2UserCreate.php", "dh2UserCreate.php/x"}) {
        engine::HttpRequest request = send({script, cloudFormHead()});
        EXPECT_EQ(request.status(), 404) << script;
        EXPECT_EQ(cloudReplyText(request), "") << script;
    }
    for (const std::string& line : serverLog()) EXPECT_EQ(line.find("Other"), std::string::npos) << line;
}

TEST_F(CloudServerTest, AFaultReplacesTheNextReplyOfItsScriptOnly) {
    CloudServer::TestHooks& hooks = startServer().testHooks();
    const CloudRequest create = cloudAccountRequest(upload("Hero", 1, 1), -1);

    hooks.failNext("dh2UserCreate.php", CloudFault::reply("ERROR name taken"));
    EXPECT_EQ(readPostReply(reply(create), CloudPostMode::Create).outcome, PostOutcome::NameInUse);
    hooks.failNext("dh2UserCreate.php", CloudFault::reply("OK", 500));
    engine::HttpRequest error_page = send(create);
    EXPECT_EQ(error_page.status(), 500);
    EXPECT_EQ(cloudReplyText(error_page), "");
    hooks.failNext("dh2UserCreate.php", CloudFault::close());
    EXPECT_EQ(send(create).state(), HttpState::Failed);
    EXPECT_EQ(reply(cloudRankingRequest("", -1, 0)), "EOF,0");  // none of them stored anything

    hooks.failNext("dh2GetRankData.php", CloudFault::delay(std::chrono::milliseconds(30)));
    EXPECT_EQ(reply(cloudRankingRequest("", -1, 0)), "EOF,0");  // answered as usual after the wait

    hooks.failNext("dh2UserCreate.php", CloudFault::hold());
    engine::HttpRequest held = engine::HttpRequest::postForm(base(), create.script, create.fields);
    for (int i = 0; i < 10000 && hooks.held() == 0; ++i) {
        held.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(hooks.held(), 1);
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(held.poll());
    hooks.releaseHeld();
    for (int i = 0; i < 10000 && !held.poll(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_GE(readPostReply(cloudReplyText(held), CloudPostMode::Create).user_id, 1);
    EXPECT_EQ(reply(create), "ERROR");  // the held create went through; the queue is empty again
}

TEST_F(CloudServerTest, AStopLetsAHeldRequestGo) {
    CloudServer::TestHooks& hooks = startServer().testHooks();
    hooks.failNext("dh2GetRankData.php", CloudFault::hold());
    const CloudRequest ranking = cloudRankingRequest("", -1, 0);
    engine::HttpRequest held = engine::HttpRequest::postForm(base(), ranking.script, ranking.fields);
    for (int i = 0; i < 10000 && hooks.held() == 0; ++i) {
        held.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(hooks.held(), 1);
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
    EXPECT_EQ(reply({"dh2UserLoadUpdate.php", wrong_phrase}), "EOF");
    server->stop();

    const std::vector<std::string> lines = serverLog();
    ASSERT_EQ(lines.size(), 1u + 7u + 1u);  // listening, seven requests, stopped
    EXPECT_TRUE(logHas("cloud server: dh2UserUpdate.php 200 updated with a copy"));
    EXPECT_TRUE(logHas("cloud server: dh2GetPlayerData.php 200 sent the copy"));
    EXPECT_TRUE(logHas("cloud server: dh2GetPlayerData.php 200 no such copy"));
    EXPECT_TRUE(logHas("cloud server: dh2UserLoadUpdate.php 200 wrong pass phrase"));
    for (const std::string& line : lines) {
        for (const std::string& secret :
             {kPassPhrase, std::string("not-the-phrase"), std::string("pw-hunter2"),
              std::string("wrong-pass"), std::string("SecretName"), marker, std::to_string(id)}) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
}

TEST_F(CloudServerTest, HttpsServesWithItsCertificate) {
    const engine_test::Certificate certificate;
    settings.address = "127.0.0.1";
    settings.certificate_file = certificate.certFile();
    settings.private_key_file = certificate.keyFile();
    startServer();
    engine::HttpOptions trusted;
    trusted.caBundleFile = certificate.certFile();
    const CloudRequest ranking = cloudRankingRequest("", -1, 0);
    engine::HttpRequest request =
        engine::HttpRequest::postForm("https://localhost:" + std::to_string(server->port()) + "/php/",
                                      ranking.script, ranking.fields, trusted);
    for (int i = 0; i < 10000 && !request.poll(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(cloudReplyText(request), "EOF,0") << request.error();
}

TEST(CloudServerSettingsTest, TheFileGivesEverySettingAndPathsFromItsFolder) {
    std::string why;
    const std::optional<CloudServerSettings> defaults =
        cloudServerSettingsFromJson(R"({"pass_phrase":"p"})", "/srv/cloud", &why);
    ASSERT_TRUE(defaults) << why;
    EXPECT_EQ(defaults->address, "127.0.0.1");
    EXPECT_EQ(defaults->port, 0);
    EXPECT_EQ(defaults->database, std::filesystem::path("/srv/cloud/cloud.sqlite3"));
    EXPECT_FALSE(defaults->https());
    EXPECT_EQ(defaults->password_iterations, 600000);

    const std::optional<CloudServerSettings> full = cloudServerSettingsFromJson(
        R"({"address":"0.0.0.0","port":8443,"database":"/var/db.sqlite3","pass_phrase":"p",
            "certificate_file":"tls/cert.pem","private_key_file":"tls/key.pem","password_iterations":1000})",
        "/srv/cloud", &why);
    ASSERT_TRUE(full) << why;
    EXPECT_EQ(full->port, 8443);
    EXPECT_EQ(full->database, std::filesystem::path("/var/db.sqlite3"));
    EXPECT_EQ(full->certificate_file, std::filesystem::path("/srv/cloud/tls/cert.pem"));
    EXPECT_TRUE(full->https());
}

TEST(CloudServerSettingsTest, RefusedSettingsSayWhyWithoutThePassPhrase) {
    struct Case {
        const char* json;
        const char* reason;
    };
    const Case cases[] = {
        {R"({})", "pass_phrase"},
        {R"({"pass_phrase":""})", "pass_phrase"},
        {R"({"pass_phrase":"s3cret-phrase","port":70000})", "port"},
        {R"({"pass_phrase":"s3cret-phrase","port":"80"})", "port"},
        {R"({"pass_phrase":"s3cret-phrase","password_iterations":0})", "iterations"},
        {R"({"pass_phrase":"s3cret-phrase","certificate_file":"c.pem"})", "go together"},
        {R"({"pass_phrase":"s3cret-phrase","address":"0.0.0.0"})", "plain HTTP"},
        {R"({"pass_phrase":"s3cret-phrase","address":"192.168.1.5"})", "plain HTTP"},
        {R"({"pass_phrase":"s3cret-phrase","passphrase":"x"})", "unknown setting"},
        {R"({"pass_phrase":"s3cret-phrase" "port":1})", "malformed JSON"},
        {R"({"pass_phrase":"s3cret-phrase)", "malformed JSON"},
        {R"(["s3cret-phrase"])", "JSON object"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(cloudServerSettingsFromJson(c.json, ".", &why)) << c.json;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.json << " -> " << why;
        EXPECT_EQ(why.find("s3cret"), std::string::npos) << why;
    }
    for (const char* loopback : {"127.0.0.1", "127.1.2.3", "::1", "localhost"}) {
        std::string why;
        EXPECT_TRUE(cloudServerSettingsFromJson(
            std::string(R"({"pass_phrase":"p","address":")") + loopback + "\"}", ".", &why))
            << loopback << ": " << why;
    }
}

}  // namespace
