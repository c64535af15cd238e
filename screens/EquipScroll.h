#pragma once

#include <array>
#include <string>

#include "core/CharacterSave.h"
#include "core/SpriteBanks.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Template.h"
#include "engine/scene/Weak.h"

class Character;
class CharacterObject;
class DataObject;
class DataSystem;
class Player;
class TempObject;
struct EquipKind;

namespace engine {
class GameObject;
}

// What one row of an equipment list shows.
struct EquipRow {
    std::string item_key;  // the row's id in decimal, read back by its row script
    engine::Sprite item_image1;
    std::array<std::string, 6> item_text;  // "Text0" .. "Text5"
    std::string item_text99;
    std::string button_text0;
    bool isButton = true;
};

// The builder of an equipment list: sits on the content object of the
// list's scroll view and fills it with copies of the shared "EquipListRow"
// template, one per piece or spell the member of TempObject::status_id may
// use, each carrying the list's row script. Rebuilt whole at start and after
// every row action. The stock lists (weapons, armour, head and leg gear,
// accessories) share dispStockList; a member id outside 0..9 or without a live member
// gives no rows.
class EquipScroll : public engine::Component {
public:
    engine::Weak<DataSystem> DSYS;
    engine::Weak<DataObject> DO;
    engine::Weak<TempObject> TO;
    engine::Weak<CharacterObject> CO;
    CharacterSave CS;            // not used by the builders
    Character* chara = nullptr;  // the member shown, set by each rebuild
    CharacterSave chara_save;    // not used
    engine::TemplateRef rowTemplate;
    engine::Weak<AttackImage> attackImage;
    engine::Weak<CommonImage> commonImage;

    void start() override;

    // Discards every row and builds the list again for roster id `player_id`.
    virtual void dispList(int player_id) = 0;
    // One row, as the last child of this object; a named child the template
    // lacks is skipped. The row's equip button is hidden unless isButton.
    engine::GameObject* dispItem(const EquipRow& row);
    void removeAllItem();
    // Kept for the lists that count their rows; nothing to reset here.
    void initNum() {}

    // The scene data of every builder; the counted lists also take the
    // common bank (the magic list has none).
    template <class T>
    static void describeBuilder(engine::TypeBuilder<T>& t) {
        t.field("rowTemplate", &T::rowTemplate)
            .field("attackImage", &T::attackImage)
            .method("dispList", &T::dispList)
            .method("removeAllItem", &T::removeAllItem);
    }
    template <class T>
    static void describeStockBuilder(engine::TypeBuilder<T>& t) {
        describeBuilder(t);
        t.field("commonImage", &T::commonImage);
    }

protected:
    // Whether the builder makes sure of the roster itself before its first
    // list (the magic list); the others rely on the frame, which starts first.
    virtual bool buildsRoster() const { return false; }
    // Puts the list's row script on a new row.
    virtual void addRowScript(engine::GameObject& row) = 0;

    // Takes the member for a rebuild: `chara` and the row list cleared; null
    // when the id names no live member.
    Player* beginList(int player_id);
    // The rows of a counted kind: the stock map's keys ascending, those the
    // member's job may wear, with forge suffixes where the kind is forged.
    void dispStockList(const EquipKind& kind, int player_id);
    // A picture of the attack bank; common picture 0 for an index outside it.
    engine::Sprite attackPicture(int index) const;
    engine::Sprite commonPicture(int index) const;
    int language() const;
};

// The body armour list of "ArmorList".
class ArmorScroll final : public EquipScroll {
public:
    void dispList(int player_id) override;
    static void describe(engine::TypeBuilder<ArmorScroll>& t) { describeStockBuilder(t); }

protected:
    void addRowScript(engine::GameObject& row) override;
};

// The accessory and shield list of "ItemList".
class ItemScroll final : public EquipScroll {
public:
    void dispList(int player_id) override;
    static void describe(engine::TypeBuilder<ItemScroll>& t) { describeStockBuilder(t); }

protected:
    void addRowScript(engine::GameObject& row) override;
};

// The leg gear list of "LegList".
class LegScroll final : public EquipScroll {
public:
    void dispList(int player_id) override;
    static void describe(engine::TypeBuilder<LegScroll>& t) { describeStockBuilder(t); }

protected:
    void addRowScript(engine::GameObject& row) override;
};

// The weapon list of "WeaponList": the stocked weapons the member's job may
// wield or the member has the proficiency for, each with that proficiency.
// Bare hands come first.
class WeaponScroll final : public EquipScroll {
public:
    void dispList(int player_id) override;
    static void describe(engine::TypeBuilder<WeaponScroll>& t) { describeStockBuilder(t); }

protected:
    bool buildsRoster() const override { return true; }
    void addRowScript(engine::GameObject& row) override;
};

// The head gear list of "HeadList": the stocked head gear the member's job
// may wear, whatever its proficiency; the frame makes sure of the roster.
class HeadScroll final : public EquipScroll {
public:
    void dispList(int player_id) override;
    static void describe(engine::TypeBuilder<HeadScroll>& t) { describeStockBuilder(t); }

protected:
    void addRowScript(engine::GameObject& row) override;
};

// The spell list of "MagicList": every spell of the magic table the member
// may set, in table order; spells are not counted.
class MagicScroll final : public EquipScroll {
public:
    void dispList(int player_id) override;
    static void describe(engine::TypeBuilder<MagicScroll>& t) { describeBuilder(t); }

protected:
    bool buildsRoster() const override { return true; }
    void addRowScript(engine::GameObject& row) override;
};
