/*
 * Text goes from a font file in memory to sized fonts, then to measured widths, fitted layouts and
 * line textures, each kept in a map of its own. layout() measures through width() and
 * lineHeight(), which open fonts on demand through font(). Lines and layouts are stamped when
 * used, and endFrame() drops stale ones, while widths are cleared in bulk and fonts stay until the
 * destructor.
 */
#include "engine/backends/sdl/TextCache.h"

#include <algorithm>
#include <fstream>

#include "engine/Log.h"
#include "engine/scene/TextFit.h"

namespace engine {

namespace {

constexpr std::uint64_t kKeepFrames = 600;  // ten seconds at 60 frames a second
constexpr std::size_t kMaxWidths = 20000;

// The size is digits only, so the separator ends it clearly: size 1 with text "2a" and size 12
// with text "a" get different keys.
std::string sizedKey(int pixelSize, const std::string& text) { return std::to_string(pixelSize) + '\x1f' + text; }

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string fontPath) : renderer_(renderer), font_path_(std::move(fontPath)) {
    if (!TTF_WasInit() && TTF_Init() != 0) Log::write(std::string("text drawing unavailable: ") + TTF_GetError());
}

TextCache::~TextCache() {
    for (auto& [key, cached] : lines_) {
        if (cached.line.texture) SDL_DestroyTexture(cached.line.texture);
    }
    // Open fonts read from font_bytes_, so they are closed here, before the members are destroyed.
    for (auto& [size, f] : fonts_) {
        if (f) TTF_CloseFont(f);
    }
}

TTF_Font* TextCache::font(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 400);
    const auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second;
    // The file is read once; every size opens from memory (a CJK font is
    // several megabytes, and each open would read it again).
    if (font_bytes_.empty() && !font_path_.empty()) {
        std::ifstream in(font_path_, std::ios::binary | std::ios::ate);
        const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
        font_bytes_.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
        in.seekg(0);
        // A failed or partial read leaves no bytes, so the open below is skipped and the next new
        // size reads the file again.
        if (!in.read(font_bytes_.data(), static_cast<std::streamsize>(font_bytes_.size()))) font_bytes_.clear();
    }
    // SDL does not copy this memory: font_bytes_ must not change or move while a font is open. The
    // 1 passed to TTF_OpenFontRW makes it free the SDL_RWops itself.
    SDL_RWops* memory = font_bytes_.empty() ? nullptr : SDL_RWFromConstMem(font_bytes_.data(), static_cast<int>(font_bytes_.size()));
    TTF_Font* opened = memory ? TTF_OpenFontRW(memory, 1, pixelSize) : nullptr;
    if (!opened && !font_path_.empty()) Log::write("font " + font_path_ + " cannot be opened: " + TTF_GetError());
    // Light hinting only nudges outlines up and down. The full hinter snaps
    // both edges of a bar thinner than a pixel to one pixel line, so an
    // underscore or an overline came out with no ink at many sizes.
    if (opened) TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
    // A null font is stored as well, so a failure is logged once per size and not on every call.
    fonts_[pixelSize] = opened;
    return opened;
}

int TextCache::lineHeight(int pixelSize) {
    TTF_Font* f = font(pixelSize);
    return f ? TTF_FontLineSkip(f) : pixelSize;
}

int TextCache::width(const std::string& text, int pixelSize) {
    if (text.empty()) return 0;
    const std::string key = sizedKey(pixelSize, text);
    if (const auto it = widths_.find(key); it != widths_.end()) return it->second;
    TTF_Font* f = font(pixelSize);
    int w = 0;
    int h = 0;
    if (!f || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) w = 0;
    // Widths carry no stamp, so the whole map is emptied once it has grown past the limit; later
    // calls measure again.
    if (widths_.size() > kMaxWidths) widths_.clear();
    widths_[key] = w;
    return w;
}

const TextCache::Line& TextCache::line(const std::string& text, int pixelSize) {
    const std::string key = sizedKey(pixelSize, text);
    CachedLine& cached = lines_[key];
    // Zero marks an entry just created by the lookup. A failed render is therefore not repeated
    // until endFrame() has dropped the entry.
    if (cached.lastUsed == 0) {
        TTF_Font* f = font(pixelSize);
        if (f && !text.empty()) {
            // White lets the drawer tint the texture to any colour, so one texture serves them
            // all.
            SDL_Surface* surface = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
            if (surface) {
                cached.line.texture = SDL_CreateTextureFromSurface(renderer_, surface);
                cached.line.width = surface->w;
                cached.line.height = surface->h;
                cached.line.mask = pictureMaskOf(*surface);
                SDL_FreeSurface(surface);
                if (cached.line.texture) SDL_SetTextureBlendMode(cached.line.texture, SDL_BLENDMODE_BLEND);
                ++renders_;
            }
        }
    }
    // The + 1 keeps the stamp from being zero in the first frame, which would look like a new
    // entry.
    cached.lastUsed = frame_ + 1;
    return cached.line;
}

SDL_Surface* TextCache::renderSurface(const std::string& text, int pixelSize, SDL_Color color) {
    TTF_Font* f = font(pixelSize);
    if (!f || text.empty()) return nullptr;
    return TTF_RenderUTF8_Blended(f, text.c_str(), color);
}

const TextCache::Layout& TextCache::layout(const std::string& text, int pixelSize, int boxWidth,
                                           int boxHeight, bool bestFit, int minSize, bool caption) {
    // Everything that affects the fit is in the key, such as "24,300,80,b12,c" before the text.
    // minSize is left out without bestFit.
    std::string key = std::to_string(pixelSize) + ',' + std::to_string(boxWidth) + ',' +
                      std::to_string(boxHeight) +
                      (bestFit ? ",b" + std::to_string(minSize) : std::string(",n")) + (caption ? ",c" : "") +
                      '\x1f' + text;
    CachedLayout& cached = layouts_[key];
    if (cached.lastUsed == 0) {
        const FontMetrics metrics{
            [this](std::string_view run, int size) { return width(std::string(run), size); },
            [this](int size) { return lineHeight(size); }};
        FittedText fitted = fitText(text, pixelSize, boxWidth, boxHeight, bestFit, minSize, caption, metrics);
        cached.layout = {std::move(fitted.lines), fitted.pixelSize, fitted.lineHeight};
    }
    cached.lastUsed = frame_ + 1;
    // The reference survives later insertions, since unordered_map does not move its elements, but
    // not the removal of the entry in endFrame().
    return cached.layout;
}

void TextCache::endFrame() {
    ++frame_;
    if (frame_ % 120 != 0) return;
    for (auto it = lines_.begin(); it != lines_.end();) {
        // A line last stamped 100 is stale from frame 701 and goes at the next multiple of 120,
        // frame 720.
        if (it->second.lastUsed + kKeepFrames < frame_) {
            if (it->second.line.texture) SDL_DestroyTexture(it->second.line.texture);
            it = lines_.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(layouts_, [&](const auto& entry) { return entry.second.lastUsed + kKeepFrames < frame_; });
}

}  // namespace engine
