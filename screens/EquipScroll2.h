#pragma once

#include <vector>

#include "core/CharacterSave.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Weak.h"
#include "tables/common/TextRow.h"

class Character;
class CharacterObject;
class DataObject;
class DataSave;
class EquipScroll;
class TempObject;
struct EquipKind;

// The script on every row of an equipment list, put there by the list's
// builder. The row's equip button ("Button0") runs the list's action and its
// detail button ("DetailButton") opens the detail page of the row's id, the
// text of the row's "Key". The member is always TempObject::status_id; the
// argument the actions take is not read. Every action ends with the refresh,
// which destroys the rows (this one too) and builds them again.
class EquipScroll2 : public engine::Component {
public:
    engine::Weak<DataObject> DO;
    engine::Weak<DataSave> DS;
    engine::Weak<TempObject> TO;
    engine::Weak<CharacterObject> CO;
    CharacterSave CS;            // the buffer the member's record is stored through
    Character* chara = nullptr;  // the member's sheet, set by each action
    CharacterSave chara_save;    // not used

    // Binds the row's buttons to this script.
    void awake() override;
    void start() override;

    // The frame's "EQUIP:" line, then the list's rows again.
    void dispRenew(int player_id);
    // Opens the detail page of the row's piece (or closes it); the none row
    // opens nothing, except on the weapon list, where bare hands have a page.
    void detailUp();

protected:
    // The equip button's action.
    virtual void choose() = 0;
    virtual int detailKind() const = 0;
    // The list builder of the scene, found by type.
    virtual EquipScroll* list() const = 0;
    // The body armour row relies on the screen below for the roster.
    virtual bool buildsRoster() const { return true; }
    virtual bool detailsNoneRow() const { return false; }

    // The action of a counted list: the row's piece goes on by the stock
    // rule and the record and slot state are stored in one commit; a weapon
    // then recomputes the member's combat values and re-arms its emitters. A
    // piece that is neither worn nor in stock is refused and nothing happens.
    void choiceStockAction(const EquipKind& kind);
    // dispRenew, with the frame's line telling of a save that failed.
    void refresh(int player_id, bool saved);
    // The ids of the row's "Key" children, in child order.
    std::vector<int> rowIds() const;
};

class WeaponScroll2 final : public EquipScroll2 {
public:
    void choiceWeaponAction(int player_id);
    static void describe(engine::TypeBuilder<WeaponScroll2>& t);

protected:
    void choose() override;
    int detailKind() const override;
    EquipScroll* list() const override;
    bool detailsNoneRow() const override { return true; }
};

class ArmorScroll2 final : public EquipScroll2 {
public:
    void choiceArmorAction(int player_id);
    static void describe(engine::TypeBuilder<ArmorScroll2>& t);

protected:
    void choose() override;
    int detailKind() const override;
    EquipScroll* list() const override;
    bool buildsRoster() const override { return false; }
};

class HeadScroll2 final : public EquipScroll2 {
public:
    void choiceHeadAction(int player_id);
    static void describe(engine::TypeBuilder<HeadScroll2>& t);

protected:
    void choose() override;
    int detailKind() const override;
    EquipScroll* list() const override;
};

class LegScroll2 final : public EquipScroll2 {
public:
    void choiceLegAction(int player_id);
    static void describe(engine::TypeBuilder<LegScroll2>& t);

protected:
    void choose() override;
    int detailKind() const override;
    EquipScroll* list() const override;
};

class ItemScroll2 final : public EquipScroll2 {
public:
    void choiceItemAction(int player_id);
    static void describe(engine::TypeBuilder<ItemScroll2>& t);

protected:
    void choose() override;
    int detailKind() const override;
    EquipScroll* list() const override;
};

// Sets the row's spell, or casts the set healing or revival spell while no
// battle stage runs and the caster's MP pays for it.
class MagicScroll2 final : public EquipScroll2 {
public:
    void choiceMagicAction(int player_id);
    // The spell's own sound: its row's, else its class's; a negative number plays nothing.
    void outSE(const tables::TextRow& magicData);
    static void describe(engine::TypeBuilder<MagicScroll2>& t);

protected:
    void choose() override;
    int detailKind() const override;
    EquipScroll* list() const override;

private:
    // True when the spell was paid for and took effect.
    bool cast(int magic_id);
};
