// Cost of one headless frame of a race: the game scene with the game's systems, a level mid-race,
// the player running the centre line without input. The reference level (the largest of the set)
// and levels built on its track with more rivals or more pickups.

#include "bench/race_levels.h"
#include "engine/backend/game_systems.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/asset_database.h"
#include "engine/data/object_builder.h"
#include "engine/data/scene_loader.h"
#include "engine/services/service_set.h"
#include "engine/vars/list_asset.h"
#include "game/track/track_follow.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using race_levels::kAssets;
using race_levels::Node;

constexpr int kStartFrames = 2;      // from loading the scene to the start of the race
constexpr int kMidRaceFrames = 120;  // run after the start before timing
// Frames timed per race: from 2 s to 12 s into the race, far from the finish on every level.
constexpr int kTimedFrames = 600;
// Six frames of 1/60 s hold five physics steps of 1/50 s: one frame in six has none, so a timing
// covers whole cycles.
constexpr int kPhysicsCycle = 6;
static_assert(kTimedFrames % kPhysicsCycle == 0);

// The game scene with a place badge for every runner. Its six badges serve the committed levels;
// with more runners the ranking fails (and logs it) every frame the player is behind the sixth
// place. Places past the last badge show the last one.
json GameScene(size_t runners) {
    json scene = json::parse(std::ifstream(kAssets + "/scenes/game.json"));
    for (json& object : scene["objects"])
        if (auto components = object.find("components"); components != object.end())
            for (json& component : *components)
                if (component["type"] == "PlayerPositionManager") {
                    json& badges = component["fields"]["sortedPositionsSprites"];
                    while (badges.size() < runners) badges.push_back(badges.back());
                }
    return scene;
}

// A synthetic level, built as its template would be but with room for more objects than one
// instantiation of the game may make (10,000 pickups are some 40,000 objects).
class RoomyLevel : public engine::ObjectTemplate {
  public:
    explicit RoomyLevel(const engine::TemplateAsset& level)
        : level_(level), prototype_(engine::Object::MakePrototype(*this)) {}

    const std::string& TemplateName() const override { return level_.TemplateName(); }
    engine::Object& Instantiate(engine::World& world, engine::Object* parent) const override {
        engine::Diagnostics diag;
        engine::Object* root;
        {
            engine::World::BuildScope scope(world);
            root = engine::ObjectBuilder(world, level_.Database(), diag, {1'000'000, 100'000'000})
                       .BuildTemplate(level_, parent);
        }
        if (!root) throw std::runtime_error(diag.Format());
        world.Activate(*root);
        return *root;
    }
    engine::Object& Prototype() const { return *prototype_; }

  private:
    const engine::TemplateAsset& level_;
    std::unique_ptr<engine::Object> prototype_;
};

// One session of the game as the headless shell runs it (the scene with a badge for every
// runner), from the start of its race.
class Race {
  public:
    // The reference level, or `level` as the only level of the set.
    explicit Race(const json* level) : db_(kAssets) {
        services_.prefs->SetInt("LevelIndex", level ? 0 : race_levels::kReferenceIndex);

        engine::Diagnostics diag;
        db_.LoadAll(diag);
        if (level) {
            if (const engine::TemplateAsset* added =
                    db_.AddTemplate(*level, "synthetic.json", diag)) {
                roomy_ = std::make_unique<RoomyLevel>(*added);
                db_.Find<engine::ObjectList>("levelSet")->items = {
                    engine::Ref<engine::Object>(&roomy_->Prototype())};
            }
        }
        const size_t runners = level ? Node(*level, "Rivals").at("children").size() + 1 : 0;
        engine::AddGameSystems(world_);
        engine::LoadSceneDocument(world_, db_, GameScene(runners), "scenes/game.json", diag);
        if (diag.HasErrors()) throw std::runtime_error(diag.Format());

        for (int i = 0; i < kStartFrames + kMidRaceFrames; ++i) world_.Step();
        const engine::Object* player = world_.Find("Player");
        const auto* follow = player ? player->GetComponent<game::TrackFollow>() : nullptr;
        if (!follow || follow->_dist <= 0.f) throw std::runtime_error("the race has not started");
    }

