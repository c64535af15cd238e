#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers every game component type that scene data may name. Each
// subsystem keeps its own list; this calls them all.
void registerGameComponents(engine::ComponentRegistry& registry);
