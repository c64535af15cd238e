/*
 * Turns the scene model into one frame of queued draw calls. World sprites and texts are gathered
 * from all scenes into one sorted list, then the canvases are walked recursively, scene by scene,
 * and adverts go on top. Along the way the code keeps a clip stack and lists of the rectangles
 * already drawn, in drawing order. Placeholder labels are placed from those lists, so they wait
 * until the world and the UI are complete. The renderer is handed to the draw list only at the end
 * of the frame, and the text and sprite caches end their frame after that.
 */
#include "engine/backends/sdl/SceneDrawer.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <type_traits>
#include <typeinfo>

#include "engine/backends/sdl/AdPlaceholders.h"
#include "engine/backends/sdl/Placeholder.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LineBreak.h"
#include "engine/scene/TextFit.h"
#include "engine/scene/Widgets.h"

namespace engine {

namespace {

// Adding 0.5 before the cast rounds to nearest: 0.5 becomes 128 and 1.0 becomes 255. The clamp
// comes first, so an out-of-range colour cannot wrap around in the byte.
Uint8 toByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Darkens by rgb first, then moves the result towardWhite of the way to white. With rgb 1 and
// towardWhite 0.18 a channel of 0.5 becomes 0.5 + 0.5 * 0.18 = 0.59; with rgb 0.7 and no whitening
// it becomes 0.35.
Color tinted(const Color& c, float rgb, float towardWhite, float alpha) {
    const auto channel = [&](float v) { return v * rgb + (1.0f - v * rgb) * towardWhite; };
    return {channel(c.r), channel(c.g), channel(c.b), c.a * alpha};
}

SDL_Color toSdlColor(const Color& c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }

// White modulation leaves a texture's colours as they are. It is used when a picture reports
// itself as already tinted, so that the colour is not multiplied in twice.
constexpr SDL_Color kUntinted{255, 255, 255, 255};

SDL_FRect toSdl(const Rect& r) { return {r.x, r.y, r.width, r.height}; }

// The component as a T when it is exactly one (the widget types are final).
template <typename T>
const T* exactly(const Component* c) {
    static_assert(std::is_final_v<T>);
    // Comparing dynamic types can stand in for a dynamic_cast only because T is final. The pointer
    // must not be null, since typeid of a dereferenced null pointer throws.
    return typeid(*c) == typeid(T) ? static_cast<const T*>(c) : nullptr;
}

// Gives null both for a missing component and for a disabled one, so callers need a single test.
template <typename T>
const T* enabledComponent(const GameObject& object) {
    const T* found = object.getComponent<T>();
    return found && found->enabled() ? found : nullptr;
}

// Multiplies the local scales from the object up to its root, axis by axis, without regard to
// rotations in between. Signs multiply too: a scale of -1 under a parent of -2 gives 2, so two
// mirrorings cancel out.
Vec3 worldScale(const GameObject& object) {
    Vec3 scale{1.0f, 1.0f, 1.0f};
    for (const GameObject* o = &object; o; o = o->parent()) {
        const Vec3 s = o->localScale();
        scale = {scale.x * s.x, scale.y * s.y, scale.z * s.z};
    }
    return scale;
}

// A sprite renderer or world-space text, in draw order.
struct WorldItem {
    // Exactly one of the two pointers is set, and drawWorld chooses its branch by testing text.
    const SpriteRenderer* sprite = nullptr;
    const Text* text = nullptr;
    int order = 0;
};

// Appends the object's own components before those of its children, an order the later stable sort
// keeps among equal sorting orders. An inactive object hides its whole subtree, while a disabled
// component drops out alone.
void collectWorld(const GameObject& object, std::vector<WorldItem>& out) {
    if (!object.alive() || !object.activeSelf()) return;
    // The test ignores whether the canvas is enabled, so a disabled canvas still keeps its subtree
    // out of the world pass.
    if (object.getComponent<Canvas>()) return;  // UI is drawn afterwards
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const Component* c = object.component(i);
        if (!c->alive() || !c->enabled()) continue;
        if (const auto* sprite = exactly<SpriteRenderer>(c)) out.push_back({sprite, nullptr, sprite->sortingOrder});
        if (const auto* text = exactly<Text>(c)) out.push_back({nullptr, text, text->sortingOrder});
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) collectWorld(*object.child(i), out);
}

// A button's caption is the first text below it.
bool isButtonCaption(const Text& text) {
    // The search starts at the text's own object and the nearest button above decides. A second
    // text below the same button is therefore no caption, even if another button sits higher up.
    for (const GameObject* o = &text.gameObject(); o; o = o->parent()) {
        if (o->getComponent<Button>()) return o->getComponentInChildren<Text>() == &text;
    }
    return false;
}

// Stops at the first enabled canvas on each branch, because drawUi walks everything below it,
// nested canvases included. A disabled canvas is passed through, so an enabled one beneath it is
// still found.
void collectCanvases(const GameObject& object, std::vector<const GameObject*>& out) {
    if (!object.alive() || !object.activeSelf()) return;
    if (const Canvas* canvas = object.getComponent<Canvas>(); canvas && canvas->enabled()) {
        out.push_back(&object);
        return;
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) collectCanvases(*object.child(i), out);
}

}  // namespace

