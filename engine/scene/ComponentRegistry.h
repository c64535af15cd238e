#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteArray.h"
#include "engine/scene/Template.h"
#include "engine/scene/Weak.h"

namespace engine {

class GameObject;

// The argument a button binding passes to its method.
enum class ArgKind { None, Int, Float, Text };
struct BindingArg {
    ArgKind kind = ArgKind::None;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string textValue;
};
const char* argKindName(ArgKind kind);

// What a field setter may ask of the loader: template look-up and object
// references resolved once the whole scene (or template copy) is built.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    virtual TemplateRef findTemplate(std::string_view name) = 0;
    // `resolve` runs in the second pass with the object at `path` and returns
    // "" or what is wrong; a path that names nothing is reported there.
    virtual void deferObject(std::string path, std::function<std::string(GameObject*)> resolve) = 0;
    // The registry, for setters that check component types and methods.
    virtual const class ComponentRegistry& registry() const = 0;
};

using Json = nlohmann::ordered_json;
// Sets one field from scene data; returns "" or what was wrong with the value.
using FieldSetter = std::function<std::string(Component&, const Json&, FieldContext&)>;
using MethodInvoker = std::function<void(Component&, const BindingArg&)>;

// The parts of a template copy that stand for the parts of its prototype.
class PartMap {
public:
    virtual ~PartMap() = default;
    virtual GameObject* object(GameObject* prototypePart) const = 0;
    virtual Component* component(Component* prototypePart) const = 0;
};
// Gives a copy's component the value a field holds on its prototype's, as
// reading the same data again would; references to parts of the prototype
// go to the copy's parts.
using FieldCopier = std::function<void(Component& copy, const Component& prototype, const PartMap& parts)>;

struct ComponentType {
    // A settable field: how scene data sets it, and how a prototype's value
    // passes to a copy (empty for custom setters, which may touch more).
    struct Field {
        FieldSetter read;
        FieldCopier copy;
    };
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::map<std::string, Field, std::less<>> fields;
    struct Method {
        ArgKind kind;
        MethodInvoker invoke;
    };
    std::map<std::string, Method, std::less<>> methods;
};

// Converters from scene-data values to field types; "" on success.
std::string readValue(const Json& v, int& out);
std::string readValue(const Json& v, float& out);
std::string readValue(const Json& v, bool& out);
std::string readValue(const Json& v, std::string& out);
std::string readValue(const Json& v, Vec2& out);
std::string readValue(const Json& v, Vec3& out);
std::string readValue(const Json& v, Color& out);
std::string readValue(const Json& v, Sprite& out);
std::string readValue(const Json& v, AudioClip& out);
std::string readValue(const Json& v, std::vector<Sprite>& out);
std::string readValue(const Json& v, SpriteArray& out);
std::string readValue(const Json& v, std::vector<AudioClip>& out);
template <typename T>
std::string readValue(const Json& v, std::vector<T>& out) {
    if (!v.is_array()) return "expected a list";
    std::vector<T> values;
    for (std::size_t i = 0; i < v.size(); ++i) {
        T item{};
        if (std::string error = readValue(v[i], item); !error.empty()) return "item " + std::to_string(i) + ": " + error;
        values.push_back(std::move(item));
    }
    out = std::move(values);
    return {};
}
std::string objectPathOf(const Json& v, std::string& path);
// A template named as {"template": name} (or a bare name), looked up as the
// scene data sees it.
std::string readTemplate(const Json& v, FieldContext& context, TemplateRef& out);

