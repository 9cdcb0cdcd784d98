/*
 * Checks Collide, which takes two shapes and gives either nothing or a contact with a unit normal,
 * a depth and contact points. A table of shape pairs feeds one parameterised test that runs each
 * pair in both orders and compares the answer with the values in the table. It then shifts the
 * second shape along the normal to show that the depth really is the distance that parts them. Two
 * further tests look at where the contact points lie.
 */
#include "engine/physics/narrow_phase.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>

using namespace engine;

namespace {

// The table below reads this while it is being initialised. Objects in one source file are
// initialised in the order they are defined, so this and kNoNormal must stay above kCases.
const float kRoot2 = std::sqrt(2.f);
// A real contact normal has length 1, so the zero vector can stand for "do not compare".
const vec3 kNoNormal{0.f};  // the case has no single right normal

// Cases are written as plain aggregates, so field order matters and trailing fields may be left
// out. An expected depth of 0 is a real value, for shapes that just touch, which is why the
// unchecked mark is negative.
struct PairCase {
    std::string name;
    WorldShape a;
    WorldShape b;
    bool overlap;
    vec3 normal = kNoNormal;  // from a toward b
    float depth = -1.f;       // -1: not checked
    int points = 0;           // 0: not checked
};

SphereShape Sphere(vec3 c, float r) {
    return {c, r};
}
CapsuleShape Capsule(vec3 a, vec3 b, float r) {
    return {a, b, r};
}
// The sizes are half extents: {1, 1, 1} spans -1 to 1 on each axis before rotation.
BoxShape Box(vec3 c, vec3 half, vec3 eulerDegrees = vec3(0.f)) {
    return {c, EulerDegrees(eulerDegrees), half};
}

// The shape is taken by value, so the caller's copy stays where it was.
WorldShape Translated(WorldShape shape, vec3 by) {
    std::visit(
        [&](auto& s) {
            // A capsule is held as two end points and has no center. Both ends must move by the
            // same amount, or its length and direction would change.
            if constexpr (requires { s.a; }) {
                s.a += by;
                s.b += by;
            } else {
                s.center += by;
            }
        },
        shape);
    return shape;
}

class NarrowPhase : public ::testing::TestWithParam<PairCase> {};

TEST_P(NarrowPhase, OverlapNormalAndDepth) {
    const PairCase& c = GetParam();
    auto m = Collide(c.a, c.b);
    // These are ASSERTs because the lines below dereference both results. Once they pass, both are
    // filled or both are empty, so one test of m is enough to leave early for separated pairs.
    ASSERT_EQ(m.has_value(), c.overlap);
    auto flipped = Collide(c.b, c.a);
    ASSERT_EQ(flipped.has_value(), c.overlap) << "swapping the shapes changed the answer";
    if (!m) return;

    EXPECT_NEAR(glm::length(m->normal), 1.f, 1e-5f);
    EXPECT_GE(m->depth, 0.f);
    EXPECT_GE(m->pointCount, 1);
    // Where several normals are equally right, as with two spheres on one centre, the two orders
    // may pick different ones, so neither the direction nor its reversal is compared.
    if (c.normal != kNoNormal) {
        EXPECT_NEAR(m->normal.x, c.normal.x, 1e-4f);
        EXPECT_NEAR(m->normal.y, c.normal.y, 1e-4f);
        EXPECT_NEAR(m->normal.z, c.normal.z, 1e-4f);
        EXPECT_NEAR(glm::dot(flipped->normal, -c.normal), 1.f, 1e-4f);
    }
    if (c.depth >= 0.f) {
        EXPECT_NEAR(m->depth, c.depth, 1e-4f);
    }
    EXPECT_NEAR(flipped->depth, m->depth, 1e-4f);
    if (c.points > 0) {
        EXPECT_EQ(m->pointCount, c.points);
    }

    // The normal and depth are a move that separates the shapes, and a shorter one does not.
    EXPECT_FALSE(Collide(c.a, Translated(c.b, m->normal * (m->depth + 1e-3f))));
    // The shorter move must still be a move apart. At depth 0 the shift would be -1e-3, pushing
    // the shapes together, and overlap would then prove nothing.
    if (c.depth > 2e-3f) {
        EXPECT_TRUE(Collide(c.a, Translated(c.b, m->normal * (m->depth - 1e-3f))));
    }
}

// Touching counts as overlapping, with depth 0. Depths follow from the geometry. In
// SphereBoxNearEdge the centre is 0.3 beyond the edge in x and y, so 0.3 * sqrt(2) = 0.424 away,
// and radius 0.5 leaves 0.076; a third 0.3 in z makes it 0.52, which misses. In SphereInsideBox
// the centre is 0.2 below the top face, and the radius adds 0.1, giving 0.3. In
// CapsuleThroughBoxTop the lowest point is 0.2 - 0.25 = -0.05, which is 0.55 below the top at 0.5.
const PairCase kCases[] = {
    {"SphereSphereApart", Sphere({0, 0, 0}, 1), Sphere({1.6f, 0, 0}, 0.5f), false},
    {"SphereSphereTouching", Sphere({0, 0, 0}, 1), Sphere({1.5f, 0, 0}, 0.5f), true, {1, 0, 0}, 0},
    {"SphereSphereOverlapping", Sphere({0, 0, 0}, 1), Sphere({0, 0, 1}, 1), true, {0, 0, 1}, 1},
    {"SphereSphereSameCentre", Sphere({2, 2, 2}, 1), Sphere({2, 2, 2}, 0.5f), true, kNoNormal,
     1.5f},

    {"SphereBoxOnFace", Sphere({0, 1.5f, 0}, 0.5f), Box({0, 0, 0}, {1, 1, 1}), true, {0, -1, 0}, 0},
    {"SphereBoxNearEdge",
     Sphere({1.3f, 1.3f, 0}, 0.5f),
     Box({0, 0, 0}, {1, 1, 1}),
     true,
     {-1 / kRoot2, -1 / kRoot2, 0},
     0.5f - 0.3f * kRoot2},
    {"SphereBoxPastCorner", Sphere({1.3f, 1.3f, 1.3f}, 0.5f), Box({0, 0, 0}, {1, 1, 1}), false},
    {"SphereInsideBox",
     Sphere({0, 0.8f, 0}, 0.1f),
     Box({0, 0, 0}, {1, 1, 1}),
     true,
     {0, -1, 0},
     0.3f},
    // Inside the rotated box's bounds but beyond its faces.
    {"SphereRotatedBoxApart", Sphere({1.2f, 1.2f, 0}, 0.3f), Box({0, 0, 0}, {1, 1, 1}, {0, 0, 45}),
     false},
    {"SphereRotatedBoxCorner",
     Sphere({0, 1.6f, 0}, 0.3f),
     Box({0, 0, 0}, {1, 1, 1}, {0, 0, 45}),
     true,
     {0, -1, 0},
     0.3f - (1.6f - kRoot2)},

    {"SphereCapsuleSide",
     Sphere({0.9f, 0.5f, 0}, 0.5f),
     Capsule({0, -1, 0}, {0, 1, 0}, 0.5f),
     true,
     {-1, 0, 0},
     0.1f},
    {"SphereCapsulePastCap", Sphere({0, 2.2f, 0}, 0.5f), Capsule({0, -1, 0}, {0, 1, 0}, 0.5f),
     false},
    {"SphereCapsuleOnCap",
     Sphere({0, 2.f, 0}, 0.5f),
     Capsule({0, -1, 0}, {0, 1, 0}, 0.5f),
     true,
     {0, -1, 0},
     0},

    {"CapsulesCrossing",
     Capsule({-1, 0, 0}, {1, 0, 0}, 0.25f),
     Capsule({0, 0.4f, -1}, {0, 0.4f, 1}, 0.25f),
     true,
     {0, 1, 0},
     0.1f},
    {"CapsulesCoresCrossing", Capsule({-1, 0, 0}, {1, 0, 0}, 0.25f),
     Capsule({0, 0, -1}, {0, 0, 1}, 0.25f), true, kNoNormal, 0.5f},
    {"CapsulesParallel",
     Capsule({0, -1, 0}, {0, 1, 0}, 0.25f),
     Capsule({0.45f, 0, 0}, {0.45f, 2, 0}, 0.25f),
     true,
     {1, 0, 0},
     0.05f},
    {"CapsulesParallelApart", Capsule({0, -1, 0}, {0, 1, 0}, 0.25f),
     Capsule({0.6f, 0, 0}, {0.6f, 2, 0}, 0.25f), false},
    {"CapsulesEndToEnd",
     Capsule({0, -1, 0}, {0, 1, 0}, 0.5f),
     Capsule({0, 2, 0}, {0, 4, 0}, 0.5f),
     true,
     {0, 1, 0},
     0},

    {"CapsuleLyingOnBox",
     Capsule({-1, 0.7f, 0}, {1, 0.7f, 0}, 0.25f),
     Box({0, 0, 0}, {2, 0.5f, 2}),
     true,
     {0, -1, 0},
     0.05f},
    {"CapsuleThroughBoxTop",
     Capsule({0, 0.2f, 0}, {0, 2, 0}, 0.25f),
     Box({0, 0, 0}, {1, 0.5f, 1}),
     true,
     {0, -1, 0},
     0.55f},
    {"CapsuleAlongBoxEdgeApart", Capsule({1.3f, 1.3f, -3}, {1.3f, 1.3f, 3}, 0.4f),
     Box({0, 0, 0}, {1, 1, 1}), false},
    {"CapsuleAlongBoxEdge",
     Capsule({1.3f, 1.3f, -3}, {1.3f, 1.3f, 3}, 0.5f),
     Box({0, 0, 0}, {1, 1, 1}),
     true,
     {-1 / kRoot2, -1 / kRoot2, 0},
     0.5f - 0.3f * kRoot2},
    {"CapsuleSlantedPastCorner", Capsule({2, 0, 0}, {0, 2, 0}, 0.2f),
     Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}), false},
    {"CapsuleRotatedBox",
     Capsule({-2, 1.6f, 0}, {2, 1.6f, 0}, 0.3f),
     Box({0, 0, 0}, {1, 1, 1}, {0, 0, 45}),
     true,
     {0, -1, 0},
     0.3f - (1.6f - kRoot2)},

    {"BoxesApart", Box({0, 0, 0}, {1, 1, 1}), Box({0, 1.6f, 0}, {0.5f, 0.5f, 0.5f}), false},
    {"BoxesTouching",
     Box({0, 0, 0}, {1, 1, 1}),
     Box({0, 1.5f, 0}, {0.5f, 0.5f, 0.5f}),
     true,
     {0, 1, 0},
     0,
     4},
    {"BoxResting",
     Box({0, 0, 0}, {1, 1, 1}),
     Box({0, 1.4f, 0}, {0.5f, 0.5f, 0.5f}),
     true,
     {0, 1, 0},
     0.1f,
     4},
    {"BoxOverhangingCorner",
     Box({0, 0, 0}, {1, 1, 1}),
     Box({1.2f, 1.4f, 1.2f}, {0.5f, 0.5f, 0.5f}),
     true,
     {0, 1, 0},
     0.1f,
     4},
    // Their bounds overlap; the diagonal axis of the rotated box separates them.
    {"RotatedBoxesApart", Box({0, 0, 0}, {1, 1, 1}), Box({2, 2, 0}, {1, 1, 1}, {0, 0, 45}), false},
    {"RotatedBoxEdgeOnFace",
     Box({0, 0, 0}, {1, 1, 1}),
     Box({0, 2.3f, 0}, {1, 1, 1}, {0, 0, 45}),
     true,
     {0, 1, 0},
     kRoot2 - 1.3f,
     2},
    {"BoxEdgesCrossing",
     Box({0, 0, 0}, {1, 1, 1}, {0, 0, 45}),
     Box({0, 2 * kRoot2 - 0.1f, 0}, {1, 1, 1}, {45, 0, 0}),
     true,
     {0, 1, 0},
     0.1f,
     1},
};

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Pairs, NarrowPhase, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