// The renderer is borrowed and shared with both caches, so it must outlive this object.
SceneDrawer::SceneDrawer(SDL_Renderer* renderer, const std::string& assetsDirectory, const std::string& fontPath)
    : renderer_(renderer), text_(renderer, fontPath), sprites_(renderer, assetsDirectory) {}

void SceneDrawer::draw(const Game& game, const Letterbox& box) {
    box_ = box;
    // Frames of at most five canvas pixels: the layouts leave texts that much room.
    sprites_.setMaxRim(std::max(1, static_cast<int>(std::lround(5.0f * box_.scale))));
    // These lists describe a single frame. The indexes stored in labels_ point into drawn_ and
    // texts_, so all three have to be emptied together.
    clips_.clear();
    stats_ = {};
    texts_.clear();
    drawn_.clear();
    labels_.clear();
    record_.texts.clear();
    record_.pictures.clear();
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    list_.begin(width, height);
    list_.clear({0, 0, 0, 255});
    const SDL_FRect canvas = toSdl(box_.canvasToWindow(Rect{0.0f, 0.0f, kCanvasWidth, kCanvasHeight}));
    const Camera* camera = Camera::main(game);
    const Color background = camera ? camera->background : Color{0.1f, 0.1f, 0.12f, 1.0f};
    // The alpha is forced to 255 and blending is off, so a see-through camera background still
    // covers the canvas completely.
    list_.fill(canvas, {toByte(background.r), toByte(background.g), toByte(background.b), 255}, SDL_BLENDMODE_NONE);
    record_.canvas = Rect{canvas.x, canvas.y, canvas.w, canvas.h};
    // Nothing spills into the bars.
    pushClip(canvas);
    // The world comes before any canvas, so the UI lies over it whatever the sorting orders say.
    drawWorld(game, camera);
    for (const Scene* scene : game.scenesInOrder()) {
        std::vector<const GameObject*> canvases;
        for (std::size_t i = 0; i < scene->rootCount(); ++i) collectCanvases(*scene->root(i), canvases);
        // Sorting orders are compared within one scene only, so a later scene's canvases cover
        // those of an earlier scene even with lower numbers. The comparator may dereference the
        // component because collectCanvases adds only objects that have a canvas.
        std::stable_sort(canvases.begin(), canvases.end(), [](const GameObject* a, const GameObject* b) {
            return a->getComponent<Canvas>()->sortingOrder < b->getComponent<Canvas>()->sortingOrder;
        });
        for (const GameObject* root : canvases) drawUi(*root, game);
    }
    // Labels need the finished lists of what was drawn above each placeholder, so they follow the
    // UI. The adverts come afterwards and cover labels like anything else.
    drawLabels();
    drawAdverts(game);
    popClip();
    // The queued copies refer to textures and masks owned by the caches, so both caches end their
    // frame only after the list has finished.
    list_.finish(renderer_, stats_);
    text_.endFrame();
    sprites_.endFrame();
}

