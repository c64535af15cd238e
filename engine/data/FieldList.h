#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// The kinds of member a plain record may expose. The order matches the
// alternatives of Field::Member and of the staged values in JsonRecord.
enum class FieldKind { Int, Float, Bool, Text, IntList, TextList };

// One public member of a record: its name in JSON and scene data, and where it lives.
template <class T>
struct Field {
    using Member = std::variant<int T::*, float T::*, bool T::*, std::string T::*, std::vector<int> T::*,
                                std::vector<std::string> T::*>;

    const char* name;
    Member member;

    FieldKind kind() const { return static_cast<FieldKind>(member.index()); }
};

// The members of a record type in declaration order. One list per type serves
// the JSON writer and reader and the scene loader's field setting. Maps are not
// members here: a record copies each map into its `_Keys`/`_Vals` lists first.
//
//   const engine::FieldList<Sample>& sampleFields() {
//       static const engine::FieldList<Sample> fields{{"gold", &Sample::gold}, {"name", &Sample::name}};
//       return fields;
//   }
template <class T>
class FieldList {
public:
    FieldList(std::initializer_list<Field<T>> fields) : fields_(fields) {}

    const std::vector<Field<T>>& fields() const { return fields_; }
    std::size_t size() const { return fields_.size(); }

    // The field of that exact name, or null.
    const Field<T>* find(std::string_view name) const {
        for (const Field<T>& field : fields_) {
            if (name == field.name) return &field;
        }
        return nullptr;
    }

private:
    std::vector<Field<T>> fields_;
};

}  // namespace engine
