#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include <SDL.h>

#include "engine/backends/sdl/PictureMask.h"
#include "engine/scene/Math.h"
#include "engine/scene/Sprite.h"

namespace engine {

// Textures of sprite bank entries and of translucent fills. A bank entry is
// the picture under <assets>/sprites/<bank>/<index>.png when there is one
// (loaded once, tinted when drawn), else its placeholder, made at the size
// and colour it is drawn with so the software renderer copies it with
// neither scaling nor tinting (the drawer adds its label where no text is),
// mirrored when it is drawn mirrored, and with the mask of its pixels.
// Sized textures unused for a while go.
class SpriteCache {
public:
    SpriteCache(SDL_Renderer* renderer, std::string assetsDirectory);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    struct Picture {
        SDL_Texture* texture = nullptr;  // null for "no sprite"
        bool tinted = false;             // the colour is already in the texture
        bool placeholder = false;        // a stand-in, to be labelled
        bool flipped = false;            // the flip asked for is in the texture
        const PictureMask* mask = nullptr;  // null: not known
    };
    // `width` x `height` is the drawn size in pixels; a backdrop covers most
    // of the screen (its placeholder shrinks with the index). A placeholder
    // comes mirrored by `flip`; a picture file is drawn mirrored by the caller.
    Picture picture(const Sprite& sprite, int width, int height, const Color& tint, bool backdrop = false,
                    SDL_RendererFlip flip = SDL_FLIP_NONE);
    // A rectangle of one colour (its alpha left out) for fills that are not
    // opaque; the alpha goes on each copy of it.
    SDL_Texture* solid(int width, int height, const Color& color);

    // Call once per drawn frame.
    void endFrame();

    // Pixels of the outline of a placeholder of that size: its inner area,
    // where texts belong, starts that far in.
    int placeholderRim(int width, int height) const;
    // The thickest outline, in pixels (the same share of the screen however
    // large the window): a big panel keeps a thin frame.
    void setMaxRim(int pixels);

private:
    struct Sized {
        SDL_Texture* texture = nullptr;
        PictureMask mask;
        std::uint64_t lastUsed = 0;
    };
    // bank ("" for a solid fill), index, width, height, colour, backdrop, flip
    using SizedKey = std::tuple<std::string, int, int, int, std::uint32_t, bool, int>;

    SDL_Texture* loadFile(const Sprite& sprite);
    void makePlaceholder(const Sprite& sprite, int width, int height, std::uint32_t tint, bool backdrop, int flip,
                         Sized& out);
    SDL_Texture* makeSolid(int width, int height, std::uint32_t color);
    Sized& sized(const SizedKey& key, const Sprite* sprite);

    SDL_Renderer* renderer_;
    std::string assets_;
    std::map<std::pair<std::string, int>, SDL_Texture*> files_;  // null: no file
    std::map<SizedKey, Sized> sized_;
    std::uint64_t frame_ = 0;
    int max_rim_ = 0;  // 0: no cap
};

}  // namespace engine
