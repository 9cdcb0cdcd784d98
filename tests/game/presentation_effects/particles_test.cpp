// Particle emitter controls for bindings: play, stop and clear, and play only when idle.

#include "engine/render/particle_system.h"
#include "game/presentation/particle_system_helper.h"
#include "game/presentation/particles_controller.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

using namespace engine;
using nlohmann::json;

namespace {

// Bursts of 5 at the start, long-lived particles, one child emitter.
const char* kEmitter = R"({"type": "ParticleSystem", "fields": {"duration": 2, "startLifetime": 5,
    "bursts": [{"time": 0, "count": 5}]}})";

// Puts the component under test, passed as JSON, on two objects: Sparks, which has an emitter and
// a child with another, and Bare, which has none. One scene thus serves both the working case and
// the missing emitter, for either kind of control.
struct Sparks : testing_support::TestWorld {
    explicit Sparks(const char* control) {
        json emitter = json::parse(kEmitter);
        LoadScene({{"scene", "sparks"},
                   {"objects",
                    {{{"name", "Sparks"},
                      {"components", {emitter, json::parse(control)}},
                      {"children", {{{"name", "Trail"}, {"components", {emitter}}}}}},
                     {{"name", "Bare"}, {"components", {json::parse(control)}}}}}});
    }
    // The path must name an object with an emitter, as neither pointer is checked; Bare has none.
    ParticleSystem& Emitter(const char* path = "Sparks") {
        return *world.Find(path)->GetComponent<ParticleSystem>();
    }
};

}  // namespace

TEST(ParticlesController, PlaysStopsAndClearsTheEmitterOnItsObjectAndItsChildren) {
    Sparks t(R"({"type": "ParticlesController"})");
    t.Step();
    auto& control = *t.world.Find("Sparks")->GetComponent<game::ParticlesController>();
    // The scene doesn't set this reference; it resolves to the emitter on the same object.
    EXPECT_EQ(control.particle.Get(), &t.Emitter());

    control.Play();
    // The burst at time 0 comes out in the step after Play, from the child's emitter as well.
    t.Step();
    EXPECT_EQ(t.Emitter().ParticleCount(), 5);
    EXPECT_EQ(t.Emitter("Sparks/Trail").ParticleCount(), 5);
    control.Stop();
    EXPECT_FALSE(t.Emitter().IsEmitting());
    EXPECT_FALSE(t.Emitter("Sparks/Trail").IsEmitting());
    // Particles live 5 s, so none can expire in this step and a lower count would mean that Stop
    // removed them.
    t.Step();
    EXPECT_EQ(t.Emitter().ParticleCount(), 5) << "living particles finish their life";
    control.Clear();
    // Clear takes effect at once, without a step.
    EXPECT_EQ(t.Emitter().ParticleCount(), 0);
    EXPECT_EQ(t.Emitter("Sparks/Trail").ParticleCount(), 0);
}

TEST(ParticlesController, WithoutAnEmitterEveryControlFails) {
    Sparks t(R"({"type": "ParticlesController"})");
    t.Step();
    auto& bare = *t.world.Find("Bare")->GetComponent<game::ParticlesController>();
    EXPECT_THROW(bare.Play(), MissingReferenceError);
    EXPECT_THROW(bare.Stop(), MissingReferenceError);
    EXPECT_THROW(bare.Clear(), MissingReferenceError);
}

TEST(ParticleSystemHelper, PlaysAnIdleEmitterAndLeavesAPlayingOneAlone) {
    Sparks t(R"({"type": "ParticleSystemHelper"})");
    auto& helper = *t.world.Find("Sparks")->GetComponent<game::ParticleSystemHelper>();
    helper.PlayIfNotPlaying();
    t.Step();
    EXPECT_EQ(t.Emitter().ParticleCount(), 5);
    helper.PlayIfNotPlaying();  // a restart would burst again
    // A restarted emitter would need this step to burst, so the count is read only after it.
    t.Step();
    EXPECT_EQ(t.Emitter().ParticleCount(), 5);
    // Without an emitter this helper does nothing and logs nothing, where ParticlesController
    // throws.
    t.world.Find("Bare")->GetComponent<game::ParticleSystemHelper>()->PlayIfNotPlaying();
    EXPECT_TRUE(t.log.Lines().empty());
}
