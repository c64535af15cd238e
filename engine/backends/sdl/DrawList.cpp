/*
 * Records a frame's drawing calls and plays them in finish(), leaving out what later opaque calls
 * would hide. A frame is begin(), the recording calls, then finish(). For the software renderer
 * finish() computes each call's area, lets flatten() turn some copies into plain fills, then walks
 * from the last call back, where place() keeps what still shows and marks what the call hides. A
 * second walk draws in recorded order. The marks are in covered_, one bit per output pixel and 64
 * to a word, so a word is tested at once.
 */
#include "engine/backends/sdl/DrawList.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {

namespace {

// Pieces cost a renderer call each (some thousand instructions, as much as
// blending a few hundred pixels): only what shows over 32 x 32 pixels or more
// is cut up, in bands of this many rows, and gaps narrower than kGap pixels
// are drawn over. A battle's sprites are about that size and often half
// hidden by the ones in front.
constexpr long long kPiecesFrom = 32 * 32;
constexpr int kBand = 16;
constexpr int kGap = 16;
// A blend is probed on a run this wide and on a short one, which the
// software renderer's blitters make pixel by pixel and in pairs.
constexpr int kProbeRun = 16;
constexpr int kProbeShort = 3;

// Rectangles that lie apart give a width or height of 0, which empty() recognises.
SDL_Rect intersection(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w);
    const int y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

bool overlap(const SDL_Rect& a, const SDL_Rect& b) { return !empty(intersection(a, b)); }

bool holds(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

bool sameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool same(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

long long areaOf(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

// The software renderer drops the fraction of a target (towards zero).
SDL_Rect whole(const SDL_FRect& r) {
    // Position and size are cut separately: x 1.6 with w 2.6 becomes x 1 and w 2, the pixels 1 and
    // 2.
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
}

SDL_FRect toFloat(const SDL_Rect& r) {
    return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
            static_cast<float>(r.h)};
}

// A texture that cannot be queried counts as blended, so its call is not taken as opaque.
SDL_BlendMode blendOf(SDL_Texture* texture) {
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    return SDL_GetTextureBlendMode(texture, &blend) == 0 ? blend : SDL_BLENDMODE_BLEND;
}

bool untinted(const SDL_Color& c) { return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255; }

// The bits of output word `word` that lie in [x0, x1).
std::uint64_t spanBits(int word, int x0, int x1) {
    // For word 1 and the span [70, 200), from is 6 and to is 64: bits 6 to 63, the pixels 70 to
    // 127. A to of 64 has its own case, as shifting a 64-bit value by 64 is undefined.
    const int from = std::max(x0 - word * 64, 0);
    const int to = std::min(x1 - word * 64, 64);
    if (from >= to) return 0;
    const std::uint64_t upTo = to == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << to) - 1;
    return upTo & ~((std::uint64_t{1} << from) - 1);
}

// Rounds down below zero too, where / rounds towards it: floorDiv(-70, 64) is -2, not -1. b must
// be positive.
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

void DrawList::begin(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    // Rounded up, so a row of 450 pixels takes 8 words. Areas are cut to the output before use,
    // which leaves the spare bits at a row's end unset.
    words_ = (width_ + 63) / 64;
    clip_ = -1;
    clips_.clear();
    calls_.clear();
    parts_.clear();
}

void DrawList::setClip(const SDL_Rect* clip) {
    if (!clip) {
        clip_ = -1;
        return;
    }
    // Setting the same clip again adds no entry, so neighbouring calls share an index and finish()
    // need not set the clip anew between them.
    if (clip_ < 0 || !same(clips_[static_cast<std::size_t>(clip_)], *clip)) {
        clips_.push_back(*clip);
        clip_ = static_cast<int>(clips_.size()) - 1;
    }
}

// Does not take over the current clip. As the frame's first call, this opaque fill of the whole
// output is what flatten() requires.
void DrawList::clear(SDL_Color color) {
    Call call;
    call.kind = Kind::Fill;
    call.opaque = true;
    call.blend = SDL_BLENDMODE_NONE;
    call.color = color;
    call.target = {0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)};
    calls_.push_back(call);
}

// Keeps only the pointers, so the texture and the mask must stay valid until finish(). The
// texture's blend mode is read now; changing it later does not change what this call is taken to
// hide.
void DrawList::copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, SDL_Color mod,
                    const PictureMask* mask) {
    if (!texture) return;
    Call call;
    call.kind = Kind::Copy;
    call.blend = blendOf(texture);
    // Without blending, a picture's transparent pixels overwrite what lies under them as well, so
    // the whole target is hidden. A blended picture can hide only through its mask.
    call.opaque = call.blend == SDL_BLENDMODE_NONE;
    call.hasSource = source != nullptr;
    if (source) call.source = *source;
    call.color = mod;
    call.clip = clip_;
    call.texture = texture;
    call.mask = mask;
    call.target = target;
    calls_.push_back(call);
}

