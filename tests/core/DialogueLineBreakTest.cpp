#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/LineBreak.h"
#include "tables/text/DataName.h"

namespace {

// The comment boxes of the start screens hold about 22 Japanese characters
// of 15 pixels a line (334 of the 360 design pixels); Latin letters take
// about half as much.
constexpr int kBoxWidth = 334;

int boxPixels(std::string_view text) {
    int width = 0;
    for (const char32_t c : engine::codePoints(text)) width += c < 0x2000 || (c >= 0xFF61 && c <= 0xFF9F) ? 8 : 15;
    return width;
}

bool isWord(char32_t c) { return c < 0x2000 && c != U' '; }

bool isKatakana(char32_t c) { return (c >= U'ァ' && c <= U'ヿ' && c != U'・') || (c >= U'ｦ' && c <= U'ﾟ'); }

// The run of katakana around code point `at` of `text`, in box pixels.
int katakanaRunWidth(const std::u32string& text, std::size_t at) {
    std::size_t from = at;
    std::size_t to = at;
    while (from > 0 && isKatakana(text[from - 1])) --from;
    while (to < text.size() && isKatakana(text[to])) ++to;
    int width = 0;
    for (std::size_t i = from; i < to; ++i) width += text[i] >= 0xFF61 ? 8 : 15;
    return width;
}

// Every break of a wrapped paragraph keeps the rules: what follows it may
// start a line, what precedes it may end one, no word and no run of katakana
// is split (a break at blanks drops them), and the lines are the paragraph in
// order.
void expectWellBroken(const std::string& paragraph, int width, const std::string& where) {
    const std::vector<std::string> lines = engine::breakParagraph(paragraph, width, boxPixels);
    std::size_t at = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            while (at < paragraph.size() && paragraph[at] == ' ') ++at;
        }
        ASSERT_EQ(paragraph.compare(at, lines[i].size(), lines[i]), 0)
            << where << ": line " << i << " is not the text that follows";
        at += lines[i].size();
        EXPECT_LE(boxPixels(engine::withoutHangingMark(lines[i])), std::max(width, 15))
            << where << " line " << i;
        if (i + 1 == lines.size()) continue;
        ASSERT_FALSE(lines[i].empty()) << where;
        const char32_t last = engine::codePoints(lines[i]).back();
        const char32_t next = engine::codePoints(std::string_view(paragraph).substr(at)).front();
        EXPECT_FALSE(engine::mayNotStartLine(engine::codePoints(lines[i + 1]).front()))
            << where << ": line " << i + 1 << " starts with a closing mark: " << lines[i + 1];
        EXPECT_FALSE(engine::mayNotEndLine(last)) << where << ": line " << i << " ends with an opening mark";
        // Only a word wider than the box may be cut.
        std::size_t wordStart = at;
        while (wordStart > 0 && paragraph[wordStart - 1] != ' ') --wordStart;
        const std::size_t wordEnd = std::min(paragraph.find(' ', at), paragraph.size());
        const bool overlong = boxPixels(std::string_view(paragraph).substr(wordStart, wordEnd - wordStart)) > width;
        // A bracket may stand at a line's start or end inside a word ("skills|[Curious]").
        const bool bracketSeam =
            next == U'(' || next == U'[' || next == U'{' || last == U')' || last == U']' || last == U'}';
        EXPECT_FALSE(isWord(last) && isWord(next) && !overlong && !bracketSeam)
            << where << ": a word is split between \"" << lines[i] << "\" and \"" << lines[i + 1] << "\"";
        const std::u32string decoded = engine::codePoints(paragraph);
        const std::size_t cut = engine::codePoints(std::string_view(paragraph).substr(0, at)).size();
        EXPECT_FALSE(isKatakana(last) && isKatakana(next) && katakanaRunWidth(decoded, cut) <= width)
            << where << ": a katakana word is split between \"" << lines[i] << "\" and \"" << lines[i + 1]
            << "\"";
    }
    while (at < paragraph.size() && paragraph[at] == ' ') ++at;
    EXPECT_EQ(at, paragraph.size()) << where << ": text lost at the end";
}

// Line by line; the ';' of a text with alternatives parts them too (the game shows one).
void expectWellBrokenText(const std::string& text, int width, const std::string& where) {
    std::size_t start = 0;
    while (true) {
        const std::size_t feed = text.find_first_of("\n;", start);
        expectWellBroken(text.substr(start, feed == std::string::npos ? std::string::npos : feed - start),
                         width, where);
        if (feed == std::string::npos) return;
        start = feed + 1;
    }
}

// The texts that broke badly: the old man's first words in the prologue,
// and the fairy's line on the settings screen.
TEST(DialogueLineBreakTest, TheProloguesFirstCommentAndTheFairysLineBreakByTheRules) {
    for (const int lang : {0, 1}) {
        const std::string prologue = DataName::getComment(lang, 0, 0) + DataName::getComment(lang, 0, 1);
        expectWellBrokenText(prologue, kBoxWidth, "prologue");
        for (const std::string& fairy :
             {DataName::getComment(lang, 19, 1), DataName::getComment(lang, 19, 3),
              DataName::getComment(lang, 19, 8), DataName::getComment(lang, 19, 9)}) {
            expectWellBrokenText("ティンク\n" + fairy, kBoxWidth, "fairy");
        }
    }
    const std::vector<std::string> lines =
        engine::wrapText(DataName::getComment(0, 0, 1), kBoxWidth, boxPixels);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(engine::codePoints(lines[0]).back(), U'。')
        << "the full stop that once began the second line hangs: " << lines[0];
}

// The same rules over every line of dialogue and every label, at the widths
// of the game's boxes from a narrow button to the full-width panel.
TEST(DialogueLineBreakTest, EveryTextOfTheTablesBreaksByTheRules) {
    for (const tables::text::TextGroups* table :
         {&DataName::CommentJ(), &DataName::CommentE(), &DataName::LabelJ(), &DataName::LabelE()}) {
        for (std::size_t group = 0; group < table->size(); ++group) {
            for (std::size_t entry = 0; entry < (*table)[group].size(); ++entry) {
                const std::string& text = (*table)[group][entry];
                for (const int width : {150, 212, 334}) {
                    expectWellBrokenText(text, width,
                                         std::to_string(group) + "/" + std::to_string(entry) + " at " +
                                             std::to_string(width) + ": " + text);
                    if (::testing::Test::HasFailure()) return;
                }
            }
        }
    }
}

}  // namespace
