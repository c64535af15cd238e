/*
 * Checks how a font file is picked from a list of candidate paths: an entry that is missing or
 * cannot be loaded is passed over, and the result is empty when no entry is left. The message for
 * a start without a font is checked too, since it has to tell the player what to install.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "engine/backends/sdl/FontPaths.h"
#include "engine/testing/TestGame.h"

namespace engine {
namespace {

TEST(FontPathsTest, AFontFileThatDoesNotLoadIsSkippedForTheNext) {
    const std::string broken = ::testing::TempDir() + "broken-font.ttf";
    std::ofstream(broken) << "not a font at all";
    testing::TestGame test;  // captures the log
    EXPECT_EQ(firstLoadableFont({"/no/such/font.ttf"}), std::nullopt);
    EXPECT_EQ(firstLoadableFont({broken}), std::nullopt);
    EXPECT_TRUE(test.logContains("font " + broken + " cannot be loaded"));
    const auto installed = firstLoadableFont(japaneseFontPaths());
    if (!installed) GTEST_SKIP() << "no Japanese font installed";
    // The good font stands last, so both bad entries must be passed over to reach it.
    EXPECT_EQ(firstLoadableFont({"/no/such/font.ttf", broken, *installed}), installed);
}

TEST(FontPathsTest, TheMessageWithoutAFontNamesThePackage) {
    const std::string line = formatStartupMessage(missingFontMessage());
    EXPECT_TRUE(line.starts_with(
        "duskhelm2: no font with Japanese glyphs could be loaded: /usr/share/fonts; install"));
    EXPECT_NE(line.find("sudo apt-get install fonts-ipafont-gothic"), std::string::npos);
}

}  // namespace
}  // namespace engine
