#include "screens/StatusPanelScript.h"

#include "battle/Player.h"
#include "core/DataConst.h"
#include "core/DataObject.h"
#include "core/ScreenWidgets.h"
#include "core/TempObject.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "screens/PartyMembers.h"

void StatusPanelScript::start() {
    DO = game().find<DataObject>();
    TO = game().find<TempObject>();
    DataSet();
}

void StatusPanelScript::DataSet() {
    if (!DO || !TO) return;
    if (!bindCardToSlot(gameObject(), *DO, sort_id, player_id, FIRST)) return;
    member_ = rosterMember(*TO, player_id);
    setMode(member_ && member_->status_mode == 0);
    chara = member_ ? &member_->chara : nullptr;
    if (chara) RefreshSutatus();
}

void StatusPanelScript::setMode(bool /*isBATTLE*/) { setShown(gameObject().findChild("AttackPanel"), false); }

void StatusPanelScript::RefreshSutatus() {
    if (!member_) return;
    setTextIn(gameObject().findChild("Name"), member_->chara.chara_name);
}

void StatusPanelScript::describe(engine::TypeBuilder<StatusPanelScript>& t) {
    t.field("sort_id", &StatusPanelScript::sort_id);
}
