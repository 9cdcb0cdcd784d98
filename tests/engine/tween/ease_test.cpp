/*
 * Samples EaseValue() over the whole list of eases and checks the end points, known halfway values
 * and the shape in between. The helpers sort eases into groups by their place in the enum, so each
 * shape test picks the curves it applies to and skips the rest.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Counts through the enum's numbers, so the values from Unset to InOutBounce must have no gaps,
// and an ease added after the last one would go untested.
std::vector<Ease> AllEases() {
    std::vector<Ease> all;
    for (int e = int(Ease::Unset); e <= int(Ease::InOutBounce); ++e) all.push_back(Ease(e));
    return all;
}

// Relies on the Back and Elastic families standing next to each other in the enum.
bool Overshoots(Ease e) {
    return e >= Ease::InBack && e <= Ease::InOutElastic;
}
bool Bounces(Ease e) {
    return e >= Ease::InBounce;
}
enum class Mode { In, Out, InOut };
// From InSine on, families come in threes: In, Out, InOut. OutQuad is 4 places after InSine, and 4
// % 3 = 1 is Out. Unset and Linear come earlier and have no mode, so callers must leave them out.
Mode ModeOf(Ease e) {
    return Mode((int(e) - int(Ease::InSine)) % 3);
}

}  // namespace

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
    for (Ease e : AllEases()) {
        SCOPED_TRACE(int(e));
        EXPECT_EQ(EaseValue(e, 0.f), 0.f);
        EXPECT_EQ(EaseValue(e, 1.f), 1.f);
        EXPECT_EQ(EaseValue(e, -0.5f), 0.f);
        EXPECT_EQ(EaseValue(e, 1.5f), 1.f);
    }
}

TEST(Ease, HalfwayValuesMatchTheStandardCurves) {
    struct Case {
        Ease ease;
        float half;
    };
    // In and Out of a family mirror each other; every InOut passes through the middle.
    const Case cases[] = {
        {Ease::Unset, 0.75f},          {Ease::Linear, 0.5f},          {Ease::InSine, 0.2928932f},
        {Ease::OutSine, 0.7071068f},   {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
        {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},      {Ease::InQuart, 0.0625f},
        {Ease::OutQuart, 0.9375f},     {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},
        {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},     {Ease::InCirc, 0.1339746f},
        {Ease::OutCirc, 0.8660254f},   {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
        {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f}, {Ease::InBounce, 0.234375f},
        {Ease::OutBounce, 0.765625f},
    };
    for (const Case& c : cases) EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.half, 1e-5f) << int(c.ease);
    for (Ease e : AllEases()) {
        if (e >= Ease::InSine && ModeOf(e) == Mode::InOut) {
            EXPECT_NEAR(EaseValue(e, 0.5f), 0.5f, 1e-6f) << int(e);
        }
    }
}

TEST(Ease, PlainCurvesRiseSteadilyWithinZeroToOne) {
    for (Ease e : AllEases()) {
        if (Overshoots(e) || Bounces(e)) continue;
        SCOPED_TRACE(int(e));
        float last = 0.f;
        for (int i = 1; i <= 256; ++i) {
            // Multiples of 1/256 are exact in a float, so the inputs themselves add no noise to
            // the comparison.
            float v = EaseValue(e, float(i) / 256.f);
            EXPECT_GE(v, last);
            EXPECT_LE(v, 1.f);
            last = v;
        }
    }
}

TEST(Ease, BackAndElasticOvershootBounceTurnsBackInsideTheRange) {
    for (Ease e : AllEases()) {
        if (!Overshoots(e) && !Bounces(e)) continue;
        SCOPED_TRACE(int(e));
        float lo = 0.f, hi = 1.f;
        int turns = 0;
        float last = 0.f, lastStep = 0.f;
        for (int i = 1; i <= 512; ++i) {
            float v = EaseValue(e, float(i) / 512.f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
            float step = v - last;
            if (step * lastStep < 0.f) ++turns;
            // A flat step keeps the last real direction, so a rise, a pause and a fall still count
            // as one turn.
            if (step != 0.f) lastStep = step;
            last = v;
        }
        EXPECT_GT(turns, 0);
        if (Bounces(e)) {
            EXPECT_GE(lo, 0.f);
            EXPECT_LE(hi, 1.f);
        } else {
            // In curves leave the range only at the bottom, Out curves only at the top, and InOut
            // curves at both ends.
            EXPECT_EQ(lo < 0.f, ModeOf(e) != Mode::Out);
            EXPECT_EQ(hi > 1.f, ModeOf(e) != Mode::In);
        }
    }
}