// Draws the texture with only its alpha changed, and marks the call so that flatten() may make a
// fill of it. The red, green and blue of `color` are not drawn: they serve as the key under which
// blendedOver() remembers its result, so they must be the colour the texture really holds.
void DrawList::copySolid(SDL_Texture* texture, const SDL_FRect& target, SDL_Color color) {
    copy(texture, nullptr, target, {255, 255, 255, color.a});
    // A scaled copy is blended by other code, which may round otherwise than the probe.
    SDL_Rect source{};
    // For a null texture copy() records nothing, and the last call would then be an older one that
    // must not be marked.
    if (calls_.empty() || calls_.back().texture != texture || calls_.back().blend != SDL_BLENDMODE_BLEND ||
        !unscaledSource(calls_.back(), source))
        return;
    calls_.back().solid = true;
    calls_.back().solidColor = {color.r, color.g, color.b, 255};
}

// A turned copy cannot be cut to a part: place() keeps it whole or drops it. The same holds for an
// outline.
void DrawList::copyTurned(SDL_Texture* texture, const SDL_FRect& target, double angle, SDL_RendererFlip flip,
                          SDL_Color mod) {
    if (!texture) return;
    Call call;
    call.kind = Kind::CopyTurned;
    call.color = mod;
    call.clip = clip_;
    call.texture = texture;
    call.target = target;
    call.angle = angle;
    call.flip = flip;
    calls_.push_back(call);
}

void DrawList::fill(const SDL_FRect& where, SDL_Color color, SDL_BlendMode blend) {
    Call call;
    call.kind = Kind::Fill;
    call.opaque = blend == SDL_BLENDMODE_NONE;
    call.blend = blend;
    call.color = color;
    call.clip = clip_;
    call.target = where;
    calls_.push_back(call);
}

void DrawList::outline(const SDL_FRect& where, SDL_Color color, SDL_BlendMode blend) {
    Call call;
    call.kind = Kind::Outline;
    call.blend = blend;
    call.color = color;
    call.clip = clip_;
    call.target = where;
    calls_.push_back(call);
}

// Gives the box of pixels a call may change. If it were too small, pixels that show could be
// dropped; for an opaque fill or copy it also counts as hidden, so there it must not be too large
// either.
SDL_Rect DrawList::touched(const Call& call) const {
    const SDL_FRect& t = call.target;
    switch (call.kind) {
        case Kind::Fill: {
            const SDL_Rect r = whole(t);
            // A fill thinner than a pixel still counts as one pixel: a width of 0.4 is 0 after
            // whole() and 1 here.
            return {r.x, r.y, std::max(r.w, 1), std::max(r.h, 1)};
        }
        case Kind::Copy:
            return whole(t);
        case Kind::CopyTurned: {
            // Any turn stays inside the circle through the corners (and a pixel more for rounding).
            const SDL_Rect r = whole(t);
            const float cx = static_cast<float>(r.x) + static_cast<float>(r.w) * 0.5f;
            const float cy = static_cast<float>(r.y) + static_cast<float>(r.h) * 0.5f;
            // A target of 30 x 40 has a half diagonal of 25, so the box reaches 27 to each side of
            // the centre whatever the angle.
            const float radius = std::hypot(static_cast<float>(r.w), static_cast<float>(r.h)) * 0.5f + 2.0f;
            const int x0 = static_cast<int>(std::floor(cx - radius));
            const int y0 = static_cast<int>(std::floor(cy - radius));
            return {x0, y0, static_cast<int>(std::ceil(cx + radius)) - x0,
                    static_cast<int>(std::ceil(cy + radius)) - y0};
        }
        case Kind::Outline: {
            // The margin takes in the pixels on either side to which the four lines may be
            // rounded.
            const int x0 = static_cast<int>(std::floor(t.x)) - 1;
            const int y0 = static_cast<int>(std::floor(t.y)) - 1;
            return {x0, y0, static_cast<int>(std::ceil(t.x + t.w)) + 2 - x0,
                    static_cast<int>(std::ceil(t.y + t.h)) + 2 - y0};
        }
    }
    return {};
}

