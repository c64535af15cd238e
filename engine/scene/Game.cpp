/*
 * Runs the life of scene objects: it builds scenes, template copies and clones, steps their
 * components each frame, routes pointer input and frees what was destroyed. A component attached
 * to a live object gets a place in components_, and the lists of pending starts and updates hold
 * place numbers, so freeing can leave holes that are closed up later. While building_ is above
 * zero, attaching runs no hooks; activate runs them once the tree is complete. Destroying only
 * marks and queues an object, and freeDestroyed does the rest. Since hooks may add, hide or
 * destroy objects, loops go by index and results are held weakly.
 */
#include "engine/scene/Game.h"

#include <algorithm>
#include <chrono>
#include <typeinfo>

#include "engine/Log.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/TemplatePrototype.h"
#include "engine/scene/Widgets.h"

namespace engine {
namespace {

// Hooks that change the tree may queue more freeing; this bounds the loop.
constexpr int kMaxFreeRounds = 64;
// A press that moves further than this scrolls instead of clicking.
constexpr float kDragThreshold = 8.0f;

}  // namespace

// The newest game becomes the current one. The one before it is remembered so that the destructor
// can put it back, which suits games that end in reverse order of creation.
Game::Game() : kept_(std::make_unique<Scene>("DontDestroyOnLoad", true)) {
    previous_current_ = current_;
    current_ = this;
}

Game::~Game() {
    // Free without hooks: the game is going away as a whole.
    components_.clear();
    unstarted_slots_.clear();
    stepping_slots_.clear();
    empty_frame_slots_ = 0;
    // The scenes own the objects whose components the lists above refer to, so those lists are
    // emptied first.
    scenes_.clear();
    kept_.reset();
    prototypes_.clear();
    // A game made later may have taken over as current; then it stays so.
    if (current_ == this) current_ = previous_current_;
}

// --- components and activity -------------------------------------------------

void Game::attachComponent(GameObject& object, std::unique_ptr<Component> component, std::string typeName) {
    // Taken before the pointer is moved into the object's list. The component itself stays where
    // it is on the heap, so the reference holds.
    Component& c = *component;
    c.object_ = &object;
    c.game_ = this;
    // Without a given name, the registry is asked by the component's dynamic type, which may give
    // "".
    c.type_name_ = typeName.empty() ? registry_.nameOf(c) : std::move(typeName);
    c.sequence_ = ++last_sequence_;
    // The index the component is about to take in its object's list, so it must be read before the
    // push.
    c.place_ = static_cast<std::uint32_t>(object.components_.size());
    object.components_.push_back(std::move(component));
    object.deaf_components_ = 0;
    if (!object.alive()) {
        c.markDead();  // added to a destroyed object: never runs
        return;
    }
    // With three places in use the new one is number 3. Numbers only grow here, which keeps both
    // waiting lists ascending; leaveFrameListFrom depends on that.
    c.frame_slot_ = components_.size();
    components_.push_back(&c);
    unstarted_slots_.push_back(c.frame_slot_);
    stepping_slots_.push_back(c.frame_slot_);
    // Cameras are also listed apart so that mainCamera need not walk the tree. Entries of cameras
    // that are gone are swept out whenever a new one comes.
    if (typeid(c) == typeid(Camera)) {
        std::erase_if(cameras_, [](const Weak<Camera>& camera) { return !camera; });
        cameras_.emplace_back(static_cast<Camera*>(&c));
    }
    // During a build, siblings, children and references may not be in place yet, so awake is left
    // to activate. On an inactive object it waits until the object is shown.
    if (building_ > 0 || !object.activeInHierarchy()) return;
    c.awoken_ = true;
    c.awake();
    // Asked again after awake, which may have destroyed, disabled or hidden the component, or may
    // already have led to its onEnable.
    if (c.alive() && c.enabled_ && object.activeInHierarchy() && !c.enabled_notified_) {
        c.enabled_notified_ = true;
        c.onEnable();
    }
}

// The whole parent chain is checked once here. The passes below take an active object for granted
// and only ask again when something changed.
void Game::runEnableHooks(GameObject& object) {
    if (!object.alive() || !object.activeInHierarchy()) return;
    enableActive(object);
}

// The caller must know that the object is active in the hierarchy; this is not checked here.
void Game::enableActive(GameObject& object) {
    // While no hook has shown, hid or destroyed anything, the object is still
    // active and this plain pass holds (a pooled copy's show is just that);
    // from a component that has yet to awake, or once a hook moved something,
    // the careful pass goes on. Index loops: hooks may add components.
    const std::uint64_t seen = activity_version_;
    std::size_t i = 0;
    std::uint32_t bit = 1;  // the place's quiet bit, shifted along (none from kQuietPlaces on)
    for (; i < object.components_.size() && activity_version_ == seen; ++i, bit <<= 1) {
        // For a quiet place only the bit is recorded; the component itself is not touched and gets
        // no hook.
        if (object.quiet_ & bit) {
            object.quiet_notified_ |= bit;
            continue;
        }
        Component& c = *object.components_[i];
        if (!c.alive()) continue;
        // Leaves `i` at this component, so the careful pass takes over exactly here: with the
        // third of five not yet awake, it starts at index 2.
        if (!c.awoken_) break;
        if (c.enabled_ && !c.enabled_notified_) {
            c.enabled_notified_ = true;
            c.onEnable();
        }
        object.mayQuiet(c);
    }
    // With no components left but some children, `i` equals the component count, and enableFrom
    // goes straight to the children.
    if (i < object.components_.size() || !object.children_.empty()) enableFrom(object, i, seen);
}

// `seen` is the activity version from before the plain pass. If a hook there changed something,
// the first stillActive call notices the difference and asks the hierarchy, although `active`
// starts as true.
void Game::enableFrom(GameObject& object, std::size_t first, std::uint64_t seen) {
    // Whether the object is still active: only a hook that showed, hid or
    // destroyed something can have changed that, so it is asked again only then.
    bool active = true;
    const auto stillActive = [&] {
        if (activity_version_ != seen) {
            active = object.activeInHierarchy();
            seen = activity_version_;
        }
        return active;
    };
    for (std::size_t i = first; i < object.components_.size(); ++i) {
        if (object.isQuiet(i)) {
            const std::uint32_t bit = GameObject::quietBit(i);
            if ((object.quiet_notified_ & bit) == 0 && stillActive()) object.quiet_notified_ |= bit;
            continue;
        }
        Component& c = *object.components_[i];
        if (!c.alive()) continue;
        // Awake does not ask whether the component is enabled; only onEnable does. The flag goes
        // up before the call, so a hook that leads back here does not awake it again.
        if (!c.awoken_) {
            c.awoken_ = true;
            c.awake();
        }
        if (c.alive() && c.enabled_ && !c.enabled_notified_ && stillActive()) {
            c.enabled_notified_ = true;
            c.onEnable();
        }
        object.mayQuiet(c);
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        GameObject& child = *object.children_[i];
        // The child's own flag is enough, because its parents are known to be active until
        // stillActive says otherwise. A parent's hooks thus run before its children's.
        if (child.alive() && child.active_ && stillActive()) enableActive(child);
    }
}

void Game::runDisableHooks(GameObject& object) {
    std::uint32_t bit = 1;  // the place's quiet bit, shifted along (none from kQuietPlaces on)
    for (std::size_t i = 0; i < object.components_.size(); ++i, bit <<= 1) {
        if (object.quiet_ & bit) {
            object.quiet_notified_ &= ~bit;
            continue;
        }
        Component& c = *object.components_[i];
        // Only a component that was told of its enabling is told of its disabling, so the two
        // hooks pair up. Hidden children can be walked without harm to that pairing.
        if (!c.enabled_notified_) continue;
        // Cleared before the hook runs, so a hook that hides the object again does not bring a
        // second onDisable.
        c.enabled_notified_ = false;
        cancelTasks(c);
        c.onDisable();
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) runDisableHooks(*object.children_[i]);
}

void Game::objectActiveChanged(GameObject& object, bool wasActive) {
    activityChanged(object, wasActive, object.activeInHierarchy());
}

void Game::componentEnabledChanged(Component& c) {
    // Nothing happens while building or on an inactive object. The enable pass reads enabled_ for
    // itself when the object is activated or shown.
    if (building_ > 0 || !c.object_->activeInHierarchy()) return;
    // The wanted state is compared with what the component was last told, so setting the same
    // value twice calls no hook.
    if (c.enabled_ && !c.enabled_notified_) {
        if (!c.awoken_) {
            c.awoken_ = true;
            c.awake();
        }
        // Awake may have disabled or destroyed the component it ran on.
        if (c.alive() && c.enabled_) {
            c.enabled_notified_ = true;
            c.onEnable();
        }
    } else if (!c.enabled_ && c.enabled_notified_) {
        c.enabled_notified_ = false;
        cancelTasks(c);
        c.onDisable();
    }
}

// Called when a finished tree is in place and building_ has been lowered again; an inactive root
// is left alone until it is shown.
void Game::activate(GameObject& root) { runEnableHooks(root); }

// --- timed work ----------------------------------------------------------------

void Game::addTask(Component& owner, float first, float interval, std::function<void()> task) {
    if (owner.object_) owner.object_->wake(owner);
    owner.has_tasks_ = true;
    // `first` is the wait before the first run. An interval below 0 means a single run, 0 at most
    // one run a frame, and above 0 a repeat at that spacing.
    tasks_.push_back({Weak<Component>(&owner), first, interval, std::move(task)});
}

void Game::addPoller(Component& owner, std::function<bool()> step) {
    // A poller runs once a frame until its step returns true or its owner is gone. Unlike a task,
    // it goes on while the owner is disabled or hidden.
    pollers_.push_back({Weak<Component>(&owner), std::move(step)});
}

void Game::cancelOwnedTasks(Component& owner) {
    owner.has_tasks_ = false;
    for (Task& task : tasks_) {
        // Only the function is emptied. Erasing the entry would shift the indexes under a runTasks
        // pass that may be calling this; that pass erases empty entries at its end.
        if (task.owner.refersTo(&owner)) task.run = nullptr;
    }
}

void Game::runTasks(float dt) {
    // Tasks added while running wait for the next frame.
    const std::size_t count = tasks_.size();
    // Entries are reached by index each time, because a running task may add others and make the
    // vector move its storage.
    for (std::size_t i = 0; i < count; ++i) {
        if (!tasks_[i].run) continue;
        Component* owner = tasks_[i].owner.get();
        // A task whose owner is disabled or hidden is dropped, not paused; enabling the owner
        // again does not bring it back.
        if (!owner || !owner->isActiveAndEnabled()) {
            tasks_[i].run = nullptr;
            continue;
        }
        tasks_[i].remaining -= dt;
        // A long frame catches up on missed runs. With 0.125 remaining, an interval of 0.25 and a
        // dt of 0.5, the rest goes to -0.375, then -0.125, then 0.125: two runs, and the next is
        // due in 0.125.
        while (tasks_[i].run && tasks_[i].remaining <= 0.0f) {
            // Run from a copy, since the task may cancel itself or grow the list while its
            // function is executing.
            const auto run = tasks_[i].run;
            // A single-run task is emptied before it is called, and a repeating one is rescheduled
            // before it, so what the task itself cancels stays cancelled.
            if (tasks_[i].interval < 0.0f) tasks_[i].run = nullptr;
            else tasks_[i].remaining += tasks_[i].interval > 0.0f ? tasks_[i].interval : dt > 0.0f ? dt : 1.0f;
            run();
            // A task that destroyed its owner does not repeat, not even within this catch-up loop.
            if (!tasks_[i].owner.alive()) tasks_[i].run = nullptr;
            if (tasks_[i].interval == 0.0f) break;  // every frame
        }
    }
    std::erase_if(tasks_, [](const Task& t) { return !t.run; });

    const std::size_t delayedCount = delayed_destroys_.size();
    for (std::size_t i = 0; i < delayedCount; ++i) {
        DelayedDestroy& d = delayed_destroys_[i];
        // The object may have been destroyed some other way in the meantime; the entry is then
        // swept out below.
        if (!d.object) continue;
        d.remaining -= dt;
        if (d.remaining <= 0.0f) {
            GameObject* object = d.object.get();
            // Emptying the reference marks the entry as done for the sweep after the loop.
            d.object.reset();
            destroy(*object);
        }
    }
    std::erase_if(delayed_destroys_, [](const DelayedDestroy& d) { return !d.object; });

    const std::size_t pollerCount = pollers_.size();
    for (std::size_t i = 0; i < pollerCount; ++i) {
        if (!pollers_[i].step || !pollers_[i].owner) {
            pollers_[i].step = nullptr;
            continue;
        }
        // Copied for the same reason as a task's function: the step may add pollers.
        const auto step = pollers_[i].step;
        if (step()) pollers_[i].step = nullptr;
    }
    std::erase_if(pollers_, [](const Poller& p) { return !p.step || !p.owner; });
}

// --- the frame -------------------------------------------------------------------

void Game::startPending() {
    // Components created by a start run theirs in the same pass, in order.
    ++start_passes_;
    // The size is read again each time round, so components that a start adds are reached in this
    // same pass.
    for (std::size_t i = 0; i < unstarted_slots_.size(); ++i) {
        Component* c = atFrameSlot(unstarted_slots_[i]);
        // A component that is disabled, hidden or not yet awake is passed over but stays listed,
        // and its start is tried again in later passes.
        if (!c || c->started_ || !c->awoken_ || !c->isActiveAndEnabled()) continue;
        // Set before the call, so a nested pass, as when a start loads a scene, does not start it
        // a second time.
        c->started_ = true;
        c->start();
    }
    // A pass inside another leaves the list as it is for the outer one.
    if (--start_passes_ == 0) {
        std::erase_if(unstarted_slots_, [this](std::size_t slot) {
            const Component* c = atFrameSlot(slot);
            return !c || c->started_;
        });
    }
}

void Game::runUpdates(float dt) {
    // Components added during the pass step from the next frame on.
    const std::size_t count = stepping_slots_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = atFrameSlot(stepping_slots_[i]);
        // The started_ check keeps start ahead of update: a component added by a pointer handler
        // this frame is listed already but has not started, so it waits for the next frame.
        if (!c || !c->steps_ || !c->started_ || !c->isActiveAndEnabled()) continue;
        c->update(dt);
    }
    // Disabled components keep their entries, since they may be enabled again. Only freed ones and
    // those with steps_ off leave the list.
    std::erase_if(stepping_slots_, [this](std::size_t slot) {
        const Component* c = atFrameSlot(slot);
        return !c || !c->steps_;
    });
}

