#include "engine/scene/SceneBuilder.h"

#include <set>
#include <utility>

#include "engine/scene/Game.h"

namespace engine {
namespace {

constexpr int kMaxDepth = 64;

}  // namespace

SceneBuilder::SceneBuilder(Game& game, std::string file) : game_(game), file_(std::move(file)) {}

void SceneBuilder::error(const std::string& jsonPath, const std::string& message) {
    errors_.push_back(file_ + ": " + jsonPath + ": " + message);
}

const ComponentRegistry& SceneBuilder::registry() const { return game_.registry(); }

TemplateRef SceneBuilder::findTemplate(std::string_view name) { return game_.library().findTemplate(file_, name); }

void SceneBuilder::deferObject(std::string path, std::function<std::string(GameObject*)> resolve) {
    GameObject* placed = placed_roots_.empty() ? nullptr : placed_roots_.back();
    deferred_.push_back({std::move(path), file_, current_path_, placed, std::move(resolve)});
}

std::unique_ptr<GameObject> SceneBuilder::build(const Json& j, const std::string& jsonPath) {
    if (!j.is_object()) {
        error(jsonPath, "expected an object");
        return nullptr;
    }
    if (depth_ > kMaxDepth) {
        error(jsonPath, "objects nested too deep");
        return nullptr;
    }
    if (j.contains("template")) return buildTemplateEntry(j, jsonPath);
    return buildObject(j, jsonPath, false);
}

std::unique_ptr<GameObject> SceneBuilder::buildTemplateEntry(const Json& j, const std::string& jsonPath) {
    for (const auto& [key, value] : j.items()) {
        if (key != "template") error(jsonPath, "a template entry takes no key \"" + key + "\"");
    }
    if (!j["template"].is_string()) {
        error(jsonPath + "/template", "expected a template name");
        return nullptr;
    }
    const std::string name = j["template"].get<std::string>();
    const TemplateRef templ = findTemplate(name);
    if (!templ.valid()) {
        error(jsonPath + "/template", "unknown template \"" + name + "\"");
        return nullptr;
    }
    // The copy is read as its own file: its messages name that file, and the
    // templates it names are looked up from there.
    const std::string placing_file = std::exchange(file_, templ.data->file);
    auto object = buildObject(templ.data->object, templ.data->path, true);
    file_ = placing_file;
    return object;
}

std::unique_ptr<GameObject> SceneBuilder::buildObject(const Json& j, const std::string& jsonPath,
                                                      bool copyRoot) {
    if (!j.is_object()) {
        error(jsonPath, "expected an object");
        return nullptr;
    }
    std::string name;
    if (!j.contains("name") || !j["name"].is_string()) {
        error(jsonPath, "an object needs a \"name\"");
    } else {
        name = j["name"].get<std::string>();
    }
    auto object = std::make_unique<GameObject>(game_, name);
    built_.push_back(object.get());
    if (depth_ == 0) roots_.push_back(object.get());
    if (copyRoot) placed_roots_.push_back(object.get());

    static const std::set<std::string> known = {"name",     "tag",   "layer", "active",     "position",
                                                "rotation", "scale", "rect",  "components", "children"};
    for (const auto& [key, value] : j.items()) {
        if (!known.contains(key)) error(jsonPath, "unknown key \"" + key + "\"");
    }
    std::string text;
    if (j.contains("tag")) {
        if (std::string e = readValue(j["tag"], text); !e.empty()) error(jsonPath + "/tag", e);
        else object->setTag(text);
    }
    if (j.contains("layer")) {
        if (std::string e = readValue(j["layer"], text); !e.empty()) error(jsonPath + "/layer", e);
        else object->setLayer(text);
    }
    readTransform(*object, j, jsonPath);
    if (j.contains("components")) {
        const Json& list = j["components"];
        if (!list.is_array()) {
            error(jsonPath + "/components", "expected a list");
        } else {
            for (std::size_t i = 0; i < list.size(); ++i) {
                readComponent(*object, list[i], jsonPath + "/components/" + std::to_string(i));
            }
        }
    }
    if (j.contains("children")) {
        const Json& list = j["children"];
        if (!list.is_array()) {
            error(jsonPath + "/children", "expected a list");
        } else {
            ++depth_;
            for (std::size_t i = 0; i < list.size(); ++i) {
                auto child = build(list[i], jsonPath + "/children/" + std::to_string(i));
                if (!child) continue;
                child->parent_ = object.get();
                object->children_.push_back(std::move(child));
            }
            --depth_;
        }
    }
    if (j.contains("active")) {
        bool active = true;
        if (std::string e = readValue(j["active"], active); !e.empty()) error(jsonPath + "/active", e);
        object->active_ = active;
    }
    if (copyRoot) placed_roots_.pop_back();
    return object;
}

void SceneBuilder::readTransform(GameObject& object, const Json& j, const std::string& path) {
    if (j.contains("position")) {
        Vec3 p;
        if (std::string e = readValue(j["position"], p); !e.empty()) error(path + "/position", e);
        object.setLocalPosition(p);
    }
    if (j.contains("rotation")) {
        float r = 0.0f;
        if (std::string e = readValue(j["rotation"], r); !e.empty()) error(path + "/rotation", e);
        object.setLocalRotation(r);
    }
    if (j.contains("scale")) {
        Vec3 s{1.0f, 1.0f, 1.0f};
        if (std::string e = readValue(j["scale"], s); !e.empty()) error(path + "/scale", e);
        if (j["scale"].is_array() && j["scale"].size() == 2) s.z = 1.0f;
        object.setLocalScale(s);
    }
    if (j.contains("rect")) {
        const Json& r = j["rect"];
        const std::string where = path + "/rect";
        if (!r.is_object()) {
            error(where, "expected an object");
            return;
        }
        RectTransform rect;
        static const std::set<std::string> known = {"anchorMin", "anchorMax", "anchor", "position", "size", "pivot"};
        for (const auto& [key, value] : r.items()) {
            if (!known.contains(key)) error(where, "unknown key \"" + key + "\"");
        }
        auto vec = [&](const char* key, Vec2& out) {
            if (!r.contains(key)) return;
            if (std::string e = readValue(r[key], out); !e.empty()) error(where + "/" + key, e);
        };
        vec("anchor", rect.anchorMin);
        if (r.contains("anchor")) rect.anchorMax = rect.anchorMin;
        vec("anchorMin", rect.anchorMin);
        vec("anchorMax", rect.anchorMax);
        vec("position", rect.anchoredPosition);
        vec("size", rect.sizeDelta);
        vec("pivot", rect.pivot);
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
    object.attach(std::move(component), typeName);
    for (const auto& [key, value] : j.items()) {
        if (key == "type") continue;
        if (key == "enabled") {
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
        current_path_ = path + "/" + key;
        if (std::string e = field->second(c, value, *this); !e.empty()) error(current_path_, e);
    }
}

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
        if (!target) {
            errors_.push_back(d.file + ": " + d.jsonPath + ": no object \"" + d.path + "\"");
            continue;
        }
        if (std::string e = d.resolve(target); !e.empty())
            errors_.push_back(d.file + ": " + d.jsonPath + ": " + e);
    }
    deferred_.clear();
}

}  // namespace engine