// Tells whether a copy maps pixel to pixel, and gives its source, which is the whole texture when
// none was recorded. Only such a copy can be cut, use its mask or be marked solid; any scaling
// would break the link between output and source pixels.
bool DrawList::unscaledSource(const Call& call, SDL_Rect& source) const {
    if (call.kind != Kind::Copy) return false;
    source = call.source;
    if (!call.hasSource) {
        source = {0, 0, 0, 0};
        if (SDL_QueryTexture(call.texture, nullptr, nullptr, &source.w, &source.h) != 0) return false;
    }
    const SDL_Rect target = whole(call.target);
    return source.w == target.w && source.h == target.h;
}

// Describes which pixels a call shows and hides, in words of the output grid. A copy that is
// scaled, or whose source reaches outside its mask, goes without the mask: its whole area then
// counts as shown and, being blended, as hiding nothing.
DrawList::Footprint DrawList::footprintOf(const Call& call, const SDL_Rect& area) const {
    Footprint print;
    print.area = area;
    print.hidesArea = call.opaque;
    SDL_Rect source{};
    if (call.mask && !call.opaque && unscaledSource(call, source) &&
        call.mask->width >= source.x + source.w && call.mask->height >= source.y + source.h &&
        source.x >= 0 && source.y >= 0) {
        const SDL_Rect target = whole(call.target);
        print.mask = call.mask;
        // Output pixel x is mask pixel x - (target.x - source.x).
        const int offset = source.x - target.x;
        // Splits the offset into whole words and a shift of 0 to 63. A target 70 pixels to the
        // right of its source has offset -70, which gives maskWord -2 and maskShift 58.
        print.maskWord = floorDiv(offset, 64);
        print.maskShift = offset - print.maskWord * 64;
        print.maskRow = source.y - target.y;
        // A blended copy puts its opaque pixels in place as they are; a tinted one may not.
        print.hidesMask = untinted(call.color) && call.blend == SDL_BLENDMODE_BLEND;
        // Nothing outside the box of the mask's shown pixels changes.
        const SDL_Rect& shown = call.mask->box;
        const SDL_Rect shownBox{shown.x - offset, shown.y - print.maskRow, shown.w, shown.h};
        print.area = intersection(area, shownBox);
        // False when a clip or the output's edge cut the box. The rest may then have empty rows or
        // columns at its sides, and visible() has to search for the real bounds.
        print.wholeBox = same(print.area, shownBox);
    }
    // The area can be empty by now; visible() turns it down before the words are used.
    const SDL_Rect& within = print.area;
    print.firstWord = within.x / 64;
    // Taken from the last pixel, hence the - 1: an area that ends at 128 stops in word 1 and does
    // not reach into word 2.
    print.lastWord = (within.x + within.w - 1) / 64;
    print.firstBits = spanBits(print.firstWord, within.x, within.x + within.w);
    print.lastBits = spanBits(print.lastWord, within.x, within.x + within.w);
    return print;
}

// Looks at the box and not at the mask, so it may answer true though the picture's own pixels are
// all free. That only sends visible() the longer way.
bool DrawList::coveredWithin(const Footprint& print) const {
    const SDL_Rect& area = print.area;
    for (int y = area.y; y < area.y + area.h; ++y) {
        const std::uint64_t* covered = covered_.data() + static_cast<std::size_t>(y * words_);
        for (int word = print.firstWord; word <= print.lastWord; ++word) {
            if (covered[word] & print.span(word)) return true;
        }
    }
    return false;
}

