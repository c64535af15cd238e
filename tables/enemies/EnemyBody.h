#pragma once

namespace tables {

// How an enemy moves (cell 24 of its row).
enum class EnemyMoveType {
    Walk = 0,        // walks; halts once within its keep-away distance, whatever its height
    Ranged = 1,      // walks like Walk; the archers, casters and ninjas that fight from afar
    Fly = 2,         // pushed upward while low, keeps its vertical speed when it halts
    FlyAlike = 3,    // flies exactly as Fly (no enemy uses it)
    HeightOnly = 4,  // neither flies nor halts for sure: halts only when not above its target
};

// Reads a move-type cell value; anything unknown walks.
EnemyMoveType enemyMoveType(int move_type);
bool enemyFlies(EnemyMoveType move);
// Whether reaching the keep-away distance halts the enemy regardless of its height.
bool enemyHaltsAtAnyHeight(EnemyMoveType move);

// Body of an enemy by its size class (cell 2): the collider box in world units,
// the flyer's upward push (before the battle speed) and the divisor of its
// height in the hover test.
struct EnemyBody {
    float width;
    float height;
    float lift;
    float hover_divisor;
};

// Sizes 0 to 3; an unknown size gets the body of size 0.
EnemyBody enemyBody(int size);

}  // namespace tables
