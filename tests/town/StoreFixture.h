#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "core/TempObject.h"
#include "engine/scene/GameObject.h"
#include "tests/town/TownFixture.h"

// The weapon store and its list overlay, driven through their buttons. Rows
// are found by their id ("Item4" holds the row of item 4).
class StoreTest : public TownTest {
protected:
    static constexpr const char* kRows = "StoreList/Scroll/Content";
    static constexpr int kKeeper = 6;
    static constexpr int kBuyEffect = 16;
    static constexpr int kSellEffect = 17;

    void enterStore(int language = 0) { enter("WeaponStore", language); }
    // Presses a store button and lets the list lay its rows out.
    void press(const std::string& button) {
        ASSERT_TRUE(game.press("Canvas/" + button)) << button;
        game.step();
    }
    void openList(const std::string& button) {
        press(button);
        ASSERT_TRUE(listOpen()) << button;
    }
    void closeList() {
        ASSERT_TRUE(game.press("StoreList/InfoPanel/CloseButton"));
        game.step();
        ASSERT_FALSE(listOpen());
    }
    bool listOpen() const {
        const std::vector<std::string> loaded = game.scenes();
        return std::find(loaded.begin(), loaded.end(), "WeaponStoreList") != loaded.end();
    }
    TempObject& live() { return *game.game().find<TempObject>(); }

    static std::string rowPath(int id) { return std::string(kRows) + "/Item" + std::to_string(id); }
    // The ids of the rows on show, top to bottom.
    std::vector<int> rowIds() const {
        std::vector<int> ids;
        engine::GameObject* content = game.object(kRows);
        if (!content) return ids;
        for (std::size_t i = 0; i < content->childCount(); ++i) {
            engine::GameObject* row = content->child(i);
            if (!row->alive()) continue;
            ids.push_back(std::stoi(row->findChild("Key")->getComponent<engine::Text>()->text));
        }
        return ids;
    }
    std::string rowText(int id, const std::string& child) const {
        return game.text(rowPath(id) + "/" + child);
    }
    bool rowHasButton(int id) const { return game.visible(rowPath(id) + "/Button0"); }
    // Drags the list to the row first: rows scrolled out of view take no press.
    bool pressRow(int id) {
        game.scrollTo(rowPath(id));
        const bool pressed = game.press(rowPath(id) + "/Button0");
        game.step();
        return pressed;
    }
    void setBai(int bai) {
        for (int k = 0; k < 3 && live().weapon_bai != bai; ++k)
            ASSERT_TRUE(game.press("StoreList/InfoPanel/BaiButton"));
        ASSERT_EQ(live().weapon_bai, bai);
    }
    std::string says() const { return game.text("Canvas/BottomPanel/Comment"); }
    std::string keeperSays(const std::string& line, int language = 0) const {
        return comment(kKeeper, 0, language) + line;
    }
};
