// The floor under bench_race_frame: the work of one race frame written as a plain program over
// arrays, without objects, components, signals or a physics engine. Per frame, for every runner:
// the track table lookup and curve point, the eased move and turn, the walk pose of its rig; at
// the physics rate (five steps in six frames) its sensor sphere against the pickups of the cells
// it overlaps in a grid filed once, a new touch taking the pickup until it grows back; for every
// rival the target choice (a cursor over the pickups in track order) and the sideways steering
// toward it; then the ranking by distance from the origin and the pickups' bob, one sine for all.
// Levels are the reference level and those of bench_race_frame, read from the same data.

#include "bench/race_levels.h"
#include "engine/core/math.h"
#include "game/track/track.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <unordered_map>
#include <vector>

namespace {

using engine::quat;
using engine::vec3;

constexpr float kFrame = 1.f / 60.f;
constexpr float kFixedStep = 0.02f;
constexpr float kCellSize = 1.f;
constexpr float kSensorRadius = 0.45f;
constexpr vec3 kSensorCenter{0.f, 0.9f, 0.f};
constexpr vec3 kPickupHalf{0.4f, 0.4f, 0.4f};
constexpr float kRespawn = 1.2f;
constexpr float kRunnerSpeed = 7.f;
constexpr float kLookSpeed = 20.f;
constexpr float kSteerSpeed = 3.f;
constexpr float kBobSpeed = 5.f;
constexpr float kBobAmplitude = 0.125f;
constexpr float kWalkLength = 0.6f;
constexpr int kWalkKeys = 5;
constexpr int kWalkJoints = 4;  // legs and arms turn; the hips bob
constexpr int kTimedFrames = 600;
constexpr int kWarmUpFrames = 120;

struct Runner {
    float dist = 0.f;
    float speed = kRunnerSpeed;
    vec3 position{0.f};
    quat rotation = engine::kIdentity;
    float offset = 0.f;  // sideways, along its right axis
    int cursor = 0;      // first pickup in track order not yet passed
    int target = -1;
    std::vector<int> touching;  // pickup indices, sorted
    std::array<quat, kWalkJoints> joints{};
    vec3 hips{0.f};
};

struct Pickup {
    vec3 base{0.f};
    vec3 position{0.f};
    float trackDistance = 0.f;
    float respawnAt = 0.f;
    bool shown = true;
    bool free = true;
};

uint64_t CellKey(int x, int y, int z) {
    auto bits = [](int v) { return uint64_t(uint32_t(v + (1 << 20)) & 0x1FFFFF); };
    return bits(x) << 42 | bits(y) << 21 | bits(z);
}

int Cell(float v) {
    return int(std::floor(v / kCellSize));
}

class PlainRace {
  public:
    PlainRace(int rivals, int pickups) : track_(race_levels::ReferenceTrack()) {
        const race_levels::LevelContents level =
            race_levels::ContentsOf(race_levels::Level(rivals, pickups));
        for (vec3 p : level.pickups) {
            Pickup pickup;
            pickup.base = pickup.position = p;
            pickup.trackDistance =
                track_.GetDistanceFromTime(track_.EvaluateNearestTimeOnCurve(p, 64));
            pickups_.push_back(pickup);
        }
        byTrack_.resize(pickups_.size());
        std::iota(byTrack_.begin(), byTrack_.end(), 0);
        std::stable_sort(byTrack_.begin(), byTrack_.end(), [&](int a, int b) {
            return pickups_[size_t(a)].trackDistance < pickups_[size_t(b)].trackDistance;
        });
        for (int i = 0; i < int(pickups_.size()); ++i) File(i);
        runners_.resize(size_t(level.rivals) + 1);
        for (size_t r = 0; r < runners_.size(); ++r) runners_[r].speed *= 0.95f + 0.01f * float(r);
        order_.resize(runners_.size());
        for (int j = 0; j < kWalkJoints; ++j)
            for (int k = 0; k < kWalkKeys; ++k)
                walkKeys_[size_t(j)][size_t(k)] =
                    engine::EulerDegrees((j + k) % 2 ? 30.f : -30.f, 0.f, 0.f);
        for (int k = 0; k < kWalkKeys; ++k) hipKeys_[size_t(k)] = {0.f, k % 2 ? 1.05f : 1.f, 0.f};
        for (int i = 0; i < kWarmUpFrames; ++i) Frame();
    }

