/*
 * Drives the weapon store: its captions, the ten buy and sell lists, the rows in them and the
 * multiplier button. A typical test enters a slot, sets gold, stock or forge levels in memory,
 * opens the store and then a list, and compares the row texts with cells of the data tables. The
 * object returned by live() remembers which list is open and outlasts a change of scene, so
 * several tests check that opening and closing keep it right. The last part compares a list row,
 * piece by piece, with a new copy of the row template.
 */
#include <string>
#include <vector>

#include "core/FunctionScript.h"
#include "engine/scene/Game.h"
#include "engine/scene/Widgets.h"
#include "tables/common/Cells.h"
#include "tables/equipment/DataArmor.h"
#include "tables/equipment/DataHead.h"
#include "tables/equipment/DataItems.h"
#include "tables/equipment/DataLeg.h"
#include "tables/equipment/DataWeapon.h"
#include "tables/rules/DataCommon.h"
#include "tables/rules/DataJob.h"
#include "tests/town/StoreFixture.h"
#include "town/WeaponStoreScroll.h"

namespace {

using WeaponStoreTest = StoreTest;

// list_status is the number the live object holds while this button's list is open.
struct Button {
    const char* name;
    int list_status;
};
// Category k has 2k for buying and 2k + 1 for selling, so legs, category 3, have 6 and 7. The
// caption check below relies on even meaning buy and odd meaning sell.
const Button kButtons[] = {{"BuyWeapon", 0}, {"SellWeapon", 1}, {"BuyHead", 2}, {"SellHead", 3},
                           {"BuyArmor", 4},  {"SellArmor", 5},  {"BuyLeg", 6},  {"SellLeg", 7},
                           {"BuyItem", 8},   {"SellItem", 9}};

TEST_F(WeaponStoreTest, TheStoreGreetsWithItsCaptionsAndMusicInBothLanguages) {
    for (const int lang : {0, 1}) {
        SCOPED_TRACE(lang);
        enterStore(lang);
        // The expected clip is read from the sound table's row for this scene, so a changed table
        // needs no change here.
        EXPECT_EQ(lastMusic(), tables::cellInt(DataCommon::getSoundDataTitle("Weapon")[1]));
        EXPECT_EQ(game.text("Canvas/TopPanel/Title"), label(5, 18, lang));
        // The greeting is one of the entries after the speaker line, never the speaker line itself.
        std::vector<std::string> greetings;
        for (int k = 1; k < DataName::getCommentNum(lang, kKeeper); ++k)
            greetings.push_back(keeperSays(comment(kKeeper, k, lang), lang));
        EXPECT_NE(std::find(greetings.begin(), greetings.end(), says()), greetings.end()) << says();
        const char* panels[] = {"WeaponPanel", "HeadPanel", "ArmorPanel", "LegPanel", "ItemPanel"};
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(game.text(std::string("Canvas/") + panels[k]), label(14, k, lang));
        for (const Button& b : kButtons) {
            EXPECT_EQ(game.text(std::string("Canvas/") + b.name),
                      label(14, b.list_status % 2 == 0 ? 5 : 6, lang));
        }
        EXPECT_EQ(game.text("Canvas/NextButton"), label(2, 11, lang));
        // Goes back to the title with the slot emptied, since the language is chosen there and the
        // second pass needs the other one.
        restart();
    }
}

TEST_F(WeaponStoreTest, EachButtonOpensItsListOverTheStoreWhichThenCoversOnlyTheReturnButton) {
    enterStore();
    for (const Button& b : kButtons) {
        SCOPED_TRACE(b.name);
        openList(b.name);
        EXPECT_EQ(live().weaponstore_list_status_id, b.list_status);
        EXPECT_TRUE(live().weaponstore_list_up);
        EXPECT_EQ(game.text("StoreList/InfoPanel/GoldLabel"), label(2, 40));
        EXPECT_EQ(game.text("StoreList/InfoPanel/CloseButton"), label(2, 19));
        // While a list is up the return button is blocked but the store's own buttons are not,
        // which is why a second press on one of them has to be handled at all.
        EXPECT_FALSE(game.pressable("Canvas/NextButton"));
        for (const Button& other : kButtons) EXPECT_TRUE(game.pressable(std::string("Canvas/") + other.name));
        closeList();
        // -1 stands for no open list; the status and the flag have to be cleared together.
        EXPECT_EQ(live().weaponstore_list_status_id, -1);
        EXPECT_FALSE(live().weaponstore_list_up);
        EXPECT_TRUE(game.pressable("Canvas/NextButton"));
    }
    ASSERT_TRUE(game.press("Canvas/NextButton"));
    game.step();
    EXPECT_EQ(currentScene(), "Town");
}

TEST_F(WeaponStoreTest, ASecondStorePressClosesTheListAndTheNextOpensTheOtherOne) {
    enterStore();
    openList("BuyWeapon");
    // With a list up, this press only closes it. The sell list is not opened in its place, and a
    // further press is needed for that.
    press("SellWeapon");
    EXPECT_FALSE(listOpen());
    EXPECT_EQ(live().weaponstore_list_status_id, -1);
    openList("SellWeapon");
    EXPECT_EQ(live().weaponstore_list_status_id, 1);
    // A new game owns no weapons, so only the row of the empty slot, id 0, is listed.
    EXPECT_EQ(rowIds(), (std::vector<int>{0}));
}

TEST_F(WeaponStoreTest, ANewGamesSellListsShowTheEmptySlotWithItsSuffixesAndNoButton) {
    struct Case {
        const char* button;
        tables::TextRow row;
        bool forged;  // the category has forge levels, so id 0 shows +0
        bool weapon;
    };
    const Case cases[] = {
        {"SellWeapon", DataWeapon::getWeaponData(0, 0), false, true},
        {"SellHead", DataHead::getHeadData(0, 0), true, false},
        {"SellArmor", DataArmor::getArmorData(0, 0), true, false},
        {"SellLeg", DataLeg::getLegData(0, 0), true, false},
        {"SellItem", DataItems::getItemData(0, 0), false, false},
    };
    enterStore();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        openList(c.button);
        ASSERT_EQ(rowIds(), (std::vector<int>{0}));
        // Names in the forged categories carry the level even when it is 0, as in the head's name
        // followed by +0. Weapons and items show the bare name at id 0.
        const std::string plus = c.forged ? "+0" : "";
        EXPECT_EQ(rowText(0, "Key"), "0");
        EXPECT_EQ(rowText(0, "Text99"), label(2, 15) + "0");
        EXPECT_EQ(rowText(0, "Text0"), c.row[2] + plus);
        if (c.weapon) {
            EXPECT_EQ(rowText(0, "Text2"), label(3, 19) + ":" + c.row[3]);
        } else {
            // The two suffixes are written differently: Text2 takes "+0" without a space, Text3
            // takes "+ 0" with one. Weapons have no such pair and show a single value under
            // another label.
            EXPECT_EQ(rowText(0, "Text2"), label(3, 20) + ":" + c.row[3] + plus);
            EXPECT_EQ(rowText(0, "Text3"), label(3, 22) + ":" + c.row[4] + (c.forged ? "+ 0" : ""));
        }
        EXPECT_EQ(rowText(0, "Text6"), label(2, 41) + ":0");
        EXPECT_EQ(rowText(0, "Text7"), label(2, 9) + ":1");
        // The caption text is still filled in although the row has no button to press, so the text
        // alone does not tell whether a row can be sold.
        EXPECT_EQ(rowText(0, "Button0"), label(2, 45));
        EXPECT_FALSE(rowHasButton(0));
        closeList();
    }
}

