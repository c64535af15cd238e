/*
 * Carries out what a click on a row of an equipment list asks for. A click goes from the button
 * handler through choose to the list's action, which changes the sheet of the member
 * TempObject::status_id names, stores it through CS inside a DataSave batch and puts the old state
 * back if the commit fails. The counted lists share one such action and differ in the EquipKind
 * they pass; spells have their own, which may also cast. The actions rely on start having found
 * the services and return early without them. The refresh comes last because it rebuilds the rows.
 */
#include "screens/EquipScroll2.h"

#include <optional>
#include <vector>

#include "battle/Player.h"
#include "core/CharacterObject.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/ScreenWidgets.h"
#include "core/ServiceUndo.h"
#include "core/TempObject.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "screens/EquipCommonList.h"
#include "screens/EquipScroll.h"
#include "screens/EquipStock.h"
#include "screens/PartyMembers.h"
#include "tables/common/Cells.h"
#include "tables/rules/DataMagic.h"

namespace {

constexpr int kEquipChangedSound = 27;
// These two are compared in cast with the first part of a spell row's column 14.
constexpr int kRevival = 18;
constexpr int kFixedRecovery = 19;

}  // namespace

// The handlers hold a weak reference because an action rebuilds the list and with it destroys this
// row; a click that arrives afterwards finds self empty and does nothing. A row without one of the
// buttons keeps the other working.
void EquipScroll2::awake() {
    const engine::Weak<EquipScroll2> self(this);
    engine::GameObject& row = gameObject();
    if (engine::GameObject* equip = row.findChild("Button0")) {
        if (auto* button = equip->getComponent<engine::Button>()) {
            button->addClickHandler([self] {
                if (self) self->choose();
            });
        }
    }
    if (engine::GameObject* detail = row.findChild("DetailButton")) {
        if (auto* button = detail->getComponent<engine::Button>()) {
            button->addClickHandler([self] {
                if (self) self->detailUp();
            });
        }
    }
}

// The roster is asked for only where buildsRoster says so. A service not found here stays null,
// and the actions check TO, DO and DS before they touch anything.
void EquipScroll2::start() {
    engine::Game& g = game();
    TO = g.find<TempObject>();
    if (TO && buildsRoster()) TO->setTempPlayers(1);
    DO = g.find<DataObject>();
    DS = g.find<DataSave>();
    CO = g.find<CharacterObject>();
    CS = CharacterSave{};
}

std::vector<int> EquipScroll2::rowIds() const {
    std::vector<int> ids;
    const engine::GameObject& row = gameObject();
    for (std::size_t i = 0; i < row.childCount(); ++i) {
        engine::GameObject* child = row.child(i);
        // Destroyed children can still be in the child list, so they are passed over here.
        if (!child->alive() || child->name() != "Key") continue;
        const engine::Text* key = textOn(child);
        ids.push_back(tables::cellInt(key ? key->text : std::string()));
    }
    return ids;
}

void EquipScroll2::dispRenew(int player_id) { refresh(player_id, true); }

void EquipScroll2::refresh(int player_id, bool saved) {
    engine::Game& g = game();
    // The failure line goes in after equipSet, so that the frame's own update comes first. The
    // builder runs last: its dispList discards the row this script sits on, so no code after it
    // should count on the row.
    if (EquipCommonList* frame = g.find<EquipCommonList>()) {
        frame->equipSet();
        if (!saved) frame->showSaveFailed();
    }
    if (EquipScroll* builder = list()) builder->dispList(player_id);
}

void EquipScroll2::detailUp() {
    const std::vector<int> ids = rowIds();
    // With several keys the last one decides. Id 0 passes only where detailsNoneRow is true.
    if (ids.empty() || (ids.back() == 0 && !detailsNoneRow())) return;
    openDetailPage(game(), detailKind(), ids.back());
}

void EquipScroll2::choiceStockAction(const EquipKind& kind) {
    if (!TO || !DO || !DS) return;
    Player* member = rosterMember(*TO, TO->status_id);
    if (!member) return;
    chara = &member->chara;
    // Taken before the first putOn, while the sheet and the stock still hold the values a failed
    // commit has to return to.
    ServiceUndo undo(DO.get(), {member});
    std::optional<DataSave::Batch> batch;
    for (const int id : rowIds()) {
        // A refused piece opens no batch, so a click that changes nothing ends below without a
        // save, a sound or a refresh. Choosing the piece already worn is accepted and goes through
        // the whole path, though its stock ends as it was.
        if (!putOn(*DO, kind, *chara, id)) continue;
        // The batch opens with the first accepted piece and is reused for later ones, so all their
        // saves share a single commit.
        if (!batch) batch.emplace(DS->batch());
        CS.setSaveData(*chara);
        DS->CharaSave(CS);
        DS->Save();
    }
    if (!batch) return;
    const bool saved = batch->commit();
    if (!saved) undo.restore();
    // Runs after a possible restore, so the combat values come from the sheet that finally stands,
    // be it the new weapon or the old one.
    if (kind.wielded) {
        chara->setStatus(DO.get());
        member->setAttack();
    }
    if (saved) playEffectRow(kEquipChangedSound);
    refresh(TO->status_id, saved);
}

