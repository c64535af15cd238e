#include "core/StartComponents.h"

#include "core/SceneCotrol.h"
#include "core/SoundManagerScript.h"
#include "engine/scene/ComponentRegistry.h"

void registerStartComponents(engine::ComponentRegistry& registry) {
    registry.add<SceneCotrol>("SceneCotrol", &SceneCotrol::describe);
    registry.add<SoundManagerScript>("SoundManagerScript", &SoundManagerScript::describe);
}
