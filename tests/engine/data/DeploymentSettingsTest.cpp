/*
 * Checks how the deployment settings, the asset folder and the device description behave, on the
 * shipped JSON file and on texts made here. The settings tests load through fromFile or
 * fromJsonText and then look at two results: the values, where text() falls back to its second
 * argument, and the lines caught by the log capture. The capture has to be running before the
 * load, or the logged lines cannot be counted. The environment variable and the Device instance
 * outlive a test, so the tests using them put them back.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"
#include "engine/data/DataPaths.h"
#include "engine/data/DeploymentSettings.h"
#include "engine/data/Device.h"

namespace {

namespace fs = std::filesystem;

// Starts the capture before the test body and stops it in TearDown, which gtest runs even after an
// ASSERT has left the body early.
class CapturedLog : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::startCapture(); }
    void TearDown() override { engine::Log::stopCapture(); }
};

// An empty text passes, so callers check the length as well. The casts are needed because islower
// and isdigit are undefined for negative char values.
bool isLowerAlphanumeric(const std::string& text) {
    for (const char c : text) {
        if (!(std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)))) {
            return false;
        }
    }
    return true;
}

TEST(DeploymentSettings, TheShippedFileHoldsEveryValueInItsForm) {
    engine::Log::startCapture();
    const engine::DeploymentSettings settings =
        engine::DeploymentSettings::fromFile(engine::DeploymentSettings::gameFile());
    engine::Log::stopCapture();
    // The captured lines stay readable after stopCapture, so the check for a silent load can come
    // after it.
    EXPECT_TRUE(engine::Log::captured().empty());

    const std::string server = settings.text("server_name", "");
    EXPECT_EQ(server.rfind("https://", 0), 0u) << server;
    EXPECT_EQ(server.substr(server.size() - 5), "/php/");
    EXPECT_EQ(settings.text("server_angou", "").size(), 24u);
    EXPECT_TRUE(isLowerAlphanumeric(settings.text("server_angou", "")));
    EXPECT_EQ(settings.text("aesKey", "").size(), 32u);
    EXPECT_TRUE(isLowerAlphanumeric(settings.text("aesKey", "")));
    for (const char* unit :
         {"Android_Banner", "AndroidE_Banner", "ios_Banner", "Android_Interstitial", "AndroidE_Interstitial",
          "ios_Interstitial", "Android_Reward1", "AndroidE_Reward1", "ios_Reward1", "Android_Reward2",
          "AndroidE_Reward2", "ios_Reward2"}) {
        EXPECT_FALSE(settings.text(unit, "").empty()) << unit;
    }
    // Three server and key values plus the twelve units above make 15, so an entry added to the
    // file or lost from it fails here.
    EXPECT_EQ(settings.size(), 15u);
}

TEST_F(CapturedLog, AMissingFileGivesDefaultsAndOneLogLine) {
    const engine::DeploymentSettings settings = engine::DeploymentSettings::fromFile(
        fs::temp_directory_path() / "dh-no-such-folder" / "deployment.json");
    EXPECT_EQ(settings.text("server_name", "https://fallback.invalid/php/"), "https://fallback.invalid/php/");
    EXPECT_FALSE(settings.has("server_name"));
    ASSERT_EQ(engine::Log::captured().size(), 1u);
    EXPECT_TRUE(engine::Log::capturedContains("dh-no-such-folder"));
}

TEST_F(CapturedLog, MalformedTextGivesDefaultsAndNeverLogsTheValues) {
    // A missing comma, an array where an object belongs, and a text that is not closed.
    const char* cases[] = {
        R"({"server_angou": "secretpassphrase0000abcd" "aesKey": "x"})",
        R"(["secretpassphrase0000abcd"])",
        R"({"server_angou": "secretpassphrase0000abcd)",
    };
    for (const char* text : cases) {
        // One capture spans the whole loop, so it is emptied per case; otherwise the second case
        // would already see two lines.
        engine::Log::clearCaptured();
        const engine::DeploymentSettings settings =
            engine::DeploymentSettings::fromJsonText(text, "deployment.json");
        EXPECT_EQ(settings.size(), 0u) << text;
        EXPECT_EQ(settings.text("server_angou", "default"), "default");
        ASSERT_EQ(engine::Log::captured().size(), 1u) << text;
        EXPECT_TRUE(engine::Log::capturedContains("deployment.json"));
        EXPECT_FALSE(engine::Log::capturedContains("secretpassphrase")) << engine::Log::captured()[0];
    }
}

TEST_F(CapturedLog, ValuesThatAreNotTextsAreSkippedByName) {
    const engine::DeploymentSettings settings = engine::DeploymentSettings::fromJsonText(
        R"({"server_name": 5, "ios_Banner": "unit"})", "deployment.json");
    EXPECT_EQ(settings.text("ios_Banner", ""), "unit");
    EXPECT_EQ(settings.text("server_name", "fallback"), "fallback");
    EXPECT_TRUE(engine::Log::capturedContains("\"server_name\" is not a text"));
}

TEST(DataPaths, TheAssetFolderComesFromTheEnvironment) {
    const char* saved = std::getenv("DH_ASSETS");
    // Copied because the pointer from getenv may stop being valid once setenv or unsetenv runs.
    const std::string previous = saved ? saved : "";
    setenv("DH_ASSETS", "/opt/duskhelm2/assets", 1);
    EXPECT_EQ(engine::assetsDirectory(), fs::path("/opt/duskhelm2/assets"));
    unsetenv("DH_ASSETS");
    // Test binaries sit two levels below the source folder (build/tests/...).
    EXPECT_TRUE(fs::exists(engine::assetsDirectory() / "settings" / "deployment.json"))
        << engine::assetsDirectory();
    // A variable that was unset at the start needs nothing more, as unsetenv above has already
    // removed it.
    if (saved) setenv("DH_ASSETS", previous.c_str(), 1);
}

TEST(Device, DescribesTheSystemAndRecordsTheScreenSleepSetting) {
    engine::Device& device = engine::Device::instance();
    device.reset();
    EXPECT_FALSE(device.operatingSystem().empty());
    device.overrideOperatingSystem("Android OS 13");
    EXPECT_EQ(device.operatingSystem(), "Android OS 13");

    EXPECT_EQ(device.screenSleep(), engine::ScreenSleep::SystemSetting);
    device.setScreenSleep(engine::ScreenSleep::NeverSleep);
    EXPECT_EQ(device.screenSleep(), engine::ScreenSleep::NeverSleep);
    device.reset();
    EXPECT_EQ(device.screenSleep(), engine::ScreenSleep::SystemSetting);
    EXPECT_NE(device.operatingSystem(), "Android OS 13");
}

}  // namespace
