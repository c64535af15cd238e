/*
 * Builds the rows of the store's buy and sell lists. dispList reads the list status from
 * TempObject, and buildList finds its category, clears the old rows and walks the category's item
 * counts. itemFor turns each id into finished texts and flags, which dispItem writes into the
 * children of a new row. Rows are cloned from a hidden prototype that is kept between rebuilds.
 * Gold and stock are only read here, so a list has to be built again to show a change in them.
 */
#include "town/WeaponStoreScroll.h"

#include "core/DataObject.h"
#include "core/DataSystem.h"
#include "core/FacilityScreen.h"
#include "core/FunctionScript.h"
#include "core/ScreenWidgets.h"
#include "core/SpriteBanks.h"
#include "core/TempObject.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "tables/common/Cells.h"
#include "tables/equipment/DataWeapon.h"
#include "tables/equipment/Prices.h"
#include "tables/rules/DataJob.h"
#include "tables/text/DataName.h"
#include "town/StoreCategory.h"

namespace {

// Columns of a table row. Cells 1 to 3 are read for every category, 4 only for those that are not
// weapons, and 17 only for weapons.
constexpr std::size_t kSpriteCell = 1;
constexpr std::size_t kNameCell = 2;
constexpr std::size_t kPhysicalCell = 3;
constexpr std::size_t kMagicDefenceCell = 4;
constexpr std::size_t kWeaponClassCell = 17;

// "Label:value", the colon with no blanks around it.
std::string labelled(int lang, int group, int entry, const std::string& value) {
    return DataName::getLabel(lang, group, entry) + DataName::KUGIRI + value;
}

}  // namespace

void WeaponStoreScroll::start() {
    engine::Game& g = game();
    DSYS = g.find<DataSystem>();
    DO = g.find<DataObject>();
    TO = g.find<TempObject>();
    // The list is drawn at once, so the status must be set in TempObject before this component
    // starts.
    dispList();
}

void WeaponStoreScroll::dispList() {
    if (!TO) return;
    const int status = TO->weaponstore_list_status_id;
    if (status == 0) {
        buy_weapon_List();
    } else if (status == 1) {
        sell_weapon_List();
    } else if (status >= 2 && status <= 9) {
        if (status % 2 == 0) {
            buy_armor_List();
        } else {
            sell_armor_List();
        }
    }
}

// The weapon lists pass a fixed status, 0 or 1, whatever TempObject holds. The armor pair hands on
// the current status, because each of them serves four categories.
void WeaponStoreScroll::buy_weapon_List() { buildList(0); }

void WeaponStoreScroll::sell_weapon_List() { buildList(1); }

void WeaponStoreScroll::buy_armor_List() {
    if (TO) buildList(TO->weaponstore_list_status_id);
}

void WeaponStoreScroll::sell_armor_List() {
    if (TO) buildList(TO->weaponstore_list_status_id);
}

void WeaponStoreScroll::buildList(int list_status) {
    const StoreCategory* category = storeCategory(list_status);
    // Returns before the clearing, so an unknown status or a missing slot keeps the old rows.
    if (!category || !DO) return;
    // Needed because dispItem only adds rows; without it a second build would show every item
    // twice.
    removeAllItem();
    // The map keeps its ids in ascending order; bought-out ids keep a 0.
    for (const auto& [item_id, count] : category->listed(*DO)) {
        if (count <= 0) continue;
        StoreItem item = itemFor(*category, item_id, count);
        // An empty key means the id has no table row. A real item's key is never empty, since even
        // id 0 gives "0".
        if (!item.item_key.empty()) dispItem(item);
    }
}

// Needs a live DO, which buildList has checked. An id without a table row gives a default
// StoreItem with an empty key.
StoreItem WeaponStoreScroll::itemFor(const StoreCategory& category, int item_id, int count) const {
    const int lang = languageOf(DSYS.get());
    const tables::TextRow row = category.row(lang, item_id);
    if (!hasTableRow(row)) return {};
    const std::string job = DataJob::changeJobCodeIn(lang, category.job(item_id));

    // The forge level belongs to the id; bare hands on the weapon sell list show none.
    const std::map<int, int>* levels = category.levels ? &((*DO).*category.levels) : nullptr;
    const bool bareHandsSold = category.weapons && !category.buying && item_id == 0;
    // Having an entry is what counts, not its value: an id stored at level 0 is forged and shows
    // "+0" after its name.
    const bool forged = levels && levels->contains(item_id) && !bareHandsSold;
    const int level = forged ? levels->at(item_id) : 0;
    // Gives the forge bonus as text to stand after the base value, not a sum: a cell of "12" with
    // a bonus of 3 reads "12+3". Unforged items get an empty string.
    const auto bonus = [&](std::size_t cell, const char* plus) {
        if (!forged) return std::string();
        return plus + std::to_string(FunctionScript::weaponLevelUpPlus(level, tables::cellInt(row[cell])));
    };

    StoreItem item;
    item.item_key = std::to_string(item_id);
    // Without an attackImage the row is still built, and its picture keeps the default value.
    if (attackImage)
        item.item_image1 =
            engine::spriteAt(attackImage->AttackSpriteArray1, tables::cellInt(row[kSpriteCell]));
    item.item_text99 = DataName::getLabel(lang, 2, 15) + item.item_key;
    item.item_text0 = row[kNameCell] + (forged ? "+" + std::to_string(level) : std::string());
    if (category.weapons) {
        const int class_no = tables::cellInt(row[kWeaponClassCell]);
        item.item_text1 = labelled(lang, 2, 43, DataWeapon::getWeaponClassData(lang, class_no)[2]);
        item.item_text2 = labelled(lang, 3, 19, row[kPhysicalCell] + bonus(kPhysicalCell, "+"));
        item.item_text3 = labelled(lang, 3, 4, job);
    } else {
        item.item_text1 = labelled(lang, 3, 4, job);
        item.item_text2 = labelled(lang, 3, 20, row[kPhysicalCell] + bonus(kPhysicalCell, "+"));
        item.item_text3 = labelled(lang, 3, 22, row[kMagicDefenceCell] + bonus(kMagicDefenceCell, "+ "));
    }
    const int price = storeBuyPrice(category, row);
    if (category.buying) {
        // Weapons show the parsed price; the other tables show their cell as it stands.
        item.item_text6 =
            labelled(lang, 2, 41, category.weapons ? std::to_string(price) : row[category.price_cell]);
        item.item_text7 = labelled(lang, 2, 42, std::to_string(count));
        // Compares the gold with the price of one piece; the multiplier plays no part. At a price
        // of 200, 200 gold is enough, while 199 leaves the caption empty and hides the button.
        const bool affordable = DO->gold >= price;
        item.button_text0 = affordable ? DataName::getLabel(lang, 2, 44) : std::string();
        item.isButton = affordable && item_id != 0;
    } else {
        // The sell price is worked out from the buy price, so one table cell drives both lists.
        item.item_text6 = labelled(lang, 2, 41, std::to_string(tables::sellPrice(price)));
        item.item_text7 = labelled(lang, 2, 9, std::to_string(count));
        item.button_text0 = DataName::getLabel(lang, 2, 45);
        // Id 0 can be listed but gets no button here, just as in the buy list.
        item.isButton = item_id != 0;
    }
    return item;
}