TEST_F(WeaponStoreTest, BuyRowsShowWhatTheGoldAffordsAndLoseTheirButtonOnceItDoesNot) {
    enterSlot();
    state().gold = 90;  // wooden stick 30, hoe 80, dagger 60, hatchet 120
    open("WeaponStore");
    openList("BuyWeapon");
    ASSERT_EQ(rowIds(), (std::vector<int>{1, 2, 3, 4}));
    const tables::TextRow stick = DataWeapon::getWeaponData(0, 1);
    EXPECT_EQ(rowText(1, "Text0"), stick[2]);
    EXPECT_EQ(rowText(1, "Text1"),
              label(2, 43) + ":" + DataWeapon::getWeaponClassData(0, tables::cellInt(stick[17]))[2]);
    EXPECT_EQ(rowText(1, "Text3"),
              label(3, 4) + ":" + DataJob::changeJobCodeIn(0, DataWeapon::getWeaponJob(1)));
    EXPECT_EQ(rowText(1, "Text6"), label(2, 41) + ":30");
    EXPECT_EQ(rowText(1, "Text7"), label(2, 42) + ":10");
    // 120 gold is more than the 90 at hand, so the hatchet is listed without caption and button.
    // The hoe at 80 is still within reach.
    EXPECT_EQ(rowText(4, "Button0"), "");
    EXPECT_FALSE(rowHasButton(4));
    EXPECT_EQ(rowText(2, "Button0"), label(2, 44));
    EXPECT_TRUE(rowHasButton(2));

    // 60 gold left: the dagger at exactly 60 keeps its button, the hoe at 80 loses it.
    ASSERT_TRUE(pressRow(1));
    EXPECT_EQ(state().gold, 60);
    EXPECT_EQ(game.text("StoreList/InfoPanel/Gold"), "60" + label(2, 33));
    EXPECT_TRUE(rowHasButton(3));
    EXPECT_FALSE(rowHasButton(2));
    EXPECT_EQ(rowText(2, "Button0"), "");
    EXPECT_TRUE(rowHasButton(1));
}

