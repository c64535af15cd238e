/*
 * Draws one made-up screen off screen, records what was drawn and runs checkDrawnTexts() on the
 * record. The fixture does the drawing, and each test then judges the same screen for a language
 * and a set of exceptions. The helper faults() turns the problem lines into a map from object path
 * to fault, so a test can ask about one text. The positions and sizes in the scene decide which
 * faults appear, so moving a box can change the results of several tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/shots/TextChecks.h"
#include "engine/backends/sdl/OffscreenView.h"
#include "engine/testing/TestGame.h"

namespace {

// One text of each fault and a few that are fine, each in a box of its own
// (canvas pixels, y up). "Panel" is a placeholder with an outline; "Group"
// holds a text and, drawn after it, a picture over half of it; "Pair" two
// texts that run into each other; "Stack" a text a panel hides wholly and the
// panel's own text over it; "List" is a scroll view whose second row shows
// only in part.
constexpr const char* kScreen = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "rect": {"anchor": [0.5, 0.9], "size": [200, 60]},
     "components": [{"type": "Image", "sprite": {"bank": "Common", "index": 0}}],
     "children": [
       {"name": "Wide", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [80, -10]},
        "components": [{"type": "Text", "text": "a line wider than the panel under it", "fontSize": 14}]}]},
    {"name": "Tall", "rect": {"anchor": [0.25, 0.75], "size": [100, 20]},
     "components": [{"type": "Text", "text": "one\ntwo\nthree", "fontSize": 14}]},
    {"name": "Kata", "rect": {"anchor": [0.75, 0.7], "size": [40, 120]},
     "components": [{"type": "Text", "text": "クラウドセーブ", "fontSize": 14}]},
    {"name": "Word", "rect": {"anchor": [0.25, 0.62], "size": [50, 60]},
     "components": [{"type": "Text", "text": "Unbreakable", "fontSize": 14}]},
    {"name": "Close", "rect": {"anchor": [0.25, 0.5], "size": [40, 44]},
     "components": [{"type": "Image", "color": [0.3, 0.3, 0.4, 1]}, {"type": "Button"}],
     "children": [
       {"name": "Text", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-4, -4]},
        "components": [{"type": "Text", "text": "とじるとき", "fontSize": 16}]}]},
    {"name": "Small", "rect": {"anchor": [0.75, 0.45], "size": [60, 14]},
     "components": [{"type": "Text", "text": "a text far too long for this box", "fontSize": 14, "bestFit": true,
                     "bestFitMin": 4}]},
    {"name": "Group", "rect": {"anchor": [0.5, 0.36], "size": [300, 30]}, "children": [
      {"name": "Label", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
       "components": [{"type": "Text", "text": "half of me is hidden", "fontSize": 14}]},
      {"name": "Lid", "rect": {"anchor": [0.7, 0.5], "size": [150, 30]},
       "components": [{"type": "Image", "color": [0.5, 0.2, 0.2, 1]}]}]},
    {"name": "Kanji", "rect": {"anchor": [0.25, 0.28], "size": [100, 24]},
     "components": [{"type": "Text", "text": "王国", "fontSize": 14}]},
    {"name": "Latin", "rect": {"anchor": [0.75, 0.28], "size": [150, 24]},
     "components": [{"type": "Text", "text": "Delete Save1\n0/10", "fontSize": 10}]},
    {"name": "Units", "rect": {"anchor": [0.25, 0.22], "size": [100, 24]},
     "components": [{"type": "Text", "text": "120G X2", "fontSize": 14}]},
    {"name": "Pair", "rect": {"anchor": [0.75, 0.22], "size": [160, 24]}, "children": [
      {"name": "First", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
       "components": [{"type": "Text", "text": "words that meet", "fontSize": 14, "align": "middleLeft"}]},
      {"name": "Second", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
       "components": [{"type": "Text", "text": "words that meet", "fontSize": 14, "align": "middleRight"}]}]},
    {"name": "Stack", "rect": {"anchor": [0.5, 0.16], "size": [200, 24]}, "children": [
      {"name": "Under", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
       "components": [{"type": "Text", "text": "a text a panel hides", "fontSize": 14}]},
      {"name": "Over", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
       "components": [{"type": "Image", "color": [0.2, 0.2, 0.3, 1]}],
       "children": [
         {"name": "Text", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-8, -4]},
          "components": [{"type": "Text", "text": "the panel's own", "fontSize": 14}]}]}]},
    {"name": "List", "rect": {"anchor": [0.5, 0.1], "size": [300, 50]},
     "components": [{"type": "Image", "color": [0.1, 0.1, 0.1, 1]},
                    {"type": "ScrollView", "content": "Canvas/List/Content"}],
     "children": [
       {"name": "Content", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 0]},
        "children": [
          {"name": "Row0", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "size": [0, 30]},
           "components": [{"type": "Text", "text": "123", "fontSize": 14}]},
          {"name": "Row1", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "size": [0, 30]},
           "components": [{"type": "Text", "text": "two lines\nscrolled out", "fontSize": 14}]}]}]}]}
]})";

// googletest makes a new fixture for each test, so the scene is loaded and drawn afresh every time
// and no test sees another's state.
class TextChecksTest : public ::testing::Test {
protected:
    TextChecksTest() : view_(450, 800) {
        // Recording goes on before the draw, since the checks read the record of the last draw and
        // not the picture.
        view_.setRecording(true);
        // The name "Checks" appears in each problem line and faults() cuts the line at it, so the
        // two must change together.
        test_.addSceneJson("Checks", kScreen);
        test_.load("Checks");
        test_.step(2);
        view_.draw(test_.game());
    }

    // The faults named for each object path, in one language.
    std::map<std::string, std::string> faults(const std::string& language,
                                              const LanguageExceptions& exceptions) {
        std::map<std::string, std::string> byPath;
        // A problem line reads like this: Latin words alone on a Japanese screen: Checks
        // Canvas/Latin [ja] and then the text in quotes. Several faults of one text share a line,
        // joined by commas.
        for (const std::string& problem :
             checkDrawnTexts(view_.lastDrawRecord(), language, exceptions).problems) {
            // Finds the blank before the path. In the line for Canvas/Latin it is at 46, the next
            // blank is at 59, and 59 - 46 - 1 gives the 12 characters of the path. An object name
            // with a blank in it would be cut short.
            const std::size_t path = problem.find(" Canvas/");
            // The search starts one further on, as it would otherwise find the same blank again.
            const std::size_t end = problem.find(' ', path + 1);
            // Keeps what stands before the scene name, which is the faults alone. A second line
            // for the same path would replace the first.
            byPath[problem.substr(path + 1, end - path - 1)] = problem.substr(0, problem.find(": Checks "));
        }
        return byPath;
    }

    // Declared before the view, so the game is made first and is still there when the view that
    // drew it is destroyed.
    engine::testing::TestGame test_;
    engine::OffscreenView view_;
};

TEST_F(TextChecksTest, EachFaultIsNamedWithItsTextAndOnlyThere) {
    // The faults depend on how wide the glyphs are, so without a font the comparisons below would
    // mean nothing.
    ASSERT_EQ(view_.error(), "") << "a Japanese font is needed for this test";
    const std::map<std::string, std::string> english = faults("en", {});
    // The sizes in the scene bring these about. Kata has seven characters of about 14 each, near
    // 98 in a box 40 wide, so the word must break. Small starts at 14 and may shrink to 4, and two
    // thirds of 14 is about 9.3, below which it is reported.
    const std::map<std::string, std::string> expected = {
        {"Canvas/Panel/Wide", "runs over the edge of the panel under it"},
        {"Canvas/Tall", "lines beyond the height of its box"},
        {"Canvas/Kata", "a katakana word split between lines, kana or kanji on an English screen"},
        {"Canvas/Word", "a Latin word split between lines"},
        {"Canvas/Close/Text", "a caption broken inside a word, kana or kanji on an English screen"},
        {"Canvas/Small", "shrunk below two thirds of its size"},
        {"Canvas/Group/Label", "partly covered by a picture drawn over it"},
        {"Canvas/Kanji", "kana or kanji on an English screen"},
        {"Canvas/Pair/First", "runs into another text"},
        {"Canvas/Pair/Second", "runs into another text"},
    };
    for (const auto& [path, kinds] : expected) {
        const auto found = english.find(path);
        // Fatal, because the next line reads through the iterator.
        ASSERT_NE(found, english.end()) << path;
        // Looks for the expected words inside the faults, so a text may have more of them than are
        // listed here.
        EXPECT_NE(found->second.find(kinds), std::string::npos) << path << ": " << found->second;
    }
    // The other direction: a text that is not listed must have no fault. This covers the text
    // hidden wholly under a panel and the row cut off by the scroll view, which are not faults,
    // unlike the half-covered Label.
    for (const auto& [path, kinds] : english) EXPECT_TRUE(expected.count(path)) << path << ": " << kinds;
}

TEST_F(TextChecksTest, LatinWordsOnAJapaneseScreenUnlessListed) {
    const std::vector<std::string> problems = checkDrawnTexts(view_.lastDrawRecord(), "ja", {}).problems;
    // Compares one full line, which fixes the format faults() relies on. The line break in the
    // text is written as a backslash and an n, so a problem stays on one line.
    EXPECT_NE(
        std::find(problems.begin(), problems.end(),
                  "Latin words alone on a Japanese screen: Checks Canvas/Latin [ja] \"Delete Save1\\n0/10\""),
        problems.end());
    // Not const, because operator[] is used on it below. For a missing path that gives an empty
    // string, so the check fails instead of crashing.
    std::map<std::string, std::string> japanese = faults("ja", {});
    EXPECT_FALSE(japanese.count("Canvas/Units")) << "single letters are units";
    EXPECT_FALSE(japanese.count("Canvas/Kanji"));
    EXPECT_NE(japanese["Canvas/Word"].find("Latin words alone"), std::string::npos)
        << japanese["Canvas/Word"];

    LanguageExceptions listed;
    // An entry need not match the whole text: Canvas/Latin also has a second line, "0/10", which
    // holds no letters and needs no entry.
    listed.japanese = {"Delete Save1", "Unbreakable"};
    listed.english = {"王国"};
    japanese = faults("ja", listed);
    EXPECT_FALSE(japanese.count("Canvas/Latin"));
    // Equality and not a search: the entry takes away the fault about the language, and the broken
    // word must be the one fault left.
    EXPECT_EQ(japanese["Canvas/Word"], "a Latin word split between lines") << "the break is still a fault";
    // Each language reads its own list, so the entry for this text has to be in the English one to
    // count here.
    EXPECT_FALSE(faults("en", listed).count("Canvas/Kanji"));
}

TEST_F(TextChecksTest, EveryDrawnTextIsCounted) {
    const TextCheckResult result = checkDrawnTexts(view_.lastDrawRecord(), "en", {});
    // Pair, Stack and List have two texts each and ten other objects one each, which makes 16. A
    // text added to the scene changes this number.
    EXPECT_EQ(result.textsChecked, 16) << "every text above, the hidden one and the list's second row too";
}

}  // namespace
