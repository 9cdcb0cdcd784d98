// Cost of one physics step on a track of static trigger pickups crossed by ten moving sphere
// triggers (the runners' sensors, which hear what they enter), with the grid broad phase and with
// every collider tested.

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/brute_force_broad_phase.h"
#include "engine/physics/grid_broad_phase.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/sphere_collider.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace engine;

constexpr int kRunners = 10;

// What a sensor does with its contacts, as far as the physics step can tell: it hears enters.
struct Sensor : Component {
    int entered = 0;
    void OnTriggerEnter(Collider&) override { ++entered; }
};
constexpr int kLanes = 5;
constexpr float kSpacing = 2.f;

template <class Broad>
void PhysicsStep(benchmark::State& state) {
    World world;
    auto& physics = world.AddSystem<PhysicsSystem>([] { return std::make_unique<Broad>(); });
    const int pickups = int(state.range(0));
    // Pickups in five lanes along the track, under a level object as in a real level.
    Object& holder = world.CreateObject("Obstacles", &world.CreateObject("Level"));
    for (int i = 0; i < pickups; ++i) {
        Object& p = world.CreateObject("Pickup", &holder);
        p.transform.SetLocalPosition(
            {float(i % kLanes - kLanes / 2) * kSpacing, 0.5f, float(i / kLanes) * kSpacing});
        p.AddComponent<BoxCollider>().SetTrigger(true);
    }
    std::vector<Transform*> runners;
    for (int i = 0; i < kRunners; ++i) {
        Object& r = world.CreateObject("Runner");
        r.AddComponent<SphereCollider>().SetTrigger(true);
        r.AddComponent<Sensor>();
        runners.push_back(&r.transform);
    }
    const float trackLength = float(pickups / kLanes + 1) * kSpacing;
    world.time.deltaTime = world.time.fixedDeltaTime;

    float travelled = 0.f;
    for (auto _ : state) {
        travelled += 0.25f;
        for (int i = 0; i < kRunners; ++i) {
            float z = FMod(travelled + float(i) * 3.7f, trackLength);
            runners[size_t(i)]->SetPosition({float(i % kLanes - kLanes / 2) * kSpacing, 0.5f, z});
        }
        physics.Run(FramePhase::Physics, world);
    }
    state.counters["colliders"] = double(pickups + kRunners);
}

BENCHMARK_TEMPLATE(PhysicsStep, GridBroadPhase)
    ->RangeMultiplier(10)
    ->Range(10, 10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(PhysicsStep, BruteForceBroadPhase)
    ->RangeMultiplier(10)
    ->Range(10, 10000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
