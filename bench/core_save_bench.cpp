// Saving and loading a full slot (ten named characters, realistic maps) on
// the real store: AllSave writes eleven keys in one commit; Load reads them
// back into the slot state and the roster, and each load is checked to have
// brought the slot back. And the start-up with three such slots: the read of
// every slot's state and records, and the whole open (file check, slot
// reads, the backup when the store changed or the comparison when it did not).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/Player.h"
#include "bench/BenchFolder.h"
#include "core/CharacterObject.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/SaveSlotCheck.h"
#include "game/GameComponents.h"
#include "core/TempObject.h"
#include "engine/data/GameStore.h"
#include "engine/data/SqliteStore.h"
#include "engine/testing/TestGame.h"

namespace {

// Times saves, loads and store openings with its own steady-clock samples, one per iteration,
// which report turns into percentile counters. The save and load runs share measure: it builds the
// title scene over an SQLite store in a bench folder, fills a slot, saves it once and then repeats
// prepare, step and check. The start-up runs first let storeThreeFullSlots write the file, then
// work on that file without a game scene. The order matters: the scene must be loaded before
// fillSlot, and a slot saved before it is loaded or read. Failures end a run through
// SkipWithError.
const char* kTitleScene = R"({"objects":[
  {"name":"GameData","components":[
    {"type":"DataSystem"},{"type":"DataObject"},{"type":"DataSave"},{"type":"CharacterObject"},
    {"type":"TempObject","player":{"template":"Member"}}]}],
  "templates":[{"name":"Member","components":[{"type":"Player"}]}]})";

// Must differ from the 0 that forgetSlot writes, or slotIsBack could not tell a load that worked
// from one that did nothing.
constexpr int kGold = 1234567;

// Fills and checks the roster alike, and differs for each id (3 gives 冒険者3), so records loaded
// into the wrong places fail the check.
std::string adventurerName(int id) { return "冒険者" + std::to_string(id); }

