/*
 * Turns parsed scene data into a tree of objects and components, then connects the references
 * between them. `build` sends each entry either to a template copy or to a plain object, and
 * `buildObject` comes back to `build` for every child, so the depth, the current file and the
 * stack of placed templates are shared by the whole recursion. Field values that name an object
 * are only queued while building, so `resolve` has to follow once the tree stands. A bad value is
 * noted in the error list and reading goes on, which means a returned object does not prove that
 * the data was right.
 */
#include "engine/scene/SceneBuilder.h"

#include <string_view>
#include <utility>

#include "engine/scene/Game.h"

namespace engine {
namespace {

using namespace std::string_view_literals;

// The check is `depth_ > kMaxDepth` with roots at depth 0, so depths 0 to 64 are built and an
// entry at 65 is refused. This also ends a template that places itself among its own children.
constexpr int kMaxDepth = 64;

}  // namespace

SceneBuilder::SceneBuilder(Game& game, std::string file) : game_(game), file_(std::move(file)) {}

void SceneBuilder::error(const std::string& jsonPath, const std::string& message) {
    errors_.push_back(file_ + ": " + jsonPath + ": " + message);
}

const ComponentRegistry& SceneBuilder::registry() const { return game_.registry(); }

TemplateRef SceneBuilder::findTemplate(std::string_view name) { return game_.library().findTemplate(file_, name); }

// Expected to be called while `readComponent` reads a field, since `current_path_` then names that
// field. The file and the innermost placed template are stored as well, because both have changed
// by the time `resolve` runs.
void SceneBuilder::deferObject(std::string path, std::function<std::string(GameObject*)> resolve) {
    GameObject* placed = placed_roots_.empty() ? nullptr : placed_roots_.back();
    deferred_.push_back({std::move(path), file_, current_path_, placed, std::move(resolve)});
}

std::unique_ptr<GameObject> SceneBuilder::build(const Json& j, const std::string& jsonPath) {
    if (!j.is_object()) {
        error(jsonPath, "expected an object");
        return nullptr;
    }
    // Only children lists raise the depth; placing a template does not, but the children inside
    // its copy do.
    if (depth_ > kMaxDepth) {
        error(jsonPath, "objects nested too deep");
        return nullptr;
    }
    if (j.contains("template")) return buildTemplateEntry(j, jsonPath);
    return buildObject(j, jsonPath, false);
}

std::unique_ptr<GameObject> SceneBuilder::buildTemplateEntry(const Json& j, const std::string& jsonPath) {
    // Stray keys are reported, yet the template is still placed, so problems inside it show up in
    // the same run.
    for (const auto& [key, value] : j.items()) {
        if (key != "template") error(jsonPath, "a template entry takes no key \"" + key + "\"");
    }
    if (!j["template"].is_string()) {
        error(jsonPath + "/template", "expected a template name");
        return nullptr;
    }
    const std::string name = j["template"].get<std::string>();
    // Looked up before `file_` changes, so the name is searched from the placing file. Holding the
    // reference by value keeps the template's data alive while the copy is read from it.
    const TemplateRef templ = findTemplate(name);
    if (!templ.valid()) {
        error(jsonPath + "/template", "unknown template \"" + name + "\"");
        return nullptr;
    }
    // The copy is read as its own file: its messages name that file, and the
    // templates it names are looked up from there.
    const std::string placing_file = std::exchange(file_, templ.data->file);
    // This goes to `buildObject` rather than `build`, so a template whose own root is a template
    // entry gets an unknown key error instead of being followed.
    auto object = buildObject(templ.data->object, templ.data->path, true);
    file_ = placing_file;
    return object;
}

// An object's keys, read in one pass: a look-up by name walks all of an
// object's keys again, and a list builds the same small objects by the hundred.
struct SceneBuilder::ObjectKeys {
    // Null means the key was absent. The pointers lead into the JSON being read and are good only
    // as long as it stays unchanged.
    const Json* name = nullptr;
    const Json* tag = nullptr;
    const Json* layer = nullptr;
    const Json* active = nullptr;
    const Json* position = nullptr;
    const Json* rotation = nullptr;
    const Json* scale = nullptr;
    const Json* rect = nullptr;
    const Json* components = nullptr;
    const Json* children = nullptr;

