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

constexpr int kPlaceholderSize = 64;

Uint32 packColor(const SDL_PixelFormat* format, const Color& c, float alpha = 1.0f) {
    const auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return SDL_MapRGBA(format, byte(c.r), byte(c.g), byte(c.b), byte(alpha));
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::string assetsDirectory, TextCache& text)
    : renderer_(renderer), assets_(std::move(assetsDirectory)), text_(text) {}

SpriteCache::~SpriteCache() {
    for (auto& [key, texture] : textures_) {
        if (texture) SDL_DestroyTexture(texture);
    }
}

SDL_Texture* SpriteCache::texture(const Sprite& sprite) {
    if (!sprite.valid()) return nullptr;
    const auto key = std::make_pair(sprite.bank, sprite.index);
    if (const auto it = textures_.find(key); it != textures_.end()) return it->second;
    SDL_Texture* made = loadFile(sprite);
    if (!made) made = makePlaceholder(sprite);
    if (made) SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    textures_[key] = made;
    return made;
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

SDL_Texture* SpriteCache::makePlaceholder(const Sprite& sprite) {
    const PlaceholderArt art = placeholderArt(sprite);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kPlaceholderSize, kPlaceholderSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    const Uint32 fill = packColor(surface->format, art.fill);
    const Uint32 edge = packColor(surface->format, art.edge);
    const Uint32 clear = SDL_MapRGBA(surface->format, 0, 0, 0, 0);
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    const int pitch = surface->pitch / 4;
    const float step = 1.0f / kPlaceholderSize;
    for (int y = 0; y < kPlaceholderSize; ++y) {
        for (int x = 0; x < kPlaceholderSize; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) * step;
            const float v = (static_cast<float>(y) + 0.5f) * step;
            Uint32 colour = clear;
            if (insideShape(art.shape, u, v)) {
                // A pixel whose neighbours fall outside is part of the outline.
                const float d = 2.5f * step;
                const bool border = !insideShape(art.shape, u - d, v) || !insideShape(art.shape, u + d, v) ||
                                    !insideShape(art.shape, u, v - d) || !insideShape(art.shape, u, v + d);
                colour = border ? edge : fill;
            }
            pixels[y * pitch + x] = colour;
        }
    }
    // The label, dark, in the middle of the shape.
    if (SDL_Surface* label = text_.renderSurface(art.label, 20, SDL_Color{20, 20, 28, 255})) {
        SDL_Rect where{(kPlaceholderSize - label->w) / 2, (kPlaceholderSize - label->h) / 2, label->w, label->h};
        SDL_SetSurfaceBlendMode(label, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(label, nullptr, surface, &where);
        SDL_FreeSurface(label);
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    return texture;
}

}  // namespace engine
