#pragma once

#include <cstdint>
#include <vector>

#include <SDL.h>

namespace engine {

// Which pixels of a picture show at all (alpha above 0) and which are
// opaque, a bit per pixel, row by row: what a blended copy of it changes
// and what it hides.
struct PictureMask {
    int width = 0;
    int height = 0;
    int words = 0;  // 64-bit words a row
    SDL_Rect box{};  // around the shown pixels (empty: none)
    // Each row is held between two zero words, so a word read shifted by
    // part of a word may take its neighbours without a bounds test.
    std::vector<std::uint64_t> shown;
    std::vector<std::uint64_t> opaque;

    bool empty() const { return shown.empty(); }
    int stride() const { return words + 2; }
    const std::uint64_t* shownRow(int y) const { return shown.data() + static_cast<std::size_t>(y * stride() + 1); }
    const std::uint64_t* opaqueRow(int y) const {
        return opaque.data() + static_cast<std::size_t>(y * stride() + 1);
    }
};

// The mask of a 32-bit surface with an alpha channel (empty for any other).
PictureMask pictureMaskOf(SDL_Surface& surface);

}  // namespace engine