    void Frame() {
        time_ += kFrame;
        accumulator_ += kFrame;
        while (accumulator_ + 1e-7f >= kFixedStep) {
            accumulator_ -= kFixedStep;
            for (Runner& r : runners_) Sense(r);
        }
        for (size_t i = 0; i < pickups_.size(); ++i) Respawn(pickups_[i]);
        for (size_t r = 0; r + 1 < runners_.size(); ++r) Steer(runners_[r]);
        for (Runner& r : runners_) Move(r);
        Rank();
        const float bob = kBobAmplitude * std::sin(time_ * kBobSpeed);
        for (Pickup& p : pickups_) p.position = p.base + engine::kUp * bob;
        for (Runner& r : runners_) Pose(r);
    }

    int Place() const { return place_; }

  private:
    void File(int i) {
        const vec3 lo = pickups_[size_t(i)].base - kPickupHalf;
        const vec3 hi = pickups_[size_t(i)].base + kPickupHalf;
        for (int x = Cell(lo.x); x <= Cell(hi.x); ++x)
            for (int y = Cell(lo.y); y <= Cell(hi.y); ++y)
                for (int z = Cell(lo.z); z <= Cell(hi.z); ++z) grid_[CellKey(x, y, z)].push_back(i);
    }

    vec3 SensorOf(const Runner& r) const {
        return r.position + r.rotation * (vec3(r.offset, 0.f, 0.f) + kSensorCenter);
    }

    // Sphere against the pickups of its cells; a pickup it newly touches is taken.
    void Sense(Runner& r) {
        const vec3 c = SensorOf(r);
        found_.clear();
        for (int x = Cell(c.x - kSensorRadius); x <= Cell(c.x + kSensorRadius); ++x)
            for (int y = Cell(c.y - kSensorRadius); y <= Cell(c.y + kSensorRadius); ++y)
                for (int z = Cell(c.z - kSensorRadius); z <= Cell(c.z + kSensorRadius); ++z) {
                    auto it = grid_.find(CellKey(x, y, z));
                    if (it == grid_.end()) continue;
                    for (int i : it->second) {
                        const Pickup& p = pickups_[size_t(i)];
                        if (!p.shown) continue;
                        const vec3 d =
                            c - glm::clamp(c, p.base - kPickupHalf, p.base + kPickupHalf);
                        if (glm::dot(d, d) <= kSensorRadius * kSensorRadius) found_.push_back(i);
                    }
                }
        std::sort(found_.begin(), found_.end());
        found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
        for (int i : found_)
            if (!std::binary_search(r.touching.begin(), r.touching.end(), i)) {
                Pickup& p = pickups_[size_t(i)];
                p.shown = p.free = false;
                p.respawnAt = time_ + kRespawn;
            }
        r.touching.swap(found_);
    }

    void Respawn(Pickup& p) {
        if (p.shown || time_ < p.respawnAt) return;
        p.shown = p.free = true;
    }

    // The first free pickup at or after the cursor that lies ahead; passed ones move the cursor.
    void Steer(Runner& r) {
        const vec3 forward = r.rotation * engine::kForward;
        const vec3 from = SensorOf(r);
        auto ahead = [&](int i) {
            return glm::dot(pickups_[size_t(i)].base - from, forward) > 0.f;
        };
        if (r.target >= 0 && !ahead(r.target)) {
            pickups_[size_t(r.target)].free = pickups_[size_t(r.target)].shown;
            r.target = -1;
        }
        while (r.cursor < int(byTrack_.size()) && !ahead(byTrack_[size_t(r.cursor)])) ++r.cursor;
        if (r.target < 0)
            for (int k = r.cursor; k < int(byTrack_.size()); ++k) {
                const int i = byTrack_[size_t(k)];
                if (pickups_[size_t(i)].free) {
                    r.target = i;
                    pickups_[size_t(i)].free = false;
                    break;
                }
            }
        if (r.target < 0) return;
        const float side =
            glm::dot(pickups_[size_t(r.target)].base - from, r.rotation * engine::kRight);
        if (std::abs(side) >= 0.1f) r.offset += (side > 0.f ? 1.f : -1.f) * kSteerSpeed * kFrame;
    }

