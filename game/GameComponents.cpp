/*
 * Makes the whole game's component types known to one registry by passing it to each subsystem's
 * register function in turn; a new subsystem needs its own call here before scene data can name
 * its types.
 */
#include "game/GameComponents.h"

#include "adventure/AdventureComponents.h"
#include "battle/BattleComponents.h"
#include "core/CoreComponents.h"
#include "core/StartComponents.h"
#include "online/OnlineComponents.h"
#include "screens/ScreenComponents.h"
#include "town/TownComponents.h"

#include "engine/scene/ComponentRegistry.h"

void registerGameComponents(engine::ComponentRegistry& registry) {
    registerCoreComponents(registry);
    registerStartComponents(registry);
    registerBattleComponents(registry);
    registerOnlineComponents(registry);
    registerAdventureComponents(registry);
    registerScreenComponents(registry);
    registerTownComponents(registry);
}