// Without a camera there is no mapping from world to screen, so nothing is drawn. Items of all
// scenes share one list, so here sorting orders do compare across scenes, unlike those of the
// canvases.
void SceneDrawer::drawWorld(const Game& game, const Camera* camera) {
    if (!camera) return;
    std::vector<WorldItem> items;
    for (const Scene* scene : game.scenesInOrder()) {
        for (std::size_t i = 0; i < scene->rootCount(); ++i) collectWorld(*scene->root(i), items);
    }
    std::stable_sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) { return a.order < b.order; });
    // orthographicSize is half the visible height in world units. With size 5 and a canvas 600
    // window pixels high, 10 units span 600 pixels, which makes 60 pixels per unit. The lower
    // bound prevents a division by zero.
    const float pixelsPerUnit = kCanvasHeight * box_.scale / (2.0f * std::max(camera->orthographicSize, 0.001f));
    for (const WorldItem& item : items) {
        const GameObject& object = item.sprite ? item.sprite->gameObject() : item.text->gameObject();
        const Vec2 centre = box_.canvasToWindow(camera->worldToScreen(object.position()));
        if (item.text) {
            const int size = std::max(1, static_cast<int>(std::lround(item.text->worldSize * pixelsPerUnit)));
            // World text has no box, so it passes zero sizes and no best fit. The layout is a
            // reference held by the cache's caller while the loop below asks the same cache for
            // widths and lines, so those calls must leave it valid.
            const TextCache::Layout& layout = text_.layout(item.text->text, size, 0, 0, false, size);
            const float total = static_cast<float>(layout.lineHeight * static_cast<int>(layout.lines.size()));
            // Centres the block of lines on the object: three lines of 20 pixels around y 100
            // start at 70.
            float y = centre.y - total * 0.5f;
            DrawnText* drawn = nullptr;
            if (recording_) {
                // The pointer into the vector stays valid because no other text is recorded before
                // this item is done. The box starts with no width at the centre and grows with the
                // lines.
                drawn = &record_.texts.emplace_back();
                *drawn = {item.text, true, Rect{centre.x, y, 0.0f, total}, currentClip(), size, false, {}, 0};
            }
            for (const std::string& line : layout.lines) {
                const float w = static_cast<float>(text_.width(line, size));
                drawLine(line, size, centre.x - w * 0.5f, y, item.text->color);
                if (drawn) {
                    drawn->lines.push_back(
                        {line, Rect{centre.x - w * 0.5f, y, w, static_cast<float>(layout.lineHeight)}});
                    // All lines share one centre, so the smallest left edge and the largest width
                    // belong to the same line. Widths 40 and 60 around x 100 give a box from 70
                    // that is 60 wide.
                    drawn->box.x = std::min(drawn->box.x, centre.x - w * 0.5f);
                    drawn->box.width = std::max(drawn->box.width, w);
                }
                y += static_cast<float>(layout.lineHeight);
            }
            continue;
        }
        const SpriteRenderer& sprite = *item.sprite;
        const Vec3 scale = worldScale(object);
        // Only the size of the scale counts here; its sign turns into a flip further down.
        // Rounding to whole pixels lets a picture made at this size be copied unscaled.
        const float w = std::round(sprite.size.x * std::fabs(scale.x) * pixelsPerUnit);
        const float h = std::round(sprite.size.y * std::fabs(scale.y) * pixelsPerUnit);
        // Leaves before the sprite cache is asked, so an invisible sprite costs no picture. It
        // also keeps zero sizes away from the cache.
        if (w < 1.0f || h < 1.0f || sprite.color.a <= 0.0f) continue;
        const SDL_FRect where{std::round(centre.x - w * 0.5f), std::round(centre.y - h * 0.5f), w, h};
        // The game turns counter-clockwise with y up; SDL turns clockwise with y down.
        const float angle = -object.rotation();
        // A sprite wholly off the canvas (turned any way) is neither drawn nor labelled.
        if (outsideCanvas(where, angle != 0.0f)) {
            ++stats_.offCanvas;
            continue;
        }
        int flip = SDL_FLIP_NONE;
        // A negative scale mirrors the sprite as flipX does, so the two together cancel out and
        // only one of them alone sets the flag.
        if (sprite.flipX != (scale.x < 0.0f)) flip |= SDL_FLIP_HORIZONTAL;
        if (sprite.flipY != (scale.y < 0.0f)) flip |= SDL_FLIP_VERTICAL;
        // An unturned mirrored placeholder comes mirrored: a plain copy is far cheaper than a flipped one.
        const SpriteCache::Picture picture =
            sprites_.picture(sprite.sprite, static_cast<int>(w), static_cast<int>(h), sprite.color, backdrop(w, h),
                             static_cast<SDL_RendererFlip>(angle == 0.0f ? flip : SDL_FLIP_NONE));
        SDL_Texture* texture = picture.texture;
        // Unlike a UI image, a sprite without a texture leaves no coloured rectangle behind.
        if (!texture) continue;
        drawPicture(picture, sprite.sprite, where, backdrop(w, h));
        // The mirroring is already in the pixels, and flipping again at the copy would undo it.
        if (picture.flipped) flip = SDL_FLIP_NONE;
        const SDL_Color mod = picture.tinted ? kUntinted : toSdlColor(sprite.color);
        // Only the plain copy passes the picture's mask on, as the mask describes the unturned
        // pixels.
        if (angle == 0.0f && flip == SDL_FLIP_NONE) {
            list_.copy(texture, nullptr, where, mod, picture.mask);
        } else {
            list_.copyTurned(texture, where, angle, static_cast<SDL_RendererFlip>(flip), mod);
        }
    }
}