TEST_F(WeaponStoreTest, RowsComeInAscendingIdsAndOnlyForCountsAboveZero) {
    enterSlot();
    // Pairs of id and count, given out of order on purpose. Id 7 has a count of 0 and is dropped,
    // and the others come out as 1, 5, 9.
    state().sell_weapon_list = {{9, 2}, {5, 1}, {7, 0}, {1, 3}};
    state().sell_head_list = {{1, 0}, {2, 0}};
    open("WeaponStore");
    openList("BuyWeapon");
    EXPECT_EQ(rowIds(), (std::vector<int>{1, 5, 9}));
    closeList();
    openList("BuyHead");
    // With all counts at zero the list still opens and is simply empty, and its panel shows the
    // gold as usual.
    EXPECT_TRUE(rowIds().empty());
    EXPECT_EQ(game.text("StoreList/InfoPanel/Gold"), std::to_string(state().gold) + label(2, 33));
}

TEST_F(WeaponStoreTest, AnArmourBuyPriceShowsItsCellWhileTheWeaponsShowTheirNumber) {
    enterSlot();
    // Without gold none of the rows checked below may have a button, while their prices must still
    // be shown.
    state().gold = 0;
    open("WeaponStore");
    struct Case {
        const char* button;
        int id;
        std::string cell;
    };
    // Four categories print the price cell, column 11, as it is written. Weapons take column 19
    // through cellInt, so any text around the number would be lost there and kept in the others.
    const Case cases[] = {
        {"BuyHead", 2, DataHead::getHeadData(0, 2)[11]},
        {"BuyArmor", 3, DataArmor::getArmorData(0, 3)[11]},
        {"BuyLeg", 2, DataLeg::getLegData(0, 2)[11]},
        {"BuyItem", 4, DataItems::getItemData(0, 4)[11]},
        {"BuyWeapon", 2, std::to_string(tables::cellInt(DataWeapon::getWeaponData(0, 2)[19]))}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        openList(c.button);
        EXPECT_EQ(rowText(c.id, "Text6"), label(2, 41) + ":" + c.cell);
        EXPECT_FALSE(rowHasButton(c.id));
        closeList();
    }
}