// A slot well into the game: every shop, clear, defeat and forge map filled.
void fillSlot(engine::Game& game) {
    // The lookups here are dereferenced directly, so the title scene with its GameData object must
    // be loaded before this is called.
    DataObject& DO = *game.find<DataObject>();
    DO.save_id = 0;
    DO.gold = kGold;
    DO.Supporter_name = "フェアリー";
    // maps() lists pointers to DataObject's map members, so a map added to that list is filled
    // here without a change to this loop.
    for (const SlotMapLists& entry : DataObject::maps()) {
        std::map<int, int>& map = DO.*entry.map;
        // Sparse keys 0, 7, ... 413 with values below 9999 of varying length: k = 1 stores 1013
        // under key 7, k = 10 stores 131 under key 70.
        for (int k = 0; k < 60; ++k) map[k * 7] = k * 1013 % 9999;
    }
    for (int k = 0; k < 185; ++k) {
        DO.enemy_defeat_list[k] = 100000 + k;
        DO.enemy_max_level_list[k] = 300 + k;
    }
    for (int k = 0; k < 105; ++k) DO.area_clear_list[k * 10] = 50;
    CharacterObject& CO = *game.find<CharacterObject>();
    for (int id = 0; id < 10; ++id) {
        // A new record for each character, so the key and value lists start empty instead of
        // growing from one id to the next.
        CharacterSave record;
        record.player_id = id;
        record.chara_name = adventurerName(id);
        record.MAX_HP = record.HP = 54321;
        for (int j = 0; j < 17; ++j) {
            // Keys and values are parallel lists: entry n of one belongs to entry n of the other,
            // so each key is pushed together with its value.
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
        // slotIsBack later looks for the record with player_id n at position n of the roster.
        CO.setCharacterSave(record);
    }
    game.find<TempObject>()->setTempPlayers(1);
}

// Sorts the caller's samples in place, so their order in time is lost afterwards. Without samples
// it sets no counters, since back() needs at least one.
void report(benchmark::State& state, std::vector<double>& millis) {
    std::sort(millis.begin(), millis.end());
    if (millis.empty()) return;
    state.counters["p50_ms"] = millis[millis.size() / 2];
    // With 1000 samples this is index 990, leaving nine slower ones above it; the median above is
    // index 500.
    state.counters["p99_ms"] = millis[std::min(millis.size() - 1, millis.size() * 99 / 100)];
    state.counters["max_ms"] = millis.back();
}

// Each round runs `prepare`, then the timed `step`, then `check`; a false answer ends the run.
template <typename Prepare, typename Step, typename Check>
void measure(benchmark::State& state, Prepare prepare, Step step, Check check) {
    // Declared first and so destroyed last: the folder object outlives the game that holds the
    // store open inside it.
    const bench::BenchFolder folder("core-save-bench");
    engine::testing::TestGame test;
    auto opened = engine::SqliteStore::open(folder.path() / "store.sqlite3");
    if (!opened.store) {
        state.SkipWithError(opened.error.c_str());
        return;
    }
    // Ownership moves to the game, and opened.store is empty from here on; later code reaches the
    // store through test.store(). It is provided before the scene loads, so it is in place when
    // the components start.
    test.game().provide<engine::KeyValueStore>(
        std::shared_ptr<engine::KeyValueStore>(std::move(opened.store)));
    // The scene text names its components by type, so the types are registered before the load
    // that creates them.
    registerGameComponents(test.game().registry());
    test.addSceneJson("Title", kTitleScene);
    test.load("Title");
    fillSlot(test.game());
    DataSave& DS = *test.game().find<DataSave>();
    // This untimed save gives Load something to read, and makes each timed AllSave a rewrite of a
    // slot that is already there, not a first write.
    if (!DS.AllSave()) {
        state.SkipWithError("the first save failed");
        return;
    }
    // The slot's shape in the store: the state and ten records.
    const std::size_t state_bytes = test.store().getText(*DataSave::slotKey(0), "").size();
    std::size_t record_bytes = 0;
    for (int id = 0; id < 10; ++id)
        record_bytes += test.store().getText(*DataSave::charaKey(0, id), "").size();
    state.counters["state_kb"] = static_cast<double>(state_bytes) / 1024.0;
    state.counters["records_kb"] = static_cast<double>(record_bytes) / 1024.0;
    std::vector<double> millis;
    // The library's own time covers the whole loop body, prepare and check included; only the
    // millis counters show the step alone.
    for (auto _ : state) {
        prepare(test.game());
        const auto start = std::chrono::steady_clock::now();
        const bool ok = step(DS);
        // The clock is read before push_back runs, so growth of the vector stays out of the
        // sample. The sample is kept even when the step then turns out to have failed.
        millis.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (!ok) {
            // SkipWithError only marks the run as failed; the break is what leaves the loop.
            state.SkipWithError("the step reported a failure");
            break;
        }
        if (!check(test.game())) {
            state.SkipWithError("the step did not do its work");
            break;
        }
    }
    report(state, millis);
}

// Nothing is prepared, because the filled slot stays in memory from round to round, and the only
// test of a round is the answer of AllSave itself.
void AllSaveFullSlot(benchmark::State& state) {
    measure(
        state, [](engine::Game&) {}, [](DataSave& DS) { return DS.AllSave(); },
        [](engine::Game&) { return true; });
}

// Memory forgets the slot before each load, so only a load that worked brings it back.
void forgetSlot(engine::Game& game) {
    // Clears just what slotIsBack compares, the gold and the names; the maps and point lists keep
    // their values between rounds.
    game.find<DataObject>()->gold = 0;
    for (CharacterSave& record : game.find<CharacterObject>()->chara_saves) record.chara_name.clear();
}

// Indexes the roster without a size check, so it relies on the ten records set by fillSlot.
bool slotIsBack(engine::Game& game) {
    if (game.find<DataObject>()->gold != kGold) return false;
    const std::vector<CharacterSave>& roster = game.find<CharacterObject>()->chara_saves;
    for (int id = 0; id < 10; ++id) {
        if (roster[static_cast<std::size_t>(id)].chara_name != adventurerName(id)) return false;
    }
    return true;
}

void LoadFullSlot(benchmark::State& state) {
    measure(
        state, forgetSlot, [](DataSave& DS) { return DS.Load(0); }, slotIsBack);
}

// Three full slots in the store at `file`; false when a save failed.
bool storeThreeFullSlots(const std::filesystem::path& file, benchmark::State& state) {
    // The game is local to this function, so it and its hold on the store are gone before the
    // caller opens the same file again.
    engine::testing::TestGame test;
    auto opened = engine::SqliteStore::open(file);
    if (!opened.store) return false;
    test.game().provide<engine::KeyValueStore>(
        std::shared_ptr<engine::KeyValueStore>(std::move(opened.store)));
    registerGameComponents(test.game().registry());
    test.addSceneJson("Title", kTitleScene);
    test.load("Title");
    fillSlot(test.game());
    DataSave& DS = *test.game().find<DataSave>();
    std::size_t bytes = 0;
    for (int slot = 0; slot < 3; ++slot) {
        // The same state in memory is saved three times; only save_id changes, which sends each
        // AllSave to another slot.
        test.game().find<DataObject>()->save_id = slot;
        if (!DS.AllSave()) return false;
        for (const std::string& key : saveSlotKeys(slot)) bytes += test.store().getText(key, "").size();
    }
    // The bytes of all three slots were summed, so this is the mean size of one slot.
    state.counters["slot_kb"] = static_cast<double>(bytes) / 3.0 / 1024.0;
    return true;
}

void StartUpReadsThreeFullSlots(benchmark::State& state) {
    const bench::BenchFolder folder("slot-read-bench");
    const std::filesystem::path file = folder.path() / "store.sqlite3";
    if (!storeThreeFullSlots(file, state)) {
        state.SkipWithError("the slots were not stored");
        return;
    }
    // Opened once, ahead of the loop, so the samples hold the slot reads without the cost of
    // opening the file.
    auto opened = engine::SqliteStore::open(file);
    std::vector<double> millis;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bool all_read = true;
        // The read stands left of the && so that it runs even after an earlier slot failed; the
        // other way round, a failure would cut the remaining reads out of the sample.
        for (int slot = 0; slot < 3; ++slot)
            all_read = readSaveSlot(*opened.store, slot) == engine::SlotCheck::Verdict::Reads && all_read;
        millis.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (!all_read) {
            state.SkipWithError("a slot did not read");
            break;
        }
    }
    report(state, millis);
}

