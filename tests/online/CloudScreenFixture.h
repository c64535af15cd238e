#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/DataConst.h"
#include "core/DataSave.h"
#include "core/SaveTextCheck.h"
#include "engine/data/DeploymentSettings.h"
#include "online/CloudForms.h"
#include "online/CloudReplies.h"
#include "tests/tools/cloud_server/CloudServerFixture.h"
#include "tests/town/TownFixture.h"
#include "tools/cloud_server/CloudServer.h"

// The shipped "Cloud" screen, entered from slot 1 with the hero "Aldo", and
// (on demand) the reference server in this process on a free loopback port,
// which the game's deployment then points at. Requests are waited for frame
// by frame with a few milliseconds of real time in each frame, so the game's
// clock stays far from the 15 s time-out while the server answers.
class CloudScreenTest : public TownTest {
protected:
    static inline const std::string kCreate = "dh2UserCreate.php";
    static inline const std::string kUpdate = "dh2UserUpdate.php";
    static inline const std::string kDataSend = "dh2SendData.php";
    static inline const std::string kRanking = "dh2GetRankData.php";
    static inline const std::string kDownload = "dh2GetPlayerData.php";
    static inline const std::string kLoadUpdate = "dh2UserLoadUpdate.php";

    void SetUp() override {
        TownTest::SetUp();
        if (!game.game().library().has("CommonList")) game.addSceneJson("CommonList", R"({"objects": []})");
        settings_.database = folder_.path() / "cloud.sqlite3";
        settings_.pass_phrase = cloud_test::kPassPhrase;
        settings_.password_iterations = 1000;
        // No server yet: a closed loopback port, so a stray request fails at once.
        pointGameAt("http://127.0.0.1:9/php/");
    }

    // Starts the reference server and points the game at it.
    CloudServer& startServer() {
        std::string why;
        server = CloudServer::create(
            settings_, [this](const std::string& line) { keepServerLine(line); }, &why);
        EXPECT_TRUE(server) << why;
        EXPECT_TRUE(server && server->start(&why)) << why;
        pointGameAt("http://127.0.0.1:" + std::to_string(server->port()) + "/php/");
        return *server;
    }
    CloudServer::TestHooks& hooks() { return server->testHooks(); }
    void pointGameAt(const std::string& base) {
        engine::DeploymentSettings deployment;
        deployment.set("server_angou", cloud_test::kPassPhrase);
        deployment.set("server_name", base);
        game.setDeploymentSettings(std::move(deployment));
    }

    // Slot 1 entered from the title (0 Japanese, 1 English), then "Cloud".
    void openCloud(int language = 0) {
        enterSlot(language);
        open("Cloud");
    }

