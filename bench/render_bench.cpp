#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "bench/StageBenchState.h"
#include "engine/Log.h"
#include "engine/backends/sdl/OffscreenView.h"
#include "engine/testing/TestGame.h"

namespace {

// A town-like screen: background picture, a row of facility buttons with
// captions, a few people walking in the world.
std::string townScene() {
    std::string json = R"({"objects": [
      {"name": "Camera", "components": [{"type": "Camera", "orthographicSize": 5}]},)";
    for (int i = 0; i < 8; ++i) {
        json +=
            R"({"name": "Walker)" + std::to_string(i) + R"(", "position": [)" +
            std::to_string(-2.5 + 0.7 * i) +
            R"(, -2, 0], "components": [{"type": "SpriteRenderer", "sprite": {"bank": "Chara", "index": )" +
            std::to_string(i) + R"(}}]},)";
    }
    json += R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Back", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
       "components": [{"type": "Image", "sprite": {"bank": "Back", "index": 3}}]})";
    for (int i = 0; i < 10; ++i) {
        json += R"(, {"name": "Facility)" + std::to_string(i) +
                R"(", "rect": {"anchor": [0.5, 0.9], "position": [0, )" + std::to_string(-44 * i) +
                R"(], "size": [160, 36]},
           "components": [{"type": "Image", "sprite": {"bank": "Common", "index": 1}}, {"type": "Button"}],
           "children": [{"name": "Label", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
             "components": [{"type": "Text", "text": "施設 )" +
                std::to_string(i) + R"( Facility", "fontSize": 16}]}]})";
    }
    return json + "]}]}";
}

// The list overlay: a scroll view of 50 rows, each a framed button with an
// icon, a name and a price, on a list panel; `seeThrough` puts a dimming
// layer over the town instead of the opaque panel and plain translucent rows.
std::string listOverlay(bool seeThrough) {
    std::string rows;
    for (int i = 0; i < 50; ++i) {
        if (i) rows += ",";
        rows += R"({"name": "Row)" + std::to_string(i) +
                R"(", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "size": [0, 40]},
          "components": [)" +
                std::string(seeThrough ? R"({"type": "Image", "color": [0.15, 0.15, 0.2, 0.9]})"
                                       : R"({"type": "Image", "sprite": {"bank": "Sheet", "index": 1}})") +
                R"(, {"type": "Button"}],
          "children": [
            {"name": "Icon", "rect": {"anchor": [0, 0.5], "position": [24, 0], "size": [32, 32]},
             "components": [{"type": "Image", "sprite": {"bank": "Icon", "index": )" +
                std::to_string(i % 12) + R"(}}]},
            {"name": "Name", "rect": {"anchor": [0.5, 0.5], "size": [200, 30]},
             "components": [{"type": "Text", "text": "ロングソード +)" +
                std::to_string(i) + R"(\nLong sword", "fontSize": 12}]},
            {"name": "Price", "rect": {"anchor": [1, 0.5], "position": [-40, 0], "size": [70, 30]},
             "components": [{"type": "Text", "text": ")" +
                std::to_string(100 * (i + 1)) + R"(G", "fontSize": 14, "bestFit": true}]}]})";
    }
    return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Panel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
       "components": [)" +
           std::string(seeThrough ? R"({"type": "Image", "color": [0, 0, 0, 0.6]})"
                                  : R"({"type": "Image", "sprite": {"bank": "Sheet", "index": 0}})") +
           R"(]},
      {"name": "List", "rect": {"anchor": [0.5, 0.5], "size": [340, 560]},
       "components": [{"type": "ScrollView", "content": "Canvas/List/Rows", "spacing": 2}],
       "children": [{"name": "Rows", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "size": [0, 0]},
                     "children": [)" +
           rows + "]}]}]}]}";
}

// Per-frame times in milliseconds: p50, p99 and the slowest, as counters.
void reportPercentiles(benchmark::State& state, std::vector<double> samples) {
    if (samples.empty()) return;
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double share) {
        const auto index =
            static_cast<std::size_t>(std::ceil(share * static_cast<double>(samples.size()))) - 1;
        return samples[std::min(index, samples.size() - 1)];
    };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = samples.back();
}

double millisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// What the frame drew: renderer calls made and the pixels they covered,
// also in windows, beside the calls asked for and the pixels drawing every
// one whole would have covered.
void reportFrame(benchmark::State& state, const engine::DrawStats& stats, int windowPixels) {
    state.counters["text_lines"] = stats.textLines;
    state.counters["rows_skipped"] = stats.rowsSkipped;
    state.counters["calls"] = stats.calls;
    state.counters["calls_asked"] = stats.callsAsked;
    state.counters["pixels"] = static_cast<double>(stats.pixels);
    state.counters["pixels_asked"] = static_cast<double>(stats.pixelsAsked);
    state.counters["windows"] = static_cast<double>(stats.pixels) / windowPixels;
    state.counters["windows_asked"] = static_cast<double>(stats.pixelsAsked) / windowPixels;
}

