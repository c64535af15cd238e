#pragma once

namespace engine {
class ComponentRegistry;
}

// The adventure screens: the preparation screen, the battle stage with its
// move panel and scrolling backgrounds, the camp, the result and defeat
// screens, the world map and the village screen.
void registerAdventureComponents(engine::ComponentRegistry& registry);