void Game::frame(float realSeconds) {
    if (realSeconds < 0.0f) realSeconds = 0.0f;
    // While this is set, loading, adding and removing scenes is put off to the end of the frame,
    // so no scene vanishes under a running hook.
    in_frame_ = true;
    ++frame_count_;
    unscaled_delta_time_ = realSeconds;
    // Updates, tasks and delayed destroys run on scaled time: 0.02 real seconds at a scale of 0.5
    // count as 0.01.
    delta_time_ = realSeconds * time_scale_;
    unscaled_time_ += realSeconds;
    time_ += delta_time_;

    // The order matters. Starts come first so that what updates has started, and the pointer comes
    // before updates so that they see this frame's presses.
    startPending();
    dispatchPointer();
    runUpdates(delta_time_);
    runTasks(delta_time_);
    stepServices();
    // A second loop, so that each service has stepped before the first one delivers.
    for (FrameService* service : services_) service->deliver(*this);
    // Freed only after the steps above are done, so an object destroyed by one of them can still
    // be reached by the others in this frame.
    freeDestroyed();
    // in_frame_ is still set here, so a load requested by the new scene's own start hooks waits
    // for the end of the next frame.
    applySceneOps();
    in_frame_ = false;
    if (observer_) observer_->frameDone(*this);
}

