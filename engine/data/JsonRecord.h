#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/data/FieldList.h"

namespace engine {

// Outcome of reading a record. A failure names the JSON path and the problem.
struct JsonResult {
    bool ok = true;
    std::string error;

    static JsonResult success() { return {}; }
    static JsonResult failure(std::string message) { return {false, std::move(message)}; }
    explicit operator bool() const { return ok; }
};

// Caps applied before a text is parsed.
struct JsonLimits {
    std::size_t maxBytes = 8u << 20;
    int maxDepth = 64;
};

struct JsonReadOptions {
    // Records ignore members they do not know (older and newer saves load);
    // the scene loader sets this so a misspelt field is an error.
    bool rejectUnknownMembers = false;
};

namespace json_detail {

using Staged = std::variant<int, float, bool, std::string, std::vector<int>, std::vector<std::string>>;
struct FieldSpec {
    const char* name;
    FieldKind kind;
};
struct StagedField {
    std::size_t index;  // into the field list
    Staged value;
};

JsonResult stageFields(const nlohmann::ordered_json& object, const std::vector<FieldSpec>& specs,
                       std::string_view path, const JsonReadOptions& options,
                       std::vector<StagedField>& staged);
JsonResult stageValue(const nlohmann::ordered_json& value, FieldKind kind, const std::string& path,
                      Staged& out);
JsonResult parseObject(std::string_view text, const JsonLimits& limits, nlohmann::ordered_json& out);
JsonResult stageText(std::string_view text, const std::vector<FieldSpec>& specs,
                     const JsonReadOptions& options, const JsonLimits& limits,
                     std::vector<StagedField>& staged);

// The two readers behind stageText. The flat one stages members straight from the
// parser's events, without building a tree; it takes on only texts it reads exactly
// as the tree would and otherwise returns false with `staged` empty (a nested value
// in a known member, a value that would be refused, a repeated member, a cap).
// The tree reader handles everything and words every refusal.
bool stageFlatText(std::string_view text, const std::vector<FieldSpec>& specs, const JsonReadOptions& options,
                   const JsonLimits& limits, std::vector<StagedField>& staged);
JsonResult stageTextFromTree(std::string_view text, const std::vector<FieldSpec>& specs,
                             const JsonReadOptions& options, const JsonLimits& limits,
                             std::vector<StagedField>& staged);

void beginMember(std::string& out, const char* name, bool first);
void appendValue(std::string& out, int value);
void appendValue(std::string& out, float value);
void appendValue(std::string& out, bool value);
void appendValue(std::string& out, const std::string& value);
void appendValue(std::string& out, const std::vector<int>& value);
void appendValue(std::string& out, const std::vector<std::string>& value);

template <class T>
std::vector<FieldSpec> specsOf(const FieldList<T>& fields) {
    std::vector<FieldSpec> specs;
    specs.reserve(fields.size());
    for (const Field<T>& field : fields.fields()) specs.push_back({field.name, field.kind()});
    return specs;
}

// The staged value always holds the member's own type: it was checked against the field's kind.
template <class T>
void assign(const Field<T>& field, Staged& value, T& target) {
    std::visit(
        [&](auto member) {
            using Value = std::remove_reference_t<decltype(target.*member)>;
            target.*member = std::move(std::get<Value>(value));
        },
        field.member);
}

// Only runs after every member was checked, so a failed read changes nothing.
template <class T>
void commit(const FieldList<T>& fields, std::vector<StagedField>& staged, T& target) {
    for (StagedField& entry : staged) assign(fields.fields()[entry.index], entry.value, target);
}

}  // namespace json_detail

// Sets the members found in an already parsed JSON object; absent members keep
// their values. Every member is checked for type and range first: on failure
// nothing is changed. `path` prefixes error messages ("/objects/3/components/0").
// Whole numbers must be written as JSON integers: 3.0 or 3e0 for an int is malformed.
template <class T>
JsonResult readFields(const nlohmann::ordered_json& object, const FieldList<T>& fields, T& target,
                      std::string_view path = "", const JsonReadOptions& options = {}) {
    std::vector<json_detail::StagedField> staged;
    JsonResult result = json_detail::stageFields(object, json_detail::specsOf(fields), path, options, staged);
    if (result) json_detail::commit(fields, staged, target);
    return result;
}

// Sets one field from a parsed JSON value, for loaders that walk the members
// themselves; `path` names the value in messages ("/objects/3/components/0/speed").
// On failure the field is unchanged.
template <class T>
JsonResult readField(const nlohmann::ordered_json& value, const Field<T>& field, T& target,
                     std::string_view path) {
    json_detail::Staged staged;
    JsonResult result = json_detail::stageValue(value, field.kind(), std::string(path), staged);
    if (result) json_detail::assign(field, staged, target);
    return result;
}

// Reads a JSON text over an existing record, with the same rules as readFields.
// Malformed text, a text over the size cap or nested deeper than the depth cap
// is refused with a message and leaves the record unchanged.
template <class T>
JsonResult readJson(std::string_view text, const FieldList<T>& fields, T& target,
                    const JsonReadOptions& options = {}, const JsonLimits& limits = {}) {
    std::vector<json_detail::StagedField> staged;
    JsonResult result = json_detail::stageText(text, json_detail::specsOf(fields), options, limits, staged);
    if (result) json_detail::commit(fields, staged, target);
    return result;
}

// Writes every field in list order as one compact JSON object. Floats take the
// shortest text that reads back as the same single-precision value (0.32f is
// "0.32"); a non-finite float is written as 0. Texts are escaped, so the output
// never holds a raw line feed; invalid UTF-8 bytes become U+FFFD.
template <class T>
std::string writeJson(const T& record, const FieldList<T>& fields) {
    std::string out = "{";
    bool first = true;
    for (const Field<T>& field : fields.fields()) {
        json_detail::beginMember(out, field.name, first);
        first = false;
        std::visit([&](auto member) { json_detail::appendValue(out, record.*member); }, field.member);
    }
    out += '}';
    return out;
}

}  // namespace engine
