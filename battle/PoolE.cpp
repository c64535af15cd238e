/*
 * Finds the burst pools for PoolOf and sets isActive on a reused copy's Explosion, if present.
 */
#include "battle/PoolE.h"

#include "battle/Explosion.h"
#include "core/FunctionScript.h"

std::vector<PoolE*> PoolE::taggedPools() { return FunctionScript::getPoolE(); }

void PoolE::prepareReuse(engine::GameObject& copy) {
    if (Explosion* burst = copy.getComponent<Explosion>()) burst->isActive = true;
}
