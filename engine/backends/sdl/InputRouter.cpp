/*
 * Sorts each SDL event into one of two streams: pointer events, which pass through pointer() and
 * are offered to the adverts before being queued on the Game, and keyboard events, which edit the
 * field that editingField() returns. The router remembers which finger is the pointer and whether
 * the current press belongs to an advert, so events must arrive in the order they happened.
 * syncTextInput() is separate from handle() and follows whatever focus the events and the game
 * have left behind.
 */
#include "engine/backends/sdl/InputRouter.h"

#include <string>

#include "engine/backends/sdl/AdPlaceholders.h"
#include "engine/scene/Game.h"
#include "engine/scene/Widgets.h"

namespace engine {

namespace {

constexpr int kDown = 0;
constexpr int kUp = 1;
constexpr int kMove = 2;

// Drops the focus first, then calls handlers from copies of the list and the text, so a handler
// that changes the field or its handlers does not disturb this loop. Every handler gets the same
// text, even if an earlier one edits the field.
void endEditing(InputField& field) {
    field.focused = false;
    const auto handlers = field.onEndEdit;
    const std::string text = field.text;
    for (const auto& handler : handlers) handler(text);
}

}  // namespace

// The game's focused input alone is not enough: a field whose own flag is cleared, or which is
// inactive or disabled, gives null, so typing stops without the game having to forget it.
InputField* editingField(Game& game) {
    InputField* field = game.focusedInput();
    return field && field->focused && field->isActiveAndEnabled() ? field : nullptr;
}

bool InputRouter::advertTakes(Game& game, int kind, Vec2 position) {
    // An open full-screen advert takes every press; its close control shuts it.
    if (fullScreenAdvertOpen(game)) {
        // The close control works like a button: the press and the release must both land on it.
        // Sliding off before letting go leaves the advert open.
        if (kind == kDown) close_pressed_ = adCloseRect().contains(position);
        if (kind == kUp && close_pressed_ && adCloseRect().contains(position)) {
            close_pressed_ = false;
            if (LocalAdService* service = localAdService(game)) service->closeFullScreen();
        }
        // A press sets this, moves keep it and a release clears it. If the advert goes away in
        // mid-press, the code below still holds back the rest of that press.
        swallowing_ = kind == kDown || (swallowing_ && kind != kUp);
        return true;
    }
    // With no full-screen advert open, an earlier press on a close control no longer counts, so
    // its release cannot close an advert that opens later.
    close_pressed_ = false;
    // Only a press can start the swallowing. A move over a banner with nothing held, or a drag
    // that began elsewhere, still reaches the game.
    if (kind == kDown) {
        for (const AdView& advert : shownAdverts(game)) {
            if (advert.kind == AdKind::Banner && adBannerRect(advert.position).contains(position)) swallowing_ = true;
        }
    }
    // The rest of a press that began on an advert stays with it.
    if (!swallowing_) return false;
    // The release itself is still taken, because true is returned below; the next press is judged
    // afresh.
    if (kind == kUp) swallowing_ = false;
    return true;
}

void InputRouter::pointer(Game& game, const Letterbox& box, int kind, float windowX, float windowY) {
    if (advertTakes(game, kind, box.windowToCanvas(windowX, windowY))) return;
    PointerEvent event;
    event.kind = kind == kDown ? PointerEvent::Kind::Down : kind == kUp ? PointerEvent::Kind::Up : PointerEvent::Kind::Move;
    event.position = box.windowToCanvas(windowX, windowY);
    game.queuePointer(event);
}

// False leaves the event to the caller. Presses, moves and wheel turns that an advert takes still
// return true, since they were meant for the canvas.
bool InputRouter::handle(const SDL_Event& event, Game& game, const Letterbox& box, int windowWidth, int windowHeight) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; SDL's mouse copies of them are dropped.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
            pointer(game, box, event.type == SDL_MOUSEBUTTONDOWN ? kDown : kUp, static_cast<float>(event.button.x),
                    static_cast<float>(event.button.y));
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
            pointer(game, box, kMove, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            return true;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return false;
            int x = 0;
            int y = 0;
            // The wheel event is placed at the cursor's current position, so the game can tell
            // which list lies under it.
            SDL_GetMouseState(&x, &y);
            PointerEvent wheel;
            wheel.kind = PointerEvent::Kind::Wheel;
            wheel.position = box.windowToCanvas(static_cast<float>(x), static_cast<float>(y));
            // A full-screen advert swallows the wheel without scrolling anything; banners do not
            // block it.
            if (fullScreenAdvertOpen(game)) return true;
            // SDL reverses the sign in flipped mode, and this undoes it. One notch away is y = 1,
            // or -1 when flipped; both give notches = 1 and a wheel value of -40.
            const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            // Wheel away from the player scrolls the list back up.
            wheel.wheel = -static_cast<float>(notches) * kWheelStep;
            game.queuePointer(wheel);
            return true;
        }
        case SDL_FINGERDOWN:
            // A second finger is ignored until the first lifts, so two touches never mix in one
            // press.
            if (finger_down_) return false;
            finger_down_ = true;
            finger_ = event.tfinger.fingerId;
            // SDL gives finger positions as shares of the window from 0 to 1: x = 0.5 in a window
            // 720 wide is pixel 360.
            pointer(game, box, kDown, event.tfinger.x * static_cast<float>(windowWidth),
                    event.tfinger.y * static_cast<float>(windowHeight));
            return true;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (!finger_down_ || event.tfinger.fingerId != finger_) return false;
            // Other fingers still down do not take over as the pointer; that needs a new
            // SDL_FINGERDOWN.
            if (event.type == SDL_FINGERUP) finger_down_ = false;
            pointer(game, box, event.type == SDL_FINGERUP ? kUp : kMove, event.tfinger.x * static_cast<float>(windowWidth),
                    event.tfinger.y * static_cast<float>(windowHeight));
            return true;
        case SDL_TEXTINPUT:
            if (InputField* field = editingField(game)) {
                field->insert(event.text.text);
                return true;
            }
            return false;
        case SDL_KEYDOWN: {
            InputField* field = editingField(game);
            if (!field) return false;
            const SDL_Keycode key = event.key.keysym.sym;
            if (key == SDLK_BACKSPACE) {
                field->backspace();
            } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
                // This clears the focus, so the next syncTextInput() closes the platform's text
                // input.
                endEditing(*field);
            } else if (key == SDLK_v && (event.key.keysym.mod & KMOD_CTRL)) {
                // The clipboard text goes in whole, line feeds and all.
                if (char* pasted = SDL_GetClipboardText()) {
                    field->insert(pasted);
                    // SDL allocates the clipboard string for the caller, who must release it with
                    // SDL_free.
                    SDL_free(pasted);
                }
            } else {
                // Ordinary letters end up here even while a field is edited; their characters
                // arrive separately as SDL_TEXTINPUT.
                return false;
            }
            return true;
        }
        default: return false;
    }
}

// SDL is called only when the wanted state differs from text_input_on_, so repeated calls with
// unchanged focus do nothing.
void InputRouter::syncTextInput(Game& game) {
    const bool wanted = editingField(game) != nullptr;
    if (wanted == text_input_on_) return;
    text_input_on_ = wanted;
    if (wanted) SDL_StartTextInput();
    else SDL_StopTextInput();
}

}  // namespace engine