// Finds the tightest box around the pixels of a call that no later call hides. When nothing shows
// it returns false and leaves `box` alone.
bool DrawList::visible(const Footprint& print, SDL_Rect& box) const {
    const SDL_Rect& area = print.area;
    if (empty(area)) return false;
    // Nothing under an opaque call yet: all of it shows (a picture's shown pixels reach every side of its box).
    if ((!print.mask || print.wholeBox) && !coveredWithin(print)) {
        box = area;
        return true;
    }
    const auto shows = [&](int y, int word) { return print.shown(y, word) & ~coveredWord(y, word); };
    const auto rowShows = [&](int y) {
        for (int word = print.firstWord; word <= print.lastWord; ++word) {
            if (shows(y, word)) return true;
        }
        return false;
    };
    // The first and last rows that show, each looked for from its own end.
    int y0 = area.y;
    while (y0 < area.y + area.h && !rowShows(y0)) ++y0;
    if (y0 == area.y + area.h) return false;
    // Row y0 is known to show, so the search from below ends there at the latest.
    int y1 = area.y + area.h;
    while (!rowShows(y1 - 1)) --y1;
    // The columns: on each row, only the words that could widen what was found so far.
    const int left = area.x;
    const int right = area.x + area.w;
    int x0 = right;
    int x1 = left;
    // x0 and x1 start at the opposite sides and move outwards; once both have reached the area's
    // sides, no further row can widen the box.
    for (int y = y0; y < y1 && (x0 > left || x1 < right); ++y) {
        // Words beyond the one holding x0 cannot lower it. The lowest set bit gives the column:
        // bit 6 of word 1 is pixel 70.
        for (int word = print.firstWord; word <= std::min(print.lastWord, x0 / 64); ++word) {
            if (const std::uint64_t bits = shows(y, word)) {
                x0 = std::min(x0, word * 64 + std::countr_zero(bits));
                break;
            }
        }
        // While x1 is still at the left side nothing has been found and all words count; later the
        // word of the last column found is the lowest that can still push x1 out.
        const int lowest = x1 > left ? std::max(print.firstWord, (x1 - 1) / 64) : print.firstWord;
        for (int word = print.lastWord; word >= lowest; --word) {
            if (const std::uint64_t bits = shows(y, word)) {
                // One past the highest set bit: when that is bit 41 of word 1, 22 clear bits lie
                // above it and 64 + 64 - 22 gives 106, just after pixel 105.
                x1 = std::max(x1, word * 64 + 64 - std::countl_zero(bits));
                break;
            }
        }
    }
    box = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

// Marks what a call hides from the calls recorded before it. A blended picture that is tinted, or
// has no usable mask, sets neither flag and marks nothing.
void DrawList::cover(const Footprint& print) {
    if (!print.hidesArea && !print.hidesMask) return;
    const SDL_Rect& area = print.area;
    for (int y = area.y; y < area.y + area.h; ++y) {
        std::uint64_t* covered = covered_.data() + static_cast<std::size_t>(y * words_);
        if (print.hidesArea) {
            for (int word = print.firstWord; word <= print.lastWord; ++word)
                covered[word] |= print.span(word);
        } else {
            // Only the picture's opaque pixels are marked; what lies under its half-transparent
            // ones still shows and must be drawn.
            const std::uint64_t* row = print.mask->opaqueRow(y + print.maskRow);
            for (int word = print.firstWord; word <= print.lastWord; ++word) {
                covered[word] |= print.span(word) & print.maskBits(row, word);
            }
        }
    }
}

// Settles how a call is drawn: whole, in parts, or not at all, which is whole false with 0 parts.
// Calls must come here from the last to the first, so that covered_ holds what the later ones
// hide. A call of which nothing shows can leave early, as its pixels are marked already.
void DrawList::place(Call& call, const SDL_Rect& area) {
    call.whole = false;
    call.firstPart = static_cast<int>(parts_.size());
    call.parts = 0;
    if (empty(area)) return;
    const Footprint print = footprintOf(call, area);
    SDL_Rect box{};
    if (!visible(print, box)) return;
    SDL_Rect source{};
    // A fill, or a copy pixel for pixel, may be cut to the part that shows.
    const bool cuttable = call.kind == Kind::Fill || unscaledSource(call, source);
    // The limit counts the box that shows, not the whole call: 32 x 32 is 1024 pixels and is cut
    // into pieces, while 31 x 33 is 1023 and is drawn as one box.
    if (cuttable && areaOf(box) >= kPiecesFrom) {
        placeInPieces(call, print);
    } else if (cuttable && !same(box, area)) {
        parts_.push_back(box);
        call.parts = 1;
    } else {
        call.whole = true;
    }
    // Must follow visible(), or the call would hide itself.
    cover(print);
}

// Cuts a call into rectangles that together hold all its visible pixels, one band of rows at a
// time. A piece may take in hidden pixels as well; that does no harm, since the later calls that
// hide them are drawn over it.
void DrawList::placeInPieces(Call& call, const Footprint& print) {
    const SDL_Rect& area = print.area;
    const int firstWord = print.firstWord;
    const int lastWord = print.lastWord;
    std::size_t previousStart = parts_.size();
    for (int top = area.y; top < area.y + area.h; top += kBand) {
        const int bottom = std::min(top + kBand, area.y + area.h);
        // What shows anywhere in the band, by column.
        band_.assign(static_cast<std::size_t>(lastWord - firstWord + 1), 0);
        // A column counts for the band when it shows on at least one of its rows.
        for (int y = top; y < bottom; ++y) {
            for (int word = firstWord; word <= lastWord; ++word) {
                band_[static_cast<std::size_t>(word - firstWord)] |=
                    print.shown(y, word) & ~coveredWord(y, word);
            }
        }
        const std::size_t rowStart = parts_.size();
        for (int word = firstWord; word <= lastWord; ++word) {
            std::uint64_t bits = band_[static_cast<std::size_t>(word - firstWord)];
            while (bits) {
                // Takes the runs of set bits from the lowest up: bits 4 to 9 give from 4 and
                // length 6.
                const int from = std::countr_zero(bits);
                const int length = std::countr_one(bits >> from);
                const int x = word * 64 + from;
                // Clears the run just taken. One that reaches bit 63 empties the word, because a
                // shift by 64 is undefined.
                bits = length + from >= 64 ? 0 : bits & ~((std::uint64_t{1} << (from + length)) - 1);
                // Looks back only within this band, so a run is not joined to a piece of the band
                // above.
                SDL_Rect* last = parts_.size() > rowStart ? &parts_.back() : nullptr;
                // A run that crosses a word boundary comes in two halves with a gap of 0 and is
                // joined again here. Likewise [4, 20) and [30, 50) lie 10 apart and become [4,
                // 50).
                if (last && x - (last->x + last->w) < kGap) {
                    last->w = x + length - last->x;
                } else {
                    parts_.push_back({x, top, length, bottom - top});
                }
            }
        }
        // A band of pieces like the one above lengthens those.
        const std::size_t above = rowStart - previousStart;
        bool alike = above > 0 && above == parts_.size() - rowStart;
        for (std::size_t k = 0; alike && k < above; ++k) {
            const SDL_Rect& up = parts_[previousStart + k];
            const SDL_Rect& here = parts_[rowStart + k];
            alike = up.x == here.x && up.w == here.w && up.y + up.h == here.y;
        }
        if (alike) {
            // previousStart stays on the lengthened pieces, so the next band is compared with
            // them: a block showing over 64 rows ends as one piece and not four.
            for (std::size_t k = 0; k < above; ++k) parts_[previousStart + k].h += parts_[rowStart + k].h;
            parts_.resize(rowStart);
        } else {
            previousStart = rowStart;
        }
    }
    call.parts = static_cast<int>(parts_.size()) - call.firstPart;
}

// Turns a solid copy that lies on one plain opaque fill into a fill of the blended colour. The new
// fill is opaque, so place() can then leave out what is under it, which is why this comes before
// the walk back.
void DrawList::flatten(SDL_Renderer* renderer) {
    // The blends are probed on the output's first rows, which the frame's
    // opening clear draws over (with every pixel it does not hide).
    if (calls_.empty() || width_ < kProbeRun || height_ < 2) return;
    const Call& first = calls_.front();
    if (first.kind != Kind::Fill || !first.opaque || first.clip >= 0 ||
        !same(areas_.front(), SDL_Rect{0, 0, width_, height_}))
        return;
    for (std::size_t i = 1; i < calls_.size(); ++i) {
        Call& call = calls_[i];
        const SDL_Rect& area = areas_[i];
        if (!call.solid || empty(area)) continue;
        // Looks for the nearest earlier call that meets this area. The first call fills the whole
        // output, so the search ends there at the latest.
        std::size_t under = i - 1;
        while (under > 0 && !overlap(areas_[under], area)) --under;
        const Call& base = calls_[under];
        // The fill must hold the whole area, or part of the copy would lie on something else.
        // Copies already turned into fills count as well, so a stack of them is resolved from the
        // bottom up.
        if (base.kind != Kind::Fill || !base.opaque || !holds(areas_[under], area)) continue;
        SDL_Color made{};
        if (!blendedOver(renderer, call, base.color, made)) continue;
        call.kind = Kind::Fill;
        call.opaque = true;
        call.solid = false;
        call.blend = SDL_BLENDMODE_NONE;
        call.color = made;
        call.texture = nullptr;
    }
}

// Finds the blended colour by drawing the copy over `under` and reading it back, so the renderer's
// own rounding is met exactly. True means that all probed pixels came out alike. The answers,
// refusals and failed reads included, are remembered by both colours, the alpha and the texture's
// format.
bool DrawList::blendedOver(SDL_Renderer* renderer, const Call& copy, SDL_Color under, SDL_Color& made) {
    // What was learned from one renderer need not hold for another.
    if (renderer != probed_) {
        blends_.clear();
        probed_ = renderer;
    }
    Uint32 format = 0;
    int w = 0;
    int h = 0;
    if (SDL_QueryTexture(copy.texture, &format, nullptr, &w, &h) != 0 || w < 1 || h < 1) return false;
    const SDL_Color solid{copy.solidColor.r, copy.solidColor.g, copy.solidColor.b, copy.color.a};
    for (const Blend& known : blends_) {
        if (sameColor(known.under, under) && sameColor(known.solid, solid) && known.format == format) {
            made = known.made;
            return known.same;
        }
    }
    // Keeps the memory and the search through it short; colours still in use are simply probed
    // again.
    if (blends_.size() >= 256) blends_.clear();
    const SDL_Rect rows{0, 0, kProbeRun, 2};
    const SDL_Rect run{0, 0, std::min(w, kProbeRun), 1};
    const SDL_Rect shortRun{0, 0, std::min(w, kProbeShort), 1};
    const SDL_Rect shortAt{0, 1, shortRun.w, 1};
    // The probe changes the clip, the draw colour and the texture's modulation. finish() and run()
    // set these again for each call they draw.
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, under.r, under.g, under.b, under.a);
    SDL_RenderFillRect(renderer, &rows);
    SDL_SetTextureColorMod(copy.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(copy.texture, copy.color.a);
    SDL_RenderCopy(renderer, copy.texture, &run, &run);
    SDL_RenderCopy(renderer, copy.texture, &shortRun, &shortAt);
    Uint32 pixels[2 * kProbeRun] = {};
    Blend found{under, solid, format, false, {}};
    if (SDL_RenderReadPixels(renderer, &rows, SDL_PIXELFORMAT_ARGB8888, pixels, kProbeRun * 4) == 0) {
        found.same = true;
        for (int x = 0; x < run.w; ++x) found.same = found.same && pixels[x] == pixels[0];
        // The short run was drawn on the second row, which starts at index kProbeRun because a row
        // read back is that many pixels long.
        for (int x = 0; x < shortRun.w; ++x) found.same = found.same && pixels[kProbeRun + x] == pixels[0];
        const Uint32 p = pixels[0];
        // ARGB8888 has alpha in the top byte, then red, green and blue, while SDL_Color lists
        // alpha last.
        found.made = {static_cast<Uint8>(p >> 16), static_cast<Uint8>(p >> 8), static_cast<Uint8>(p),
                      static_cast<Uint8>(p >> 24)};
    }
    blends_.push_back(found);
    made = found.made;
    return found.same;
}

void DrawList::finish(SDL_Renderer* renderer, DrawStats& stats) {
    covered_.assign(static_cast<std::size_t>(words_ * height_), 0);
    const SDL_Rect output{0, 0, width_, height_};
    // The pixels a call touches are known for the software renderer only;
    // another one (a window's, drawing fractions of pixels) gets every call whole.
    SDL_RendererInfo info{};
    const bool leaveOut = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    areas_.resize(calls_.size());
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        const Call& call = calls_[i];
        SDL_Rect area = intersection(touched(call), output);
        if (call.clip >= 0) area = intersection(area, clips_[static_cast<std::size_t>(call.clip)]);
        areas_[i] = area;
        // An outline counts as its four sides, not as the area it encloses.
        stats.pixelsAsked += call.kind == Kind::Outline ? 2LL * (area.w + area.h) : areaOf(area);
    }
    if (leaveOut) flatten(renderer);
    // From the last call back: what lies under the opaque pixels seen so far does not show.
    for (std::size_t i = calls_.size(); i-- > 0;) {
        Call& call = calls_[i];
        if (leaveOut) {
            place(call, areas_[i]);
        } else {
            call.whole = true;
            call.parts = 0;
        }
    }
    stats.callsAsked += static_cast<int>(calls_.size());
    // No call has clip -2, so the first one drawn sets its clip even when that is none.
    int appliedClip = -2;
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        const Call& call = calls_[i];
        if (!call.whole && call.parts == 0) {
            ++stats.callsDropped;
            continue;
        }
        if (call.clip != appliedClip) {
            SDL_RenderSetClipRect(renderer,
                                  call.clip >= 0 ? &clips_[static_cast<std::size_t>(call.clip)] : nullptr);
            appliedClip = call.clip;
        }
        if (call.whole) {
            const SDL_Rect& area = areas_[i];
            ++stats.calls;
            stats.pixels += call.kind == Kind::Outline ? 2LL * (area.w + area.h) : areaOf(area);
            run(renderer, call, area, true);
            continue;
        }
        // The pieces of a call do not overlap, so a blended call is applied just once to each
        // pixel.
        for (int k = 0; k < call.parts; ++k) {
            const SDL_Rect& part = parts_[static_cast<std::size_t>(call.firstPart + k)];
            ++stats.calls;
            stats.pixels += areaOf(part);
            run(renderer, call, part, false);
        }
    }
    // Leaves no clip behind for whatever is drawn next with this renderer.
    SDL_RenderSetClipRect(renderer, nullptr);
}

