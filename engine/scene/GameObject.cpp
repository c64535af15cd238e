/*
 * Gives scene tree nodes their transforms, reparenting, UI rectangles and end of life. World
 * transforms are worked out on demand from the parent's and kept; a move drops them downwards
 * through the tree, so readers go through world() and not the stored fields. A parent owns its
 * children, and moving one hands that ownership over while the world cache is dropped. Changes of
 * activity and new components are passed on to the Game. Marking as destroyed only flips flags and
 * leaves the memory in place.
 */
#include "engine/scene/GameObject.h"

#include <cmath>

#include "engine/scene/Game.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Widgets.h"

namespace engine {
namespace {

constexpr float kDegrees = 3.14159265358979323846f / 180.0f;

// A 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Affine operator*(const Affine& o) const {
        // The product applies o first and this one second, so a parent's matrix stands on the
        // left.
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine inverse() const {
        const float det = a * d - b * c;
        // A zero scale on either axis makes det 0. Returning the identity avoids the division, and
        // placeUnderTurned then stores the world x and y as local ones.
        if (det == 0.0f) return {};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

Affine localMatrix(Vec3 position, float rotation, Vec3 scale) {
    // Most objects are not turned; spare them the trigonometry.
    const float cs = rotation == 0.0f ? 1.0f : std::cos(rotation * kDegrees);
    const float sn = rotation == 0.0f ? 0.0f : std::sin(rotation * kDegrees);
    // Scale acts first, then the turn, then the move: at 90 degrees with scale (2, 1), the x axis
    // lands on about (0, 2).
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
}

Affine affineOf(const GameObject::World& w) { return {w.a, w.b, w.c, w.d, w.tx, w.ty}; }

}  // namespace

const GameObject::World& GameObject::workOutWorld() const {
    const Affine local = localMatrix(local_position_, local_rotation_, local_scale_);
    // The same sums, in the same order, as working through every parent each time.
    if (parent_) {
        // Asking the parent recurses up to the nearest ancestor that knows its transform and fills
        // in those between. So a node that knows its own has ancestors that know theirs, which
        // forgetWorld relies on to stop early.
        const World& up = parent_->world();
        const Affine m = affineOf(up) * local;
        world_ = {m.a, m.b, m.c, m.d, m.tx, m.ty, local_position_.z + up.z, local_rotation_ + up.rotation, false};
    } else {
        world_ = {local.a, local.b, local.c, local.d, local.tx, local.ty, local_position_.z + 0.0f,
                  local_rotation_ + 0.0f, false};
    }
    // The test is exact, because setPosition replaces the inverse by a plain subtraction when it
    // holds.
    world_.moved_only = world_.a == 1.0f && world_.b == 0.0f && world_.c == 0.0f && world_.d == 1.0f;
    world_known_ = true;
    return world_;
}

void GameObject::forgetKnownWorld() {
    // Cleared before the descent; a child that knows nothing ends its branch, since nothing below
    // it can know either.
    world_known_ = false;
    for (const auto& child : children_) child->forgetWorld();
}

GameObject::GameObject(Game& game, std::string name) : id_(game.nextObjectId()), name_(std::move(name)), game_(&game) {}

// However it goes (destroyed, or freed with its scene or game), every weak
// reference to it tests false from then on.
GameObject::~GameObject() {
    *life_ = false;
    live_ = false;
    // An object that went through markDestroyed raises the count again here, so compare it for
    // change and don't read it as a tally.
    ++endings_;
}

Scene* GameObject::scene() const {
    const GameObject* top = this;
    while (top->parent_) top = top->parent_;
    return top->scene_;
}

void GameObject::setActive(bool active) {
    if (active == active_) return;
    const bool parentActive = !parent_ || parent_->activeInHierarchy();
    active_ = active;
    // Both booleans are false under an inactive parent, since the effective state did not change.
    // The new flag is already stored when the game is told.
    if (alive()) game_->activityChanged(*this, !active && parentActive, active && parentActive);
}

bool GameObject::kept() const {
    const Scene* s = scene();
    return s && s->isKeptSet();
}

GameObject& GameObject::root() {
    GameObject* top = this;
    while (top->parent_) top = top->parent_;
    return *top;
}

GameObject* GameObject::findChild(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->alive() && child->name() == name) return child.get();
    }
    return nullptr;
}

