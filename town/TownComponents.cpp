#include "town/TownComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "town/Castle.h"
#include "town/Departure.h"
#include "town/Guild.h"
#include "town/INN.h"
#include "town/Lib.h"
#include "town/Pub.h"
#include "town/Smith.h"
#include "town/Temple.h"
#include "town/Town.h"
#include "town/TownBackground.h"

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
}