// Draws the object itself first and its children afterwards, so children lie on top. The flags
// move down one level at a time: a scroll view passes holdsRows to its content, the content passes
// isRow to its children, and the rows' own children get neither.
void SceneDrawer::drawUi(const GameObject& object, const Game& game, bool isRow, bool holdsRows) {
    if (!object.alive() || !object.activeSelf()) return;
    // A canvas counts as having a rectangle even when hasRect says no. An object with neither
    // draws nothing itself, but its children are still visited.
    const bool hasRect = object.hasRect() || object.getComponent<Canvas>();
    const SDL_FRect where = hasRect ? toSdl(box_.canvasToWindow(object.screenRect())) : SDL_FRect{};
    if (isRow && hasRect && !clips_.empty()) {
        // A row scrolled out of its list costs nothing (its children go with it).
        const SDL_Rect& clip = clips_.back();
        // Touching edges count as outside: with a clip from y 100 to 300, a row starting at 300 is
        // skipped and one starting at 299 is drawn.
        const bool outside = where.x >= static_cast<float>(clip.x + clip.w) || where.x + where.w <= static_cast<float>(clip.x) ||
                             where.y >= static_cast<float>(clip.y + clip.h) || where.y + where.h <= static_cast<float>(clip.y);
        if (outside) {
            ++stats_.rowsSkipped;
            return;
        }
    }
    if (hasRect) {
        const Button* button = enabledComponent<Button>(object);
        Tint tint;
        if (button) {
            // The order sets the precedence: a button that is not interactable looks disabled even
            // while pressed, and pressed wins over hovered.
            if (!button->interactable) tint = {0.55f, 0.0f, 0.8f};
            else if (button->pressed) tint = {0.7f, 0.0f, 1.0f};
            else if (button->hovered) tint = {1.0f, 0.18f, 1.0f};
        }
        const Image* image = enabledComponent<Image>(object);
        // The tint reaches only an image on the button's own object. A button without an enabled
        // image gets a plain plate, so it can still be seen.
        if (image) drawImage(*image, where, tint);
        else if (button) drawPlate(where, tint);
        if (!image && button) notePicture(where, 1.0f, tint.alpha, object);
        if (const InputField* field = enabledComponent<InputField>(object)) {
            // Reserves the whole field, because drawLine reserves only the part of the line that
            // has text.
            keepLabelOff(where);
            drawInputField(*field, where, image != nullptr, game);
        }
        // Goes through all components rather than asking for one, so several texts on the same
        // object are all drawn.
        for (std::size_t i = 0; i < object.componentCount(); ++i) {
            const auto* text = exactly<Text>(object.component(i));
            if (!text || !text->alive() || !text->enabled()) continue;
            // The whole box, even empty: a label inside it reads as its text.
            keepLabelOff(where);
            drawText(*text, where);
        }
    }
    const ScrollView* scroll = hasRect ? enabledComponent<ScrollView>(object) : nullptr;
    // The clip starts after the object's own picture and texts, so it limits only the children.
    if (scroll) pushClip(where);
    const GameObject* content = scroll ? scroll->content.get() : nullptr;
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        const GameObject* child = object.child(i);
        // Only a direct child can match the content. If the content sits deeper, its rows are
        // still clipped but not skipped early.
        drawUi(*child, game, holdsRows, content && child == content);
    }
    if (scroll) popClip();
}

// Fills from the left by shortening both the target and the part of the texture that is copied. An
// image 200 pixels wide with fillAmount 0.25 shows the left quarter of its picture in 50 pixels,
// rather than the whole picture squeezed.
void SceneDrawer::drawImage(const Image& image, const SDL_FRect& where, const Tint& tint) {
    const Color c = tinted(image.color, tint.rgb, tint.towardWhite, tint.alpha);
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (fill <= 0.0f || c.a <= 0.0f) return;
    // Whole pixels, so a picture made at this size is copied without scaling.
    const SDL_FRect full{std::round(where.x), std::round(where.y), std::round(where.w), std::round(where.h)};
    if (full.w < 1.0f || full.h < 1.0f) return;
    SDL_FRect dst = full;
    dst.w = std::round(full.w * fill);
    if (dst.w < 1.0f) return;
    // Asks for the full size and not the filled part, so a moving fill bar keeps requesting the
    // same picture size.
    const SpriteCache::Picture picture =
        sprites_.picture(image.sprite, static_cast<int>(full.w), static_cast<int>(full.h), c, backdrop(full.w, full.h));
    // A fill bar counts whole: a text on it belongs on the bar, not on its filled share.
    const int rim = picture.placeholder && !backdrop(full.w, full.h)
                        ? sprites_.placeholderRim(static_cast<int>(full.w), static_cast<int>(full.h))
                        : 0;
    notePicture(full, static_cast<float>(rim), c.a, image.gameObject());
    // Falls back to a flat rectangle. fillRect notes it as drawn itself, so drawPicture must not
    // be called as well.
    if (!picture.texture) {
        fillRect(dst, c);
        return;
    }
    drawPicture(picture, image.sprite, dst, backdrop(full.w, full.h));
    int w = 0;
    int h = 0;
    SDL_QueryTexture(picture.texture, nullptr, nullptr, &w, &h);
    // The source is measured in texture pixels, which may differ from the target's: for a texture
    // 64 wide, a full width of 200 and a filled width of 50, it takes 16. At least one column is
    // taken, so the source is not empty.
    const SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * dst.w / full.w))), h};
    list_.copy(picture.texture, &src, dst, picture.tinted ? kUntinted : toSdlColor(c), picture.mask);
}

