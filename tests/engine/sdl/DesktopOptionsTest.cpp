/*
 * Checks that command line options reach the matching fields of DesktopOptions, and that missing
 * or malformed values leave the defaults in place.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/backends/sdl/Desktop.h"

namespace engine {
namespace {

DesktopOptions parse(std::vector<const char*> args) {
    // By convention the first argument is the program's name, so one is put in front of the
    // options under test.
    args.insert(args.begin(), "duskhelm2");
    // The cast only matches the signature of main; the strings are literals and must not be
    // written to.
    return parseDesktopOptions(static_cast<int>(args.size()), const_cast<char**>(args.data()));
}

TEST(DesktopOptionsTest, ScreenshotWindowAndFullscreen) {
    const DesktopOptions options = parse({"--screenshot", "out.png", "--after", "2.5", "--window", "720x1280", "--fullscreen"});
    EXPECT_EQ(options.screenshotPath, "out.png");
    EXPECT_FLOAT_EQ(options.screenshotAfterSeconds, 2.5f);
    EXPECT_EQ(options.windowWidth, 720);
    EXPECT_EQ(options.windowHeight, 1280);
    EXPECT_TRUE(options.fullscreen);
}

TEST(DesktopOptionsTest, DefaultsAndMalformedValuesKeepTheDefaults) {
    const DesktopOptions plain = parse({});
    EXPECT_EQ(plain.windowWidth, 450);
    EXPECT_EQ(plain.windowHeight, 800);
    EXPECT_TRUE(plain.screenshotPath.empty());
    EXPECT_FALSE(plain.fullscreen);

    const DesktopOptions bad = parse({"--headless", "--after", "soon", "--window", "10x10", "--screenshot"});
    EXPECT_FLOAT_EQ(bad.screenshotAfterSeconds, 3.0f);
    EXPECT_EQ(bad.windowWidth, 450);
    EXPECT_TRUE(bad.screenshotPath.empty()) << "a trailing option without its value is ignored";
    EXPECT_FLOAT_EQ(parse({"--after", "-1"}).screenshotAfterSeconds, 3.0f);
    // A valid size followed by extra characters is refused as a whole, not read up to the junk.
    EXPECT_EQ(parse({"--window", "500x900junk"}).windowWidth, 450);
}

}  // namespace
}  // namespace engine
