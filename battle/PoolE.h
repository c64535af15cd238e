#pragma once

#include <vector>

#include "battle/PoolCore.h"

// The twin of Pool for bursts: the same pool, looked up among the objects
// tagged "POOLE" and with a holder reference of its own, that marks a reused
// burst in use before showing it. The battle draws its bursts from Pool;
// nothing asks a PoolE for an object.
class PoolE final : public PoolOf<PoolE> {
public:
    static std::vector<PoolE*> taggedPools();

protected:
    void prepareReuse(engine::GameObject& copy) override;
};
