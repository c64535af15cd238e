/*
 * Builds each template once as an object tree that never runs, and makes further copies from that
 * tree. `prototypeOf` has a SceneBuilder read the data and turns the recorded fields into steps;
 * `copyPrototype` clones the objects with bare components and then runs the steps on them. Both
 * sides number objects and components in the same depth-first order, and that order is all that
 * ties a copy to its original. A prototype without a root stands for a template that cannot be
 * copied this way, and it must not be passed to `copyPrototype`.
 */
#include "engine/scene/TemplatePrototype.h"

#include <utility>

#include "engine/scene/SceneBuilder.h"

namespace engine {
namespace {

// The copy's objects and components, in the prototype's order.
class CopyParts : public PartMap {
public:
    // Keeps references to the prototype and both lists, so it must not outlive them.
    CopyParts(const Game::Prototype& prototype, const std::vector<GameObject*>& objects,
              const std::vector<Component*>& components)
        : prototype_(prototype), objects_(objects), components_(components) {}

    // Null means the object is not part of the prototype, so it has no counterpart in the copy.
    GameObject* object(GameObject* part) const override {
        const auto it = prototype_.objectIndex.find(part);
        return it == prototype_.objectIndex.end() ? nullptr : objects_[it->second];
    }
    Component* component(Component* part) const override {
        const auto it = prototype_.componentIndex.find(part);
        return it == prototype_.componentIndex.end() ? nullptr : components_[it->second];
    }

private:
    const Game::Prototype& prototype_;
    const std::vector<GameObject*>& objects_;
    const std::vector<Component*>& components_;
};

// What a custom setter run again may ask for: template look-ups as seen
// from the file its data came from. It asks for no object reference: a
// prototype whose setters did is never copied.
class ReplayContext : public FieldContext {
public:
    explicit ReplayContext(Game& game) : game_(game) {}
    // Must be called before the first template look-up. Only the address is kept, so the string
    // has to stay alive.
    void setFile(const std::string& file) { file_ = &file; }

