#include "engine/scene/LineBreak.h"

#include <algorithm>
#include <optional>

namespace engine {

namespace {

// Closing marks, small kana, iteration and prolonged-sound marks, with their
// half-width forms and the Latin marks that stand for them.
constexpr std::u32string_view kNoStart =
    U"。、，．・：；？！ー）」』】〕〉》］｝〙〗｠’”々〻ゝゞヽヾ〜～"
    U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
    U"｡､･｣ｰｧｨｩｪｫｬｭｮｯﾞﾟ"
    U",.:;?!)]}%％";
// Opening marks, with their half-width and Latin forms, and leading currency signs.
constexpr std::u32string_view kNoEnd = U"（「『【〔〈《［｛〘〖｟‘“｢([{￥＄";
// Latin brackets, which part a word from what they enclose.
constexpr std::u32string_view kLatinOpen = U"([{";
constexpr std::u32string_view kLatinClose = U")]}";
// Marks that may hang past the edge of the box rather than push a character along.
constexpr std::u32string_view kHanging = U"。、，．｡､,.";
// Marks written doubled that stay together (……, ――).
constexpr std::u32string_view kPaired = U"…‥—―";

// Marks that end a phrase: a caption may break after them.
constexpr std::u32string_view kPhraseEnd = U"、。，．！？」』）】…,.!?)/";
// The particles that close a phrase of a caption ("名を|変える", "ギルドへ|投資").
constexpr std::u32string_view kParticles = U"をへのにでとがはもや";

bool in(std::u32string_view set, char32_t c) { return set.find(c) != std::u32string_view::npos; }

bool isBlank(char32_t c) { return c == U' ' || c == U'\t'; }

// Letters, digits and punctuation of the Latin, Greek and Cyrillic scripts,
// with the full-width letters and digits, which run together into words.
bool isWordCharacter(char32_t c) {
    return (c < 0x2000 && !isBlank(c)) || (c >= U'０' && c <= U'９') || (c >= U'Ａ' && c <= U'Ｚ') ||
           (c >= U'ａ' && c <= U'ｚ');
}

enum class Script { Latin, Hiragana, Katakana, Kanji, Other };

Script scriptOf(char32_t c) {
    if (isKatakana(c)) return Script::Katakana;
    if (c >= U'ぁ' && c <= U'ゟ') return Script::Hiragana;
    if ((c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
        c == U'々')
        return Script::Kanji;
    // Letters and digits; Latin marks are no script of their own.
    const bool letterOrDigit = (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') ||
                               (c >= U'a' && c <= U'z') ||
                               (c >= 0xC0 && c < 0x2000 && c != 0xD7 && c != 0xF7);
    if (letterOrDigit || (isWordCharacter(c) && c >= 0xFF10)) return Script::Latin;
    return Script::Other;
}

struct CodePoint {
    char32_t value;
    std::size_t offset;  // byte offset of its first byte
};

// UTF-8 decoding that never fails: a malformed byte stands for itself.
std::vector<CodePoint> decode(std::string_view text) {
    std::vector<CodePoint> out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        char32_t value = lead;
        if (lead >= 0xF0 && lead < 0xF8)
            length = 4, value = lead & 0x07;
        else if (lead >= 0xE0)
            length = 3, value = lead & 0x0F;
        else if (lead >= 0xC0)
            length = 2, value = lead & 0x1F;
        if (length > 1) {
            bool valid = i + length <= text.size();
            for (std::size_t k = 1; valid && k < length; ++k) {
                const auto next = static_cast<unsigned char>(text[i + k]);
                valid = (next & 0xC0) == 0x80;
                value = value << 6 | (next & 0x3F);
            }
            if (!valid) length = 1, value = lead;
        }
        out.push_back({value, i});
        i += length;
    }
    return out;
}

// Whether a line may end before code point `i` (and the next one start there).
bool mayBreakBefore(const std::vector<CodePoint>& cps, std::size_t i, BreakRule rule) {
    const char32_t before = cps[i - 1].value;
    const char32_t after = cps[i].value;
    if (isBlank(after)) return false;  // the break comes after the blanks
    if (mayNotStartLine(after)) return false;
    if (isBlank(before)) return true;
    if (rule == BreakRule::AtBlanks) return false;
    if (mayNotEndLine(before)) return false;
    if (rule == BreakRule::BetweenPhrases && !isPhraseBoundary(before, after)) return false;
    // A bracketed part of a Latin word ("skills[Curious]Experience") may
    // stand at the start or end of a line, brackets and all.
    const bool bracketSeam = in(kLatinOpen, after) || in(kLatinClose, before);
    if (isWordCharacter(before) && isWordCharacter(after) && !bracketSeam) return false;
    if (isKatakana(before) && isKatakana(after)) return false;
    if (before == after && in(kPaired, after)) return false;
    return true;
}

struct Broken {
    std::vector<std::string> lines;
    bool cut = false;  // a word wider than the box was cut
};

Broken breakLines(std::string_view paragraph, int maxWidth, const MeasureText& measure, BreakRule rule) {
    if (maxWidth <= 0 || paragraph.empty() || measure(paragraph) <= maxWidth)
        return {{std::string(paragraph)}};
    const std::vector<CodePoint> cps = decode(paragraph);
    const auto offsetOf = [&](std::size_t i) { return i < cps.size() ? cps[i].offset : paragraph.size(); };
    // The line from code point `from` to `to`, without the blanks at its end.
    const auto lineText = [&](std::size_t from, std::size_t to) {
        while (to > from && isBlank(cps[to - 1].value)) --to;
        return paragraph.substr(offsetOf(from), offsetOf(to) - offsetOf(from));
    };
    const auto fits = [&](std::string_view line) {
        return measure(line) <= maxWidth || measure(withoutHangingMark(line)) <= maxWidth;
    };

    Broken out;
    std::size_t start = 0;
    while (start < cps.size()) {
        if (fits(lineText(start, cps.size()))) {
            out.lines.emplace_back(lineText(start, cps.size()));
            break;
        }
        // The last break that fits, a hanging mark allowed.
        std::size_t end = 0;
        for (std::size_t i = start + 1; i < cps.size(); ++i) {
            if (!mayBreakBefore(cps, i, rule)) continue;
            if (!fits(lineText(start, i))) break;
            end = i;
        }
        if (end == 0) {
            // Nothing breaks in the first word: cut it where it stops fitting,
            // leaving a mark that may not start a line on this one.
            out.cut = true;
            end = start + 1;
            while (end < cps.size() && measure(lineText(start, end + 1)) <= maxWidth) ++end;
            while (end < cps.size() && end - start > 1 && mayNotStartLine(cps[end].value)) --end;
        }
        out.lines.emplace_back(lineText(start, end));
        start = end;
        while (start < cps.size() && isBlank(cps[start].value)) ++start;
    }
    if (out.lines.empty()) out.lines.emplace_back();
    return out;
}

}  // namespace

bool mayNotStartLine(char32_t c) { return in(kNoStart, c); }
bool mayNotEndLine(char32_t c) { return in(kNoEnd, c); }

bool isKatakana(char32_t c) {
    return (c >= U'ァ' && c <= U'ヿ' && c != U'・') || (c >= U'ㇰ' && c <= U'ㇿ') || (c >= U'ｦ' && c <= U'ﾟ');
}

std::u32string codePoints(std::string_view text) {
    std::u32string out;
    for (const CodePoint& cp : decode(text)) out.push_back(cp.value);
    return out;
}

std::string_view withoutHangingMark(std::string_view line) {
    const std::vector<CodePoint> cps = decode(line);
    if (cps.empty() || !in(kHanging, cps.back().value)) return line;
    return line.substr(0, cps.back().offset);
}

std::vector<std::string> breakParagraph(std::string_view paragraph, int maxWidth,
                                        const MeasureText& measure) {
    return breakLines(paragraph, maxWidth, measure, BreakRule::Anywhere).lines;
}

namespace {

Broken wrapLines(std::string_view text, int maxWidth, const MeasureText& measure, BreakRule rule) {
    Broken out;
    std::size_t start = 0;
    while (true) {
        const std::size_t feed = text.find('\n', start);
        std::string_view paragraph =
            text.substr(start, feed == std::string_view::npos ? std::string_view::npos : feed - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        Broken broken = breakLines(paragraph, maxWidth, measure, rule);
        out.cut = out.cut || broken.cut;
        for (std::string& line : broken.lines) out.lines.push_back(std::move(line));
        if (feed == std::string_view::npos) break;
        start = feed + 1;
    }
    return out;
}

}  // namespace

std::vector<std::string> wrapText(std::string_view text, int maxWidth, const MeasureText& measure) {
    return wrapLines(text, maxWidth, measure, BreakRule::Anywhere).lines;
}

std::optional<std::vector<std::string>> wrapWholeWords(std::string_view text, int maxWidth,
                                                       const MeasureText& measure, BreakRule rule) {
    Broken broken = wrapLines(text, maxWidth, measure, rule);
    if (broken.cut) return std::nullopt;
    return std::move(broken.lines);
}

bool isPhraseBoundary(char32_t before, char32_t after) {
    if (in(kPhraseEnd, before)) return true;
    const Script from = scriptOf(before);
    const Script to = scriptOf(after);
    if (from == Script::Latin || to == Script::Latin)
        return from != to && from != Script::Other && to != Script::Other;
    if (to == Script::Katakana) return from != Script::Katakana;
    if (from == Script::Katakana) return to == Script::Kanji;
    return from == Script::Hiragana && in(kParticles, before) && to == Script::Kanji;
}

}  // namespace engine
