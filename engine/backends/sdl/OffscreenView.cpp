/*
 * Draws a Game into an SDL surface in memory and feeds made-up SDL events to an InputRouter of its
 * own. The constructor builds the chain of surface, software renderer and SceneDrawer, and stops
 * at the first step that fails; the drawer's presence is what ready() reports. Drawing and input
 * share one Letterbox, fixed at construction, so a position from canvasToWindow() can be clicked
 * and reaches the same canvas point.
 */
#include "engine/backends/sdl/OffscreenView.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/backends/sdl/FontPaths.h"
#include "engine/backends/sdl/InputRouter.h"
#include "engine/backends/sdl/Letterbox.h"
#include "engine/backends/sdl/SceneDrawer.h"
#include "engine/data/DataPaths.h"

namespace engine {

struct OffscreenView::Impl {
    int width = 0;
    int height = 0;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SceneDrawer> drawer;
    InputRouter input;
    Letterbox box;
    std::string error;

    // The order matters: the drawer was built on the renderer, and the renderer draws into the
    // surface. Left to itself, the drawer member would be destroyed only after this body, when the
    // renderer was already gone.
    ~Impl() {
        drawer.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

OffscreenView::OffscreenView(int width, int height, std::string assetsDirectory) : impl_(std::make_unique<Impl>()) {
    impl_->width = width;
    impl_->height = height;
    impl_->box = fitCanvas(width, height);
    if (width <= 0 || height <= 0) {
        impl_->error = "the picture needs a positive size";
        return;
    }
    impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (impl_->surface) impl_->renderer = SDL_CreateSoftwareRenderer(impl_->surface);
    // Covers both failures, since the renderer stays null when the surface could not be made.
    if (!impl_->renderer) {
        impl_->error = std::string("no software renderer: ") + SDL_GetError();
        return;
    }
    const auto font = firstLoadableFont(japaneseFontPaths());
    // A missing font does not stop the setup: the drawer is still made, so ready() is true while
    // error() holds the message.
    if (!font) impl_->error = formatStartupMessage(missingFontMessage());
    // The parameter hides the function of the same name, hence the qualified call.
    if (assetsDirectory.empty()) assetsDirectory = engine::assetsDirectory().string();
    impl_->drawer = std::make_unique<SceneDrawer>(impl_->renderer, assetsDirectory, font.value_or(""));
}

// Defaulted here rather than in the header because unique_ptr needs the complete Impl to delete
// it.
OffscreenView::~OffscreenView() = default;

bool OffscreenView::ready() const { return impl_->drawer != nullptr; }
const std::string& OffscreenView::error() const { return impl_->error; }
int OffscreenView::width() const { return impl_->width; }
int OffscreenView::height() const { return impl_->height; }

void OffscreenView::draw(const Game& game) {
    if (!impl_->drawer) return;
    impl_->drawer->draw(game, impl_->box);
    // SDL may hold drawing commands back in a batch; without the flush, pixel() and savePng()
    // could read the surface before they are carried out.
    SDL_RenderFlush(impl_->renderer);
}

Rgba OffscreenView::pixel(int x, int y) const {
    const SDL_Surface* s = impl_->surface;
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return {};
    // The pitch counts bytes and may exceed width * 4, so the row is found in bytes before it is
    // read as 32-bit pixels.
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    const std::uint32_t value = reinterpret_cast<const std::uint32_t*>(row)[x];
    Rgba out;
    // Unpacks by the surface's own format: 0xFF204060 in ARGB8888 gives r 32, g 64, b 96, a 255.
    SDL_GetRGBA(value, s->format, &out.r, &out.g, &out.b, &out.a);
    return out;
}

Vec2 OffscreenView::canvasToWindow(Vec2 canvas) const { return impl_->box.canvasToWindow(canvas); }

void OffscreenView::mouseButton(Game& game, int x, int y, bool down) {
    // Zeroing leaves `which` at 0, which is not SDL_TOUCH_MOUSEID, so the router does not drop the
    // event as a copy of a touch.
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    impl_->input.handle(event, game, impl_->box, impl_->width, impl_->height);
}

void OffscreenView::mouseMove(Game& game, int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    impl_->input.handle(event, game, impl_->box, impl_->width, impl_->height);
}

void OffscreenView::typeText(Game& game, const std::string& text) {
    // SDL hands typed text over in pieces of at most 31 bytes, never splitting a character.
    std::size_t start = 0;
    while (start < text.size()) {
        // One byte of the event's buffer is kept for the closing zero. Twelve characters of three
        // bytes each make 36 bytes: the first cut falls at 31, inside a character, and moves back
        // to 30, leaving 6 for the next piece.
        std::size_t end = std::min(text.size(), start + SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
        while (end > start && end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        // copy() writes no terminator; the zeroed event supplies it.
        text.copy(event.text.text, end - start, start);
        impl_->input.handle(event, game, impl_->box, impl_->width, impl_->height);
        start = end;
    }
}

void OffscreenView::pressKey(Game& game, Key key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    // Only the key press is sent, without modifiers; the router does not act on key releases.
    event.key.keysym.sym = key == Key::Backspace ? SDLK_BACKSPACE : SDLK_RETURN;
    impl_->input.handle(event, game, impl_->box, impl_->width, impl_->height);
}

bool OffscreenView::savePng(const std::string& path, std::string* error) const {
    // IMG_SavePNG returns 0 on success, and is not called when there is no surface.
    if (!impl_->surface || IMG_SavePNG(impl_->surface, path.c_str()) != 0) {
        if (error) *error = std::string("cannot write ") + path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

std::uint64_t OffscreenView::textRenders() const { return impl_->drawer ? impl_->drawer->text().renders() : 0; }

DrawStats OffscreenView::lastDrawStats() const { return impl_->drawer ? impl_->drawer->lastFrame() : DrawStats{}; }

void OffscreenView::setRecording(bool on) {
    if (impl_->drawer) impl_->drawer->setRecording(on);
}

const DrawRecord& OffscreenView::lastDrawRecord() const {
    // Gives the returned reference something lasting to point to when there is no drawer.
    static const DrawRecord none;
    return impl_->drawer ? impl_->drawer->lastRecord() : none;
}

}  // namespace engine