    [[gnu::noinline]] void Step() {
        world_.Step();
        ++timedFrames_;
    }
    bool WindowOver() const { return timedFrames_ == kTimedFrames; }

  private:
    engine::AssetDatabase db_;
    std::unique_ptr<RoomyLevel> roomy_;
    engine::ServiceSet services_{1};
    engine::World world_{services_.View()};
    int timedFrames_ = 0;
};

// The race being timed, named by its level. It outlives a benchmark run so that the next run of
// the same benchmark goes on with it until its timed frames are over: the short repetitions at
// 10,000 pickups share one race instead of warming up one each.
struct LiveRace {
    std::string level;
    std::unique_ptr<Race> race;
};

LiveRace& TheLiveRace() {
    static LiveRace live;
    return live;
}

// Times frames of races on the reference level, or on the level with range(0) rivals and range(1)
// pickups (kAuthored keeps the reference level's): each race from kMidRaceFrames to
// kMidRaceFrames + kTimedFrames after its start. The next race is loaded and warmed up untimed.
void RaceFrames(benchmark::State& state, bool reference) {
    LiveRace& live = TheLiveRace();
    try {
        const int rivals = reference ? race_levels::kAuthored : int(state.range(0));
        const int pickups = reference ? race_levels::kAuthored : int(state.range(1));
        const std::optional<json> level =
            reference ? std::nullopt : std::optional<json>(race_levels::Level(rivals, pickups));
        const std::string name = fmt::format("{} rivals {} pickups", rivals, pickups);
        const json* levelOrReference = level ? &*level : nullptr;
        if (live.level != name || !live.race) {
            live.race.reset();
            live.race = std::make_unique<Race>(levelOrReference);
            live.level = name;
        }
        for (auto _ : state) {
            if (live.race->WindowOver()) {
                state.PauseTiming();
                live.race.reset();
                live.race = std::make_unique<Race>(levelOrReference);
                state.ResumeTiming();
            }
            live.race->Step();
        }
    } catch (const std::exception& e) {
        live.race.reset();
        state.SkipWithError(e.what());
    }
}

void BM_ReferenceLevelFrame(benchmark::State& state) {
    RaceFrames(state, true);
}

// Arguments: rivals, pickups.
void BM_Frame(benchmark::State& state) {
    RaceFrames(state, false);
}

void Repeated(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMicrosecond)->Repetitions(9)->DisplayAggregatesOnly(true);
}

constexpr int kAuthored = race_levels::kAuthored;

// Every repetition times one race, its frames from 2 s to 12 s: the same frames every time.
BENCHMARK(BM_ReferenceLevelFrame)->Apply(Repeated)->Iterations(kTimedFrames);
// Rivals on the reference level's pickups.
BENCHMARK(BM_Frame)
    ->ArgNames({"rivals", "pickups"})
    ->ArgsProduct({{1, 2, 4, 8, 16, 32, 64}, {kAuthored}})
    ->Apply(Repeated)
    ->Iterations(kTimedFrames);
// Pickups with the reference level's three rivals.
BENCHMARK(BM_Frame)
    ->ArgNames({"rivals", "pickups"})
    ->ArgsProduct({{kAuthored}, {10, 100, 1000, 10000}})
    ->Apply(Repeated)
    ->Iterations(kTimedFrames);
// The large race, and its growth in rivals and in pickups from there.
BENCHMARK(BM_Frame)
    ->ArgNames({"rivals", "pickups"})
    ->ArgsProduct({{8, 16, 32, 48, 64}, {10000}})
    ->Apply(Repeated)
    ->Iterations(kTimedFrames);
BENCHMARK(BM_Frame)
    ->ArgNames({"rivals", "pickups"})
    ->ArgsProduct({{64}, {1000, 2500, 5000, 7500}})
    ->Apply(Repeated)
    ->Iterations(kTimedFrames);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    engine::Log::SetStderrMinLevel(engine::LogLevel::Warning);  // as the game runs
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The last race goes before the engine's own statics do.
    TheLiveRace().race.reset();
    return 0;
}
