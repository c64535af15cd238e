/*
 * Runs the built game as a child process and checks its exit status, its two output streams and
 * the files it leaves. run() sends both streams to files in a folder made for the test, points the
 * home, data and state folders there, and reads the files back once the child has ended. Status 0
 * is a normal end, 1 a failed start and 2 a bad argument. Several runs in one test share that
 * folder, so what one leaves behind is still there for the next.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandLine.h"

namespace {

struct Finished {
    // Stays -1 when the child did not exit by itself, for example when a signal ended it. No test
    // expects that value.
    int status = -1;
    std::string out;
    std::string err;
};

// A missing file and an empty one both give an empty string.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Starts the game executable in a folder of its own for data and log, with
// `environment` added, and waits for it to end.
class ExecutableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        home_ = std::filesystem::path(::testing::TempDir()) /
                ("duskhelm2-run-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers of an earlier process with the same id would upset the checks for files that
        // must not exist.
        std::filesystem::remove_all(home_);
        std::filesystem::create_directories(home_);
    }
    void TearDown() override { std::filesystem::remove_all(home_); }

    Finished run(const std::vector<std::string>& args,
                 const std::vector<std::pair<std::string, std::string>>& environment = {}) {
        const std::filesystem::path outPath = home_ / "stdout.txt";
        const std::filesystem::path errPath = home_ / "stderr.txt";
        const pid_t child = ::fork();
        if (child == 0) {
            // O_TRUNC empties the file, so a second run in the same test does not see the output
            // of the first.
            const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(out, STDOUT_FILENO);
            ::dup2(err, STDERR_FILENO);
            ::setenv("HOME", home_.c_str(), 1);
            ::setenv("XDG_DATA_HOME", (home_ / "data").c_str(), 1);
            ::setenv("XDG_STATE_HOME", (home_ / "state").c_str(), 1);
            // Leak reports of the libraries are no business of the game's stderr.
            ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            // These come after the settings above and overwrite them, so a test can replace a
            // default such as XDG_DATA_HOME.
            for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
            std::vector<char*> argv{const_cast<char*>(DH_GAME_EXECUTABLE)};
            for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
            // execv needs the null at the end. It returns only when it fails, and _exit then stops
            // the child with 127, so that it does not go on running the tests as a second copy.
            argv.push_back(nullptr);
            ::execv(DH_GAME_EXECUTABLE, argv.data());
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        Finished finished;
        // The exit code has a meaning only after a normal exit. The files are read after the wait,
        // when the child has written everything.
        finished.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        finished.out = readFile(outPath);
        finished.err = readFile(errPath);
        return finished;
    }
    std::filesystem::path logFile() const { return home_ / "state" / "duskhelm2" / "log.txt"; }

    std::filesystem::path home_;
};

TEST_F(ExecutableTest, HelpPrintsTheOptionsAndTouchesNothing) {
    const Finished help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, usageText());
    EXPECT_EQ(help.err, "");
    EXPECT_FALSE(std::filesystem::exists(home_ / "data"));
}

TEST_F(ExecutableTest, ABadArgumentIsNamedOnOneLineBeforeTheUsageAndExitsWithTwo) {
    // The first text ends with a line break and so fixes the whole line. The others stop before
    // the part that describes the expected value.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--bogus"}, "duskhelm2: unknown option --bogus\n"},
        {{"--window", "10x10"}, "duskhelm2: bad value for --window: \"10x10\""},
        {{"--headless", "abc"}, "duskhelm2: bad value for --headless: \"abc\""},
    };
    for (const auto& [args, firstLine] : cases) {
        const Finished bad = run(args);
        EXPECT_EQ(bad.status, 2) << args.front();
        EXPECT_EQ(bad.out, "");
        EXPECT_TRUE(bad.err.starts_with(firstLine)) << bad.err;
        const std::size_t lineEnd = bad.err.find('\n');
        // Without a line break, lineEnd + 1 would wrap round to 0 and the next check would compare
        // the whole text.
        ASSERT_NE(lineEnd, std::string::npos);
        EXPECT_EQ(bad.err.substr(lineEnd + 1), usageText());
    }
    EXPECT_FALSE(std::filesystem::exists(home_ / "data"));
}

TEST_F(ExecutableTest, AHeadlessRunKeepsStderrCleanAndItsDebugLinesInTheLogFile) {
    const Finished quiet = run({"--headless", "0.2"});
    EXPECT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.out, "scene: Title\n");
    EXPECT_EQ(quiet.err, "");
    const std::string logged = readFile(logFile());
    // The line goes to the log file even without --verbose. That option adds it to stderr, as the
    // second run shows.
    EXPECT_NE(logged.find("RequestBanner_adUnitId:Android"), std::string::npos) << logged;
    // Other users of the machine may not read the log.
    EXPECT_EQ((std::filesystem::status(logFile()).permissions() & std::filesystem::perms::others_read),
              std::filesystem::perms::none);

    const Finished verbose = run({"--headless", "0.2", "--verbose"});
    EXPECT_EQ(verbose.status, 0);
    EXPECT_NE(verbose.err.find("RequestBanner_adUnitId:Android"), std::string::npos) << verbose.err;
}

TEST_F(ExecutableTest, AnUnwritableLogFolderCostsOneLineAndTheGameRuns) {
    std::filesystem::create_directories(home_ / "state");
    // A plain file under the folder's name makes creating the folder fail for every user, even for
    // root, whom permission bits would not stop.
    std::ofstream(home_ / "state" / "duskhelm2") << "a file where the folder should be";
    const Finished run1 = run({"--headless", "0.1"});
    EXPECT_EQ(run1.status, 0);
    EXPECT_EQ(run1.out, "scene: Title\n");
    EXPECT_TRUE(run1.err.starts_with(
        "duskhelm2: the debug log cannot be written, so the game runs without it: " + logFile().string() +
        "; make its folder writable"))
        << run1.err;
    // The first line break is also the last character, so there is exactly one line. Empty text
    // would pass this too, since npos equals 0 - 1, which is why the check of the beginning is
    // needed as well.
    EXPECT_EQ(run1.err.find('\n'), run1.err.size() - 1) << "one line";
}

TEST_F(ExecutableTest, StartUpFailuresNameTheFileAndWhatToDoInOneLine) {
    // A file where the data folder should be: the store cannot be made, and
    // the game starts all the same, saving nothing.
    std::filesystem::create_directories(home_ / "data");
    std::ofstream(home_ / "data" / "duskhelm2") << "not a folder";
    const Finished noStore = run({"--headless", "0.1"});
    const std::string folder = (home_ / "data" / "duskhelm2").string();
    // A store that cannot be made is no reason to stop: the status stays 0 and the title still
    // appears.
    EXPECT_EQ(noStore.status, 0) << noStore.err;
    EXPECT_EQ(noStore.out, "scene: Title\n");
    EXPECT_TRUE(noStore.err.starts_with("duskhelm2: ")) << noStore.err;
    EXPECT_NE(noStore.err.find(folder), std::string::npos) << noStore.err;
    EXPECT_NE(noStore.err.find("XDG_DATA_HOME"), std::string::npos) << noStore.err;
    EXPECT_EQ(noStore.err.find('\n'), noStore.err.size() - 1) << "one line: " << noStore.err;

    std::filesystem::create_directories(home_ / "no-assets");
    // The data folder is moved to data2 because a plain file still blocks the first one, and its
    // message would come on top of the one expected here.
    const Finished noAssets = run({"--headless", "0.1"}, {{"DH_ASSETS", (home_ / "no-assets").string()},
                                                          {"XDG_DATA_HOME", (home_ / "data2").string()}});
    EXPECT_EQ(noAssets.status, 1);
    EXPECT_EQ(noAssets.out, "");
    EXPECT_TRUE(noAssets.err.starts_with("duskhelm2: the title screen cannot be loaded: " +
                                         (home_ / "no-assets" / "scenes" / "Title.json").string() +
                                         "; set DH_ASSETS to the game's assets folder"))
        << noAssets.err;
    EXPECT_EQ(noAssets.err.find('\n'), noAssets.err.size() - 1) << "one line: " << noAssets.err;
}

TEST_F(ExecutableTest, WithoutASoundDeviceTheGameSaysSoInOneLineAndRunsSilent) {
    // ALSA with a device name that names nothing: its library prints its own error lines.
    const Finished silent =
        run({"--screenshot", (home_ / "shot.png").string(), "--after", "0.2"},
            {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "alsa"}, {"AUDIODEV", "dh-no-such-device"}});
    // Where no font is found, the run ends with status 1 and says nothing about sound, so the test
    // is skipped and not failed.
    if (silent.status == 1 && silent.err.find("no font") != std::string::npos) GTEST_SKIP() << silent.err;
    EXPECT_EQ(silent.status, 0) << silent.err;
    EXPECT_TRUE(
        silent.err.starts_with("duskhelm2: no sound device could be opened, so the game runs silent; "
                               "details are in " +
                               logFile().string()))
        << silent.err;
    // Lines printed by the sound library itself would break this check, so they must not reach
    // stderr.
    EXPECT_EQ(silent.err.find('\n'), silent.err.size() - 1) << "one line: " << silent.err;
    // The picture shows that the game went on drawing after the sound device failed.
    EXPECT_TRUE(std::filesystem::exists(home_ / "shot.png"));
    EXPECT_NE(readFile(logFile()).find("no sound: "), std::string::npos);
}
}  // namespace
