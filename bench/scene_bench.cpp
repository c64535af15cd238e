#include <benchmark/benchmark.h>

#include <string>

#include "engine/Log.h"
#include "engine/scene/Game.h"

namespace {

struct Ticker : engine::Component {
    int ticks = 0;
    void update(float) override { ++ticks; }
};

// One frame over 1,000 active objects, each with a trivial per-frame component.
void BM_FrameOverThousandObjects(benchmark::State& state) {
    engine::Game game;
    game.registry().add<Ticker>("Ticker");
    game.library().addSceneJson("Empty", R"({"objects":[]})");
    game.loadScene("Empty");
    for (int i = 0; i < 1000; ++i) game.createObject("o" + std::to_string(i)).addComponent<Ticker>();
    game.frame(1.0f / 60.0f);
    for (auto _ : state) game.frame(1.0f / 60.0f);
}
BENCHMARK(BM_FrameOverThousandObjects)->Unit(benchmark::kMicrosecond);

std::string sceneOf(int objects) {
    std::string json = R"({"objects":[{"name":"Canvas","components":[{"type":"Canvas"}],"children":[)";
    for (int i = 0; i < objects - 1; ++i) {
        if (i) json += ",";
        json += R"({"name":"Row)";
        json += std::to_string(i);
        json +=
            R"(","rect":{"size":[300,30]},"components":[{"type":"Text","text":"row","fontSize":12},{"type":"Ticker"}]})";
    }
    return json + "]}]}";
}

// A 500-object scene that loaded without a problem: every row is there.
bool loadedWhole(engine::Game& game) {
    return game.loadErrors().empty() && game.isLoaded("Big") && game.findPath("Canvas/Row498") != nullptr;
}

// Loading and unloading a 500-object scene whose data was parsed before: the
// scene library keeps a scene's parsed data after its first load.
void BM_LoadAndUnloadScene(benchmark::State& state) {
    engine::Log::startCapture();
    engine::Game game;
    game.registry().add<Ticker>("Ticker");
    game.library().addSceneJson("Big", sceneOf(500));
    game.library().addSceneJson("Empty", R"({"objects":[]})");
    game.loadScene("Big");
    if (!loadedWhole(game)) {
        state.SkipWithError("the scene did not load whole");
        engine::Log::stopCapture();
        return;
    }
    for (auto _ : state) {
        game.loadScene("Big");
        game.loadScene("Empty");
    }
    engine::Log::stopCapture();
}
BENCHMARK(BM_LoadAndUnloadScene)->Unit(benchmark::kMillisecond);

// The first load of a 500-object scene: its JSON text is parsed, then the
// objects are built and started. The text is handed over afresh (untimed)
// before each load, so every timed load parses it.
void BM_FirstLoadOfScene(benchmark::State& state) {
    engine::Log::startCapture();
    engine::Game game;
    game.registry().add<Ticker>("Ticker");
    game.library().addSceneJson("Empty", R"({"objects":[]})");
    const std::string text = sceneOf(500);
    for (auto _ : state) {
        state.PauseTiming();
        game.loadScene("Empty");
        game.library().addSceneJson("Big", text);
        state.ResumeTiming();
        game.loadScene("Big");
        state.PauseTiming();
        const bool whole = loadedWhole(game);
        state.ResumeTiming();
        if (!whole) {
            state.SkipWithError("the scene did not load whole");
            break;
        }
    }
    state.counters["text_kb"] = static_cast<double>(text.size()) / 1024.0;
    engine::Log::stopCapture();
}
BENCHMARK(BM_FirstLoadOfScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
