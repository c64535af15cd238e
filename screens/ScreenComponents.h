#pragma once

namespace engine {
class ComponentRegistry;
}

// The party panel, the member and command cards, the party order editor, the
// status screen and the equipment lists with their frame and row scripts, and
// the generic list overlay (its frame, its rows and the rows' handlers).
void registerScreenComponents(engine::ComponentRegistry& registry);
