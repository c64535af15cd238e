/*
 * Turns the text of a JSON object into checked values for a list of fields, and writes field
 * values back as JSON text. stageText first lets the parser's events drive FlatRecordReader; a
 * text it declines goes through parseObject, stageFields and stageValue, which word the refusal.
 * Both routes fill the same staged list and share fitInt and fitFloat, so a change to one route
 * must keep the other in agreement. The caller's record is not touched here: the header's
 * templates commit the staged list after a success, and its writeJson joins the pieces made by
 * beginMember and appendValue.
 */
#include "engine/data/JsonRecord.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace engine::json_detail {
namespace {

using Json = nlohmann::ordered_json;

// The root path is the empty string, so member "hp" of the root becomes "/hp" and not "//hp".
std::string memberPath(std::string_view path, std::string_view name) {
    std::string out(path);
    out += '/';
    out += name;
    return out;
}

JsonResult problem(const std::string& path, std::string_view what) {
    return JsonResult::failure(path + ": " + std::string(what));
}

bool fitInt(std::int64_t number, int& out) {
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(number);
    return true;
}

// The limit is cast to unsigned, so the comparison stays in 64 unsigned bits; a negative number
// cannot arrive here, which is why there is no lower check.
bool fitInt(std::uint64_t number, int& out) {
    if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(number);
    return true;
}

bool toInt(const Json& value, int& out) {
    // is_number_integer() is also true for unsigned values, so those are excluded here and taken
    // below. Reading one above the signed 64-bit range as int64 could turn it negative and let it
    // pass the range check.
    if (value.is_number_integer() && !value.is_number_unsigned())
        return fitInt(value.get<std::int64_t>(), out);
    if (value.is_number_unsigned()) return fitInt(value.get<std::uint64_t>(), out);
    return false;
}

// Narrowing the parsed double to float rounds twice, which misses the value
// the writer meant for a few floats (7.038531e-26 is one). Prefer the float
// whose shortest text is exactly the number that was read.
float narrowToFloat(double number) {
    const float nearest = static_cast<float>(number);
    // A number that some float holds exactly, such as 0.5, needs no search.
    if (static_cast<double>(nearest) == number) return nearest;
    const float infinity = std::numeric_limits<float>::infinity();
    // Each candidate is written as its shortest text and read back as a double. For 0.1 the
    // nearest float writes "0.1", which reads back as the same double, so the first try wins. Next
    // to the largest float the upper neighbour is infinity, which cannot equal the finite number
    // and so is not returned.
    for (const float candidate :
         {nearest, std::nextafter(nearest, -infinity), std::nextafter(nearest, infinity)}) {
        char buffer[32];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, candidate);
        double back = 0.0;
        std::from_chars(buffer, written.ptr, back);
        if (back == number) return candidate;
    }
    // No candidate's shortest text is this number, as with 0.123456789012, which has more digits
    // than a float needs; ordinary rounding decides.
    return nearest;
}

// The largest float is 2^128 - 2^104 and the next step up would be 2^128, so the halfway point is
// 2^128 - 2^103. Tiny numbers are not refused: 1e-50 becomes 0.
bool fitFloat(double number, float& out) {
    // Anything from halfway past the largest float up rounds to infinity.
    if (!std::isfinite(number) || std::fabs(number) >= std::ldexp(1.0, 128) - std::ldexp(1.0, 103))
        return false;
    out = narrowToFloat(number);
    return true;
}

constexpr std::string_view kIntExpected = "expected a whole number from -2147483648 to 2147483647";

}  // namespace

