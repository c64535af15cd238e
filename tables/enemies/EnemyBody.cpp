/*
 * Maps the raw size and move-type numbers of an enemy row to a body and a movement rule, with a
 * fallback for numbers outside the known range.
 */
#include "tables/enemies/EnemyBody.h"

#include <array>
#include <cstddef>

namespace tables {

EnemyMoveType enemyMoveType(int move_type) {
    // The range check comes before the cast, so callers receive only named move types.
    if (move_type < 0 || move_type > 4) return EnemyMoveType::Walk;
    return static_cast<EnemyMoveType>(move_type);
}

bool enemyFlies(EnemyMoveType move) { return move == EnemyMoveType::Fly || move == EnemyMoveType::FlyAlike; }

bool enemyHaltsAtAnyHeight(EnemyMoveType move) {
    return move == EnemyMoveType::Walk || move == EnemyMoveType::Ranged;
}

EnemyBody enemyBody(int size) {
    static constexpr std::array<EnemyBody, 4> kBodies{{
        {0.5f, 1.0f, 0.6f, 1.0f},
        {1.0f, 1.7f, 0.5f, 1.2f},
        {2.2f, 3.0f, 0.5f, 1.5f},
        {2.7f, 4.0f, 0.5f, 1.8f},
    }};
    // A negative size is caught here, before the cast to an unsigned index.
    if (size < 0 || size >= static_cast<int>(kBodies.size())) return kBodies[0];
    return kBodies[static_cast<std::size_t>(size)];
}

}  // namespace tables
