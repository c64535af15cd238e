/*
 * Checks the small text, list and log helpers by feeding them literal values and comparing the
 * results. Most are called on their own; the random choice draws from the game's shared generator,
 * and the system log works on the string held in a DataObject. Lengths in the log count UTF-16
 * units, although the text itself is stored as UTF-8.
 */
#include <map>

#include <gtest/gtest.h>

#include "core/DataObject.h"
#include "core/FunctionScript.h"
#include "engine/Random.h"

namespace {

TEST(UtilitiesTest, NumbersForTheScreens) {
    EXPECT_FLOAT_EQ(FunctionScript::changeFloatValueToPointOne(1.25f), 1.2f);
    // Rounding would give 0.1 here; the value is cut after the first decimal.
    EXPECT_FLOAT_EQ(FunctionScript::changeFloatValueToPointOne(0.09f), 0.0f);
    EXPECT_EQ(FunctionScript::twoSetZero(5), "05");
    EXPECT_EQ(FunctionScript::twoSetZero(0), "00");
    EXPECT_EQ(FunctionScript::twoSetZero(10), "10");
    struct Case {
        int number;
        const char* text;
    };
    // A minus sign must not count as a digit, or -123 would become "-,123". The smallest int is
    // written as a subtraction because 2147483648 does not fit an int.
    for (const Case c :
         {Case{1234567, "1,234,567"}, Case{999, "999"}, Case{1000, "1,000"}, Case{0, "0"}, Case{-123, "-123"},
          Case{-1234, "-1,234"}, Case{-123456, "-123,456"}, Case{-2147483647 - 1, "-2,147,483,648"}}) {
        EXPECT_EQ(FunctionScript::changeNumberToS(c.number), c.text) << c.number;
    }
}

TEST(UtilitiesTest, RandomAlternativesAreEquallyLikely) {
    engine::Random::game().seed(3);
    std::map<std::string, int> seen;
    // The empty middle part counts as an alternative, so three results share 3000 draws, about
    // 1000 apiece. The fixed seed makes the counts repeatable.
    for (int i = 0; i < 3000; ++i) ++seen[FunctionScript::getRandomFromCSV("a;;c")];
    ASSERT_EQ(seen.size(), 3u);
    for (const auto& [part, count] : seen) EXPECT_NEAR(count, 1000, 120) << part;
    EXPECT_EQ(FunctionScript::getRandomFromCSV("whole text"), "whole text");
}

TEST(UtilitiesTest, ContainersFromLists) {
    EXPECT_EQ(FunctionScript::ListToDicInt({5, 2}, {1, 7}), (std::map<int, int>{{2, 7}, {5, 1}}));
    // Pairs are made by position up to the shorter list, so key 2, which has no value, is left
    // out.
    EXPECT_EQ(FunctionScript::ListToDicInt({5, 2}, {1}), (std::map<int, int>{{5, 1}}));  // never reads past
    EXPECT_EQ(FunctionScript::ListToDicInt({}, {1, 2}), (std::map<int, int>{}));
    EXPECT_EQ(FunctionScript::ListToDicStr({3}, {"x", "y"}), (std::map<int, std::string>{{3, "x"}}));
    EXPECT_TRUE(FunctionScript::intArrayValueCheck(4, {1, 4}));
    EXPECT_FALSE(FunctionScript::intArrayValueCheck(5, {}));
    // The second argument is a regular expression and the result its number of matches: "1" and
    // "22" make 2 below, and a pattern that does not compile gives -1.
    EXPECT_EQ(FunctionScript::getStringValueNum("a,b,,c", ","), 3);
    EXPECT_EQ(FunctionScript::getStringValueNum("a1b22c", "[0-9]+"), 2);
    EXPECT_EQ(FunctionScript::getStringValueNum("abc", "("), -1);
}

TEST(UtilitiesTest, TheSystemLogKeepsTheLast300UnitsWithoutSplittingACharacter) {
    DataObject DO;
    DO.system_string = std::string(299, 'x');
    // 299 units plus "/" and four letters make 304, so four are cut from the front.
    FunctionScript::addSystemLog(DO, "abcd");
    EXPECT_EQ(DO.system_string.size(), 300u);
    EXPECT_EQ(DO.system_string.substr(294), "x/abcd");

    DO.system_string.clear();
    for (int i = 0; i < 200; ++i) FunctionScript::addSystemLog(DO, "entry" + std::to_string(i));
    EXPECT_EQ(utf16Length(DO.system_string), 300u);
    EXPECT_EQ(DO.system_string.substr(DO.system_string.size() - 9), "/entry199");

    // U+1F600 takes two units: a cut that would split it drops it whole.
    DO.system_string = "\xF0\x9F\x98\x80" + std::string(298, 'y');
    // The pair and 298 letters fill 300 units, and the added "/" makes 301. Cutting one unit would
    // halve the pair, so both go and 299 remain.
    FunctionScript::addSystemLog(DO, "");
    EXPECT_EQ(DO.system_string, std::string(298, 'y') + "/");
    EXPECT_EQ(utf16Length("\xE3\x81\x82\xF0\x9F\x98\x80"), 3u);
}

TEST(UtilitiesTest, ResistanceAndStatusLinesForTheDetailPage) {
    const std::string seven = FunctionScript::getAntiStatus(1, "1,2,3,4,5,6,7");
    // Six entries are shown in rows of three: two slashes a row and a line break after it. The
    // seventh value is dropped.
    EXPECT_EQ(std::count(seven.begin(), seven.end(), '\n'), 2);
    EXPECT_EQ(std::count(seven.begin(), seven.end(), '/'), 4);
    EXPECT_EQ(seven.find("LV7"), std::string::npos);
    const std::string two = FunctionScript::getAntiStatus(1, "1,2");
    EXPECT_EQ(two.find('\n'), std::string::npos);
    EXPECT_NE(two.find("LV1/"), std::string::npos);

    EXPECT_EQ(FunctionScript::getSpecial(1, "-1"), "");
    // The entry starting with -1 is left out along with its separator, so a single slash joins the
    // other two.
    const std::string line = FunctionScript::getSpecial(1, "0,3/-1,0/2,5");
    EXPECT_EQ(line.back(), '\n');
    EXPECT_EQ(std::count(line.begin(), line.end(), '/'), 1);
    EXPECT_NE(line.find("LV3/"), std::string::npos);
    EXPECT_NE(line.find("LV5\n"), std::string::npos);
}

}  // namespace
