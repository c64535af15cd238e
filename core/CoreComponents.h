#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers the state, saving, dispatcher, palette, sprite-bank and marker
// components (and the party-member controller they build) for scene data.
void registerCoreComponents(engine::ComponentRegistry& registry);