// Both sides must reach 80 percent of the canvas, so a wide but low strip is no backdrop.
bool SceneDrawer::backdrop(float width, float height) const {
    return width >= kCanvasWidth * box_.scale * 0.8f && height >= kCanvasHeight * box_.scale * 0.8f;
}

// The index in drawn_ serves as the stacking order for labels, so calls have to come in drawing
// order.
void SceneDrawer::noteDrawn(const SDL_FRect& where) { drawn_.push_back({where.x, where.y, where.w, where.h}); }

void SceneDrawer::keepLabelOff(const SDL_FRect& where) {
    texts_.push_back({where.x, where.y, where.w, where.h});
}

Rect SceneDrawer::currentClip() const {
    if (clips_.empty()) return Rect{0.0f, 0.0f, 0.0f, 0.0f};
    const SDL_Rect& c = clips_.back();
    return Rect{static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.w),
                static_cast<float>(c.h)};
}

// Records the visible part of a picture and the same part without its rim. A picture from x 10,
// 100 wide with rim 1, under a clip ending at 60, gives an area 50 wide and an inner part from 11
// that is 49 wide: a clipped edge has no rim. The record keeps a plain pointer to the object, so
// it is usable only while that object exists.
void SceneDrawer::notePicture(const SDL_FRect& where, float rim, float alpha, const GameObject& object) {
    if (!recording_ || alpha <= 0.0f || where.w <= 0.0f || where.h <= 0.0f) return;
    const Rect clip = currentClip();
    const auto clipped = [&](float x, float y, float w, float h) {
        const float left = std::max(x, clip.x);
        const float top = std::max(y, clip.y);
        return Rect{left, top, std::max(0.0f, std::min(x + w, clip.x + clip.width) - left),
                    std::max(0.0f, std::min(y + h, clip.y + clip.height) - top)};
    };
    const Rect area = clipped(where.x, where.y, where.w, where.h);
    if (area.width <= 0.0f || area.height <= 0.0f) return;
    const Rect inner = clipped(where.x + rim, where.y + rim, where.w - 2.0f * rim, where.h - 2.0f * rim);
    record_.pictures.push_back({area, inner, alpha, &object});
}

// Only does the bookkeeping; the caller queues the copy. The label has to be stored before
// noteDrawn, so that its order is the index of the picture's own rectangle.
void SceneDrawer::drawPicture(const SpriteCache::Picture& picture, const Sprite& sprite, const SDL_FRect& where,
                              bool backdrop) {
    if (picture.placeholder) labels_.push_back({where, sprite, backdrop, drawn_.size(), texts_.size()});
    noteDrawn(where);
}

void SceneDrawer::drawLabels() {
    const Rect canvas = box_.canvasToWindow(Rect{0.0f, 0.0f, kCanvasWidth, kCanvasHeight});
    const Color ink{0.08f, 0.08f, 0.11f, 1.0f};
    for (const Label& label : labels_) {
        const Rect area{label.area.x, label.area.y, label.area.w, label.area.h};
        const int size = labelPixelSize(area, box_.scale);
        if (size == 0) continue;
        const PlaceholderArt art = placeholderArt(label.sprite, label.backdrop);
        // Measured at the size chosen for this area, so the spot search works with the label's
        // real extent.
        const Vec2 labelSize{static_cast<float>(text_.width(art.label, size)), static_cast<float>(text_.lineHeight(size))};
        // Clear of whatever was drawn over this shape, texts and text boxes
        // included; the texts of a screen under it are hidden by it.
        const std::span<const Rect> drawnOver = std::span<const Rect>(drawn_).subspan(std::min(label.order + 1, drawn_.size()));
        const std::span<const Rect> textsOver =
            std::span<const Rect>(texts_).subspan(std::min(label.textOrder, texts_.size()));
        if (const std::optional<Rect> spot = labelSpot(area, labelSize, art, canvas, textsOver, drawnOver)) {
            // With counts false the label stays out of texts_ and the text line count, so one
            // label does not push another away.
            drawLine(art.label, size, spot->x, spot->y, ink, false);
            ++stats_.labels;
        }
    }
}

