#include "engine/data/JsonRecord.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>

namespace engine::json_detail {
namespace {

using Json = nlohmann::ordered_json;

std::string memberPath(std::string_view path, std::string_view name) {
    std::string out(path);
    out += '/';
    out += name;
    return out;
}

JsonResult problem(const std::string& path, std::string_view what) {
    return JsonResult::failure(path + ": " + std::string(what));
}

bool toInt(const Json& value, int& out) {
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        const auto number = value.get<std::int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            return false;
        out = static_cast<int>(number);
        return true;
    }
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(number);
        return true;
    }
    return false;
}

// Narrowing the parsed double to float rounds twice, which misses the value
// the writer meant for a few floats (7.038531e-26 is one). Prefer the float
// whose shortest text is exactly the number that was read.
float narrowToFloat(double number) {
    const float nearest = static_cast<float>(number);
    if (static_cast<double>(nearest) == number) return nearest;
    const float infinity = std::numeric_limits<float>::infinity();
    for (const float candidate :
         {nearest, std::nextafter(nearest, -infinity), std::nextafter(nearest, infinity)}) {
        char buffer[32];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, candidate);
        double back = 0.0;
        std::from_chars(buffer, written.ptr, back);
        if (back == number) return candidate;
    }
    return nearest;
}

constexpr std::string_view kIntExpected = "expected a whole number from -2147483648 to 2147483647";

}  // namespace

JsonResult stageValue(const Json& value, FieldKind kind, const std::string& path, Staged& out) {
    switch (kind) {
        case FieldKind::Int: {
            int number = 0;
            if (!toInt(value, number)) return problem(path, kIntExpected);
            out = number;
            return JsonResult::success();
        }
        case FieldKind::Float: {
            if (!value.is_number()) return problem(path, "expected a number");
            const double number = value.get<double>();
            // Anything from halfway past the largest float up rounds to infinity.
            if (!std::isfinite(number) || std::fabs(number) >= std::ldexp(1.0, 128) - std::ldexp(1.0, 103)) {
                return problem(path, "number out of the single-precision range");
            }
            out = narrowToFloat(number);
            return JsonResult::success();
        }
        case FieldKind::Bool:
            if (!value.is_boolean()) return problem(path, "expected true or false");
            out = value.get<bool>();
            return JsonResult::success();
        case FieldKind::Text:
            if (!value.is_string()) return problem(path, "expected a text");
            out = value.get<std::string>();
            return JsonResult::success();
        case FieldKind::IntList: {
            if (!value.is_array()) return problem(path, "expected a list of whole numbers");
            std::vector<int> list;
            list.reserve(value.size());
            for (std::size_t i = 0; i < value.size(); ++i) {
                int number = 0;
                if (!toInt(value[i], number)) return problem(path + '/' + std::to_string(i), kIntExpected);
                list.push_back(number);
            }
            out = std::move(list);
            return JsonResult::success();
        }
        case FieldKind::TextList: {
            if (!value.is_array()) return problem(path, "expected a list of texts");
            std::vector<std::string> list;
            list.reserve(value.size());
            for (std::size_t i = 0; i < value.size(); ++i) {
                if (!value[i].is_string()) return problem(path + '/' + std::to_string(i), "expected a text");
                list.push_back(value[i].get<std::string>());
            }
            out = std::move(list);
            return JsonResult::success();
        }
    }
    return problem(path, "unsupported field kind");
}

namespace {

// Checks nesting before nlohmann sees the text, so a hostile save cannot make
// the parser build an arbitrarily deep tree.
bool withinDepth(std::string_view text, int max_depth) {
    int depth = 0;
    bool in_string = false;
    bool escaped = false;
    for (const char c : text) {
        if (in_string) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                in_string = false;
            }
            continue;
        }
        if (c == '"') {
            in_string = true;
        } else if (c == '{' || c == '[') {
            if (++depth > max_depth) return false;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return true;
}

void appendEscaped(std::string& out, std::string_view text) {
    out += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

JsonResult stageFields(const Json& object, const std::vector<FieldSpec>& specs, std::string_view path,
                       const JsonReadOptions& options, std::vector<StagedField>& staged) {
    if (!object.is_object()) return problem(std::string(path.empty() ? "/" : path), "expected an object");
    staged.clear();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& name = it.key();
        std::size_t index = 0;
        while (index < specs.size() && name != specs[index].name) ++index;
        if (index == specs.size()) {
            if (options.rejectUnknownMembers) {
                return problem(std::string(path.empty() ? "/" : path), "unknown field \"" + name + "\"");
            }
            continue;
        }
        StagedField entry{index, 0};
        JsonResult checked = stageValue(it.value(), specs[index].kind, memberPath(path, name), entry.value);
        if (!checked) return checked;
        staged.push_back(std::move(entry));
    }
    return JsonResult::success();
}

JsonResult parseObject(std::string_view text, const JsonLimits& limits, Json& out) {
    if (text.size() > limits.maxBytes) {
        return JsonResult::failure("malformed JSON: text longer than " + std::to_string(limits.maxBytes) +
                                   " bytes");
    }
    if (!withinDepth(text, limits.maxDepth)) {
        return JsonResult::failure("malformed JSON: nested deeper than " + std::to_string(limits.maxDepth) +
                                   " levels");
    }
    // Only the position is reported: the parser's own message quotes the text,
    // and a save text holds the cloud password.
    try {
        out = Json::parse(text);
    } catch (const Json::parse_error& error) {
        return JsonResult::failure("malformed JSON: syntax error near byte " + std::to_string(error.byte));
    } catch (const Json::exception&) {
        return JsonResult::failure("malformed JSON");
    }
    if (!out.is_object()) return JsonResult::failure("malformed JSON: expected an object");
    return JsonResult::success();
}

JsonResult stageText(std::string_view text, const std::vector<FieldSpec>& specs,
                     const JsonReadOptions& options, const JsonLimits& limits,
                     std::vector<StagedField>& staged) {
    Json object;
    JsonResult parsed = parseObject(text, limits, object);
    if (!parsed) return parsed;
    return stageFields(object, specs, "", options, staged);
}

void beginMember(std::string& out, const char* name, bool first) {
    if (!first) out += ',';
    appendEscaped(out, name);
    out += ':';
}

void appendValue(std::string& out, int value) {
    char buffer[16];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, written.ptr);
}

void appendValue(std::string& out, float value) {
    if (!std::isfinite(value)) value = 0.0f;
    // "-0" would read back as the whole number 0 and lose its sign.
    if (value == 0.0f && std::signbit(value)) {
        out += "-0.0";
        return;
    }
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, written.ptr);
}

void appendValue(std::string& out, bool value) { out += value ? "true" : "false"; }

void appendValue(std::string& out, const std::string& value) { appendEscaped(out, value); }

void appendValue(std::string& out, const std::vector<int>& value) {
    out += '[';
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (i > 0) out += ',';
        appendValue(out, value[i]);
    }
    out += ']';
}

void appendValue(std::string& out, const std::vector<std::string>& value) {
    out += '[';
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (i > 0) out += ',';
        appendEscaped(out, value[i]);
    }
    out += ']';
}

}  // namespace engine::json_detail
