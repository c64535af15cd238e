#pragma once

#include <string>
#include <vector>

#include "adventure/GameStage.h"
#include "battle/Enemy.h"
#include "core/CharacterObject.h"
#include "core/CharacterSave.h"
#include "core/DataObject.h"
#include "game/GameComponents.h"
#include "core/TempObject.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/TestGame.h"

// The small battle stage the enemy tests and the actor benchmark share.
namespace stage_scene {

inline constexpr const char* kBaseScene = "StageBase";
inline constexpr const char* kStageScene = "Stage";
// Where the party stands; the ground's top lies half a body below it.
inline constexpr float kPartyLine = 1.55f;

// The persistent objects, loaded first so the test can fill the slot.
inline const char* kBaseJson = R"({"objects":[
  {"name":"GameData","components":[
    {"type":"DataSystem"},{"type":"DataObject"},{"type":"DataSave"},{"type":"CharacterObject"},
    {"type":"TempObject","player":{"template":"PartyMember"}}]},
  {"name":"SoundManager","components":[{"type":"SoundManagerScript","SE":{"bank":"se","count":28,"length":1}}]}]})";

inline const char* kStageJson = R"({"objects":[
  {"name":"Main Camera","position":[0,1.6,-10],"components":[{"type":"Camera","orthographicSize":6}]},
  {"name":"Ground","layer":"Ground","position":[0,0.55,0],"components":[{"type":"BoxCollider2D","size":[400,1]}]},
  {"name":"Stage","components":[{"type":"GameStage","cameraObj":"Main Camera","EnemyTemp":{"template":"Enemy"}}]},
  {"name":"StartGate","layer":"StageStart","components":[
    {"type":"PointStartScript"},{"type":"BoxCollider2D","isTrigger":true,"size":[0.5,2]}]},
  {"name":"GoalGate","layer":"StageEnd","components":[
    {"type":"PointEndScript"},{"type":"BoxCollider2D","isTrigger":true,"size":[0.5,2]}]},
  {"name":"SceneCotrol","components":[{"type":"SceneCotrol"},{"type":"AdMobManager"}]}]})";

inline void addScenes(engine::testing::TestGame& game) {
    game.addSceneJson(kBaseScene, kBaseJson);
    game.addSceneJson(kStageScene, kStageJson);
}

// One adventurer of the test party.
struct Member {
    int id = 0;
    std::string name = "Rell";
    int job = 1;
    int job_level = 0;  // level in `job`
    int weapon = 0;
    int hp = 100;
    int level = 10;
};

inline std::vector<Member> fourFighters() { return {{0, "Rell"}, {1, "Bea"}, {2, "Cid"}, {3, "Dora"}}; }

// Roster records for the members, who form the party in this order.
inline void setParty(CharacterObject& CO, DataObject& DO, const std::vector<Member>& members) {
    DO.Party_List = {-1, -1, -1, -1};
    for (std::size_t slot = 0; slot < members.size() && slot < 4; ++slot) {
        const Member& m = members[slot];
        CharacterSave record;
        record.player_id = m.id;
        record.chara_name = m.name;
        record.job_id = m.job;
        record.job_level_Keys = {0, m.job};
        record.job_level_Vals = {0, m.job_level};
        record.LEVEL = m.level;
        record.VIT = 40;
        record.MAX_HP = m.hp > 0 ? m.hp : 100;
        record.HP = m.hp;
        record.weapon = m.weapon;
        CO.setCharacterSave(record);
        DO.Party_List[slot] = m.id;
    }
}

// An enemy made the way the stage makes one: a copy of the template on the
// party line at x, the boss flags and the direction, then startEnemy.
inline Enemy& spawnEnemy(engine::Game& game, GameStage& stage, int enemy_no, float x, int move_mode,
                         int forced_level, bool boss, bool last_stage) {
    engine::GameObject* copy = game.instantiate(stage.EnemyTemp, {x, kPartyLine, 0.0f});
    Enemy* enemy = copy->getComponentInChildren<Enemy>();
    enemy->isBoss = boss;
    enemy->isLASTSTAGE = last_stage;
    enemy->move_mode = move_mode;
    enemy->startEnemy(enemy_no, forced_level);
    return *enemy;
}

// How often effect clip `se` has played since the test began.
inline int effectsPlayed(engine::testing::TestGame& game, int se) {
    int times = 0;
    for (const engine::PlayedSound& sound : game.sounds()) {
        if (sound.clip.bank == "se" && sound.clip.index == se) ++times;
    }
    return times;
}

// The current stage sends no waves, no boss, no rare boss and no remarks.
inline void quietStage(TempObject& TO) {
    TO.stage_data_record[20] = "-1";
    TO.stage_data_record[4] = "-1";
    TO.stage_data_record[22] = "";
    TO.stage_data_record[27] = "-1";
    TO.stage_data_record[28] = "-1";
}

// Registers the game, loads the persistent objects at 30 frames a second and
// fills the slot with `members` on a quiet stage of battle area 101.
inline void openBase(engine::testing::TestGame& game, const std::vector<Member>& members = fourFighters()) {
    registerGameComponents(game.game().registry());
    game.useAssets();
    addScenes(game);
    game.setFrameTime(1.0f / 30.0f);
    game.load(kBaseScene);
    game.step();
    setParty(*game.game().find<CharacterObject>(), *game.game().find<DataObject>(), members);
    TempObject& TO = *game.game().find<TempObject>();
    TO.setAreaData(101, 0);
    quietStage(TO);
}

// Loads the stage, whose start builds the party; its controller, or null.
inline GameStage* openStage(engine::testing::TestGame& game) {
    game.load(kStageScene);
    game.step();
    return game.game().find<GameStage>();
}

}  // namespace stage_scene