// Notes the rectangle for opaque and see-through fills alike, so labels keep clear of both.
void SceneDrawer::fillRect(const SDL_FRect& where, const Color& color) {
    if (color.a <= 0.0f) return;
    noteDrawn(where);
    if (color.a >= 1.0f) {
        list_.fill(where, {toByte(color.r), toByte(color.g), toByte(color.b), 255}, SDL_BLENDMODE_NONE);
        return;
    }
    // A see-through fill is a copy of a one-colour texture: the software
    // renderer blends textures far faster than it blends filled rectangles.
    const SDL_FRect rounded{std::round(where.x), std::round(where.y), std::round(where.w), std::round(where.h)};
    if (rounded.w < 1.0f || rounded.h < 1.0f) return;
    if (SDL_Texture* texture = sprites_.solid(static_cast<int>(rounded.w), static_cast<int>(rounded.h), color)) {
        list_.copySolid(texture, rounded, toSdlColor(color));
    }
}

// Face and rim get the same tint, so the button changes as a whole. When hovered, the face's red
// goes from 0.32 to 0.32 + 0.68 * 0.18, about 0.44.
void SceneDrawer::drawPlate(const SDL_FRect& where, const Tint& tint) {
    const Color face = tinted(Color{0.32f, 0.34f, 0.44f, 1.0f}, tint.rgb, tint.towardWhite, tint.alpha);
    const Color rim = tinted(Color{0.7f, 0.72f, 0.82f, 1.0f}, tint.rgb, tint.towardWhite, tint.alpha);
    fillRect(where, face);
    list_.outline(where, toSdlColor(rim), SDL_BLENDMODE_BLEND);
}

// The position is the line's top left corner, rounded to whole pixels so that the glyphs are
// copied unscaled. The cache is not told the colour; it is applied as modulation, so one texture
// can serve several colours.
void SceneDrawer::drawLine(const std::string& line, int pixelSize, float x, float y, const Color& color, bool counts) {
    const TextCache::Line& drawn = text_.line(line, pixelSize);
    if (!drawn.texture) return;
    const SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(drawn.width), static_cast<float>(drawn.height)};
    list_.copy(drawn.texture, nullptr, dst, toSdlColor(color), drawn.mask.empty() ? nullptr : &drawn.mask);
    if (counts) {
        ++stats_.textLines;
        texts_.push_back({dst.x, dst.y, dst.w, dst.h});
    }
}

void SceneDrawer::drawText(const Text& text, const SDL_FRect& where) {
    if (text.text.empty() || text.color.a <= 0.0f) return;
    // Font sizes are in canvas units: size 20 at scale 1.5 asks for 30 pixels. The lower bound
    // keeps tiny windows from asking for size zero.
    const int size = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * box_.scale)));
    const int minSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.bestFitMin) * box_.scale)));
    const int boxWidth = static_cast<int>(where.w);
    const int boxHeight = static_cast<int>(where.h);
    const bool buttonCaption = isButtonCaption(text);
    const TextCache::Layout& layout =
        text_.layout(text.text, size, boxWidth, boxHeight, text.bestFit, minSize, buttonCaption);
    const float total = static_cast<float>(layout.lineHeight * static_cast<int>(layout.lines.size()));
    // Text taller than its box sticks out equally at both ends: three lines of 20 in a box 40 high
    // start 10 above it. Alignments not named in the switch keep this centring.
    float y = where.y + (where.h - total) * 0.5f;
    switch (text.align) {
        case TextAlign::UpperLeft:
        case TextAlign::UpperCenter:
        case TextAlign::UpperRight: y = where.y; break;
        case TextAlign::LowerLeft:
        case TextAlign::LowerCenter: y = where.y + where.h - total; break;
        default: break;
    }
    DrawnText* drawn = nullptr;
    if (recording_) {
        // The last value stored is the number of pictures recorded so far. Pictures with a lower
        // index were drawn before this text, those from that index on after it.
        drawn = &record_.texts.emplace_back();
        const bool caption =
            boxWidth > 0 && isCaption(text.text, boxHeight, text_.lineHeight(size), buttonCaption);
        *drawn = {&text,
                  false,
                  Rect{where.x, where.y, where.w, where.h},
                  currentClip(),
                  layout.pixelSize,
                  caption,
                  {},
                  record_.pictures.size()};
    }
    for (const std::string& line : layout.lines) {
        // Best fit may have settled on another size, so lines are measured and drawn at the
        // layout's size, not the requested one.
        const float w = static_cast<float>(text_.width(line, layout.pixelSize));
        float x = where.x + (where.w - w) * 0.5f;
        switch (text.align) {
            case TextAlign::UpperLeft:
            case TextAlign::MiddleLeft:
            case TextAlign::LowerLeft: x = where.x; break;
            case TextAlign::UpperRight:
            case TextAlign::MiddleRight: x = where.x + where.w - w; break;
            default: break;
        }
        drawLine(line, layout.pixelSize, x, y, text.color);
        if (drawn) {
            // The recorded width leaves out the mark that withoutHangingMark strips, while the
            // line's position is worked out from its full width.
            const float inked =
                static_cast<float>(text_.width(std::string(withoutHangingMark(line)), layout.pixelSize));
            drawn->lines.push_back(
                {line, Rect{std::round(x), std::round(y), inked, static_cast<float>(layout.lineHeight)}});
        }
        y += static_cast<float>(layout.lineHeight);
    }
}

