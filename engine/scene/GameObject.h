#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/Math.h"
#include "engine/scene/Weak.h"

namespace engine {

class Game;
class Scene;

// Layout of a UI element inside its parent's rectangle, in canvas pixels,
// y up. The pivot sits at the anchors' reference point plus the anchored
// position; with both anchors equal the size is sizeDelta.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100.0f, 100.0f};
    Vec2 pivot{0.5f, 0.5f};
};

// A node of the scene tree: name, tag, layer, an active flag, a transform,
// ordered children and components. A scene (or its parent) owns it.
class GameObject {
public:
    GameObject(Game& game, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    Game& game() const { return *game_; }
    Scene* scene() const;
    std::uint64_t id() const { return id_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    const std::string& layer() const { return layer_; }
    void setLayer(std::string layer) { layer_ = std::move(layer); }

    // Its own flag, and whether it and every parent are active.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const {
        for (const GameObject* o = this; o; o = o->parent_) {
            if (!o->active_) return false;
        }
        return true;
    }
    void setActive(bool active);

    // False from the moment destroy is called on it or a parent.
    bool alive() const { return live_; }
    const LifeFlag& lifeFlag() const { return life_; }
    Weak<GameObject> weak() { return Weak<GameObject>(this); }
    // How many objects have ended so far (destroyed, or freed without it): a
    // holder of weak references that saw the same count has lost none since.
    static std::uint64_t endings() { return endings_; }
    bool kept() const;

    // Tree.
    GameObject* parent() const { return parent_; }
    GameObject& root();
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t index) const { return children_[index].get(); }
    // Direct child by exact name, hidden children included, destroyed ones skipped.
    GameObject* findChild(std::string_view name) const;
    // A path of direct-child names separated by "/" ("TopPanel/Title").
    GameObject* findPath(std::string_view path) const;
    // Moves this object under `parent` (nullptr: to the root of its scene).
    // With keepWorld the world position stays; otherwise the local one does.
    void setParent(GameObject* parent, bool keepWorld = true);
    int siblingIndex() const;

    // Transform: local values, and world values through the parents.
    // The world transform as an object keeps it (see world()).
    struct World {
        float a, b, c, d, tx, ty;  // x' = a x + c y + tx, y' = b x + d y + ty
        float z;
        float rotation;
        bool moved_only;  // a = d = 1, b = c = 0: only moved, not turned or scaled
    };

    Vec3 localPosition() const { return local_position_; }
    void setLocalPosition(Vec3 p) {
        local_position_ = p;
        forgetWorld();
    }
    float localRotation() const { return local_rotation_; }  // degrees about z
    void setLocalRotation(float degrees) {
        local_rotation_ = degrees;
        forgetWorld();
    }
    Vec3 localScale() const { return local_scale_; }
    void setLocalScale(Vec3 s) {
        local_scale_ = s;
        forgetWorld();
    }
    // Inline: floating texts and shots read and place themselves hundreds of times a frame.
    Vec3 position() const {
        if (!parent_) return local_position_;
        const World& up = parent_->world();
        return {up.a * local_position_.x + up.c * local_position_.y + up.tx,
                up.b * local_position_.x + up.d * local_position_.y + up.ty, local_position_.z + up.z};
    }
    void setPosition(Vec3 world) {
        if (!parent_) {
            local_position_ = world;
        } else if (const World& up = parent_->world(); up.moved_only) {
            // Under parents that are only moved (the usual holder) the inverse is a subtraction.
            local_position_ = {world.x - up.tx, world.y - up.ty, world.z - up.z};
        } else {
            placeUnderTurned(world, up);
        }
        forgetWorld();
    }
    float rotation() const { return local_rotation_ + (parent_ ? parent_->world().rotation : 0.0f); }
    void setRotation(float degrees) {
        local_rotation_ = degrees - (parent_ ? parent_->world().rotation : 0.0f);
        forgetWorld();
    }
    // Moves along the object's own axes (rotation and sign of scale applied).
    void translateLocal(Vec3 delta);
    // Local axes in world space.
    Vec2 right() const;

    // UI layout, for objects under a canvas.
    bool hasRect() const { return rect_.has_value(); }
    RectTransform& rect();
    const RectTransform* rectOrNull() const { return rect_ ? &*rect_ : nullptr; }
    void setRect(const RectTransform& r) { rect_ = r; }
    // The rectangle in canvas pixels (the whole canvas for a canvas root).
    Rect screenRect() const;
    // Sets the height and the anchored y, keeping width and x.
    void setRectHeightAndY(float height, float anchoredY);

    // Components.
    template <typename T, typename... Args>
    T* addComponent(Args&&... args) {
        auto component = makeComponent<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        attach(std::move(component));
        return raw;
    }
    void attach(std::unique_ptr<Component> component, std::string typeName = {});
    std::size_t componentCount() const { return components_.size(); }
    Component* component(std::size_t index) const { return components_[index].get(); }
    Component* componentNamed(std::string_view typeName) const;
    // The contact hooks that every component here was last found to leave
    // empty (Component's hook bits); a new component clears them, as it may listen.
    std::uint8_t deafComponents() const { return deaf_components_; }
    void noteDeafComponents(std::uint8_t hooks) { deaf_components_ = hooks; }