// Checks one value against the field's kind and puts it in `out` as the variant alternative of
// that kind. The header's assign() takes it out with std::get by the member's type, so the type
// stored in each case has to match the kind. `out` is written after the checks, so a refused value
// leaves it as it was.
JsonResult stageValue(const Json& value, FieldKind kind, const std::string& path, Staged& out) {
    switch (kind) {
        case FieldKind::Int: {
            int number = 0;
            if (!toInt(value, number)) return problem(path, kIntExpected);
            out = number;
            return JsonResult::success();
        }
        case FieldKind::Float: {
            // Whole numbers count too: 3 is a valid value for a Float field, and appendValue
            // writes 3.0f that way.
            if (!value.is_number()) return problem(path, "expected a number");
            float number = 0.0f;
            if (!fitFloat(value.get<double>(), number)) {
                return problem(path, "number out of the single-precision range");
            }
            out = number;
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
                // The item's position joins the path, so a bad third item of "/items" is reported
                // at "/items/2". One bad item refuses the whole list.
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
    // Counts open brackets, the outermost being level 1. With a cap of 2, {"a":[1]} passes and
    // {"a":[[1]]} stops at the second '['.
    int depth = 0;
    bool in_string = false;
    bool escaped = false;
    for (const char c : text) {
        // Brackets inside a string are text and must not count. The escape flag keeps \" from
        // ending the string, and makes the second backslash of a pair lose its power to escape
        // what follows.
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
            // Whether the brackets match is not checked here: a stray closer just lowers the
            // count, and the parser stops at it later.
            --depth;
        }
    }
    return true;
}

// The test for plain text holds whether char is signed or not: bytes from 0x80 up are either
// negative and fail the lower bound, or fail the upper one.
void appendEscaped(std::string& out, std::string_view text) {
    // Member names and most values are printable ASCII with nothing to escape: written as they stand.
    const bool plain = std::all_of(text.begin(), text.end(),
                                   [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
    if (plain) {
        out += '"';
        out += text;
        out += '"';
        return;
    }
    // Dumps without indentation and leaves valid UTF-8 unescaped. The replace handler matters
    // because the default one throws on invalid UTF-8.
    out += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

// Walks the members in the object's order, so the staged list follows the text and not the field
// list; a field the object lacks gets no entry. On a failure `staged` may already hold earlier
// members, so a caller must look at the result before committing.
JsonResult stageFields(const Json& object, const std::vector<FieldSpec>& specs, std::string_view path,
                       const JsonReadOptions& options, std::vector<StagedField>& staged) {
    if (!object.is_object()) return problem(std::string(path.empty() ? "/" : path), "expected an object");
    staged.clear();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& name = it.key();
        // The scan stops at the first field of that name, a choice FieldIndex has to reproduce.
        std::size_t index = 0;
        while (index < specs.size() && name != specs[index].name) ++index;
        if (index == specs.size()) {
            if (options.rejectUnknownMembers) {
                return problem(std::string(path.empty() ? "/" : path), "unknown field \"" + name + "\"");
            }
            continue;
        }
        // The 0 is a placeholder that stageValue replaces when the value passes.
        StagedField entry{index, 0};
        JsonResult checked = stageValue(it.value(), specs[index].kind, memberPath(path, name), entry.value);
        if (!checked) return checked;
        staged.push_back(std::move(entry));
    }
    return JsonResult::success();
}

// The size and depth caps come before the parse, so a text over either one builds no tree. A text
// of exactly maxBytes is accepted.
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
    // and a save text holds the cloud account.
    try {
        out = Json::parse(text);
    } catch (const Json::parse_error& error) {
        return JsonResult::failure("malformed JSON: syntax error near byte " + std::to_string(error.byte));
    } catch (const Json::exception&) {
        // Reached by faults that carry no byte position, such as 1e999, which no double can hold.
        // parse_error derives from this exception type, so its handler has to stay first.
        return JsonResult::failure("malformed JSON");
    }
    if (!out.is_object()) return JsonResult::failure("malformed JSON: expected an object");
    return JsonResult::success();
}

namespace {

// Finds a member's field as the tree walk does (the first field of that name),
// trying first the field after the last one found: writers put members in list order.
class FieldIndex {
public:
    explicit FieldIndex(const std::vector<FieldSpec>& specs) {
        names_.reserve(specs.size());
        sorted_.reserve(specs.size());
        for (std::size_t i = 0; i < specs.size(); ++i) {
            names_.emplace_back(specs[i].name);
            sorted_.push_back({names_.back(), i});
        }
        // The sort must be stable: fields of equal name stay in list order, so the lower_bound in
        // find() lands on the first of them.
        std::stable_sort(sorted_.begin(), sorted_.end(),
                         [](const Entry& a, const Entry& b) { return a.name < b.name; });
        // Two fields of one name rule out guessing. With fields a, b, b, a second "b" after the
        // first would be guessed as index 2, while the tree walk gives 1.
        for (std::size_t i = 1; i < sorted_.size(); ++i) {
            if (sorted_[i - 1].name == sorted_[i].name) guessable_ = false;
        }
    }

    // The field's index, or the field count when no field has that name.
    std::size_t find(std::string_view name) {
        std::size_t found = names_.size();
        // Members in list order each hit here with a single name comparison; others fall back to
        // the binary search.
        if (guessable_ && next_ < names_.size() && names_[next_] == name) {
            found = next_;
        } else {
            const auto it =
                std::lower_bound(sorted_.begin(), sorted_.end(), name,
                                 [](const Entry& entry, std::string_view key) { return entry.name < key; });
            if (it != sorted_.end() && it->name == name) found = it->index;
        }
        // An unknown member leaves the guess in place: with fields a, b and members a, x, b, the x
        // is a miss and b is still guessed right.
        if (found < names_.size()) next_ = found + 1;
        return found;
    }

private:
    struct Entry {
        std::string_view name;
        std::size_t index;
    };
    // These views, and those in sorted_, point at the characters behind FieldSpec::name and do not
    // own them.
    std::vector<std::string_view> names_;
    std::vector<Entry> sorted_;
    bool guessable_ = true;
    std::size_t next_ = 0;
};

// Parser events for one object of scalars and flat lists. Any event it cannot
// stage exactly as the tree walk would stops the parse.
class FlatRecordReader {
public:
    // Keeps references to the specs, the options and the staged list, so all three must outlive
    // the reader. A handler that returns false ends the parse at once.
    FlatRecordReader(const std::vector<FieldSpec>& specs, const JsonReadOptions& options, int max_depth,
                     std::vector<StagedField>& staged)
        : specs_(specs),
          index_(specs),
          seen_(specs.size(), false),
          options_(options),
          maxDepth_(max_depth),
          staged_(staged) {}

    // nullptr matches no branch of toScalar or appendItem, so null in a known member declines the
    // text; inside an ignored member it passes.
    bool null() { return value(nullptr); }
    bool boolean(bool value_read) { return value(value_read); }
    bool number_integer(std::int64_t number) { return value(number); }
    bool number_unsigned(std::uint64_t number) { return value(number); }
    bool number_float(double number, const std::string& /*text*/) { return value(number); }
    bool string(std::string& text) { return value(text); }
    // JSON text has no binary values; the parser's event interface requires the handler all the
    // same.
    bool binary(Json::binary_t& /*bytes*/) { return false; }

    bool start_object(std::size_t /*elements*/) {
        if (!enter()) return false;
        // Accepts the root object and anything inside an ignored member. An object as a known
        // member's value sits at depth 2 and is declined.
        return depth_ == 1 || ignoring_;
    }

    bool key(std::string& name) {
        if (depth_ != 1) return true;  // inside an ignored member
        const std::size_t found = index_.find(name);
        if (found == specs_.size()) {
            // Declined and not reported here, so that stageFields words the refusal with the
            // member's name.
            if (options_.rejectUnknownMembers) return false;
            // Stays set until the member's value ends: value() clears it after a scalar, leave()
            // after an object or list.
            ignoring_ = true;
            return true;
        }
        // A repeated member keeps its first place but its last value in the tree.
        if (seen_[found]) return false;
        seen_[found] = true;
        // A list's items and its end also rely on this index; no key can change it before the list
        // closes.
        field_ = found;
        return true;
    }

    bool end_object() {
        leave();
        return true;
    }

    bool start_array(std::size_t /*elements*/) {
        if (!enter()) return false;
        if (ignoring_) return true;
        const FieldKind kind = specs_[field_].kind;
        // Depth 2 means the list is itself a member's value; a list within a list is at depth 3
        // and is declined.
        return depth_ == 2 && (kind == FieldKind::IntList || kind == FieldKind::TextList);
    }

    bool end_array() {
        // Runs before leave(), while the depth still tells a member's own list from one inside an
        // ignored value. An empty list had no item events and is staged as an empty vector.
        if (!ignoring_ && depth_ == 2) {
            if (specs_[field_].kind == FieldKind::IntList) {
                staged_.push_back({field_, std::move(ints_)});
            } else {
                staged_.push_back({field_, std::move(texts_)});
            }
            // A moved-from vector has an unspecified content, so both are cleared before the next
            // list collects its items.
            ints_.clear();
            texts_.clear();
        }
        leave();
        return true;
    }

    bool parse_error(std::size_t /*position*/, const std::string& /*token*/, const Json::exception& error) {
        // Worded as the tree reader words the exception its parser throws at this very byte.
        if (const auto* syntax = dynamic_cast<const Json::parse_error*>(&error)) {
            // The parser calls parse_error for faults in the text, not when a handler returns
            // false. An empty malformed_ therefore means the reader declined.
            malformed_ = "malformed JSON: syntax error near byte " + std::to_string(syntax->byte);
        } else {
            malformed_ = "malformed JSON";
        }
        return false;
    }

    // Set when the parser stopped at a fault in the text itself, not at a member this reader declined.
    const std::string& malformed() const { return malformed_; }

private:
    // Counts levels as withinDepth does, with the root at 1, so both readers apply the same cap.
    bool enter() { return ++depth_ <= maxDepth_; }

    void leave() {
        --depth_;
        // Back at depth 1 the ignored member's value is complete. Closing an inner level, say from
        // 3 to 2, must not end the ignoring.
        if (depth_ == 1) ignoring_ = false;
    }

    template <class V>
    bool value(V&& read) {
        if (depth_ == 0) return false;  // the text is not an object
        if (ignoring_) {
            // At depth 1 the scalar is the whole ignored value, so the next member counts again;
            // deeper scalars leave that to leave().
            if (depth_ == 1) ignoring_ = false;
            return true;
        }
        const FieldKind kind = specs_[field_].kind;
        // An unignored value at depth 2 is a list item, since start_array is the one way a known
        // member gets that deep.
        if (depth_ == 2) return appendItem(kind, read);
        Staged staged;
        if (!toScalar(kind, read, staged)) return false;
        staged_.push_back({field_, std::move(staged)});
        return true;
    }

    template <class V>
    bool toScalar(FieldKind kind, const V& read, Staged& out) const {
        using T = std::decay_t<V>;
        // The parser reports negative whole numbers as signed and the others as unsigned, so both
        // types count as whole. Matching exact types also keeps true from passing as the number 1.
        constexpr bool whole = std::is_same_v<T, std::int64_t> || std::is_same_v<T, std::uint64_t>;
        if constexpr (whole) {
            int number = 0;
            // A number that does not fit falls through to the final false: 3000000000 for an Int
            // field is declined here and refused with its path by the tree reader.
            if (kind == FieldKind::Int && fitInt(read, number)) {
                out = number;
                return true;
            }
        }
        if constexpr (whole || std::is_same_v<T, double>) {
            float number = 0.0f;
            if (kind == FieldKind::Float && fitFloat(static_cast<double>(read), number)) {
                out = number;
                return true;
            }
        }
        if constexpr (std::is_same_v<T, bool>) {
            if (kind == FieldKind::Bool) {
                out = read;
                return true;
            }
        }
        if constexpr (std::is_same_v<T, std::string>) {
            if (kind == FieldKind::Text) {
                out = read;
                return true;
            }
        }
        return false;
    }

    template <class V>
    bool appendItem(FieldKind kind, const V& read) {
        using T = std::decay_t<V>;
        // Doubles have no branch, so [1, 2.5] in an IntList declines at the second item. The 1
        // already collected goes away with the reader.
        if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, std::uint64_t>) {
            int number = 0;
            if (kind != FieldKind::IntList || !fitInt(read, number)) return false;
            ints_.push_back(number);
            return true;
        }
        if constexpr (std::is_same_v<T, std::string>) {
            if (kind != FieldKind::TextList) return false;
            texts_.push_back(read);
            return true;
        }
        return false;
    }

    const std::vector<FieldSpec>& specs_;
    FieldIndex index_;
    std::vector<bool> seen_;
    const JsonReadOptions& options_;
    const int maxDepth_;
    std::vector<StagedField>& staged_;
    // 0 before the root opens, 1 among its members, 2 inside a member's list.
    int depth_ = 0;
    bool ignoring_ = false;  // inside the value of a member no field takes
    std::size_t field_ = 0;  // the known member whose value comes next
    // Items of the list being read. One pair is enough, because a list in a known member cannot
    // contain another.
    std::vector<int> ints_;
    std::vector<std::string> texts_;
    std::string malformed_;
};

// Taken means `staged` is complete, Declined that the tree reader must decide, Malformed that the
// text itself is broken and the message is known.
enum class FlatReading { Taken, Declined, Malformed };

FlatReading readFlat(std::string_view text, const std::vector<FieldSpec>& specs,
                     const JsonReadOptions& options, const JsonLimits& limits,
                     std::vector<StagedField>& staged, std::string& malformed) {
    staged.clear();
    // Declined and not Malformed, so that parseObject words the size message.
    if (text.size() > limits.maxBytes) return FlatReading::Declined;
    FlatRecordReader reader(specs, options, limits.maxDepth, staged);
    bool read = false;
    try {
        read = Json::sax_parse(text, &reader);
    } catch (const Json::exception&) {
        read = false;
    }
    if (read) return FlatReading::Taken;
    // Members staged before the stop are dropped, so any outcome but Taken leaves the list empty.
    staged.clear();
    if (reader.malformed().empty()) return FlatReading::Declined;
    malformed = reader.malformed();
    return FlatReading::Malformed;
}

}  // namespace

JsonResult stageTextFromTree(std::string_view text, const std::vector<FieldSpec>& specs,
                             const JsonReadOptions& options, const JsonLimits& limits,
                             std::vector<StagedField>& staged) {
    Json object;
    JsonResult parsed = parseObject(text, limits, object);
    if (!parsed) return parsed;
    // The empty path makes messages start at the root, as in "/hp".
    return stageFields(object, specs, "", options, staged);
}

bool stageFlatText(std::string_view text, const std::vector<FieldSpec>& specs, const JsonReadOptions& options,
                   const JsonLimits& limits, std::vector<StagedField>& staged) {
    std::string malformed;
    return readFlat(text, specs, options, limits, staged, malformed) == FlatReading::Taken;
}

// Save slots and records are flat, so nearly every read takes the event path;
// whatever it declines is read again as a tree, which also words the refusal.
// A text broken before the event path declined anything breaks the tree's
// parser at the same byte, so it is refused at once unless the tree reader's
// depth check, which comes first, would refuse it otherwise.
JsonResult stageText(std::string_view text, const std::vector<FieldSpec>& specs,
                     const JsonReadOptions& options, const JsonLimits& limits,
                     std::vector<StagedField>& staged) {
    std::string malformed;
    switch (readFlat(text, specs, options, limits, staged, malformed)) {
        case FlatReading::Taken:
            return JsonResult::success();
        case FlatReading::Malformed:
            // With a cap of 2, {"a" 1,"b":[[1]]} breaks at the 1, yet the tree reader would first
            // refuse its three levels. Such a text goes on to the tree reader, so the message is
            // the same by either route.
            if (withinDepth(text, limits.maxDepth)) return JsonResult::failure(malformed);
            break;
        case FlatReading::Declined:
            break;
    }
    return stageTextFromTree(text, specs, options, limits, staged);
}

void beginMember(std::string& out, const char* name, bool first) {
    if (!first) out += ',';
    appendEscaped(out, name);
    out += ':';
}

void appendValue(std::string& out, int value) {
    // The longest int, -2147483648, takes 11 characters. to_chars writes no terminator, so the end
    // comes from written.ptr.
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
    // Without a precision, to_chars picks the shortest text that reads back as the same float.
    // 3.0f becomes "3", a JSON integer, which is why Float fields must accept whole numbers.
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
