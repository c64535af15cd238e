#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "tables/common/TextRow.h"

// The 31-cell row of a weapon or a spell, and the 6-cell weapon class row.
// Rows are handed out as fresh copies; the rules below read the composite
// cells that several readers share (attributes, learning, follow-up).
using AttackRecord = tables::TextRow;
using WeaponClassRecord = tables::TextRow;

namespace tables {

// One attribute of cell 14: a status id and its level.
struct StatusGroup {
    int status_id = 0;
    int level = 0;
    bool operator==(const StatusGroup&) const = default;
};

// The groups of an attribute cell ("/" between groups, "," inside one), in
// cell order. Values after the second are ignored and groups with an id
// below 0 ("-1,0" is none) are skipped; a shot carries the last one's id.
std::vector<StatusGroup> statusGroups(std::string_view cell);

// Cell 23: the job and the job level at which a spell is learned; job 99
// names no job.
struct LearningPair {
    int job_id = 0;
    int job_level = 0;
    bool operator==(const LearningPair&) const = default;
};
LearningPair learningPair(std::string_view cell);

// Cell 24: what a shot does besides flying. An empty cell is no follow-up.
struct FollowUp {
    int explosion_no = -1;          // -1: the shot just ends
    int explosion_huge = 0;         // size class of the explosion
    float explosion_time = 0.0f;    // seconds it shows
    int explosion_power = 0;
    int next_attack = -1;           // spell fired as follow-up volleys; -1 none
    float next_attack_time_base = 0.0f;  // seconds between volleys
    int summon_mode = -1;           // -1 flies freely; 0 ahead of, 1 behind, 2 under its caster
    int enemy_no = -1;              // enemy to defeat before the spell may be set; -1 none
};
std::optional<FollowUp> followUp(std::string_view cell);

// Base damage (or healing) of a shot: each hit draws from minimum up to but
// not including maximum. Worked in single precision, so (1 - 0.6) * 40 lands
// just below 16 and gives 15. A power below 1 gives 0..0.
struct DamageRange {
    int minimum = 0;
    int maximum = 0;
    bool operator==(const DamageRange&) const = default;
};
DamageRange damageRange(int power, float spread);

// The sound a shot plays: the row's own number (cell 20) unless it is -1,
// then the class row's default (cell 5). A negative result plays nothing.
int soundEffectNumber(const AttackRecord& row, const WeaponClassRecord& class_row);

}  // namespace tables