    template <typename T>
    T* getComponent() const {
        for (const auto& c : components_) {
            if (!c->alive()) continue;
            if (T* typed = componentAs<T>(c.get())) return typed;
        }
        return nullptr;
    }
    // First on this object or below it, depth first in child order; hidden
    // objects are searched too unless activeOnly.
    template <typename T>
    T* getComponentInChildren(bool activeOnly = false) const {
        if (!alive() || (activeOnly && !activeInHierarchy())) return nullptr;
        if (T* own = getComponent<T>()) return own;
        for (const auto& c : children_) {
            if (T* found = c->getComponentInChildren<T>(activeOnly)) return found;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> getComponentsInChildren(bool activeOnly = false) const {
        std::vector<T*> found;
        collect<T>(found, activeOnly);
        return found;
    }

private:
    friend class Component;
    friend class Game;
    friend class Scene;
    friend class SceneBuilder;
    template <typename T>
    void collect(std::vector<T*>& found, bool activeOnly) const {
        if (!alive() || (activeOnly && !activeInHierarchy())) return;
        for (const auto& c : components_) {
            if (!c->alive()) continue;
            if (T* typed = componentAs<T>(c.get())) found.push_back(typed);
        }
        for (const auto& c : children_) c->collect<T>(found, activeOnly);
    }
    void markDestroyed();
    // Quiet components: of a type without enable or disable hooks, awake,
    // enabled, alive and without timed tasks. Showing and hiding the object
    // passes them by and turns their "onEnable ran" flag here, in bits by
    // place, so that a pooled copy's hook-less parts are not even read.
    static constexpr std::size_t kQuietPlaces = 32;
    static constexpr std::uint32_t quietBit(std::size_t place) { return std::uint32_t{1} << place; }
    bool isQuiet(std::size_t place) const { return place < kQuietPlaces && (quiet_ & quietBit(place)) != 0; }
    // Takes a component into the quiet ones when it qualifies, its flag with it.
    void mayQuiet(Component& c) {
        if (!c.quiet_type_ || !c.awoken_ || !c.live_ || !c.enabled_ || c.has_tasks_ || c.place_ >= kQuietPlaces)
            return;
        const std::uint32_t bit = quietBit(c.place_);
        quiet_ |= bit;
        quiet_notified_ = c.enabled_notified_ ? quiet_notified_ | bit : quiet_notified_ & ~bit;
    }
    // Gives a quiet component its flag back before it changes what it is.
    void wake(Component& c) {
        if (!isQuiet(c.place_)) return;
        const std::uint32_t bit = quietBit(c.place_);
        c.enabled_notified_ = (quiet_notified_ & bit) != 0;
        quiet_ &= ~bit;
        quiet_notified_ &= ~bit;
    }
    // The world transform, worked out when first asked and kept until this
    // object or a parent moves: reading it, or placing an object by it, then
    // costs no walk up the parents (floating texts move hundreds a frame).
    const World& world() const {
        if (world_known_) return world_;
        return workOutWorld();
    }
    const World& workOutWorld() const;
    // setPosition under a parent that is turned or scaled.
    void placeUnderTurned(Vec3 world, const World& up);
    // Every move forgets it here and below; below an object that has
    // forgotten it, nothing knows it.
    void forgetWorld() {
        if (world_known_) forgetKnownWorld();
    }
    void forgetKnownWorld();
    void placeUnder(GameObject* parent) {
        parent_ = parent;
        forgetWorld();
    }
    std::unique_ptr<GameObject> detachChild(GameObject* child);
    // Moves the children being freed from the top of their subtree to `out`
    // in one pass, the others keeping their order.
    void detachFreedChildren(std::vector<std::unique_ptr<GameObject>>& out);

    static inline std::uint64_t endings_ = 0;
    std::uint64_t id_;
    Scene* scene_ = nullptr;  // set on roots; children ask their root
    std::string name_;
    std::string tag_;
    std::string layer_;
    // Where the end of the frame's freeing has it: queued, or the top of a
    // subtree being freed.
    enum class Freeing : std::uint8_t { No, Queued, Top };
    Freeing freeing_ = Freeing::No;
    bool losing_children_ = false;  // a child of it is a freed top
    std::uint8_t deaf_components_ = 0;
    LifeFlag life_ = std::make_shared<bool>(true);  // shared with weak references
    Vec3 local_scale_{1.0f, 1.0f, 1.0f};
    std::optional<RectTransform> rect_;
    // Its own kept world transform is read by drawing, not by showing,
    // hiding or stepping a pooled copy (which reads its parent's).
    mutable World world_{};
    // What showing, hiding, placing and stepping a pooled copy reads, side by
    // side, so that hundreds of copies a frame cost few cache lines each.
    Game* game_;
    GameObject* parent_ = nullptr;
    bool active_ = true;
    bool live_ = true;  // its copy of the life flag, for the object's own checks
    mutable bool world_known_ = false;
    std::uint32_t quiet_ = 0;           // by place, see isQuiet
    std::uint32_t quiet_notified_ = 0;  // their onEnable-ran flags
    Vec3 local_position_{};
    float local_rotation_ = 0.0f;
    // Last, so that they go first: components and children going away still
    // find everything above them in place.
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
