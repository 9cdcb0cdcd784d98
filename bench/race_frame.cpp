// Cost of one headless frame of a race: the game scene with the game's systems, a level mid-race,
// the player running the centre line without input. The reference level (the largest of the set)
// and levels built on its track with more rivals or more pickups.

#include "engine/analytics/analytics.h"
#include "engine/backend/game_systems.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/data/asset_database.h"
#include "engine/data/scene_loader.h"
#include "engine/input/input.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/vars/list_asset.h"
#include "game/track/track_follow.h"
#include "game/track/track_json.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

const std::string kAssets = std::string(IMMUNE_SOURCE_DIR) + "/assets";
constexpr int kReferenceIndex = 9;   // assets/levels/level_10.json in the level set
constexpr int kStartFrames = 2;      // from loading the scene to the start of the race
constexpr int kMidRaceFrames = 120;  // run after the start before timing
// Frames timed per race: from 2 s to 12 s into the race, far from the finish on every level.
constexpr int kTimedFrames = 600;
// Six frames of 1/60 s hold five physics steps of 1/50 s: one frame in six has none, so a timing
// covers whole cycles.
constexpr int kPhysicsCycle = 6;
static_assert(kTimedFrames % kPhysicsCycle == 0);

constexpr std::array<float, 3> kLanes = {-1.5f, 0.f, 1.5f};
constexpr float kPickupHeight = 0.5f;
constexpr float kPickupsFrom = 10.f;  // distance along the track of the first pickup

const json& ReferenceLevel() {
    static const json level = json::parse(std::ifstream(kAssets + "/levels/level_10.json"));
    return level;
}

// A copy of the reference level, renamed so that it cannot clash with it.
json LevelFromReference() {
    json level = ReferenceLevel();
    level["template"] = "Synthetic";
    level["root"]["name"] = "Synthetic";
    return level;
}

template <class Json>
Json& Node(Json& level, const std::string& name) {
    for (Json& child : level.at("root").at("children"))
        if (child["name"] == name) return child;
    throw std::runtime_error("the reference level has no " + name);
}

// `count` rivals, copies of the reference level's rivals in turn.
json WithRivals(int count) {
    json level = LevelFromReference();
    json& rivals = Node(level, "Rivals")["children"];
    const json kinds = rivals;
    rivals = json::array();
    for (int i = 0; i < count; ++i) {
        json rival = kinds[size_t(i) % kinds.size()];
        rival["name"] = fmt::format("Rival {}", i + 1);
        rivals.push_back(std::move(rival));
    }
    return level;
}

// `count` pickups, copies of the reference level's pickups in turn, spread evenly along the track
// and in turn on three lanes.
json WithPickups(int count) {
    json level = LevelFromReference();
    game::Track track{engine::vec3(0.f)};
    std::vector<game::TrackIssue> issues;
    if (!game::ReadTrack(Node(level, "Track")["components"][0]["fields"]["Track"], track, issues))
        throw std::runtime_error("the reference level's track cannot be read");
    track.EvaluateParameters(game::FollowCore::kResolution, true);

    json& pickups = Node(level, "Pickups")["children"];
    const json kinds = pickups;
    pickups = json::array();
    const float span = track.Length() - 2.f * kPickupsFrom;
    for (int i = 0; i < count; ++i) {
        const float distance = kPickupsFrom + span * float(i) / float(count);
        const engine::vec3 at = track.EvaluateTime(track.GetTimeFromDistance(distance));
        const engine::vec3 ahead = track.EvaluateTime(track.GetTimeFromDistance(distance + 0.1f));
        const engine::vec3 right = engine::Normalize(glm::cross(engine::kUp, ahead - at));
        const engine::vec3 p =
            at + right * kLanes[size_t(i) % kLanes.size()] + engine::kUp * kPickupHeight;
        pickups.push_back({{"instance", kinds[size_t(i) % kinds.size()]["instance"]},
                           {"name", fmt::format("Pickup {}", i + 1)},
                           {"position", {p.x, p.y, p.z}}});
    }
    return level;
}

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

// One session of the game as the headless shell runs it (the scene with a badge for every
// runner), from the start of its race.
class Race {
  public:
    // The reference level, or `level` as the only level of the set.
    explicit Race(const json* level) : db_(kAssets) {
        auto prefs = std::make_unique<engine::MemoryPrefs>();
        prefs->SetInt("LevelIndex", level ? 0 : kReferenceIndex);
        engine::Prefs::SetInstance(std::move(prefs));
        engine::Analytics::SetInstance(nullptr);
        engine::Input::SetInstance(std::make_unique<engine::Input>());
        engine::Random::Seed(1);

        engine::Diagnostics diag;
        db_.LoadAll(diag);
        if (level) {
            if (const engine::TemplateAsset* added =
                    db_.AddTemplate(*level, "synthetic.json", diag))
                db_.Find<engine::ObjectList>("levelSet")->items = {
                    engine::Ref<engine::Object>(&added->Prototype())};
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

    void Step() {
        world_.Step();
        ++timedFrames_;
    }
    bool WindowOver() const { return timedFrames_ == kTimedFrames; }

  private:
    engine::AssetDatabase db_;
    engine::World world_;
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

// Builds a level from the reference level for a benchmark argument.
using LevelMaker = json (*)(int);

// Times frames of races on the reference level, or on make(argument): each race from
// kMidRaceFrames to kMidRaceFrames + kTimedFrames after its start. The next race is loaded and
// warmed up untimed.
void RaceFrames(benchmark::State& state, const std::string& kind, LevelMaker make) {
    LiveRace& live = TheLiveRace();
    try {
        const std::optional<json> level =
            make ? std::optional<json>(make(int(state.range(0)))) : std::nullopt;
        const std::string name = make ? fmt::format("{} {}", state.range(0), kind) : kind;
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
    RaceFrames(state, "reference", nullptr);
}

void BM_FrameByRivals(benchmark::State& state) {
    RaceFrames(state, "rivals", WithRivals);
}

void BM_FrameByPickups(benchmark::State& state) {
    RaceFrames(state, "pickups", WithPickups);
}

void Repeated(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMicrosecond)->Repetitions(9)->DisplayAggregatesOnly(true);
}

// Every repetition times one race, its frames from 2 s to 12 s: the same frames every time.
BENCHMARK(BM_ReferenceLevelFrame)->Apply(Repeated)->Iterations(kTimedFrames);
BENCHMARK(BM_FrameByRivals)
    ->RangeMultiplier(2)
    ->Range(1, 64)
    ->Apply(Repeated)
    ->Iterations(kTimedFrames);
BENCHMARK(BM_FrameByPickups)
    ->RangeMultiplier(10)
    ->Range(10, 1000)
    ->Apply(Repeated)
    ->Iterations(kTimedFrames);
// A tenth of a second a frame: the repetitions time two physics cycles each, one after the
// other in the same race, from 2 s on.
BENCHMARK(BM_FrameByPickups)->Arg(10000)->Apply(Repeated)->Iterations(2 * kPhysicsCycle);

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
