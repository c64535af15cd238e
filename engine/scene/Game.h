#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/scene/Template.h"

namespace engine {

class Button;
class Camera;
class InputField;
class ScrollView;

// Called once per frame after the scene changes, to draw and play; the
// desktop backend implements it, headless runs use none.
class FrameObserver {
public:
    virtual ~FrameObserver() = default;
    virtual void frameDone(class Game& game) = 0;
};

// Extra per-frame work of engine services (physics, adverts), run at their
// fixed places in the frame; see Game::frame.
class FrameService {
public:
    virtual ~FrameService() = default;
    // Physics: step the world by `dt` game seconds and dispatch contacts.
    virtual void step(Game& /*game*/, float /*dt*/) {}
    // Adverts: deliver queued events.
    virtual void deliver(Game& /*game*/) {}
    // Objects are about to be freed (their components are dead already).
    virtual void objectsFreed(Game& /*game*/) {}
};

// The running game: loaded scenes, the kept objects, the frame clock and
// the frame loop. One per process in the game; one per test.
//
// Frame order (Game::frame):
//   1. start of components that have not started yet
//   2. pointer events and button presses
//   3. per-frame hooks (update), in creation order
//   4. timed tasks, delayed destroys and pollers
//   5. physics steps with contact dispatch
//   6. queued advert events
//   7. deferred destruction (onDisable, onDestroy, freeing)
//   8. scene changes (a load alone, then overlay adds and removes in call order)
//   9. drawing (the frame observer)
class Game {
public:
    Game();
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The game of this thread (the most recently constructed live one).
    static Game* current() { return current_; }

    ComponentRegistry& registry() { return registry_; }
    const ComponentRegistry& registry() const { return registry_; }
    SceneLibrary& library() { return library_; }

    // --- scenes ---------------------------------------------------------
    // Loads a scene alone, replacing every loaded scene (kept objects stay).
    // During a frame it takes effect at the end of the frame and the first
    // request wins; outside a frame it happens now. Unknown names are refused
    // with a log line.
    void loadScene(std::string_view name);
    // Adds a scene over the loaded ones / removes an added one (a scene that
    // is not loaded is ignored). Queued in call order during a frame, and
    // between frames behind a change that is already waiting.
    void addScene(std::string_view name);
    void removeScene(std::string_view name);
    // Removes an added scene at the end of a frame (the next one when called
    // between frames), in call order with the other overlay changes: for a
    // caller that may sit inside the scene it removes.
    void removeSceneAtFrameEnd(std::string_view name);
    bool isLoaded(std::string_view name) const;
    std::vector<std::string> loadedScenes() const;
    // The last scene loaded alone; overlays never become current.
    Scene* currentScene() const;
    Scene* findScene(std::string_view name) const;
    Scene& keptScene() { return *kept_; }
    // Frees assets no scene refers to; nothing is cached yet, so it does nothing.
    void unloadUnusedAssets() {}
    // Problems found while loading scene data (also written to the log).
    const std::vector<std::string>& loadErrors() const { return load_errors_; }
    void clearLoadErrors() { load_errors_.clear(); }
    // Builds a scene without running any hook and reports what is wrong
    // with its data; nothing stays loaded.
    std::vector<std::string> validateScene(std::string_view name);
    // The same for every shared template (assets/templates/), each built once.
    std::vector<std::string> validateSharedTemplates();

