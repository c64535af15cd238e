#pragma once

#include <string_view>

class DataObject;
class Player;
class TempObject;

namespace engine {
class GameObject;
}

// Small look-ups the party panels share.

// The roster id in party slot `slot` of the slot's party; -1 for an empty
// slot, a slot outside the list or an id outside the roster.
int partySlotMember(const DataObject& DO, int slot);
// The live fighter of roster id `player_id`, or null.
Player* rosterMember(const TempObject& TO, int player_id);
// The live, named member in party slot `sort_id` (0..3), or null: for an
// empty slot, a slot out of range, a roster id out of range, no live member
// or a free (unnamed) record.
Player* namedPartyMember(const DataObject& DO, const TempObject& TO, int sort_id);
// The first binding of a member card to party slot `sort_id`: while `first`
// is set the card takes the slot's member into `player_id` and is shown, and
// `first` is cleared; an empty slot hides the card and leaves `first` set.
// True when the card is bound, now or before.
bool bindCardToSlot(engine::GameObject& card, const DataObject& DO, int sort_id, int& player_id, bool& first);
// A child of `panel` by name: its direct children first, then theirs.
engine::GameObject* findNear(const engine::GameObject* panel, std::string_view name);
