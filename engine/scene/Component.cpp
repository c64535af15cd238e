/*
 * Carries out the component calls that need its object or game: a change of enabling is passed to
 * both, and timed tasks and pollers are queued in the game under this component.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"

namespace engine {

Component::~Component() { markDead(); }  // weak references see it gone

void Component::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Before it is attached, only the flag changes.
    if (object_) object_->wake(*this);
    if (object_ && alive()) game().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return alive() && enabled_ && object_ && object_->activeInHierarchy();
}

void Component::repeat(float first, float interval, std::function<void()> task) {
    // A negative interval becomes 0, because `after` passes -1 to mark a task that runs once.
    game().addTask(*this, first, interval > 0.0f ? interval : 0.0f, std::move(task));
}

void Component::after(float delay, std::function<void()> task) { game().addTask(*this, delay, -1.0f, std::move(task)); }

void Component::poll(std::function<bool()> step) { game().addPoller(*this, std::move(step)); }

void Component::cancelTimedTasks() { game().cancelTasks(*this); }

}  // namespace engine
