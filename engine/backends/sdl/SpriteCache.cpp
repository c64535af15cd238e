#include "engine/backends/sdl/SpriteCache.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <SDL_image.h>

#include "engine/Log.h"
#include "engine/backends/sdl/Placeholder.h"
#include "engine/backends/sdl/TextCache.h"

namespace engine {

namespace {

constexpr int kLargest = 2048;
constexpr std::uint64_t kKeepFrames = 600;

Uint8 toByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

std::uint32_t packRgba(const Color& c) {
    return static_cast<std::uint32_t>(toByte(c.r)) << 24 | static_cast<std::uint32_t>(toByte(c.g)) << 16 |
           static_cast<std::uint32_t>(toByte(c.b)) << 8 | toByte(c.a);
}

Uint8 channel(std::uint32_t rgba, int shift) { return static_cast<Uint8>(rgba >> shift & 0xFF); }

Uint8 times(Uint8 a, Uint8 b) { return static_cast<Uint8>((a * b + 127) / 255); }

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::string assetsDirectory, TextCache& text)
    : renderer_(renderer), assets_(std::move(assetsDirectory)), text_(text) {}

SpriteCache::~SpriteCache() {
    for (auto& [key, texture] : files_) {
        if (texture) SDL_DestroyTexture(texture);
    }
    for (auto& [key, entry] : sized_) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
}

SpriteCache::Picture SpriteCache::picture(const Sprite& sprite, int width, int height, const Color& tint) {
    if (!sprite.valid()) return {};
    const auto fileKey = std::make_pair(sprite.bank, sprite.index);
    auto file = files_.find(fileKey);
    if (file == files_.end()) {
        SDL_Texture* loaded = loadFile(sprite);
        if (loaded) SDL_SetTextureBlendMode(loaded, SDL_BLENDMODE_BLEND);
        file = files_.emplace(fileKey, loaded).first;
    }
    if (file->second) return {file->second, false};
    const SizedKey key{sprite.bank, sprite.index, std::clamp(width, 1, kLargest), std::clamp(height, 1, kLargest),
                       packRgba(tint)};
    return {sized(key, &sprite), true};
}

SDL_Texture* SpriteCache::solid(int width, int height, const Color& color) {
    const Color opaque{color.r, color.g, color.b, 1.0f};
    SDL_Texture* texture =
        sized(SizedKey{"", 0, std::clamp(width, 1, kLargest), std::clamp(height, 1, kLargest), packRgba(opaque)}, nullptr);
    if (texture) SDL_SetTextureAlphaMod(texture, toByte(color.a));
    return texture;
}

SDL_Texture* SpriteCache::sized(const SizedKey& key, const Sprite* sprite) {
    Sized& entry = sized_[key];
    if (!entry.texture) {
        const auto& [bank, index, width, height, colour] = key;
        entry.texture = sprite ? makePlaceholder(*sprite, width, height, colour) : makeSolid(width, height, colour);
    }
    entry.lastUsed = frame_ + 1;
    return entry.texture;
}

void SpriteCache::endFrame() {
    ++frame_;
    if (frame_ % 120 != 0) return;
    for (auto it = sized_.begin(); it != sized_.end();) {
        if (it->second.lastUsed + kKeepFrames < frame_) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = sized_.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* SpriteCache::loadFile(const Sprite& sprite) {
    // Bank names come from scene data; only plain names become folder names.
    if (assets_.empty() || !isPlainName(sprite.bank)) return nullptr;
    const std::filesystem::path path =
        std::filesystem::path(assets_) / "sprites" / sprite.bank / (std::to_string(sprite.index) + ".png");
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return nullptr;
    SDL_Texture* loaded = IMG_LoadTexture(renderer_, path.c_str());
    if (!loaded) Log::write("sprite picture " + path.string() + " cannot be read: " + IMG_GetError());
    return loaded;
}

SDL_Texture* SpriteCache::makeSolid(int width, int height, std::uint32_t color) {
    // No alpha channel: the software renderer blends a whole-texture alpha
    // about three times faster than per-pixel alpha.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888);
    if (!surface) return nullptr;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, channel(color, 24), channel(color, 16), channel(color, 8)));
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

SDL_Texture* SpriteCache::makePlaceholder(const Sprite& sprite, int width, int height, std::uint32_t tint) {
    const PlaceholderArt art = placeholderArt(sprite);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    const Uint32 fill = SDL_MapRGBA(surface->format, toByte(art.fill.r), toByte(art.fill.g), toByte(art.fill.b), 255);
    const Uint32 edge = SDL_MapRGBA(surface->format, toByte(art.edge.r), toByte(art.edge.g), toByte(art.edge.b), 255);
    const Uint32 clear = SDL_MapRGBA(surface->format, 0, 0, 0, 0);
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    const int pitch = surface->pitch / 4;
    const float stepU = 1.0f / static_cast<float>(width);
    const float stepV = 1.0f / static_cast<float>(height);
    // The outline is about a twentieth of the shorter side, at least a pixel.
    const float rim = std::max(1.0f, static_cast<float>(std::min(width, height)) / 20.0f);
    const float du = rim * stepU;
    const float dv = rim * stepV;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) * stepU;
            const float v = (static_cast<float>(y) + 0.5f) * stepV;
            Uint32 colour = clear;
            if (insideShape(art.shape, u, v)) {
                // A pixel whose neighbours fall outside is part of the outline.
                const bool border = !insideShape(art.shape, u - du, v) || !insideShape(art.shape, u + du, v) ||
                                    !insideShape(art.shape, u, v - dv) || !insideShape(art.shape, u, v + dv);
                colour = border ? edge : fill;
            }
            pixels[y * pitch + x] = colour;
        }
    }
    // The label, dark: in the middle of small shapes (fighters, icons), in the
    // corner of large ones (panels, buttons), where captions sit in the middle.
    const bool large = std::min(width, height) >= 48;
    const int labelSize = large ? 12 : std::clamp(std::min(width, height) / 3, 6, 48);
    SDL_Surface* label = std::min(width, height) >= 12
                             ? text_.renderSurface(art.label, labelSize, SDL_Color{20, 20, 28, 255})
                             : nullptr;
    if (label) {
        SDL_Rect where = large ? SDL_Rect{4, 2, label->w, label->h}
                               : SDL_Rect{(width - label->w) / 2, (height - label->h) / 2, label->w, label->h};
        SDL_SetSurfaceBlendMode(label, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(label, nullptr, surface, &where);
        SDL_FreeSurface(label);
    }
    // The drawing colour goes into the pixels, so drawing is a plain copy.
    const Uint8 tr = channel(tint, 24), tg = channel(tint, 16), tb = channel(tint, 8), ta = channel(tint, 0);
    bool opaque = true;
    if (tr != 255 || tg != 255 || tb != 255 || ta != 255 || art.shape != PlaceholderShape::Box) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                Uint32& p = pixels[y * pitch + x];
                Uint8 r, g, b, a;
                SDL_GetRGBA(p, surface->format, &r, &g, &b, &a);
                a = times(a, ta);
                opaque = opaque && a == 255;
                p = SDL_MapRGBA(surface->format, times(r, tr), times(g, tg), times(b, tb), a);
            }
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (texture) SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace engine
