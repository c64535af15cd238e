#include <algorithm>
#include <climits>
#include <string>

#include "battle/BattleStage.h"
#include "battle/Item.h"
#include "battle/Player.h"
#include "core/Colors.h"
#include "core/DataConst.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/SceneCotrol.h"
#include "core/ScreenWidgets.h"
#include "core/SoundManagerScript.h"
#include "core/TempObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "tables/common/Cells.h"
#include "tables/equipment/DataArmor.h"
#include "tables/equipment/DataHead.h"
#include "tables/equipment/DataItems.h"
#include "tables/equipment/DataLeg.h"
#include "tables/equipment/DataWeapon.h"
#include "tables/rules/DataCommon.h"
#include "tables/text/DataName.h"

// How a stage ends for the party (the goal, the start gate, the time-out,
// the return spell), and the member's saves.

namespace {

constexpr int kGateEffect = 9;
constexpr int kTreasureEffect = 14;
constexpr int kGoldEffect = 15;
constexpr int kLibrarian = 11;
constexpr int kGold = 0;
constexpr int kWeapon = 1;
constexpr int kMagic = 6;
constexpr int kRune = 7;
constexpr int kBattleLog = 13;
constexpr int kFairy = 18;
constexpr int kLabels = 2;
constexpr float kBalloonTime = 3.0f;

// The treasure on the object touched, also when it already went (a treasure
// removes itself on the first touch of a party member; its fields stay
// readable until the frame ends).
Item* treasureOn(const engine::GameObject& object) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        if (auto* treasure = dynamic_cast<Item*>(object.component(i))) return treasure;
    }
    return nullptr;
}

// The outing's list of a loot kind 1..7.
LootMap* lootOf(TempObject& live, int kind) {
    switch (kind) {
        case 1:
            return &live.temp_weapon_list;
        case 2:
            return &live.temp_armor_list;
        case 3:
            return &live.temp_item_list;
        case 4:
            return &live.temp_head_list;
        case 5:
            return &live.temp_leg_list;
        case 6:
            return &live.temp_magic_list;
        case 7:
            return &live.temp_rune_list;
        default:
            return nullptr;
    }
}

// The name of an equipment piece of kind 1..5 (column 2 of its row).
std::string equipmentName(int language, int kind, int number) {
    switch (kind) {
        case 1:
            return DataWeapon::getWeaponData(language, number)[2];
        case 2:
            return DataArmor::getArmorData(language, number)[2];
        case 3:
            return DataItems::getItemData(language, number)[2];
        case 4:
            return DataHead::getHeadData(language, number)[2];
        default:
            return DataLeg::getLegData(language, number)[2];
    }
}

int added(int count, long long amount) {
    return static_cast<int>(std::clamp<long long>(0LL + count + amount, INT_MIN, INT_MAX));
}

// The two chimes of a gate, 0.25 s apart.
void gateChimes() {
    if (SoundManagerScript* sound = SoundManagerScript::Instance()) {
        sound->RepeatSE(tables::cellInt(DataCommon::getSEData(kGateEffect)[1]), 0.25f, 2);
    }
}

}  // namespace

// Several members can end the same stage in one step (the return spell
// touching them all, two of them in the start gate, the time-out): only the
// first end that goes through acts. Without a stage controller every call acts.
bool Player::stageLeft() const { return GS && left_stage.get() == GS.get(); }

bool Player::leaveForResult(bool clear, bool save_party) {
    if (stageLeft()) return false;
    // A failed party save keeps the stage, and says why.
    if (save_party && !saved(PartyPlayerSave())) return false;
    if (TempObject* live = TO.get()) live->AREA_CLEAR = clear;
    left_stage = GS;
    gateChimes();
    // Last: outside a frame the scene switches at once and takes this member with it.
    openScene("GameStageClear");
    return true;
}

bool Player::nextStage() {
    if (stageLeft()) return false;
    left_stage = GS;
    gateChimes();
    if (SceneCotrol* scenes = game().find<SceneCotrol>()) {
        scenes->ToNextGameStage();
    } else {
        game().loadScene("GameStageInter");
    }
    return true;
}

bool Player::returnAction() { return leaveForResult(false, true); }

bool Player::clearAction() { return leaveForResult(true, false); }

bool Player::PlayerSave() { return chara.save(); }

bool Player::PartyPlayerSave() {
    TempObject* live = TO ? TO.get() : game().find<TempObject>();
    return live && live->partyPlayerSave();
}

bool Player::saved(bool stored) {
    if (!stored) {
        if (BattleStage* stage = GS.get()) stage->showSaveFailure();
    }
    return stored;
}

void Player::logLine(const std::string& text) {
    if (BattleStage* stage = GS.get()) stage->setComment(text, 0, 0.0f);
}

void Player::lastWords(const std::string& text) {
    if (BattleStage* stage = GS.get()) stage->setComment(text, 1, kBalloonTime);
}

