/*
 * Scans a surface once and packs each pixel's alpha into two bit rows, shown and opaque, while
 * growing the box around the shown pixels. A surface it cannot read gives an empty mask.
 */
#include "engine/backends/sdl/PictureMask.h"

#include <algorithm>

namespace engine {

PictureMask pictureMaskOf(SDL_Surface& surface) {
    PictureMask mask;
    const SDL_PixelFormat& format = *surface.format;
    if (format.BytesPerPixel != 4 || format.Amask == 0 || surface.w <= 0 || surface.h <= 0) return mask;
    if (SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) != 0) return mask;
    mask.width = surface.w;
    mask.height = surface.h;
    // Rounds up: 64 pixels need one word, 65 need two.
    mask.words = (surface.w + 63) / 64;
    mask.shown.assign(static_cast<std::size_t>(mask.stride() * surface.h), 0);
    mask.opaque.assign(mask.shown.size(), 0);
    const auto* pixels = static_cast<const std::uint8_t*>(surface.pixels);
    // The box starts inside out, so right exceeds left only once a shown pixel has been found.
    int left = surface.w;
    int right = 0;
    int top = surface.h;
    int bottom = 0;
    for (int y = 0; y < surface.h; ++y) {
        const auto* line = reinterpret_cast<const Uint32*>(pixels + y * surface.pitch);
        // The + 1 skips the row's leading zero word, which must stay zero, as must the trailing
        // one.
        std::uint64_t* shown = mask.shown.data() + static_cast<std::size_t>(y * mask.stride() + 1);
        std::uint64_t* opaque = mask.opaque.data() + static_cast<std::size_t>(y * mask.stride() + 1);
        for (int x = 0; x < surface.w; ++x) {
            const Uint32 alpha = line[x] & format.Amask;
            // The leftmost pixel is the lowest bit: x = 70 is bit 6 of word 1.
            const std::uint64_t bit = std::uint64_t{1} << (x % 64);
            if (alpha != 0) {
                shown[x / 64] |= bit;
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = y + 1;
            }
            // Full alpha equals the mask itself, so no shifting is needed.
            if (alpha == format.Amask) opaque[x / 64] |= bit;
        }
    }
    if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
    if (right > left) mask.box = {left, top, right - left, bottom - top};
    return mask;
}

}  // namespace engine
