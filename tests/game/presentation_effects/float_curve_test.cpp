// The curve that shapes motions: keys, holding past the ends, smooth or straight between keys.

#include "game/presentation/float_curve.h"

#include <gtest/gtest.h>

// Evaluates a table of times on four curves: the default ramp, a smoothed one, a hill with three
// keys and one without keys.
TEST(FloatCurve, EvaluatesBetweenAndBeyondItsKeys) {
    game::FloatCurve ramp;
    game::FloatCurve smooth;
    // Smoothing follows 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
    smooth.smooth = true;
    game::FloatCurve hill;
    hill.keys = {{0.f, 0.f}, {0.5f, 2.f}, {1.f, 0.f}};
    game::FloatCurve none;
    none.keys.clear();
    const struct {
        const game::FloatCurve* curve;
        float time, value;
    } cases[] = {
        {&ramp, 0.f, 0.f},   {&ramp, 0.3f, 0.3f},   {&ramp, 1.f, 1.f},          {&ramp, 2.f, 1.f},
        {&ramp, -1.f, 0.f},  {&smooth, 0.5f, 0.5f}, {&smooth, 0.25f, 0.15625f}, {&hill, 0.25f, 1.f},
        {&hill, 0.75f, 1.f}, {&none, 0.5f, 0.f},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.time), c.value, 1e-5f) << c.time;
}