void Game::removeService(FrameService* service) { std::erase(services_, service); }

void Game::stepServices() {
    // The clock is read only when timing is wanted. The measured time covers the step calls of all
    // services together, not their deliver calls.
    if (!phase_timing_) {
        for (FrameService* service : services_) service->step(*this, delta_time_);
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (FrameService* service : services_) service->step(*this, delta_time_);
    physics_seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// --- pointer ---------------------------------------------------------------------

namespace {

bool isPointerTarget(const GameObject& object) {
    // An image that blocks the pointer is a target even without a button, so it covers whatever
    // lies beneath it.
    if (const Image* image = object.getComponent<Image>(); image && image->blocksPointer) return true;
    return object.getComponent<Button>() || object.getComponent<InputField>() || object.getComponent<ScrollView>();
}

// Parents are listed before their children and earlier siblings before later ones, which is the
// drawing order that hitTest reads backwards. Once a canvas is met, the flag holds for the whole
// subtree; objects outside a canvas are not collected.
void collectUi(GameObject& object, bool underCanvas, std::vector<GameObject*>& out) {
    if (!object.alive() || !object.activeInHierarchy()) return;
    const bool canvas = underCanvas || object.getComponent<Canvas>() != nullptr;
    if (canvas && object.hasRect() && isPointerTarget(object)) out.push_back(&object);
    for (std::size_t i = 0; i < object.childCount(); ++i) collectUi(*object.child(i), canvas, out);
}

// The search starts at the object itself and takes the nearest T that is active and enabled; a
// disabled one is passed over and the search goes on upwards. A null object gives null, so the
// result of a missed hit test can be passed straight in.
template <typename T>
T* inSelfOrParents(GameObject* object) {
    for (GameObject* o = object; o; o = o->parent()) {
        if (T* found = o->getComponent<T>(); found && found->isActiveAndEnabled()) return found;
    }
    return nullptr;
}

// Whether the point lies inside every scroll view around the object: a row
// scrolled out of its view is not drawn, so it takes no press either.
bool insideScrollViews(const GameObject& object, Vec2 position) {
    for (const GameObject* o = object.parent(); o; o = o->parent()) {
        const ScrollView* scroll = o->getComponent<ScrollView>();
        if (scroll && scroll->isActiveAndEnabled() && !o->screenRect().contains(position)) return false;
    }
    return true;
}

}  // namespace

GameObject* Game::hitTest(Vec2 position) const {
    // Later scenes draw above earlier ones; within a scene later objects draw on top.
    const std::vector<Scene*> order = scenesInOrder();
    // Both loops run backwards, so the first target that contains the point is the topmost. Kept
    // objects head the scene order and are therefore asked last.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        std::vector<GameObject*> targets;
        for (std::size_t i = 0; i < (*it)->rootCount(); ++i) collectUi(*(*it)->root(i), false, targets);
        for (auto t = targets.rbegin(); t != targets.rend(); ++t) {
            if ((*t)->screenRect().contains(position) && insideScrollViews(**t, position)) return *t;
        }
    }
    return nullptr;
}

// Null both when nothing has the focus and when the focused field has been destroyed.
InputField* Game::focusedInput() const { return dynamic_cast<InputField*>(focused_.get()); }

void Game::dispatchPointer() {
    // These two flags describe one frame only, so they are cleared even when no event has come.
    pointer_.pressedThisFrame = false;
    pointer_.releasedThisFrame = false;
    std::vector<PointerEvent> events;
    // Events that a handler queues go into the emptied list and wait for the next frame.
    events.swap(pointer_queue_);
    for (const PointerEvent& event : events) {
        pointer_.position = event.position;
        switch (event.kind) {
            case PointerEvent::Kind::Down: {
                pointer_.held = true;
                pointer_.pressedThisFrame = true;
                press_position_ = event.position;
                dragged_ = false;
                GameObject* hit = hitTest(event.position);
                // The three look-ups are independent: a press on a button inside a scroll view
                // finds both. A press on nothing gives null for each and so takes the focus away.
                Button* button = inSelfOrParents<Button>(hit);
                ScrollView* scroll = inSelfOrParents<ScrollView>(hit);
                InputField* field = inSelfOrParents<InputField>(hit);
                InputField* old = focusedInput();
                focused_ = Weak<Component>(field);
                if (field) field->focused = true;
                if (old && old != field && old->focused) {
                    // Leaving a field ends its editing, as Return does.
                    old->focused = false;
                    // Handlers are called from a copy here and below, because one may change the
                    // list it is called from.
                    const auto handlers = old->onEndEdit;
                    for (const auto& h : handlers) h(old->text);
                }
                drag_scroll_ = Weak<Component>(scroll);
                // Only an interactable button is remembered; otherwise the release finds nothing
                // to do.
                pressed_ = button && button->interactable ? Weak<GameObject>(&button->gameObject()) : Weak<GameObject>();
                if (button && button->interactable) {
                    button->pressed = true;
                    const auto handlers = button->pointerDownHandlers;
                    for (const auto& h : handlers) h();
                }
                break;
            }
            case PointerEvent::Kind::Move: {
                if (pointer_.held) {
                    const float dy = event.position.y - press_position_.y;
                    // Only vertical travel from the press counts: from y 100, moving to 107 is
                    // still a click, moving to 109 is a drag. Once set, the flag stays until the
                    // next press, even if the pointer returns.
                    if (std::abs(dy) > kDragThreshold) dragged_ = true;
                    if (auto* scroll = dynamic_cast<ScrollView*>(drag_scroll_.get()); scroll && dragged_) {
                        scroll->scrollBy(event.position.y - pointer_.position.y);
                    }
                }
                break;
            }
            case PointerEvent::Kind::Up: {
                pointer_.held = false;
                pointer_.releasedThisFrame = true;
                GameObject* pressedObject = pressed_.get();
                // Cleared before the handlers run, so the press is over even if one of them
                // destroys the button.
                pressed_.reset();
                drag_scroll_.reset();
                if (!pressedObject) break;
                Button* button = pressedObject->getComponent<Button>();
                if (!button) break;
                button->pressed = false;
                const auto handlers = button->pointerUpHandlers;
                // The release handlers run after a drag or a release elsewhere too; only the click
                // below has further conditions.
                for (const auto& h : handlers) h();
                // A handler may have destroyed the button. It is only marked until the frame's
                // freeing, so it can still be asked.
                if (!button->alive() || dragged_) break;
                // The hit test is made afresh at the release point: the click counts only if the
                // button found there is the pressed one.
                if (inSelfOrParents<Button>(hitTest(event.position)) == button) button->click();
                break;
            }
            case PointerEvent::Kind::Wheel: {
                // The wheel goes to the scroll view under the pointer and needs no press.
                if (auto* scroll = inSelfOrParents<ScrollView>(hitTest(event.position))) scroll->scrollBy(event.wheel);
                break;
            }
        }
    }
    // Hover, for drawing; only worth a hit test when the pointer moved or pressed.
    if (!events.empty()) {
        // The old button is cleared first; if it is also the new one, it is simply set again
        // below.
        if (auto* old = dynamic_cast<Button*>(hovered_.get())) old->hovered = false;
        Button* hovered = inSelfOrParents<Button>(hitTest(pointer_.position));
        if (hovered) hovered->hovered = true;
        hovered_ = Weak<Component>(hovered);
    }
}

// --- scenes ------------------------------------------------------------------------

std::vector<Scene*> Game::scenesInOrder() const {
    std::vector<Scene*> order;
    // The kept set comes first, then the loaded scenes with the current one at their head.
    // Searches follow this order, so a kept object wins over one of the same name in a scene.
    order.push_back(kept_.get());
    for (const auto& scene : scenes_) order.push_back(scene.get());
    return order;
}

// The front scene is the current one: buildScene puts a scene loaded alone there, and
// removeSceneNow does not remove it.
Scene* Game::currentScene() const { return scenes_.empty() ? nullptr : scenes_.front().get(); }

Scene* Game::findScene(std::string_view name) const {
    for (const auto& scene : scenes_) {
        if (scene->name() == name) return scene.get();
    }
    return nullptr;
}

bool Game::isLoaded(std::string_view name) const { return findScene(name) != nullptr; }

std::vector<std::string> Game::loadedScenes() const {
    std::vector<std::string> names;
    for (const auto& scene : scenes_) names.push_back(scene->name());
    return names;
}

void Game::reportLoadErrors(const std::vector<std::string>& errors) {
    for (const std::string& e : errors) {
        Log::write(e);
        load_errors_.push_back(e);
    }
}

// Returns true when the name was refused, which tells the caller to stop; the error has been
// reported by then.
bool Game::refuseUnknownScene(std::string_view name) {
    if (library_.has(name)) return false;
    reportLoadErrors({"unknown scene \"" + std::string(name) + "\" refused"});
    return true;
}

void Game::loadScene(std::string_view name) {
    if (refuseUnknownScene(name)) return;
    if (!in_frame_) loadSceneNow(std::string(name));
    else if (pending_load_.empty()) pending_load_ = std::string(name);
}

void Game::addScene(std::string_view name) {
    if (refuseUnknownScene(name)) return;
    // Behind a change that waits for the frame's end, this one waits too.
    if (!in_frame_ && scene_ops_.empty()) addSceneNow(std::string(name));
    else scene_ops_.push_back({SceneOp::Kind::Add, std::string(name)});
}

void Game::removeScene(std::string_view name) {
    // Runs at once only outside a frame and with nothing waiting, so that requests are carried out
    // in the order they were made.
    if (!in_frame_ && scene_ops_.empty()) removeSceneNow(std::string(name));
    else scene_ops_.push_back({SceneOp::Kind::Remove, std::string(name)});
}

// Waits for a frame's end even when called outside a frame.
void Game::removeSceneAtFrameEnd(std::string_view name) {
    scene_ops_.push_back({SceneOp::Kind::Remove, std::string(name)});
}

void Game::applySceneOps() {
    if (!pending_load_.empty()) {
        // Taken out and cleared before loading, because the new scene's hooks may request another
        // load, which then stays for the next frame.
        const std::string name = std::move(pending_load_);
        pending_load_.clear();
        loadSceneNow(name);
    }
    std::vector<SceneOp> ops;
    // Loading has dropped the requests made before it, so after a load this list holds only what
    // the new scene's hooks asked for.
    ops.swap(scene_ops_);
    for (const SceneOp& op : ops) {
        if (op.kind == SceneOp::Kind::Add) addSceneNow(op.name);
        else removeSceneNow(op.name);
    }
}

Scene* Game::buildScene(const std::string& name, bool alone) {
    std::string error;
    const Json* data = library_.scene(name, error);
    // Only missing scene data makes the build fail. Mistakes inside the objects are collected and
    // reported, and the rest of the scene is still built.
    if (!data) {
        reportLoadErrors({error});
        return nullptr;
    }
    const std::string& file = library_.fileOf(name);
    auto scene = std::make_unique<Scene>(name, false);
    Scene* raw = scene.get();
    // The scene is listed before its objects are built. A scene loaded alone takes the front place
    // and so becomes current.
    if (alone) scenes_.insert(scenes_.begin(), std::move(scene));
    else scenes_.push_back(std::move(scene));

    SceneBuilder builder(*this, file);
    ++building_;
    if (data->contains("objects")) {
        const Json& objects = (*data)["objects"];
        if (!objects.is_array()) {
            reportLoadErrors({file + ": /objects: expected a list"});
        } else {
            for (std::size_t i = 0; i < objects.size(); ++i) {
                auto object = builder.build(objects[i], "/objects/" + std::to_string(i));
                if (object) raw->adopt(std::move(object));
            }
        }
    }
    // References are resolved in a second pass, since an object may name one that comes later in
    // the file.
    builder.resolve(nullptr);
    --building_;
    reportLoadErrors(builder.errors());

    // Creation hooks in file order, then every start, before any frame.
    const std::vector<GameObject*> built = builder.built();
    // Held weakly because one root's hooks may destroy another. Roots that hooks create are not in
    // this list; their components awake as they are attached.
    std::vector<Weak<GameObject>> roots;
    for (std::size_t i = 0; i < raw->rootCount(); ++i) roots.emplace_back(raw->root(i));
    for (auto& root : roots) {
        if (GameObject* r = root.get()) activate(*r);
    }
    // Joins a pass that is already running if a start has loaded this scene; start_passes_ keeps
    // the inner pass from shortening the list.
    startPending();
    return raw;
}

void Game::loadSceneNow(const std::string& name) {
    // Everything that is not kept goes, with its hooks.
    for (const auto& scene : scenes_) {
        // Destroying only marks the root, so the count and the indexes hold throughout the loop.
        for (std::size_t i = 0; i < scene->rootCount(); ++i) destroy(*scene->root(i));
    }
    // The disable and destroy hooks run here, while the old scenes are still listed.
    freeDestroyed();
    scenes_.clear();
    // Drops requests aimed at the old scenes, including those their last hooks made. It comes
    // before the build so that requests from the new scene survive.
    scene_ops_.clear();
    buildScene(name, true);
}

void Game::addSceneNow(const std::string& name) { buildScene(name, false); }

void Game::removeSceneNow(const std::string& name) {
    for (auto it = scenes_.begin(); it != scenes_.end(); ++it) {
        // The front scene is skipped even if its name matches, so the current scene can only be
        // replaced by a load.
        if ((*it)->name() != name || it == scenes_.begin()) continue;
        Scene* scene = it->get();
        for (std::size_t i = 0; i < scene->rootCount(); ++i) destroy(*scene->root(i));
        freeDestroyed();
        // Searched for by pointer instead of erased through `it`, because the hooks run by the
        // freeing may have changed the list of scenes.
        std::erase_if(scenes_, [scene](const std::unique_ptr<Scene>& s) { return s.get() == scene; });
        return;
    }
}

// Builds the scene's data into a scratch scene that is never listed, and runs no creation hooks.
// The mistakes are returned to the caller instead of being logged.
std::vector<std::string> Game::validateScene(std::string_view name) {
    std::string error;
    const Json* data = library_.scene(name, error);
    if (!data) return {error};
    const std::string& file = library_.fileOf(name);
    Scene scratch(std::string(name), false);
    SceneBuilder builder(*this, file);
    std::vector<std::string> errors = library_.templateErrors();
    ++building_;
    // Marks where the checked components begin. New ones are only added at the end of the list, so
    // everything from here on belongs to this check.
    const std::size_t firstComponent = components_.size();
    if (data->contains("objects") && (*data)["objects"].is_array()) {
        const Json& objects = (*data)["objects"];
        for (std::size_t i = 0; i < objects.size(); ++i) {
            auto object = builder.build(objects[i], "/objects/" + std::to_string(i));
            if (object) scratch.adopt(std::move(object));
        }
    } else if (data->contains("objects")) {
        errors.push_back(file + ": /objects: expected a list");
    }
    builder.resolve(nullptr);
    // Templates are built too, so their data is checked as well. The copies
    // live until their components have left the frame list below.
    std::vector<std::unique_ptr<GameObject>> template_copies;
    if (data->contains("templates") && (*data)["templates"].is_array()) {
        const Json& templates = (*data)["templates"];
        for (std::size_t i = 0; i < templates.size(); ++i) {
            buildForCheck(templates[i], file, "/templates/" + std::to_string(i), errors, template_copies);
        }
    }
    --building_;
    // Must come before `scratch` and the copies are freed on return, or the frame list would keep
    // pointers to their components.
    dropCheckedComponents(firstComponent);
    errors.insert(errors.end(), builder.errors().begin(), builder.errors().end());
    return errors;
}

std::vector<std::string> Game::validateSharedTemplates() {
    std::vector<std::string> errors = library_.templateErrors();
    std::vector<std::unique_ptr<GameObject>> copies;
    ++building_;
    const std::size_t firstComponent = components_.size();
    // Each template gets a builder of its own, with the file and path it came from, so that its
    // mistakes are reported at the right place.
    for (const TemplateRef& templ : library_.sharedTemplates()) {
        buildForCheck(templ.data->object, templ.data->file, templ.data->path, errors, copies);
    }
    --building_;
    dropCheckedComponents(firstComponent);
    return errors;
}

void Game::buildForCheck(const Json& object, const std::string& file, const std::string& path,
                         std::vector<std::string>& errors, std::vector<std::unique_ptr<GameObject>>& copies) {
    SceneBuilder copy(*this, file);
    auto built = copy.build(object, path);
    copy.resolve(built.get());
    errors.insert(errors.end(), copy.errors().begin(), copy.errors().end());
    // Handed to the caller rather than freed here, because the frame list still points at the
    // copy's components.
    copies.push_back(std::move(built));
}

void Game::dropCheckedComponents(std::size_t firstComponent) {
    for (std::size_t i = firstComponent; i < components_.size(); ++i) components_[i]->markDead();
    leaveFrameListFrom(firstComponent);
}

// Cuts the frame list back to `first` places. With `first` at 10, waiting entries 3, 10, 11 become
// just 3; popping from the back is enough only because the entries of the newest components come
// last.
void Game::leaveFrameListFrom(std::size_t first) {
    for (std::size_t i = first; i < components_.size(); ++i) components_[i]->frame_slot_ = Component::kNoFrameSlot;
    components_.resize(first);
    // Both lists are in list order: the places that went are at their ends.
    while (!unstarted_slots_.empty() && unstarted_slots_.back() >= first) unstarted_slots_.pop_back();
    while (!stepping_slots_.empty() && stepping_slots_.back() >= first) stepping_slots_.pop_back();
}

// --- objects ---------------------------------------------------------------------

bool Game::invokeFirst(std::string_view type_name, std::string_view method, const BindingArg& arg) {
    // False means that the type, the method or a live enabled component on an active object was
    // not found.
    const ComponentType* type = registry_.find(type_name);
    if (!type) return false;
    const auto found = type->methods.find(method);
    if (found == type->methods.end()) return false;
    Component* target = nullptr;
    walkActive([&](GameObject& object) {
        for (std::size_t i = 0; i < object.componentCount() && !target; ++i) {
            Component* c = object.component(i);
            // Compared by registered name, so a component of a derived type under another name
            // does not match.
            if (c->alive() && c->enabled() && c->typeName() == type_name) target = c;
        }
        return target != nullptr;
    });
    if (!target) return false;
    // Called after the walk has ended, so the method may change the tree freely.
    found->second.invoke(*target, arg);
    return true;
}

void Game::keep(GameObject& object) {
    // The whole tree that the object belongs to is kept, not just the object, because a scene owns
    // roots only.
    GameObject& root = object.root();
    Scene* home = root.scene();
    if (!home || home->isKeptSet()) return;
    if (auto owned = home->release(&root)) kept_->adopt(std::move(owned));
}

GameObject& Game::createObject(std::string name) {
    Scene* scene = currentScene();
    // With no scene loaded, the new object goes to the kept set.
    if (!scene) scene = kept_.get();
    return scene->adopt(std::make_unique<GameObject>(*this, std::move(name)));
}

// `place` takes ownership, puts the copy into the tree and returns it. It runs while building_ is
// raised, so what it sets is in force before the first hook.
GameObject* Game::instantiateWith(const TemplateRef& templ,
                                  const std::function<GameObject&(std::unique_ptr<GameObject>)>& place) {
    // The quick way: a template with a usable prototype is copied part by part, without reading
    // its data again.
    if (const Prototype& prototype = prototypeOf(templ); prototype.root) {
        ++building_;
        GameObject& placed = place(copyPrototype(prototype));
        --building_;
        // Its creation hooks may destroy it.
        Weak<GameObject> alive(&placed);
        if (placed.activeInHierarchy()) activate(placed);
        return alive.get();
    }
    // Copies of a template that has mistakes, or names objects outside
    // itself, read its data every time, reporting what is wrong.
    SceneBuilder builder(*this, templ.data->file);
    ++building_;
    auto object = builder.build(templ.data->object, templ.data->path);
    GameObject* placed = object ? &place(std::move(object)) : nullptr;
    // Resolved only when the copy is in its place in the tree, and before building_ drops and
    // hooks can use the references.
    if (placed) builder.resolve(placed);
    --building_;
    reportLoadErrors(builder.errors());
    if (!placed) return nullptr;
    // Its creation hooks may destroy it.
    Weak<GameObject> alive(placed);
    if (placed->activeInHierarchy()) activate(*placed);
    return alive.get();
}

GameObject* Game::instantiate(const TemplateRef& templ, Vec3 position, float rotation) {
    if (!templ.valid()) return nullptr;
    Scene* scene = currentScene() ? currentScene() : kept_.get();
    return instantiateWith(templ, [&](std::unique_ptr<GameObject> object) -> GameObject& {
        GameObject& placed = scene->adopt(std::move(object));
        // Set before activation, so awake and onEnable already see the final place.
        placed.setLocalPosition(position);
        placed.setLocalRotation(rotation);
        return placed;
    });
}

GameObject* Game::instantiate(const TemplateRef& templ, GameObject& parent) {
    if (!templ.valid() || !parent.alive()) return nullptr;
    return instantiateWith(templ, [&](std::unique_ptr<GameObject> object) -> GameObject& {
        // Two halves of one link: the child learns its parent here, and the parent takes ownership
        // on the next line.
        object->placeUnder(&parent);
        parent.children_.push_back(std::move(object));
        return *parent.children_.back();
    });
}

// The copies of one object's components and of its children, made before
// anything is attached, so a component that cannot be copied leaves no trace.
struct Game::CloneDraft {
    const GameObject* original = nullptr;
    std::vector<std::unique_ptr<Component>> components;
    std::vector<CloneDraft> children;
};

// Fills the draft from the live components and children and returns false at the first component
// whose clone() gives null. The game's lists are not touched, so the caller can simply let a
// failed draft go.
bool Game::draftClone(const GameObject& original, CloneDraft& draft) {
    draft.original = &original;
    for (const auto& component : original.components_) {
        if (!component->alive()) continue;
        std::unique_ptr<Component> copy = component->clone();
        if (!copy) return false;
        // Carried over so that buildClone can hand the name to attachComponent without a registry
        // look-up.
        copy->type_name_ = component->type_name_;
        draft.components.push_back(std::move(copy));
    }
    for (const auto& child : original.children_) {
        if (!child->alive()) continue;
        draft.children.emplace_back();
        if (!draftClone(*child, draft.children.back())) return false;
    }
    return true;
}

// Uses up the draft: its components move into the new objects. `copies` collects pairs of original
// and copy for the retargeting that follows in clone.
std::unique_ptr<GameObject> Game::buildClone(CloneDraft& draft,
                                             std::vector<std::pair<const GameObject*, GameObject*>>& copies) {
    const GameObject& from = *draft.original;
    auto object = std::make_unique<GameObject>(*this, from.name_);
    copies.emplace_back(&from, object.get());
    object->tag_ = from.tag_;
    object->layer_ = from.layer_;
    object->active_ = from.active_;
    object->local_position_ = from.local_position_;
    object->local_rotation_ = from.local_rotation_;
    object->local_scale_ = from.local_scale_;
    object->rect_ = from.rect_;
    for (std::unique_ptr<Component>& component : draft.components) {
        // Copied out first, because the order in which call arguments are evaluated is not fixed:
        // read through the pointer in the same call that moves it, the name might come too late.
        std::string type_name = component->type_name_;
        attachComponent(*object, std::move(component), std::move(type_name));
    }
    for (CloneDraft& child_draft : draft.children) {
        std::unique_ptr<GameObject> child = buildClone(child_draft, copies);
        child->placeUnder(object.get());
        object->children_.push_back(std::move(child));
    }
    return object;
}

GameObject* Game::clone(const GameObject& original, GameObject& parent) {
    if (!original.alive() || !parent.alive()) return nullptr;
    CloneDraft draft;
    if (!draftClone(original, draft)) return nullptr;
    std::vector<std::pair<const GameObject*, GameObject*>> copies;
    ++building_;
    std::unique_ptr<GameObject> object = buildClone(draft, copies);
    object->placeUnder(&parent);
    parent.children_.push_back(std::move(object));
    GameObject* placed = parent.children_.back().get();
    // A reference into the cloned tree is led to the matching copy. One that points outside it, or
    // null, is returned unchanged.
    const auto copyOf = [&copies](GameObject* target) {
        for (const auto& [from, to] : copies) {
            if (from == target) return to;
        }
        return target;
    };
    // Done when the whole tree has been copied, since a component may refer to an object that is
    // copied after it, and before hooks can follow a reference to the original.
    for (const auto& [from, to] : copies) {
        for (const auto& component : to->components_) component->retarget(copyOf);
    }
    --building_;
    Weak<GameObject> alive(placed);
    if (placed->activeInHierarchy()) activate(*placed);
    return alive.get();
}

void Game::destroy(GameObject& object) {
    if (!object.alive()) return;
    // Tells an enable pass in progress that it has to check again whether its object is still
    // active.
    ++activity_version_;
    object.markDestroyed();
    // Hooks and the actual freeing wait for freeDestroyed. A second call for the same object
    // returns above, as it is no longer alive.
    pending_free_.push_back(&object);
}

void Game::destroy(GameObject& object, float delaySeconds) {
    if (delaySeconds <= 0.0f) {
        destroy(object);
        return;
    }
    // The delay counts in scaled game time, as runTasks takes it off with the frame's dt. The weak
    // reference lets the object go earlier by other means.
    delayed_destroys_.push_back({Weak<GameObject>(&object), delaySeconds});
}

void Game::destroyChildren(GameObject& object) {
    // The children stay in the list until they are freed, so the index does not skip one.
    for (std::size_t i = 0; i < object.childCount(); ++i) destroy(*object.child(i));
}

void Game::moveToScene(GameObject& object, std::string_view sceneName) {
    Scene* target = findScene(sceneName);
    GameObject& root = object.root();
    Scene* home = root.scene();
    // An unknown scene, an object outside a scene or one that is already there leaves everything
    // as it was.
    if (!target || !home || home == target) return;
    // Only roots can pass between scenes, so a child is detached first. Unlike keep, this moves
    // the object alone and leaves its former parents behind.
    if (&root != &object) {
        object.setParent(nullptr, true);
    }
    if (auto owned = object.scene()->release(&object)) target->adopt(std::move(owned));
}

// Lists the subtree with parents ahead of their children, the order in which the last hooks then
// run.
void Game::collectDestroyed(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (std::size_t i = 0; i < object.childCount(); ++i) collectDestroyed(*object.child(i), out);
}

void Game::freeDestroyed() {
    // What hooks destroy lands in the emptied queue and gets a round of its own. If the bound is
    // reached, the rest stays queued for the next call.
    for (int round = 0; round < kMaxFreeRounds && !pending_free_.empty(); ++round) {
        std::vector<GameObject*> batch;
        batch.swap(pending_free_);
        // A parent and its child may both be queued: free each subtree once,
        // from its top. The marks stand in for searches of the batch (a rebuilt
        // list queues its rows by the hundred).
        for (GameObject* o : batch) o->freeing_ = GameObject::Freeing::Queued;
        std::vector<GameObject*> tops;
        for (GameObject* o : batch) {
            bool insideAnother = false;
            for (GameObject* p = o->parent(); p && !insideAnother; p = p->parent()) {
                // With a list and one of its rows both queued, the row finds its parent marked and
                // is left out; only the list becomes a top, and the row goes with it.
                insideAnother = p->freeing_ != GameObject::Freeing::No;
            }
            if (insideAnother || o->freeing_ == GameObject::Freeing::Top) continue;
            o->freeing_ = GameObject::Freeing::Top;
            tops.push_back(o);
        }
        std::vector<GameObject*> all;
        for (GameObject* top : tops) {
            all.clear();
            collectDestroyed(*top, all);
            for (GameObject* o : all) {
                for (std::size_t i = 0; i < o->components_.size(); ++i) {
                    Component& c = *o->components_[i];
                    o->wake(c);
                    // The whole subtree is disabled before the first onDestroy runs, so a destroy
                    // hook does not meet a part that still counts as enabled.
                    if (c.enabled_notified_) {
                        c.enabled_notified_ = false;
                        c.onDisable();
                    }
                }
            }
            for (GameObject* o : all) {
                for (std::size_t i = 0; i < o->components_.size(); ++i) {
                    Component& c = *o->components_[i];
                    // A component that never awoke gets no destroy hook.
                    if (c.awoken_) c.onDestroy();
                }
            }
        }
        // Told after the hooks but before anything is deleted, so the services can still reach the
        // objects they have to let go.
        for (FrameService* service : services_) service->objectsFreed(*this);
        // Collected again: the hooks may have added children. Each component
        // leaves its place in the frame list empty.
        for (GameObject* top : tops) {
            all.clear();
            collectDestroyed(*top, all);
            for (GameObject* o : all) {
                for (const auto& c : o->components_) {
                    c->freed_ = true;
                    if (c->frame_slot_ == Component::kNoFrameSlot) continue;
                    // Emptied, not erased: the other components keep their places, and a start or
                    // update pass that is under way stays in step.
                    components_[c->frame_slot_] = nullptr;
                    c->frame_slot_ = Component::kNoFrameSlot;
                    ++empty_frame_slots_;
                }
            }
        }
        // Each parent, and each scene, lets go of its destroyed children in
        // one pass: a list's rows, detached one by one from the front, would
        // shift the rest each time.
        std::vector<std::unique_ptr<GameObject>> freed;
        std::vector<GameObject*> parents;
        std::vector<Scene*> homes;
        for (GameObject* top : tops) {
            if (GameObject* parent = top->parent()) {
                // The flag puts a parent on the list once, however many of its children go.
                if (!parent->losing_children_) parents.push_back(parent);
                parent->losing_children_ = true;
            } else if (Scene* scene = top->scene()) {
                if (std::find(homes.begin(), homes.end(), scene) == homes.end()) homes.push_back(scene);
            }
        }
        for (GameObject* parent : parents) {
            parent->detachFreedChildren(freed);
            parent->losing_children_ = false;
        }
        // Ownership gathers in `freed`, so the objects are deleted together when it goes out of
        // scope at the end of the round, after the lists have let go of them.
        for (Scene* scene : homes) scene->releaseFreed(freed);
    }
    // Closes up when more than a quarter is empty: of 100 places, 25 holes are left alone and 26
    // are not.
    if (empty_frame_slots_ * 4 > components_.size()) closeUpFrameList();
}

void Game::closeUpFrameList() {
    // New numbers are given out while the components still stand at their old places, because the
    // lists are translated through those. From A, hole, B, the component B gets number 1; a
    // waiting entry 2 finds B at its old place and becomes 1, and only then is the hole erased.
    std::size_t kept = 0;
    for (Component* c : components_) {
        if (c) c->frame_slot_ = kept++;
    }
    // The waiting lists keep their order and length: a start pass that is
    // running (a start may load a scene) goes on where it was. Places that
    // went point past the list until the next pass drops them.
    const auto move = [this](std::size_t& slot) {
        const Component* c = atFrameSlot(slot);
        slot = c ? c->frame_slot_ : Component::kNoFrameSlot;
    };
    for (std::size_t& slot : unstarted_slots_) move(slot);
    for (std::size_t& slot : stepping_slots_) move(slot);
    std::erase(components_, nullptr);
    empty_frame_slots_ = 0;
}

// --- finding -----------------------------------------------------------------------

namespace {

// True means that the visitor asked to stop, and it is passed up through the recursion. The
// object's own active flag is enough, as the walk comes down from the root and skips the whole
// subtree of an inactive object.
bool walkTree(GameObject& object, bool activeOnly, const std::function<bool(GameObject&)>& visit) {
    if (!object.alive() || (activeOnly && !object.activeSelf())) return false;
    if (visit(object)) return true;
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        if (walkTree(*object.child(i), activeOnly, visit)) return true;
    }
    return false;
}

}  // namespace

