#pragma once

namespace engine {
class ComponentRegistry;
}

// The adventure screens: the preparation screen, the camp, the result and
// defeat screens, the world map and the village screen.
void registerAdventureComponents(engine::ComponentRegistry& registry);
