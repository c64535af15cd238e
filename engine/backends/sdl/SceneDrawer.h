#pragma once

#include <string>
#include <vector>

#include <SDL.h>

#include "engine/backends/sdl/DrawList.h"
#include "engine/backends/sdl/DrawRecord.h"
#include "engine/backends/sdl/DrawStats.h"
#include "engine/backends/sdl/Letterbox.h"
#include "engine/backends/sdl/SpriteCache.h"
#include "engine/backends/sdl/TextCache.h"
#include "engine/scene/Math.h"

namespace engine {

class Camera;
class Game;
class GameObject;
class Image;
class InputField;
class Text;

// Draws one frame of a game's scene model with an SDL renderer: the main
// camera's background and world sprites and texts, then the UI canvases
// scene by scene (kept objects, the current scene, overlays in load order),
// each depth first in child order. The calls go through a DrawList, which
// leaves out what would not show. Owned by the window or offscreen view.
class SceneDrawer {
public:
    SceneDrawer(SDL_Renderer* renderer, const std::string& assetsDirectory, const std::string& fontPath);

    // Clears the whole output (bars black) and draws the game into the
    // letterboxed canvas.
    void draw(const Game& game, const Letterbox& box);

    TextCache& text() { return text_; }
    const DrawStats& lastFrame() const { return stats_; }
    // Keeps the texts and pictures of every frame drawn from now on (for checks).
    void setRecording(bool on) { recording_ = on; }
    const DrawRecord& lastRecord() const { return record_; }

private:
    struct Tint {
        float rgb = 1.0f;
        float towardWhite = 0.0f;
        float alpha = 1.0f;
    };

    // A placeholder drawn this frame, labelled at the end where no text is.
    struct Label {
        SDL_FRect area;
        Sprite sprite;
        bool backdrop;
        std::size_t order;      // of the drawn pieces, for what was drawn over it
        std::size_t textOrder;  // of the texts, likewise
    };

    void drawWorld(const Game& game, const Camera* camera);
    // Whether a picture drawn at `where` (turned: by any angle) misses the canvas by a margin.
    bool outsideCanvas(const SDL_FRect& where, bool turned) const;
    // `isRow`: a row of a scroll view's content, skipped when wholly outside
    // its clip; `holdsRows`: the children are such rows.
    void drawUi(const GameObject& object, const Game& game, bool isRow = false, bool holdsRows = false);
    void drawImage(const Image& image, const SDL_FRect& where, const Tint& tint);
    void drawPicture(const SpriteCache::Picture& picture, const Sprite& sprite, const SDL_FRect& where, bool backdrop);
    void noteDrawn(const SDL_FRect& where);
    void keepLabelOff(const SDL_FRect& where);
    void notePicture(const SDL_FRect& where, float rim, float alpha, const GameObject& object);
    Rect currentClip() const;
    void drawLabels();
    bool backdrop(float width, float height) const;
    void fillRect(const SDL_FRect& where, const Color& color);
    void drawPlate(const SDL_FRect& where, const Tint& tint);
    void drawText(const Text& text, const SDL_FRect& where);
    void drawInputField(const InputField& field, const SDL_FRect& where, bool hasBackground, const Game& game);
    void drawAdverts(const Game& game);
    void drawLine(const std::string& line, int pixelSize, float x, float y, const Color& color, bool counts = true);
    void pushClip(const SDL_FRect& where);
    void popClip();
    void applyClip();

    SDL_Renderer* renderer_;
    TextCache text_;
    SpriteCache sprites_;
    Letterbox box_;
    DrawList list_;
    std::vector<SDL_Rect> clips_;
    DrawStats stats_;
    std::vector<Rect> texts_;  // every line, text box and input field drawn this frame
    std::vector<Rect> drawn_;  // pictures and fills, in order
    std::vector<Label> labels_;
    bool recording_ = false;
    DrawRecord record_;
};

}  // namespace engine
