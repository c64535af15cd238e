#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Template.h"
#include "engine/scene/Weak.h"

class AttackImage;
class DataObject;
class DataSystem;
class TempObject;
struct StoreCategory;

// What one store row shows: the item id in "Key", its picture, its number,
// and its eight lines; the caption of its button and whether it shows.
struct StoreItem {
    std::string item_key;
    engine::Sprite item_image1;
    std::string item_text99;
    std::string item_text0;
    std::string item_text1;
    std::string item_text2;
    std::string item_text3;
    std::string item_text4;
    std::string item_text5;
    std::string item_text6;
    std::string item_text7;
    std::string button_text0;
    bool isButton = false;
};

// The rows of the store list overlay, for the list status of the live state:
// one row per listed id with a count above 0, in ascending id, built whole
// each time (no row is reused). On the scroll view's content object.
class WeaponStoreScroll : public engine::Component {
public:
    engine::Weak<DataSystem> DSYS;
    engine::Weak<DataObject> DO;
    engine::Weak<TempObject> TO;
    engine::TemplateRef rowTemplate;
    engine::Weak<AttackImage> attackImage;

    void start() override;

    // Rebuilds the list of the current list status; a status outside 0..9
    // leaves the rows as they are.
    void dispList();
    void buy_weapon_List();
    void sell_weapon_List();
    void buy_armor_List();
    void sell_armor_List();
    // Every row goes at the end of the frame; rows made after this call stay.
    void removeAllItem();
    void dispItem(const StoreItem& item);
    void initNum();

    static void describe(engine::TypeBuilder<WeaponStoreScroll>& t);

private:
    // The list's pristine row, built once from the template, hidden beside
    // the rows; every row is a new copy of it.
    engine::Weak<engine::GameObject> row_prototype_;

    engine::GameObject* rowPrototype();
    engine::GameObject* newRow();
    void buildList(int list_status);
    StoreItem itemFor(const StoreCategory& category, int item_id, int count) const;
};