TEST_F(WeaponStoreTest, ForgedPiecesShowTheirLevelAndBonusesOnEveryListOfTheirKind) {
    enterSlot();
    // Levels are indexed by item id and belong to the kind, not to a single piece: weapon 4 shows
    // +3 in the buy list although none is owned here.
    state().weapon_level_list[4] = 3;
    state().armor_level_list[2] = 5;
    state().have_armor_list[2] = 1;
    open("WeaponStore");
    const tables::TextRow hatchet = DataWeapon::getWeaponData(0, 4);
    openList("BuyWeapon");
    EXPECT_EQ(rowText(4, "Text0"), hatchet[2] + "+3");
    EXPECT_EQ(rowText(4, "Text2"),
              label(3, 19) + ":" + hatchet[3] + "+" +
                  std::to_string(FunctionScript::weaponLevelUpPlus(3, tables::cellInt(hatchet[3]))));
    // A weapon at level 0 shows no suffix, unlike the other forged categories, which write +0.
    EXPECT_EQ(rowText(1, "Text0"), DataWeapon::getWeaponData(0, 1)[2]);
    closeList();
    const tables::TextRow leather = DataArmor::getArmorData(0, 2);
    openList("SellArmor");
    // Row 0 is the empty slot, which stays in the sell list next to the one piece owned.
    EXPECT_EQ(rowIds(), (std::vector<int>{0, 2}));
    EXPECT_EQ(rowText(2, "Text0"), leather[2] + "+5");
    EXPECT_EQ(rowText(2, "Text3"),
              label(3, 22) + ":" + leather[4] + "+ " +
                  std::to_string(FunctionScript::weaponLevelUpPlus(5, tables::cellInt(leather[4]))));
    // Selling pays half the buying price in whole numbers, so an odd price is rounded down: 25
    // would give 12. The forge level does not raise it.
    EXPECT_EQ(rowText(2, "Text6"), label(2, 41) + ":" + std::to_string(tables::cellInt(leather[11]) / 2));
    EXPECT_TRUE(rowHasButton(2));
}

TEST_F(WeaponStoreTest, TheMultiplierStepsFromOneToFiveToTenAndSurvivesClosingAndLeaving) {
    enterStore();
    openList("BuyWeapon");
    EXPECT_EQ(game.text("StoreList/InfoPanel/BaiButton"), "X1");
    std::vector<std::string> shown;
    // Three presses go once round from X1 through X5 and X10 and back to X1.
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(game.press("StoreList/InfoPanel/BaiButton"));
        shown.push_back(game.text("StoreList/InfoPanel/BaiButton"));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"X5", "X10", "X1"}));
    // One more press leaves X5, a value other than the starting one, so that a reset on the way
    // would show up in the checks below.
    ASSERT_TRUE(game.press("StoreList/InfoPanel/BaiButton"));
    closeList();
    openList("SellHead");
    EXPECT_EQ(game.text("StoreList/InfoPanel/BaiButton"), "X5");
    closeList();
    // Leaves through the town and comes back by its button, so the setting has to outlive both the
    // list and the store's scene.
    ASSERT_TRUE(game.press("Canvas/NextButton"));
    game.step();
    ASSERT_TRUE(game.press("Canvas/WeaponT"));
    game.step();
    ASSERT_EQ(currentScene(), "WeaponStore");
    openList("BuyItem");
    EXPECT_EQ(game.text("StoreList/InfoPanel/BaiButton"), "X5");
}

TEST_F(WeaponStoreTest, AListLeftOpenWhenTheStoreWasLeftDoesNotSwallowTheNextVisitsFirstPress) {
    enterStore();
    openList("BuyWeapon");
    open("Town");  // a scene change that does not go through the list's close button
    // The flag is still set in the town because the live object outlasts the scene. Opening the
    // store must clear it, or the first press there would count as the one that closes a list.
    EXPECT_TRUE(live().weaponstore_list_up);
    open("WeaponStore");
    EXPECT_FALSE(live().weaponstore_list_up);
    EXPECT_EQ(live().weaponstore_list_status_id, -1);
    openList("SellLeg");
    EXPECT_EQ(live().weaponstore_list_status_id, 7);
}

