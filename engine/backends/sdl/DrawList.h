#pragma once

#include <cstdint>
#include <vector>

#include <SDL.h>

#include "engine/backends/sdl/DrawStats.h"
#include "engine/backends/sdl/PictureMask.h"

namespace engine {

// The renderer calls of one frame, held back until the frame is complete so
// that nothing is drawn that would not show. Walking back from the last
// call, the list keeps a bit for every output pixel an opaque call has
// covered (an opaque fill or picture, or the opaque pixels of a blended
// one): a call none of whose pixels shows is left out, and a fill or a copy
// at its texture's own size is cut to the pixels that show, the rectangle
// around them or, for a large one, a few pieces band by band. The rest goes
// to the renderer in order; as the software renderer draws every pixel on
// its own, the picture is the same as with every call made whole. Other
// renderers get every call whole. Before that walk, a see-through one-colour
// copy lying on an opaque fill becomes an opaque fill of the colour the
// software renderer makes of the two.
class DrawList {
public:
    // Starts a frame for an output of `width` x `height` pixels.
    void begin(int width, int height);
    // The clip of the calls that follow; null: the whole output.
    void setClip(const SDL_Rect* clip);

    // The whole output in one colour, whatever the clip.
    void clear(SDL_Color color);
    // A copy of `source` of the texture (null: all of it), tinted by `mod`.
    // With the mask of the texture's pixels, a copy at the texture's own size
    // is told pixel by pixel: its clear pixels change nothing and its opaque
    // ones hide what lies under them.
    void copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, SDL_Color mod,
              const PictureMask* mask = nullptr);
    // A copy of a texture all of one colour, `color` (its alpha the copy's);
    // at the texture's own size, a plain copy otherwise. Over an opaque fill that no call between them
    // touches within its area, it becomes an opaque fill of the colour the
    // renderer makes of the two, which hides the fill under it.
    void copySolid(SDL_Texture* texture, const SDL_FRect& target, SDL_Color color);
    // A copy turned by `angle` degrees clockwise about its centre and flipped.
    void copyTurned(SDL_Texture* texture, const SDL_FRect& target, double angle, SDL_RendererFlip flip,
                    SDL_Color mod);
    void fill(const SDL_FRect& where, SDL_Color color, SDL_BlendMode blend);
    void outline(const SDL_FRect& where, SDL_Color color, SDL_BlendMode blend);

    // Leaves out what would not show and draws the rest; counts what was
    // drawn into `stats`.
    void finish(SDL_Renderer* renderer, DrawStats& stats);

private:
    enum class Kind : std::uint8_t { Copy, CopyTurned, Fill, Outline };
    struct Call {
        Kind kind = Kind::Copy;
        bool opaque = false;  // overwrites every pixel it touches
        bool hasSource = false;
        bool solid = false;  // a copy of a texture of one colour, `solidColor`
        SDL_Color solidColor{};
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_Color color{255, 255, 255, 255};  // texture tint, or the fill colour
        int clip = -1;                        // into clips_; -1: none
        SDL_Texture* texture = nullptr;
        const PictureMask* mask = nullptr;
        SDL_Rect source{};
        SDL_FRect target{};
        double angle = 0.0;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        // Worked out by finish: made whole as recorded, or as the pieces
        // parts_[firstPart, firstPart + parts) of its target (none: left out).
        bool whole = false;
        int firstPart = 0;
        int parts = 0;
    };
    // The output pixels a call changes and those it overwrites whatever lay
    // under them, within `area`: all of it, or as its texture's mask says
    // (the area then cut to the box of the mask's shown pixels).
    struct Footprint {
        SDL_Rect area{};
        const PictureMask* mask = nullptr;
        bool hidesArea = false;  // every pixel of the area is overwritten
        bool hidesMask = false;  // the mask's opaque pixels are
        bool wholeBox = false;   // the area is the whole box of the mask's shown pixels
        // Output words of the area's columns and the bits of the area in the first and last.
        int firstWord = 0;
        int lastWord = 0;
        std::uint64_t firstBits = 0;
        std::uint64_t lastBits = 0;
        // Output word w of a row is mask words w + maskWord and the next, shifted down by maskShift.
        int maskWord = 0;
        int maskShift = 0;
        int maskRow = 0;  // mask row of output row 0

        std::uint64_t span(int word) const {
            return (word == firstWord ? firstBits : ~std::uint64_t{0}) &
                   (word == lastWord ? lastBits : ~std::uint64_t{0});
        }
        std::uint64_t maskBits(const std::uint64_t* row, int word) const {
            // Within the box of the shown pixels, `at` runs from the zero word before the row to its last word.
            const int at = word + maskWord;
            if (maskShift == 0) return row[at];
            return (row[at] >> maskShift) | (row[at + 1] << (64 - maskShift));
        }
        std::uint64_t shown(int y, int word) const {
            if (!mask) return span(word);
            return span(word) & maskBits(mask->shownRow(y + maskRow), word);
        }
    };

    // The pixels a call touches, before its clip.
    SDL_Rect touched(const Call& call) const;
    // Turns the one-colour copies that lie on an opaque fill into opaque fills.
    void flatten(SDL_Renderer* renderer);
    // The colour a one-colour copy makes on an opaque fill of `under`, as the
    // renderer blends it; false when the renderer's blending is not the same
    // for every pixel.
    bool blendedOver(SDL_Renderer* renderer, const Call& copy, SDL_Color under, SDL_Color& made);
    // The part of the texture a copy takes, when it copies it pixel for pixel.
    bool unscaledSource(const Call& call, SDL_Rect& source) const;
    Footprint footprintOf(const Call& call, const SDL_Rect& area) const;
    void place(Call& call, const SDL_Rect& area);
    // Whether any pixel of the footprint shows; `box` becomes the smallest rectangle holding those.
    bool visible(const Footprint& print, SDL_Rect& box) const;
    // Whether an opaque call seen so far covers any pixel of the footprint's area.
    bool coveredWithin(const Footprint& print) const;
    void placeInPieces(Call& call, const Footprint& print);
    void cover(const Footprint& print);
    std::uint64_t coveredWord(int y, int word) const {
        return covered_[static_cast<std::size_t>(y * words_ + word)];
    }
    void run(SDL_Renderer* renderer, const Call& call, const SDL_Rect& part, bool asRecorded);

    int width_ = 0;
    int height_ = 0;
    int words_ = 0;  // 64-bit words a row of the output
    int clip_ = -1;
    std::vector<SDL_Rect> clips_;
    std::vector<Call> calls_;
    std::vector<SDL_Rect> areas_;  // of each call, within its clip and the output
    struct Blend {
        SDL_Color under;
        SDL_Color solid;
        Uint32 format;
        bool same;  // every probed pixel came out alike
        SDL_Color made;
    };
    SDL_Renderer* probed_ = nullptr;  // the renderer `blends_` were found on
    std::vector<Blend> blends_;
    std::vector<SDL_Rect> parts_;
    std::vector<std::uint64_t> covered_;  // a bit per output pixel under an opaque call seen so far
    std::vector<std::uint64_t> band_;     // scratch
};

}  // namespace engine