    // --- objects ----------------------------------------------------------
    // Keeps the root of `object` (with its whole subtree) across scene loads.
    void keep(GameObject& object);
    // A new empty object at the root of the current scene.
    GameObject& createObject(std::string name);
    // Copies a template at a world position and rotation into the current
    // scene, or under `parent` keeping the template's local layout. The
    // data is read once, into a prototype that never runs; copies take its
    // objects and named fields, as reading the data again would set them.
    GameObject* instantiate(const TemplateRef& templ, Vec3 position, float rotation = 0.0f);
    GameObject* instantiate(const TemplateRef& templ, GameObject& parent);
    // Copies a live object with its subtree under `parent`, keeping its local
    // layout, as its template's copy would be placed: names, flags, layout
    // and every component with its current settings (Component::clone);
    // references that name parts of the original point at the copy's parts.
    // Null, and nothing made, when a component of the subtree cannot be copied.
    GameObject* clone(const GameObject& original, GameObject& parent);
    // What copies of a template are made from (TemplatePrototype.h).
    struct Prototype;
    // Weak references test false at once; hooks run and memory is freed at
    // the end of the frame. Destroying twice is harmless.
    void destroy(GameObject& object);
    void destroy(GameObject& object, float delaySeconds);
    void destroyChildren(GameObject& object);
    void moveToScene(GameObject& object, std::string_view sceneName);

    // --- finding ------------------------------------------------------------
    // Calls bindable method `method` of the first active, enabled component
    // registered as `type_name`, in find order, as a button binding would;
    // false when there is no such component or the type has no such method.
    bool invokeFirst(std::string_view type_name, std::string_view method, const BindingArg& arg = {});
    // First active, enabled component of a type: kept objects first, then the
    // current scene, then the overlays in load order; depth first within.
    template <typename T>
    T* find() const {
        T* result = nullptr;
        walkActive([&](GameObject& object) {
            for (std::size_t i = 0; i < object.componentCount() && !result; ++i) {
                Component* c = object.component(i);
                if (c->alive() && c->enabled()) result = componentAs<T>(c);
            }
            return result != nullptr;
        });
        return result;
    }
    template <typename T>
    std::vector<T*> findAll() const {
        std::vector<T*> result;
        walkActive([&](GameObject& object) {
            for (std::size_t i = 0; i < object.componentCount(); ++i) {
                Component* c = object.component(i);
                if (!c->alive() || !c->enabled()) continue;
                if (T* typed = componentAs<T>(c)) result.push_back(typed);
            }
            return false;
        });
        return result;
    }
    // Moves on whenever an object is shown, hidden or destroyed: a cache of
    // which objects are live and shown stays valid while this stays the same.
    std::uint64_t activityVersion() const { return activity_version_; }
    // Every component of a type, active or not (for "is there another one").
    template <typename T>
    std::vector<T*> findAllIncludingInactive() const {
        std::vector<T*> result;
        walkAll([&](GameObject& object) {
            for (std::size_t i = 0; i < object.componentCount(); ++i) {
                Component* c = object.component(i);
                if (!c->alive()) continue;
                if (T* typed = componentAs<T>(c)) result.push_back(typed);
            }
        });
        return result;
    }
    // The first active, enabled main camera in find order, or null. The game
    // keeps its cameras as they are made, so this walks no scene.
    Camera* mainCamera() const;
    std::vector<GameObject*> findWithTag(std::string_view tag) const;
    // First active object with this name anywhere.
    GameObject* findObject(std::string_view name) const;
    // "Root/Child" in the kept objects, then the loaded scenes in order.
    GameObject* findPath(std::string_view path) const;

    // --- time ---------------------------------------------------------------
    float deltaTime() const { return delta_time_; }
    float unscaledDeltaTime() const { return unscaled_delta_time_; }
    double time() const { return time_; }                    // game seconds
    double unscaledTime() const { return unscaled_time_; }    // real seconds since start
    float timeScale() const { return time_scale_; }
    void setTimeScale(float scale) { time_scale_ = scale < 0.0f ? 0.0f : scale; }
    int targetFrameRate() const { return target_frame_rate_; }
    void setTargetFrameRate(int fps) { target_frame_rate_ = fps; }
    std::uint64_t frameCount() const { return frame_count_; }
    // Timing of the physics point (steps with contact dispatch) for the
    // benchmarks; off unless switched on, so a frame never reads the clock.
    void setPhaseTiming(bool on) { phase_timing_ = on; }
    // Seconds the last frame spent at the physics point (0 while timing is off).
    double lastPhysicsSeconds() const { return physics_seconds_; }
    bool inFrame() const { return in_frame_; }

