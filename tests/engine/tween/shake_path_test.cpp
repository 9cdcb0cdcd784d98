/*
 * Checks the offsets of a shake over progress 0 to 1: it rests at both ends, stays within its
 * strength on each axis, and swings to and fro with fading size between. The path depends on the
 * random generator handed in, so equal seeds must give equal shakes.
 */
#include "engine/tween/shake_path.h"

#include "engine/core/random.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The swing points sit at progress k / (vibrato + 1).
vec3 Swing(const ShakePath& p, int k, int vibrato) {
    return p.OffsetAt(float(k) / float(vibrato + 1));
}

}  // namespace

TEST(ShakePath, StartsAndEndsAtRestAndStaysWithinStrength) {
    Random random(7);
    const vec3 strength(0.5f, 2.f, 0.f);
    ShakePath p(random, strength, 10, 90.f, false);
    EXPECT_EQ(p.OffsetAt(0.f), vec3(0.f));
    EXPECT_EQ(p.OffsetAt(1.f), vec3(0.f));
    for (int i = 0; i <= 100; ++i) {
        vec3 o = p.OffsetAt(float(i) / 100.f);
        // The margin covers float rounding only; z needs none, since a strength of zero must give
        // exactly zero.
        EXPECT_LE(std::abs(o.x), strength.x + 1e-6f);
        EXPECT_LE(std::abs(o.y), strength.y + 1e-6f);
        EXPECT_EQ(o.z, 0.f);
    }
}

TEST(ShakePath, WithoutRandomnessEachSwingReversesTheLastAndFadesOut) {
    Random random(3);
    const int vibrato = 4;
    ShakePath p(random, vec3(1.f), vibrato, 0.f, true);
    // Starts at 2 because each swing is compared with the one before. With vibrato 4 the second
    // has 3/4 of the first's length, the third 2/3 of the second's.
    for (int k = 2; k <= vibrato; ++k) {
        vec3 a = Swing(p, k - 1, vibrato), b = Swing(p, k, vibrato);
        EXPECT_NEAR(glm::dot(Normalize(a), Normalize(b)), -1.f, 1e-5f);
        // Fading: swing k of n has (n - k + 1) / n of the full strength.
        EXPECT_NEAR(glm::length(b) / glm::length(a),
                    float(vibrato - k + 1) / float(vibrato - k + 2), 1e-5f);
    }
}

TEST(ShakePath, SameSeedSameShakeAndAtLeastOneSwing) {
    Random first(11);
    ShakePath a(first, vec3(1.f), 6, 90.f, true);
    Random second(11);
    ShakePath b(second, vec3(1.f), 6, 90.f, true);
    for (int i = 0; i <= 20; ++i) EXPECT_EQ(a.OffsetAt(i / 20.f), b.OffsetAt(i / 20.f));

    // A vibrato of 0 is treated as one swing, which then sits at 1 / (1 + 1) = 0.5 with the full
    // length of 1.
    ShakePath single(first, vec3(1.f), 0, 90.f, true);
    EXPECT_NEAR(glm::length(single.OffsetAt(0.5f)), 1.f, 1e-5f);
}
