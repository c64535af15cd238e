#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/backends/sdl/PictureMask.h"

namespace engine {

// Fonts by pixel size, one texture per (line, size) drawn in white and tinted
// when drawn, and laid-out paragraphs, so a screen that does not change
// renders no glyph after its first frame. Entries unused for a while go.
class TextCache {
public:
    TextCache(SDL_Renderer* renderer, std::string fontPath);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    struct Line {
        SDL_Texture* texture = nullptr;  // null for an empty line or a failed render
        int width = 0;
        int height = 0;
        PictureMask mask;  // its inked pixels, so a copy touches only those rows and columns
    };
    struct Layout {
        std::vector<std::string> lines;
        int pixelSize = 0;
        int lineHeight = 0;
    };

    // Lines of `text` fitted to a box of `boxWidth` x `boxHeight` pixels by
    // engine/scene/TextFit.h: with bestFit the size shrinks, not below minSize;
    // a caption breaks only between words while any size holds it so.
    const Layout& layout(const std::string& text, int pixelSize, int boxWidth, int boxHeight, bool bestFit,
                         int minSize, bool caption = false);
    const Line& line(const std::string& text, int pixelSize);
    int width(const std::string& text, int pixelSize);
    int lineHeight(int pixelSize);
    // A one-off rendering of a line (not cached); the caller frees it. Null
    // without a font or for an empty line.
    SDL_Surface* renderSurface(const std::string& text, int pixelSize, SDL_Color color);

    // Call once per drawn frame: drops what has not been used for a while.
    void endFrame();
    // How many lines have been rendered to textures so far.
    std::uint64_t renders() const { return renders_; }
    bool fontFound() const { return !font_path_.empty(); }

private:
    TTF_Font* font(int pixelSize);

    struct CachedLine {
        Line line;
        std::uint64_t lastUsed = 0;
    };
    struct CachedLayout {
        Layout layout;
        std::uint64_t lastUsed = 0;
    };

    SDL_Renderer* renderer_;
    std::string font_path_;
    std::vector<char> font_bytes_;  // the font file, shared by every size
    std::map<int, TTF_Font*> fonts_;
    std::unordered_map<std::string, CachedLine> lines_;
    std::unordered_map<std::string, CachedLayout> layouts_;
    std::unordered_map<std::string, int> widths_;
    std::uint64_t frame_ = 0;
    std::uint64_t renders_ = 0;
};

}  // namespace engine
