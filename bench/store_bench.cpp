// Cost of the game's save pattern on the real store, in a folder where the
// game keeps its saves: write slot-sized texts and flush them (one committed,
// fsynced transaction in WAL mode).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/BenchFolder.h"
#include "engine/data/SqliteStore.h"

namespace {

std::string slotText(std::size_t bytes) {
    std::string text;
    text.reserve(bytes);
    for (std::size_t i = 0; text.size() < bytes; ++i)
        text += "\"gold\":" + std::to_string(i * 7919 % 10007) + ",";
    text.resize(bytes);
    return text;
}

struct Write {
    std::string key;
    std::string text;
};

// Each round writes every text of `round(n)` and flushes once; three rounds
// take turns, as saves of the three slots would.
template <typename Round>
void measureRounds(benchmark::State& state, Round round) {
    const bench::BenchFolder folder("store-bench");
    engine::SqliteStore::OpenResult opened = engine::SqliteStore::open(folder.path() / "store.sqlite3");
    if (!opened.store) {
        state.SkipWithError(opened.error.c_str());
        return;
    }
    std::vector<double> millis;
    millis.reserve(static_cast<std::size_t>(state.max_iterations));
    int n = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<Write>& writes = round(n++ % 3);
        const auto start = std::chrono::steady_clock::now();
        bool ok = true;
        for (const Write& write : writes) ok = opened.store->setText(write.key, write.text).ok && ok;
        ok = opened.store->flush().ok && ok;
        millis.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (!ok) {
            state.SkipWithError("store write or flush failed");
            break;
        }
        bytes = 0;
        for (const Write& write : writes) bytes += write.text.size();
    }
    std::sort(millis.begin(), millis.end());
    if (!millis.empty()) {
        state.counters["p50_ms"] = millis[millis.size() / 2];
        state.counters["p99_ms"] = millis[std::min(millis.size() - 1, millis.size() * 99 / 100)];
        state.counters["max_ms"] = millis.back();
        state.counters["kb_per_flush"] = static_cast<double>(bytes) / 1024.0;
    }
}

// One slot-sized text per flush.
void StoreSetAndFlush20KB(benchmark::State& state) {
    std::vector<std::vector<Write>> rounds;
    for (int slot = 0; slot < 3; ++slot)
        rounds.push_back({{"DATAKEY" + std::to_string(slot), slotText(20 * 1024)}});
    measureRounds(state, [&](int slot) -> const std::vector<Write>& { return rounds[slot]; });
}

// The game's whole-slot save in one commit: 52 KB over eleven keys, about
// half in the slot state and half in ten records, as in a slot deep in the
// story (core_save_bench reports the shape of its full slot).
void StoreSetAndFlushFullSlot52KB(benchmark::State& state) {
    constexpr std::size_t kStateBytes = 26 * 1024;
    constexpr std::size_t kRecordBytes = kStateBytes / 10;
    std::vector<std::vector<Write>> rounds(3);
    for (int slot = 0; slot < 3; ++slot) {
        const std::string digit = std::to_string(slot);
        rounds[slot].push_back({"DATAKEY" + digit, slotText(kStateBytes)});
        for (int id = 0; id < 10; ++id)
            rounds[slot].push_back({"CHARA0KEY" + digit + std::to_string(id), slotText(kRecordBytes)});
    }
    measureRounds(state, [&](int slot) -> const std::vector<Write>& { return rounds[slot]; });
}

BENCHMARK(StoreSetAndFlush20KB)->Iterations(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(StoreSetAndFlushFullSlot52KB)->Iterations(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
