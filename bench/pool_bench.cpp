#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "battle/DamageText.h"
#include "battle/Pool.h"
#include "core/Colors.h"
#include "game/GameComponents.h"
#include "engine/Log.h"
#include "engine/data/DataPaths.h"
#include "engine/scene/Game.h"

#include "CountedAllocations.h"

using counted_allocations::allocations;

namespace {

constexpr int kCopies = 300;
constexpr float kFrame = 1.0f / 60.0f;

struct FloatingTextFrame {
    engine::Game& game;
    engine::TemplateRef floating;
    std::string text;
    std::vector<DamageText*> shown;
};

// The timed frame, kept out of line so that a profiler can collect it alone
// (valgrind --toggle-collect='*floatingTextFrame*').
[[gnu::noinline]] void floatingTextFrame(FloatingTextFrame& frame) {
    frame.shown.clear();
    for (int i = 0; i < kCopies; ++i) {
        engine::GameObject* copy = Pool::GetObjectPool(frame.floating)->GetInstance();
        if (!copy) continue;
        copy->setPosition({2.0f, 1.0f, 0.0f});
        DamageText* label = copy->getComponent<DamageText>();
        label->setText(nullptr, nullptr, frame.text, Colors::White);
        frame.shown.push_back(label);
    }
    frame.game.frame(kFrame);
    for (DamageText* label : frame.shown) label->toPool();
}

// One battle frame of floating texts: 300 requests to the "FloatingText"
// pool, each set up with a short text, the frame itself (the dispatcher
// steps all 300, the pool's trimming task runs in game time), then all 300
// given back. The texts are in use while the trimming passes run, as in a
// fight, so the steady state makes and destroys nothing.
void BM_FloatingTextFrame(benchmark::State& state) {
    engine::Log::startCapture();
    engine::Game game;
    registerGameComponents(game.registry());
    game.library().addAssetsDirectory(engine::assetsDirectory().string());
    game.library().addSceneJson("Stage", R"({"objects":[
      {"name":"Main Camera","components":[{"type":"Camera"}]},{"name":"Fighter","position":[2,1,0]}]})");
    game.loadScene("Stage");
    const engine::TemplateRef floating = game.library().findTemplate("", "FloatingText");
    if (!floating.valid()) {
        state.SkipWithError("the shipped FloatingText template was not found");
        return;
    }
    FloatingTextFrame frame{game, floating, "-1,234", {}};
    frame.shown.reserve(kCopies);
    const std::vector<DamageText*>& shown = frame.shown;

    // Warm-up: the copies are made, the dispatcher's array and the frame's
    // lists have grown, and more than a second of trimming passes has run.
    for (int i = 0; i < 90; ++i) floatingTextFrame(frame);
    const std::size_t before = allocations;
    for (auto _ : state) floatingTextFrame(frame);
    const std::size_t after_warm_up = allocations - before;
    state.counters["allocations_after_warm_up"] = static_cast<double>(after_warm_up);
    state.counters["texts_per_frame"] = static_cast<double>(shown.size());
    state.counters["pool_misses"] = static_cast<double>(Pool::GetObjectPool(floating)->miss_out);
    engine::Log::stopCapture();
    if (after_warm_up != 0) state.SkipWithError("the pool allocated after warm-up");
    if (shown.size() != kCopies) state.SkipWithError("the pool handed out fewer than 300 copies");
}
BENCHMARK(BM_FloatingTextFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
