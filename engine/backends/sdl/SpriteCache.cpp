/*
 * Sprites and plain fills become SDL textures here. picture() first looks for a PNG, remembering
 * the outcome even when it is null, and otherwise gets a placeholder through sized(), the lookup
 * that solid() shares. sized() makes what is lacking and stamps the entry with the current frame;
 * endFrame() compares those stamps to free stale sized textures. Textures from files stay until
 * the destructor. A placeholder is filled row by row on a surface, mirrored, then turned into both
 * a mask and a texture.
 */
#include "engine/backends/sdl/SpriteCache.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <SDL_image.h>

#include "engine/Log.h"
#include "engine/backends/sdl/Placeholder.h"

namespace engine {

namespace {

constexpr int kLargest = 2048;
constexpr std::uint64_t kKeepFrames = 600;

// Rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128. Values outside 0..1 are clamped first,
// so the cast cannot overflow.
Uint8 toByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Red sits in the top byte and alpha in the lowest, which is why channel() is called with shifts
// 24, 16, 8 and 0.
std::uint32_t packRgba(const Color& c) {
    return static_cast<std::uint32_t>(toByte(c.r)) << 24 | static_cast<std::uint32_t>(toByte(c.g)) << 16 |
           static_cast<std::uint32_t>(toByte(c.b)) << 8 | toByte(c.a);
}

Uint8 channel(std::uint32_t rgba, int shift) { return static_cast<Uint8>(rgba >> shift & 0xFF); }

// Multiplies two bytes as fractions of 255, rounded. A factor of 255 leaves the other unchanged:
// (255 * 80 + 127) / 255 = 80.
Uint8 times(Uint8 a, Uint8 b) { return static_cast<Uint8>((a * b + 127) / 255); }

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::string assetsDirectory)
    : renderer_(renderer), assets_(std::move(assetsDirectory)) {}

// Textures belong to their renderer, so the cache has to go before the renderer is destroyed.
SpriteCache::~SpriteCache() {
    for (auto& [key, texture] : files_) {
        if (texture) SDL_DestroyTexture(texture);
    }
    for (auto& [key, entry] : sized_) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
}

SpriteCache::Picture SpriteCache::picture(const Sprite& sprite, int width, int height, const Color& tint,
                                          bool backdrop, SDL_RendererFlip flip) {
    if (!sprite.valid()) return {};
    const auto fileKey = std::make_pair(sprite.bank, sprite.index);
    auto file = files_.find(fileKey);
    if (file == files_.end()) {
        SDL_Texture* loaded = loadFile(sprite);
        if (loaded) SDL_SetTextureBlendMode(loaded, SDL_BLENDMODE_BLEND);
        // A null result is stored too, so a sprite without a picture file does not search the disk
        // again on later calls.
        file = files_.emplace(fileKey, loaded).first;
    }
    // The three false flags leave tinting and flipping of a file picture to the caller.
    if (file->second) return {file->second, false, false, false, nullptr};
    // The key holds everything the pixels depend on; a new input to makePlaceholder() that varies
    // per call must join it, or differing pictures would share one texture.
    const SizedKey key{sprite.bank, sprite.index, std::clamp(width, 1, kLargest), std::clamp(height, 1, kLargest),
                       packRgba(tint), backdrop, static_cast<int>(flip)};
    const Sized& entry = sized(key, &sprite);
    // The mask pointer leads into the map entry. Map nodes do not move when others are added, so
    // it holds until endFrame() or setMaxRim() removes the entry.
    return {entry.texture, true, true, true, entry.mask.empty() ? nullptr : &entry.mask};
}

SDL_Texture* SpriteCache::solid(int width, int height, const Color& color) {
    // Fills that differ only in alpha share one texture, as alpha is forced to 1 before the key is
    // built.
    const Color opaque{color.r, color.g, color.b, 1.0f};
    return sized(SizedKey{"", 0, std::clamp(width, 1, kLargest), std::clamp(height, 1, kLargest), packRgba(opaque), false,
                          SDL_FLIP_NONE},
                 nullptr)
        .texture;
}

SpriteCache::Sized& SpriteCache::sized(const SizedKey& key, const Sprite* sprite) {
    Sized& entry = sized_[key];
    // This also tests entries whose creation failed earlier, so a failed texture is tried again at
    // the next request.
    if (!entry.texture) {
        const auto& [bank, index, width, height, colour, backdrop, flip] = key;
        if (sprite) {
            makePlaceholder(*sprite, width, height, colour, backdrop, flip, entry);
        } else {
            entry.texture = makeSolid(width, height, colour);
        }
    }
    // frame_ + 1 is the number the current frame gets once endFrame() closes it.
    entry.lastUsed = frame_ + 1;
    return entry;
}

void SpriteCache::endFrame() {
    ++frame_;
    // The sweep walks the whole map, so it runs on every 120th frame only. An entry last stamped 1
    // is stale from frame 602 and goes at the sweep of frame 720.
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
    // The error_code overload reports a failing lookup as "not a file" instead of throwing.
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

namespace {

using PixelSpans = std::vector<std::pair<int, int>>;  // first and last pixel, inclusive

// The pixels of row y whose centres lie inside the shape.
void rowSpans(const PlaceholderArt& art, int y, int width, int height, PixelSpans& out,
              std::vector<std::pair<float, float>>& scratch) {
    out.clear();
    // Rows beyond the picture hold no pixels. makePlaceholder() asks for them near the top and
    // bottom, which turns those rows into outline.
    if (y < 0 || y >= height) return;
    shapeSpans(art.shape, art.scale, (static_cast<float>(y) + 0.5f) / static_cast<float>(height), scratch);
    const float w = static_cast<float>(width);
    for (const auto& [u0, u1] : scratch) {
        // Pixel x has its centre at x + 0.5. With w = 10 and a span of 0.25..0.75, first is
        // ceil(2.0) = 2 and last is floor(7.0) = 7. A span that holds no centre gives first > last
        // and is dropped.
        const int first = std::max(0, static_cast<int>(std::ceil(u0 * w - 0.5f)));
        const int last = std::min(width - 1, static_cast<int>(std::floor(u1 * w - 0.5f)));
        if (first <= last) out.emplace_back(first, last);
    }
}

// Mirrors a 32-bit surface left to right and or top to bottom.
void mirror(SDL_Surface& surface, int flip) {
    auto* pixels = static_cast<Uint32*>(surface.pixels);
    // Rows are stepped by pitch, not width, because SDL may pad them; dividing by 4 turns bytes
    // into 32-bit pixels.
    const int pitch = surface.pitch / 4;
    if (flip & SDL_FLIP_HORIZONTAL) {
        for (int y = 0; y < surface.h; ++y) std::reverse(pixels + y * pitch, pixels + y * pitch + surface.w);
    }
    if (flip & SDL_FLIP_VERTICAL) {
        // Swapping stops at half the height, or the rows would be swapped back; with an odd height
        // the middle row stays.
        for (int y = 0; y < surface.h / 2; ++y) {
            std::swap_ranges(pixels + y * pitch, pixels + y * pitch + surface.w, pixels + (surface.h - 1 - y) * pitch);
        }
    }
}

// The parts of `spans` shrunk by `rim` at both ends that `above` and `below` also hold.
void innerSpans(const PixelSpans& spans, int rim, const PixelSpans& above, const PixelSpans& below, PixelSpans& out) {
    out.clear();
    for (const auto& [first, last] : spans) {
        for (const auto& [a0, a1] : above) {
            for (const auto& [b0, b1] : below) {
                // With rim 2, a row span 0..9, above 1..8 and below 0..9, this gives from = 2 and
                // to = 7. An empty list above or below yields no inner pixels at all.
                const int from = std::max({first + rim, a0, b0});
                const int to = std::min({last - rim, a1, b1});
                if (from <= to) out.emplace_back(from, to);
            }
        }
    }
}

}  // namespace

// About a twentieth of the shorter side, at least a pixel, at most the cap.
int SpriteCache::placeholderRim(int width, int height) const {
    // A 100 x 60 placeholder gets 60 / 20 = 3 pixels; with a cap of 2 it gets 2.
    const int rim =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(std::min(width, height)) / 20.0f)));
    return max_rim_ > 0 ? std::min(rim, max_rim_) : rim;
}

