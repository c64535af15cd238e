#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers every game component type that scene data may name. Each
// subsystem keeps its own list; this calls them all. It sits above every game
// folder, so it is the one place that knows them all.
void registerGameComponents(engine::ComponentRegistry& registry);
