// The generic list's rows of the common table: the inn's rooms (mode 12),
// where a night is spent through the inn screen beneath, and the battle
// tactics of one party member (mode 14).

#include <string>
#include <vector>

#include "battle/Player.h"
#include "core/DataObject.h"
#include "core/FacilityScreen.h"
#include "core/TempObject.h"
#include "engine/scene/Game.h"
#include "screens/CommonScroll.h"
#include "screens/CommonScroll2.h"
#include "screens/IInnRest.h"
#include "screens/PartyMembers.h"
#include "tables/common/Cells.h"
#include "tables/rules/DataCommon.h"
#include "tables/text/DataName.h"

namespace {

constexpr int kRooms = 0;
constexpr int kTactics = 1;
constexpr int kSelectedIcon = 0;
constexpr int kUnselectedIcon = 4;

// Whether the common table has row `common_no` in group `fx_code`: a key
// that no row holds is not acted on.
bool hasCommonRow(int fx_code, int common_no) {
    for (const auto& stored : DataCommon::common_data) {
        if (tables::cellInt(stored[0]) == fx_code && tables::cellInt(stored[1]) == common_no) return true;
    }
    return false;
}

}  // namespace

void CommonScroll::innList() {
    removeAllItem();
    if (!DO) return;
    const int lang = language();
    const std::string stay = DataName::getLabel(lang, 2, 93);
    const std::string gold_unit = DataName::getLabel(lang, 2, 33);
    for (const auto& stored : DataCommon::common_data) {
        if (tables::cellInt(stored[0]) != kRooms) continue;
        const int room_no = tables::cellInt(stored[1]);
        const CommonRecord room = DataCommon::getCommonData(lang, kRooms, room_no);
        const int price = tables::cellInt(room[6]);
        clearRow();
        image1 = commonSprite(0);
        item_text[4] = room[3];
        item_text[5] = amountText(price, gold_unit);
        dispItem(room_no, stay, DO->gold >= price);
    }
}

void CommonScroll::opeList() {
    removeAllItem();
    chara = nullptr;
    if (!DO || !TO) return;
    // A slot outside the party, an empty slot or a slot without a live
    // member: nobody to choose for, so no rows.
    Player* member = namedPartyMember(*DO, *TO, TO->ope_player_sort_id);
    if (!member) return;
    chara = &member->chara;
    const int lang = language();
    const std::string select = DataName::getLabel(lang, 2, 123);
    const std::string selected = DataName::getLabel(lang, 2, 124);
    for (const auto& stored : DataCommon::common_data) {
        if (tables::cellInt(stored[0]) != kTactics) continue;
        const int ope_no = tables::cellInt(stored[1]);
        const bool current = ope_no == chara->ope_mode;
        clearRow();
        image1 = commonSprite(current ? kSelectedIcon : kUnselectedIcon);
        item_text[4] = DataCommon::getCommonData(lang, kTactics, ope_no)[3];
        dispItem(ope_no, current ? selected : select, true);
    }
}

void CommonScroll2::innRest(int room_no) {
    IInnRest* rested = nullptr;
    const bool stored = onePress([&] {
        if (!TO || !hasCommonRow(kRooms, room_no)) return;
        // The rooms are offered over the inn screen; without one there is
        // nowhere to stay, and nothing is drawn or stored.
        IInnRest* inn = game().find<IInnRest>();
        if (!inn) return;
        // A night touches every live member of the roster.
        std::vector<Player*> roster;
        for (const engine::Weak<Player>& live : TO->players) {
            if (live) roster.push_back(live.get());
        }
        openCommit(roster);
        inn->rest(room_no);
        rested = inn;
        finishAction(-1, nullptr);
    });
    if (!rested) return;
    if (stored) {
        rested->restStored();
    } else {
        rested->restNotStored();
    }
}

void CommonScroll2::opeSet(int ope_no) {
    onePress([&] {
        if (!DO || !TO || !hasCommonRow(kTactics, ope_no)) return;
        Player* member = namedPartyMember(*DO, *TO, TO->ope_player_sort_id);
        if (!member) return;
        const CommonRecord tactic = DataCommon::getCommonData(languageOf(DSYS.get()), kTactics, ope_no);
        Player* const changed[] = {member};
        openCommit(changed);
        member->chara.ope_mode = tables::cellInt(tactic[1]);
        finishAction(-1, &member->chara);
    });
}
