// The fighters' own per-frame cost on a battle stage at 30 frames a second,
// no shots: 100 enemies walking toward 4 standing party members; then the 4
// members walking among 100 enemies whose deaths make them retarget.

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "battle/Emitter.h"
#include "battle/Enemy.h"
#include "battle/Player.h"
#include "core/TempObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/scene/Physics2D.h"
#include "engine/testing/TestGame.h"

#include "../tests/battle/StageScene.h"
#include "CountedAllocations.h"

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

// --- the party members -------------------------------------------------------

// The party walking toward the goal among 100 enemies spread over the stage
// ahead of it. Every tenth frame the members' targets fall (HP 0), so the
// members scan again; every 100 frames the fallen get up again.
struct Walk {
    engine::testing::TestGame game;
    std::vector<Enemy*> enemies;
    std::vector<Player*> members;
    int frame = 0;

    Walk() {
        engine::Log::startCapture();
        stage_scene::openBase(game);
        GameStage* stage = stage_scene::openStage(game);
        engine::Random::game().seed(19);
        for (int k = 0; k < kEnemies; ++k) {
            enemies.push_back(&stage_scene::spawnEnemy(
                game.game(), *stage, 0, 2.0f + 0.3f * static_cast<float>(k), -1, -1, false, false));
        }
        TempObject* TO = game.game().find<TempObject>();
        for (int id = 0; id < 4; ++id) {
            Player* p = TO->players[static_cast<std::size_t>(id)].get();
            p->chara.setPartySpeed(3.0f);
            p->move_mode = 1;
            members.push_back(p);
        }
        game.step();
    }
    // The deaths and recoveries of this frame, before it runs.
    void fate() {
        if (++frame % 10 == 0) {
            for (Player* p : members) {
                if (Enemy* aim = p->target.get()) aim->chara->HP = 0;
            }
        }
        if (frame % 100 == 0) {
            for (Enemy* e : enemies) e->chara->HP = e->chara->MAX_HP;
        }
    }
};

// Whole frames with the members' hooks running.
void BM_WalkFrameWithMembers(benchmark::State& state) {
    Walk walk;
    for (auto _ : state) {
        walk.fate();
        walk.game.step();
    }
}
BENCHMARK(BM_WalkFrameWithMembers)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

// The same frames with the Player components switched off.
void BM_WalkFrameMembersOff(benchmark::State& state) {
    Walk walk;
    for (Player* p : walk.members) p->setEnabled(false);
    for (auto _ : state) {
        walk.fate();
        walk.game.step();
    }
}
BENCHMARK(BM_WalkFrameMembersOff)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

// Only the members' hooks, called by the benchmark on components switched
// off, timing just those calls; and the heap allocations of the target scans.
void BM_MemberHooksPerFrame(benchmark::State& state) {
    Walk walk;
    for (Player* p : walk.members) p->setEnabled(false);
    long long scan_allocations = 0;
    long long scans = 0;
    for (auto _ : state) {
        walk.fate();
        const auto begin = std::chrono::steady_clock::now();
        for (Player* p : walk.members) p->update(kFrame);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        const long long before = static_cast<long long>(counted_allocations::allocations);
        for (Player* p : walk.members) p->setTarget();
        scan_allocations += static_cast<long long>(counted_allocations::allocations) - before;
        scans += static_cast<long long>(walk.members.size());
        walk.game.step();
    }
    state.counters["scan_allocations"] = static_cast<double>(scan_allocations);
    state.counters["scans"] = static_cast<double>(scans);
}
BENCHMARK(BM_MemberHooksPerFrame)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
