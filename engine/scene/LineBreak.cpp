#include "engine/scene/LineBreak.h"

#include <algorithm>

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
// Marks that may hang past the edge of the box rather than push a character along.
constexpr std::u32string_view kHanging = U"。、，．｡､,.";
// Marks written doubled that stay together (……, ――).
constexpr std::u32string_view kPaired = U"…‥—―";

bool in(std::u32string_view set, char32_t c) { return set.find(c) != std::u32string_view::npos; }

bool isBlank(char32_t c) { return c == U' ' || c == U'\t'; }

// Letters, digits and punctuation of the Latin, Greek and Cyrillic scripts,
// which run together into words.
bool isWordCharacter(char32_t c) { return c < 0x2000 && !isBlank(c); }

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
bool mayBreakBefore(const std::vector<CodePoint>& cps, std::size_t i) {
    const char32_t before = cps[i - 1].value;
    const char32_t after = cps[i].value;
    if (isBlank(after)) return false;  // the break comes after the blanks
    if (mayNotStartLine(after)) return false;
    if (isBlank(before)) return true;
    if (mayNotEndLine(before)) return false;
    if (isWordCharacter(before) && isWordCharacter(after)) return false;
    if (before == after && in(kPaired, after)) return false;
    return true;
}

}  // namespace

bool mayNotStartLine(char32_t c) { return in(kNoStart, c); }
bool mayNotEndLine(char32_t c) { return in(kNoEnd, c); }

std::string_view withoutHangingMark(std::string_view line) {
    const std::vector<CodePoint> cps = decode(line);
    if (cps.empty() || !in(kHanging, cps.back().value)) return line;
    return line.substr(0, cps.back().offset);
}

std::vector<std::string> breakParagraph(std::string_view paragraph, int maxWidth,
                                        const MeasureText& measure) {
    if (maxWidth <= 0 || paragraph.empty() || measure(paragraph) <= maxWidth) return {std::string(paragraph)};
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

    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < cps.size()) {
        if (fits(lineText(start, cps.size()))) {
            lines.emplace_back(lineText(start, cps.size()));
            break;
        }
        // The last break that fits, a hanging mark allowed.
        std::size_t end = 0;
        for (std::size_t i = start + 1; i < cps.size(); ++i) {
            if (!mayBreakBefore(cps, i)) continue;
            if (!fits(lineText(start, i))) break;
            end = i;
        }
        if (end == 0) {
            // Nothing breaks in the first word: cut it where it stops fitting,
            // leaving a mark that may not start a line on this one.
            end = start + 1;
            while (end < cps.size() && measure(lineText(start, end + 1)) <= maxWidth) ++end;
            while (end < cps.size() && end - start > 1 && mayNotStartLine(cps[end].value)) --end;
        }
        lines.emplace_back(lineText(start, end));
        start = end;
        while (start < cps.size() && isBlank(cps[start].value)) ++start;
    }
    if (lines.empty()) lines.emplace_back();
    return lines;
}

std::vector<std::string> wrapText(std::string_view text, int maxWidth, const MeasureText& measure) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t feed = text.find('\n', start);
        std::string_view paragraph =
            text.substr(start, feed == std::string_view::npos ? std::string_view::npos : feed - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        for (std::string& line : breakParagraph(paragraph, maxWidth, measure))
            lines.push_back(std::move(line));
        if (feed == std::string_view::npos) break;
        start = feed + 1;
    }
    return lines;
}

}  // namespace engine
