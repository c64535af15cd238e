/*
 * Carries out the button press of one store row, from reading the item id to storing the result.
 * `selectAction` opens a press through `onePress` and runs one action for each unit of the
 * multiplier; an action gathers the id, category and table row, then hands them to `buy` or
 * `sell`. Those check first and change `DO` last, calling `tradeGoesThrough` in between so that
 * `press_` exists before the first change. `endPress` then commits, or restores on failure, and
 * refreshes the screen. The object pointers are filled by `start`, which has to run before a press
 * can trade.
 */
#include "town/WeaponStoreScroll2.h"

#include <algorithm>
#include <climits>

#include "core/DataConst.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/DataSystem.h"
#include "core/FacilityScreen.h"
#include "core/ScreenWidgets.h"
#include "core/TempObject.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "tables/common/Cells.h"
#include "tables/equipment/Prices.h"
#include "town/StoreCategory.h"
#include "town/TownShared.h"
#include "town/WeaponStore.h"
#include "town/WeaponStoreList.h"
#include "town/WeaponStoreScroll.h"

namespace {

constexpr int kWeaponBuy = 0;
constexpr int kWeaponSell = 1;
constexpr int kBuyEffect = 16;
constexpr int kSellEffect = 17;

// The lower bounds keep the weapon lists out: 0 is even and 1 is odd, so parity alone would take
// them for armour. Status 4 is an armour buy list, 5 an armour sell list, and 10 or -1 is neither.
bool armourBuyStatus(int status) { return status >= 2 && status <= 8 && status % 2 == 0; }
bool armourSellStatus(int status) { return status >= 3 && status <= 9 && status % 2 == 1; }

// Moves one copy of `item_id` between the shop and the party; an id the
// receiving map lacks enters it with 1, and a count that reaches 0 stays.
void moveToParty(SlotState& state, const StoreCategory& category, int item_id) {
    (state.*category.stock)[item_id] -= 1;
    (state.*category.owned)[item_id] += 1;
}
void moveToShop(SlotState& state, const StoreCategory& category, int item_id) {
    (state.*category.stock)[item_id] += 1;
    (state.*category.owned)[item_id] -= 1;
}

}  // namespace

void WeaponStoreScroll2::start() {
    engine::Game& g = game();
    DSYS = g.find<DataSystem>();
    DO = g.find<DataObject>();
    DS = g.find<DataSave>();
    TO = g.find<TempObject>();
    if (TO) TO->setTempPlayers(1);
}

int WeaponStoreScroll2::language() const { return languageOf(DSYS.get()); }

// Without a `TO` the result is -1, which matches no list, so `actionFor` gives null and
// `armourCategory` gives no category.
int WeaponStoreScroll2::listStatus() const { return TO ? TO->weaponstore_list_status_id : -1; }

int WeaponStoreScroll2::rowId() const {
    // Walked by hand: once a rebuild has destroyed this row, look-ups skip its
    // children and their components, which stay readable until the frame ends.
    const engine::GameObject& row = gameObject();
    for (std::size_t i = 0; i < row.childCount(); ++i) {
        const engine::GameObject* child = row.child(i);
        if (child->name() != "Key") continue;
        for (std::size_t k = 0; k < child->componentCount(); ++k) {
            const auto* key = dynamic_cast<const engine::Text*>(child->component(k));
            // Empty text counts as no id; the actions refuse any negative id. A "Key" child
            // without a Text component does not end the search, which goes on to the next child.
            if (key) return key->text.empty() ? -1 : tables::cellInt(key->text);
        }
    }
    return -1;
}

const StoreCategory* WeaponStoreScroll2::armourCategory() const {
    const int status = listStatus();
    return armourBuyStatus(status) || armourSellStatus(status) ? storeCategory(status) : nullptr;
}

