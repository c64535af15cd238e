/*
 * Adds the advert components and the Cloud component, with its describe function, to the registry.
 */
#include "online/OnlineComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "online/AdvertComponents.h"
#include "online/Cloud.h"

void registerOnlineComponents(engine::ComponentRegistry& registry) {
    registerAdvertComponents(registry);
    registry.add<Cloud>("Cloud", &Cloud::describe);
}