    // Where the value of `key` goes; null for a key that objects do not take.
    const Json** slot(std::string_view key) {
        if (key == "name"sv) return &name;
        if (key == "tag"sv) return &tag;
        if (key == "layer"sv) return &layer;
        if (key == "active"sv) return &active;
        if (key == "position"sv) return &position;
        if (key == "rotation"sv) return &rotation;
        if (key == "scale"sv) return &scale;
        if (key == "rect"sv) return &rect;
        if (key == "components"sv) return &components;
        if (key == "children"sv) return &children;
        return nullptr;
    }
};

std::unique_ptr<GameObject> SceneBuilder::buildObject(const Json& j, const std::string& jsonPath,
                                                      bool copyRoot) {
    if (!j.is_object()) {
        error(jsonPath, "expected an object");
        return nullptr;
    }
    ObjectKeys keys;
    for (const auto& [key, value] : j.items()) {
        if (const Json** slot = keys.slot(key)) {
            *slot = &value;
        } else {
            error(jsonPath, "unknown key \"" + key + "\"");
        }
    }
    // An object without a usable name is still built, with an empty name, so that the rest of its
    // data is checked too.
    std::string name;
    if (!keys.name || !keys.name->is_string()) {
        error(jsonPath, "an object needs a \"name\"");
    } else {
        name = keys.name->get<std::string>();
    }
    // From here on the method always returns the object. The raw pointers noted below rely on
    // that: ownership passes to the caller, who must keep the tree alive until `resolve` is done.
    auto object = std::make_unique<GameObject>(game_, name);
    built_.push_back(object.get());
    if (depth_ == 0) roots_.push_back(object.get());
    // Pushed before components and children are read, so their references see this copy as the
    // innermost one. The matching pop is at the end, and a return in between would leave the stack
    // wrong.
    if (copyRoot) placed_roots_.push_back(object.get());

    std::string text;
    // A tag or layer that cannot be read is reported and not set, leaving what the new object
    // started with.
    if (keys.tag) {
        if (std::string e = readValue(*keys.tag, text); !e.empty()) error(jsonPath + "/tag", e);
        else object->setTag(text);
    }
    if (keys.layer) {
        if (std::string e = readValue(*keys.layer, text); !e.empty()) error(jsonPath + "/layer", e);
        else object->setLayer(text);
    }
    readTransform(*object, keys, jsonPath);
    // An object's components are read before its children. Copies made from a prototype number
    // their components in this same order, so the two must change together.
    if (keys.components) {
        const Json& list = *keys.components;
        if (!list.is_array()) {
            error(jsonPath + "/components", "expected a list");
        } else {
            for (std::size_t i = 0; i < list.size(); ++i) {
                readComponent(*object, list[i], jsonPath + "/components/" + std::to_string(i));
            }
        }
    }
    if (keys.children) {
        const Json& list = *keys.children;
        if (!list.is_array()) {
            error(jsonPath + "/children", "expected a list");
        } else {
            // Siblings share one depth: the children of a root are all read at depth 1, which also
            // keeps them out of `roots_`.
            ++depth_;
            for (std::size_t i = 0; i < list.size(); ++i) {
                // The path uses the position in the data, not in `children_`, so messages stay
                // right after an entry was skipped.
                auto child = build(list[i], jsonPath + "/children/" + std::to_string(i));
                if (!child) continue;
                child->placeUnder(object.get());
                object->children_.push_back(std::move(child));
            }
            --depth_;
        }
    }
    if (keys.active) {
        bool active = true;
        if (std::string e = readValue(*keys.active, active); !e.empty()) error(jsonPath + "/active", e);
        object->active_ = active;
    }
    if (copyRoot) placed_roots_.pop_back();
    return object;
}

// Absent keys leave the object's own values alone. A value that fails to read is reported, and
// whatever the local variable then holds is still applied.
void SceneBuilder::readTransform(GameObject& object, const ObjectKeys& keys, const std::string& path) {
    if (keys.position) {
        Vec3 p;
        if (std::string e = readValue(*keys.position, p); !e.empty()) error(path + "/position", e);
        object.setLocalPosition(p);
    }
    if (keys.rotation) {
        float r = 0.0f;
        if (std::string e = readValue(*keys.rotation, r); !e.empty()) error(path + "/rotation", e);
        object.setLocalRotation(r);
    }
    if (keys.scale) {
        Vec3 s{1.0f, 1.0f, 1.0f};
        if (std::string e = readValue(*keys.scale, s); !e.empty()) error(path + "/scale", e);
        // A scale of two numbers always gets z = 1, whatever the read left there: [2, 3] does not
        // flatten or stretch the object in depth.
        if (keys.scale->is_array() && keys.scale->size() == 2) s.z = 1.0f;
        object.setLocalScale(s);
    }
    if (keys.rect) {
        const Json& r = *keys.rect;
        if (!r.is_object()) {
            error(path + "/rect", "expected an object");
            return;
        }
        // One pass over the rect's keys, as for the object's.
        const Json* anchor = nullptr;
        const Json* anchorMin = nullptr;
        const Json* anchorMax = nullptr;
        const Json* position = nullptr;
        const Json* size = nullptr;
        const Json* pivot = nullptr;
        // The values are only collected here and applied below in a fixed order, so the order of
        // the keys in the data does not matter.
        for (const auto& [name, value] : r.items()) {
            const std::string_view key = name;
            if (key == "anchor"sv) anchor = &value;
            else if (key == "anchorMin"sv) anchorMin = &value;
            else if (key == "anchorMax"sv) anchorMax = &value;
            else if (key == "position"sv) position = &value;
            else if (key == "size"sv) size = &value;
            else if (key == "pivot"sv) pivot = &value;
            else error(path + "/rect", "unknown key \"" + name + "\"");
        }
        RectTransform rect;
        auto vec = [&](const Json* value, const char* key, Vec2& out) {
            if (!value) return;
            if (std::string e = readValue(*value, out); !e.empty()) error(path + "/rect/" + key, e);
        };
        // "anchor" sets both corners and goes first, so that "anchorMin" or "anchorMax" can then
        // replace one of them. With anchor [0, 0] and anchorMax [1, 0] the rect spans (0, 0) to
        // (1, 0), whichever key was written first.
        vec(anchor, "anchor", rect.anchorMin);
        if (anchor) rect.anchorMax = rect.anchorMin;
        vec(anchorMin, "anchorMin", rect.anchorMin);
        vec(anchorMax, "anchorMax", rect.anchorMax);
        vec(position, "position", rect.anchoredPosition);
        vec(size, "size", rect.sizeDelta);
        vec(pivot, "pivot", rect.pivot);
        object.setRect(rect);
    }
}

void SceneBuilder::readComponent(GameObject& object, const Json& j, const std::string& path) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
        error(path, "a component needs a \"type\"");
        return;
    }
    const std::string typeName = j["type"].get<std::string>();
    const ComponentType* type = game_.registry().find(typeName);
    if (!type) {
        error(path, "unknown component \"" + typeName + "\"");
        return;
    }
    std::unique_ptr<Component> component = type->create();
    Component& c = *component;
    // Attached before its fields are read, so the setters work on a component that already belongs
    // to its object. `c` stays usable because moving the pointer does not move the component.
    object.attach(std::move(component), typeName);
    ComponentRead* read = nullptr;
    if (reads_) {
        reads_->push_back({&c, type, file_, {}});
        // Points into the vector, so it is good only until the next component is recorded; that
        // happens after this one is finished.
        read = &reads_->back();
    }
    for (const auto& [key, value] : j.items()) {
        if (key == "type") continue;
        if (key == "enabled") {
            // Not recorded as a field: copying a prototype takes this flag from the original
            // component directly.
            bool enabled = true;
            if (std::string e = readValue(value, enabled); !e.empty()) error(path + "/enabled", e);
            c.enabled_ = enabled;
            continue;
        }
        const auto field = type->fields.find(key);
        if (field == type->fields.end()) {
            error(path, "unknown field \"" + key + "\" of " + typeName);
            continue;
        }
        current_path_.assign(path).append("/").append(key);  // keeps its buffer from field to field
        // The number of queued references before the read, compared afterwards to tell whether
        // this field asked for one.
        const std::size_t deferred = deferred_.size();
        if (std::string e = field->second.read(c, value, *this); !e.empty()) error(current_path_, e);
        if (!read) continue;
        // Keeps pointers to the field and its JSON value, so the registry's types and the data
        // must outlive the recorded reads.
        read->fields.emplace_back(&field->second, &value);
        // A field without a `copy` function is read again for each copy, in a context that ignores
        // object references. If it asked for one here, such a copy would lack it, so the template
        // is marked as not copyable.
        if (!field->second.copy && deferred_.size() != deferred) reached_outside_ = true;
    }
}

