/*
 * Gives the one component here that has behaviour its start hook.
 */
#include "core/StageMarkers.h"

#include "engine/Log.h"

void TestScript::start() { engine::Log::write("!!"); }