void Player::fairySays(const std::string& text) {
    if (!GS) return;
    lastWords((DO ? DO->Supporter_name : std::string()) + DataName::KAIGYOU + text);
}

void Player::onTriggerEnter(const engine::Contact& contact) {
    if (contact.other) setExitAction(*contact.other);
}

void Player::onTriggerExit(const engine::Contact& contact) {
    if (contact.other) setExitAction(*contact.other);
}

void Player::setExitAction(engine::GameObject& c) {
    BattleStage* stage = GS.get();
    if (!stage) return;
    const int mode = DO ? DO->isAUTO_MODE : 0;
    const bool seeking = mode == 2 || mode == 3;
    if (c.layer() == "StageStart") {
        if (isDefeat) return;
        if (seeking) {
            stage->MoveRight();
        } else {
            returnAction();
        }
    } else if (c.layer() == "StageEnd") {
        if (TO && TO->isBossOut) {
            if (seeking) stage->MoveLeft();
        } else if (!stage->ISEND) {
            fairySays(DataName::getComment(chara.language_id, kFairy, 10));
            stage->ISEND = true;
        }
    }
}

void Player::goalAction() {
    BattleStage* stage = GS.get();
    if (!stage || stage->ISGOAL) return;
    stage->ISGOAL = true;
    // A party save that fails keeps the party on the stage: the goal closes
    // again and is taken on the next walk through the gate.
    if (!saved(PartyPlayerSave())) {
        stage->ISGOAL = false;
        stage->ISGOALOPEN = false;
        stage->ISEND = false;
        return;
    }
    const TempObject* live = TO.get();
    if (live && live->stage_no < live->last_stage_no) {
        nextStage();
    } else {
        clearAction();
    }
}

bool Player::PlayerInitSave() {
    DataSave* store = DS ? DS.get() : game().find<DataSave>();
    if (!store) return false;
    DataSave::Batch batch = store->batch();
    chara.init_save();
    engine::Log::write("PlayerInitSave:" + std::to_string(chara.player_id) + "/" + chara.chara_name);
    chara.save();
    return batch.commit();
}

void Player::onCollisionEnter(const engine::Contact& contact) {
    if (!contact.other || contact.other->layer() != "Item") return;
    Item* treasure = treasureOn(*contact.other);
    // Another member took it first.
    if (!treasure || treasure->GET_ITEM) return;
    treasure->GET_ITEM = true;
    takeTreasure(*treasure);
    treasure->setDestroy();
}

void Player::takeTreasure(Item& treasure) {
    TempObject* live = TO.get();
    DataObject* slot = DO.get();
    const int language = chara.language_id;
    // Each living Librarian gives one chance in five of an appraisal.
    const int librarians = partyJobCount(kLibrarian);
    const bool appraised = librarians > 0 && engine::Random::game().rangeInclusive(0, 4) < librarians;

    const int kind = treasure.item_id;
    if (kind == kGold) {
        if (slot)
            slot->gold =
                static_cast<int>(std::min<long long>(0LL + slot->gold + treasure.gold, DataConst::max_gold));
        engine::GameObject* at = &gameObject();
        chara.TextOut(at, at, std::to_string(treasure.gold) + "G", Colors::Gold, false);
        playEffectRow(kGoldEffect);
        return;
    }
    LootMap* loot = live ? lootOf(*live, kind) : nullptr;
    if (!loot) return;
    std::string appraisal;
    if (kind < kMagic) {
        const bool held = loot->contains(treasure.item_no);
        int& count = (*loot)[treasure.item_no];
        count = added(count, treasure.item_num);
        // Debug play adds a pile to loot already held.
        if (held && slot && slot->isDebug) count = added(count, kind == kWeapon ? 9999 : 99);
        if (appraised) {
            appraisal =
                DataName::getLabel(language, kLabels, 75) + DataName::getLabel(language, kLabels, 61) +
                equipmentName(language, kind, treasure.item_no) + DataName::getLabel(language, kLabels, 74);
        }
    } else {
        int& count = (*loot)[treasure.item_no];
        count = added(count, 1);
    }
    live->item_get_num = added(live->item_get_num, 1);
    logLine(DataName::getComment(language, kBattleLog, 8) + "(" + std::to_string(live->item_get_num) +
            DataName::getLabel(language, kLabels, 60) + ")" + appraisal);
    int line = 5;  // body armour, head and leg gear
    if (kind == kWeapon) {
        line = 4;
    } else if (kind == 3) {
        line = 6;
    } else if (kind == kMagic) {
        line = 7;
    } else if (kind == kRune) {
        line = 14;
    }
    fairySays(DataName::getComment(language, kFairy, line));
    playEffectRow(kTreasureEffect);
}

void Player::openScene(const std::string& scene_name) {
    if (SceneCotrol* scenes = game().find<SceneCotrol>()) {
        scenes->ToNextScene(scene_name);
    } else {
        game().loadScene(scene_name);
    }
}