    // --- the frame ----------------------------------------------------------
    // Runs one frame of `realSeconds` (scaled by the time scale for game time).
    void frame(float realSeconds);
    void queuePointer(const PointerEvent& event) { pointer_queue_.push_back(event); }
    const PointerState& pointer() const { return pointer_; }
    InputField* focusedInput() const;
    // Topmost pointer target under a canvas position (nullptr: nothing).
    GameObject* hitTest(Vec2 position) const;

    // Engine services the game reaches through its Game (the store, the
    // advert service, ...), one per type. Tests provide stand-ins.
    template <typename T>
    void provide(std::shared_ptr<T> service) {
        services_by_type_[typeid(T)] = std::static_pointer_cast<void>(std::move(service));
    }
    template <typename T>
    T* service() const {
        const auto it = services_by_type_.find(typeid(T));
        return it == services_by_type_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    void setFrameObserver(FrameObserver* observer) { observer_ = observer; }
    void addService(FrameService* service) { services_.push_back(service); }
    void removeService(FrameService* service);

    // Internal to components.
    void attachComponent(GameObject& object, std::unique_ptr<Component> component, std::string typeName);
    void componentEnabledChanged(Component& component);
    void objectActiveChanged(GameObject& object, bool wasActive);
    // The same when the caller knows both answers (an alive object's own flag changed).
    void activityChanged(GameObject& object, bool wasActive, bool nowActive) {
        ++activity_version_;
        if (building_ > 0 || wasActive == nowActive) return;
        if (nowActive) {
            enableActive(object);
        } else {
            runDisableHooks(object);
        }
    }
    void addTask(Component& owner, float first, float interval, std::function<void()> task);
    void addPoller(Component& owner, std::function<bool()> step);
    // Most components never set a task: their disable skips the search.
    void cancelTasks(Component& owner) {
        if (owner.has_tasks_) cancelOwnedTasks(owner);
    }
    std::uint64_t nextObjectId() { return ++last_object_id_; }

    // Walks live objects in find order; `visit` returns true to stop.
    void walkActive(const std::function<bool(GameObject&)>& visit) const;
    void walkAll(const std::function<void(GameObject&)>& visit) const;
    // Scenes in find order: kept, current, overlays.
    std::vector<Scene*> scenesInOrder() const;

private:
    struct Task {
        Weak<Component> owner;
        float remaining = 0.0f;
        float interval = -1.0f;  // below 0: once
        std::function<void()> run;
    };
    struct Poller {
        Weak<Component> owner;
        std::function<bool()> step;
    };
    struct DelayedDestroy {
        Weak<GameObject> object;
        float remaining = 0.0f;
    };
    struct SceneOp {
        enum class Kind { Add, Remove } kind;
        std::string name;
    };

    void startPending();
    void stepServices();
    void dispatchPointer();
    void runUpdates(float dt);
    void runTasks(float dt);
    void cancelOwnedTasks(Component& owner);
    void freeDestroyed();
    void closeUpFrameList();
    // Components from frame-list place `first` on leave the list (they never ran).
    void leaveFrameListFrom(std::size_t first);
    // The component at a place of the lists below; null where it went.
    Component* atFrameSlot(std::size_t slot) const { return slot < components_.size() ? components_[slot] : nullptr; }
    void applySceneOps();
    void loadSceneNow(const std::string& name);
    void addSceneNow(const std::string& name);
    void removeSceneNow(const std::string& name);
    Scene* buildScene(const std::string& name, bool alone);
    void activate(GameObject& root);
    void runEnableHooks(GameObject& object);
    // The hooks of an alive object known to be active now, and of its children.
    void enableActive(GameObject& object);
    // The same from component `first` on, asking again whether the object is
    // still active whenever the activity version has moved past `seen`.
    void enableFrom(GameObject& object, std::size_t first, std::uint64_t seen);
    void runDisableHooks(GameObject& object);
    void reportLoadErrors(const std::vector<std::string>& errors);
    struct CloneDraft;
    static bool draftClone(const GameObject& original, CloneDraft& draft);
    std::unique_ptr<GameObject> buildClone(CloneDraft& draft,
                                           std::vector<std::pair<const GameObject*, GameObject*>>& copies);
    GameObject* instantiateWith(const TemplateRef& templ,
                                const std::function<GameObject&(std::unique_ptr<GameObject>)>& place);
    // The template's prototype, built on first use.
    const Prototype& prototypeOf(const TemplateRef& templ);
    std::unique_ptr<GameObject> copyPrototype(const Prototype& prototype);
    std::unique_ptr<GameObject> copyObject(const GameObject& from, const Prototype& prototype,
                                           std::vector<GameObject*>& objects, std::vector<Component*>& components);
    bool refuseUnknownScene(std::string_view name);
    void collectDestroyed(GameObject& object, std::vector<GameObject*>& out);
    // Builds a template description for a check only; the copy joins `copies`.
    void buildForCheck(const Json& object, const std::string& file, const std::string& path,
                       std::vector<std::string>& errors, std::vector<std::unique_ptr<GameObject>>& copies);
    // Objects built for a check never ran; their components leave the frame list.
    void dropCheckedComponents(std::size_t firstComponent);

    ComponentRegistry registry_;
    SceneLibrary library_;
    std::unique_ptr<Scene> kept_;
    std::vector<std::unique_ptr<Scene>> scenes_;  // [0] is the current scene
    std::unordered_map<const TemplateData*, std::unique_ptr<Prototype>> prototypes_;
    std::uint64_t prototypes_version_ = 0;  // the library's version they were built in
    // Creation order; a freed component leaves an empty place, and the list
    // closes up once a quarter of it is empty.
    std::vector<Component*> components_;
    std::size_t empty_frame_slots_ = 0;
    // Places in the frame list, in list order, of the components that may
    // still start and of those whose type may still step: the frame's two
    // walks look at these only (most components have no step, and hundreds
    // of pooled copies started long ago).
    std::vector<std::size_t> unstarted_slots_;
    std::vector<std::size_t> stepping_slots_;
    int start_passes_ = 0;  // a start may load a scene, whose starts run inside
    std::vector<Weak<Camera>> cameras_;           // creation order, dead ones pruned as cameras come
    std::vector<GameObject*> pending_free_;
    std::vector<Task> tasks_;
    std::vector<Poller> pollers_;
    std::vector<DelayedDestroy> delayed_destroys_;
    std::string pending_load_;
    std::vector<SceneOp> scene_ops_;
    std::vector<std::string> load_errors_;
    std::vector<PointerEvent> pointer_queue_;
    PointerState pointer_;
    Weak<GameObject> pressed_;
    Weak<Component> drag_scroll_;
    Vec2 press_position_{};
    bool dragged_ = false;
    Weak<Component> focused_;
    Weak<Component> hovered_;
    FrameObserver* observer_ = nullptr;
    std::vector<FrameService*> services_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_by_type_;
    static inline thread_local Game* current_ = nullptr;
    Game* previous_current_ = nullptr;

    float delta_time_ = 0.0f;
    float unscaled_delta_time_ = 0.0f;
    double time_ = 0.0;
    double unscaled_time_ = 0.0;
    float time_scale_ = 1.0f;
    int target_frame_rate_ = 60;
    std::uint64_t frame_count_ = 0;
    std::uint64_t last_object_id_ = 0;
    std::uint64_t last_sequence_ = 0;
    std::uint64_t activity_version_ = 0;
    bool in_frame_ = false;
    bool phase_timing_ = false;
    double physics_seconds_ = 0.0;
    int building_ = 0;  // hooks wait while a scene or a copy is being built
};

}  // namespace engine