// `changed`: each start finds something new since the last backup, so it makes one.
void timeStartUp(benchmark::State& state, bool changed) {
    const bench::BenchFolder folder("start-up-bench");
    const std::filesystem::path file = folder.path() / "store.sqlite3";
    if (!storeThreeFullSlots(file, state)) {
        state.SkipWithError("the slots were not stored");
        return;
    }
    // Built once outside the timing and handed to each opening.
    const engine::SlotCheck slots = saveSlotCheck();
    std::vector<double> millis;
    int round = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Lives for one round only: the store is released at the end of the loop body, after the
        // sample was taken, and the next round opens the file afresh.
        engine::GameStore opened = engine::openGameStore(file, slots);
        millis.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (!opened.notice.empty()) {
            state.SkipWithError(("the start-up found a fault: " + opened.notice.reason).c_str());
            break;
        }
        // Written after the sample, so it is the next round that finds the change. The counter
        // gives a new value each time (1, 2, 3...), and flush puts it in the store before the
        // round closes it. When `changed` is false, the && stops before anything is written.
        if (changed && !(opened.store->setInt("ROUND", ++round) && opened.store->flush())) {
            state.SkipWithError("the change was not stored");
            break;
        }
    }
    report(state, millis);
}

void StartUpOpenThreeFullSlotsChanged(benchmark::State& state) { timeStartUp(state, true); }
void StartUpOpenThreeFullSlotsUnchanged(benchmark::State& state) { timeStartUp(state, false); }

BENCHMARK(AllSaveFullSlot)->Iterations(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadFullSlot)->Iterations(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(StartUpReadsThreeFullSlots)->Iterations(300)->Unit(benchmark::kMillisecond);
// With 100 samples, report's p99 index is 99, the last one, so p99_ms equals max_ms in both
// opening runs.
BENCHMARK(StartUpOpenThreeFullSlotsChanged)->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(StartUpOpenThreeFullSlotsUnchanged)->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
