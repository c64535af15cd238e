#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Math.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Weak.h"

namespace engine {

class Game;

// The UI widget model. The engine only keeps the state; the drawing backend
// reads it every frame. Layout is in canvas pixels (360 x 640, y up).

// Root of a screen's UI: its rectangle is the whole canvas. Canvases of later
// loaded scenes draw (and take the pointer) above earlier ones.
class Canvas final : public Component {
public:
    int sortingOrder = 0;
};

enum class TextAlign { UpperLeft, UpperCenter, MiddleLeft, MiddleCenter, LowerLeft, LowerCenter, MiddleRight, UpperRight };

// Plain text (no markup), line feeds allowed. Under a canvas it is laid out
// in its rectangle; elsewhere it is a world-space text at its position.
class Text final : public Component {
public:
    std::string text;
    int fontSize = 14;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool bestFit = false;  // shrink to fit the box
    int bestFitMin = 6;
    TextAlign align = TextAlign::MiddleCenter;
    // World-space texts: height of one line in world units.
    float worldSize = 0.3f;
    int sortingOrder = 0;

    std::unique_ptr<Component> clone() const override { return std::make_unique<Text>(*this); }
};

// A picture in a UI rectangle. fillAmount below 1 draws only that share of
// it, from the left (a fill bar).
class Image final : public Component {
public:
    Sprite sprite;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float fillAmount = 1.0f;
    bool blocksPointer = true;  // a panel under an overlay swallows presses

    std::unique_ptr<Component> clone() const override { return std::make_unique<Image>(*this); }
};

// One click binding from scene data: a method of a component on a target object.
struct ButtonBinding {
    Weak<GameObject> target;
    std::string component;
    std::string method;
    BindingArg arg;
};

// A pressable UI element. Its caption is the first Text below it. A press
// runs pointerDownHandlers; the release that follows runs pointerUpHandlers
// wherever the pointer is, then clicks when it is still over the button.
// Scene data fills onClick, and onPointerDown / onPointerUp into the handler lists.
class Button final : public Component {
public:
    bool interactable = true;
    std::vector<ButtonBinding> onClick;
    std::vector<std::function<void()>> clickHandlers;  // added by code
    std::vector<std::function<void()>> pointerDownHandlers;
    std::vector<std::function<void()>> pointerUpHandlers;

    // Runs the scene-data bindings, then the code handlers, in order.
    void click();
    // Calls one binding's method on its target (logged when the target is gone).
    void invoke(const ButtonBinding& binding);
    void addClickHandler(std::function<void()> handler) { clickHandlers.push_back(std::move(handler)); }

    // Drawing state, kept by the pointer dispatch.
    bool hovered = false;
    bool pressed = false;

    // The scene-data bindings and interactable flag; handlers added by code stay behind.
    std::unique_ptr<Component> clone() const override;
    void retarget(const std::function<GameObject*(GameObject*)>& copyOf) override;
};

// A single-line text entry. characterLimit 0 means no limit; a pasted text
// is kept as it is (line feeds included) up to the limit.
class InputField final : public Component {
public:
    std::string text;
    int characterLimit = 0;
    bool password = false;  // drawn masked
    bool focused = false;
    std::string placeholder;
    std::vector<std::function<void(const std::string&)>> onEndEdit;

    void setText(std::string value);
    // Appends typed or pasted text, honouring the limit (counted in characters).
    void insert(const std::string& typed);
    void backspace();
    // The text as drawn: bullets in password mode.
    std::string displayText() const;
};

// A vertically scrolling view. Its content object stacks its active children
// from the top, `spacing` apart, and grows to hold them.
class ScrollView final : public Component {
public:
    Weak<GameObject> content;
    float spacing = 0.0f;
    float scroll = 0.0f;  // pixels scrolled down from the top

    void update(float dt) override;
    // Places the rows now (the frame does it too).
    void layout();
    void scrollBy(float pixels);
    float contentHeight() const { return content_height_; }

private:
    float content_height_ = 0.0f;
};

// A sprite in the world, drawn through the main camera.
class SpriteRenderer final : public Component {
public:
    Sprite sprite;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;
    Vec2 size{1.0f, 1.0f};  // world units, before the object's scale
};

// An orthographic camera: orthographicSize is half the visible height in
// world units; the width follows the canvas aspect.
class Camera final : public Component {
public:
    float orthographicSize = 5.0f;
    bool isMain = true;
    Color background{0.1f, 0.1f, 0.12f, 1.0f};

    // The first active main camera of the loaded scenes, or null (Game::mainCamera).
    static Camera* main(const Game& game);

    // Viewport: 0..1 across the screen, y up.
    Vec2 worldToViewport(Vec3 world) const;
    Vec3 viewportToWorld(Vec2 viewport) const;
    // Screen: canvas pixels, y up.
    Vec2 worldToScreen(Vec3 world) const;
    Vec3 screenToWorld(Vec2 screen) const;
};

}  // namespace engine
