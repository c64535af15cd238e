/*
 * Compares frames drawn through a DrawList with the same calls made directly on an SDL software
 * renderer, and checks the counts of calls and pixels the list reports. The list gets begin, clear
 * and the draw calls, and renders when finish is given a renderer. Textures belong to the renderer
 * that made them, so each Canvas has its own set, filled in the same order so that one index means
 * the same picture in all. The first test uses seeded random frames, the others fixed scenes whose
 * numbers can be worked out.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include <SDL.h>

#include "engine/backends/sdl/DrawList.h"
#include "engine/backends/sdl/PictureMask.h"

namespace engine {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// A picture of `w` x `h` pixels whose alpha comes from `alphaAt`, as the
// sprite cache makes them: colour in the pixels, blended unless all opaque.
struct Picture {
    SDL_Texture* texture = nullptr;
    // Taken from the surface before it is freed, and handed to the list with a plain copy so that
    // it can tell which pixels hide what is below.
    PictureMask mask;
};

// A software renderer drawing into its own surface.
struct Canvas {
    // The surface comes first because the renderer draws into its pixels. If either fails the
    // renderer stays null, which is what the tests' ASSERT_NE looks for.
    Canvas() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    }
    // Textures go before the renderer, which would free them itself, and the renderer goes before
    // the surface it draws into.
    ~Canvas() {
        for (Picture& p : pictures) SDL_DestroyTexture(p.texture);
        for (Solid& p : solids) SDL_DestroyTexture(p.texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    // The canvas owns raw SDL pointers, so a copy would free them twice.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void addPicture(int w, int h, const std::function<Uint8(int, int)>& alphaAt, bool withAlpha = true) {
        SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(
            0, w, h, 32, withAlpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_XRGB8888);
        bool opaque = true;
        for (int y = 0; y < h; ++y) {
            // Rows are `pitch` bytes apart, which may be more than four bytes a pixel, so the
            // row's start is found in bytes before it is read as 32-bit pixels.
            auto* line = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels->pixels) + y * pixels->pitch);
            for (int x = 0; x < w; ++x) {
                const Uint8 a = withAlpha ? alphaAt(x, y) : 255;
                opaque = opaque && a == 255;
                // The colour changes with the position, so a piece cut or placed wrongly shows up
                // as different pixels. The casts wrap: x = 40 gives 280, stored as 24.
                line[x] = SDL_MapRGBA(pixels->format, static_cast<Uint8>(x * 7), static_cast<Uint8>(y * 5),
                                      static_cast<Uint8>(x + y), a);
            }
        }
        Picture picture;
        picture.mask = pictureMaskOf(*pixels);
        picture.texture = SDL_CreateTextureFromSurface(renderer, pixels);
        SDL_FreeSurface(pixels);
        // A picture without an alpha channel stays blended although it is opaque, so that a copy
        // with a lower alpha can still come out fainter.
        SDL_SetTextureBlendMode(picture.texture,
                                withAlpha && opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        pictures.push_back(std::move(picture));
    }

    // A texture of one colour without alpha, blended by the copy's alpha, as see-through fills use.
    void addSolid(int w, int h, SDL_Color colour) {
        SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_XRGB8888);
        // The colour's alpha is left out here; how far a copy shows through is set for each draw.
        SDL_FillRect(pixels, nullptr, SDL_MapRGB(pixels->format, colour.r, colour.g, colour.b));
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, pixels);
        SDL_FreeSurface(pixels);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        // The colour is kept beside the texture because copySolid has to be told it.
        solids.push_back({texture, colour});
    }

    // Compares all four bytes of each pixel, alpha included, but leaves out any padding at the end
    // of a row. Both renderers must have been flushed before.
    bool samePixels(const Canvas& other) const {
        for (int y = 0; y < kHeight; ++y) {
            const auto* a = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
            const auto* b = static_cast<const Uint8*>(other.surface->pixels) + y * other.surface->pitch;
            if (std::memcmp(a, b, static_cast<std::size_t>(kWidth) * 4) != 0) return false;
        }
        return true;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::vector<Picture> pictures;
    struct Solid {
        SDL_Texture* texture = nullptr;
        SDL_Color colour{};
    };
    std::vector<Solid> solids;
};

// Both canvases get the same pictures: a circle with clear corners, a half
// see-through stripe, an opaque box, a solid without alpha (drawn fainter)
// and a large ring, larger than the list's pieces threshold.
void addPictures(Canvas& canvas) {
    // Radius 16 around (16, 16): the corner pixel (0, 0) gives 512, above 256, and is clear.
    canvas.addPicture(
        33, 33, [](int x, int y) { return (x - 16) * (x - 16) + (y - 16) * (y - 16) <= 256 ? 255 : 0; });
    canvas.addPicture(60, 20, [](int x, int) { return x < 20 ? 0 : x < 40 ? 128 : 255; });
    // All 255 with an alpha channel, so this one is drawn without blending; the next has no alpha
    // channel and is blended.
    canvas.addPicture(50, 40, [](int, int) { return 255; });
    canvas.addPicture(
        90, 70, [](int, int) { return 255; }, false);
    canvas.addPicture(200, 180, [](int x, int y) {
        const int d = (x - 100) * (x - 100) + (y - 90) * (y - 90);
        return d <= 80 * 80 && d >= 30 * 30 ? 255 : 0;
    });
    // These take the indices 0 to 2, so a solid that a test adds afterwards is number 3.
    canvas.addSolid(41, 30, {40, 90, 200, 255});
    canvas.addSolid(120, 75, {250, 240, 10, 255});
    canvas.addSolid(1, 1, {7, 0, 130, 255});
}

// One frame of random calls, recorded into the list and made directly on the other canvas.
struct RandomFrame {
    // The seed fixes the whole frame, so a failing one can be run again by its number.
    explicit RandomFrame(unsigned seed) : random(seed) {}

    // Both ends are included, so between(0, 9) == 0 comes up one time in ten.
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    Uint8 byte() { return static_cast<Uint8>(between(0, 255)); }

    // Makes each call twice, once on the list and once on the direct renderer. Random values are
    // drawn once and passed to both, as a second draw would make the two frames differ.
    void draw(DrawList& list, Canvas& listed, Canvas& direct, int calls) {
        list.begin(kWidth, kHeight);
        list.clear({0, 0, 0, 255});
        SDL_SetRenderDrawColor(direct.renderer, 0, 0, 0, 255);
        SDL_RenderClear(direct.renderer);
        for (int k = 0; k < calls; ++k) {
            // About one turn in ten changes the clip, which then holds for later calls. It may lie
            // partly outside the canvas or be empty, and one time in three it is lifted.
            if (between(0, 9) == 0) {
                const bool clipped = between(0, 2) > 0;
                const SDL_Rect clip{between(-20, 200), between(-20, 150), between(0, 200), between(0, 150)};
                list.setClip(clipped ? &clip : nullptr);
                SDL_RenderSetClipRect(direct.renderer, clipped ? &clip : nullptr);
            }
            // Starts may lie up to 60 pixels off the left and top edges, so calls that are cut by
            // the canvas or miss it are covered too.
            const SDL_FRect at{static_cast<float>(between(-60, kWidth)),
                               static_cast<float>(between(-60, kHeight)), 0.0f, 0.0f};
            // Two colours in three are fully opaque, so that there is often something that can
            // hide earlier calls.
            const SDL_Color colour{byte(), byte(), byte(), between(0, 2) ? Uint8{255} : byte()};
            if (between(0, 5) == 0) {
                wash(list, listed, direct, at);
                continue;
            }
            switch (between(0, 5)) {
                case 0: {  // a fill, opaque or blended
                    const SDL_FRect where{at.x, at.y, static_cast<float>(between(1, 200)),
                                          static_cast<float>(between(1, 150))};
                    const SDL_BlendMode blend = between(0, 1) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
                    list.fill(where, colour, blend);
                    // Blend mode and colour are state of the renderer in SDL, while the list takes
                    // them with the call, so they are set again before each direct draw.
                    SDL_SetRenderDrawBlendMode(direct.renderer, blend);
                    SDL_SetRenderDrawColor(direct.renderer, colour.r, colour.g, colour.b, colour.a);
                    SDL_RenderFillRectF(direct.renderer, &where);
                    break;
                }
                case 1: {  // an outline
                    const SDL_FRect where{at.x, at.y, static_cast<float>(between(1, 100)),
                                          static_cast<float>(between(1, 80))};
                    list.outline(where, colour, SDL_BLENDMODE_BLEND);
                    SDL_SetRenderDrawBlendMode(direct.renderer, SDL_BLENDMODE_BLEND);
                    SDL_SetRenderDrawColor(direct.renderer, colour.r, colour.g, colour.b, colour.a);
                    SDL_RenderDrawRectF(direct.renderer, &where);
                    break;
                }
                case 2: {  // a turned and flipped copy
                    // Just the circle, the stripe and the opaque box are turned, and no mask goes
                    // with them.
                    const std::size_t p = static_cast<std::size_t>(between(0, 2));
                    int w = 0, h = 0;
                    SDL_QueryTexture(listed.pictures[p].texture, nullptr, nullptr, &w, &h);
                    const SDL_FRect where{at.x, at.y, static_cast<float>(w), static_cast<float>(h)};
                    const double angle = between(0, 3) * 30.0;
                    // The values 0 to 3 are no flip, horizontal, vertical and both.
                    const auto flip = static_cast<SDL_RendererFlip>(between(0, 3));
                    list.copyTurned(listed.pictures[p].texture, where, angle, flip, colour);
                    // The tint is state of the texture and would carry over from an earlier copy,
                    // so colour and alpha are both set again.
                    SDL_SetTextureColorMod(direct.pictures[p].texture, colour.r, colour.g, colour.b);
                    SDL_SetTextureAlphaMod(direct.pictures[p].texture, colour.a);
                    SDL_RenderCopyExF(direct.renderer, direct.pictures[p].texture, nullptr, &where, angle,
                                      nullptr, flip);
                    break;
                }
                default: {  // a copy, mostly untinted and at its own size, now and then a part or scaled
                    const std::size_t p =
                        static_cast<std::size_t>(between(0, static_cast<int>(listed.pictures.size()) - 1));
                    int w = 0, h = 0;
                    SDL_QueryTexture(listed.pictures[p].texture, nullptr, nullptr, &w, &h);
                    SDL_Rect source{0, 0, w, h};
                    // A part starts no further than the middle and is at most half as large, so it
                    // stays inside the picture: for the 33 wide circle it starts at 16 at the
                    // latest and ends at 32 at most.
                    const bool part = between(0, 3) == 0;
                    if (part)
                        source = {between(0, w / 2), between(0, h / 2), between(1, w / 2), between(1, h / 2)};
                    // At 1.5 the mask's pixels no longer match the screen's one to one, so the
                    // list must not take them as if they did.
                    const float scale = between(0, 5) == 0 ? 1.5f : 1.0f;
                    const SDL_FRect where{at.x, at.y, static_cast<float>(source.w) * scale,
                                          static_cast<float>(source.h) * scale};
                    const SDL_Color tint = between(0, 3) == 0 ? colour : SDL_Color{255, 255, 255, 255};
                    list.copy(listed.pictures[p].texture, part ? &source : nullptr, where, tint,
                              &listed.pictures[p].mask);
                    SDL_SetTextureColorMod(direct.pictures[p].texture, tint.r, tint.g, tint.b);
                    SDL_SetTextureAlphaMod(direct.pictures[p].texture, tint.a);
                    SDL_RenderCopyF(direct.renderer, direct.pictures[p].texture, part ? &source : nullptr,
                                    &where);
                    break;
                }
            }
        }
        list.finish(listed.renderer, stats);
        // SDL may hold draw calls back in a batch; the surfaces can be compared only after both
        // renderers are flushed.
        SDL_RenderFlush(listed.renderer);
        SDL_RenderFlush(direct.renderer);
    }

    // An opaque fill (now and then none) with one or two one-colour copies
    // on it, mostly wholly inside it, now and then sticking out.
    void wash(DrawList& list, Canvas& listed, Canvas& direct, SDL_FRect at) {
        const SDL_FRect fill{at.x, at.y, static_cast<float>(between(20, 200)), static_cast<float>(between(20, 150))};
        // One time in four there is no fill, so the copies land on whatever was drawn before.
        if (between(0, 3) > 0) {
            const SDL_Color colour{byte(), byte(), byte(), 255};
            list.fill(fill, colour, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawBlendMode(direct.renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(direct.renderer, colour.r, colour.g, colour.b, colour.a);
            SDL_RenderFillRectF(direct.renderer, &fill);
        }
        // With two copies the second may lie on the first, whose blended colour is then what it
        // has to be mixed with.
        for (int n = between(1, 2); n > 0; --n) {
            const std::size_t p = static_cast<std::size_t>(between(0, static_cast<int>(listed.solids.size()) - 1));
            int w = 0, h = 0;
            SDL_QueryTexture(listed.solids[p].texture, nullptr, nullptr, &w, &h);
            // The offset runs from -2 to the room that is left: a solid 41 wide on a fill of 100
            // gets -2 to 59, and the negative ones stick out. If the solid is the larger, max
            // keeps the upper end at 0, so the range stays valid.
            const SDL_FRect where{fill.x + static_cast<float>(between(-2, std::max(0, static_cast<int>(fill.w) - w))),
                                  fill.y + static_cast<float>(between(-2, std::max(0, static_cast<int>(fill.h) - h))),
                                  static_cast<float>(w), static_cast<float>(h)};
            const Uint8 alpha = between(0, 4) == 0 ? Uint8{128} : byte();
            const SDL_Color colour = listed.solids[p].colour;
            list.copySolid(listed.solids[p].texture, where, {colour.r, colour.g, colour.b, alpha});
            // The texture already has its colour, so the direct copy is tinted white and just the
            // alpha varies.
            SDL_SetTextureColorMod(direct.solids[p].texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(direct.solids[p].texture, alpha);
            SDL_RenderCopyF(direct.renderer, direct.solids[p].texture, nullptr, &where);
        }
    }

    std::mt19937 random;
    DrawStats stats;
};

TEST(DrawListTest, LeavingOutWhatDoesNotShowKeepsEveryPixelOfRandomFrames) {
    long long dropped = 0;
    long long pieces = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        Canvas listed;
        Canvas direct;
        ASSERT_NE(listed.renderer, nullptr) << SDL_GetError();
        addPictures(listed);
        addPictures(direct);
        DrawList list;
        RandomFrame frame(seed);
        frame.draw(list, listed, direct, 120);
        EXPECT_TRUE(listed.samePixels(direct));
        // Added up over all seeds, since one frame may happen to leave out very little.
        dropped += frame.stats.callsDropped;
        pieces += frame.stats.calls;
    }
    // The frames must have made the list work: calls left out and calls cut into pieces.
    EXPECT_GT(dropped, 400);
    EXPECT_GT(pieces, 40 * 120 - dropped);
}

// Gives the raw value in the surface's own format, so it is to be compared with SDL_MapRGBA for
// that same format or with another Canvas.
Uint32 pixelAt(const Canvas& canvas, int x, int y) {
    const auto* line = static_cast<const Uint8*>(canvas.surface->pixels) + y * canvas.surface->pitch;
    return reinterpret_cast<const Uint32*>(line)[x];
}

TEST(DrawListTest, APictureHidesWhatLiesUnderItsOpaquePixelsUnlessItIsDrawnFainter) {
    // The same scene with an opaque and with a fainter circle: at alpha 200 the fill below would
    // show through, so nothing may be left out.
    const struct {
        Uint8 alpha;
        int dropped;
    } cases[] = {{255, 1}, {200, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alpha));
        Canvas canvas;
        ASSERT_NE(canvas.renderer, nullptr) << SDL_GetError();
        addPictures(canvas);
        const Picture& circle = canvas.pictures[0];
        DrawList list;
        list.begin(kWidth, kHeight);
        list.clear({0, 0, 0, 255});
        // Under the circle's middle, under its clear corner, then the circle.
        list.fill({110.0f, 110.0f, 10.0f, 10.0f}, {255, 0, 0, 255}, SDL_BLENDMODE_NONE);
        // Even the pixel nearest the middle, (102, 102), is clear in the circle: 14 * 14 twice is
        // 392, above 256. This fill must therefore stay in both cases.
        list.fill({100.0f, 100.0f, 3.0f, 3.0f}, {0, 255, 0, 255}, SDL_BLENDMODE_NONE);
        list.copy(circle.texture, nullptr, {100.0f, 100.0f, 33.0f, 33.0f}, {255, 255, 255, c.alpha},
                  &circle.mask);
        DrawStats stats;
        list.finish(canvas.renderer, stats);
        SDL_RenderFlush(canvas.renderer);
        // The red fill covers 110 to 119 both ways. Its farthest pixel from the circle's middle at
        // (116, 116) gives 36 + 36 = 72, well within 256, so an opaque circle hides all of it.
        EXPECT_EQ(stats.callsDropped, c.dropped);
        EXPECT_EQ(pixelAt(canvas, 101, 101), SDL_MapRGBA(canvas.surface->format, 0, 255, 0, 255))
            << "the corner fill shows through the clear corner";
        if (c.alpha == 255) {
            // Screen pixel (115, 115) is (15, 15) in the picture, whose colour addPicture made
            // from x * 7, y * 5 and x + y.
            EXPECT_EQ(pixelAt(canvas, 115, 115),
                      SDL_MapRGBA(canvas.surface->format, 15 * 7, 15 * 5, 30, 255));
            // A full clear and the circle's whole box would come to 76800 + 1089 pixels before the
            // corner fill is counted, so a smaller sum means that part of the clear was skipped.
            EXPECT_LT(stats.pixels, static_cast<long long>(kWidth) * kHeight + 33 * 33)
                << "the clear leaves out a band under the circle";
        }
    }
}

// A see-through one-colour copy over the top half of an opaque fill, with
// what may lie between them: made as an opaque fill, it hides that half, and
// the frame draws as many pixels as the fill alone (both halves are whole
// bands of the list's pieces).
TEST(DrawListTest, AOneColourCopyOnAnOpaqueFillBecomesAnOpaqueFillOfTheBlendedColour) {
    enum class Between { Nothing, BlendedFillInside, OpaqueFillInside, BlendedFillBeside };
    const struct {
        const char* name;
        Between between;
        bool overFill;  // false: over a blended fill
        // Whether the copy is expected to become an opaque fill and so hide what it covers.
        bool flattened;
        bool scaled = false;  // the copy of a texture of another size
    } cases[] = {
        {"on the fill", Between::Nothing, true, true},
        {"drawn scaled", Between::Nothing, true, false, true},
        {"something see-through between", Between::BlendedFillInside, true, false},
        {"an opaque fill between, holding it", Between::OpaqueFillInside, true, true},
        {"something between elsewhere", Between::BlendedFillBeside, true, true},
        {"on a see-through fill", Between::Nothing, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Draws the scene with or without the copy, so the difference between the two pixel counts
        // is what the copy costs.
        const auto frame = [&](Canvas& canvas, bool withCopy, DrawStats& stats) {
            DrawList list;
            list.begin(kWidth, kHeight);
            list.clear({0, 0, 0, 255});
            // For the see-through case the fill keeps its alpha of 255 and differs in its blend
            // mode alone; that is enough for the copy not to be flattened.
            const SDL_BlendMode blend = c.overFill ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
            list.fill({100.0f, 96.0f, 120.0f, 128.0f}, {200, 30, 60, 255}, blend);
            // Lies between the fill and the copy, so part of the copy has a different colour below
            // it and no single blended colour would do.
            if (c.between == Between::BlendedFillInside)
                list.fill({150.0f, 120.0f, 4.0f, 4.0f}, {0, 0, 255, 100}, SDL_BLENDMODE_BLEND);
            // Covers exactly the copy's area, so it takes the first fill's place as the colour to
            // blend with.
            if (c.between == Between::OpaqueFillInside)
                list.fill({100.0f, 96.0f, 120.0f, 64.0f}, {10, 200, 60, 255}, SDL_BLENDMODE_NONE);
            // Ends at 60 both ways and never meets the copy, so it must not keep the copy from
            // being flattened.
            if (c.between == Between::BlendedFillBeside)
                list.fill({20.0f, 20.0f, 40.0f, 40.0f}, {0, 0, 255, 100}, SDL_BLENDMODE_BLEND);
            // Number 3 is the 120 x 64 solid added by the test and fits the target exactly. Number
            // 1 is 120 x 75 and has to be squeezed.
            const Canvas::Solid& solid = canvas.solids[c.scaled ? 1 : 3];
            if (withCopy) list.copySolid(solid.texture, {100.0f, 96.0f, 120.0f, 64.0f}, {250, 240, 10, 90});
            list.finish(canvas.renderer, stats);
            SDL_RenderFlush(canvas.renderer);
        };
        Canvas with;
        Canvas without;
        ASSERT_NE(with.renderer, nullptr) << SDL_GetError();
        addPictures(with);
        addPictures(without);
        // Both canvases need the extra solid, as the lambda looks it up even when it makes no
        // copy.
        with.addSolid(120, 64, {250, 240, 10, 255});
        without.addSolid(120, 64, {250, 240, 10, 255});
        DrawStats withStats;
        DrawStats withoutStats;
        frame(with, true, withStats);
        frame(without, false, withoutStats);
        if (c.flattened) {
            // The copy adds 120 * 64 pixels but, once opaque, hides as many of the fill below, so
            // the sums are equal.
            EXPECT_EQ(withStats.pixels, withoutStats.pixels);
        } else {
            EXPECT_EQ(withStats.pixels, withoutStats.pixels + 120 * 64);
        }
        // The copy's colour as the renderer blends it on the fill.
        const Uint32 made = pixelAt(with, 150, 150);
        // The same layers, drawn without a list, give the colour to compare with.
        Canvas direct;
        addPictures(direct);
        direct.addSolid(120, 64, {250, 240, 10, 255});
        const std::size_t solid = c.scaled ? 1 : 3;
        SDL_SetRenderDrawColor(direct.renderer, 0, 0, 0, 255);
        SDL_RenderClear(direct.renderer);
        SDL_SetRenderDrawBlendMode(direct.renderer, c.overFill ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(direct.renderer, 200, 30, 60, 255);
        const SDL_FRect fill{100.0f, 96.0f, 120.0f, 128.0f};
        SDL_RenderFillRectF(direct.renderer, &fill);
        if (c.between == Between::OpaqueFillInside) {
            SDL_SetRenderDrawBlendMode(direct.renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(direct.renderer, 10, 200, 60, 255);
            const SDL_FRect top{100.0f, 96.0f, 120.0f, 64.0f};
            SDL_RenderFillRectF(direct.renderer, &top);
        }
        // The texture is new and its colour tint still white, so the alpha is all there is to set.
        SDL_SetTextureAlphaMod(direct.solids[solid].texture, 90);
        const SDL_FRect copy{100.0f, 96.0f, 120.0f, 64.0f};
        SDL_RenderCopyF(direct.renderer, direct.solids[solid].texture, nullptr, &copy);
        SDL_RenderFlush(direct.renderer);
        // The colours must be equal, not just close: red on the first fill is (250 * 90 + 200 *
        // 165) / 255, about 217.6, so the list has to round it as the renderer does.
        EXPECT_EQ(made, pixelAt(direct, 150, 150));
    }
}

}  // namespace
}  // namespace engine
