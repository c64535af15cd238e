/*
 * Ties each town component's class to a name and to the describe function that lists what can be
 * reached on it by name. The registry passed in receives all the entries, and nothing is kept
 * here.
 */
#include "town/TownComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "town/Castle.h"
#include "town/Departure.h"
#include "town/Dojo.h"
#include "town/DojoTensei.h"
#include "town/Guild.h"
#include "town/INN.h"
#include "town/Lib.h"
#include "town/Pub.h"
#include "town/Smith.h"
#include "town/Temple.h"
#include "town/Town.h"
#include "town/TownBackground.h"
#include "town/WeaponStore.h"
#include "town/WeaponStoreList.h"
#include "town/WeaponStoreScroll.h"
#include "town/WeaponStoreScroll2.h"

// A new component needs its header above and one entry here. The string is not tied to the class
// by the language, so a misspelt name still compiles and the component would then be registered
// under the wrong one.
void registerTownComponents(engine::ComponentRegistry& registry) {
    registry.add<Town>("Town", &Town::describe);
    registry.add<TownBackground>("TownBackground", &TownBackground::describe);
    registry.add<Departure>("Departure", &Departure::describe);
    registry.add<Castle>("Castle", &Castle::describe);
    registry.add<Smith>("Smith", &Smith::describe);
    registry.add<Temple>("Temple", &Temple::describe);
    registry.add<Guild>("Guild", &Guild::describe);
    registry.add<Pub>("Pub", &Pub::describe);
    registry.add<Lib>("Lib", &Lib::describe);
    registry.add<INN>("INN", &INN::describe);
    registry.add<WeaponStore>("WeaponStore", &WeaponStore::describe);
    registry.add<WeaponStoreList>("WeaponStoreList", &WeaponStoreList::describe);
    registry.add<WeaponStoreScroll>("WeaponStoreScroll", &WeaponStoreScroll::describe);
    registry.add<WeaponStoreScroll2>("WeaponStoreScroll2", &WeaponStoreScroll2::describe);
    registry.add<Dojo>("Dojo", &Dojo::describe);
    registry.add<DojoTensei>("DojoTensei", &DojoTensei::describe);
}