// Splits off the first name, so "A/B/C" looks for a root called "A" and then for "B/C" below it.
// When the name matches but the rest is not found, the search moves on to the next candidate.
GameObject* SceneBuilder::lookup(const std::string& path, GameObject* placedRoot,
                                 GameObject* copyRoot) const {
    const std::size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    const std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    auto walk = [&](GameObject* root) -> GameObject* {
        if (!root || root->name() != first) return nullptr;
        return rest.empty() ? root : root->findPath(rest);
    };
    if (GameObject* found = walk(placedRoot)) return found;
    if (GameObject* found = walk(copyRoot)) return found;
    for (GameObject* root : roots_) {
        if (GameObject* found = walk(root)) return found;
    }
    return game_.findPath(path);
}

void SceneBuilder::resolve(GameObject* copyRoot) {
    for (const Deferred& d : deferred_) {
        GameObject* target = lookup(d.path, d.placedRoot, copyRoot);
        if (target && copyRoot && !reached_outside_) {
            // Climbs from the target to the top of its tree; running out of parents without
            // meeting `copyRoot` means the target lies outside the copy. `copyRoot` itself counts
            // as inside.
            const GameObject* o = target;
            while (o && o != copyRoot) o = o->parent();
            reached_outside_ = o == nullptr;
        }
        if (!target) {
            // Uses the file stored with the reference instead of `error`, because `file_` no
            // longer names the template the reference was written in.
            errors_.push_back(d.file + ": " + d.jsonPath + ": no object \"" + d.path + "\"");
            continue;
        }
        if (std::string e = d.resolve(target); !e.empty())
            errors_.push_back(d.file + ": " + d.jsonPath + ": " + e);
    }
    // Emptied so that a later call does not run the same setters again.
    deferred_.clear();
}

}  // namespace engine
