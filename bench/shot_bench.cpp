// Shots from the shipped "Shot" template: the cost of making, setting up and
// destroying one, and of 300 live shots flying through 30 fps frames against
// 300 bare trigger bodies of the same shape. Run from the repository root (or
// with DH_ASSETS naming the assets folder), in a Release build.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/AttackShot.h"
#include "battle/Character.h"
#include "game/GameComponents.h"
#include "core/TempObject.h"
#include "engine/Log.h"
#include "engine/scene/Game.h"
#include "engine/scene/Physics2D.h"
#include "engine/testing/TestGame.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;

const char* kField = R"({"objects":[
  {"name":"GameData","components":[
    {"type":"DataSystem"},{"type":"DataObject"},{"type":"DataSave"},{"type":"CharacterObject"},{"type":"TempObject"}]},
  {"name":"SoundManager","components":[{"type":"SoundManagerScript","SE":{"bank":"se","count":28,"length":1}}]},
  {"name":"Fighter","position":[0,1.55,0]}],
  "templates":[{"name":"Bare","layer":"Shot","components":[
    {"type":"SpriteRenderer","size":[0.5,0.5]},
    {"type":"RigidBody2D","gravityScale":0.05,"mass":1,"fixedRotation":true},
    {"type":"CircleCollider2D","isTrigger":true,"radius":0.4}]}]})";

// A field with the persistent objects and a party member's sheet that
// shoots a bow, the spell of a typical cast or a summon.
struct Field {
    Field() {
        registerGameComponents(game.game().registry());
        game.useAssets();
        game.addSceneJson("Field", kField);
        game.setFrameTime(kFrame);
        game.load("Field");
        game.step();
        TO = game.game().find<TempObject>();
        TO->party_jobs_list = {{1, 1}, {8, 1}, {13, 1}};
        sheet->fighter_object = game.object("Fighter");
        sheet->attack_power = 40;
        sheet->magic_power = 40;
        sheet->weapon = 9;
        sheet->magic = 7;
        shot = game.game().library().findTemplate("", "Shot");
        bare = game.game().library().findTemplate("scene:Field", "Bare");
    }
    AttackShot* shoot(bool magic) {
        engine::GameObject* copy = game.game().instantiate(shot, {0.35f, 1.55f, 0.0f}, 0.0f);
        AttackShot* s = copy->getComponent<AttackShot>();
        s->AttackStart(sheet, 0, 1, 0.0f, magic, TO, -1, 50.0f);
        return s;
    }

    engine::testing::TestGame game;
    TempObject* TO = nullptr;
    std::shared_ptr<Character> sheet = std::make_shared<Character>();
    engine::TemplateRef shot;
    engine::TemplateRef bare;
};

// Make one shot from the shared template, set it up and destroy it; the
// freeing at the frame's end is timed too, a frame per 64 shots.
void BM_ShotSetUpAndDestroy(benchmark::State& state) {
    Field field;
    const bool magic = state.range(0) != 0;
    int made = 0;
    for (auto _ : state) {
        AttackShot* s = field.shoot(magic);
        field.game.game().destroy(s->gameObject());
        if (++made % 64 == 0) field.game.step();
    }
    state.SetItemsProcessed(made);
}
BENCHMARK(BM_ShotSetUpAndDestroy)->Arg(0)->Arg(1)->ArgName("magic")->Unit(benchmark::kMicrosecond);

// 300 live shots that never end, stepped frame by frame (hooks, physics, drawing none).
void BM_FrameWith300Shots(benchmark::State& state) {
    Field field;
    for (int i = 0; i < 300; ++i) {
        AttackShot* s = field.shoot(i % 2 == 0);
        s->attack_dist_time = 1.0e9f;
        s->next_attack = -1;
    }
    field.game.step();
    for (auto _ : state) field.game.step();
}
BENCHMARK(BM_FrameWith300Shots)->Unit(benchmark::kMicrosecond);

// The same frames over 300 trigger bodies of the same shape without the shot's hooks.
void BM_FrameWith300BareTriggerBodies(benchmark::State& state) {
    Field field;
    for (int i = 0; i < 300; ++i) {
        engine::GameObject* copy = field.game.game().instantiate(field.bare, {0.35f, 1.55f, 0.0f}, 0.0f);
        copy->getComponent<engine::RigidBody2D>()->setVelocity({1.2f, 0.0f});
    }
    field.game.step();
    for (auto _ : state) field.game.step();
}
BENCHMARK(BM_FrameWith300BareTriggerBodies)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