// "TopPanel/Title" finds TopPanel, cuts the path to "Title", then searches there. A missing step
// ends with null; an empty path gives this object itself.
GameObject* GameObject::findPath(std::string_view path) const {
    const GameObject* at = this;
    while (at && !path.empty()) {
        const std::size_t slash = path.find('/');
        at = at->findChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

int GameObject::siblingIndex() const {
    if (!parent_) return 0;
    for (std::size_t i = 0; i < parent_->children_.size(); ++i) {
        if (parent_->children_[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

std::unique_ptr<GameObject> GameObject::detachChild(GameObject* child) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() == child) {
            // Ownership must leave the slot before the erase, which would otherwise destroy the
            // child.
            std::unique_ptr<GameObject> owned = std::move(*it);
            children_.erase(it);
            owned->placeUnder(nullptr);
            return owned;
        }
    }
    return nullptr;
}

void GameObject::detachFreedChildren(std::vector<std::unique_ptr<GameObject>>& out) {
    std::erase_if(children_, [&](std::unique_ptr<GameObject>& child) {
        // Only the top of a freed subtree moves; its descendants travel with it in its own
        // children_.
        if (child->freeing_ != Freeing::Top) return false;
        child->placeUnder(nullptr);
        out.push_back(std::move(child));
        return true;
    });
}

void GameObject::setParent(GameObject* newParent, bool keepWorld) {
    if (newParent == parent_ || newParent == this) return;
    for (GameObject* p = newParent; p; p = p->parent_) {
        if (p == this) return;  // would make a cycle
    }
    // World values, activity and scene are read before detaching, as they depend on the old
    // parent.
    const Vec3 world = position();
    const float worldRotation = rotation();
    const bool wasActive = activeInHierarchy();
    Scene* home = scene();
    std::unique_ptr<GameObject> self = parent_ ? parent_->detachChild(this) : (home ? home->release(this) : nullptr);
    if (!self) return;
    if (newParent) {
        self->placeUnder(newParent);
        newParent->children_.push_back(std::move(self));
    } else if (home) {
        home->adopt(std::move(self));
    }
    // The setters derive local values from the new parent: world x 5 under an unturned, unscaled
    // parent at x 3 becomes local 2. Local scale is untouched, so the size in the world can
    // change.
    if (keepWorld) {
        setPosition(world);
        setRotation(worldRotation);
    }
    if (wasActive != activeInHierarchy() && alive()) {
        // Reuse the activity hooks: pretend the flag just changed.
        game_->objectActiveChanged(*this, wasActive);
    }
}

void GameObject::placeUnderTurned(Vec3 world, const World& up) {
    // Under a parent at x 10 with scale 2, world x 14 becomes 14 * 0.5 - 5 = 2.
    const Vec2 p = affineOf(up).inverse().apply({world.x, world.y});
    local_position_ = {p.x, p.y, world.z - up.z};
}

Vec2 GameObject::right() const {
    const float r = rotation() * kDegrees;
    return {std::cos(r), std::sin(r)};
}

void GameObject::translateLocal(Vec3 delta) {
    const float r = rotation() * kDegrees;
    const float cs = std::cos(r), sn = std::sin(r);
    const Vec3 p = position();
    // The delta is turned but not scaled: at 90 degrees, (1, 0) moves the object about 1 up in
    // world y.
    setPosition({p.x + cs * delta.x - sn * delta.y, p.y + sn * delta.x + cs * delta.y, p.z + delta.z});
}

RectTransform& GameObject::rect() {
    // The first call creates a default rectangle, after which screenRect no longer passes the
    // parent's through unchanged.
    if (!rect_) rect_.emplace();
    return *rect_;
}

Rect GameObject::screenRect() const {
    if (getComponent<Canvas>()) return {0.0f, 0.0f, kCanvasWidth, kCanvasHeight};
    const Rect parentRect = parent_ ? parent_->screenRect() : Rect{0.0f, 0.0f, kCanvasWidth, kCanvasHeight};
    if (!rect_) return parentRect;
    const RectTransform& r = *rect_;
    // Anchors 0 to 1 in a parent 800 wide with sizeDelta -20 give 780. With pivot 0.5 and no
    // offset, the pivot lies at 400 and the left edge at 400 - 390 = 10.
    const float width = (r.anchorMax.x - r.anchorMin.x) * parentRect.width + r.sizeDelta.x;
    const float height = (r.anchorMax.y - r.anchorMin.y) * parentRect.height + r.sizeDelta.y;
    const float refX = parentRect.x + parentRect.width * (r.anchorMin.x + (r.anchorMax.x - r.anchorMin.x) * r.pivot.x);
    const float refY = parentRect.y + parentRect.height * (r.anchorMin.y + (r.anchorMax.y - r.anchorMin.y) * r.pivot.y);
    const float pivotX = refX + r.anchoredPosition.x;
    const float pivotY = refY + r.anchoredPosition.y;
    return {pivotX - width * r.pivot.x, pivotY - height * r.pivot.y, width, height};
}

void GameObject::setRectHeightAndY(float height, float anchoredY) {
    RectTransform& r = rect();
    const Rect parentRect = parent_ ? parent_->screenRect() : Rect{0.0f, 0.0f, kCanvasWidth, kCanvasHeight};
    // Solves screenRect's height formula for sizeDelta: height 200 with anchors 0 to 1 in a parent
    // 600 high stores -400.
    r.sizeDelta.y = height - (r.anchorMax.y - r.anchorMin.y) * parentRect.height;
    r.anchoredPosition.y = anchoredY;
}

void GameObject::attach(std::unique_ptr<Component> component, std::string typeName) {
    game_->attachComponent(*this, std::move(component), std::move(typeName));
}

Component* GameObject::componentNamed(std::string_view typeName) const {
    for (const auto& c : components_) {
        if (c->alive() && c->typeName() == typeName) return c.get();
    }
    return nullptr;
}

void GameObject::markDestroyed() {
    *life_ = false;
    // live_ mirrors the shared flag, so the two must change together.
    live_ = false;
    ++endings_;
    for (auto& c : components_) c->markDead();
    for (auto& child : children_) child->markDestroyed();
}

}  // namespace engine