// One drawn frame of the town with the 50-row list open, every cache full,
// software renderer, in the default 450 x 800 window.
void drawTownWithList(benchmark::State& state, bool seeThrough) {
    engine::Log::startCapture();
    engine::testing::TestGame test;
    test.addSceneJson("Town", townScene());
    test.addSceneJson("List", listOverlay(seeThrough));
    test.load("Town");
    test.game().addScene("List");
    test.step(2);
    engine::OffscreenView view(450, 800);
    if (!view.ready() || !view.error().empty()) {
        state.SkipWithError(view.error().c_str());
        return;
    }
    view.draw(test.game());
    std::vector<double> samples;
    for (auto _ : state) {
        const double ms = millisecondsOf([&] { view.draw(test.game()); });
        state.SetIterationTime(ms / 1000.0);
        samples.push_back(ms);
    }
    reportPercentiles(state, std::move(samples));
    reportFrame(state, view.lastDrawStats(), view.width() * view.height());
    state.counters["text_renders"] = static_cast<double>(view.textRenders());
    engine::Log::stopCapture();
}

void BM_DrawTownWithFiftyRowList(benchmark::State& state) { drawTownWithList(state, false); }
BENCHMARK(BM_DrawTownWithFiftyRowList)->Unit(benchmark::kMillisecond)->UseManualTime();

// The same list over a see-through dimming layer with translucent rows: every
// blended pixel costs the software renderer a few nanoseconds.
void BM_DrawTownWithFiftyRowListSeeThrough(benchmark::State& state) { drawTownWithList(state, true); }
BENCHMARK(BM_DrawTownWithFiftyRowListSeeThrough)->Unit(benchmark::kMillisecond)->UseManualTime();

// The frame a player waits for: the town has been on screen for a while (its
// texts and pictures are cached), then the 50-row list opens and its first
// frame is drawn, with every row text, icon and panel new to the caches. Each
// iteration starts from a fresh view; only that first frame is timed.
void BM_FirstFrameAfterFiftyRowListOpens(benchmark::State& state) {
    engine::Log::startCapture();
    std::vector<double> samples;
    std::uint64_t renders = 0;
    engine::DrawStats stats;
    for (auto _ : state) {
        engine::testing::TestGame test;
        test.addSceneJson("Town", townScene());
        test.addSceneJson("List", listOverlay(false));
        test.load("Town");
        test.step(2);
        engine::OffscreenView view(450, 800);
        if (!view.ready() || !view.error().empty()) {
            state.SkipWithError(view.error().c_str());
            return;
        }
        for (int frame = 0; frame < 3; ++frame) {
            test.step();
            view.draw(test.game());
        }
        test.game().addScene("List");
        test.step(2);
        const std::uint64_t before = view.textRenders();
        const double ms = millisecondsOf([&] { view.draw(test.game()); });
        state.SetIterationTime(ms / 1000.0);
        samples.push_back(ms);
        renders = view.textRenders() - before;
        stats = view.lastDrawStats();
    }
    reportPercentiles(state, std::move(samples));
    reportFrame(state, stats, 450 * 800);
    state.counters["new_text_renders"] = static_cast<double>(renders);
    engine::Log::stopCapture();
}
BENCHMARK(BM_FirstFrameAfterFiftyRowListOpens)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(60);

// One drawn frame of the battle stage at its caps (the state of stage_bench:
// 101 enemies and the boss, 300 shots, the cards and the panel), software
// renderer, default 450 x 800 window, caches full. Target: 8 ms, and pixels
// drawn at most twice the window's.
void BM_DrawBattleStageAtTheCaps(benchmark::State& state) {
    stage_bench::StageBenchState stage;
    if (!stage.error().empty()) {
        state.SkipWithError(stage.error().c_str());
        return;
    }
    engine::OffscreenView view(450, 800, engine::assetsDirectory().string());
    if (!view.ready() || !view.error().empty()) {
        state.SkipWithError(view.error().c_str());
        return;
    }
    view.draw(stage.game());
    std::vector<double> samples;
    for (auto _ : state) {
        stage.frame();
        const double ms = millisecondsOf([&] { view.draw(stage.game()); });
        state.SetIterationTime(ms / 1000.0);
        samples.push_back(ms);
    }
    reportPercentiles(state, std::move(samples));
    reportFrame(state, view.lastDrawStats(), view.width() * view.height());
}
BENCHMARK(BM_DrawBattleStageAtTheCaps)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1000);

}  // namespace

BENCHMARK_MAIN();
