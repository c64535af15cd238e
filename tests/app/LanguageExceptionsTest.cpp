/*
 * Feeds Markdown to the reader of the language exceptions and checks both of its outcomes. A good
 * list comes back as two vectors of texts, one for English and one for Japanese screens; a bad one
 * gives no list and fills the error string with the reason. The last test runs the same check on
 * the list file at defaultLanguageExceptionsPath().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shots/LanguageExceptions.h"

namespace {

TEST(LanguageExceptionsTest, TheListBetweenItsMarkersIsRead) {
    std::string error;
    // The lines outside the markers look like entries, so a reader that ignored a marker would add
    // "not this one" or "nor this". Inside them a blank line is skipped and a note after the
    // closing backtick is dropped.
    const auto list = readLanguageExceptions(R"(# Content choices
- on English screens: `not this one`, outside the markers
<!-- language exceptions begin -->
- on English screens: `商人` (a speaker)

- on Japanese screens: `Ver ` (a prefix with its blank)
- on Japanese screens: `HP`
<!-- language exceptions end -->
- on Japanese screens: `nor this`
)",
                                             error);
    ASSERT_TRUE(list) << error;
    EXPECT_EQ(list->english, std::vector<std::string>{"商人"});
    // The blank before the closing backtick belongs to the text, so the entry must not be trimmed
    // to "Ver".
    EXPECT_EQ(list->japanese, (std::vector<std::string>{"Ver ", "HP"}));
    // Comparing addresses shows that of() hands out the member itself and not a copy.
    EXPECT_EQ(&list->of("en"), &list->english);
    EXPECT_EQ(&list->of("ja"), &list->japanese);
}

TEST(LanguageExceptionsTest, MistakesNameTheLine) {
    const struct {
        const char* markdown;
        const char* error;
    } cases[] = {
        {"no list here\n", "no \"<!-- language exceptions begin -->\" line"},
        {"<!-- language exceptions begin -->\n- on English screens: `a`\n",
         "no \"<!-- language exceptions end -->\" line"},
        {"<!-- language exceptions begin -->\n- on English screens: `a`\n* HP\n<!-- language exceptions end "
         "-->\n",
         "line 3: expected \"- on English screens: `text`\" or \"- on Japanese screens: `text`\""},
        {"<!-- language exceptions begin -->\n- on Japanese screens: ``\n<!-- language exceptions end -->\n",
         "line 2: expected \"- on English screens: `text`\" or \"- on Japanese screens: `text`\""},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(readLanguageExceptions(c.markdown, error)) << c.markdown;
        EXPECT_EQ(error, c.error) << c.markdown;
    }
}

TEST(LanguageExceptionsTest, TheShippedListReads) {
    std::string error;
    const auto list = readLanguageExceptionsFile(defaultLanguageExceptionsPath(), error);
    ASSERT_TRUE(list) << error;
    EXPECT_FALSE(list->english.empty());
    EXPECT_FALSE(list->japanese.empty());
    EXPECT_FALSE(readLanguageExceptionsFile("/nonexistent/content-choices.md", error));
    EXPECT_EQ(error, "cannot read /nonexistent/content-choices.md");
}

}  // namespace