    TemplateRef findTemplate(std::string_view name) override { return game_.library().findTemplate(*file_, name); }
    void deferObject(std::string, std::function<std::string(GameObject*)>) override {}
    const ComponentRegistry& registry() const override { return game_.registry(); }

private:
    Game& game_;
    const std::string* file_ = nullptr;
};

// The number is the map's size before insertion, parents first: a root gets 0, its first child 1,
// that child's child 2 and the root's second child 3.
void indexObjects(const GameObject& object, Game::Prototype& prototype) {
    prototype.objectIndex.emplace(&object, prototype.objectIndex.size());
    for (std::size_t i = 0; i < object.childCount(); ++i) indexObjects(*object.child(i), prototype);
}

// Lists the prototype's parts from what the builder read; false when the
// objects hold components the data did not name.
bool listParts(Game::Prototype& prototype, const std::vector<SceneBuilder::ComponentRead>& reads) {
    indexObjects(*prototype.root, prototype);
    std::size_t count = 0;
    for (const auto& [object, index] : prototype.objectIndex) count += object->componentCount();
    // `copyObject` picks parts by a running count of components, so a single component without a
    // record would shift all parts after it.
    if (count != reads.size()) return false;
    for (const SceneBuilder::ComponentRead& read : reads) {
        Game::Prototype::Part part;
        part.type = read.type;
        part.original = read.component;
        part.file = read.file;
        for (const auto& [field, value] : read.fields) {
            Game::Prototype::Step step;
            // A field with a `copy` function is taken from the original component; the others keep
            // their JSON value and are read anew for each copy.
            if (field->copy) {
                step.copy = &field->copy;
            } else {
                step.read = &field->read;
                step.value = *value;
            }
            part.steps.push_back(std::move(step));
        }
        prototype.componentIndex.emplace(read.component, prototype.parts.size());
        prototype.parts.push_back(std::move(part));
    }
    return true;
}

}  // namespace

const Game::Prototype& Game::prototypeOf(const TemplateRef& templ) {
    // Destroys all prototypes, so a reference returned earlier must not be kept across a later
    // call.
    if (library_.version() != prototypes_version_) {
        prototypes_.clear();
        prototypes_version_ = library_.version();
    }
    if (const auto it = prototypes_.find(templ.data.get()); it != prototypes_.end()) return *it->second;

    auto prototype = std::make_unique<Prototype>();
    // Holding the reference keeps the data's address, which is the key in `prototypes_`, from
    // being reused by another template.
    prototype->templ = templ;
    std::vector<SceneBuilder::ComponentRead> reads;
    SceneBuilder builder(*this, templ.data->file);
    builder.recordReads(&reads);
    ++building_;
    // Components attached while building are those from this position on, which is how they are
    // found again below.
    const std::size_t firstComponent = components_.size();
    std::unique_ptr<GameObject> root = builder.build(templ.data->object, templ.data->path);
    if (root) builder.resolve(root.get());
    // The prototype never runs: its components leave the frame list at once.
    leaveFrameListFrom(firstComponent);
    --building_;
    if (root && builder.errors().empty() && !builder.reachedOutside()) {
        prototype->root = std::move(root);
        if (!listParts(*prototype, reads)) prototype->root.reset();
    }
    // The prototype is stored even without a root, so a template that cannot be copied is not
    // built again at each request. The index keys would point at destroyed objects, so they go
    // too.
    if (!prototype->root) {
        prototype->parts.clear();
        prototype->objectIndex.clear();
        prototype->componentIndex.clear();
    }
    // Reading the data may itself have read template files for the first time.
    if (library_.version() != prototypes_version_) {
        // The new prototype is still held locally and survives this. Noting the version now keeps
        // the next call from throwing it away: if building moved the version from 3 to 5, 5 is
        // recorded.
        prototypes_.clear();
        prototypes_version_ = library_.version();
    }
    return *prototypes_.emplace(templ.data.get(), std::move(prototype)).first->second;
}

std::unique_ptr<GameObject> Game::copyObject(const GameObject& from, const Prototype& prototype,
                                             std::vector<GameObject*>& objects, std::vector<Component*>& components) {
    auto object = std::make_unique<GameObject>(*this, from.name_);
    objects.push_back(object.get());
    object->tag_ = from.tag_;
    object->layer_ = from.layer_;
    object->active_ = from.active_;
    object->local_position_ = from.local_position_;
    object->local_rotation_ = from.local_rotation_;
    object->local_scale_ = from.local_scale_;
    object->rect_ = from.rect_;
    for (const auto& original : from.components_) {
        // The number of components copied so far is the index of the next part. After a root with
        // two components, its first child's first component takes part 2.
        const Prototype::Part& part = prototype.parts[components.size()];
        std::unique_ptr<Component> copy = part.type->create();
        // The flag is no recorded step, so it has to be carried over here.
        copy->enabled_ = original->enabled_;
        components.push_back(copy.get());
        attachComponent(*object, std::move(copy), part.type->name);
    }
    // Children follow the object's own components, matching the order in which the builder
    // recorded them.
    for (const auto& child : from.children_) {
        std::unique_ptr<GameObject> copy = copyObject(*child, prototype, objects, components);
        copy->placeUnder(object.get());
        object->children_.push_back(std::move(copy));
    }
    return object;
}

std::unique_ptr<GameObject> Game::copyPrototype(const Prototype& prototype) {
    std::vector<GameObject*> objects;
    std::vector<Component*> components;
    objects.reserve(prototype.objectIndex.size());
    components.reserve(prototype.parts.size());
    std::unique_ptr<GameObject> root = copyObject(*prototype.root, prototype, objects, components);
    // Fields go in once every part exists, so references find their parts.
    const CopyParts parts(prototype, objects, components);
    ReplayContext context(*this);
    for (std::size_t i = 0; i < prototype.parts.size(); ++i) {
        const Prototype::Part& part = prototype.parts[i];
        Component& copy = *components[i];
        for (const Prototype::Step& step : part.steps) {
            // `parts` lets the copy function swap a reference to a prototype part for the matching
            // part of this copy.
            if (step.copy) {
                (*step.copy)(copy, *part.original, parts);
            } else {
                // Set for each step, because parts from a nested template come from another file
                // and look up template names there. The same value was read without an error when
                // the prototype was built.
                context.setFile(part.file);
                (*step.read)(copy, step.value, context);
            }
        }
    }
    return root;
}

}  // namespace engine
