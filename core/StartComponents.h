#pragma once

namespace engine {
class ComponentRegistry;
}

// The scene switcher, the sound player and the start screens (title,
// prologue, settings, data reset).
void registerStartComponents(engine::ComponentRegistry& registry);
