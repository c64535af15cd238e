// The hosting program itself, started as a player would: a settings file, a
// free port read from its first line of output, a first registration, and a
// clean stop on SIGTERM.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/tools/cloud_server/CloudServerFixture.h"

namespace {

using cloud_test::CloudServerTest;

// Runs the server as a separate process and takes only the temporary folder and the form settings
// from its base; the base's own server is not started. startProgram() sets `child`, and whoever
// has waited for the child puts it back to -1.
class CloudServerProgramTest : public CloudServerTest {
protected:
    // Starts the program with its output on a pipe; the first line is the port.
    bool startProgram(const std::string& settings_file) {
        int out[2];
        if (pipe(out) != 0) return false;
        child = fork();
        if (child == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            // execl returns only when it fails. The child then leaves by _exit, which runs none of
            // the exit handlers and flushes none of the buffers copied from the test process.
            execl(DH_CLOUD_SERVER_PROGRAM, DH_CLOUD_SERVER_PROGRAM, settings_file.c_str(), nullptr);
            _exit(127);
        }
        // The parent has to give up its own writing end. Otherwise fgets would wait for ever when
        // the program ends without printing a line, as it does with refused settings.
        close(out[1]);
        output = fdopen(out[0], "r");
        char line[64] = {};
        if (!output || !std::fgets(line, sizeof line, output)) return false;
        // atoi gives 0 for text that is no number, so a first line of another kind counts as a
        // failed start.
        port = std::atoi(line);
        return port > 0;
    }
    void TearDown() override {
        // With WNOHANG, waitpid returns 0 only while the child is still running. A test that
        // stopped halfway therefore leaves no process behind.
        if (child > 0 && waitpid(child, nullptr, WNOHANG) == 0) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        if (output) std::fclose(output);
    }

    pid_t child = -1;
    FILE* output = nullptr;
    int port = 0;
};

TEST_F(CloudServerProgramTest, TheProgramServesAFirstRegistrationOnAFreePortAndStopsCleanly) {
    const std::filesystem::path settings_file = folder.path() / "server.json";
    // Port 0 lets the system choose a free port. The database path is relative and is taken from
    // the folder of the settings file, where the last check looks for it.
    std::ofstream(settings_file) << R"({"port": 0, "database": "cloud.sqlite3", "password_iterations": 1000,
                                        "pass_phrase": ")"
                                 << cloud_test::kPassPhrase << "\"}";
    ASSERT_TRUE(startProgram(settings_file.string()));

    const std::string base = "http://127.0.0.1:" + std::to_string(port) + "/php/";
    const CloudAccountUpload account = cloud_test::upload("Hero", 10, 3);
    const auto post = [&](const CloudRequest& request) {
        engine::HttpRequest http = engine::HttpRequest::postForm(base, request.script, request.fields);
        cloud_test::waitUntil([&] { return http.poll(); });
        return cloudReplyText(http);
    };
    const PostReply created = readPostReply(post(cloudAccountRequest(account, -1)), CloudPostMode::Create);
    ASSERT_EQ(created.outcome, PostOutcome::Accepted);
    const CloudRequest update = cloudAccountRequest(account, created.user_id);
    EXPECT_EQ(post(update), "OK");
    EXPECT_EQ(post(cloudDataSendRequest(update)), "OK");
    EXPECT_EQ(post(cloudRankingRequest("Hero", created.user_id, 0)), "1,10,Hero,2,3,10<BR>EOF,1");

    ASSERT_EQ(kill(child, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The child has been waited for, so its number may now belong to another process; -1 keeps
    // TearDown from touching it.
    child = -1;
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "cloud.sqlite3"));
}

TEST_F(CloudServerProgramTest, RefusedSettingsEndTheProgramWithAReason) {
    const std::filesystem::path settings_file = folder.path() / "server.json";
    std::ofstream(settings_file) << R"({"address": "0.0.0.0", "pass_phrase": "x"})";
    EXPECT_FALSE(startProgram(settings_file.string()));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    child = -1;
    // Exit code 2 stands for refused settings and differs from the 127 of a program that could not
    // be started.
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