    void Move(Runner& r) {
        r.dist = std::min(r.dist + r.speed * kFrame, track_.Length());
        const vec3 target = track_.EvaluateTime(track_.GetTimeFromDistance(r.dist));
        const vec3 old = r.position;
        const float ease = engine::Clamp01(kLookSpeed * kFrame);
        r.position = old + (target - old) * ease;
        if (engine::Normalize(r.position - old) != vec3(0.f))
            r.rotation = engine::Nlerp(r.rotation,
                                       engine::LookRotation(r.position - old, engine::kUp), ease);
    }

    // Runners by distance from the origin, nearest first; the player (last) counts from the far
    // end.
    void Rank() {
        std::iota(order_.begin(), order_.end(), 0);
        std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
            return glm::length(runners_[size_t(a)].position) <
                   glm::length(runners_[size_t(b)].position);
        });
        const int player = int(runners_.size()) - 1;
        const int at = int(std::find(order_.begin(), order_.end(), player) - order_.begin());
        place_ = std::abs(int(runners_.size()) - 1 - at);
    }

    // Four joints turn between their keys along the shorter arc; the hips bob.
    void Pose(Runner& r) {
        const float t = std::fmod(r.dist / r.speed, kWalkLength) / kWalkLength * (kWalkKeys - 1);
        const int key = std::min(int(t), kWalkKeys - 2);
        const float f = t - float(key);
        for (int j = 0; j < kWalkJoints; ++j)
            r.joints[size_t(j)] = engine::Slerp(walkKeys_[size_t(j)][size_t(key)],
                                                walkKeys_[size_t(j)][size_t(key + 1)], f);
        r.hips = glm::mix(hipKeys_[size_t(key)], hipKeys_[size_t(key + 1)], f);
    }

    game::Track track_;
    std::array<std::array<quat, kWalkKeys>, kWalkJoints> walkKeys_{};
    std::array<vec3, kWalkKeys> hipKeys_{};
    std::vector<Pickup> pickups_;
    std::vector<int> byTrack_;
    std::unordered_map<uint64_t, std::vector<int>> grid_;
    std::vector<Runner> runners_;
    std::vector<int> order_;
    std::vector<int> found_;
    float time_ = 0.f;
    float accumulator_ = 0.f;
    int place_ = 0;
};

void RaceFrames(benchmark::State& state, int rivals, int pickups) {
    std::unique_ptr<PlainRace> race;
    int frames = kTimedFrames;
    for (auto _ : state) {
        if (frames == kTimedFrames) {
            state.PauseTiming();
            race = std::make_unique<PlainRace>(rivals, pickups);
            frames = 0;
            state.ResumeTiming();
        }
        race->Frame();
        ++frames;
        benchmark::DoNotOptimize(race->Place());
    }
}

void BM_PlainReferenceLevelFrame(benchmark::State& state) {
    RaceFrames(state, race_levels::kAuthored, race_levels::kAuthored);
}

// Arguments: rivals, pickups, as in bench_race_frame.
void BM_PlainFrame(benchmark::State& state) {
    RaceFrames(state, int(state.range(0)), int(state.range(1)));
}

void Repeated(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMicrosecond)->Repetitions(9)->DisplayAggregatesOnly(true);
}

constexpr int kAuthored = race_levels::kAuthored;

BENCHMARK(BM_PlainReferenceLevelFrame)->Apply(Repeated)->Iterations(kTimedFrames);
BENCHMARK(BM_PlainFrame)
    ->ArgNames({"rivals", "pickups"})
    ->ArgsProduct({{8, 16, 32, 48, 64}, {10000}})
    ->Apply(Repeated)
    ->Iterations(kTimedFrames);
BENCHMARK(BM_PlainFrame)
    ->ArgNames({"rivals", "pickups"})
    ->ArgsProduct({{64}, {1000, 2500, 5000, 7500}})
    ->Apply(Repeated)
    ->Iterations(kTimedFrames);

}  // namespace

BENCHMARK_MAIN();
