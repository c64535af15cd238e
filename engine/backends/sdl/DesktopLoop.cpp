/*
 * Runs the game in an SDL window: runDesktop() makes sure of a display, a font, a window and a
 * renderer in turn, then repeats events, one game.frame() and a wait. Drawing is not in the loop
 * itself: WindowOutput, set as the game's frame observer, draws, updates the sound, takes the
 * screenshot and presents. The loop then reads from it whether the screenshot is done and ends
 * with its result. A start-up failure closes what was opened before it and returns its own exit
 * code.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Log.h"
#include "engine/StartupMessage.h"
#include "engine/backends/sdl/Desktop.h"
#include "engine/backends/sdl/FontPaths.h"
#include "engine/backends/sdl/InputRouter.h"
#include "engine/backends/sdl/Letterbox.h"
#include "engine/backends/sdl/SceneDrawer.h"
#include "engine/backends/sdl/SoundPlayer.h"
#include "engine/data/DataPaths.h"
#include "engine/data/Device.h"
#include "engine/scene/Game.h"

namespace engine {

namespace {

// A dragged or stalled window must not move the game on by seconds at once.
constexpr float kLongestFrame = 0.1f;

// Must run after drawing and before SDL_RenderPresent(), as the back buffer's contents are not
// defined once presented. The size is the renderer's output in pixels, which on a high-density
// screen is more than the window's size in points.
bool writeScreenshot(SDL_Renderer* renderer, const std::string& path) {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) return false;
    // The && keeps a PNG from being written out of pixels that could not be read.
    bool written = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0 &&
                   IMG_SavePNG(shot, path.c_str()) == 0;
    if (!written) {
        reportStartup({"the screenshot cannot be written", path,
                       "check that its folder exists and is writable", SDL_GetError()});
    }
    SDL_FreeSurface(shot);
    return written;
}

// Draws and plays after every frame of the game, and takes the screenshot.
class WindowOutput : public FrameObserver {
public:
    WindowOutput(SDL_Window* window, SDL_Renderer* renderer, SceneDrawer& drawer, SoundPlayer& sound,
                 const DesktopOptions& options)
        : window_(window), renderer_(renderer), drawer_(drawer), sound_(sound), options_(options) {}

    void frameDone(Game& game) override {
        int w = 0;
        int h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        drawer_.draw(game, fitCanvas(w, h));
        sound_.update(game);
        // Tried once only: shot_taken_ is set whether or not the file was written, and
        // runDesktop() stops on it. The time compared is the game's own, not the wall clock.
        if (!options_.screenshotPath.empty() && !shot_taken_ && game.time() >= options_.screenshotAfterSeconds) {
            shot_ok_ = writeScreenshot(renderer_, options_.screenshotPath);
            shot_taken_ = true;
        }
        SDL_RenderPresent(renderer_);
        (void)window_;
    }
    bool screenshotTaken() const { return shot_taken_; }
    bool screenshotWritten() const { return shot_ok_; }

private:
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SceneDrawer& drawer_;
    SoundPlayer& sound_;
    // Like the drawer and the sound player, held by reference, so all three must outlive this
    // object; runDesktop() declares it after them.
    const DesktopOptions& options_;
    bool shot_taken_ = false;
    bool shot_ok_ = false;
};

void noDisplay(const std::string& why) {
    reportStartup({"no display to open a window on", "",
                   "on a machine without one run: xvfb-run -a scripts/play", why});
}

void reportNoSound(const std::string& why) {
    const std::string logFile = Log::filePath().string();
    reportStartup({"no sound device could be opened, so the game runs silent", "",
                   logFile.empty() ? std::string() : "details are in " + logFile, why});
}

// The caller keeps `applied` from frame to frame, so SDL is called only when the wish changes.
void applyScreenSleep(ScreenSleep& applied) {
    const ScreenSleep wanted = Device::instance().screenSleep();
    if (wanted == applied) return;
    applied = wanted;
    if (wanted == ScreenSleep::NeverSleep) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

void toggleFullscreen(SDL_Window* window) {
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the bit of plain full screen, so either mode counts
    // as full and leads back to a window.
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace

int runDesktop(Game& game, const DesktopOptions& options) {
    // SDL falls back to drawing nowhere when it finds no display; only a
    // driver asked for by name may be one of those.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // A variable set to nothing counts as not set, here and in unset().
    const bool driverAsked = asked && *asked;
    const auto unset = [](const char* name) { return !std::getenv(name) || !*std::getenv(name); };
    if (!driverAsked && unset("DISPLAY") && unset("WAYLAND_DISPLAY")) {
        noDisplay("neither DISPLAY nor WAYLAND_DISPLAY is set");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        noDisplay(SDL_GetError());
        return 2;
    }
    // SDL gives null when no driver is running, and a std::string must not be built from null.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!driverAsked && (driver == "offscreen" || driver == "dummy")) {
        SDL_Quit();
        noDisplay("no window system answered");
        return 2;
    }
    // Looked for before the window opens, so a missing font ends the start with only SDL itself to
    // shut down.
    const auto font = firstLoadableFont(japaneseFontPaths());
    if (!font) {
        reportStartup(missingFontMessage());
        SDL_Quit();
        return 1;
    }
    // SDL reads this hint when a texture is created, so it has to be set before the drawer makes
    // any; 1 asks for linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.windowWidth, options.windowHeight, flags);
    if (!window) {
        noDisplay(SDL_GetError());
        SDL_Quit();
        return 2;
    }
    SDL_SetWindowMinimumSize(window, 180, 320);
    // Text input opens only while an input field has the focus.
    SDL_StopTextInput();
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // The software renderer needs no graphics driver, so the game can still be drawn where
    // acceleration is not to be had.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        reportStartup({"the window cannot be drawn into", "",
                       "update the graphics driver, or try SDL_RENDER_DRIVER=software", SDL_GetError()});
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    const std::string assets = options.assetsDirectory.empty() ? assetsDirectory().string() : options.assetsDirectory;
    int status = 0;
    {
        // This block ends before SDL_DestroyRenderer(), so the drawer is destroyed while the
        // renderer it was given still exists.
        SceneDrawer drawer(renderer, assets, *font);
        SoundPlayer sound(assets);
        if (!sound.open()) reportNoSound(sound.failure());
        InputRouter input;
        WindowOutput output(window, renderer, drawer, sound, options);
        game.setFrameObserver(&output);
        ScreenSleep screenSleep = ScreenSleep::SystemSetting;
        const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
        // Taken right before the loop, so the time spent on loading does not count into the first
        // frame.
        Uint64 last = SDL_GetPerformanceCounter();
        bool running = true;
        while (running) {
            const Uint64 frameStart = SDL_GetPerformanceCounter();
            int windowWidth = 0;
            int windowHeight = 0;
            SDL_GetWindowSize(window, &windowWidth, &windowHeight);
            // Pointer positions come in window points, which differ from drawn pixels on a high-density screen.
            const Letterbox pointerBox = fitCanvas(windowWidth, windowHeight);
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                if (event.type == SDL_QUIT) running = false;
                else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11) toggleFullscreen(window);
                else input.handle(event, game, pointerBox, windowWidth, windowHeight);
            }
            // Leaves before the game is moved on, so no frame runs after the player has closed the
            // window.
            if (!running) break;
            input.syncTextInput(game);
            applyScreenSleep(screenSleep);
            const Uint64 now = SDL_GetPerformanceCounter();
            const float elapsed = static_cast<float>(static_cast<double>(now - last) / ticksPerSecond);
            last = now;
            // `last` has moved on by the real time, so what the clamp cuts off is lost and not
            // caught up: after a stall of 2 s the game advances 0.1 s.
            game.frame(std::clamp(elapsed, 0.0f, kLongestFrame));
            if (output.screenshotTaken()) {
                status = output.screenshotWritten() ? 0 : 1;
                break;
            }
            // Hold the target frame rate even where vsync is off or faster.
            const int fps = game.targetFrameRate() > 0 ? game.targetFrameRate() : 60;
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / ticksPerSecond;
            // At 60 frames a second a round has 16.7 ms; when 5 ms are spent, 11.7 remain and
            // SDL_Delay() gets 11. Where presenting waited for vsync, that time is already in
            // `spent` and little or nothing is left.
            const double wait = 1.0 / fps - spent;
            if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
        // The observer dies with this block, so the game has to let go of it first.
        game.setFrameObserver(nullptr);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}

}  // namespace engine