// Draws its own light box and rim only when the object has no image to serve as background.
void SceneDrawer::drawInputField(const InputField& field, const SDL_FRect& where, bool hasBackground, const Game& game) {
    if (!hasBackground) {
        fillRect(where, Color{0.95f, 0.95f, 0.965f, 1.0f});
        notePicture(where, 1.0f, 1.0f, field.gameObject());
        const SDL_Color rim = field.focused ? SDL_Color{80, 120, 220, 255} : SDL_Color{140, 140, 150, 255};
        list_.outline(where, rim, SDL_BLENDMODE_BLEND);
    }
    const float padding = 4.0f * box_.scale;
    // Takes the smaller of 60 percent of the height and 16 canvas pixels: at scale 2 a field 40
    // pixels high gives min(24, 32) = 24.
    const int size = std::max(1, static_cast<int>(std::lround(std::min(where.h * 0.6f, 16.0f * box_.scale))));
    const float room = std::max(0.0f, where.w - 2.0f * padding);
    const std::string shown = field.displayText();
    // Focusing an empty field removes the placeholder text, leaving only the caret.
    const bool placeholder = shown.empty() && !field.focused;
    std::string visible = placeholder ? field.placeholder : shown;
    // Only the tail that fits is drawn, so a long paste stays cheap and the
    // caret stays in view. Line feeds of a pasted text show as blanks.
    std::size_t start = visible.size();
    // Steps back at most 80 characters, not bytes. UTF-8 continuation bytes have the form
    // 10xxxxxx, so the inner loop moves on to the byte that begins the character and none is
    // split.
    for (int characters = 0; start > 0 && characters < 80; ++characters) {
        --start;
        while (start > 0 && (static_cast<unsigned char>(visible[start]) & 0xC0) == 0x80) --start;
    }
    visible = visible.substr(start);
    std::replace(visible.begin(), visible.end(), '\n', ' ');
    std::replace(visible.begin(), visible.end(), '\r', ' ');
    // Drops whole characters from the front until the rest fits. With no room at all the text ends
    // up empty, which also ends the loop.
    while (!visible.empty() && static_cast<float>(text_.width(visible, size)) > room) {
        std::size_t cut = 1;
        while (cut < visible.size() && (static_cast<unsigned char>(visible[cut]) & 0xC0) == 0x80) ++cut;
        visible.erase(0, cut);
    }
    const float lineHeight = static_cast<float>(text_.lineHeight(size));
    const float y = where.y + (where.h - lineHeight) * 0.5f;
    const Color ink = placeholder ? Color{0.55f, 0.55f, 0.6f, 1.0f} : Color{0.08f, 0.08f, 0.1f, 1.0f};
    pushClip(where);
    drawLine(visible, size, where.x + padding, y, ink);
    // The caret blinks twice a second in real time.
    if (field.focused && std::fmod(game.unscaledTime(), 1.0) < 0.5) {
        // Measured from the shortened text, so the caret stands one pixel behind what is actually
        // shown.
        const float x = where.x + padding + (placeholder ? 0.0f : static_cast<float>(text_.width(visible, size))) + 1.0f;
        const SDL_FRect caret{x, y, std::max(1.0f, box_.scale), lineHeight};
        fillRect(caret, Color{0.08f, 0.08f, 0.12f, 1.0f});
    }
    popClip();
}

