/*
 * Settles a lost outing once, as the screen starts. The changes to the slot are made in memory
 * first, and a batch opened beforehand holds back the writes made on the way, such as those of
 * resarect, until the final commit. If storing fails, the gatekeeper's remark is replaced by the
 * failure text, which is why the widgets are bound before the settling.
 */
#include "adventure/GameOver.h"

#include <algorithm>
#include <optional>

#include "adventure/AdventureShared.h"
#include "battle/Player.h"
#include "core/CharacterObject.h"
#include "core/DataConst.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/DataSystem.h"
#include "core/FunctionScript.h"
#include "core/SceneCotrol.h"
#include "core/ScreenWidgets.h"
#include "core/TempObject.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "tables/text/DataName.h"
#include "tables/text/StoreTexts.h"

namespace {

constexpr int kGateComments = 15;

}  // namespace

int GameOver::language() const { return languageOf(DSYS.get()); }

std::string GameOver::gatekeeper(const std::string& words) const {
    return DataName::getComment(language(), kGateComments, 0) + words;
}

void GameOver::start() {
    engine::Game& g = game();
    DSYS = g.find<DataSystem>();
    DO = g.find<DataObject>();
    TO = g.find<TempObject>();
    if (TO) TO->setTempPlayers(1);
    DS = g.find<DataSave>();
    CO = g.find<CharacterObject>();
    playTitledMusic("GameOver");
    // The battle stage sets the time scale to the slot's game speed, so it is put back to normal
    // here.
    g.setTimeScale(1.0f);
    bindChildren();
    if (DO && TO) {
        // The whole settling lands in one commit, or nothing of it does.
        std::optional<DataSave::Batch> batch;
        // Without DS the batch stays empty. The settling still happens in memory, and the missing
        // batch then counts as a failed save.
        if (DS) batch.emplace(DS->batch());
        FunctionScript::DateAddOnly(1, *DO, *TO);
        // The sum is made in 64 bits, so a stored count at the int limit cannot overflow before
        // the cap is applied.
        DO->wipeout_num =
            static_cast<int>(std::min<long long>(1LL + DO->wipeout_num, DataConst::max_wipeout_count));
        resarect();
        TO->areaTempClear();
        TO->clear();
        TO->setMapNo(0);
        // The tests run from left to right, so the commit is tried only after AllSave has
        // succeeded.
        const bool stored = batch && DS->AllSave() && batch->commit();
        if (!stored) setComment(gatekeeper(StoreTexts::saveFailed(language())));
    }
    if (SceneCotrol* scene_control = g.find<SceneCotrol>()) scene_control->adShow(2);
}

void GameOver::bindChildren() {
    const int lang = language();
    engine::GameObject& self = gameObject();
    for (std::size_t i = 0; i < self.childCount(); ++i) {
        engine::GameObject* child = self.child(i);
        const std::string& name = child->name();
        if (name == "TopPanel") {
            TopPanel = child;
            Title = bindPanelTitle(child, DataName::getLabel(lang, 5, 25));
        } else if (name == "BottomPanel") {
            BottomPanel = child;
            BottomPanelText = childText(child, "Comment");
            setComment(gatekeeper(DataName::getComment(lang, kGateComments, 1)));
        } else if (name == "ReturnButton") {
            ReturnButton = child;
            ReturnButtonT = textIn(child);
            setText(ReturnButtonT, DataName::getLabel(lang, 2, 156));
        }
    }
}

void GameOver::resarect() {
    if (!DO || !TO) return;
    for (const int player_id : DO->Party_List) {
        // A roster id from a save text may lie outside the roster: it counts as an empty slot.
        if (player_id < 0 || player_id >= DataConst::max_player_num) continue;
        Player* member = TO->players[static_cast<std::size_t>(player_id)].get();
        // A member whose fighter was not built is skipped. HP of -3 becomes 1, while HP of 1 or
        // more is neither changed nor saved here.
        if (!member || member->chara.HP > 0) continue;
        member->chara.HP = 1;
        member->PlayerSave();
    }
}

void GameOver::setComment(const std::string& comment) { setText(BottomPanelText, comment); }

void GameOver::describe(engine::TypeBuilder<GameOver>& t) { t.method("setComment", &GameOver::setComment); }
