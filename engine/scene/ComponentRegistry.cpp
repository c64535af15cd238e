/*
 * Turns JSON values from scene data into typed field values, and finds registered component types
 * by name or by C++ type. The readers share one contract: an empty string means success, other
 * text says what was wrong, and the target is written only once the whole value has been accepted.
 * Readers of compound values build on the scalar ones and mostly put the place of the mistake in
 * front of the inner message. The registry fills itself on construction; after that, one map leads
 * from a name to its type and a second from the type back to the name.
 */
#include "engine/scene/ComponentRegistry.h"

#include <cmath>
#include <limits>

namespace engine {

void registerBuiltinComponents(ComponentRegistry& registry);

const char* argKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "none";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::Text: return "text";
    }
    // Reached only by a value outside the enumerators, such as one cast from a number.
    return "?";
}

std::string readValue(const Json& v, int& out) {
    // A number written with a fraction part is refused even when it is whole: 2.0 is stored as a
    // floating value.
    if (v.is_number_integer()) {
        const auto wide = v.get<long long>();
        // The range is checked on the wide value, before narrowing: 3000000000 is reported here
        // instead of wrapping to a negative int.
        if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
            return "whole number out of range";
        }
        out = static_cast<int>(wide);
        return {};
    }
    if (v.is_number_unsigned()) return "whole number out of range";
    return "expected a whole number";
}

std::string readValue(const Json& v, float& out) {
    if (!v.is_number()) return "expected a number";
    const double value = v.get<double>();
    // Checked as a double, because converting a value beyond float's range is undefined: 1e39 is
    // refused, since float ends near 3.4e38.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return "number out of range";
    out = static_cast<float>(value);
    return {};
}

std::string readValue(const Json& v, bool& out) {
    if (!v.is_boolean()) return "expected true or false";
    out = v.get<bool>();
    return {};
}

std::string readValue(const Json& v, std::string& out) {
    if (!v.is_string()) return "expected a text";
    out = v.get<std::string>();
    return {};
}

namespace {

// `out` must have room for `max` floats. Places past the end of a shorter list keep what the
// caller put there, which is how optional parts get their defaults.
std::string readFloats(const Json& v, float* out, std::size_t min, std::size_t max) {
    if (!v.is_array() || v.size() < min || v.size() > max) {
        return "expected a list of " + std::to_string(min) + (min == max ? "" : " to " + std::to_string(max)) +
               " numbers";
    }
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (std::string error = readValue(v[i], out[i]); !error.empty()) return error;
    }
    return {};
}

}  // namespace

std::string readValue(const Json& v, Vec2& out) {
    float xy[2] = {out.x, out.y};
    if (std::string error = readFloats(v, xy, 2, 2); !error.empty()) return error;
    out = {xy[0], xy[1]};
    return {};
}

std::string readValue(const Json& v, Vec3& out) {
    // The third number is optional and starts at 0, not at the field's old value: [1, 2] over (5,
    // 6, 7) gives (1, 2, 0).
    float xyz[3] = {out.x, out.y, 0.0f};
    if (std::string error = readFloats(v, xyz, 2, 3); !error.empty()) return error;
    out = {xyz[0], xyz[1], xyz[2]};
    return {};
}

