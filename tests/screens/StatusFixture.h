#pragma once

#include <map>
#include <string>
#include <vector>

#include "battle/Player.h"
#include "core/CharacterSave.h"
#include "core/DataSave.h"
#include "core/SceneCotrol.h"
#include "core/TempObject.h"
#include "engine/data/MemoryStore.h"
#include "tables/common/Cells.h"
#include "tables/rules/DataCommon.h"
#include "tests/core/CoreFixture.h"
#include "tests/core/StartScreenFixture.h"

namespace status_test {

// The status overlay and the equipment lists opened over a stand-in town,
// from slot 0 loaded through the title. A test hires members and fills the
// slot state first; enterTown stores them, loads the slot and opens the town,
// which builds the roster's live members.
class StatusTest : public StartScreenTest {
protected:
    void SetUp() override {
        StartScreenTest::SetUp();
        // The detail page comes with its own screen; any overlay of the name serves here.
        if (!game.game().library().has("DetailInfo")) {
            game.addSceneJson("DetailInfo", R"({"objects": [{"name": "DetailPage"}]})");
        }
        startTitle();
        state().save_id = 0;
    }

    // A named member of the roster, stored when the town opens; the record
    // may be changed until then.
    CharacterSave& hire(int id, const std::string& name, int job_id = 0) {
        CharacterSave& record = records_[id];
        record = core_test::namedRecord(id, name);
        record.player_create_id = id;
        record.job_id = job_id;
        record.job_level_Keys = job_id == 0 ? std::vector<int>{0} : std::vector<int>{0, job_id};
        record.job_level_Vals = job_id == 0 ? std::vector<int>{5} : std::vector<int>{1, 5};
        return record;
    }

    void enterTown() {
        DataSave& save = *game.game().find<DataSave>();
        for (const auto& [id, record] : records_) ASSERT_TRUE(save.CharaSave(record));
        ASSERT_TRUE(save.Save());
        ASSERT_TRUE(game.press("Canvas/Save1Button"));
        game.advance(2.0f);
        ASSERT_EQ(currentScene(), "Prologue");
        game.game().loadScene("Town");
        game.step();
        ASSERT_EQ(currentScene(), "Town");
        // As every screen outside battle does when it starts.
        live().setTempPlayers(1);
    }

    // Back to the title with a fresh slot state, for the next case of a table.
    void restart() {
        game.game().find<SceneCotrol>()->ToTitleScene();
        game.step();
        state().save_id = 0;
        records_.clear();
    }

    void openStatus(int player_id) {
        game.game().find<SceneCotrol>()->ToStatus(player_id);
        game.step();
    }

    // The status overlay for `player_id`, then the list behind one of its slot buttons.
    void openList(int player_id, const std::string& slot_button) {
        openStatus(player_id);
        ASSERT_TRUE(game.press(page(slot_button)));
        game.step();
    }

    static std::string page(const std::string& child) { return "Status/StatusPanel/" + child; }
    static std::string row(int id, const std::string& child = "") {
        return "EquipList/Scroll/Content/Row" + std::to_string(id) + (child.empty() ? "" : "/" + child);
    }
    bool hasRow(int id) const { return game.object(row(id)) != nullptr; }
    // The rows of the open list by name, in the order they stand.
    std::vector<std::string> rowNames() const {
        std::vector<std::string> names;
        const engine::GameObject* content = game.object("EquipList/Scroll/Content");
        for (std::size_t i = 0; content && i < content->childCount(); ++i) {
            if (content->child(i)->alive()) names.push_back(content->child(i)->name());
        }
        return names;
    }
    // Presses a row's button (the equip button unless told) and lets the frame run.
    // Drags the list to the row first: rows scrolled out of view take no press.
    bool press(int id, const char* child = "Button0") {
        game.scrollTo(row(id));
        const bool pressed = game.press(row(id, child));
        game.step();
        return pressed;
    }
    std::string storedRecord(int id) { return game.store().getText("CHARA0KEY0" + std::to_string(id), ""); }
    std::string storedSlot() { return game.store().getText("DATAKEY0", ""); }

    TempObject& live() { return *game.game().find<TempObject>(); }
    Player& member(int id) { return *live().players[static_cast<std::size_t>(id)]; }
    engine::MemoryStore& memory() { return static_cast<engine::MemoryStore&>(game.store()); }
    int statusScenes() const {
        int n = 0;
        for (const std::string& scene : game.scenes()) n += scene == "Status";
        return n;
    }

    // How often effect `se_no` of the effect table has played so far.
    int effectsPlayed(int se_no) const {
        const int clip = tables::cellInt(DataCommon::getSEData(se_no)[1]);
        int n = 0;
        for (const engine::PlayedSound& sound : game.sounds())
            n += sound.clip.bank == "se" && sound.clip.index == clip;
        return n;
    }
    std::size_t soundCount() const { return game.sounds().size(); }

    std::map<int, CharacterSave> records_;
};

}  // namespace status_test
