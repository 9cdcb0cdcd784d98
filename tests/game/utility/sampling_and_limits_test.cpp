// Poisson points keep their spacing and their region; the velocity cap holds a body down, with
// temporary overrides counted in real time.

#include "game/utility/poisson_disc_sampling.h"
#include "game/utility/rigidbody_velocity_limiter.h"

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <stdexcept>

using engine::vec2;
using engine::vec3;

TEST(PoissonDiscSampling, PointsStayInsideAndApart) {
    struct Case {
        float radius;
        vec2 size;
    };
    for (const Case& c :
         {Case{1.f, {20.f, 10.f}}, Case{0.5f, {3.f, 30.f}}, Case{2.5f, {40.f, 40.f}}}) {
        engine::Random random(7);
        const auto points = game::PoissonDiscSampling::GeneratePoints(random, c.radius, c.size, 30);
        ASSERT_GT(points.size(), 5u);
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_GE(points[i].x, 0.f);
            EXPECT_LT(points[i].x, c.size.x);
            EXPECT_GE(points[i].y, 0.f);
            EXPECT_LT(points[i].y, c.size.y);
            for (size_t j = i + 1; j < points.size(); ++j)
                EXPECT_GE(glm::distance(points[i], points[j]), c.radius * 0.9999f);
        }
        // A well packed region: the area per point is within a few disc areas.
        const float area = c.size.x * c.size.y;
        EXPECT_GT(float(points.size()), area / (4.f * c.radius * c.radius));
    }
}

TEST(PoissonDiscSampling, DegenerateRequests) {
    engine::Random random(1);
    EXPECT_TRUE(game::PoissonDiscSampling::GeneratePoints(random, 1.f, {10.f, 10.f}, 0).empty());
    EXPECT_TRUE(game::PoissonDiscSampling::GeneratePoints(random, 1.f, {0.f, 10.f}, 30).empty());
    // Candidates start a radius away from the centre, outside a region smaller than that.
    EXPECT_TRUE(game::PoissonDiscSampling::GeneratePoints(random, 5.f, {1.f, 1.f}, 30).empty());
    EXPECT_THROW(game::PoissonDiscSampling::GeneratePoints(random, 0.f, {10.f, 10.f}, 30),
                 std::invalid_argument);
    EXPECT_THROW(game::PoissonDiscSampling::GeneratePoints(random, 1.f, {-1.f, 10.f}, 30),
                 std::invalid_argument);
    EXPECT_THROW(game::PoissonDiscSampling::GeneratePoints(random, 1e-6f, {1e6f, 1e6f}, 30),
                 std::invalid_argument);
}

TEST(PoissonDiscSampling, SameSeedSamePoints) {
    engine::Random first(3);
    engine::Random second(3);
    EXPECT_EQ(game::PoissonDiscSampling::GeneratePoints(first, 1.f, {12.f, 12.f}, 30),
              game::PoissonDiscSampling::GeneratePoints(second, 1.f, {12.f, 12.f}, 30));
}

namespace {

struct LimiterScene {
    testing_support::TestWorld t;
    engine::Rigidbody* body = nullptr;
    game::RigidbodyVelocityLimiter* limiter = nullptr;

    LimiterScene() {
        auto roots = t.LoadScene({{"scene", "limiter"},
                                  {"objects",
                                   {{{"name", "Ball"},
                                     {"components",
                                      {{{"type", "Rigidbody"}, {"fields", {{"useGravity", false}}}},
                                       {{"type", "RigidbodyVelocityLimiter"}}}}}}}});
        body = roots[0]->GetComponent<engine::Rigidbody>();
        limiter = roots[0]->GetComponent<game::RigidbodyVelocityLimiter>();
    }
};

}  // namespace

TEST(RigidbodyVelocityLimiter, CapsOnlyAboveTheLimitKeepingTheDirection) {
    LimiterScene s;
    s.body->velocity = {0.f, 72.f, 96.f};  // 120
    s.t.Step(2);                           // the first frame is shorter than a physics step
    EXPECT_NEAR(glm::length(s.body->velocity), 100.f, 1e-3f);
    EXPECT_NEAR(s.body->velocity.y / s.body->velocity.z, 0.75f, 1e-5f);
    s.body->velocity = {100.f, 0.f, 0.f};
    s.t.Step(2);
    EXPECT_EQ(s.body->velocity, vec3(100.f, 0.f, 0.f));
}

TEST(RigidbodyVelocityLimiter, OverlappingTemporaryOverridesRestoreOnceOnRealTime) {
    LimiterScene s;
    s.t.world.time.timeScale = 0.f;  // paused: the restore still runs on real time
    s.limiter->TemporarilyOverrideMaxVelocity(20.f, 2.f);
    s.t.Step(60);
    s.limiter->TemporarilyOverrideMaxVelocity(30.f, 2.f);
    s.t.Step(61);  // past the first override's end: it never fires
    EXPECT_EQ(s.limiter->CurrentMaxVelocity(), 30.f);
    s.limiter->OverrideMaxVelocity(50.f);
    EXPECT_EQ(s.limiter->CurrentMaxVelocity(), 50.f);
    s.t.Step(60);  // 3 s after the first call: the pending restore still resets the cap
    EXPECT_EQ(s.limiter->CurrentMaxVelocity(), 100.f);
}
