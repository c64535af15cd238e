#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

namespace engine {

// A template built once from its data and never run, that the game's
// copies of it are made from: the copies take its objects and the fields
// its data named instead of reading the data again. Copies read the data
// after all (`root` is null) when it has mistakes, names objects outside
// itself, or sets fields in ways a copy cannot repeat.
struct Game::Prototype {
    // One step of setting up a component, in data order: a field copied
    // from the prototype, or a custom setter run again on its value.
    struct Step {
        const FieldCopier* copy = nullptr;
        const FieldSetter* read = nullptr;
        Json value;
    };
    // A component of the prototype, in creation order (each object's
    // components before its children's).
    struct Part {
        const ComponentType* type = nullptr;
        const Component* original = nullptr;
        std::string file;  // where its data was read, for template look-ups
        std::vector<Step> steps;
    };

    TemplateRef templ;  // keeps the data the copies come from alive
    std::unique_ptr<GameObject> root;
    std::vector<Part> parts;
    std::unordered_map<const GameObject*, std::size_t> objectIndex;     // depth first
    std::unordered_map<const Component*, std::size_t> componentIndex;  // into parts
};

}  // namespace engine
