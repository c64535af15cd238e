/*
 * Holds the behaviour behind the UI widgets and the camera's coordinate conversions. A button
 * click runs its data bindings by looking up component and method names in the game's registry,
 * then runs the handlers added by code. Text entry edits UTF-8 strings by whole characters, and a
 * scroll view writes positions straight into its rows' rectangles. The camera conversions all go
 * through viewport coordinates, which are centred on the camera's position.
 */
#include "engine/scene/Widgets.h"

#include "engine/Log.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"

namespace engine {

void Button::click() {
    if (!interactable || !alive()) return;
    // Copies: a handler may destroy this button or rebind it.
    const std::vector<ButtonBinding> bindings = onClick;
    // Life is tested once at the top: if a handler destroys the button, the remaining copied
    // bindings and handlers still run.
    const auto handlers = clickHandlers;
    for (const ButtonBinding& binding : bindings) invoke(binding);
    for (const auto& handler : handlers) handler();
}

std::unique_ptr<Component> Button::clone() const {
    auto copy = std::make_unique<Button>();
    copy->interactable = interactable;
    // The copied bindings still point at the original's targets until retarget() maps them to the
    // copies.
    copy->onClick = onClick;
    copy->setEnabled(enabled());
    return copy;
}

void Button::retarget(const std::function<GameObject*(GameObject*)>& copyOf) {
    for (ButtonBinding& binding : onClick) {
        // Targets already destroyed are skipped. A null from `copyOf` empties the binding, and a
        // later click then logs that its target is gone.
        if (GameObject* target = binding.target.get()) binding.target = copyOf(target);
    }
}

void Button::invoke(const ButtonBinding& binding) {
    GameObject* target = binding.target.get();
    if (!target) {
        Log::write("button " + gameObject().name() + ": binding target is gone");
        return;
    }
    Component* component = target->componentNamed(binding.component);
    const ComponentType* type = game().registry().find(binding.component);
    if (!component || !type) {
        Log::write("button " + gameObject().name() + ": no " + binding.component + " on " + target->name());
        return;
    }
    const auto method = type->methods.find(binding.method);
    // A method name the type does not list is passed over without a log line.
    if (method != type->methods.end()) method->second.invoke(*component, binding.arg);
}

namespace {

// Counts UTF-8 characters (not bytes) so limits match what a player sees.
std::size_t characterCount(const std::string& text) {
    std::size_t count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte "é" counts as
    // one.
    for (const unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}

}  // namespace

void InputField::setText(std::string value) { text = std::move(value); }

void InputField::insert(const std::string& typed) {
    if (characterLimit <= 0) {
        text += typed;
        return;
    }
    // The min keeps the unsigned subtraction from wrapping when the text is already over the
    // limit: 8 characters with a limit of 5 give 5 - 5 = 0 room.
    std::size_t room = static_cast<std::size_t>(characterLimit) - std::min<std::size_t>(characterCount(text), characterLimit);
    std::size_t i = 0;
    while (i < typed.size()) {
        std::size_t len = 1;
        const unsigned char lead = static_cast<unsigned char>(typed[i]);
        // The lead byte gives the length of the whole character, so the limit cannot cut one in
        // half.
        if (lead >= 0xF0) len = 4;
        else if (lead >= 0xE0) len = 3;
        else if (lead >= 0xC0) len = 2;
        if (room == 0) break;
        text.append(typed, i, len);
        --room;
        i += len;
    }
}

void InputField::backspace() {
    if (text.empty()) return;
    // Steps back over continuation bytes to the lead byte, so one call removes a whole character:
    // "aé" is three bytes and is cut at index 1, leaving "a".
    std::size_t end = text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.erase(end);
}

std::string InputField::displayText() const {
    if (!password) return text;
    std::string masked;
    for (std::size_t i = 0; i < characterCount(text); ++i) masked += "*";
    return masked;
}

void ScrollView::update(float) { layout(); }

void ScrollView::layout() {
    GameObject* box = content.get();
    if (!box) return;
    float y = 0.0f;
    for (std::size_t i = 0; i < box->childCount(); ++i) {
        GameObject* row = box->child(i);
        // Skipped children take up no space, so hiding a row closes the gap on the next layout.
        if (!row->alive() || !row->activeSelf() || !row->hasRect()) continue;
        RectTransform& r = row->rect();
        // Rows hang from the top edge of the content, one under the other.
        r.anchorMin.y = 1.0f;
        r.anchorMax.y = 1.0f;
        r.pivot.y = 1.0f;
        r.anchoredPosition.y = -y;
        y += r.sizeDelta.y + spacing;
    }
    // The loop adds spacing after the last row too, and it is taken off here. Rows of 40 and 60
    // with spacing 10 sit at 0 and -50, y ends at 120 and the height is 110.
    content_height_ = y > 0.0f ? y - spacing : 0.0f;
    if (box->hasRect()) {
        RectTransform& r = box->rect();
        r.anchorMin.y = 1.0f;
        r.anchorMax.y = 1.0f;
        r.pivot.y = 1.0f;
        r.sizeDelta.y = content_height_;
        const float viewHeight = gameObject().screenRect().height;
        const float maxScroll = std::max(0.0f, content_height_ - viewHeight);
        // Clamping on every layout pulls the scroll back when rows disappear. Content of 110 in a
        // view of 80 scrolls at most 30.
        scroll = std::clamp(scroll, 0.0f, maxScroll);
        r.anchoredPosition.y = scroll;
    }
}

void ScrollView::scrollBy(float pixels) {
    scroll += pixels;
    layout();
}

namespace {

Vec3 cameraCentre(const Camera& camera) { return camera.gameObject().position(); }

float halfWidth(const Camera& camera) { return camera.orthographicSize * kCanvasWidth / kCanvasHeight; }

}  // namespace

Camera* Camera::main(const Game& game) { return game.mainCamera(); }

Vec2 Camera::worldToViewport(Vec3 world) const {
    const Vec3 c = cameraCentre(*this);
    // With the camera at the origin and size 5, a world y of 2.5 gives 2.5 / 10 + 0.5 = 0.75.
    return {(world.x - c.x) / (2.0f * halfWidth(*this)) + 0.5f, (world.y - c.y) / (2.0f * orthographicSize) + 0.5f};
}

Vec3 Camera::viewportToWorld(Vec2 viewport) const {
    const Vec3 c = cameraCentre(*this);
    // Undoes worldToViewport for x and y; depth is lost there, so the result lies at z = 0.
    return {c.x + (viewport.x - 0.5f) * 2.0f * halfWidth(*this), c.y + (viewport.y - 0.5f) * 2.0f * orthographicSize,
            0.0f};
}

Vec2 Camera::worldToScreen(Vec3 world) const {
    const Vec2 v = worldToViewport(world);
    return {v.x * kCanvasWidth, v.y * kCanvasHeight};
}

Vec3 Camera::screenToWorld(Vec2 screen) const {
    return viewportToWorld({screen.x / kCanvasWidth, screen.y / kCanvasHeight});
}

}  // namespace engine