// --- the counted lists ----------------------------------------------------------

void WeaponScroll2::choiceWeaponAction(int) { choiceStockAction(equip_kind::weapon); }
// Without TO the id is -1, and the action then returns at its first check.
void WeaponScroll2::choose() { choiceWeaponAction(TO ? TO->status_id : -1); }
int WeaponScroll2::detailKind() const { return equip_kind::weapon.detail_kind; }
EquipScroll* WeaponScroll2::list() const { return game().find<WeaponScroll>(); }

void ArmorScroll2::choiceArmorAction(int) { choiceStockAction(equip_kind::armor); }
void ArmorScroll2::choose() { choiceArmorAction(TO ? TO->status_id : -1); }
// The number comes from the kind itself, 5 for body armour, so equipKindOfDetail leads from the
// page back to the same kind.
int ArmorScroll2::detailKind() const { return equip_kind::armor.detail_kind; }
EquipScroll* ArmorScroll2::list() const { return game().find<ArmorScroll>(); }

void HeadScroll2::choiceHeadAction(int) { choiceStockAction(equip_kind::head); }
void HeadScroll2::choose() { choiceHeadAction(TO ? TO->status_id : -1); }
int HeadScroll2::detailKind() const { return equip_kind::head.detail_kind; }
EquipScroll* HeadScroll2::list() const { return game().find<HeadScroll>(); }

void LegScroll2::choiceLegAction(int) { choiceStockAction(equip_kind::leg); }
void LegScroll2::choose() { choiceLegAction(TO ? TO->status_id : -1); }
int LegScroll2::detailKind() const { return equip_kind::leg.detail_kind; }
EquipScroll* LegScroll2::list() const { return game().find<LegScroll>(); }

void ItemScroll2::choiceItemAction(int) { choiceStockAction(equip_kind::item); }
void ItemScroll2::choose() { choiceItemAction(TO ? TO->status_id : -1); }
int ItemScroll2::detailKind() const { return equip_kind::item.detail_kind; }
EquipScroll* ItemScroll2::list() const { return game().find<ItemScroll>(); }

// --- spells ---------------------------------------------------------------------

void MagicScroll2::choiceMagicAction(int) {
    if (!TO || !DO || !DS) return;
    Player* member = rosterMember(*TO, TO->status_id);
    if (!member) return;
    chara = &member->chara;
    // A healing spell cast here reaches the whole roster.
    std::vector<Player*> roster;
    for (const engine::Weak<Player>& live : TO->players) {
        // Roster places without a live member are left out, so the undo gets no null pointers.
        if (live) roster.push_back(live.get());
    }
    ServiceUndo undo(DO.get(), roster);
    std::vector<int> cast_spells;  // their sounds wait for the commit
    bool saved = true;
    {
        // Opened before the loop, unlike in choiceStockAction, so a commit follows even when no
        // spell was set or cast. The block ends the batch before the restore and the refresh.
        DataSave::Batch batch = DS->batch();
        for (const int id : rowIds()) {
            // The first click sets the spell and a second one casts it. With spell 5 set, a click
            // on row 7 only stores 7; the next click on row 7 tries the cast, provided no battle
            // stage runs. A cast that is refused still leads to the save and the refresh.
            if (id != chara->magic) {
                chara->magic = id;
            } else if (!TO->isGAMESTAGE && cast(id)) {
                cast_spells.push_back(id);
            }
            // CS carries the caster's sheet alone, while a cast can also change other members; the
            // party is therefore stored as well before Save.
            CS.setSaveData(*chara);
            DS->CharaSave(CS);
            TO->partyPlayerSaveInStatus();
            DS->Save();
        }
        saved = batch.commit();
    }
    // Must come before setStatus, or the combat values would be worked out from a spell that was
    // never stored.
    if (!saved) undo.restore();
    // Combat values and the emitters follow the spell at once, in battle too.
    chara->setStatus(DO.get());
    member->setAttack();
    if (saved) {
        for (const int spell : cast_spells) outSE(DataMagic::getMagicData(chara->language_id, spell));
        playEffectRow(kEquipChangedSound);
    }
    refresh(TO->status_id, saved);
}

