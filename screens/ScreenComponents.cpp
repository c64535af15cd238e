#include "screens/ScreenComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "screens/DetailInfoScript.h"
#include "screens/PartyPanelScript.h"
#include "screens/PlayerCommandScript.h"
#include "screens/SortPanelScript.h"
#include "screens/StatusPanelScript.h"

void registerScreenComponents(engine::ComponentRegistry& registry) {
    registry.add<PartyPanelScript>("PartyPanelScript", PartyPanelScript::describe);
    registry.add<PlayerCommandScript>("PlayerCommandScript", PlayerCommandScript::describe);
    registry.add<SortPanelScript>("SortPanelScript", SortPanelScript::describe);
    registry.add<StatusPanelScript>("StatusPanelScript", StatusPanelScript::describe);
    registry.add<DetailInfoScript>("DetailInfoScript", DetailInfoScript::describe);
}
