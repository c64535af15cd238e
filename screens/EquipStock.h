#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>

#include "battle/Character.h"
#include "core/DataObject.h"
#include "tables/common/TextRow.h"

namespace engine {
class Game;
}
class Player;
class TempObject;

// One kind of counted equipment as the status screen and the equipment lists
// handle it: the slot a member wears it in, the slot state's stock map of
// unworn copies and forge map, the table getters, and the detail page kind.
//
// The stock rule: a stock map counts the copies nobody wears. Putting a piece
// on takes one copy out of its map and the piece taken off goes back; id 0
// (nothing worn, bare hands) is never counted, and no key is ever removed.
// Spells are not counted.
struct EquipKind {
    int Character::*worn;
    std::map<int, int> SlotState::*stock;
    std::map<int, int> SlotState::*forge;  // null: never forged (accessories and shields)
    tables::TextRow (*row)(int language_id, int id);
    tables::TextRow (*classRow)(int language_id, int class_no);
    std::string (*restriction)(int id);
    int detail_kind;   // TempObject::detailinfo_kind of its detail page
    int class_column;  // the row's column that names its class row
    // The two values a list row and the best choice read (attack and magic
    // attack, or both defences), and the status labels a row gives them.
    std::array<int, 2> value_columns;
    std::array<int, 2> value_labels;
    // Weapons only: a member may also wield one by proficiency, the row shows
    // that proficiency, and its picture is the attack bank's at column 1 for
    // every id (gear shows the common picture, the none row 3 x column 1).
    bool wielded;
};

namespace equip_kind {
extern const EquipKind weapon;
extern const EquipKind head;
extern const EquipKind armor;
extern const EquipKind leg;
extern const EquipKind item;
}  // namespace equip_kind

// The detail page kinds that have no stock: enemies and spells.
inline constexpr int kEnemyDetail = 1;
inline constexpr int kMagicDetail = 3;

// The forge level of `id`: none for id 0, for a kind that is never forged and
// for an id the forge map lacks. A present level 0 is 0.
std::optional<int> forgeLevel(const SlotState& DO, const EquipKind& kind, int id);
// "+" and the level when forgeLevel has one, else nothing.
std::string forgeMark(const SlotState& DO, const EquipKind& kind, int id);

// Whether the member's job may wear `id` (its restriction is "ALL" or holds
// the job's code; a weapon also once the member's proficiency with it is 50
// or more: that rule is the weapon list's and the best choice's own).
bool jobMayWear(const EquipKind& kind, int id, int job_id);

// A weapon that another job's class holds may still be wielded from this
// proficiency on (50.0 itself counts).
inline constexpr float kWieldingProficiency = 50.0f;

// The member's proficiency with weapon `id` as the game rules cut it (one
// decimal, capped by rune 18); 0 without points for it.
float weaponProficiency(const DataObject& DO, const Character& chara, int id);

// Whether the member may use `id` of `kind`: jobMayWear, or for a weapon a
// proficiency of kWieldingProficiency or more.
bool mayUse(const DataObject& DO, const EquipKind& kind, const Character& chara, int id);

// The kind of a detail page kind of gear or weapons (2, 4 .. 7); null for
// enemies, spells and any other number.
const EquipKind* equipKindOfDetail(int detail_kind);

// Puts `id` into the member's slot by the stock rule: one copy of `id` out of
// its map (unless 0), the old piece back (unless 0). Refused, changing
// nothing, when `id` is neither 0 nor the worn piece and no copy is in stock.
bool putOn(SlotState& DO, const EquipKind& kind, Character& chara, int id);

// Proficiency as the lists show it: the value (already cut to one decimal)
// in its shortest form: 0, 0.7, 12.5, 100.
std::string proficiencyText(float proficiency);

// Opens the detail page of `id` as page kind `detail_kind`, or closes it when
// it is open (the generic list's mode is left as it is).
void openDetailPage(engine::Game& game, int detail_kind, int id);
