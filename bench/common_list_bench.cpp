// The generic list on a 200-row ranking (five pages: 49, 50, 50, 50, 1):
// opening it with its first frame, which builds page 1, and turning pages,
// which refill the kept rows. Reports p50, p99 and the slowest opening in
// milliseconds and the row objects made after the first build (0: the rows
// are reused); the bestiary's turn shows the cost of a source of 185 rows,
// and the last two what making a row costs either way.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "core/DataObject.h"
#include "game/GameComponents.h"
#include "core/SceneCotrol.h"
#include "core/TempObject.h"
#include "engine/Log.h"
#include "engine/scene/Game.h"
#include "engine/testing/TestGame.h"
#include "screens/CommonList.h"
#include "screens/CommonScroll.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRankingRows = 200;
constexpr int kRankingMode = 22;
constexpr int kBestiaryMode = 1;

std::string rankingRows(int count) {
    std::string rows;
    for (int rank = 1; rank <= count; ++rank) {
        rows += std::to_string(rank) + "," + std::to_string(rank % 90 + 1) + ",Adventurer" + std::to_string(rank) +
                "," + std::to_string(rank % 17) + ",12," + std::to_string(100000 - rank) + "<BR>";
    }
    return rows;
}

// The shipped scenes with the title's persistent objects, on a bare screen
// with a switcher, and a ranking reply in the live state.
struct ListBench {
    engine::testing::TestGame test;
    SceneCotrol* scene_control = nullptr;

    ListBench() {
        registerGameComponents(test.game().registry());
        test.useAssets();
        test.addSceneJson("ListBase", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}]},
            {"name": "SceneCotrol", "components": [{"type": "SceneCotrol"}]}]})");
        test.load("Title");
        test.step();
        test.load("ListBase");
        test.step();
        scene_control = test.game().find<SceneCotrol>();
        if (TempObject* live = test.game().find<TempObject>()) live->rank_data = {rankingRows(kRankingRows), "x,1,y"};
    }
    TempObject* live() { return test.game().find<TempObject>(); }
    CommonScroll* rows() {
        engine::GameObject* content = test.game().findPath("Canvas/InfoPanel/Scroll View/Content");
        return content ? content->getComponent<CommonScroll>() : nullptr;
    }
    CommonList* frame() {
        engine::GameObject* panel = test.game().findPath("Canvas/InfoPanel");
        return panel ? panel->root().getComponent<CommonList>() : nullptr;
    }
    bool ready() const { return scene_control != nullptr; }
};

double percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    const std::size_t at = std::min(samples.size() - 1, static_cast<std::size_t>(fraction * samples.size()));
    return samples[at];
}

// ToCommonList(22) and the frame that starts the overlay and builds page 1.
void BM_OpenRankingList(benchmark::State& state) {
    engine::Log::startCapture();
    ListBench bench;
    if (!bench.ready()) {
        state.SkipWithError("the test screen has no scene switcher");
        return;
    }
    std::vector<double> millis;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        bench.scene_control->ToCommonList(kRankingMode);
        bench.test.game().frame(kFrame);
        const auto end = std::chrono::steady_clock::now();
        const double elapsed = std::chrono::duration<double>(end - begin).count();
        state.SetIterationTime(elapsed);
        millis.push_back(elapsed * 1000.0);
        CommonScroll* rows = bench.rows();
        if (!rows || rows->rowsMade() != 50) {
            state.SkipWithError("the first build did not make its 50 rows");
            break;
        }
        bench.scene_control->deleteCommonList();
        bench.test.game().frame(kFrame);
    }
    state.counters["p50_ms"] = percentile(millis, 0.50);
    state.counters["p99_ms"] = percentile(millis, 0.99);
    state.counters["max_ms"] = percentile(millis, 1.0);
    engine::Log::stopCapture();
}
BENCHMARK(BM_OpenRankingList)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(500);

// What a row costs to make: fifty copies of the row template read from the
// scene data, against fifty copies of a row already built (what the list does).
void makeFiftyRows(benchmark::State& state, bool from_template) {
    engine::Log::startCapture();
    ListBench bench;
    bench.live()->rank_data.clear();
    bench.scene_control->ToCommonList(kRankingMode);
    bench.test.game().frame(kFrame);
    engine::Game& game = bench.test.game();
    engine::GameObject* content = game.findPath("Canvas/InfoPanel/Scroll View/Content");
    engine::GameObject* holder = game.findPath("Canvas/InfoPanel");
    const CommonScroll* rows = bench.rows();
    engine::GameObject* built = content && rows ? game.instantiate(rows->rowTemplate, *holder) : nullptr;
    if (!built) {
        state.SkipWithError("the row template did not copy");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < 50; ++i) {
            if (from_template)
                game.instantiate(rows->rowTemplate, *content);
            else
                game.clone(*built, *content);
        }
        game.frame(kFrame);
        state.PauseTiming();
        game.destroyChildren(*content);
        game.frame(kFrame);
        state.ResumeTiming();
    }
    engine::Log::stopCapture();
}

void BM_FiftyRowsFromTheTemplate(benchmark::State& state) { makeFiftyRows(state, true); }
BENCHMARK(BM_FiftyRowsFromTheTemplate)->Unit(benchmark::kMicrosecond);

void BM_FiftyRowsCopiedFromABuiltRow(benchmark::State& state) { makeFiftyRows(state, false); }
BENCHMARK(BM_FiftyRowsCopiedFromABuiltRow)->Unit(benchmark::kMicrosecond);

// One page turn: through all five pages and back, each turn a rebuild of
// the page shown from the whole source.
void turnPages(benchmark::State& state, int mode) {
    engine::Log::startCapture();
    ListBench bench;
    if (!bench.ready()) {
        state.SkipWithError("the test screen has no scene switcher");
        return;
    }
    bench.scene_control->ToCommonList(mode);
    bench.test.game().frame(kFrame);
    CommonScroll* rows = bench.rows();
    CommonList* frame = bench.frame();
    if (!rows || !frame) {
        state.SkipWithError("the list did not open");
        return;
    }
    const int made = rows->rowsMade();
    bool forward = true;
    for (auto _ : state) {
        TempObject* live = bench.live();
        if (forward && live->lib_page + 1 >= live->lib_page_max) forward = false;
        if (!forward && live->lib_page == 0) forward = true;
        if (forward)
            frame->setNextPage();
        else
            frame->setPrePage();
    }
    state.counters["pages"] = bench.live()->lib_page_max;
    state.counters["rows_kept"] = static_cast<double>(rows->rows().size());
    state.counters["rows_made_after_first_build"] = rows->rowsMade() - made;
    engine::Log::stopCapture();
    if (rows->rowsMade() != made) state.SkipWithError("a page turn made row objects");
}

void BM_TurnRankingPage(benchmark::State& state) { turnPages(state, kRankingMode); }
BENCHMARK(BM_TurnRankingPage)->Unit(benchmark::kMicrosecond);

void BM_TurnBestiaryPage(benchmark::State& state) { turnPages(state, kBestiaryMode); }
BENCHMARK(BM_TurnBestiaryPage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
