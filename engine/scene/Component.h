#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/scene/Weak.h"

namespace engine {

class Game;
class GameObject;

// What a contact hook is told about the other side of a contact.
struct Contact {
    GameObject* other = nullptr;  // alive for the duration of the hook
};

// Behaviour attached to a GameObject; the object owns it.
//
// Hook order, for every component:
//   awake      once, during the add (or when its object first becomes active)
//   onEnable   each time it becomes active and enabled
//   start      once, before its first update and before any button press
//              reaches it; a component added during a frame starts next frame
//   update     every frame while its object is active and it is enabled
//   onDisable  each time it stops being active and enabled, also on destroy
//   onDestroy  once, when its object is freed at the end of the frame
// Contact hooks run after the physics step, see Game::frame.
class Component {
public:
    Component() = default;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject& gameObject() const { return *object_; }
    Game& game() const { return *game_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    // False from the moment its object is destroyed.
    bool alive() const { return live_; }
    const LifeFlag& lifeFlag() const { return life_; }
    bool started() const { return started_; }
    // The registered type name ("Text", "Title"), or "" for unregistered types.
    const std::string& typeName() const { return type_name_; }

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // The empty step notes that its type has none, so the frame loop passes it by from then on.
    virtual void update(float /*dt*/) { steps_ = false; }
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // The empty contact hooks note that their type has none, so the physics
    // bridge passes the component by for that kind from then on (thousands
    // of contacts come in a crowded frame); an override must not call these.
    virtual void onTriggerEnter(const Contact&) { deaf_ |= kTriggerEnterHook; }
    virtual void onTriggerExit(const Contact&) { deaf_ |= kTriggerExitHook; }
    virtual void onCollisionEnter(const Contact&) { deaf_ |= kCollisionEnterHook; }
    virtual void onCollisionExit(const Contact&) { deaf_ |= kCollisionExitHook; }
    virtual void onCollisionStay(const Contact&) {}
    static constexpr std::uint8_t kTriggerEnterHook = 1;
    static constexpr std::uint8_t kTriggerExitHook = 2;
    static constexpr std::uint8_t kCollisionEnterHook = 4;
    static constexpr std::uint8_t kCollisionExitHook = 8;
    // Whether its type was found to leave that contact hook empty.
    bool deafTo(std::uint8_t hook) const { return (deaf_ & hook) != 0; }
    std::uint8_t deafHooks() const { return deaf_; }

    // A copy with this component's current settings, for Game::clone; null
    // (the default) for a type that cannot be copied.
    virtual std::unique_ptr<Component> clone() const { return nullptr; }
    // After a clone: references to objects of the copied subtree move to
    // their copies (`copyOf` gives an original's copy, any other object itself).
    virtual void retarget(const std::function<GameObject*(GameObject*)>& /*copyOf*/) {}

    // Runs `task` every `interval` game seconds, the first time after `first`
    // seconds. Stops when this component is disabled or destroyed.
    void repeat(float first, float interval, std::function<void()> task);
    // Runs `task` once after `delay` game seconds (same stopping rule).
    void after(float delay, std::function<void()> task);
    // Calls `step` once per frame until it returns true or this component is destroyed.
    void poll(std::function<bool()> step);
    void cancelTimedTasks();

protected:
    // For clone(): the settings only. The copy is a new component, not
    // attached, not started, with a life of its own.
    Component(const Component& other) : enabled_(other.enabled_), quiet_type_(other.quiet_type_) {}

private:
    friend class GameObject;
    friend class Game;
    friend class SceneBuilder;
    template <typename T, typename... Args>
    friend std::unique_ptr<T> makeComponent(Args&&... args);
    // The flag shared with weak references, and its copy here, which the
    // component's own checks read without a trip to the shared flag.
    void markDead() {
        *life_ = false;
        live_ = false;
    }
    // What the hooks and the frame read, side by side in the first bytes.
    GameObject* object_ = nullptr;
    Game* game_ = nullptr;  // its object's, kept here: hooks ask for it all the time
    bool live_ = true;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabled_notified_ = false;  // onEnable ran without a matching onDisable
    bool freed_ = false;             // its object is being freed
    bool steps_ = true;              // its type has a frame step of its own
    bool has_tasks_ = false;         // it may own timed tasks: a disable looks for them
    std::uint8_t deaf_ = 0;          // contact hooks its type leaves empty
    // Its type leaves onEnable and onDisable as they are here, as far as the
    // code that made it knew: showing and hiding then only turns its flag.
    bool quiet_type_ = false;
    std::uint32_t place_ = 0;  // its index among its object's components
    LifeFlag life_ = std::make_shared<bool>(true);
    std::string type_name_;
    std::uint64_t sequence_ = 0;
    std::size_t frame_slot_ = kNoFrameSlot;  // its place in the game's frame list
    static constexpr std::size_t kNoFrameSlot = static_cast<std::size_t>(-1);
};

// Whether T leaves both onEnable and onDisable to Component.
template <typename T>
inline constexpr bool kQuietType = std::is_same_v<decltype(&T::onEnable), void (Component::*)()> &&
                                   std::is_same_v<decltype(&T::onDisable), void (Component::*)()>;

// A new component that knows whether its type has enable or disable hooks;
// components made otherwise are treated as having them.
template <typename T, typename... Args>
std::unique_ptr<T> makeComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->quiet_type_ = kQuietType<T>;
    return component;
}

}  // namespace engine
