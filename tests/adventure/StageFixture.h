#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "adventure/GameStage.h"
#include "battle/Enemy.h"
#include "battle/Player.h"
#include "core/CharacterObject.h"
#include "core/CharacterSave.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/DataSystem.h"
#include "game/GameComponents.h"
#include "core/TempObject.h"
#include "engine/Random.h"
#include "engine/data/Device.h"
#include "engine/data/MemoryStore.h"
#include "engine/scene/Game.h"
#include "engine/scene/Widgets.h"
#include "engine/testing/TestGame.h"

namespace stage_test {

// One adventurer of the test party.
struct Member {
    int id = 0;
    std::string name = "Hero";
    int job = 1;
    int level = 10;
    int hp = 100;
    int agi = 10;
    int weapon = 1;
    int magic = 0;
};

inline std::vector<Member> fourFighters() { return {{0, "Aldo"}, {1, "Bea"}, {2, "Cid"}, {3, "Dora"}}; }

// The shipped "GameStage" entered from the title with a slot in memory: the
// test names the party, the area and stage, edits the copied rows and the
// slot state, then starts the stage. Frames are 1/30 s; the screens the
// stage leads to are empty stand-ins.
class StageTest : public ::testing::Test {
protected:
    StageTest() {
        engine::Device::instance().reset();
        registerGameComponents(game.game().registry());
        game.useAssets();
        game.setFrameTime(1.0f / 30.0f);
        for (const char* name : {"GameStageClear", "GameStageInter", "GameOver", "Status"}) {
            // The status overlay is the real one once it ships; the screens after the stage never are.
            if (std::string_view(name) == "Status" && game.game().library().has(name)) continue;
            game.addSceneJson(
                name,
                R"({"objects": [{"name": "SceneCotrol", "components": [{"type": "SceneCotrol"}, {"type": "AdMobManager"}]}]})");
        }
        game.load("Title");
        game.step();
        DO = game.game().find<DataObject>();
        DS = game.game().find<DataSave>();
        DSYS = game.game().find<DataSystem>();
        TO = game.game().find<TempObject>();
        CO = game.game().find<CharacterObject>();
        DO->save_id = 0;
        DO->Supporter_name = "Pip";
        setParty(fourFighters());
        enter(101, 0);
    }
    ~StageTest() override {
        engine::Random::game().clearScript();
        engine::Device::instance().reset();
    }

    // Roster records for the members, who form the party in this order.
    void setParty(const std::vector<Member>& members) {
        DO->Party_List = {-1, -1, -1, -1};
        for (std::size_t slot = 0; slot < members.size() && slot < 4; ++slot) {
            const Member& m = members[slot];
            CharacterSave record;
            record.player_id = m.id;
            record.chara_name = m.name;
            record.job_id = m.job;
            record.LEVEL = m.level;
            record.AGI = m.agi;
            record.VIT = 40;
            record.MAX_HP = m.hp > 0 ? m.hp : 100;
            record.HP = m.hp;
            record.weapon = m.weapon;
            record.magic = m.magic;
            CO->setCharacterSave(record);
            DO->Party_List[slot] = m.id;
        }
    }
    // An empty slot of the party list (the rest keep their places).
    void leaveSlot(std::size_t slot) { DO->Party_List[slot] = -1; }

    void enter(int area, int stage) { TO->setAreaData(area, stage); }
    std::string& stageCell(int column) { return TO->stage_data_record[static_cast<std::size_t>(column)]; }
    std::string& areaCell(int column) { return TO->area_data_record[static_cast<std::size_t>(column)]; }
    // A stage that sends no waves and shows no remarks, for tests of something else.
    void quietStage() {
        stageCell(20) = "-1";
        stageCell(22) = "";
        stageCell(4) = "-1";
        stageCell(27) = "-1";
    }

    GameStage& startStage() {
        game.load("GameStage");
        stage = game.game().find<GameStage>();
        EXPECT_NE(stage, nullptr);
        EXPECT_TRUE(game.game().loadErrors().empty());
        return *stage;
    }

    engine::MemoryStore& memory() { return static_cast<engine::MemoryStore&>(game.store()); }
    Player* member(int id) { return TO->players[static_cast<std::size_t>(id)].get(); }
    Player& leader() { return *member(0); }
    std::vector<Enemy*> enemies() { return game.game().findAll<Enemy>(); }
    std::string bottomLog() { return game.text("Canvas/UnderPanel/BottomPanel/Comment"); }
    std::string leftBalloon() { return game.text("Canvas/LeftComment/Comment"); }
    std::string rightBalloon() { return game.text("Canvas/RightComment/Comment"); }
    std::string currentScene() {
        const engine::Scene* scene = game.game().currentScene();
        return scene ? scene->name() : std::string();
    }
    // Moves the leader's object to world x.
    void walkLeaderTo(float x) {
        engine::GameObject& body = leader().gameObject();
        const engine::Vec3 at = body.position();
        body.setPosition({x, at.y, at.z});
    }
    engine::Vec2 centreOf(const std::string& path) {
        const engine::Rect r = game.object(path)->screenRect();
        return {r.x + r.width / 2.0f, r.y + r.height / 2.0f};
    }

    engine::testing::TestGame game;
    DataObject* DO = nullptr;
    DataSave* DS = nullptr;
    DataSystem* DSYS = nullptr;
    TempObject* TO = nullptr;
    CharacterObject* CO = nullptr;
    GameStage* stage = nullptr;
};

}  // namespace stage_test
