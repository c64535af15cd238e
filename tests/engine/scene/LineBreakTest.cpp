/*
 * Checks how text is split into lines, in Japanese and in Latin script, with a made-up font whose
 * widths can be counted by hand. Most tests run a table through one loop: wrap hands the text and
 * the units measure to wrapText, and the lines that come back are compared with the row's, whose
 * last column is printed on a failure. After wrapText come wrapWholeWords, which may find no
 * answer, and the small rules about single characters and pairs.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/LineBreak.h"

namespace engine {
namespace {

// A fixed-pitch stand-in for a font: Latin one unit, everything else two,
// half-width katakana one.
int units(std::string_view text) {
    int width = 0;
    for (std::size_t i = 0; i < text.size();) {
        // A plain char may be signed, and a byte such as 0xE3 would then be negative and fail each
        // comparison below.
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length of a UTF-8 sequence; a stray continuation byte, below
        // 0xC0, counts as one character. A sequence cut short can take i past the end, which the
        // loop's test copes with.
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // The half-width forms U+FF61 to U+FF9F begin with the bytes EF BD or EF BE, so two bytes
        // are enough to tell them from full-width kana.
        const bool halfWidthKana = length == 3 && text.substr(i, 2) == "\xEF\xBD"
                                       ? true
                                       : length == 3 && text.substr(i, 2) == "\xEF\xBE";
        width += length >= 3 && !halfWidthKana ? 2 : 1;
        i += length;
    }
    return width;
}

using Lines = std::vector<std::string>;

Lines wrap(std::string_view text, int width) { return wrapText(text, width, units); }

struct BreakCase {
    const char* text;
    int width;
    Lines lines;
    const char* why;
};

TEST(LineBreakTest, JapaneseBreaksBetweenAnyTwoCharactersThatMay) {
    // Ten units hold five full-width characters. With a full stop as the sixth the line measures
    // 12 and is let through, since the mark hangs; with a closing bracket it is not, and お moves
    // down so that the bracket does not start the line, leaving 8 units in each.
    const BreakCase cases[] = {
        {"あいうえおかきくけこさし", 10, {"あいうえお", "かきくけこ", "さし"}, "plain kana fill each line"},
        {"あいうえお。かきくけこ", 10, {"あいうえお。", "かきくけこ"}, "a full stop that does not fit hangs"},
        {"あいうえお、かき", 10, {"あいうえお、", "かき"}, "so does a comma"},
        {"あいうえお」かき",
         10,
         {"あいうえ", "お」かき"},
         "a closing bracket takes the character before it along"},
        {"あいうえお！かき", 10, {"あいうえ", "お！かき"}, "so does an exclamation mark"},
        {"あいうえおっかき", 10, {"あいうえ", "おっかき"}, "a small kana never starts a line"},
        {"あいうえおーかき", 10, {"あいうえ", "おーかき"}, "nor a prolonged-sound mark"},
        {"あいうえおァかき", 10, {"あいうえ", "おァかき"}, "nor a small katakana"},
        {"あいうえ々かき", 8, {"あいう", "え々かき"}, "nor an iteration mark"},
        {"あいうえ「かき」", 10, {"あいうえ", "「かき」"}, "an opening bracket never ends a line"},
        {"あいう（えおかき", 8, {"あいう", "（えおか", "き"}, "an opening parenthesis goes to the next line"},
        {"あいうえお」。かき", 10, {"あいうえ", "お」。かき"}, "only one mark hangs; a pair pushes"},
        {"あいうえ……かき", 10, {"あいうえ", "……かき"}, "a doubled ellipsis stays together"},
        {"ｱｲｳｴｵｯｶ", 5, {"ｱｲｳｴ", "ｵｯｶ"}, "half-width small kana never start a line"},
        {"ｱｲｳｴｵ｡ｶ", 5, {"ｱｲｳｴｵ｡", "ｶ"}, "a half-width full stop hangs"},
        {"ｱｲｳｴ｢ｶｷ", 5, {"ｱｲｳｴ", "｢ｶｷ"}, "a half-width opening bracket never ends a line"},
    };
    for (const auto& c : cases) EXPECT_EQ(wrap(c.text, c.width), c.lines) << c.why;
}

TEST(LineBreakTest, LatinWordsStayWhole) {
    // In "Volume 75%, now" nine units would hold "Volume 75", but the number keeps its marks, so
    // it moves down whole. In "abcd!efgh" four units hold "abcd", yet d is sent on with the mark,
    // giving "d!ef".
    const BreakCase cases[] = {
        {"Delete the save data now",
         10,
         {"Delete the", "save data", "now"},
         "breaks at blanks, which are dropped"},
        {"Arus&Tink are here", 10, {"Arus&Tink", "are here"}, "punctuation inside a word holds"},
        {"Volume 75%, now", 9, {"Volume", "75%, now"}, "a number and its marks are one word"},
        {"セーブ012を消去", 8, {"セーブ", "012を消", "去"}, "a number in Japanese text is one piece"},
        {"魔法Fireを覚えた", 6, {"魔法", "Fireを", "覚えた"}, "a word in Japanese text is not cut"},
        {"abcdefghijklmnop",
         5,
         {"abcde", "fghij", "klmno", "p"},
         "a word wider than the box is cut where it must"},
        {"abcd!efgh", 4, {"abc", "d!ef", "gh"}, "a cut word keeps a closing mark off the line start"},
        {"end it ?", 6, {"end", "it ?"}, "a mark after a blank stays with its word"},
    };
    for (const auto& c : cases) EXPECT_EQ(wrap(c.text, c.width), c.lines) << c.why;
}

TEST(LineBreakTest, KatakanaRunsStayWholeAndBracketsMayStartOrEndALine) {
    // After あいう, 6 units wide, one more katakana would fit in 8, but the run カタカナ is exactly 8
    // wide and takes a line of its own. Cutting is left for runs wider than the box.
    const BreakCase cases[] = {
        {"あいうカタカナ", 8, {"あいう", "カタカナ"}, "a katakana word goes to the next line whole"},
        {"クラウドセーブ機能", 14, {"クラウドセーブ", "機能"}, "kanji after it may start the next line"},
        {"クラウド・セーブ", 10, {"クラウド・", "セーブ"}, "the middle dot parts two names"},
        {"カタカナカタカナ", 8, {"カタカナ", "カタカナ"}, "a run wider than the box is cut where it must"},
        {"ｱｲｳ ｶﾀｶﾅ", 5, {"ｱｲｳ", "ｶﾀｶﾅ"}, "half-width katakana too"},
        {"Job skills[Curious]Experience points",
         20,
         {"Job skills[Curious]", "Experience points"},
         "after a closing bracket"},
        {"Job skills[Curious]", 12, {"Job skills", "[Curious]"}, "before an opening bracket"},
    };
    for (const auto& c : cases) EXPECT_EQ(wrap(c.text, c.width), c.lines) << c.why;
}

TEST(LineBreakTest, WholeWordsBreakOnlyWhereTheRuleLets) {
    using Rule = BreakRule;
    const struct {
        const char* text;
        int width;
        Rule rule;
        // No value means that the allowed breaks do not make the text fit: とじる is 6 wide, the box
        // 4, and nothing is cut, unlike in wrapText.
        std::optional<Lines> lines;
        const char* why;
    } cases[] = {
        {"Delete the save", 10, Rule::AtBlanks, Lines{"Delete the", "save"}, "at blanks"},
        {"ランキング登録", 10, Rule::AtBlanks, std::nullopt, "no blank: no break"},
        {"ランキング登録", 10, Rule::BetweenPhrases, Lines{"ランキング", "登録"}, "kanji after katakana"},
        {"訓練スライム撃破\nランキング", 12, Rule::BetweenPhrases,
         Lines{"訓練スライム", "撃破", "ランキング"}, "katakana after kanji, and line feeds"},
        {"呼び名を変える", 8, Rule::BetweenPhrases, Lines{"呼び名を", "変える"},
         "after a particle, not in 呼び名"},
        {"コイン/クリスタル交換", 14, Rule::BetweenPhrases, Lines{"コイン/", "クリスタル交換"},
         "after a slash"},
        {"とじる", 4, Rule::BetweenPhrases, std::nullopt, "a word of kana alone never breaks"},
        {"最大値UP", 6, Rule::BetweenPhrases, Lines{"最大値", "UP"}, "where Latin meets kanji"},
    };
    for (const auto& c : cases) EXPECT_EQ(wrapWholeWords(c.text, c.width, units, c.rule), c.lines) << c.why;
}

TEST(LineBreakTest, PhraseBoundaries) {
    // The pairs show that script alone does not decide: hiragana to kanji is a boundary after を
    // but not in び名, and kanji to hiragana, as in 変え, is none.
    const struct {
        char32_t before, after;
        bool boundary;
    } cases[] = {
        {U'練', U'ス', true},  {U'ム', U'撃', true},  {U'を', U'変', true},  {U'へ', U'投', true},
        {U'び', U'名', false}, {U'変', U'え', false}, {U'ン', U'へ', false}, {U'撃', U'破', false},
        {U'、', U'あ', true},  {U'a', U'あ', true},   {U'a', U'b', false},   {U'ド', U'セ', false},
        {U'ン', U'/', false},  {U'/', U'ク', true},   {U'値', U'U', true},   {U'5', U'個', true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isPhraseBoundary(c.before, c.after), c.boundary)
            << static_cast<std::uint32_t>(c.before) << " " << static_cast<std::uint32_t>(c.after);
    }
}

TEST(LineBreakTest, LineFeedsBlanksAndUnwrappedText) {
    EXPECT_EQ(wrap("ティンク\n音楽の設定を変更しました！", 10),
              (Lines{"ティンク", "音楽の設定", "を変更しま", "した！"}));
    // The carriage return before the line feed is dropped, and an empty paragraph keeps its line.
    EXPECT_EQ(wrap("a\r\n\nb", 10), (Lines{"a", "", "b"}));
    EXPECT_EQ(wrap("", 10), (Lines{""}));
    EXPECT_EQ(wrap("  indented text", 10), (Lines{"  indented", "text"})) << "a paragraph keeps its indent";
    EXPECT_EQ(wrap("あいうえおかきくけこ", 0), (Lines{"あいうえおかきくけこ"})) << "no width: no wrapping";
    EXPECT_EQ(wrap("あ", 1), (Lines{"あ"})) << "a character wider than the box still shows";
    EXPECT_EQ(wrap("\xE3\x81", 1), (Lines{"\xE3", "\x81"})) << "broken UTF-8 stands byte by byte";
}

TEST(LineBreakTest, TheHangingMarkIsLeftOutOfTheFit) {
    // One trailing full stop or comma, Japanese or Latin, is taken off; a closing bracket does not
    // hang and stays.
    EXPECT_EQ(withoutHangingMark("あいう。"), "あいう");
    EXPECT_EQ(withoutHangingMark("word,"), "word");
    EXPECT_EQ(withoutHangingMark("あいう」"), "あいう」");
    EXPECT_EQ(withoutHangingMark(""), "");
}

TEST(LineBreakTest, MarksFromTheRules) {
    // A u32string_view walks whole code points and leaves out the literal's closing zero, which a
    // loop over the array itself would test as well.
    for (const char32_t c : std::u32string_view(U"。、，．・：；？！ー）」』】〕々ぁぃぅぇぉっゃゅょゎァィゥ"
                                                U"ェォッャュョヮヵヶ｡､･｣ｰｧｨｩｪｫｬｭｮｯ,.:;?!)")) {
        EXPECT_TRUE(mayNotStartLine(c)) << static_cast<std::uint32_t>(c);
    }
    for (const char32_t c : std::u32string_view(U"（「『【〔｢("))
        EXPECT_TRUE(mayNotEndLine(c)) << static_cast<std::uint32_t>(c);
    for (const char32_t c : std::u32string_view(U"あア漢a1「")) EXPECT_FALSE(mayNotStartLine(c));
}

}  // namespace
}  // namespace engine