std::string readValue(const Json& v, Color& out) {
    // With three numbers the fourth stays 1.
    float rgba[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    if (std::string error = readFloats(v, rgba, 3, 4); !error.empty()) return error;
    out = {rgba[0], rgba[1], rgba[2], rgba[3]};
    return {};
}

std::string readValue(const Json& v, Sprite& out) {
    // Null is a valid value here and clears the sprite; the audio clip reader below does not
    // accept it.
    if (v.is_null()) {
        out = {};
        return {};
    }
    if (!v.is_object() || !v.contains("bank") || !v["bank"].is_string()) return "expected {\"bank\": name, \"index\": n}";
    Sprite sprite;
    sprite.bank = v["bank"].get<std::string>();
    sprite.index = 0;
    if (v.contains("index")) {
        if (std::string error = readValue(v["index"], sprite.index); !error.empty()) return "index: " + error;
    }
    out = sprite;
    return {};
}

std::string readValue(const Json& v, AudioClip& out) {
    if (!v.is_object() || !v.contains("bank") || !v["bank"].is_string()) return "expected {\"bank\": name, \"index\": n}";
    AudioClip clip;
    clip.bank = v["bank"].get<std::string>();
    clip.index = 0;
    if (v.contains("index")) {
        if (std::string error = readValue(v["index"], clip.index); !error.empty()) return "index: " + error;
    }
    // Without a "length" the clip keeps the one a fresh AudioClip has.
    if (v.contains("length")) {
        if (std::string error = readValue(v["length"], clip.length); !error.empty()) return "length: " + error;
    }
    out = clip;
    return {};
}

namespace {

// A bank written as {"bank": name, "count": n} stands for entries 0..n-1.
template <typename Entry>
std::string readBank(const Json& v, std::vector<Entry>& out, float* length) {
    // The presence of "count" alone picks the short form: a count of 3 gives entries with indexes
    // 0, 1 and 2, and 0 gives an empty list.
    if (v.is_object() && v.contains("count")) {
        if (!v.contains("bank") || !v["bank"].is_string()) return "expected {\"bank\": name, \"count\": n}";
        int count = 0;
        if (std::string error = readValue(v["count"], count); !error.empty()) return "count: " + error;
        // Bounded before the vector is sized, so a mistyped count cannot ask for a huge
        // allocation.
        if (count < 0 || count > 100000) return "count out of range";
        float clipLength = 1.0f;
        // `length` serves only as a flag that this entry type has one; the float it points to is
        // not read.
        if (length && v.contains("length")) {
            if (std::string error = readValue(v["length"], clipLength); !error.empty()) return "length: " + error;
        }
        // Every copy of a template reads its banks again, so the name is looked up once.
        const std::string& bank = v["bank"].get_ref<const std::string&>();
        std::vector<Entry> entries(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            entries[static_cast<std::size_t>(i)].bank = bank;
            entries[static_cast<std::size_t>(i)].index = i;
            if constexpr (std::is_same_v<Entry, AudioClip>) entries[static_cast<std::size_t>(i)].length = clipLength;
        }
        out = std::move(entries);
        return {};
    }
    if (!v.is_array()) return "expected a list or {\"bank\": name, \"count\": n}";
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < v.size(); ++i) {
        Entry entry;
        // The first bad item ends the reading, with messages nested from outside in, as in "item
        // 2: index: expected a whole number".
        if (std::string error = readValue(v[i], entry); !error.empty()) return "item " + std::to_string(i) + ": " + error;
        entries.push_back(std::move(entry));
    }
    out = std::move(entries);
    return {};
}

}  // namespace

std::string readValue(const Json& v, std::vector<Sprite>& out) { return readBank(v, out, nullptr); }

std::string readValue(const Json& v, SpriteArray& out) {
    std::vector<Sprite> sprites;
    if (std::string error = readValue(v, sprites); !error.empty()) return error;
    out = std::move(sprites);
    return {};
}

std::string readValue(const Json& v, std::vector<AudioClip>& out) {
    float length = 1.0f;
    return readBank(v, out, &length);
}

// Only takes the path out of the value. Whether an object stands there is found out later, when
// the deferred reference is resolved.
std::string objectPathOf(const Json& v, std::string& path) {
    if (v.is_string()) {
        path = v.get<std::string>();
        return {};
    }
    if (v.is_object() && v.contains("object") && v["object"].is_string()) {
        path = v["object"].get<std::string>();
        return {};
    }
    return "expected an object path";
}

std::string readTemplate(const Json& v, FieldContext& context, TemplateRef& out) {
    std::string templateName;
    if (v.is_object() && v.contains("template") && v["template"].is_string()) {
        templateName = v["template"].get<std::string>();
    } else if (v.is_string()) {
        templateName = v.get<std::string>();
    } else {
        return "expected {\"template\": name}";
    }
    // The look-up goes through the context, so what a name means depends on the data being loaded.
    // An unknown name leaves `out` as it was.
    TemplateRef ref = context.findTemplate(templateName);
    if (!ref.valid()) return "unknown template \"" + templateName + "\"";
    out = std::move(ref);
    return {};
}

// Both maps are already constructed when the body runs, so the registration may add to them.
ComponentRegistry::ComponentRegistry() { registerBuiltinComponents(*this); }

// The pointer stays good while the registry lives: map entries do not move when others are added,
// and nothing here removes one.
const ComponentType* ComponentRegistry::find(std::string_view name) const {
    const auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

std::string ComponentRegistry::nameOf(const Component& component) const {
    // typeid of a reference gives the dynamic type, and the match is exact: a subclass that is not
    // registered itself gets "", not its base's name.
    const auto it = by_type_.find(typeid(component));
    return it == by_type_.end() ? std::string() : it->second;
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> result;
    for (const auto& [name, type] : types_) result.push_back(name);
    return result;
}

}  // namespace engine
