// The noise stage: a deterministic motion from its profile, scaled by the amplitude gain and run
// at the pace of the frequency gain, added on top of the shot's own framing.

#include "engine/camera_rig/camera_noise.h"
#include "engine/camera_rig/gradient_noise.h"
#include "tests/engine/camera_rig/rig_world.h"

#include <cmath>

using namespace rig_test;

namespace {

// Two layers of position noise, a wide slow one and a small fast one, and a single layer of
// rotation. Each layer pairs an amplitude per axis with a frequency per axis.
NoiseProfile Handheld() {
    NoiseProfile p;
    p.position = {{vec3(0.2f, 0.3f, 0.1f), vec3(1.3f, 0.7f, 2.1f)},
                  {vec3(0.05f), vec3(4.f, 5.f, 6.f)}};
    p.rotation = {{vec3(2.f, 1.f, 0.5f), vec3(0.9f, 1.7f, 0.4f)}};
    return p;
}

// The members are initialised in the order they are declared, after the RigWorld base: Shot()
// needs the world, and the noise component needs the shot's object. The component keeps a pointer
// to the profile member, so an instance must stay where it was built.
struct NoisyShot : RigWorld {
    explicit NoisyShot(float amplitudeGain, float frequencyGain = 1.f, int seed = 0) {
        noise.profile = &profile;
        noise.amplitudeGain = amplitudeGain;
        noise.frequencyGain = frequencyGain;
        noise.seed = seed;
    }
    vec3 Shake() const { return View() - vec3(0, 1, 0); }

    NoiseProfile profile = Handheld();
    VirtualCamera& shot = Shot("Shot", vec3(0, 1, 0), 1);
    CameraNoise& noise = shot.object().AddComponent<CameraNoise>();
};

}  // namespace

TEST(Noise, GainZeroLeavesTheShotExactlyStill) {
    NoisyShot t(0.f);
    for (int i = 0; i < 20; ++i) {
        t.Step();
        // Compared exactly, not nearly: a gain of zero must add nothing at all, not even a
        // rounding error.
        EXPECT_EQ(t.View(), vec3(0, 1, 0));
        EXPECT_EQ(t.ViewRotation(), kIdentity);
    }
}

TEST(Noise, TheOffsetGrowsWithTheAmplitudeGain) {
    NoisyShot one(1.f);
    NoisyShot more(2.5f);
    one.Step(17);
    more.Step(17);
    // Without this check the next one would also pass if both offsets were zero.
    ASSERT_GT(glm::length(one.Shake()), 1e-3f);
    ExpectNear(more.Shake(), one.Shake() * 2.5f, 1e-5f);
}

TEST(Noise, TheFrequencyGainRunsTheSameMotionFaster) {
    NoisyShot normal(1.f, 1.f);
    NoisyShot fast(1.f, 2.f);
    // Both reach the same point of the motion: 40 frames at gain 1 equal 20 frames at gain 2.
    normal.Step(40);
    fast.Step(20);
    ExpectNear(fast.Shake(), normal.Shake(), 1e-5f);
    EXPECT_NEAR(Angle(fast.ViewRotation(), normal.ViewRotation()), 0.f, 1e-2f);
}

TEST(Noise, TheSameSeedRepeatsTheMotionAndAnotherSeedDoesNot) {
    NoisyShot a(1.f, 1.f, 7);
    NoisyShot again(1.f, 1.f, 7);
    NoisyShot other(1.f, 1.f, 8);
    for (int i = 0; i < 30; ++i) {
        a.Step();
        again.Step();
        other.Step();
        EXPECT_EQ(a.View(), again.View());
    }
    EXPECT_GT(glm::length(a.Shake() - other.Shake()), 1e-3f);
}

TEST(Noise, GoesIntoTheCorrectionsSoTheShotsFramingStays) {
    NoisyShot t(1.f);
    t.Step(25);
    // The offset is measured along the camera's axes: turn the shot and the shake turns along.
    const vec3 straight = t.Shake();
    NoisyShot turned(1.f);
    turned.shot.transform().SetEulerAngles(vec3(0, 90, 0));
    turned.Step(25);
    // Both shots use the same seed and frame count, so the orientation is the one difference
    // between them.
    ExpectNear(turned.Shake(), EulerDegrees(0, 90, 0) * straight, 1e-5f);
}

TEST(GradientNoise, IsZeroAtWholeNumbersBoundedAndSmooth) {
    for (uint32_t seed : {0u, 1u, 12345u}) {
        // The first pass evaluates this same point again, so its difference is 0 and the jump
        // check starts cleanly.
        float previous = GradientNoise(-3.f, seed);
        for (int i = -300; i <= 300; ++i) {
            const float x = float(i) / 100.f;
            const float v = GradientNoise(x, seed);
            if (i % 100 == 0) {
                EXPECT_EQ(v, 0.f) << x;
            }
            EXPECT_LE(std::abs(v), 1.f) << x;
            // Samples are 0.01 apart, so this limit allows a slope of about 10 per unit and
            // catches a break between two cells.
            EXPECT_LT(std::abs(v - previous), 0.1f) << "a jump at " << x;
            previous = v;
        }
    }
}