    // Frames with a little real time each, until `done` holds; at most 800
    // frames (13.3 s of game time, short of a request's time-out).
    bool waitUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < 800; ++frame) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
            game.step();
        }
        return done();
    }
    // Until the comment line reads `comment`.
    bool waitForComment(const std::string& expected) {
        return waitUntil([&] { return commentLine() == expected; });
    }
    // Until the server has handled `n` requests and their replies had a few
    // frames to arrive.
    bool waitForHandled(int n) {
        const bool reached = waitUntil([&] { return hooks().handled() >= n; });
        settle();
        return reached;
    }
    // A few more frames with real time, for replies on their way.
    void settle(int frames = 40) {
        for (int i = 0; i < frames; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
            game.step();
        }
    }

    bool press(const std::string& path) { return game.press("Canvas/" + path); }
    // Empties the field, as a player selecting its text would, then types `text`.
    bool type(const std::string& path, const std::string& text) {
        engine::GameObject* object = game.object("Canvas/" + path);
        engine::InputField* field = object ? object->getComponentInChildren<engine::InputField>() : nullptr;
        if (!field) return false;
        field->setText(std::string());
        return text.empty() || game.type("Canvas/" + path, text);
    }
    std::string commentLine() { return game.text("Canvas/BottomPanel/Comment"); }
    bool shown(const std::string& path) { return game.visible("Canvas/" + path); }
    std::string fairy(int entry, int language = 0) {
        return state().Supporter_name + "\n" + cloudComment(entry, language);
    }
    static std::string cloudComment(int entry, int language = 0) {
        return TownTest::comment(24, entry, language);
    }

    // The registration: name typed into the panel, then its button.
    void registerAs(const std::string& name) {
        if (!shown("AddRankingPanel")) {
            ASSERT_TRUE(press("OpenAddRanking"));
        }
        ASSERT_TRUE(type("AddRankingPanel/WWWUserName", name));
        ASSERT_TRUE(press("AddRankingPanel/AddRanking"));
    }
    // A cloud save with `password`, from the save panel.
    void cloudSave(const std::string& password) {
        if (!shown("PassOutPanel")) {
            ASSERT_TRUE(press("CloudSave"));
        }
        ASSERT_TRUE(type("PassOutPanel/Save_Cloud_PASS_Input", password));
        ASSERT_TRUE(press("PassOutPanel/SaveCloudButton"));
    }
    // A download request from the load panel.
    void download(const std::string& id, const std::string& name, const std::string& password) {
        if (!shown("PassInputPanel")) {
            ASSERT_TRUE(press("CloudLoad"));
        }
        ASSERT_TRUE(type("PassInputPanel/Load_Cloud_ID_Input", id));
        ASSERT_TRUE(type("PassInputPanel/Load_Cloud_Name_Input", name));
        ASSERT_TRUE(type("PassInputPanel/Load_Cloud_PASS_Input", password));
        ASSERT_TRUE(press("PassInputPanel/LoadCloudButton"));
    }

    // The scripts the server was sent, in order.
    std::vector<std::string> scriptsSent() {
        std::vector<std::string> scripts;
        for (const RecordedRequest& r : hooks().requests()) scripts.push_back(r.script);
        return scripts;
    }
    static std::string field(const RecordedRequest& request, const std::string& name) {
        for (const auto& [key, value] : request.fields) {
            if (key == name) return value;
        }
        return "<missing>";
    }

    // An account made through the game's own forms, as another player's game
    // would: create, then a cloud save of a slot with `gold` and a hero named
    // `name` (and `more_members` named others), with `password`.
    struct Account {
        int id = -1;
        std::string save_text;
    };
    Account uploadAccount(const std::string& name, const std::string& password, int gold,
                          int more_members = 0) {
        Account account;
        CloudAccountUpload upload = cloud_test::upload(name, 10, 2, password);
        account.id =
            readPostReply(directReply(cloudAccountRequest(upload, -1)), CloudPostMode::Create).user_id;
        SlotState slot;
        slot.gold = gold;
        slot.crystal = 77;
        slot.year = 3;
        slot.month = 4;
        slot.date = 5;
        slot.www_user_id = account.id;
        slot.www_user_name = name;
        std::vector<std::string> records;
        for (int id = 0; id <= more_members; ++id) {
            CharacterSave record;
            record.player_id = id;
            record.chara_name = id == 0 ? name : name + std::to_string(id);
            record.LEVEL = 5 + id;
            records.push_back(record.toJson());
        }
        account.save_text = joinSaveText(slotStateJson(slot), records);
        upload.data = account.save_text;
        EXPECT_EQ(directReply(cloudAccountRequest(upload, account.id)), "OK");
        return account;
    }
    // A request straight from the test, outside the screen.
    std::string directReply(const CloudRequest& request) {
        engine::HttpRequest http =
            engine::HttpRequest::postForm(DataConst::server_name(), request.script, request.fields);
        for (int i = 0; i < 10000 && !http.poll(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return cloudReplyText(http);
    }

    std::vector<std::string> serverLog() {
        const std::lock_guard<std::mutex> lock(server_log_mutex_);
        return server_log_;
    }
    // No secret in the game's log nor in the server's.
    void expectNoSecretLogged(const std::vector<std::string>& secrets) {
        std::vector<std::string> lines = game.log();
        for (const std::string& line : serverLog()) lines.push_back(line);
        for (const std::string& secret : secrets) {
            for (const std::string& line : lines) EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }

    cloud_test::Folder folder_;
    CloudServerSettings settings_;
    std::mutex server_log_mutex_;
    std::vector<std::string> server_log_;
    std::unique_ptr<CloudServer> server;  // last: it stops before the rest goes

private:
    void keepServerLine(const std::string& line) {
        const std::lock_guard<std::mutex> lock(server_log_mutex_);
        server_log_.push_back(line);
    }
};
