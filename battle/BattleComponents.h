#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers every battle component that scene data may name, with its fields
// and bindable methods.
void registerBattleComponents(engine::ComponentRegistry& registry);
