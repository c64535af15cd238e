/*
 * Runs the real window loop on SDL's dummy video driver and on one that does not exist. The first
 * run must write a screenshot and end by itself, the second must fail with a single line of
 * advice.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/backends/sdl/Desktop.h"
#include "engine/testing/TestGame.h"

namespace engine {
namespace {

constexpr const char* kScreen = R"({"objects": [
  {"name": "Camera", "components": [{"type": "Camera"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Caption", "rect": {"size": [300, 60]}, "components": [{"type": "Text", "text": "タイトル Title"}]}]}
]})";

// Runs the window loop on a video driver given by name, restoring the environment after.
int runWithDriver(const char* driver, testing::TestGame& test, const DesktopOptions& options) {
    const char* before = std::getenv("SDL_VIDEODRIVER");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = before ? before : "";
    setenv("SDL_VIDEODRIVER", driver, 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const int status = runDesktop(test.game(), options);
    // A variable that was not set is removed again, since an empty value is not the same as none.
    if (before) setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_VIDEODRIVER");
    return status;
}

TEST(DesktopRunTest, ScreenshotIsWrittenAfterTheGivenGameSecondsAndTheLoopEnds) {
    testing::TestGame test;
    test.addSceneJson("Screen", kScreen);
    test.load("Screen");
    DesktopOptions options;
    options.screenshotPath = ::testing::TempDir() + "desktop_shot.png";
    options.screenshotAfterSeconds = 0.3f;
    // A picture left by an earlier run would let the exists check pass without a new one.
    std::filesystem::remove(options.screenshotPath);

    EXPECT_EQ(runWithDriver("dummy", test, options), 0);
    EXPECT_TRUE(std::filesystem::exists(options.screenshotPath));
    EXPECT_GE(test.game().time(), 0.3);
    // Game time may run a little past the 0.3 asked for, as it moves on in steps, but not far.
    EXPECT_LT(test.game().time(), 0.5) << "the loop stops once the picture is taken";
}

TEST(DesktopRunTest, WithoutADisplayItSaysSoAndFails) {
    testing::TestGame test;
    test.addSceneJson("Screen", kScreen);
    test.load("Screen");
    ::testing::internal::CaptureStderr();
    const int status = runWithDriver("no-such-display", test, DesktopOptions{});
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 2);
    EXPECT_NE(said.find("xvfb-run -a scripts/play"), std::string::npos) << said;
    // The first line break must also be the last character. Empty output would satisfy this sum
    // too, but the check before it rules that out.
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line";
}

}  // namespace
}  // namespace engine
