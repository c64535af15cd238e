// Cost of opening the game's store at start-up on a full store (three slots of
// the game's real shape, 52 KB over 11 keys each, and the settings): the
// quick check alone, and the whole start-up open (check, open, backup).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/data/GameStore.h"
#include "engine/data/SqliteStore.h"

namespace {

namespace fs = std::filesystem;

// DH_BENCH_DIR picks the disk to measure; by default the working folder (the
// build tree), since the system's temporary folder may live in memory.
fs::path benchFolder() {
    const char* chosen = std::getenv("DH_BENCH_DIR");
    std::string pattern = ((chosen && *chosen) ? fs::path(chosen) : fs::current_path()) / "dh-open-bench-XXXXXX";
    return mkdtemp(pattern.data());
}

std::string filler(std::size_t bytes, int seed) {
    std::string text;
    text.reserve(bytes + 16);
    for (std::size_t i = 0; text.size() < bytes; ++i) text += std::to_string((i * 7919 + seed) % 100003) + ",";
    text.resize(bytes);
    return text;
}

// Three full slots: a 12 KB state and ten 4 KB records each, and nine settings.
bool fillStore(const fs::path& file) {
    engine::SqliteStore::OpenResult opened = engine::SqliteStore::open(file);
    if (!opened.store) return false;
    engine::KeyValueStore& store = *opened.store;
    bool ok = true;
    for (int slot = 0; slot < 3; ++slot) {
        ok = store.setText("DATAKEY" + std::to_string(slot), filler(12 * 1024, slot)).ok && ok;
        for (int id = 0; id < 10; ++id)
            ok = store.setText("CHARA0KEY" + std::to_string(slot) + std::to_string(id), filler(4 * 1024, id)).ok && ok;
    }
    for (int k = 0; k < 9; ++k) ok = store.setFloat("SETTING" + std::to_string(k), 0.5f).ok && ok;
    return store.flush().ok && ok;
}

// A full store in a folder of its own, removed afterwards.
class FullStore {
public:
    FullStore() : folder_(benchFolder()), file_(folder_ / "store.sqlite3"), filled_(fillStore(file_)) {}
    ~FullStore() {
        std::error_code error;
        fs::remove_all(folder_, error);
    }
    const fs::path& file() const { return file_; }
    bool filled() const { return filled_; }

private:
    fs::path folder_;
    fs::path file_;
    bool filled_;
};

// Times `open` on a full store; `open` gives an error text, empty when all went well.
template <class Open>
void timeOpening(benchmark::State& state, Open open) {
    const FullStore store;
    if (!store.filled()) {
        state.SkipWithError("cannot fill the store");
        return;
    }
    for (auto _ : state) {
        if (const std::string error = open(store.file()); !error.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    state.counters["file_KB"] = static_cast<double>(fs::file_size(store.file())) / 1024.0;
}

void StoreQuickCheckFullStore(benchmark::State& state) {
    timeOpening(state, [](const fs::path& file) { return engine::SqliteStore::checkFile(file); });
}
BENCHMARK(StoreQuickCheckFullStore)->Unit(benchmark::kMillisecond);

// The plain open the check and the backup come on top of.
void StoreOpenWithoutCheckFullStore(benchmark::State& state) {
    timeOpening(state, [](const fs::path& file) { return engine::SqliteStore::open(file).error; });
}
BENCHMARK(StoreOpenWithoutCheckFullStore)->Unit(benchmark::kMillisecond);

void StoreStartUpOpenFullStore(benchmark::State& state) {
    timeOpening(state, [](const fs::path& file) {
        const engine::GameStore opened = engine::openGameStore(file);
        return opened.notice.kind == engine::StoreNotice::Kind::None ? std::string() : opened.notice.reason;
    });
}
BENCHMARK(StoreStartUpOpenFullStore)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
