// Cost of the game's save pattern on the real store: write one slot-sized
// text and flush it (one committed, fsynced transaction in WAL mode).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/SqliteStore.h"

namespace {

namespace fs = std::filesystem;

// DH_BENCH_DIR picks the disk to measure; by default the system's temporary folder.
fs::path benchFolder() {
    const char* chosen = std::getenv("DH_BENCH_DIR");
    std::string pattern =
        ((chosen && *chosen) ? fs::path(chosen) : fs::temp_directory_path()) / "dh-store-bench-XXXXXX";
    return mkdtemp(pattern.data());
}

std::string slotText(std::size_t bytes) {
    std::string text;
    text.reserve(bytes);
    for (std::size_t i = 0; text.size() < bytes; ++i)
        text += "\"gold\":" + std::to_string(i * 7919 % 10007) + ",";
    text.resize(bytes);
    return text;
}

void StoreSetAndFlush20KB(benchmark::State& state) {
    const fs::path folder = benchFolder();
    {
        engine::SqliteStore::OpenResult opened = engine::SqliteStore::open(folder / "store.sqlite3");
        if (!opened.store) {
            state.SkipWithError(opened.error.c_str());
            return;
        }
        const std::string text = slotText(20 * 1024);
        std::vector<double> millis;
        millis.reserve(static_cast<std::size_t>(state.max_iterations));
        int round = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            // Alternate the three slot keys, as saves of different slots would.
            const bool ok =
                opened.store->setText("DATAKEY" + std::to_string(round++ % 3), text) && opened.store->flush();
            millis.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            if (!ok) {
                state.SkipWithError("store write or flush failed");
                break;
            }
        }
        std::sort(millis.begin(), millis.end());
        if (!millis.empty()) {
            state.counters["p50_ms"] = millis[millis.size() / 2];
            state.counters["p99_ms"] = millis[std::min(millis.size() - 1, millis.size() * 99 / 100)];
            state.counters["max_ms"] = millis.back();
        }
    }
    std::error_code error;
    fs::remove_all(folder, error);
}

BENCHMARK(StoreSetAndFlush20KB)->Iterations(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
