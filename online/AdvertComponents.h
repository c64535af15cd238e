#pragma once

namespace engine {
class ComponentRegistry;
}

// The advert front.
void registerAdvertComponents(engine::ComponentRegistry& registry);
