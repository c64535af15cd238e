/*
 * Puts the component's game object in the game's keeping, or destroys it.
 */
#include "core/DataSystem.h"

#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"

void DataSystem::start() { game().keep(gameObject()); }

void DataSystem::Destroy() { game().destroy(gameObject()); }
