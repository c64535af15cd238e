#pragma once

namespace engine {
class ComponentRegistry;
}

// The cloud screen and the advert front.
void registerOnlineComponents(engine::ComponentRegistry& registry);
