/*
 * Fires one ray at one shape per table row and checks whether it hits, how far away and with which
 * surface normal. Each row becomes a named test through the parameterised fixture. Directions are
 * normalised before the call, so a row may give any non-zero vector and still state its distance
 * in world units. Rows that expect a miss leave distance and normal out, as the test returns
 * before reading them.
 */
#include "engine/physics/shape_raycast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace engine;

namespace {

const float kRoot2 = std::sqrt(2.f);
const float kFar = std::numeric_limits<float>::infinity();

struct RayCase {
    std::string name;
    WorldShape shape;
    vec3 origin;
    vec3 direction;
    float maxDistance;
    bool hit;
    float distance = 0.f;
    vec3 normal{0.f};
};

class ShapeRaycast : public ::testing::TestWithParam<RayCase> {};

TEST_P(ShapeRaycast, DistanceAndNormal) {
    const RayCase& c = GetParam();
    auto hit = RaycastShape(c.shape, c.origin, glm::normalize(c.direction), c.maxDistance);
    ASSERT_EQ(hit.has_value(), c.hit);
    if (!hit) return;
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-4f);
    EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-4f);
    EXPECT_NEAR(hit->normal.z, c.normal.z, 1e-4f);
}

const SphereShape kSphere{{0, 0, 0}, 1};
// The rounded ends reach 0.5 past the end points, so the tips are at y 1.5 and -1.5. A ray down
// from y 5 travels 3.5.
const CapsuleShape kCapsule{{0, -1, 0}, {0, 1, 0}, 0.5f};
const BoxShape kBox{{0, 0, 0}, kIdentity, {1, 1, 1}};
// Turned by 45 degrees, the box has an edge at x = sqrt(2), about 1.414, so a ray at x 1.45 just
// misses.
const BoxShape kTiltedBox{{0, 0, 0}, EulerDegrees(0, 0, 45), {1, 1, 1}};

// A ray that starts inside a shape counts as a miss, and a hit exactly at the maximum distance
// counts. In CapsuleCapEdge the ray passes 0.3 above the cap's centre, so it meets the cap at x =
// -sqrt(0.25 - 0.09) = -0.4, which gives distance 4.6 and normal (-0.4, 0.3) / 0.5.
const RayCase kCases[] = {
    {"SphereFront", kSphere, {-5, 0, 0}, {1, 0, 0}, kFar, true, 4, {-1, 0, 0}},
    {"SphereBeside", kSphere, {-5, 1.1f, 0}, {1, 0, 0}, kFar, false},
    {"SphereBehind", kSphere, {5, 0, 0}, {1, 0, 0}, kFar, false},
    {"SphereFromInside", kSphere, {0.5f, 0, 0}, {1, 0, 0}, kFar, false},
    {"SphereOutOfReach", kSphere, {-5, 0, 0}, {1, 0, 0}, 3.9f, false},
    {"SphereJustInReach", kSphere, {-5, 0, 0}, {1, 0, 0}, 4.f, true, 4, {-1, 0, 0}},
    {"CapsuleSide", kCapsule, {-5, 0.5f, 0}, {1, 0, 0}, kFar, true, 4.5f, {-1, 0, 0}},
    {"CapsuleCap", kCapsule, {0, 5, 0}, {0, -1, 0}, kFar, true, 3.5f, {0, 1, 0}},
    {"CapsuleCapEdge",
     kCapsule,
     {-5, 1.3f, 0},
     {1, 0, 0},
     kFar,
     true,
     5.f - 0.4f,
     {-0.8f, 0.6f, 0}},
    {"CapsuleFromInside", kCapsule, {0, 1.2f, 0}, {0, 1, 0}, kFar, false},
    {"CapsulePast", kCapsule, {-5, 0, 0.6f}, {1, 0, 0}, kFar, false},
    {"BoxFace", kBox, {0, 0, -5}, {0, 0, 1}, kFar, true, 4, {0, 0, -1}},
    {"BoxSlanted", kBox, {-3, -2, 0}, {1, 1, 0}, kFar, true, 2 * kRoot2, {-1, 0, 0}},
    {"BoxPast", kBox, {-5, 1.01f, 0}, {1, 0, 0}, kFar, false},
    {"BoxFromInside", kBox, {0.9f, 0, 0}, {1, 0, 0}, kFar, false},
    {"TiltedBoxSlope",
     kTiltedBox,
     {0.3f, 5, 0},
     {0, -1, 0},
     kFar,
     true,
     5 - (kRoot2 - 0.3f),
     {1 / kRoot2, 1 / kRoot2, 0}},
    {"TiltedBoxBeside", kTiltedBox, {1.45f, 5, 0}, {0, -1, 0}, kFar, false},
};

// The row names become test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Shapes, ShapeRaycast, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
