#pragma once

#include <string>
#include <vector>

#include <SDL.h>

#include "engine/backends/sdl/DrawStats.h"
#include "engine/backends/sdl/Letterbox.h"
#include "engine/backends/sdl/SpriteCache.h"
#include "engine/backends/sdl/TextCache.h"
#include "engine/scene/Math.h"

namespace engine {

class Game;
class GameObject;
class Image;
class InputField;
class Text;

// Draws one frame of a game's scene model with an SDL renderer: the main
// camera's background and world sprites and texts, then the UI canvases
// scene by scene (kept objects, the current scene, overlays in load order),
// each depth first in child order. Owned by the window or offscreen view.
class SceneDrawer {
public:
    SceneDrawer(SDL_Renderer* renderer, const std::string& assetsDirectory, const std::string& fontPath);

    // Clears the whole output (bars black) and draws the game into the
    // letterboxed canvas.
    void draw(const Game& game, const Letterbox& box);

    TextCache& text() { return text_; }
    const DrawStats& lastFrame() const { return stats_; }

private:
    struct Tint {
        float rgb = 1.0f;
        float towardWhite = 0.0f;
        float alpha = 1.0f;
    };

    void drawWorld(const Game& game);
    void drawUi(const GameObject& object, const Game& game);
    void drawImage(const Image& image, const SDL_FRect& where, const Tint& tint);
    void fillRect(const SDL_FRect& where, const Color& color);
    void drawPlate(const SDL_FRect& where, const Tint& tint);
    void drawText(const Text& text, const SDL_FRect& where);
    void drawInputField(const InputField& field, const SDL_FRect& where, bool hasBackground, const Game& game);
    void drawAdverts(const Game& game);
    void drawLine(const std::string& line, int pixelSize, float x, float y, const Color& color);
    void pushClip(const SDL_FRect& where);
    void popClip();
    void applyClip();

    SDL_Renderer* renderer_;
    TextCache text_;
    SpriteCache sprites_;
    Letterbox box_;
    std::vector<SDL_Rect> clips_;
    DrawStats stats_;
};

}  // namespace engine
