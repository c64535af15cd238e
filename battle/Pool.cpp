/*
 * Supplies the tagged pools searched when the holder has no match.
 */
#include "battle/Pool.h"

#include "core/FunctionScript.h"

std::vector<Pool*> Pool::taggedPools() { return FunctionScript::getPool(); }
