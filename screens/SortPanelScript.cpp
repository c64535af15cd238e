/*
 * Lets the player rebuild the party order by picking members one after another, and writes it back
 * only on commit. The picks collect in temp_party_sort, with current_sort_no as the next free
 * place, while Party_List stays untouched. Opening, cancelling and closing all go through
 * initPanel, which throws the draft away. commitSort accepts a complete draft only, then updates
 * the party list, the fighters and the cards in that order.
 */
#include "screens/SortPanelScript.h"

#include <algorithm>

#include "battle/Player.h"
#include "core/CharacterObject.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/DataSystem.h"
#include "core/FunctionScript.h"
#include "core/ScreenWidgets.h"
#include "core/TempObject.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "screens/PartyMembers.h"
#include "screens/PlayerCommandScript.h"
#include "screens/StatusPanelScript.h"
#include "tables/text/DataName.h"

namespace {

constexpr int kLabels = 2;

}  // namespace

int SortPanelScript::language() const { return DSYS ? DSYS->language_id : 0; }

void SortPanelScript::start() {
    engine::Game& world = game();
    DSYS = world.find<DataSystem>();
    DO = world.find<DataObject>();
    TO = world.find<TempObject>();
    if (TO) TO->setTempPlayers(1);
    DS = world.find<DataSave>();
    CO = world.find<CharacterObject>();
    // Runs before initPanel below reads the party slots, so the panel shows the list as this call
    // leaves it.
    if (DO) FunctionScript::setPartyReOrg(*DO);

    const int lang = language();
    engine::GameObject& self = gameObject();
    SortPanelText = textOn(self.findChild("SortPanelText"));
    setText(SortPanelText, DataName::getLabel(lang, kLabels, 16));
    SortPanel2 = self.findChild("SortPanel2");
    if (SortPanel2) {
        Comment = textOn(SortPanel2->findChild("Comment"));
        setText(Comment, DataName::getLabel(lang, kLabels, 16));
        CommitButton = SortPanel2->findChild("CommitButton");
        CommitButtonText = textIn(CommitButton);
        setText(CommitButtonText, DataName::getLabel(lang, kLabels, 17));
        CancelButton = SortPanel2->findChild("CancelButton");
        CancelButtonText = textIn(CancelButton);
        setText(CancelButtonText, DataName::getLabel(lang, kLabels, 18));
        CloseButton = SortPanel2->findChild("CloseButton");
        CloseButtonText = textIn(CloseButton);
        setText(CloseButtonText, DataName::getLabel(lang, kLabels, 19));
        for (std::size_t k = 0; k < P.size(); ++k) {
            P[k] = SortPanel2->findChild("P" + std::to_string(k));
            PName[k] = textIn(P[k]);
            S[k] = textOn(SortPanel2->findChild("S" + std::to_string(k)));
        }
        initPanel();
    }
    setShown(SortPanel2, false);
}

void SortPanelScript::openSortPanel() {
    initPanel();
    setShown(SortPanel2, true);
}

void SortPanelScript::closeSortPanel() {
    initPanel();
    setShown(SortPanel2, false);
}

void SortPanelScript::cancelSort() { initPanel(); }

// Returns the panel to the stored order: everything is hidden first, and only slots holding a
// roster id are shown again. It also serves as the reset after a commit, so it must read the party
// list afresh each time.
void SortPanelScript::initPanel() {
    for (std::size_t k = 0; k < P.size(); ++k) {
        setShown(P[k], false);
        if (S[k]) setShown(&S[k]->gameObject(), false);
    }
    current_sort_no = 0;
    for (std::size_t k = 0; k < P.size(); ++k) {
        const int id = DO ? partySlotMember(*DO, static_cast<int>(k)) : -1;
        setText(PName[k], "");
        if (id == -1) continue;
        setShown(P[k], true);
        if (S[k]) setShown(&S[k]->gameObject(), true);
        if (const Player* member = TO ? rosterMember(*TO, id) : nullptr)
            setText(PName[k], member->chara.chara_name);
    }
    // -1 marks a place not yet filled; everyMemberPlaced relies on no roster id being -1.
    temp_party_sort = {-1, -1, -1, -1};
    // Picks append names to these texts, so they must go back to "1." to "4." or names from an
    // earlier draft would pile up.
    for (std::size_t k = 0; k < S.size(); ++k) setText(S[k], std::to_string(k + 1) + ".");
}

