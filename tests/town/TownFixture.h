#pragma once

#include <string>
#include <vector>

#include "battle/Player.h"
#include "core/CharacterObject.h"
#include "core/DataObject.h"
#include "core/SceneCotrol.h"
#include "core/TempObject.h"
#include "engine/Random.h"
#include "engine/data/MemoryStore.h"
#include "tables/common/Cells.h"
#include "tables/rules/DataCommon.h"
#include "tables/text/DataName.h"
#include "tables/text/StoreTexts.h"
#include "tests/core/StartScreenFixture.h"

// The town's screens with the shipped scenes: a slot is entered from the
// title (its hero "Aldo" stored), its state and roster are set in memory on
// the prologue, and the screen is opened from there.
class TownTest : public StartScreenTest {
protected:
    void SetUp() override {
        StartScreenTest::SetUp();
        engine::Random::game().seed(7);
    }

    // From the title (language 0 Japanese, 1 English) into slot 1, on the prologue.
    void enterSlot(int language = 0) {
        storeHero(0, "Aldo");
        if (currentScene() != "Title") startTitle();
        ASSERT_TRUE(game.press(language == 1 ? "Canvas/Lang2Button" : "Canvas/Lang1Button"));
        ASSERT_TRUE(game.press("Canvas/Save1Button"));
        game.advance(2.0f);
        ASSERT_EQ(currentScene(), "Prologue");
    }
    // Back to the title with a fresh set of persistent objects and slot 1
    // emptied, for the next case of a table.
    void restart() {
        if (SceneCotrol* scene_control = game.game().find<SceneCotrol>()) scene_control->ToTitleScene();
        game.step();
        game.store().remove("DATAKEY0");
        for (int id = 0; id < 10; ++id) game.store().remove("CHARA0KEY0" + std::to_string(id));
        game.store().flush();
        engine::Random::game().seed(7);
    }
    // Loads a scene alone, as a button of another screen would.
    void open(const std::string& scene) {
        game.game().loadScene(scene);
        game.step();
        ASSERT_EQ(currentScene(), scene);
    }
    void enter(const std::string& scene, int language = 0) {
        enterSlot(language);
        open(scene);
    }

    CharacterSave& record(int player_id) {
        return game.game().find<CharacterObject>()->getCharacterSave(player_id);
    }
    // A named roster member in memory, put into party slot `sort_id` (-1: left out).
    CharacterSave& addMember(int player_id, const std::string& name, int sort_id, int level = 1) {
        CharacterSave& r = record(player_id);
        r.player_id = player_id;
        r.chara_name = name;
        r.LEVEL = level;
        r.HP = 9999;
        if (sort_id >= 0) state().Party_List[static_cast<std::size_t>(sort_id)] = player_id;
        return r;
    }
    Player* member(int player_id) {
        TempObject* live = game.game().find<TempObject>();
        return live ? live->players[static_cast<std::size_t>(player_id)].get() : nullptr;
    }

    engine::MemoryStore& memoryStore() { return dynamic_cast<engine::MemoryStore&>(game.store()); }
    // The stored slot state of slot 1 ("" when none).
    std::string storedSlot() { return game.store().getText("DATAKEY0", ""); }
    std::string storedRecord(int player_id) {
        return game.store().getText("CHARA0KEY0" + std::to_string(player_id), "");
    }
    bool storedHas(const std::string& json_member) {
        return storedSlot().find(json_member) != std::string::npos;
    }
    // What slot 1 holds in the store (its state and ten records) and the
    // commits made so far: a refused or failed service leaves all of it.
    struct StoredSlot {
        std::string state;
        std::vector<std::string> records;
        int commits = 0;
    };
    StoredSlot storedNow() {
        StoredSlot now{storedSlot(), {}, memoryStore().flushCount()};
        for (int id = 0; id < 10; ++id) now.records.push_back(storedRecord(id));
        return now;
    }
    void expectStoredAsBefore(const StoredSlot& before) {
        const StoredSlot now = storedNow();
        EXPECT_EQ(now.state, before.state);
        EXPECT_EQ(now.records, before.records);
        EXPECT_EQ(now.commits, before.commits);
    }

    // How many times the effect of this effect-table row has played.
    int effectsPlayed(int se_row) const {
        const int clip = tables::cellInt(DataCommon::getSEData(se_row)[1]);
        int n = 0;
        for (const engine::PlayedSound& sound : game.sounds())
            n += sound.clip.bank == "se" && sound.clip.index == clip;
        return n;
    }
    int lastMusic() const {
        for (auto it = game.sounds().rbegin(); it != game.sounds().rend(); ++it) {
            if (it->clip.bank == "bgm") return it->clip.index;
        }
        return -1;
    }

public:
    static std::string comment(int group, int entry, int language = 0) {
        return DataName::getComment(language, group, entry);
    }
    static std::string label(int group, int entry, int language = 0) {
        return DataName::getLabel(language, group, entry);
    }
    // The alternatives of a comment entry, split at ";".
    static std::vector<std::string> alternatives(int group, int entry, int language = 0) {
        return tables::splitCell(comment(group, entry, language), ';');
    }
};
