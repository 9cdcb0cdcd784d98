// What the game spends before its first frame and on loading a level, in this process: reading
// every data file (templates only checked for syntax, parsed when first built), checking every
// template and scene by building it (what --check does), loading the game scene with the game's
// systems and stepping the first frame as immune-run does (checking the scene and each template
// as it is first built); and loading the reference level (assets/levels/level_10.json) the first
// time and as the level loop does it again.

#include "bench/race_levels.h"
#include "engine/backend/game_systems.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/asset_database.h"
#include "engine/data/scene_loader.h"
#include "engine/services/service_set.h"
#include "engine/vars/list_asset.h"
#include "engine/vars/signal.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <stdexcept>

namespace {

// The headless defaults, settings in memory at the level index given.
struct Quiet {
    explicit Quiet(int levelIndex = 0) { services.prefs->SetInt("LevelIndex", levelIndex); }
    engine::ServiceSet services{1};
};

enum class Checks { None, OnFirstBuild, Everything };

void Load(engine::AssetDatabase& db, Checks checks) {
    engine::Diagnostics diag;
    diag.SetSemanticSeverity(engine::Problem::Severity::Warning);
    db.LoadAll(diag);
    if (checks == Checks::Everything) engine::CheckAllData(db, diag);
    if (checks == Checks::OnFirstBuild) engine::CheckStartScene(db, "scenes/game.json", diag);
    db.SetCheckOnFirstBuild(checks == Checks::OnFirstBuild);
    if (diag.HasErrors()) throw std::runtime_error(diag.Format());
}

// The level loop loads the saved level over the next frames.
constexpr int kSettleFrames = 10;

void StartGame(engine::AssetDatabase& db, engine::World& world) {
    engine::AddGameSystems(world);
    engine::Diagnostics diag;
    diag.SetSemanticSeverity(engine::Problem::Severity::Warning);
    engine::LoadScene(world, db, "scenes/game.json", diag);
    if (diag.HasErrors()) throw std::runtime_error(diag.Format());
    world.Step();
}

// Each run starts afresh; taking the last one down is not timed.
template <class F>
void Afresh(benchmark::State& state, F&& run) {
    Quiet quiet;
    for (auto _ : state) {
        auto db = std::make_unique<engine::AssetDatabase>(race_levels::kAssets);
        auto world = std::make_unique<engine::World>(quiet.services.View());
        run(*db, *world);
        state.PauseTiming();
        world.reset();
        db.reset();
        state.ResumeTiming();
    }
}

void BM_ReadAllData(benchmark::State& state) {
    Afresh(state, [](engine::AssetDatabase& db, engine::World&) { Load(db, Checks::None); });
}

void BM_ReadAndCheckAllData(benchmark::State& state) {
    Afresh(state, [](engine::AssetDatabase& db, engine::World&) { Load(db, Checks::Everything); });
}

// Arguments: 0 unchecked, 1 checking the scene and each template on its first build (what
// immune-run does), 2 checking everything first.
void BM_StartToFirstFrame(benchmark::State& state) {
    const auto checks = Checks(state.range(0));
    Afresh(state, [&](engine::AssetDatabase& db, engine::World& world) {
        Load(db, checks);
        StartGame(db, world);
    });
}

// The reference level's first build in a run: its file parsed, the level built, checked and
// activated.
void BM_ReferenceLevelFirstInstantiate(benchmark::State& state) {
    Quiet quiet;
    engine::World world(quiet.services.View());
    engine::AddGameSystems(world);
    for (auto _ : state) {
        state.PauseTiming();
        auto db = std::make_unique<engine::AssetDatabase>(race_levels::kAssets);
        Load(*db, Checks::OnFirstBuild);
        const engine::Object& level =
            *db->Find<engine::ObjectList>("levelSet")->At(race_levels::kReferenceIndex);
        state.ResumeTiming();
        engine::Object& instance = world.Instantiate(level);
        state.PauseTiming();
        world.Destroy(instance);
        world.Step();
        db.reset();
        state.ResumeTiming();
    }
}

// The level alone: built, wired and activated in a world with the game's systems.
void BM_ReferenceLevelInstantiate(benchmark::State& state) {
    Quiet quiet;
    engine::AssetDatabase db(race_levels::kAssets);
    Load(db, Checks::None);
    engine::World world(quiet.services.View());
    engine::AddGameSystems(world);
    const engine::Object& level =
        *db.Find<engine::ObjectList>("levelSet")->At(race_levels::kReferenceIndex);
    for (auto _ : state) {
        engine::Object& instance = world.Instantiate(level);
        state.PauseTiming();
        int objects = 0;
        instance.VisitTree([&](engine::Object&) { ++objects; });
        state.counters["objects"] = objects;
        world.Destroy(instance);
        world.Step();
        state.ResumeTiming();
    }
}

// The level loop's load: the previous level goes, a frame, the reference level is instantiated,
// a frame, then every level-loaded handler runs (the followers bind and rebuild the track's
// distance table, the ranking collects the runners, the race starts).
void BM_ReferenceLevelLoad(benchmark::State& state) {
    Quiet quiet(race_levels::kReferenceIndex);
    engine::AssetDatabase db(race_levels::kAssets);
    Load(db, Checks::None);
    engine::World world(quiet.services.View());
    StartGame(db, world);
    for (int i = 0; i < kSettleFrames; ++i) world.Step();
    // The saved index is the reference level's: every request loads it again.
    auto& request = *db.Find<engine::IntSignal>("requestLevel");
    bool loaded = false;
    db.Find<engine::Signal>("onLevelLoaded")->AddListener([&] { loaded = true; });
    // Reloading mid-race, the player's follower fails each frame until the new level is
    // announced: the game's own log lines, not the benchmark's concern.
    engine::Log::SetStderrEnabled(false);
    for (auto _ : state) {
        loaded = false;
        request.Raise(race_levels::kReferenceIndex);
        for (int frames = 0; !loaded; ++frames) {
            if (frames > 60) throw std::runtime_error("the level never loaded");
            world.Step();
        }
    }
    engine::Log::SetStderrEnabled(true);
    int objects = 0;
    for (int i = 0; i < world.RootCount(); ++i)
        world.GetRoot(i).VisitTree([&](engine::Object&) { ++objects; });
    state.counters["objects"] = objects;
}

void Timed(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->Repetitions(9)->DisplayAggregatesOnly(true);
}

BENCHMARK(BM_ReadAllData)->Apply(Timed);
BENCHMARK(BM_ReadAndCheckAllData)->Apply(Timed);
BENCHMARK(BM_StartToFirstFrame)->ArgName("checks")->Arg(0)->Arg(1)->Arg(2)->Apply(Timed);
BENCHMARK(BM_ReferenceLevelFirstInstantiate)->Apply(Timed);
BENCHMARK(BM_ReferenceLevelInstantiate)->Apply(Timed);
BENCHMARK(BM_ReferenceLevelLoad)->Apply(Timed);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    engine::Log::SetStderrMinLevel(engine::LogLevel::Warning);  // as the game runs
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