// Describes one component type for the registry: its settable fields and
// the methods buttons may be bound to. Kept next to each component class.
template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    // `member` may belong to T or to a base of T.
    template <typename V, typename Owner>
    TypeBuilder& field(const std::string& name, V Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>, "the field must be a member of the type or of its base");
        ComponentType::Field& entry = type_.fields[name];
        entry.read = [member](Component& c, const Json& v, FieldContext& context) -> std::string {
            T& self = static_cast<T&>(c);
            if constexpr (std::is_same_v<V, TemplateRef>) {
                return readTemplate(v, context, self.*member);
            } else if constexpr (isWeak<V>::value) {
                using Target = typename isWeak<V>::target;
                std::string path;
                if (std::string error = objectPathOf(v, path); !error.empty()) return error;
                Weak<Target>* slot = &(self.*member);
                context.deferObject(path, [slot](GameObject* object) -> std::string {
                    *slot = weakTo<Target>(object);
                    if (!slot->alive()) return "the object has no component of the field's type";
                    return {};
                });
                return {};
            } else {
                return readValue(v, self.*member);
            }
        };
        entry.copy = [member](Component& copy, const Component& prototype, const PartMap& parts) {
            const V& from = static_cast<const T&>(prototype).*member;
            V& to = static_cast<T&>(copy).*member;
            if constexpr (isWeak<V>::value) {
                using Target = typename isWeak<V>::target;
                if constexpr (std::is_same_v<Target, GameObject>) {
                    to = Weak<GameObject>(parts.object(from.get()));
                } else {
                    Component* part = from ? parts.component(from.get()) : nullptr;
                    to = Weak<Target>(dynamic_cast<Target*>(part));
                }
            } else {
                to = from;
            }
        };
        return *this;
    }

    TypeBuilder& method(const std::string& name, void (T::*fn)()) {
        type_.methods[name] = {ArgKind::None, [fn](Component& c, const BindingArg&) { (static_cast<T&>(c).*fn)(); }};
        return *this;
    }
    TypeBuilder& method(const std::string& name, void (T::*fn)(int)) {
        type_.methods[name] = {ArgKind::Int,
                               [fn](Component& c, const BindingArg& a) { (static_cast<T&>(c).*fn)(a.intValue); }};
        return *this;
    }
    TypeBuilder& method(const std::string& name, void (T::*fn)(float)) {
        type_.methods[name] = {ArgKind::Float,
                               [fn](Component& c, const BindingArg& a) { (static_cast<T&>(c).*fn)(a.floatValue); }};
        return *this;
    }
    TypeBuilder& method(const std::string& name, void (T::*fn)(std::string)) {
        type_.methods[name] = {ArgKind::Text,
                               [fn](Component& c, const BindingArg& a) { (static_cast<T&>(c).*fn)(a.textValue); }};
        return *this;
    }
    TypeBuilder& method(const std::string& name, void (T::*fn)(const std::string&)) {
        type_.methods[name] = {ArgKind::Text,
                               [fn](Component& c, const BindingArg& a) { (static_cast<T&>(c).*fn)(a.textValue); }};
        return *this;
    }
    // A custom setter, for fields that need more than a plain value.
    TypeBuilder& setter(const std::string& name, std::function<std::string(T&, const Json&, FieldContext&)> set) {
        type_.fields[name].read = [set](Component& c, const Json& v, FieldContext& context) {
            return set(static_cast<T&>(c), v, context);
        };
        return *this;
    }

private:
    template <typename V>
    struct isWeak : std::false_type {};
    template <typename U>
    struct isWeak<Weak<U>> : std::true_type {
        using target = U;
    };
    template <typename Target>
    static Weak<Target> weakTo(GameObject* object);

    ComponentType& type_;
};

// Every component type that scene data may name.
class ComponentRegistry {
public:
    ComponentRegistry();

    template <typename T>
    void add(const std::string& name, void (*describe)(TypeBuilder<T>&) = nullptr) {
        ComponentType& type = types_[name];
        type.name = name;
        type.type = typeid(T);
        type.create = [] { return makeComponent<T>(); };
        by_type_[typeid(T)] = name;
        if (describe) {
            TypeBuilder<T> builder(type);
            describe(builder);
        }
    }
    const ComponentType* find(std::string_view name) const;
    // The registered name of a component's dynamic type, or "".
    std::string nameOf(const Component& component) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, ComponentType, std::less<>> types_;
    std::map<std::type_index, std::string> by_type_;
};

}  // namespace engine

#include "engine/scene/GameObject.h"

namespace engine {
template <typename T>
template <typename Target>
Weak<Target> TypeBuilder<T>::weakTo(GameObject* object) {
    if (!object) return {};
    if constexpr (std::is_same_v<Target, GameObject>) {
        return Weak<GameObject>(object);
    } else {
        return Weak<Target>(object->getComponent<Target>());
    }
}
}  // namespace engine