// With asRecorded the call goes out with its own fractional target and `part` is not used;
// otherwise `part` must lie within the target of a fill or an unscaled copy.
void DrawList::run(SDL_Renderer* renderer, const Call& call, const SDL_Rect& part, bool asRecorded) {
    // A part is drawn pixel for pixel as that part of the whole call.
    const SDL_FRect partTarget = toFloat(part);
    switch (call.kind) {
        case Kind::Copy: {
            SDL_SetTextureColorMod(call.texture, call.color.r, call.color.g, call.color.b);
            SDL_SetTextureAlphaMod(call.texture, call.color.a);
            if (asRecorded) {
                SDL_RenderCopyF(renderer, call.texture, call.hasSource ? &call.source : nullptr,
                                &call.target);
                return;
            }
            SDL_Rect source{};
            // The result needs no check: place() gives parts to a copy only after this same
            // question was answered with true.
            unscaledSource(call, source);
            const SDL_Rect target = whole(call.target);
            // Moves the part from the output to the texture: with the target at x 30 and the
            // source at x 5, a part at x 40 is read from x 15.
            const SDL_Rect from{source.x + part.x - target.x, source.y + part.y - target.y, part.w, part.h};
            SDL_RenderCopyF(renderer, call.texture, &from, &partTarget);
            return;
        }
        case Kind::CopyTurned:
            SDL_SetTextureColorMod(call.texture, call.color.r, call.color.g, call.color.b);
            SDL_SetTextureAlphaMod(call.texture, call.color.a);
            SDL_RenderCopyExF(renderer, call.texture, nullptr, &call.target, call.angle, nullptr, call.flip);
            return;
        case Kind::Fill:
            SDL_SetRenderDrawBlendMode(renderer, call.blend);
            SDL_SetRenderDrawColor(renderer, call.color.r, call.color.g, call.color.b, call.color.a);
            SDL_RenderFillRectF(renderer, asRecorded ? &call.target : &partTarget);
            return;
        case Kind::Outline:
            SDL_SetRenderDrawBlendMode(renderer, call.blend);
            SDL_SetRenderDrawColor(renderer, call.color.r, call.color.g, call.color.b, call.color.a);
            SDL_RenderDrawRectF(renderer, &call.target);
            return;
    }
}

}  // namespace engine
