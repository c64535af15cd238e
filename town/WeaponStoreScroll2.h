#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/ServiceUndo.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Weak.h"
#include "tables/common/TextRow.h"

class DataObject;
class DataSave;
class DataSystem;
class TempObject;
struct StoreCategory;

// The action of one store row: its button buys one copy of the row's item
// from the shop, or sells one owned copy to it, as many times as the
// multiplier says. Each piece is checked by its own rules and, when it goes
// through, moves the gold, the stock and the owned count; a piece that
// cannot go through changes nothing and says nothing. The whole press is
// stored in one commit and plays the effect of each piece once stored; a
// commit that fails puts every piece of the press back and the keeper says
// so. Then the whole list is rebuilt once; the pressed row stays readable
// until the frame ends. On the root of the store row template.
class WeaponStoreScroll2 : public engine::Component {
public:
    // How one piece went (inside a press, Done until the press's commit says otherwise).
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

    // The button: `weapon_bai` pieces, each by the list status of that moment,
    // as one press. Each action below is a press of one piece of its own
    // when called alone, and joins the press it is called in.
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
    // Rebuilds the list now.
    void dispRenew();

    static void describe(engine::TypeBuilder<WeaponStoreScroll2>& t);

private:
    using Action = Trade (WeaponStoreScroll2::*)();
    // The piece of the list status; null for a status that trades nothing.
    static Action actionFor(int status);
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
    // Called by a piece that passed its checks, before it changes anything:
    // the press keeps what it may change and the piece's effect.
    void tradeGoesThrough(int effect_row);
    // Runs `piece` as a press of its own, or inside the press already open.
    Trade onePress(const std::function<Trade()>& piece);
    // Ends the press: stores it in one commit (putting it all back when that
    // fails), redraws the gold, plays the effects or has the keeper say the
    // commit failed, and rebuilds the list once. False when the commit failed.
    bool endPress();

    struct Press {
        explicit Press(DataObject* DO) : undo(DO) {}
        ServiceUndo undo;
        std::vector<int> effects;  // of the pieces that went through, in order
    };
    std::optional<Press> press_;  // open from the first piece that goes through
    bool in_press_ = false;
};
