#pragma once

#include <SDL.h>

#include "engine/backends/sdl/Letterbox.h"

namespace engine {

class Game;
class InputField;

// Turns window events into the game's input: the mouse and the first finger
// down become the primary pointer (window pixels through the letterbox to
// canvas pixels, y up); typed text, Ctrl+V paste, Backspace and Return go to
// the focused input field. Advert placeholders take the presses that land on them.
class InputRouter {
public:
    // True when the event was game input.
    bool handle(const SDL_Event& event, Game& game, const Letterbox& box, int windowWidth, int windowHeight);
    // Opens or closes the platform's text input as the focus comes and goes.
    void syncTextInput(Game& game);

    // Pixels scrolled per wheel notch.
    static constexpr float kWheelStep = 40.0f;

private:
    void pointer(Game& game, const Letterbox& box, int kind, float windowX, float windowY);
    // Whether an advert placeholder takes this pointer event from the game.
    bool advertTakes(Game& game, int kind, Vec2 position);

    bool finger_down_ = false;
    SDL_FingerID finger_ = 0;
    bool text_input_on_ = false;
    bool swallowing_ = false;     // a press that began on an advert
    bool close_pressed_ = false;  // ... on the full-screen advert's close control
};

// The input field that takes typed text now, or null.
InputField* editingField(Game& game);

}  // namespace engine