WeaponStoreScroll2::Action WeaponStoreScroll2::actionFor(int status) {
    if (status == kWeaponBuy) return &WeaponStoreScroll2::weaponBuyAction;
    if (status == kWeaponSell) return &WeaponStoreScroll2::weaponSellAction;
    if (armourBuyStatus(status)) return &WeaponStoreScroll2::armorBuyAction;
    if (armourSellStatus(status)) return &WeaponStoreScroll2::armorSellAction;
    return nullptr;
}

void WeaponStoreScroll2::selectAction() {
    // A list that trades nothing is not even rebuilt.
    if (!TO || !actionFor(listStatus())) return;
    // The multiplier is read once, while the status is read again for each piece. A refused piece
    // does not stop the loop: with a multiplier of 5 and gold for 2, two pieces go through and
    // three are refused.
    const int times = TO->weapon_bai;
    onePress([&] {
        for (int k = 0; k < times; ++k) {
            const Action action = actionFor(listStatus());
            if (!action) break;
            (this->*action)();
        }
        return Trade::Done;
    });
}

// The flag makes nesting work: an action called from `selectAction` finds it set and just runs, so
// only the outermost call reaches `endPress`. `SaveFailed` can replace a result only if some piece
// went through, since `endPress` returns true when `press_` is empty.
WeaponStoreScroll2::Trade WeaponStoreScroll2::onePress(const std::function<Trade()>& piece) {
    if (in_press_) return piece();
    in_press_ = true;
    const Trade trade = piece();
    in_press_ = false;
    return endPress() ? trade : Trade::SaveFailed;
}

WeaponStoreScroll2::Trade WeaponStoreScroll2::weaponBuyAction() {
    return onePress([&] {
        const int item_id = rowId();
        // The category is fixed by the action, not taken from the live status, and is dereferenced
        // unchecked, so `storeCategory` must keep an entry for both weapon statuses.
        const StoreCategory& weapons = *storeCategory(kWeaponBuy);
        if (!DO || item_id < 0) return Trade::Refused;
        return buy(weapons, item_id, weapons.row(language(), item_id),
                   valueOf(DO->sell_weapon_list, item_id) > 0);
    });
}

WeaponStoreScroll2::Trade WeaponStoreScroll2::weaponSellAction() {
    return onePress([&] {
        const int item_id = rowId();
        const StoreCategory& weapons = *storeCategory(kWeaponSell);
        if (!DO || item_id < 0) return Trade::Refused;
        return sell(weapons, item_id, weapons.row(language(), item_id),
                    valueOf(DO->have_weapon_list, item_id) > 0);
    });
}

WeaponStoreScroll2::Trade WeaponStoreScroll2::armorBuyAction() {
    return onePress([&] {
        const int armor_id = rowId();
        const StoreCategory* category = armourCategory();
        if (!category || armor_id < 0) return Trade::Refused;
        return buy(*category, armor_id, setData(armor_id), buyArmorCheck(armor_id));
    });
}

WeaponStoreScroll2::Trade WeaponStoreScroll2::armorSellAction() {
    return onePress([&] {
        const int armor_id = rowId();
        const StoreCategory* category = armourCategory();
        if (!category || armor_id < 0) return Trade::Refused;
        return sell(*category, armor_id, setData(armor_id), sellArmorCheck(armor_id));
    });
}

bool WeaponStoreScroll2::buyArmorCheck(int armor_id) const {
    const int status = listStatus();
    if (!armourBuyStatus(status)) return true;
    return DO && valueOf(storeCategory(status)->listed(*DO), armor_id) > 0;
}

bool WeaponStoreScroll2::sellArmorCheck(int armor_id) const {
    const int status = listStatus();
    if (!armourSellStatus(status)) return true;
    return DO && valueOf(storeCategory(status)->listed(*DO), armor_id) > 0;
}

tables::TextRow WeaponStoreScroll2::setData(int armor_id) const {
    const StoreCategory* category = armourCategory();
    return category ? category->row(language(), armor_id) : tables::TextRow{};
}

