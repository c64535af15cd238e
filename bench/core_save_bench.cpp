// Saving and loading a full slot (ten named characters, realistic maps) on
// the real store: AllSave writes eleven keys, each flushed; Load reads them
// back and builds the ten roster controllers.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/Player.h"
#include "core/CharacterObject.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/GameComponents.h"
#include "core/TempObject.h"
#include "engine/data/SqliteStore.h"
#include "engine/testing/TestGame.h"

namespace {

namespace fs = std::filesystem;

const char* kTitleScene = R"({"objects":[
  {"name":"GameData","components":[
    {"type":"DataSystem"},{"type":"DataObject"},{"type":"DataSave"},{"type":"CharacterObject"},
    {"type":"TempObject","player":{"template":"Member"}}]}],
  "templates":[{"name":"Member","components":[{"type":"Player"}]}]})";

fs::path benchFolder() {
    const char* chosen = std::getenv("DH_BENCH_DIR");
    std::string pattern =
        ((chosen && *chosen) ? fs::path(chosen) : fs::temp_directory_path()) / "dh-core-bench-XXXXXX";
    return mkdtemp(pattern.data());
}

// A slot well into the game: every shop, clear, defeat and forge map filled.
void fillSlot(engine::Game& game) {
    DataObject& DO = *game.find<DataObject>();
    DO.save_id = 0;
    DO.gold = 1234567;
    DO.Supporter_name = "フェアリー";
    for (const SlotMapLists& entry : DataObject::maps()) {
        std::map<int, int>& map = DO.*entry.map;
        for (int k = 0; k < 60; ++k) map[k * 7] = k * 1013 % 9999;
    }
    for (int k = 0; k < 185; ++k) {
        DO.enemy_defeat_list[k] = 100000 + k;
        DO.enemy_max_level_list[k] = 300 + k;
    }
    for (int k = 0; k < 105; ++k) DO.area_clear_list[k * 10] = 50;
    CharacterObject& CO = *game.find<CharacterObject>();
    for (int id = 0; id < 10; ++id) {
        CharacterSave record;
        record.player_id = id;
        record.chara_name = "冒険者" + std::to_string(id);
        record.MAX_HP = record.HP = 54321;
        for (int j = 0; j < 17; ++j) {
            record.job_level_Keys.push_back(j);
            record.job_level_Vals.push_back(30 + j);
            record.job_point_Keys.push_back(j);
            record.job_point_Vals.push_back(99999 - j);
        }
        for (int w = 0; w < 120; ++w) {
            record.weapon_point_Keys.push_back(w);
            record.weapon_point_Vals.push_back(1000000 + w);
        }
        for (int m = 0; m < 47; ++m) {
            record.magic_point_Keys.push_back(m);
            record.magic_point_Vals.push_back(500000 + m);
        }
        CO.setCharacterSave(record);
    }
    game.find<TempObject>()->setTempPlayers(1);
}

void report(benchmark::State& state, std::vector<double>& millis) {
    std::sort(millis.begin(), millis.end());
    if (millis.empty()) return;
    state.counters["p50_ms"] = millis[millis.size() / 2];
    state.counters["p99_ms"] = millis[std::min(millis.size() - 1, millis.size() * 99 / 100)];
    state.counters["max_ms"] = millis.back();
}

template <typename Step>
void measure(benchmark::State& state, Step step) {
    const fs::path folder = benchFolder();
    {
        engine::testing::TestGame test;
        auto opened = engine::SqliteStore::open(folder / "store.sqlite3");
        if (!opened.store) {
            state.SkipWithError(opened.error.c_str());
            return;
        }
        test.game().provide<engine::KeyValueStore>(
            std::shared_ptr<engine::KeyValueStore>(std::move(opened.store)));
        registerGameComponents(test.game().registry());
        test.addSceneJson("Title", kTitleScene);
        test.load("Title");
        fillSlot(test.game());
        DataSave& DS = *test.game().find<DataSave>();
        DS.AllSave();
        std::vector<double> millis;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            step(DS);
            millis.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        report(state, millis);
    }
    std::error_code error;
    fs::remove_all(folder, error);
}

void AllSaveFullSlot(benchmark::State& state) {
    measure(state, [&](DataSave& DS) {
        if (!DS.AllSave()) state.SkipWithError("save failed");
    });
}

void LoadFullSlot(benchmark::State& state) {
    measure(state, [](DataSave& DS) { DS.Load(0); });
}

BENCHMARK(AllSaveFullSlot)->Iterations(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadFullSlot)->Iterations(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
