#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/backends/sdl/DrawRecord.h"
#include "engine/backends/sdl/DrawStats.h"
#include "engine/scene/Math.h"

namespace engine {

class Game;

struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
};

// The desktop drawing without a window: the game is drawn with the software
// renderer into a picture of `width` x `height` window pixels, letterboxed
// exactly as in the window, and window input goes through the same
// translation. For tests, benchmarks and screenshots; needs no display.
class OffscreenView {
public:
    OffscreenView(int width, int height, std::string assetsDirectory = {});
    ~OffscreenView();
    OffscreenView(const OffscreenView&) = delete;
    OffscreenView& operator=(const OffscreenView&) = delete;

    // False when the picture or renderer could not be made; error() says why.
    bool ready() const;
    // Empty when all is well; names a missing font too (texts are then not drawn).
    const std::string& error() const;

    void draw(const Game& game);
    Rgba pixel(int x, int y) const;  // outside the picture: all zero
    int width() const;
    int height() const;
    // A canvas position (y up) as window pixels (y down).
    Vec2 canvasToWindow(Vec2 canvas) const;

    // Window mouse input at window pixels, as the window would deliver it.
    void mouseButton(Game& game, int x, int y, bool down);
    void mouseMove(Game& game, int x, int y);
    // Keyboard input as the window would deliver it: typed text (in the
    // platform's small pieces) and the editing keys.
    enum class Key { Backspace, Return };
    void typeText(Game& game, const std::string& text);
    void pressKey(Game& game, Key key);

    bool savePng(const std::string& path, std::string* error = nullptr) const;
    // Lines of text rendered to textures since the view was made.
    std::uint64_t textRenders() const;
    // What the last draw held.
    DrawStats lastDrawStats() const;
    // Keeps every drawn text and picture of each later draw in lastDrawRecord().
    void setRecording(bool on);
    const DrawRecord& lastDrawRecord() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
