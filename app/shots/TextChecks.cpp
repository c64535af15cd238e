#include "app/shots/TextChecks.h"

#include <algorithm>
#include <optional>

#include "engine/scene/GameObject.h"
#include "engine/scene/LineBreak.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Widgets.h"
#include "engine/testing/TestGame.h"

namespace {

using engine::Rect;

constexpr float kSlack = 1.0f;  // window pixels a line may stray (rounding)

// Kana and kanji; not the marks (・「」：) English texts borrow now and then.
bool isKanaOrKanji(char32_t c) {
    return (c >= U'ぁ' && c <= U'ゟ') || engine::isKatakana(c) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || c == U'々' || c == U'〆';
}

bool isLatinLetter(char32_t c) {
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
           (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}

bool isLatinWordCharacter(char32_t c) {
    return isLatinLetter(c) || (c >= U'0' && c <= U'9') || (c >= U'０' && c <= U'９') ||
           (c >= U'Ａ' && c <= U'Ｚ') || (c >= U'ａ' && c <= U'ｚ');
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

float right(const Rect& r) { return r.x + r.width; }
float bottom(const Rect& r) { return r.y + r.height; }

bool inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           right(inner) <= right(outer) + kSlack && bottom(inner) <= bottom(outer) + kSlack;
}

// Whether the two overlap by more than the slack both ways.
bool overlap(const Rect& a, const Rect& b) {
    return std::min(right(a), right(b)) - std::max(a.x, b.x) > kSlack &&
           std::min(bottom(a), bottom(b)) - std::max(a.y, b.y) > kSlack;
}

Rect bounds(const Rect& a, const Rect& b) {
    const float left = std::min(a.x, b.x);
    const float top = std::min(a.y, b.y);
    return {left, top, std::max(right(a), right(b)) - left, std::max(bottom(a), bottom(b)) - top};
}

// The text on one line of a message: line feeds written as \n, a long text cut.
std::string quotedText(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (out.size() >= 100 && (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            out += "...";
            break;
        }
        if (text[i] == '\n')
            out += "\\n";
        else if (text[i] != '\r')
            out += text[i];
    }
    return "\"" + out + "\"";
}

// Whether the two objects lie in one panel: their nearest common parent is
// below the canvas.
bool sharePanel(const engine::GameObject& a, const engine::GameObject& b) {
    for (const engine::GameObject* up = &a; up; up = up->parent()) {
        bool common = false;
        for (const engine::GameObject* other = &b; other && !common; other = other->parent())
            common = other == up;
        if (common) return up->parent() && !up->getComponent<engine::Canvas>();
    }
    return false;
}

// Where the drawn lines broke a paragraph: the character before and after
// each such break, and whether blanks stood between them (dropped there).
struct Break {
    char32_t before;
    char32_t after;
    bool atBlank;
};

std::vector<Break> wrapBreaks(const std::string& text, const std::vector<engine::DrawnLine>& lines) {
    std::vector<Break> breaks;
    std::size_t line = 0;
    std::size_t start = 0;
    while (line < lines.size()) {
        const std::size_t feed = std::min(text.find('\n', start), text.size());
        std::string_view paragraph = std::string_view(text).substr(start, feed - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        std::size_t at = 0;
        for (bool first = true;; first = false) {
            std::size_t blanks = 0;
            while (!first && at < paragraph.size() && isBlank(paragraph[at])) ++at, ++blanks;
            const std::string& drawn = lines[line].text;
            if (paragraph.compare(at, drawn.size(), drawn) != 0) return breaks;  // not this text's lines
            if (!first) {
                const std::u32string before = engine::codePoints(lines[line - 1].text);
                const std::u32string after = engine::codePoints(drawn);
                if (!before.empty() && !after.empty())
                    breaks.push_back({before.back(), after.front(), blanks > 0});
            }
            at += drawn.size();
            ++line;
            std::size_t rest = at;
            while (rest < paragraph.size() && isBlank(paragraph[rest])) ++rest;
            if (rest >= paragraph.size() || line >= lines.size()) break;
        }
        if (feed >= text.size()) break;
        start = feed + 1;
    }
    return breaks;
}

// The text without every occurrence of the listed texts, longest first.
std::u32string withoutExceptions(const std::string& text, const std::vector<std::string>& exceptions) {
    std::vector<std::u32string> cut;
    for (const std::string& e : exceptions) cut.push_back(engine::codePoints(e));
    std::sort(cut.begin(), cut.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
    std::u32string rest = engine::codePoints(text);
    for (const std::u32string& e : cut) {
        if (e.empty()) continue;
        for (std::size_t at = rest.find(e); at != std::u32string::npos; at = rest.find(e, at))
            rest.replace(at, e.size(), U"\n");
    }
    return rest;
}

// Whether the text holds a Latin word: two letters or more (a single one is a
// unit or a sign, as in "120G" or "X2").
bool hasLatinWord(std::u32string_view text) {
    int run = 0;
    for (const char32_t c : text) {
        run = isLatinLetter(c) ? run + 1 : 0;
        if (run >= 2) return true;
    }
    return false;
}

std::optional<std::string> languageFault(const std::string& text, const std::string& language,
                                         const LanguageExceptions& exceptions) {
    const std::u32string all = engine::codePoints(text);
    const bool japanese = std::any_of(all.begin(), all.end(), isKanaOrKanji);
    if (language == "en" && japanese) {
        const std::u32string rest = withoutExceptions(text, exceptions.english);
        if (std::any_of(rest.begin(), rest.end(), isKanaOrKanji)) return "kana or kanji on an English screen";
    }
    if (language == "ja" && !japanese && hasLatinWord(all)) {
        if (hasLatinWord(withoutExceptions(text, exceptions.japanese)))
            return "Latin words alone on a Japanese screen";
    }
    return std::nullopt;
}

// The lines of a UI text that show: not empty, and wholly inside the
// viewport of a scroll view (one it scrolls partly out is left out).
std::vector<Rect> shownLines(const engine::DrawnText& drawn, const engine::DrawRecord& record) {
    const bool scrolled = !inside(record.canvas, drawn.clip);  // the clip is smaller than the screen
    std::vector<Rect> shown;
    for (const engine::DrawnLine& line : drawn.lines) {
        if (line.text.empty() || line.area.width <= 0.0f) continue;
        if (scrolled && !inside(line.area, drawn.clip)) continue;
        shown.push_back(line.area);
    }
    return shown;
}

// Whether a picture drawn after the text hides all of its lines.
bool hidden(const engine::DrawnText& drawn, const std::vector<Rect>& lines, const engine::DrawRecord& record) {
    for (std::size_t i = drawn.picturesBefore; i < record.pictures.size(); ++i) {
        const engine::DrawnPicture& cover = record.pictures[i];
        if (cover.alpha >= 0.9f &&
            std::all_of(lines.begin(), lines.end(), [&](const Rect& line) { return inside(line, cover.area); }))
            return true;
    }
    return false;
}

// Whether a line of one text runs into a line of another of its panel that
// shows (a text hidden under a panel drawn over it does not).
bool overlapsAnotherText(std::size_t index, const std::vector<std::vector<Rect>>& lines,
                         const engine::DrawRecord& record) {
    const engine::DrawnText& drawn = record.texts[index];
    if (hidden(drawn, lines[index], record)) return false;
    for (std::size_t other = 0; other < record.texts.size(); ++other) {
        const engine::DrawnText& next = record.texts[other];
        if (other == index || next.world || !next.text ||
            !sharePanel(next.text->gameObject(), drawn.text->gameObject()) || hidden(next, lines[other], record))
            continue;
        for (const Rect& a : lines[index]) {
            for (const Rect& b : lines[other]) {
                if (overlap(a, b)) return true;
            }
        }
    }
    return false;
}

// The faults of how one UI text sits on the screen.
std::vector<std::string> placementFaults(const engine::DrawnText& drawn, const std::vector<Rect>& lines,
                                         const engine::DrawRecord& record) {
    std::vector<std::string> faults;
    std::optional<Rect> ink;
    bool pastSides = false;
    bool pastHeight = false;
    bool offScreen = false;
    for (const Rect& area : lines) {
        ink = ink ? bounds(*ink, area) : area;
        pastSides = pastSides || area.x < drawn.box.x - kSlack || right(area) > right(drawn.box) + kSlack;
        pastHeight = pastHeight || area.y < drawn.box.y - kSlack || bottom(area) > bottom(drawn.box) + kSlack;
        offScreen = offScreen || !inside(area, record.canvas);
    }
    if (!ink) return faults;
    // Best fit that shrank a text below two thirds of its size: its box is too small.
    const float ownSize =
        static_cast<float>(drawn.text->fontSize) * record.canvas.width / engine::kCanvasWidth;
    if (drawn.text->bestFit && static_cast<float>(drawn.pixelSize) < ownSize * 2.0f / 3.0f)
        faults.push_back("shrunk below two thirds of its size");
    if (pastSides) faults.push_back("glyphs past the sides of its box");
    if (pastHeight) faults.push_back("lines beyond the height of its box");
    if (offScreen) faults.push_back("lines off the screen");
    // The panel under it: the topmost picture drawn before it that the lines
    // overlap, unless it is smaller than they are both ways (a star passing
    // behind a title is no panel).
    for (std::size_t i = std::min(drawn.picturesBefore, record.pictures.size()); i-- > 0;) {
        const engine::DrawnPicture& panel = record.pictures[i];
        const bool small = panel.area.width < ink->width && panel.area.height < ink->height;
        if (!overlap(panel.area, *ink) || small) continue;
        if (!inside(*ink, panel.inner)) faults.push_back("runs over the edge of the panel under it");
        break;
    }
    // A picture of its own panel drawn over it (a dialog or an overlay over
    // the whole panel is another layer, meant to hide what is under it).
    for (std::size_t i = drawn.picturesBefore; i < record.pictures.size(); ++i) {
        const engine::DrawnPicture& cover = record.pictures[i];
        if (cover.alpha >= 0.9f && overlap(cover.area, *ink) && !inside(*ink, cover.area) &&
            sharePanel(*cover.object, drawn.text->gameObject())) {
            faults.push_back("partly covered by a picture drawn over it");
            break;
        }
    }
    return faults;
}

std::vector<std::string> breakFaults(const engine::DrawnText& drawn) {
    std::vector<std::string> faults;
    const bool caption = drawn.caption;
    bool katakana = false;
    bool latin = false;
    bool word = false;
    for (const Break& b : wrapBreaks(drawn.text->text, drawn.lines)) {
        if (b.atBlank) continue;
        katakana = katakana || (engine::isKatakana(b.before) && engine::isKatakana(b.after));
        latin = latin || (isLatinWordCharacter(b.before) && isLatinWordCharacter(b.after));
        word = word || (caption && !engine::isPhraseBoundary(b.before, b.after));
    }
    if (katakana) faults.push_back("a katakana word split between lines");
    if (latin) faults.push_back("a Latin word split between lines");
    if (word && !katakana && !latin) faults.push_back("a caption broken inside a word");
    return faults;
}

}  // namespace

TextCheckResult checkDrawnTexts(const engine::DrawRecord& record, const std::string& language,
                                const LanguageExceptions& exceptions) {
    TextCheckResult result;
    std::vector<std::vector<Rect>> lines;
    for (const engine::DrawnText& drawn : record.texts)
        lines.push_back(drawn.world || !drawn.text ? std::vector<Rect>{} : shownLines(drawn, record));
    for (std::size_t i = 0; i < record.texts.size(); ++i) {
        const engine::DrawnText& drawn = record.texts[i];
        if (!drawn.text || drawn.text->text.empty() || drawn.lines.empty()) continue;
        ++result.textsChecked;
        std::vector<std::string> faults;
        if (!drawn.world) {
            faults = placementFaults(drawn, lines[i], record);
            if (overlapsAnotherText(i, lines, record)) faults.push_back("runs into another text");
            for (std::string& fault : breakFaults(drawn)) faults.push_back(std::move(fault));
        }
        if (std::optional<std::string> fault = languageFault(drawn.text->text, language, exceptions))
            faults.push_back(std::move(*fault));
        if (faults.empty()) continue;
        const engine::GameObject& object = drawn.text->gameObject();
        const engine::Scene* scene = object.scene();
        std::string kinds;
        for (const std::string& fault : faults) kinds += (kinds.empty() ? "" : ", ") + fault;
        result.problems.push_back(kinds + ": " + (scene ? scene->name() : std::string("(kept)")) + " " +
                                  engine::testing::pathOf(object) + " [" + language + "] " + quotedText(drawn.text->text));
    }
    return result;
}
