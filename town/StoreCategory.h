#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "core/DataObject.h"
#include "tables/common/TextRow.h"

// The ten lists of the weapon store, by list status (0..9): even statuses
// buy from the shop's stock, odd ones sell what the party owns, in pairs for
// weapons (0, 1), head gear (2, 3), body armour (4, 5), leg gear (6, 7) and
// accessories and shields (8, 9). The store list and its rows both read
// their maps, rows and prices from here.
struct StoreCategory {
    bool buying = false;
    bool weapons = false;
    std::map<int, int> SlotState::*stock = nullptr;   // the shop's stock by item id
    std::map<int, int> SlotState::*owned = nullptr;   // the party's unworn copies by item id
    std::map<int, int> SlotState::*levels = nullptr;  // forge levels; none for accessories
    tables::TextRow (*row)(int language_id, int item_id) = nullptr;
    std::string (*job)(int item_id) = nullptr;
    std::size_t price_cell = 0;

    // The map the list shows: the stock on a buy list, the owned copies on a sell list.
    std::map<int, int>& listed(SlotState& state) const { return state.*(buying ? stock : owned); }
};

// The category of a list status; null outside 0..9.
const StoreCategory* storeCategory(int list_status);

// A row of a table holds its number in cell 0; an id from a save that no row
// holds gets an empty copy, which the store neither lists nor trades.
inline bool hasTableRow(const tables::TextRow& row) { return !row[0].empty(); }

// The buying price: the integer in the price cell.
int storeBuyPrice(const StoreCategory& category, const tables::TextRow& row);