// The lower box ends at y = 1 and the upper one starts at 1.4 - 0.5 = 0.9, so points halfway
// between the faces lie at 0.95. In x and z they are the corners of the smaller box, at 0.5 either
// way. The number of points is checked by BoxResting, which uses the same two boxes.
TEST(NarrowPhaseContacts, RestingBoxCornersLieBetweenTheFaces) {
    auto m = Collide(Box({0, 0, 0}, {1, 1, 1}), Box({0, 1.4f, 0}, {0.5f, 0.5f, 0.5f}));
    ASSERT_TRUE(m);
    for (int i = 0; i < m->pointCount; ++i) {
        vec3 p = m->points[size_t(i)];
        EXPECT_NEAR(p.y, 0.95f, 1e-4f);
        EXPECT_NEAR(std::abs(p.x), 0.5f, 1e-4f);
        EXPECT_NEAR(std::abs(p.z), 0.5f, 1e-4f);
    }
}

// Along x the first sphere ends at 1 and the second starts at 0.5, so the middle of the overlap is
// 0.75.
TEST(NarrowPhaseContacts, SpherePointLiesInTheOverlap) {
    auto m = Collide(Sphere({0, 0, 0}, 1), Sphere({1.5f, 0, 0}, 1));
    ASSERT_TRUE(m);
    ASSERT_EQ(m->pointCount, 1);
    EXPECT_NEAR(m->points[0].x, 0.75f, 1e-5f);
}

}  // namespace
