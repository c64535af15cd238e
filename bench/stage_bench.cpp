// Whole frames of the battle stage "GameStage" at the caps the stage allows:
// 101 ordinary enemies alive plus the boss, topped up through outEnemy as they
// fall, a party of four and at least 300 real shots in flight resolving their
// hits, with the cards and the party panel on screen (see StageBenchState.h);
// and the same at four times the caps (405 enemies, 1,200 of the bench's
// shots, four times the falls). Reports the frame's p50, p99 and worst time
// over 1,000 frames and, timed on its own, the physics point (steps with
// contact dispatch); targets: frame p99 <= 2 ms, physics p99 <= 1 ms; at four
// times the caps, frame p99 <= 33 ms (30 fps).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "bench/StageBenchState.h"

namespace {

double percentile(std::vector<double> samples, double share) {
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    const auto index = static_cast<std::size_t>(std::ceil(share * static_cast<double>(samples.size()))) - 1;
    return samples[std::min(index, samples.size() - 1)];
}

void runStage(benchmark::State& state, int scale) {
    stage_bench::StageBenchState stage(scale);
    if (!stage.error().empty()) {
        state.SkipWithError(stage.error().c_str());
        return;
    }
    stage.game().setPhaseTiming(true);
    std::vector<double> frame_ms;
    std::vector<double> physics_ms;
    double contacts = 0.0;
    double enemies = 0.0;
    int shots_peak = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        stage.frame();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(ms / 1000.0);
        frame_ms.push_back(ms);
        physics_ms.push_back(stage.game().lastPhysicsSeconds() * 1000.0);
        contacts += stage.contactsLastFrame();
        enemies += stage.enemies();
        shots_peak = std::max(shots_peak, stage.shotsInFlight());
    }
    const double frames = static_cast<double>(frame_ms.size());
    state.counters["p50_ms"] = percentile(frame_ms, 0.50);
    state.counters["p99_ms"] = percentile(frame_ms, 0.99);
    state.counters["max_ms"] = percentile(frame_ms, 1.0);
    state.counters["physics_p99_ms"] = percentile(physics_ms, 0.99);
    state.counters["enemies"] = frames > 0 ? enemies / frames : 0.0;
    state.counters["shots_peak"] = shots_peak;
    state.counters["shots_fired"] = stage.shotsFired();
    state.counters["party_fallen"] = stage.partyFallen();
    state.counters["contacts"] = frames > 0 ? contacts / frames : 0.0;
}
void BM_StageFrameAtTheCaps(benchmark::State& state) { runStage(state, 1); }
void BM_StageFrameAtFourTimesTheCaps(benchmark::State& state) { runStage(state, 4); }

BENCHMARK(BM_StageFrameAtTheCaps)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1000);
BENCHMARK(BM_StageFrameAtFourTimesTheCaps)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1000);

}  // namespace

BENCHMARK_MAIN();
