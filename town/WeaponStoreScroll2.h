#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Weak.h"
#include "tables/common/TextRow.h"

class DataObject;
class DataSave;
class DataSystem;
class ServiceUndo;
class TempObject;
struct StoreCategory;

// The action of one store row: its button buys one copy of the row's item
// from the shop, or sells one owned copy to it, as many times as the
// multiplier says. Each piece that goes through moves the gold, the stock and
// the owned count and is stored at once; a piece that cannot go through
// changes nothing and says nothing. After every piece the whole list is
// rebuilt; the pressed row stays readable until the frame ends. On the root
// of the store row template.
class WeaponStoreScroll2 : public engine::Component {
public:
    // How one piece went.
    enum class Trade { Done, Refused, SaveFailed };

    engine::Weak<DataSystem> DSYS;
    engine::Weak<DataObject> DO;
    engine::Weak<DataSave> DS;
    engine::Weak<TempObject> TO;

    void start() override;
    // A copied row's action keeps nothing of the original: its start finds the
    // persistent objects again.
    std::unique_ptr<engine::Component> clone() const override {
        return std::make_unique<WeaponStoreScroll2>();
    }

    // The button: `weapon_bai` pieces, each by the list status of that moment;
    // stops after a piece that could not be stored.
    void selectAction();
    Trade weaponBuyAction();
    Trade weaponSellAction();
    Trade armorBuyAction();
    Trade armorSellAction();
    // For the armour buy lists (2, 4, 6, 8): whether the shop stocks the id;
    // true for every other status.
    bool buyArmorCheck(int armor_id) const;
    // For the armour sell lists (3, 5, 7, 9): whether the party owns an
    // unworn copy; true for every other status.
    bool sellArmorCheck(int armor_id) const;
    // The id's row of the armour table of the list status; an empty row for
    // the weapon lists and any other status.
    tables::TextRow setData(int armor_id) const;
    // Moves one copy from the shop to the party (armour buy lists only).
    void buyAction(int armor_id);
    // Moves one copy from the party to the shop (armour sell lists only).
    void sellAction(int armor_id);
    void dispRenew();

    static void describe(engine::TypeBuilder<WeaponStoreScroll2>& t);

private:
    int language() const;
    int listStatus() const;
    // The id in the row's "Key"; -1 when the row has none.
    int rowId() const;
    const StoreCategory* armourCategory() const;
    // One piece, checked first: the id has a table row, the shop stocks it
    // (`in_stock`), the gold covers the price and no count would pass the int range.
    Trade buy(const StoreCategory& category, int item_id, const tables::TextRow& row, bool in_stock);
    // One piece, checked first: the id has a table row, the party owns an
    // unworn copy (`owned`) and no count would pass the int range.
    Trade sell(const StoreCategory& category, int item_id, const tables::TextRow& row, bool owned);
    // Stores the piece (one commit) and plays its effect; a piece that cannot
    // be stored is put back and the keeper says so.
    Trade store(int effect_row, ServiceUndo& undo);
};