void SpriteCache::setMaxRim(int pixels) {
    // Setting the same cap again costs nothing. A changed cap destroys the sized textures, solid
    // fills included, so textures and masks handed out before it must not be used afterwards.
    if (pixels == max_rim_) return;
    max_rim_ = pixels;
    // The placeholders made so far have the old outline.
    for (auto& [key, entry] : sized_) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
    sized_.clear();
}

void SpriteCache::makePlaceholder(const Sprite& sprite, int width, int height, std::uint32_t tint, bool backdrop,
                                  int flip, Sized& out) {
    const PlaceholderArt art = placeholderArt(sprite, backdrop);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    // The entry keeps its null texture, so sized() tries again next time.
    if (!surface) return;
    // The drawing colour goes into the pixels, so drawing is a plain copy.
    const Uint8 tr = channel(tint, 24), tg = channel(tint, 16), tb = channel(tint, 8), ta = channel(tint, 0);
    const auto mapped = [&](const Color& c) {
        // Alpha comes from the tint alone; the alpha of the art's own colours is not used.
        return SDL_MapRGBA(surface->format, times(toByte(c.r), tr), times(toByte(c.g), tg), times(toByte(c.b), tb), ta);
    };
    const Uint32 fill = mapped(art.fill);
    const Uint32 edge = mapped(art.edge);
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    const int pitch = surface->pitch / 4;
    // Pixels outside the shape stay fully transparent.
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 0));
    // A pixel is inside the outline when the pixels a rim's width left,
    // right, up and down of it are inside the shape too.
    const int rim = placeholderRim(width, height);
    std::vector<std::pair<float, float>> scratch;
    PixelSpans row, above, below, inner;
    bool covered = true;
    for (int y = 0; y < height; ++y) {
        rowSpans(art, y, width, height, row, scratch);
        rowSpans(art, y - rim, width, height, above, scratch);
        rowSpans(art, y + rim, width, height, below, scratch);
        innerSpans(row, rim, above, below, inner);
        Uint32* line = pixels + y * pitch;
        // Stays true only while each row is one span from the first to the last pixel, that is,
        // while the shape fills the whole rectangle.
        covered = covered && row.size() == 1 && row[0].first == 0 && row[0].second == width - 1;
        // The whole row is painted in the edge colour first and the inner part over it, so what
        // remains visible of the edge is the rim.
        for (const auto& [first, last] : row) std::fill(line + first, line + last + 1, edge);
        for (const auto& [first, last] : inner) std::fill(line + first, line + last + 1, fill);
    }
    // Mirroring comes before the mask and the texture are taken, so both show the same flipped
    // picture.
    mirror(*surface, flip);
    out.mask = pictureMaskOf(*surface);
    out.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    const bool opaque = covered && ta == 255;
    // Without a transparent pixel the copy can skip blending.
    if (out.texture) SDL_SetTextureBlendMode(out.texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

}  // namespace engine
