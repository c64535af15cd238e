#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers the town's screens: the hub and its background, the gate, the
// castle and the facilities.
void registerTownComponents(engine::ComponentRegistry& registry);