TEST_F(WeaponStoreTest, InEnglishTheListsShowTheEnglishTexts) {
    enterSlot(1);
    // Enough gold for the cloth armour to keep its buy button, whose English caption is checked
    // below.
    state().gold = 1000;
    open("WeaponStore");
    openList("BuyArmor");
    // The first argument is the language and the second the id, so this is piece 1 with English
    // texts.
    const tables::TextRow cloth = DataArmor::getArmorData(1, 1);
    EXPECT_EQ(rowText(1, "Text0"), cloth[2]);
    EXPECT_EQ(rowText(1, "Text1"),
              label(3, 4, 1) + ":" + DataJob::changeJobCodeIn(1, DataArmor::getArmorJob(1)));
    EXPECT_EQ(rowText(1, "Button0"), label(2, 44, 1));
    EXPECT_EQ(game.text("StoreList/InfoPanel/GoldLabel"), label(2, 40, 1));
    EXPECT_EQ(game.text("StoreList/InfoPanel/Gold"), "1000" + label(2, 33, 1));
    EXPECT_EQ(game.text("StoreList/InfoPanel/CloseButton"), label(2, 19, 1));
}

}  // namespace

// The path of `target` below `top` ("" for top itself), or "outside".
std::string pathBelow(const engine::GameObject* target, const engine::GameObject& top) {
    // Climbs from the target to the root and puts each name in front: a button directly below top
    // gives "/Button0". A null target never enters the loop and gives "outside" too.
    std::string path;
    for (const engine::GameObject* o = target; o; o = o->parent()) {
        if (o == &top) return path;
        path = "/" + o->name() + path;
    }
    return "outside";
}

