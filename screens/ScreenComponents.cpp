/*
 * Adds the screen scripts to the engine's component registry, pairing each class with a string
 * name and its static describe function. The describe functions in turn list the methods and
 * fields that are reachable by name, such as the sort_id of a command card.
 */
#include "screens/ScreenComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "screens/CommonList.h"
#include "screens/CommonScroll.h"
#include "screens/CommonScroll2.h"
#include "screens/DetailInfoScript.h"
#include "screens/EquipCommonList.h"
#include "screens/EquipScroll.h"
#include "screens/EquipScroll2.h"
#include "screens/PartyPanelScript.h"
#include "screens/PlayerCommandScript.h"
#include "screens/SortPanelScript.h"
#include "screens/Status.h"
#include "screens/StatusPanelScript.h"

// Each string equals its class name but is written out separately, so renaming a class does not
// change the registered name. A new screen script needs its header included above, a static
// describe and a line here.
void registerScreenComponents(engine::ComponentRegistry& registry) {
    registry.add<PartyPanelScript>("PartyPanelScript", PartyPanelScript::describe);
    registry.add<PlayerCommandScript>("PlayerCommandScript", PlayerCommandScript::describe);
    registry.add<SortPanelScript>("SortPanelScript", SortPanelScript::describe);
    registry.add<StatusPanelScript>("StatusPanelScript", StatusPanelScript::describe);
    registry.add<CommonList>("CommonList", CommonList::describe);
    registry.add<CommonScroll>("CommonScroll", CommonScroll::describe);
    registry.add<CommonScroll2>("CommonScroll2", CommonScroll2::describe);
    registry.add<DetailInfoScript>("DetailInfoScript", DetailInfoScript::describe);
    registry.add<Status>("Status", Status::describe);
    registry.add<EquipCommonList>("EquipCommonList", EquipCommonList::describe);
    // The equipment scripts are registered one class per kind of gear, and the classes ending in 2
    // are separate types with their own entries, so a new kind needs a line in both groups.
    registry.add<WeaponScroll>("WeaponScroll", WeaponScroll::describe);
    registry.add<ArmorScroll>("ArmorScroll", ArmorScroll::describe);
    registry.add<ItemScroll>("ItemScroll", ItemScroll::describe);
    registry.add<LegScroll>("LegScroll", LegScroll::describe);
    registry.add<HeadScroll>("HeadScroll", HeadScroll::describe);
    registry.add<MagicScroll>("MagicScroll", MagicScroll::describe);
    registry.add<WeaponScroll2>("WeaponScroll2", WeaponScroll2::describe);
    registry.add<ArmorScroll2>("ArmorScroll2", ArmorScroll2::describe);
    registry.add<HeadScroll2>("HeadScroll2", HeadScroll2::describe);
    registry.add<LegScroll2>("LegScroll2", LegScroll2::describe);
    registry.add<ItemScroll2>("ItemScroll2", ItemScroll2::describe);
    registry.add<MagicScroll2>("MagicScroll2", MagicScroll2::describe);
}
