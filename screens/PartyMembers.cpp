/*
 * Turns party slots into roster ids, live fighters and bound cards for the party screens. A failed
 * look-up passes along as -1 or null: rosterMember refuses the -1 of partySlotMember, so the two
 * can be chained without a check between them.
 */
#include "screens/PartyMembers.h"

#include "battle/Player.h"
#include "core/DataConst.h"
#include "core/DataObject.h"
#include "core/TempObject.h"
#include "engine/scene/GameObject.h"

int partySlotMember(const DataObject& DO, int slot) {
    if (slot < 0 || slot >= static_cast<int>(DO.Party_List.size())) return -1;
    const int id = DO.Party_List[static_cast<std::size_t>(slot)];
    return id >= 0 && id < DataConst::max_player_num ? id : -1;
}

Player* rosterMember(const TempObject& TO, int player_id) {
    if (player_id < 0 || player_id >= DataConst::max_player_num) return nullptr;
    return TO.players[static_cast<std::size_t>(player_id)].get();
}

Player* namedPartyMember(const DataObject& DO, const TempObject& TO, int sort_id) {
    Player* member = rosterMember(TO, partySlotMember(DO, sort_id));
    return member && !member->chara.chara_name.empty() ? member : nullptr;
}

bool bindCardToSlot(engine::GameObject& card, const DataObject& DO, int sort_id, int& player_id,
                    bool& first) {
    // Once bound, a card keeps its player_id even when the party list changes, so code that
    // reorders the party must set player_id itself.
    if (!first) return true;
    player_id = partySlotMember(DO, sort_id);
    if (player_id == -1) {
        card.setActive(false);
        return false;
    }
    card.setActive(true);
    first = false;
    return true;
}

engine::GameObject* findNear(const engine::GameObject* panel, std::string_view name) {
    if (!panel) return nullptr;
    if (engine::GameObject* child = panel->findChild(name)) return child;
    // Goes one level further down and no deeper; with equal names the earliest child's match wins.
    for (std::size_t i = 0; i < panel->childCount(); ++i) {
        if (engine::GameObject* grandchild = panel->child(i)->findChild(name)) return grandchild;
    }
    return nullptr;
}
