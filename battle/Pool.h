#pragma once

#include <vector>

#include "battle/PoolCore.h"

// The pool the battle draws every short-lived object from (floating texts,
// hit sparks, bursts). Run-time pools sit on the scene's "ObjectPool"; scene
// data may also place pools on objects tagged "POOL".
class Pool final : public PoolOf<Pool> {
public:
    static std::vector<Pool*> taggedPools();
};
