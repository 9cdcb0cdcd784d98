/*
 * Checks position, velocity, acceleration and curvature of a cubic Bezier segment, and the sample
 * object that bundles them. Each check leans on an earlier one: positions are pinned at the end
 * anchors, velocity is held against differences of position, and acceleration against differences
 * of velocity. The bundled sample is then compared with direct calls at the same local parameter.
 */
#include "game/track/bezier.h"
#include "game/track/point_info.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game {
namespace {

using engine::vec3;

// The four points do not lie in one plane, so all three axes take part in the curve.
const vec3 a{0.f, 0.f, 0.f}, b{1.f, 2.f, 0.f}, c{3.f, -1.f, 2.f}, d{4.f, 0.f, 5.f};

TEST(Bezier, EndsAreTheEndAnchorsExactly) {
    EXPECT_EQ(Bezier::EvaluateSpace(a, b, c, d, 0.f), a);
    EXPECT_EQ(Bezier::EvaluateSpace(a, b, c, d, 1.f), d);
    // The end velocities are three times the first and last control legs: (3, 6, 0) at the start
    // and (3, 3, 9) at the end.
    EXPECT_EQ(Bezier::EvaluateVelocity(a, b, c, d, 0.f), 3.f * (b - a));
    EXPECT_EQ(Bezier::EvaluateVelocity(a, b, c, d, 1.f), 3.f * (d - c));
}

TEST(Bezier, DerivativesMatchDifferencesOfThePosition) {
    const float h = 1e-3f;
    // Values outside 0 to 1 are included on purpose: the curve must run on past its anchors, as a
    // clamped position would give a zero difference there.
    for (float t : {-0.5f, 0.f, 0.3f, 0.8f, 1.4f}) {
        vec3 numericVelocity =
            (Bezier::EvaluateSpace(a, b, c, d, t + h) - Bezier::EvaluateSpace(a, b, c, d, t - h)) /
            (2.f * h);
        vec3 numericAcceleration = (Bezier::EvaluateVelocity(a, b, c, d, t + h) -
                                    Bezier::EvaluateVelocity(a, b, c, d, t - h)) /
                                   (2.f * h);
        // The tolerance is wide because float rounding in the difference is divided by only 0.002.
        EXPECT_LT(glm::length(numericVelocity - Bezier::EvaluateVelocity(a, b, c, d, t)), 2e-2f)
            << t;
        EXPECT_LT(glm::length(numericAcceleration - Bezier::EvaluateAcceleration(a, b, c, d, t)),
                  2e-2f)
            << t;
    }
}

TEST(Bezier, CurvatureOfTheTopView) {
    // Straight and horizontal: 0. All points on one vertical line: no horizontal velocity, NaN.
    EXPECT_EQ(Bezier::EvaluateCurvature({0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, 0.5f), 0.f);
    EXPECT_TRUE(
        std::isnan(Bezier::EvaluateCurvature({0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0}, 0.5f)));
    // A quarter circle of radius 1 approximated by a cubic: curvature near 1, its sign giving
    // the turning direction, and heights play no part.
    const float k = 0.5523f;
    vec3 p0{1, 0, 0}, p1{1, 0, k}, p2{k, 0, 1}, p3{0, 0, 1};
    float turnLeft = Bezier::EvaluateCurvature(p0, p1, p2, p3, 0.5f);
    EXPECT_NEAR(std::fabs(turnLeft), 1.f, 0.01f);
    // Reversed points trace the same curve backwards, and 0.5 is the same place both ways, so only
    // the sign may change.
    EXPECT_FLOAT_EQ(Bezier::EvaluateCurvature(p3, p2, p1, p0, 0.5f), -turnLeft);
    vec3 up{0, 7, 0};
    EXPECT_FLOAT_EQ(Bezier::EvaluateCurvature(p0 + up, p1, p2 - up, p3, 0.5f), turnLeft);
}

TEST(PointInfo, EvaluatesTheFractionalPartAndKeepsTheTime) {
    // Time 2.25 is evaluated at local 0.25, but the stored time stays 2.25.
    PointInfo info(a, b, c, d, 2.25f, true);
    EXPECT_EQ(info.Time, 2.25f);
    EXPECT_EQ(info.Position, Bezier::EvaluateSpace(a, b, c, d, 0.25f));
    EXPECT_EQ(info.Velocity, Bezier::EvaluateVelocity(a, b, c, d, 0.25f));
    EXPECT_EQ(info.Acceleration, Bezier::EvaluateAcceleration(a, b, c, d, 0.25f));
    EXPECT_EQ(info.Curvature, Bezier::EvaluateCurvature(a, b, c, d, 0.25f));
    EXPECT_TRUE(info.Enabled);

    PointInfo start(a, b, c, d, 1.f, false);  // 1.0 is the next segment's start: local 0
    EXPECT_EQ(start.Position, a);
    EXPECT_FALSE(start.Enabled);
}

}  // namespace
}  // namespace game