// The MP test guards the whole cast: an unpaid spell neither heals nor sounds.
bool MagicScroll2::cast(int magic_id) {
    const tables::TextRow row = DataMagic::getMagicData(chara->language_id, magic_id);
    const int heal = tables::cellInt(row[6]);
    // Column 14 holds the status and its level parted by a comma: "18,2" gives status 18 and level
    // 2, a lone "18" gives level 0.
    const std::vector<std::string> effect = tables::splitCell(row[14], ',');
    const int status = effect.empty() ? -1 : tables::cellInt(effect[0]);
    const int level = status >= 0 && effect.size() > 1 ? tables::cellInt(effect[1]) : 0;
    const int cost = tables::cellInt(row[10]);
    // Revival may have no healing value; every other spell needs at least 1 in column 6 to be
    // castable.
    if (status != kRevival && heal < 1) return false;
    // MP equal to the cost is enough: 10 MP pay for a cost of 10 and leave 0.
    if (chara->MP < cost) return false;
    chara->MP -= cost;
    if (status == kRevival) {
        TO->partyPlayerResurrectionMagic(level);
    } else if (status == kFixedRecovery) {
        // Passes the caster's own id and the amount from column 6. The last branch takes the
        // amount from the sheet's magic_heal instead, so there column 6 only decides whether the
        // spell can be cast.
        TO->partyPlayerHPRecoverOne(chara->player_id, heal);
    } else {
        TO->partyPlayerHPRecover(chara->magic_heal);
    }
    return true;
}

void MagicScroll2::outSE(const tables::TextRow& magicData) {
    int sound = tables::cellInt(magicData[20]);
    // Only -1 hands over to the class row named in column 17, whose column 5 is then the sound. A
    // -2 stays as it is and is silent, and so is a class that holds -1 itself.
    if (sound == -1) {
        const int language = chara ? chara->language_id : 0;
        sound = tables::cellInt(DataMagic::getMagicClassData(language, tables::cellInt(magicData[17]))[5]);
    }
    if (sound >= 0) playEffectRow(sound);
}

void MagicScroll2::choose() { choiceMagicAction(TO ? TO->status_id : -1); }
// Spells have no EquipKind to read the number from, hence the separate constant.
int MagicScroll2::detailKind() const { return kMagicDetail; }
EquipScroll* MagicScroll2::list() const { return game().find<MagicScroll>(); }

// --- scene data -------------------------------------------------------------------

void WeaponScroll2::describe(engine::TypeBuilder<WeaponScroll2>& t) {
    // The names are plain strings, so renaming a method in C++ leaves its registered name as it
    // was. dispRenew and detailUp are inherited, yet each row type registers them for itself.
    t.method("choiceWeaponAction", &WeaponScroll2::choiceWeaponAction)
        .method("dispRenew", &WeaponScroll2::dispRenew)
        .method("detailUp", &WeaponScroll2::detailUp);
}

void ArmorScroll2::describe(engine::TypeBuilder<ArmorScroll2>& t) {
    t.method("choiceArmorAction", &ArmorScroll2::choiceArmorAction)
        .method("dispRenew", &ArmorScroll2::dispRenew)
        .method("detailUp", &ArmorScroll2::detailUp);
}

void HeadScroll2::describe(engine::TypeBuilder<HeadScroll2>& t) {
    t.method("choiceHeadAction", &HeadScroll2::choiceHeadAction)
        .method("dispRenew", &HeadScroll2::dispRenew)
        .method("detailUp", &HeadScroll2::detailUp);
}

void LegScroll2::describe(engine::TypeBuilder<LegScroll2>& t) {
    t.method("choiceLegAction", &LegScroll2::choiceLegAction)
        .method("dispRenew", &LegScroll2::dispRenew)
        .method("detailUp", &LegScroll2::detailUp);
}

void ItemScroll2::describe(engine::TypeBuilder<ItemScroll2>& t) {
    t.method("choiceItemAction", &ItemScroll2::choiceItemAction)
        .method("dispRenew", &ItemScroll2::dispRenew)
        .method("detailUp", &ItemScroll2::detailUp);
}

void MagicScroll2::describe(engine::TypeBuilder<MagicScroll2>& t) {
    t.method("choiceMagicAction", &MagicScroll2::choiceMagicAction)
        .method("dispRenew", &MagicScroll2::dispRenew)
        .method("detailUp", &MagicScroll2::detailUp);
}