// Moves the member of the pressed slot to the next free place. Hiding the button is what keeps a
// member from being picked twice.
void SortPanelScript::setPlayerSort(int current_sort_id) {
    if (current_sort_id < 0 || current_sort_id > 3 || !DO) return;
    const std::size_t k = static_cast<std::size_t>(current_sort_id);
    setShown(P[k], false);
    setPlayerSortRight(PName[k] ? PName[k]->text : std::string(), partySlotMember(*DO, current_sort_id));
    // Raised only after setPlayerSortRight, which uses the old value as the place to write.
    current_sort_no += 1;
}

void SortPanelScript::setPlayerSortRight(const std::string& name, int number) {
    if (current_sort_no < 0 || current_sort_no > 3) return;
    const std::size_t k = static_cast<std::size_t>(current_sort_no);
    if (S[k]) S[k]->text += name;
    temp_party_sort[k] = number;
}

// Needs a non-null DO, which commitSort checks first. With ids 5 and 2 in the party, the draft 2,
// 5 passes, while 2 alone fails because 5 is missing. Comparing the number of picks with the
// number of members also turns down extra picks, so an accepted draft has its ids at the front
// without gaps.
bool SortPanelScript::everyMemberPlaced() const {
    int members = 0;
    for (std::size_t k = 0; k < temp_party_sort.size(); ++k) {
        const int id = partySlotMember(*DO, static_cast<int>(k));
        if (id == -1) continue;
        ++members;
        if (std::count(temp_party_sort.begin(), temp_party_sort.end(), id) != 1) return false;
    }
    return members > 0 && current_sort_no == members;
}

void SortPanelScript::commitSort() {
    // Counted, not read off the member buttons: an editor without them
    // would otherwise write an empty party.
    if (!DO || !TO || !everyMemberPlaced()) return;
    // The unfilled tail is written as -1 too, which empties the old slots when a party with gaps
    // moves together: ids in slots 0 and 2 end up in 0 and 1.
    for (std::size_t i = 0; i < temp_party_sort.size() && i < DO->Party_List.size(); ++i) {
        const int id = temp_party_sort[i];
        DO->Party_List[i] = id;
        Player* member = rosterMember(*TO, id);
        if (!member) continue;
        member->party_number = static_cast<int>(i);
        // The leader carries a second copy of its place, which has to move along with
        // party_number.
        if (member->isLeader) member->leader_party_number = static_cast<int>(i);
    }
    engine::Game& world = game();
    for (StatusPanelScript* card : world.findAll<StatusPanelScript>()) {
        card->player_id = partySlotMember(*DO, card->sort_id);
        card->DataSet();
    }
    // A bound command card no longer reads its slot in DataSet, so its player_id must be set here,
    // after Party_List has its new order and before the redraw.
    for (PlayerCommandScript* card : world.findAll<PlayerCommandScript>()) {
        card->player_id = partySlotMember(*DO, card->sort_id);
        card->DataSet();
    }
    // Comes last, since its initPanel clears the draft the loop above copies from.
    closeSortPanel();
}

// These are the panel's actions reachable by name; setPlayerSort takes the slot index as its
// argument and ignores values outside 0 to 3.
void SortPanelScript::describe(engine::TypeBuilder<SortPanelScript>& t) {
    t.method("openSortPanel", &SortPanelScript::openSortPanel)
        .method("closeSortPanel", &SortPanelScript::closeSortPanel)
        .method("cancelSort", &SortPanelScript::cancelSort)
        .method("setPlayerSort", &SortPanelScript::setPlayerSort)
        .method("commitSort", &SortPanelScript::commitSort);
}
