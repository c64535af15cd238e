/*
 * Enters the start-screen components in the registry, each under a string name together with its
 * class and that class's describe function.
 */
#include "core/StartComponents.h"

#include "core/Prologue.h"
#include "core/SceneCotrol.h"
#include "core/Setting1Script.h"
#include "core/Setting2Script.h"
#include "core/SoundManagerScript.h"
#include "core/Title.h"
#include "engine/scene/ComponentRegistry.h"

void registerStartComponents(engine::ComponentRegistry& registry) {
    // The string is separate from the class name, so renaming the class leaves it unchanged.
    registry.add<SceneCotrol>("SceneCotrol", &SceneCotrol::describe);
    registry.add<SoundManagerScript>("SoundManagerScript", &SoundManagerScript::describe);
    registry.add<Title>("Title", &Title::describe);
    registry.add<Prologue>("Prologue", &Prologue::describe);
    registry.add<Setting1Script>("Setting1Script", &Setting1Script::describe);
    registry.add<Setting2Script>("Setting2Script", &Setting2Script::describe);
}
