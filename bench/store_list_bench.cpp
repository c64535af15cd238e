// The weapon store's list at its largest: all 74 weapons on show, and one
// press at the multiplier 10, which buys (or sells) ten pieces, stores them in
// one commit, rebuilds the whole list once and frees the old rows when the
// frame ends. Reports the press frame's p50, p99 and worst time on the
// in-memory store and on the disk store, and the single 74-row build.
// Targets: the press frame p99 <= 16 ms (half a 30 fps frame), the build <= 2 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchFolder.h"
#include "core/CharacterObject.h"
#include "core/DataObject.h"
#include "game/GameComponents.h"
#include "core/SceneCotrol.h"
#include "core/TempObject.h"
#include "engine/Log.h"
#include "engine/data/DataPaths.h"
#include "engine/data/SqliteStore.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/TestGame.h"
#include "tables/equipment/DataWeapon.h"
#include "town/WeaponStoreScroll.h"

namespace {

constexpr int kWeapons = 74;
constexpr int kPlenty = 1000000;
constexpr const char* kRows = "StoreList/Scroll/Content";

void report(benchmark::State& state, std::vector<double>& millis) {
    std::sort(millis.begin(), millis.end());
    if (millis.empty()) return;
    state.counters["p50_ms"] = millis[millis.size() / 2];
    state.counters["p99_ms"] = millis[std::min(millis.size() - 1, millis.size() * 99 / 100)];
    state.counters["max_ms"] = millis.back();
}

// The shipped store with every weapon in stock and owned, the list of
// `list_status` (0 buy, 1 sell) open over it and the multiplier at 10.
class StoreBench {
public:
    StoreBench(int list_status, bool on_disk) : folder_("store-list-bench") {
        engine::Log::startCapture();
        engine::Game& game = test_.game();
        if (on_disk) {
            auto opened = engine::SqliteStore::open(folder_.path() / "store.sqlite3");
            if (!opened.store) {
                error_ = opened.error;
                return;
            }
            game.provide<engine::KeyValueStore>(
                std::shared_ptr<engine::KeyValueStore>(std::move(opened.store)));
        }
        registerGameComponents(game.registry());
        game.library().addAssetsDirectory(engine::assetsDirectory().string());
        test_.load("Title");
        test_.step();
        DataObject& slot = *game.find<DataObject>();
        slot.save_id = 0;
        slot.gold = 9999999;
        CharacterSave hero;
        hero.player_id = 0;
        hero.chara_name = "Aldo";
        game.find<CharacterObject>()->setCharacterSave(hero);
        for (int id = 0; id < kWeapons; ++id) {
            slot.sell_weapon_list[id] = kPlenty;
            slot.have_weapon_list[id] = kPlenty;
        }
        test_.load("WeaponStore");
        test_.step();
        game.find<TempObject>()->weapon_bai = 10;
        game.find<SceneCotrol>()->ToWeaponStoreList(list_status);
        test_.step(2);
        list_ = game.find<WeaponStoreScroll>();
        if (!list_ || rows() != kWeapons || !game.loadErrors().empty())
            error_ = "the list did not open whole";
    }
    ~StoreBench() { engine::Log::stopCapture(); }

    const std::string& error() const { return error_; }
    engine::testing::TestGame& test() { return test_; }
    WeaponStoreScroll& list() { return *list_; }
    int rows() const {
        const engine::GameObject* content = test_.object(kRows);
        int live = 0;
        for (std::size_t i = 0; content && i < content->childCount(); ++i) live += content->child(i)->alive();
        return live;
    }

private:
    bench::BenchFolder folder_;
    engine::testing::TestGame test_;
    WeaponStoreScroll* list_ = nullptr;
    std::string error_;
};

// One press on the wooden stick's row: the press frame, timed whole.
void pressFrame(benchmark::State& state, int list_status, bool on_disk) {
    StoreBench bench(list_status, on_disk);
    if (!bench.error().empty()) {
        state.SkipWithError(bench.error().c_str());
        return;
    }
    DataObject& slot = *bench.test().game().find<DataObject>();
    std::vector<double> millis;
    for (auto _ : state) {
        const int owned = slot.have_weapon_list[1];
        const auto start = std::chrono::steady_clock::now();
        const bool pressed = bench.test().press(std::string(kRows) + "/Item1/Button0");
        millis.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (!pressed || std::abs(slot.have_weapon_list[1] - owned) != 10 || bench.rows() != kWeapons) {
            state.SkipWithError("the press did not trade ten pieces");
            break;
        }
        // Buying keeps the gold up; selling keeps the stock of copies.
        slot.gold = 9999999;
    }
    report(state, millis);
}

void BuyTenOnTheWeaponList(benchmark::State& state) { pressFrame(state, 0, false); }
void SellTenOnTheWeaponList(benchmark::State& state) { pressFrame(state, 1, false); }
void BuyTenOnTheWeaponListOnDisk(benchmark::State& state) { pressFrame(state, 0, true); }
void SellTenOnTheWeaponListOnDisk(benchmark::State& state) { pressFrame(state, 1, true); }

// One build of the 74-row buy list; the frame that frees the old rows is not timed.
void BuildTheWeaponList(benchmark::State& state) {
    StoreBench bench(0, false);
    if (!bench.error().empty()) {
        state.SkipWithError(bench.error().c_str());
        return;
    }
    std::vector<double> millis;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bench.list().dispList();
        millis.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        bench.test().step();
        const bool whole = bench.rows() == kWeapons;
        state.ResumeTiming();
        if (!whole) {
            state.SkipWithError("the build did not make every row");
            break;
        }
    }
    report(state, millis);
}

// p99 over 1,000 presses.
BENCHMARK(BuyTenOnTheWeaponList)->Iterations(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(SellTenOnTheWeaponList)->Iterations(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BuyTenOnTheWeaponListOnDisk)->Iterations(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(SellTenOnTheWeaponListOnDisk)->Iterations(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildTheWeaponList)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