void Game::walkActive(const std::function<bool(GameObject&)>& visit) const {
    for (Scene* scene : scenesInOrder()) {
        for (std::size_t i = 0; i < scene->rootCount(); ++i) {
            if (walkTree(*scene->root(i), true, visit)) return;
        }
    }
}

// Includes inactive objects but not destroyed ones. The wrapper returns false each time, so the
// walk runs to its end.
void Game::walkAll(const std::function<void(GameObject&)>& visit) const {
    for (Scene* scene : scenesInOrder()) {
        for (std::size_t i = 0; i < scene->rootCount(); ++i) {
            walkTree(*scene->root(i), false, [&](GameObject& o) {
                visit(o);
                return false;
            });
        }
    }
}

Camera* Game::mainCamera() const {
    const std::vector<Scene*> loaded = scenesInOrder();
    Camera* only = nullptr;
    // This list is in order of attachment, which need not be the find order. It settles the usual
    // case of one main camera, and a second match hands the choice to the full search.
    for (const Weak<Camera>& weak : cameras_) {
        Camera* camera = weak.get();
        if (!camera || !camera->isMain || !camera->isActiveAndEnabled()) continue;
        // Objects being built or checked belong to no loaded scene yet.
        if (std::find(loaded.begin(), loaded.end(), camera->gameObject().scene()) == loaded.end()) continue;
        if (only) {
            // Two main cameras: the find order decides.
            for (Camera* found : findAll<Camera>()) {
                if (found->isMain) return found;
            }
            return nullptr;
        }
        only = camera;
    }
    return only;
}

std::vector<GameObject*> Game::findWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    walkActive([&](GameObject& o) {
        if (o.tag() == tag) found.push_back(&o);
        // False keeps the walk going, so all active objects with the tag are gathered in scene
        // order.
        return false;
    });
    return found;
}

GameObject* Game::findObject(std::string_view name) const {
    GameObject* found = nullptr;
    walkActive([&](GameObject& o) {
        if (o.name() == name) found = &o;
        // Stops at the first match; inactive objects are not considered.
        return found != nullptr;
    });
    return found;
}

GameObject* Game::findPath(std::string_view path) const {
    // Scenes are asked in the common order, the kept set first, and the first one that knows the
    // path answers.
    for (Scene* scene : scenesInOrder()) {
        if (GameObject* found = scene->findPath(path)) return found;
    }
    return nullptr;
}

}  // namespace engine
