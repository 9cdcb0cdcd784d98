/*
 * Steps emitters by hand with Simulate(), or through the frames of a TestWorld, and compares the
 * living particles with what bursts, rate and lifetimes should give. Emitter() supplies a common
 * setup, and the tests change the fields they are about before emitting. Living particles keep an
 * emitter playing after its emission has ended, so IsEmitting() and IsPlaying() are checked
 * separately.
 */
#include "engine/render/particle_system.h"

#include "engine/core/world.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::TestWorld;

namespace {

// Ten particles at once and none over time make the counts predictable. The lifetime outlasts the
// duration, so there is a stretch in which emission is over but particles live.
ParticleSystem& Emitter(World& w, const char* name, Object* parent = nullptr) {
    auto& p = w.CreateObject(name, parent).AddComponent<ParticleSystem>();
    p.bursts = {{0.f, 10}};
    p.rateOverTime = 0.f;
    p.startLifetime = 1.f;
    p.duration = 0.5f;
    p.gravity = vec3(0.f);
    return p;
}

TEST(ParticleSystem, BurstsRateAndLifetimes) {
    TestWorld t;
    auto& p = Emitter(t.world, "FX");
    EXPECT_FALSE(p.IsPlaying());
    p.Play();
    p.Simulate(0.1f);
    EXPECT_EQ(p.ParticleCount(), 10) << "the burst at 0 s";
    // Now at 0.6 s, past the 0.5 s duration; the next step leads to 1.4 s, past the longest life.
    p.Simulate(0.5f);
    EXPECT_FALSE(p.IsEmitting()) << "a non-looping emitter stops emitting after its duration";
    EXPECT_TRUE(p.IsPlaying()) << "while its particles live";
    p.Simulate(0.8f);
    EXPECT_EQ(p.ParticleCount(), 0) << "particles die after their lifetime (at most 1.2 s)";
    EXPECT_FALSE(p.IsPlaying());

    p.bursts.clear();
    p.rateOverTime = 20.f;
    p.looping = true;
    p.Play();
    // Each step of 0.05 s is worth 20 * 0.05 = 1 particle; the tolerance of one allows for
    // rounding in the sum.
    for (int i = 0; i < 10; ++i) p.Simulate(0.05f);
    EXPECT_NEAR(p.ParticleCount(), 10, 1) << "20 per second for half a second";
    EXPECT_TRUE(p.IsEmitting()) << "looping goes on past its duration";
}

TEST(ParticleSystem, StopLetsParticlesFinishAndClearRemovesThem) {
    TestWorld t;
    auto& p = Emitter(t.world, "FX");
    p.rateOverTime = 100.f;
    p.looping = true;
    p.Play();
    p.Simulate(0.1f);
    const int alive = p.ParticleCount();
    p.Stop();
    // Short enough that no particle reaches the end of its life, so the count can only change
    // through emission.
    p.Simulate(0.1f);
    EXPECT_EQ(p.ParticleCount(), alive) << "no new particles, the living ones stay";
    p.Clear();
    EXPECT_EQ(p.ParticleCount(), 0);
    EXPECT_FALSE(p.IsPlaying());
}

TEST(ParticleSystem, PlayStopAndClearReachChildEmittersUnlessToldOtherwise) {
    TestWorld t;
    auto& parent = Emitter(t.world, "FX");
    auto& child = Emitter(t.world, "Sparks", &parent.object());
    parent.Play(false);
    EXPECT_FALSE(child.IsPlaying());
    parent.Play();
    EXPECT_TRUE(child.IsEmitting());
    parent.Simulate(0.1f);
    child.Simulate(0.1f);
    parent.Clear(false);
    EXPECT_EQ(child.ParticleCount(), 10);
    parent.Clear();
    EXPECT_EQ(child.ParticleCount(), 0);
    parent.Stop();
    EXPECT_FALSE(child.IsEmitting());
}

TEST(ParticleSystem, SizeColourAndGravityFollowTheParticlesAge) {
    TestWorld t;
    auto& p = Emitter(t.world, "FX");
    p.startSize = 1.f;
    p.endSize = 0.f;
    p.sizeVariation = 0.f;
    p.startColor = vec4(1.f, 0.f, 0.f, 1.f);
    p.endColor = vec4(0.f, 0.f, 1.f, 0.f);
    p.startSpeed = 0.f;
    p.speedVariation = 0.f;
    p.gravity = vec3(0.f, -10.f, 0.f);
    // Built by hand at half its life, so size and colour, alpha included, must be midway between
    // start and end.
    Particle young;
    young.lifetime = 2.f;
    young.age = 1.f;
    EXPECT_FLOAT_EQ(p.SizeOf(young), 0.5f);
    EXPECT_EQ(p.ColorOf(young), vec4(0.5f, 0.f, 0.5f, 0.5f));
    p.Emit(1);
    const float y0 = p.Particles()[0].position.y;
    p.Simulate(0.5f);
    // Free fall over 0.5 s at 10 units/s² is 1.25, so a drop of more than 1 is asked for.
    EXPECT_LT(p.Particles()[0].position.y, y0 - 1.f) << "falls";
}

TEST(ParticleSystem, MaxParticlesCapsEmissionAndEffectObjectsPlayWhenSwitchedOn) {
    TestWorld t;
    auto& p = Emitter(t.world, "FX");
    p.maxParticles = 4;
    p.Emit(10);
    EXPECT_EQ(p.ParticleCount(), 4);
    // Set before the object is switched off and on, since switching on is what acts on it.
    p.playOnAwake = true;
    p.object().SetActive(false);
    EXPECT_EQ(p.ParticleCount(), 0) << "switching off clears";
    p.object().SetActive(true);
    EXPECT_TRUE(p.IsEmitting()) << "switching on plays again";
}

}  // namespace

// An emitter with nothing to do sits out the frame, and plays again when asked.
TEST(ParticleSystem, AnIdleEmitterSitsOutUntilItPlays) {
    TestWorld t;
    auto& p = Emitter(t.world, "FX");
    t.Step();
    EXPECT_TRUE(p.UpdatesHeld());
    p.Play();
    EXPECT_FALSE(p.UpdatesHeld());
    t.Step();
    EXPECT_EQ(p.ParticleCount(), 10);
    t.Step(100);  // past the duration and the particles' lives
    EXPECT_EQ(p.ParticleCount(), 0);
    EXPECT_TRUE(p.UpdatesHeld());
    // Emitting directly, without Play(), must also end the hold.
    p.Emit(3);
    t.Step();
    EXPECT_EQ(p.ParticleCount(), 3);
    EXPECT_FALSE(p.UpdatesHeld());
}
