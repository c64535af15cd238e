#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "battle/Player.h"
#include "core/CharacterObject.h"
#include "core/CharacterSave.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/DataSystem.h"
#include "core/SceneCotrol.h"
#include "core/TempObject.h"
#include "engine/Random.h"
#include "engine/data/MemoryStore.h"
#include "engine/scene/Game.h"
#include "engine/scene/Widgets.h"
#include "tests/core/StartScreenFixture.h"

namespace adventure_test {

// One adventurer of the test slot's roster.
struct Member {
    int id = 0;
    std::string name = "Aldo";
    int job = 1;
    int level = 10;
    int hp = 100;
    int max_hp = 100;
    int mp = 20;
    int max_mp = 20;
    int stat = 30;  // each of the nine stats
    int weapon = 0;
    std::map<int, int> job_levels{};
};

inline std::vector<Member> heroAndCompanion() {
    Member bea;
    bea.id = 1;
    bea.name = "Bea";
    return {Member{}, bea};
}

// The adventure screens, driven headless from the title with a saved slot:
// the test edits the title's slot state (`slot()`) and the roster
// (`roster`), then `enterGame` stores both in the test store and loads them
// through the title's first slot into the prologue, where the screens start
// from. Frames are 1/30 s.
class AdventureTest : public StartScreenTest {
protected:
    void SetUp() override {
        StartScreenTest::SetUp();
        game.setFrameTime(1.0f / 30.0f);
        startTitle();
        defaultSlot();
    }
    // Back to the title, which brings a fresh state, for the next case of a table.
    void restart() {
        engine::Random::game().clearScript();
        switcher().ToTitleScene();
        game.step();
        ASSERT_EQ(currentScene(), "Title");
        roster = heroAndCompanion();
        defaultSlot();
    }
    void defaultSlot() {
        DataObject& s = slot();
        s.save_id = 0;
        s.Supporter_name = "Pip";
        s.game_point = 3;
        s.gold = 1000;
        s.coin = 4;
        s.Party_List = {0, 1, -1, -1};
    }
    void TearDown() override {
        engine::Random::game().clearScript();
        StartScreenTest::TearDown();
    }

    // The title's slot state before `enterGame`; the loaded one afterwards.
    DataObject& slot() { return *game.game().find<DataObject>(); }
    TempObject& live() { return *game.game().find<TempObject>(); }
    SceneCotrol& switcher() { return *game.game().find<SceneCotrol>(); }
    engine::MemoryStore& memory() { return static_cast<engine::MemoryStore&>(game.store()); }

    // Stores the slot and the roster, then loads them through the title.
    void enterGame() {
        DataSave* save = game.game().find<DataSave>();
        ASSERT_NE(save, nullptr);
        for (const Member& m : roster) game.store().setText(*DataSave::charaKey(0, m.id), record(m).toJson());
        game.store().setText(*DataSave::slotKey(0), save->SaveDataOut());
        ASSERT_TRUE(game.store().flush());
        ASSERT_TRUE(game.press("Canvas/Save1Button"));
        game.advance(2.0f);
        ASSERT_EQ(currentScene(), "Prologue");
    }

    static CharacterSave record(const Member& m) {
        CharacterSave r;
        r.player_id = m.id;
        r.player_create_id = m.id;
        r.chara_name = m.name;
        r.job_id = m.job;
        r.LEVEL = m.level;
        r.HP = m.hp;
        r.MAX_HP = m.max_hp;
        r.MP = m.mp;
        r.MAX_MP = m.max_mp;
        r.weapon = m.weapon;
        for (int* stat : {&r.STR, &r.VIT, &r.DEX, &r.AGI, &r.MAG, &r.INT, &r.FAI, &r.HLT, &r.LUC})
            *stat = m.stat;
        for (const auto& [job, level] : m.job_levels) {
            r.job_level_Keys.push_back(job);
            r.job_level_Vals.push_back(level);
        }
        return r;
    }

    CharacterSave& recordOf(int id) { return game.game().find<CharacterObject>()->getCharacterSave(id); }
    // The live controller of a roster id, or null.
    Player* member(int id) { return live().players[static_cast<std::size_t>(id)].get(); }

    std::string storedSlot() { return game.store().getText("DATAKEY0", ""); }
    std::string storedRecord(int id) { return game.store().getText("CHARA0KEY0" + std::to_string(id), ""); }
    // Every stored text of the slot and its roster, to tell whether a step saved.
    std::vector<std::string> storedTexts() {
        std::vector<std::string> texts{storedSlot()};
        for (int id = 0; id < 10; ++id) texts.push_back(storedRecord(id));
        return texts;
    }
    // The stored slot read back into a fresh state.
    SlotState storedState() {
        SlotState state;
        std::string why;
        EXPECT_TRUE(readSlotState(storedSlot(), state, &why)) << why;
        DataObject restored;
        static_cast<SlotState&>(restored) = state;
        restored.setDicitonary();
        return restored.state();
    }
    std::optional<CharacterSave> storedCharacter(int id) { return readCharacterRecord(storedRecord(id)); }

    std::string comment() { return game.text("Canvas/BottomPanel/Comment"); }
    std::string fairy(const std::string& remark) { return "Pip\n" + remark; }

    std::vector<Member> roster = heroAndCompanion();
};

}  // namespace adventure_test
