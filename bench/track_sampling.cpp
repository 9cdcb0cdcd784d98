// Per-frame track lookups of a runner: distance -> track time (the table scan against the
// binary search), the curve point at a track time, and both together as one follower move.
// A 50-segment track at the game's table resolution of 64 samples per segment.

#include "game/track/track.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

using game::Track;

// The counts are fixed at compile time, and the queries are drawn before timing, so the loops
// measure lookups and not random number generation.
constexpr int kSegments = 50;
constexpr int kResolution = 64;
constexpr int kQueries = 1024;

struct Scene {
    Track track{engine::vec3(0.f)};
    std::vector<float> distances;
    std::vector<float> times;

    Scene() {
        // Counting from 1 adds 49 segments whose points swing from side to side: s = 1 gives (6,
        // 0.5, 14), s = 2 gives (-4, 1, 26) and s = 3 gives (6, 0, 38).
        for (int s = 1; s < kSegments; ++s) {
            float x = s % 2 == 1 ? 6.f : -4.f;
            track.AddSegment(
                {x, 0.5f * static_cast<float>(s % 3), 2.f + 12.f * static_cast<float>(s)});
        }
        track.AutoSetAllControlPoints();
        track.EvaluateParameters(kResolution, true);
        // The fixed seed keeps the queries the same from run to run, so results stay comparable.
        std::mt19937 random(42);
        std::uniform_real_distribution<float> along(0.f, track.StoredLength());
        for (int i = 0; i < kQueries; ++i) {
            distances.push_back(along(random));
            // times[i] belongs to distances[i], so BM_EvaluateTime samples the same track points
            // as BM_Move_Fast.
            times.push_back(track.GetTimeFromDistance(distances.back()));
        }
    }
};

const Scene& TheScene() {
    // Built on the first call and then shared; each benchmark fetches it before its timed loop,
    // which keeps the setup out of the measurement.
    static const Scene scene;
    return scene;
}

template <class Work>
void RunQueries(benchmark::State& state, const std::vector<float>& inputs, Work work) {
    std::size_t i = 0;
    for (auto _ : state) {
        // Without this the compiler could drop the lookup, as its result is otherwise unused.
        benchmark::DoNotOptimize(work(inputs[i]));
        // Wraps from 1023 back to 0; an empty input list would divide by zero here.
        i = (i + 1) % inputs.size();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_TimeFromDistance_Linear(benchmark::State& state) {
    const Scene& s = TheScene();
    RunQueries(state, s.distances, [&](float d) { return s.track.GetTimeFromDistanceLinear(d); });
}

void BM_TimeFromDistance_Fast(benchmark::State& state) {
    const Scene& s = TheScene();
    RunQueries(state, s.distances, [&](float d) { return s.track.GetTimeFromDistance(d); });
}

void BM_EvaluateTime(benchmark::State& state) {
    const Scene& s = TheScene();
    RunQueries(state, s.times, [&](float t) { return s.track.EvaluateTime(t); });
}

void BM_Move_Linear(benchmark::State& state) {
    const Scene& s = TheScene();
    RunQueries(state, s.distances,
               [&](float d) { return s.track.EvaluateTime(s.track.GetTimeFromDistanceLinear(d)); });
}

void BM_Move_Fast(benchmark::State& state) {
    const Scene& s = TheScene();
    RunQueries(state, s.distances,
               [&](float d) { return s.track.EvaluateTime(s.track.GetTimeFromDistance(d)); });
}

BENCHMARK(BM_TimeFromDistance_Linear);
BENCHMARK(BM_TimeFromDistance_Fast);
BENCHMARK(BM_EvaluateTime);
BENCHMARK(BM_Move_Linear);
BENCHMARK(BM_Move_Fast);

}  // namespace

BENCHMARK_MAIN();