// Destroys every child of the content, which is why the prototype must live outside it.
void WeaponStoreScroll::removeAllItem() { game().destroyChildren(gameObject()); }

engine::GameObject* WeaponStoreScroll::rowPrototype() {
    // The weak handle gives the kept prototype while it lives; once it is gone, a new one is
    // built. Null means there is no parent or the template gave nothing, and newRow then goes
    // without a prototype.
    if (row_prototype_) return row_prototype_.get();
    // Beside the content, not in it: the rows are the content's children only.
    engine::GameObject* holder = gameObject().parent();
    if (!holder) return nullptr;
    engine::GameObject* prototype = game().instantiate(rowTemplate, *holder);
    if (!prototype) return nullptr;
    // Hidden before its first frame, so its own start never runs.
    prototype->setActive(false);
    row_prototype_ = prototype->weak();
    return prototype;
}

engine::GameObject* WeaponStoreScroll::newRow() {
    // Copying the built prototype is several times cheaper than reading the
    // template's scene data again, and still makes a new row every time.
    if (engine::GameObject* prototype = rowPrototype()) {
        if (engine::GameObject* row = game().clone(*prototype, gameObject())) {
            // The prototype is inactive, so its copy has to be switched on.
            row->setActive(true);
            return row;
        }
    }
    // The fallback when there is no prototype or the clone failed. It may return null too, which
    // dispItem checks.
    return game().instantiate(rowTemplate, gameObject());
}

void WeaponStoreScroll::dispItem(const StoreItem& item) {
    engine::GameObject* row = newRow();
    if (!row) return;
    // Named by its id, so that a row can be told from the others by its path.
    row->setName("Item" + item.item_key);
    // Indexed by the digit in the child's name: "Text6" takes entry 6, the price. itemFor does not
    // fill entries 4 and 5, so those keep their default.
    const std::string* texts[] = {&item.item_text0, &item.item_text1, &item.item_text2, &item.item_text3,
                                  &item.item_text4, &item.item_text5, &item.item_text6, &item.item_text7};
    for (std::size_t i = 0; i < row->childCount(); ++i) {
        engine::GameObject* child = row->child(i);
        const std::string& name = child->name();
        if (name == "Key") {
            setText(textOn(child), item.item_key);
        } else if (name == "Image") {
            if (auto* image = child->getComponent<engine::Image>()) image->sprite = item.item_image1;
        } else if (name == "Text99") {
            setText(textOn(child), item.item_text99);
        } else if (name == "Button0") {
            setText(textIn(child), item.button_text0);
            // Only hiding is needed, never showing again, because every row is new.
            if (!item.isButton) setShown(child, false);
        } else if (name.size() == 5 && name.starts_with("Text") && name[4] >= '0' && name[4] <= '7') {
            setText(textOn(child), *texts[name[4] - '0']);
        }
    }
}

void WeaponStoreScroll::initNum() {}

void WeaponStoreScroll::describe(engine::TypeBuilder<WeaponStoreScroll>& t) {
    // rowTemplate is the source of every row, directly or through the prototype, so it must be set
    // before start draws the list.
    t.field("rowTemplate", &WeaponStoreScroll::rowTemplate)
        .field("attackImage", &WeaponStoreScroll::attackImage)
        .method("dispList", &WeaponStoreScroll::dispList)
        .method("buy_weapon_List", &WeaponStoreScroll::buy_weapon_List)
        .method("sell_weapon_List", &WeaponStoreScroll::sell_weapon_List)
        .method("buy_armor_List", &WeaponStoreScroll::buy_armor_List)
        .method("sell_armor_List", &WeaponStoreScroll::sell_armor_List)
        .method("removeAllItem", &WeaponStoreScroll::removeAllItem)
        .method("initNum", &WeaponStoreScroll::initNum);
}