// Changes the two counts only: no gold moves, no press is opened, and nothing is saved or redrawn.
// Row purchases go through `buy` instead.
void WeaponStoreScroll2::buyAction(int armor_id) {
    const StoreCategory* category = armourCategory();
    if (category && category->buying && DO) moveToParty(*DO, *category, armor_id);
}

void WeaponStoreScroll2::sellAction(int armor_id) {
    const StoreCategory* category = armourCategory();
    if (category && !category->buying && DO) moveToShop(*DO, *category, armor_id);
}

WeaponStoreScroll2::Trade WeaponStoreScroll2::buy(const StoreCategory& category, int item_id,
                                                  const tables::TextRow& row, bool in_stock) {
    if (!DO || !hasTableRow(row) || !in_stock) return Trade::Refused;
    const int price = storeBuyPrice(category, row);
    // Gold equal to the price is enough and leaves 0. The INT_MAX test keeps the later increment
    // of the owned count from overflowing.
    if (DO->gold < price || valueOf((*DO).*category.owned, item_id) == INT_MAX) return Trade::Refused;
    tradeGoesThrough(kBuyEffect);
    DO->gold -= price;
    moveToParty(*DO, category, item_id);
    return Trade::Done;
}

WeaponStoreScroll2::Trade WeaponStoreScroll2::sell(const StoreCategory& category, int item_id,
                                                   const tables::TextRow& row, bool owned) {
    if (!DO || !hasTableRow(row) || !owned) return Trade::Refused;
    if (valueOf((*DO).*category.stock, item_id) == INT_MAX) return Trade::Refused;
    // Held as long long so that adding it to the gold is done in 64 bits and cut to the cap before
    // the cast to int. With gold 10 below the cap and a payment of 30, the gold ends at the cap.
    const long long payment = tables::sellPrice(storeBuyPrice(category, row));
    tradeGoesThrough(kSellEffect);
    // The part above the cap is lost; the sale stands.
    DO->gold = static_cast<int>(std::min<long long>(DO->gold + payment, DataConst::max_gold));
    moveToShop(*DO, category, item_id);
    return Trade::Done;
}

void WeaponStoreScroll2::tradeGoesThrough(int effect_row) {
    // Only the first successful piece creates the undo, so it covers the state before the whole
    // press. Creating it anew for each piece would let a failed commit put back only the last one.
    if (!press_) press_.emplace(DO.get());
    press_->effects.push_back(effect_row);
}

bool WeaponStoreScroll2::endPress() {
    bool stored = true;
    if (press_) {
        engine::Game& g = game();
        // Starts as a failure, so a missing `DS` is treated like a failed commit and the trades
        // are undone.
        stored = false;
        if (DS) {
            DataSave::Batch batch = DS->batch();
            DS->Save();
            stored = batch.commit();
        }
        // Has to come before `dispSet`, so that the header redraws from the restored values.
        if (!stored) press_->undo.restore();
        if (WeaponStoreList* header = g.find<WeaponStoreList>()) header->dispSet();
        if (stored) {
            for (const int effect : press_->effects) playEffectRow(effect);
        } else if (WeaponStore* screen = g.find<WeaponStore>()) {
            screen->saveFailed();
        }
        // Closes the press, so the next one takes a fresh undo and starts with no effects.
        press_.reset();
    }
    // Runs even when every piece was refused. It comes last because the rebuild destroys this row,
    // whose members are no longer needed by then.
    dispRenew();
    return stored;
}

void WeaponStoreScroll2::dispRenew() {
    if (WeaponStoreScroll* list = game().find<WeaponStoreScroll>()) list->dispList();
}

void WeaponStoreScroll2::describe(engine::TypeBuilder<WeaponStoreScroll2>& t) {
    t.method("selectAction", &WeaponStoreScroll2::selectAction)
        .method("dispRenew", &WeaponStoreScroll2::dispRenew);
}
