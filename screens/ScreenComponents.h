#pragma once

namespace engine {
class ComponentRegistry;
}

// The party panel, the member and command cards and the party order editor.
void registerScreenComponents(engine::ComponentRegistry& registry);
