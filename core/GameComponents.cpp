#include "core/GameComponents.h"

#include "engine/scene/ComponentRegistry.h"

void registerGameComponents(engine::ComponentRegistry& registry) {
    (void)registry;
}
