/*
 * Checks where log lines end up and how a startup message is put together. The log is one shared
 * static object that writes to stderr, to a file or to a capture buffer, so the fixture sends it
 * back to stderr after a test. File tests work in a private folder under the temporary directory
 * and read the written file back, and GoogleTest's stderr capture shows what was printed.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Log.h"
#include "engine/StartupMessage.h"

namespace engine {
namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side out of each other's folder.
        folder_ =
            std::filesystem::path(::testing::TempDir()) / ("duskhelm2-log-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
    }
    void TearDown() override {
        // The log must let go of the file before its folder is deleted, or later tests would go on
        // writing there.
        Log::toStderr();
        std::filesystem::remove_all(folder_);
    }
    // The "state" folder is not made by the fixture, so opening the log has to create it.
    std::filesystem::path file() const { return folder_ / "state" / "log.txt"; }

    std::filesystem::path folder_;
};

TEST_F(LogFileTest, LinesGoToTheFileWithTheirTimeAndStderrStaysQuiet) {
    ASSERT_TRUE(Log::toFile(file(), false));
    EXPECT_EQ(Log::filePath(), file());
    ::testing::internal::CaptureStderr();
    Log::write("HandleAdClosed");
    // keep is for lines the user has already seen: they go to the file but are not printed, even
    // with echo on.
    Log::keep("duskhelm2: a line already shown");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    const std::string written = readFile(file());
    // "2025-01-31T12:00:00Z HandleAdClosed"
    ASSERT_GE(written.size(), 21u);
    // The time stamp has 20 characters, with its first dash at index 4 and the Z at index 19. From
    // there "Z " and the 14 letters of the message make 16.
    EXPECT_EQ(written[4], '-');
    EXPECT_EQ(written.substr(19, 16), "Z HandleAdClosed");
    EXPECT_NE(written.find("Z duskhelm2: a line already shown\n"), std::string::npos);
    // Only the owner may enter the folder, and the file is not readable by the group.
    EXPECT_EQ(std::filesystem::status(file().parent_path()).permissions(), std::filesystem::perms::owner_all);
    EXPECT_EQ(std::filesystem::status(file()).permissions() & std::filesystem::perms::group_read,
              std::filesystem::perms::none);

    // Reopening appends; with echo the lines are printed as well (only the new ones).
    ASSERT_TRUE(Log::toFile(file(), true));
    ::testing::internal::CaptureStderr();
    Log::write("Reward Closed");
    Log::keep("not printed twice");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Reward Closed\n");
    EXPECT_NE(readFile(file()).find("HandleAdClosed"), std::string::npos);
    EXPECT_NE(readFile(file()).find("Reward Closed"), std::string::npos);
}

TEST_F(LogFileTest, AFullFileMovesAsideAndTheLogStartsAfresh) {
    ASSERT_TRUE(Log::toFile(file(), false));
    const std::string line(200, 'x');
    std::uintmax_t written = 0;
    // The time stamp, a space and the line break add 22 characters, so a line counts 222. The loop
    // stops less than one line past the limit, which keeps the older file under the limit plus
    // 300.
    while (written < Log::kRotateBytes) {
        Log::write(line);
        written += line.size() + 22;
    }
    Log::write("after the turn");
    std::filesystem::path older = file();
    older += ".1";
    ASSERT_TRUE(std::filesystem::exists(older));
    EXPECT_GE(std::filesystem::file_size(older), Log::kRotateBytes);
    EXPECT_LT(std::filesystem::file_size(older), Log::kRotateBytes + 300);
    EXPECT_LT(std::filesystem::file_size(file()), 100u);
    EXPECT_NE(readFile(file()).find("after the turn"), std::string::npos);

    // A file found full at start is turned before its first new line, replacing the older one.
    Log::toStderr();
    // The odd 5 bytes mark this file, so the size check below proves that it replaced the older
    // one.
    std::filesystem::resize_file(file(), Log::kRotateBytes + 5);
    ASSERT_TRUE(Log::toFile(file(), false));
    Log::write("next run");
    EXPECT_EQ(std::filesystem::file_size(older), Log::kRotateBytes + 5);
    EXPECT_EQ(readFile(file()).find(line), std::string::npos);
}

TEST_F(LogFileTest, AFileThatCannotBeOpenedIsReportedAndItsLinesGoNowhere) {
    std::filesystem::create_directories(folder_);
    // A plain file takes the folder's name, so the folder cannot be created and opening the log
    // must fail.
    std::ofstream(folder_ / "state") << "a file where the folder should be";
    std::string why;
    EXPECT_FALSE(Log::toFile(file(), false, &why));
    EXPECT_FALSE(why.empty());
    ::testing::internal::CaptureStderr();
    // After a failed open the log does not fall back to stderr.
    Log::write("lost");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(LogFileTest, CapturingWinsOverTheFile) {
    ASSERT_TRUE(Log::toFile(file(), true));
    Log::startCapture();
    // While capturing, a line goes neither to the file nor to the echo, and the captured text can
    // still be searched after the capture stops.
    Log::write("held");
    Log::stopCapture();
    EXPECT_TRUE(Log::capturedContains("held"));
    EXPECT_EQ(readFile(file()).find("held"), std::string::npos);
}

TEST(StartupMessageTest, PlainWordsThenPathThenWhatToDoThenTheLibrarysWords) {
    // The line break in the library's text becomes a space, so the message stays on one line.
    EXPECT_EQ(
        formatStartupMessage({"the saves cannot be opened", "/home/p/.local/share/duskhelm2/store.sqlite3",
                              "make that folder writable", "SQLite: unable to open\ndatabase file"}),
        "duskhelm2: the saves cannot be opened: /home/p/.local/share/duskhelm2/store.sqlite3; make that "
        "folder "
        "writable (SQLite: unable to open database file)");
    // An empty part is left out together with its separator or brackets.
    EXPECT_EQ(
        formatStartupMessage({"no display to open a window on", "", "run: xvfb-run -a scripts/play", ""}),
        "duskhelm2: no display to open a window on; run: xvfb-run -a scripts/play");
    ::testing::internal::CaptureStderr();
    reportStartup({"no sound", "", "", ""});
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "duskhelm2: no sound\n");
}

}  // namespace
}  // namespace engine
