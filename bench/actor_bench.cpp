// The fighters' own per-frame cost on a battle stage: 100 enemies walking
// toward 4 standing party members at 30 frames a second, no shots.

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "battle/Emitter.h"
#include "battle/Enemy.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/scene/Physics2D.h"
#include "engine/testing/TestGame.h"

#include "../tests/battle/StageScene.h"

namespace {

constexpr int kEnemies = 100;
constexpr float kFrame = 1.0f / 30.0f;
// Slimes from x 25 on walk about 0.7 units a second: none reaches the party
// within this many frames, so every frame measured is a walking frame.
constexpr int kFrames = 600;

struct Stage {
    engine::testing::TestGame game;
    std::vector<Enemy*> enemies;

    Stage() {
        engine::Log::startCapture();
        stage_scene::openBase(game);
        GameStage* stage = stage_scene::openStage(game);
        engine::Random::game().seed(18);
        for (int k = 0; k < kEnemies; ++k) {
            Enemy& enemy = stage_scene::spawnEnemy(
                game.game(), *stage, 0, 25.0f + 0.5f * static_cast<float>(k), -1, -1, false, false);
            // No shots: the emitters stay quiet, while the enemies still swing on them.
            enemy.attack->setEnabled(false);
            enemy.magic->setEnabled(false);
            enemies.push_back(&enemy);
        }
        game.step();
    }
};

// Whole frames with the enemies' hooks running.
void BM_StageFrameWithEnemies(benchmark::State& state) {
    Stage stage;
    for (auto _ : state) stage.game.step();
}
BENCHMARK(BM_StageFrameWithEnemies)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

// The same frames with the Enemy components switched off: bodies, colliders,
// sprites, bars and the stage stay, and nothing pushes the enemies.
void BM_StageFrameEnemiesOff(benchmark::State& state) {
    Stage stage;
    for (Enemy* enemy : stage.enemies) enemy->setEnabled(false);
    for (auto _ : state) stage.game.step();
}
BENCHMARK(BM_StageFrameEnemiesOff)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

// The same frames with the Enemy components off while the benchmark pushes
// every body as a walking enemy is pushed, so the physics has the same work.
void BM_StageFrameEnemiesOffButPushed(benchmark::State& state) {
    Stage stage;
    std::vector<engine::RigidBody2D*> bodies;
    std::vector<float> pushes;
    for (Enemy* enemy : stage.enemies) {
        enemy->setEnabled(false);
        bodies.push_back(enemy->RD2.get());
        // The walking force while below top speed, as the hook gives it at battle speed 1.
        pushes.push_back(-enemy->chara->move_speed * 2.0f * 2.0f);
    }
    for (auto _ : state) {
        for (std::size_t k = 0; k < bodies.size(); ++k) {
            const bool below_top = bodies[k]->speed() < stage.enemies[k]->chara->max_move_speed;
            bodies[k]->addForce({below_top ? pushes[k] : 0.05f * pushes[k], 0.0f});
        }
        stage.game.step();
    }
}
BENCHMARK(BM_StageFrameEnemiesOffButPushed)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

// Only the hooks: the components are off, and each frame the benchmark calls
// all 100 hooks itself, timing just those calls.
void BM_EnemyHooksPerFrame(benchmark::State& state) {
    Stage stage;
    for (Enemy* enemy : stage.enemies) enemy->setEnabled(false);
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        for (Enemy* enemy : stage.enemies) enemy->update(kFrame);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        stage.game.step();
    }
}
BENCHMARK(BM_EnemyHooksPerFrame)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
