#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/CharacterSave.h"
#include "core/DataConst.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "engine/data/DeploymentSettings.h"
#include "engine/net/HttpRequest.h"
#include "engine/testing/TestGame.h"
#include "online/CloudForms.h"
#include "online/CloudReplies.h"
#include "tools/cloud_server/CloudServer.h"

namespace cloud_test {

inline const std::string kPassPhrase = "testphrase0123456789abcd";

// Polls `done` about every millisecond until it holds or `limit` of real time
// has passed. Generous: a loaded machine runs the sanitized server slowly.
template <typename Done>
bool waitUntil(Done done, std::chrono::seconds limit = std::chrono::seconds(60)) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A temporary folder for the server's database, removed with the fixture.
class Folder {
public:
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dh-cloud-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~Folder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The game's own forms, as the server decodes them.
inline CloudFields asFields(const engine::FormFields& form) {
    CloudFields fields;
    for (const auto& field : form) fields.emplace_back(field.name, field.value);
    return fields;
}

inline std::string saveText(const std::string& hero_name, int gold) {
    SlotState slot;
    slot.gold = gold;
    CharacterSave hero;
    hero.chara_name = hero_name;
    return joinSaveText(slotStateJson(slot), {hero.toJson()});
}

inline CloudAccountUpload upload(const std::string& name, int points, int slime,
                                 const std::string& password = "", const std::string& data = "") {
    CloudAccountUpload u;
    u.user_name = name;
    u.user_password = password;
    u.point = points;
    u.point1 = slime;
    u.data = data.empty() ? saveText(name, points) : data;
    u.data_user_level = 10;
    u.data_job_id = 2;
    return u;
}

// The game's forms then carry the test's pass phrase.
inline void useTestPassPhrase(engine::testing::TestGame& game) {
    engine::DeploymentSettings deployment;
    deployment.set("server_angou", kPassPhrase);
    game.setDeploymentSettings(std::move(deployment));
}

// A game whose deployment points at the test's pass phrase, and a server
// database in a fresh folder. The server is started on demand on a free
// loopback port, with its log kept for the test.
class CloudServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        useTestPassPhrase(game);
        settings.database = folder.path() / "cloud.sqlite3";
        settings.pass_phrase = kPassPhrase;
        settings.password_iterations = 1000;  // the shipped default is slow on purpose
    }

    CloudServer& startServer() {
        std::string why;
        server = CloudServer::create(
            settings, [this](const std::string& line) { keepLogLine(line); }, &why);
        EXPECT_TRUE(server) << why;
        EXPECT_TRUE(server && server->start(&why)) << why;
        return *server;
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(server->port()) + "/php/"; }

    // Sends a request and polls it until it ends (a minute of real time at most).
    engine::HttpRequest send(const CloudRequest& request) {
        engine::HttpRequest http = engine::HttpRequest::postForm(base(), request.script, request.fields);
        waitUntil([&] { return http.poll(); });
        return http;
    }
    std::string reply(const CloudRequest& request) { return cloudReplyText(send(request)); }

    // create, update and data-send, as a first registration runs them; the new id.
    int registerAccount(const CloudAccountUpload& account) {
        const PostReply created =
            readPostReply(reply(cloudAccountRequest(account, -1)), CloudPostMode::Create);
        EXPECT_EQ(created.outcome, PostOutcome::Accepted);
        const CloudRequest update = cloudAccountRequest(account, created.user_id);
        EXPECT_EQ(reply(update), "OK");
        EXPECT_EQ(reply(cloudDataSendRequest(update)), "OK");
        return created.user_id;
    }

    std::vector<std::string> serverLog() {
        const std::lock_guard<std::mutex> lock(log_mutex);
        return log;
    }

    bool logHas(const std::string& line) {
        const std::vector<std::string> lines = serverLog();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    void keepLogLine(const std::string& line) {
        const std::lock_guard<std::mutex> lock(log_mutex);
        log.push_back(line);
    }

    engine::testing::TestGame game;
    Folder folder;
    CloudServerSettings settings;
    std::mutex log_mutex;
    std::vector<std::string> log;
    std::unique_ptr<CloudServer> server;  // last: it stops (and logs) before the rest goes
};

}  // namespace cloud_test