// Everything of a row but what the list writes into it: names, flags, layout,
// looks, the template's pictures and the button bindings, whose targets are
// compared by their paths below each row.
void expectSameParts(engine::GameObject& row, engine::GameObject& fresh, const engine::GameObject& rowTop,
                     const engine::GameObject& freshTop, const std::string& path) {
    // The traces pile up through the recursion, so a failure names the part it belongs to. A
    // failed ASSERT leaves only the call for that part, and the caller goes on with the next
    // child.
    SCOPED_TRACE(path);
    EXPECT_EQ(row.activeSelf(), fresh.activeSelf());
    ASSERT_EQ(row.hasRect(), fresh.hasRect());
    if (row.hasRect()) {
        const engine::RectTransform& a = row.rect();
        const engine::RectTransform& b = fresh.rect();
        EXPECT_EQ(a.anchorMin, b.anchorMin);
        EXPECT_EQ(a.anchorMax, b.anchorMax);
        EXPECT_EQ(a.sizeDelta, b.sizeDelta);
        EXPECT_EQ(a.pivot, b.pivot);
        // The path is empty only for the row itself, whose position depends on its place in the
        // list. Everything below it must sit where the template puts it.
        if (!path.empty()) {  // the view places the row itself
            EXPECT_EQ(a.anchoredPosition, b.anchoredPosition);
        }
    }
    // Must stop on a mismatch, because the loop below uses one index for both objects.
    ASSERT_EQ(row.componentCount(), fresh.componentCount());
    for (std::size_t i = 0; i < row.componentCount(); ++i) {
        const engine::Component* a = row.component(i);
        const engine::Component* b = fresh.component(i);
        EXPECT_EQ(a->typeName(), b->typeName());
        EXPECT_EQ(a->enabled(), b->enabled());
        if (const auto* text = dynamic_cast<const engine::Text*>(a)) {
            const auto* other = dynamic_cast<const engine::Text*>(b);
            // The type names above are only expected to match, so the cast can still give null
            // here and must be checked before use.
            ASSERT_NE(other, nullptr);
            EXPECT_EQ(text->fontSize, other->fontSize);
            EXPECT_EQ(text->bestFit, other->bestFit);
            EXPECT_EQ(text->bestFitMin, other->bestFitMin);
            EXPECT_EQ(text->align, other->align);
            EXPECT_EQ(text->color, other->color);
        } else if (const auto* image = dynamic_cast<const engine::Image*>(a)) {
            const auto* other = dynamic_cast<const engine::Image*>(b);
            ASSERT_NE(other, nullptr);
            // Only the Image directly below the row is left out; one deeper down has a longer path
            // and is compared.
            if (path != "/Image") {  // that one shows the item
                EXPECT_EQ(image->sprite, other->sprite);
            }
            EXPECT_EQ(image->color, other->color);
            EXPECT_EQ(image->fillAmount, other->fillAmount);
            EXPECT_EQ(image->blocksPointer, other->blocksPointer);
        } else if (const auto* button = dynamic_cast<const engine::Button*>(a)) {
            const auto* other = dynamic_cast<const engine::Button*>(b);
            ASSERT_NE(other, nullptr);
            EXPECT_EQ(button->interactable, other->interactable);
            // Both binding lists are read with the same index, so their lengths have to agree
            // first.
            ASSERT_EQ(button->onClick.size(), other->onClick.size());
            for (std::size_t k = 0; k < button->onClick.size(); ++k) {
                EXPECT_EQ(button->onClick[k].component, other->onClick[k].component);
                EXPECT_EQ(button->onClick[k].method, other->onClick[k].method);
                // Each copy points at its own objects, so the pointers differ by nature and only
                // their place below the top can be compared. A binding to the row itself gives ""
                // on both sides, and one that still points at the template gives "outside".
                EXPECT_EQ(pathBelow(button->onClick[k].target.get(), rowTop),
                          pathBelow(other->onClick[k].target.get(), freshTop));
            }
        }
    }
    ASSERT_EQ(row.childCount(), fresh.childCount());
    for (std::size_t i = 0; i < row.childCount(); ++i) {
        EXPECT_EQ(row.child(i)->name(), fresh.child(i)->name());
        expectSameParts(*row.child(i), *fresh.child(i), rowTop, freshTop, path + "/" + row.child(i)->name());
    }
}

TEST_F(WeaponStoreTest, AListRowHasEveryPartOfAFreshCopyOfItsTemplate) {
    enterSlot();
    // Rows that cannot be afforded lose their button and would differ from the template, so the
    // gold has to cover the first weapon with plenty to spare.
    state().gold = 100000;
    open("WeaponStore");
    openList("BuyWeapon");
    engine::GameObject* row = game.object(rowPath(1));
    ASSERT_NE(row, nullptr);
    engine::Game& g = game.game();
    // The new copy gets a parent of its own away from the list, so it does not turn up among the
    // rows counted below.
    engine::GameObject& scratch = g.createObject("Scratch");
    engine::GameObject* fresh = g.instantiate(g.find<WeaponStoreScroll>()->rowTemplate, scratch);
    ASSERT_NE(fresh, nullptr);
    // Each tree is passed as its own top as well, which makes the starting path empty and lets
    // button targets be resolved within their own copy.
    expectSameParts(*row, *fresh, *row, *fresh, "");
    // The row's own button acts on it.
    const auto* button = game.object(rowPath(1) + "/Button0")->getComponent<engine::Button>();
    ASSERT_EQ(button->onClick.size(), 1u);
    // The path comparison would also pass if both copies were bound wrongly in the same way, so
    // the target is checked once against the row itself.
    EXPECT_EQ(button->onClick[0].target.get(), row);
    // The copies' original is out of sight and out of the list.
    EXPECT_EQ(rowIds(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FALSE(game.visible("StoreList/Scroll/StoreRow"));
    EXPECT_FALSE(game.pressable("StoreList/Scroll/StoreRow/Button0"));
}
