/*
 * Passes the registry straight on to the core component list.
 */
#include "core/GameComponents.h"

#include "core/CoreComponents.h"

#include "engine/scene/ComponentRegistry.h"

void registerGameComponents(engine::ComponentRegistry& registry) {
    registerCoreComponents(registry);
}
