/*
 * Tests the command-line parser and its usage text without starting the game. Argument lists go
 * through parse(), which adds the program name that a real argv begins with, and the returned
 * options are then inspected. An empty error string means that the whole line was accepted;
 * otherwise it holds one line naming the first bad argument.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

// The list is taken by value because the program name is inserted at its front. It gets no null
// pointer at its end, so the parser has only the count to go by.
CommandLine parse(std::vector<const char*> args) {
    args.insert(args.begin(), "duskhelm2");
    return parseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLineTest, WindowScreenshotAndHeadlessOptionsAreRead) {
    const CommandLine options = parse(
        {"--screenshot", "out.png", "--after", "2.5", "--window", "720x1280", "--fullscreen", "--verbose"});
    ASSERT_EQ(options.error, "");
    EXPECT_EQ(options.desktop.screenshotPath, "out.png");
    EXPECT_FLOAT_EQ(options.desktop.screenshotAfterSeconds, 2.5f);
    EXPECT_EQ(options.desktop.windowWidth, 720);
    EXPECT_EQ(options.desktop.windowHeight, 1280);
    EXPECT_TRUE(options.desktop.fullscreen);
    EXPECT_TRUE(options.verbose);
    EXPECT_FALSE(options.headless);
    EXPECT_FALSE(options.help);

    // The same options with their values joined by '='. A value of 0 for --after is within the
    // range.
    const CommandLine joined = parse({"--window=500x900", "--after=0", "--headless=1.5"});
    ASSERT_EQ(joined.error, "");
    EXPECT_EQ(joined.desktop.windowWidth, 500);
    EXPECT_FLOAT_EQ(joined.desktop.screenshotAfterSeconds, 0.0f);
    EXPECT_FLOAT_EQ(joined.headlessSeconds, 1.5f);

    // The seconds of --headless may be left out, before another option or at the end.
    for (const auto& args : {std::vector<const char*>{"--headless"}, {"--headless", "--verbose"}}) {
        // In the second list --verbose must be read as an option of its own and not as the
        // seconds. Both lists fall back to 3 seconds.
        const CommandLine headless = parse(args);
        ASSERT_EQ(headless.error, "");
        EXPECT_TRUE(headless.headless);
        EXPECT_FLOAT_EQ(headless.headlessSeconds, 3.0f);
    }
    // A number that follows is taken as the seconds, and not as a stray argument.
    EXPECT_FLOAT_EQ(parse({"--headless", "10"}).headlessSeconds, 10.0f);
}

TEST(CommandLineTest, NoArgumentsGiveTheDefaults) {
    const CommandLine plain = parse({});
    EXPECT_EQ(plain.error, "");
    // The window size without options is 450 by 800, the same size that remains after a refused
    // --window.
    EXPECT_EQ(plain.desktop.windowWidth, 450);
    EXPECT_EQ(plain.desktop.windowHeight, 800);
    EXPECT_TRUE(plain.desktop.screenshotPath.empty());
    EXPECT_FALSE(plain.desktop.fullscreen);
    EXPECT_FALSE(plain.headless);
    EXPECT_FALSE(plain.verbose);
    EXPECT_TRUE(parse({"--help"}).help);
    EXPECT_TRUE(parse({"-h"}).help);
}

TEST(CommandLineTest, AnUnknownOptionOrAMalformedValueIsNamedInOneLine) {
    struct Case {
        std::vector<const char*> args;
        std::string error;
    };
    // Some of these are well-formed numbers that are still refused: 1e9 is over 86400, nan lies in
    // no range, and 99999999999 is too large for an int. After --window, "-500x900" counts as its
    // value despite the dash. "--screenshot" at the end has no value at all, while "--screenshot="
    // has an empty one, so their messages differ.
    const Case cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"-x"}, "unknown option -x"},
        {{"save.txt"}, "unexpected argument save.txt"},
        {{"--window", "10x10"},
         "bad value for --window: \"10x10\" (expected WIDTHxHEIGHT, from 90x160 to 16384x16384)"},
        {{"--window", "500x900junk"},
         "bad value for --window: \"500x900junk\" (expected WIDTHxHEIGHT, from 90x160 to 16384x16384)"},
        {{"--window", "x900"},
         "bad value for --window: \"x900\" (expected WIDTHxHEIGHT, from 90x160 to 16384x16384)"},
        {{"--window", "-500x900"},
         "bad value for --window: \"-500x900\" (expected WIDTHxHEIGHT, from 90x160 to 16384x16384)"},
        {{"--window", "99999999999x900"},
         "bad value for --window: \"99999999999x900\" (expected WIDTHxHEIGHT, from 90x160 to 16384x16384)"},
        {{"--window"}, "--window needs a value"},
        {{"--headless", "abc"},
         "bad value for --headless: \"abc\" (expected a number of seconds from 0 to 86400)"},
        {{"--headless", "nan"},
         "bad value for --headless: \"nan\" (expected a number of seconds from 0 to 86400)"},
        {{"--headless=-1"},
         "bad value for --headless: \"-1\" (expected a number of seconds from 0 to 86400)"},
        {{"--after", "soon"},
         "bad value for --after: \"soon\" (expected a number of seconds from 0 to 86400)"},
        {{"--after", "1e9"}, "bad value for --after: \"1e9\" (expected a number of seconds from 0 to 86400)"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--screenshot="}, "bad value for --screenshot: \"\" (expected a file name)"},
        {{"--fullscreen=yes"}, "--fullscreen takes no value"},
        // The first bad argument is the one named.
        {{"--window", "10x10", "--bogus"},
         "bad value for --window: \"10x10\" (expected WIDTHxHEIGHT, from 90x160 to 16384x16384)"},
    };
    for (const Case& c : cases) {
        const CommandLine options = parse(c.args);
        EXPECT_EQ(options.error, c.error) << c.args.front();
        // The program prints this text as one line ahead of the usage, so it may not contain a
        // line break itself.
        EXPECT_EQ(options.error.find('\n'), std::string::npos);
    }
    // A bad value changes nothing.
    EXPECT_EQ(parse({"--window", "10x10"}).desktop.windowWidth, 450);
}

TEST(CommandLineTest, TheUsageNamesEveryOption) {
    for (const char* option :
         {"--window", "--fullscreen", "--screenshot", "--after", "--headless", "--verbose", "--help"}) {
        // A new option has to be added to this list as well as to the usage text, or its absence
        // there goes unnoticed.
        EXPECT_NE(usageText().find(option), std::string::npos) << option;
    }
    EXPECT_TRUE(usageText().starts_with("usage: duskhelm2 [options]\n"));
    // The final line break is part of the text, so whoever prints it need not add one.
    EXPECT_EQ(usageText().back(), '\n');
}

}  // namespace