// Fills and lines drawn here still enter the per-frame lists, but the labels have been placed by
// then and are not affected.
void SceneDrawer::drawAdverts(const Game& game) {
    const int labelSize = std::max(1, static_cast<int>(std::lround(14.0f * box_.scale)));
    for (const AdView& advert : shownAdverts(game)) {
        const bool banner = advert.kind == AdKind::Banner;
        const SDL_FRect where = toSdl(box_.canvasToWindow(banner ? adBannerRect(advert.position)
                                                                 : Rect{0.0f, 0.0f, kCanvasWidth, kCanvasHeight}));
        fillRect(where, banner ? Color{0.925f, 0.886f, 0.706f, 1.0f} : Color{0.11f, 0.118f, 0.157f, 1.0f});
        list_.outline(where, {120, 110, 70, 255}, SDL_BLENDMODE_BLEND);
        const std::string label = adLabel(advert);
        const Color ink = banner ? Color{0.2f, 0.18f, 0.1f, 1.0f} : Color{0.9f, 0.9f, 0.95f, 1.0f};
        const float w = static_cast<float>(text_.width(label, labelSize));
        const float h = static_cast<float>(text_.lineHeight(labelSize));
        drawLine(label, labelSize, where.x + (where.w - w) * 0.5f, where.y + (where.h - h) * 0.5f, ink);
        // Only adverts other than banners cover the whole canvas and get a close button.
        if (banner) continue;
        const SDL_FRect close = toSdl(box_.canvasToWindow(adCloseRect()));
        fillRect(close, Color{0.35f, 0.35f, 0.39f, 1.0f});
        const float cw = static_cast<float>(text_.width("X", labelSize));
        drawLine("X", labelSize, close.x + (close.w - cw) * 0.5f, close.y + (close.h - h) * 0.5f,
                 Color{1.0f, 1.0f, 1.0f, 1.0f});
    }
}

// Each clip is cut down to the one around it, so a nested list cannot draw outside its parent. An
// entry is pushed even when nothing is left, which keeps each popClip matched to its pushClip.
void SceneDrawer::pushClip(const SDL_FRect& where) {
    SDL_Rect next{static_cast<int>(std::floor(where.x)), static_cast<int>(std::floor(where.y)),
                  static_cast<int>(std::ceil(where.w)), static_cast<int>(std::ceil(where.h))};
    if (!clips_.empty()) {
        SDL_Rect both{};
        // Without an overlap an empty rectangle is stored, and anything nested in it stays empty
        // too.
        if (!SDL_IntersectRect(&clips_.back(), &next, &both)) both = SDL_Rect{0, 0, 0, 0};
        next = both;
    }
    clips_.push_back(next);
    applyClip();
}

// Applying again after the pop brings the surrounding clip back, or lifts clipping when the stack
// is empty.
void SceneDrawer::popClip() {
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

void SceneDrawer::applyClip() {
    if (clips_.empty()) {
        list_.setClip(nullptr);
        return;
    }
    // An empty clip rectangle means "no clipping" to SDL; clip to one pixel off-screen instead.
    const SDL_Rect& top = clips_.back();
    const SDL_Rect applied = top.w > 0 && top.h > 0 ? top : SDL_Rect{-2, -2, 1, 1};
    list_.setClip(&applied);
}

// Compares half extents around the centre, with two pixels to spare. A turned picture of 30 by 40
// reaches 25 pixels from its centre at any angle, so 27 is used both ways and the angle itself is
// not needed.
bool SceneDrawer::outsideCanvas(const SDL_FRect& where, bool turned) const {
    const Rect canvas = box_.canvasToWindow(Rect{0.0f, 0.0f, kCanvasWidth, kCanvasHeight});
    // A turned picture stays inside the circle through its corners.
    const float grow = turned ? std::hypot(where.w, where.h) * 0.5f : 0.0f;
    const float margin = 2.0f + grow;
    const float cx = where.x + where.w * 0.5f;
    const float cy = where.y + where.h * 0.5f;
    const float halfW = (turned ? 0.0f : where.w * 0.5f) + margin;
    const float halfH = (turned ? 0.0f : where.h * 0.5f) + margin;
    return cx + halfW <= canvas.x || cx - halfW >= canvas.x + canvas.width || cy + halfH <= canvas.y ||
           cy - halfH >= canvas.y + canvas.height;
}

}  // namespace engine
