/*
 * Parses the composite cells of weapon and spell rows and derives a shot's damage range and sound.
 * The cells are cut by splitCell and their pieces fetched through pieceAt, so a missing piece
 * reads as 0 just like an empty one.
 */
#include "tables/equipment/AttackRecord.h"

#include <cmath>
#include <string>

#include "tables/common/Cells.h"

namespace tables {
namespace {

// Piece `index` of `pieces`, or no text when the cell is shorter.
std::string_view pieceAt(const std::vector<std::string>& pieces, std::size_t index) {
    // The view points into pieces, so it must not outlive that vector.
    return index < pieces.size() ? std::string_view(pieces[index]) : std::string_view();
}

}  // namespace

std::vector<StatusGroup> statusGroups(std::string_view cell) {
    std::vector<StatusGroup> groups;
    for (const std::string& group : splitCell(cell, '/')) {
        const std::vector<std::string> values = splitCell(group, ',');
        // An empty cell still yields one piece and so one group, {0, 0}; only a negative id such
        // as "-1,0" means none.
        const int id = cellInt(pieceAt(values, 0));
        if (id < 0) continue;
        groups.push_back({id, cellInt(pieceAt(values, 1))});
    }
    return groups;
}

LearningPair learningPair(std::string_view cell) {
    const std::vector<std::string> values = splitCell(cell, ',');
    return {cellInt(pieceAt(values, 0)), cellInt(pieceAt(values, 1))};
}

std::optional<FollowUp> followUp(std::string_view cell) {
    if (cell.empty()) return std::nullopt;
    const std::vector<std::string> values = splitCell(cell, ',');
    FollowUp follow;
    // A piece missing from a non-empty cell overwrites the struct's default of -1 with 0, so a
    // cell has to spell out -1 where it means none.
    follow.explosion_no = cellInt(pieceAt(values, 0));
    follow.explosion_huge = cellInt(pieceAt(values, 1));
    follow.explosion_time = cellFloat(pieceAt(values, 2));
    follow.explosion_power = cellInt(pieceAt(values, 3));
    follow.next_attack = cellInt(pieceAt(values, 4));
    follow.next_attack_time_base = cellFloat(pieceAt(values, 5));
    follow.summon_mode = cellInt(pieceAt(values, 6));
    follow.enemy_no = cellInt(pieceAt(values, 7));
    return follow;
}

DamageRange damageRange(int power, float spread) {
    if (power < 1) return {};
    const float p = static_cast<float>(power);
    const float low = (1.0f - spread) * p;
    const float high = (1.0f + spread) * p;
    const int minimum = static_cast<int>(std::floor(low));
    // Rounding goes outward: power 10 with spread 0.25 spans 7.5 to 12.5 and gives 7 and 13. The
    // minimum is lifted to 1, so a shot with power cannot draw 0.
    return {minimum < 1 ? 1 : minimum, static_cast<int>(std::ceil(high))};
}

int soundEffectNumber(const AttackRecord& row, const WeaponClassRecord& class_row) {
    const int own = cellInt(row[20]);
    // Only -1 hands over to the class row; an empty cell reads as 0 and counts as the row's own
    // number.
    return own == -1 ? cellInt(class_row[5]) : own;
}

}  // namespace tables
