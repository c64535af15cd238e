#pragma once

#include <array>
#include <optional>

#include "engine/scene/Math.h"

// The arithmetic of shots and hits on plain numbers: the party's job
// modifiers, sizes, burst radii and the damage steps that need no fighter
// (roll ranges and the row's cells are read by tables/equipment/AttackRecord.h). Every product of floats is
// worked in single precision before it is rounded, as the rest of the sheet is.
namespace shot_rules {

// Modifiers by the number of living party members of one job (1 to 4).
using ByCount = std::array<float, 4>;
inline constexpr ByCount kArmorCut{0.9f, 0.8f, 0.7f, 0.6f};            // enemy shots, job 10
inline constexpr ByCount kNinjaEvasion{1.05f, 1.1f, 1.15f, 1.2f};      // enemy shots, job 16
inline constexpr ByCount kFighterPower{1.1f, 1.2f, 1.3f, 1.4f};        // party shots, job 1
inline constexpr ByCount kSummonerLifetime{1.05f, 1.1f, 1.15f, 1.3f};  // party shots, job 8
inline constexpr ByCount kSamuraiLifetime{1.1f, 1.2f, 1.3f, 1.4f};     // party shots, job 13

// The modifier for `count` members; 0 (no change) for a count outside 1..4.
float byCount(const ByCount& table, int count);

// A shot's trigger radius and the height it is set from its fighter, by the
// fighter's size class and the shot's (0..3; other sizes change nothing).
struct ShotShape {
    float radius = 0.4f;
    float offset_y = 0.0f;
};
ShotShape shotShape(int fighter_size, int shot_size);

// How far an emitter sits from its rest height: down by the fighter's size
// class (0.2 a class), up by the weapon's or spell's (likewise).
float emitterHeightOffset(int fighter_size, int item_size);

// A burst's radius by its size number 0..11; none (keep the template's) otherwise.
std::optional<float> burstRadius(int huge_no);
// A burst's scale: (1, 1, 1), larger and mirrored for size numbers 10 and 11.
engine::Vec3 burstScale(int huge_no);

// Whether a status id can index the 99-slot status arrays.
inline bool validStatusId(int id) { return id >= 0 && id < 99; }

// A hit roll of `roll` percent lands when it is at most 3 or at most chance
// minus evasion.
bool rollHits(float roll, float chance, float evasion);

// The percent chance of a critical hit: rate minus resistance, at least 0.01,
// times `mod` when that is above 0.
float criticalChance(float critical_rate, float critical_rate_resist, float mod);

// What an element of level L adds to damage a: ceil(L / 10 x a) for L of 1
// or more, ceil(f x a) for L of -1 or less with f = L / 10 down to -9 and
// -0.95 from -10; nothing for 0.
int elementBonus(int level, int damage);

// The physical defence that counts: 0.6 of it on a critical hit, half of
// that when frozen, each rounded up.
int physicalDefence(int defence, bool critical, bool frozen);

// A hit against guard points: the points drop by ceil(0.1 x damage); while
// some are left the hit is swallowed, otherwise it passes with
// ceil(-10 x what is left) and the guard ends.
struct GuardResult {
    int damage = 0;
    float points_left = 0.0f;
    bool ended = false;
};
GuardResult guardPoints(float points, int damage);

}  // namespace shot_rules
