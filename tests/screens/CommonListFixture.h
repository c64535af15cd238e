#pragma once

#include <string>
#include <vector>

#include "core/SceneCotrol.h"
#include "core/TempObject.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "screens/CommonList.h"
#include "screens/CommonScroll.h"
#include "tests/town/TownFixture.h"

// The generic list over a bare test screen: slot 1 entered from the title
// with its state set in memory, then "ListBase" (a canvas and a switcher)
// opened, and the list opened over it through the switcher as the screens'
// buttons do.
class CommonListTest : public TownTest {
protected:
    static constexpr const char* kPanel = "Canvas/InfoPanel";
    static constexpr const char* kContent = "Canvas/InfoPanel/Scroll View/Content";

    void SetUp() override {
        TownTest::SetUp();
        game.addSceneJson("ListBase", R"({"objects": [
            {"name": "Canvas", "components": [{"type": "Canvas"}]},
            {"name": "SceneCotrol", "components": [{"type": "SceneCotrol"}]}]})");
    }

    // Slot 1 in `language`, its state and roster as the test sets them in
    // memory before `ListBase` opens.
    void enterBase(int language = 0) {
        enterSlot(language);
        open("ListBase");
    }
    void openList(int mode) {
        sceneControl().ToCommonList(mode);
        game.step();
    }
    // Presses a widget of the frame ("NextPageButton") or of row `row` ("Row3/Button0").
    bool pressFrame(const std::string& child) { return game.press(std::string(kPanel) + "/" + child); }
    bool pressRow(int row, const std::string& child = "") {
        return game.press(rowPath(row) + (child.empty() ? "" : "/" + child));
    }

    SceneCotrol& sceneControl() { return *game.game().find<SceneCotrol>(); }
    TempObject& live() { return *game.game().find<TempObject>(); }
    CommonScroll& rows() { return *game.object(kContent)->getComponent<CommonScroll>(); }
    engine::ScrollView& scrollView() {
        return *game.object(std::string(kPanel) + "/Scroll View")->getComponent<engine::ScrollView>();
    }
    bool listOpen() {
        for (const std::string& scene : game.scenes()) {
            if (scene == "CommonList") return true;
        }
        return false;
    }

    static std::string rowPath(int row) { return std::string(kContent) + "/Row" + std::to_string(row); }
    std::string rowText(int row, const std::string& child) { return game.text(rowPath(row) + "/" + child); }
    engine::GameObject* rowChild(int row, const std::string& child) { return game.object(rowPath(row) + "/" + child); }
    engine::Text* rowTextBox(int row, const std::string& child) {
        engine::GameObject* object = rowChild(row, child);
        return object ? object->getComponent<engine::Text>() : nullptr;
    }
    engine::Sprite rowPicture(int row) { return rowChild(row, "Image")->getComponent<engine::Image>()->sprite; }
    // The keys of the rows shown, in order.
    std::vector<std::string> shownKeys() {
        std::vector<std::string> keys;
        for (const auto& row : rows().rows()) {
            if (!row || !row->activeSelf()) continue;
            keys.push_back(row->findChild("Key")->getComponent<engine::Text>()->text);
        }
        return keys;
    }
    // The first piece of a ranking reply: `count` well-formed rows, ranks 1 up,
    // each ended by "<BR>".
    static std::string rankingRows(int count) {
        std::string rows;
        for (int rank = 1; rank <= count; ++rank) {
            rows += std::to_string(rank) + ",10,P" + std::to_string(rank) + ",1,3,100<BR>";
        }
        return rows;
    }
    // What the cloud screen leaves in the live state from a ranking reply.
    void setRanking(std::string rows, const std::string& own = "7") {
        live().rank_data = {std::move(rows), "x," + own + ",y"};
        live().rank_data_under = own;
    }
    std::string pageLabel() { return game.text(std::string(kPanel) + "/PageNum"); }
    bool frameShows(const std::string& child) { return game.visible(std::string(kPanel) + "/" + child); }
    // Scrolls the list so that row `row` lies in view, as a player drags it.
    void scrollTo(int row) { ASSERT_TRUE(game.scrollTo(rowPath(row))); }
};
