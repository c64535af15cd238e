#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/scene/Component.h"

namespace engine {

// A component as a T, or null: what dynamic_cast answers, quicker. Look-ups
// walk objects and ask every component met whether it is a T; the answer
// depends only on the component's own type, so each thread remembers it per
// type and T, and only a T is cast.
template <typename T>
T* componentAs(Component* c) {
    const std::type_info& type = typeid(*c);
    if constexpr (std::is_final_v<T>) {
        // A final type has no subclasses: its exact type answers. Names that
        // differ in their first letter cannot be the same.
        if (type.name()[0] != typeid(T).name()[0]) return nullptr;
        return type == typeid(T) ? static_cast<T*>(c) : nullptr;
    } else {
        if constexpr (std::is_base_of_v<Component, T>) {
            if (type == typeid(T)) return static_cast<T*>(c);
        }
        struct Known {
            const std::type_info* type = nullptr;
            bool isT = false;
        };
        constexpr std::size_t kSlots = 64;
        thread_local Known known[kSlots];
        const auto hash = reinterpret_cast<std::uintptr_t>(&type) >> 4;
        for (std::size_t probe = 0; probe < 4; ++probe) {
            Known& slot = known[(hash + probe) % kSlots];
            if (slot.type == &type) return slot.isT ? dynamic_cast<T*>(c) : nullptr;
            if (!slot.type) {
                T* cast = dynamic_cast<T*>(c);
                slot = {&type, cast != nullptr};
                return cast;
            }
        }
        return dynamic_cast<T*>(c);  // a crowded neighbourhood: asked every time
    }
}

template <typename T>
const T* componentAs(const Component* c) {
    return componentAs<T>(const_cast<Component*>(c));
}

}  // namespace engine
