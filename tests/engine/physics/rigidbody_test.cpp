/*
 * Checks how a Rigidbody moves its object from step to step. A table of motions sets up one body
 * each, runs a number of steps and compares the final position and velocity with values worked out
 * from the integration formula. The Forces tests then switch gravity off and drive a single body
 * with forces, impulses and spin. Each Step is one physics step of kDt seconds, and every expected
 * value rests on that.
 */
#include "tests/engine/physics/physics_fixture.h"

#include <glm/gtc/constants.hpp>

namespace physics_test {
namespace {

// Fields down to steps are the set-up; position and velocity are the expected result. Designated
// initialisers must keep this order, and whatever a case leaves out takes the default here.
struct Motion {
    const char* name;
    vec3 gravity{0.f, -9.81f, 0.f};
    vec3 startVelocity{0.f};
    bool useGravity = true;
    bool isKinematic = false;
    bool enabled = true;
    float drag = 0.f;
    int steps = 0;
    vec3 position{0.f};
    vec3 velocity{0.f};
};

// Semi-implicit Euler from rest under g, n steps of dt: v = n g dt, x = g dt^2 n (n + 1) / 2.
constexpr float kDt = 0.02f;
// Velocity is updated before position, so the first step already moves the body. For n = 2 and g =
// -9.81 the velocities are -0.1962 and -0.3924, and their sum times 0.02 is -0.011772, the same as
// g * dt * dt * 3. Over 50 steps this gives -5.003, where the exact fall would be -4.905, so the
// tolerance of 1e-4 tells the two methods apart.
constexpr float Fall(int n, float g) {
    return g * kDt * kDt * float(n * (n + 1)) / 2.f;
}

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Integration : public PhysicsTest, public ::testing::WithParamInterface<Motion> {};

TEST_P(Integration, MovesTheBody) {
    const Motion& m = GetParam();
    // The expected values are computed from kDt, so a different step length stops the test here
    // instead of showing up as wrong motion.
    ASSERT_FLOAT_EQ(t.world.time.fixedDeltaTime, kDt);
    physics->gravity = m.gravity;
    Object& o = Make("Body", {0, 0, 0});
    auto& body = o.AddComponent<Rigidbody>();
    body.velocity = m.startVelocity;
    body.useGravity = m.useGravity;
    body.isKinematic = m.isKinematic;
    body.drag = m.drag;
    body.SetEnabled(m.enabled);
    for (int i = 0; i < m.steps; ++i) t.Step();
    vec3 p = o.transform.Position();
    EXPECT_NEAR(p.x, m.position.x, 1e-4f);
    EXPECT_NEAR(p.y, m.position.y, 1e-4f);
    EXPECT_NEAR(p.z, m.position.z, 1e-4f);
    EXPECT_NEAR(body.velocity.x, m.velocity.x, 1e-4f);
    EXPECT_NEAR(body.velocity.y, m.velocity.y, 1e-4f);
    EXPECT_NEAR(body.velocity.z, m.velocity.z, 1e-4f);
}

// Kinematic and Disabled keep their start velocity and stay at the origin: neither gravity nor
// velocity acts on them. Drag divides the velocity by 1 + drag * dt = 1 + 5 * 0.02 = 1.1, and the
// position then moves by the reduced velocity, giving kDt / 1.1. NoGravity covers 50 * 0.02 = 1
// second at speed 2, so it ends at 2.
INSTANTIATE_TEST_SUITE_P(Bodies, Integration,
                         ::testing::Values(Motion{.name = "Gravity",
                                                  .steps = 50,
                                                  .position = {0, Fall(50, -9.81f), 0},
                                                  .velocity = {0, -9.81f, 0}},
                                           Motion{.name = "OtherGravity",
                                                  .gravity = {1, 0, 0},
                                                  .steps = 10,
                                                  .position = {Fall(10, 1), 0, 0},
                                                  .velocity = {0.2f, 0, 0}},
                                           Motion{.name = "NoGravity",
                                                  .startVelocity = {2, 0, 0},
                                                  .useGravity = false,
                                                  .steps = 50,
                                                  .position = {2, 0, 0},
                                                  .velocity = {2, 0, 0}},
                                           Motion{.name = "Kinematic",
                                                  .startVelocity = {2, 0, 0},
                                                  .isKinematic = true,
                                                  .steps = 10,
                                                  .velocity = {2, 0, 0}},
                                           Motion{.name = "Disabled",
                                                  .startVelocity = {2, 0, 0},
                                                  .enabled = false,
                                                  .steps = 10,
                                                  .velocity = {2, 0, 0}},
                                           Motion{.name = "Drag",
                                                  .gravity = {0, 0, 0},
                                                  .startVelocity = {1, 0, 0},
                                                  .drag = 5,
                                                  .steps = 1,
                                                  .position = {kDt / 1.1f, 0, 0},
                                                  .velocity = {1 / 1.1f, 0, 0}},
                                           Motion{.name = "NotStepped",
                                                  .startVelocity = {2, 0, 0},
                                                  .steps = 0,
                                                  .velocity = {2, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

class Forces : public PhysicsTest {
  protected:
    // Without gravity, velocity changes come only from what a test applies. A mass other than 1
    // shows whether forces and impulses are divided by it.
    Forces() {
        physics->gravity = vec3(0.f);
        body = &Make("Body", {0, 0, 0}).AddComponent<Rigidbody>();
        body->mass = 2.f;
    }
    Rigidbody* body = nullptr;
};

TEST_F(Forces, ForceActsOverOneStepOnly) {
    body->AddForce({4, 0, 0});
    body->AddForce({0, 0, 2});
    t.Step();
    // Forces add up until the step, then act as force / mass * dt: 4 / 2 * 0.02 = 0.04 along x and
    // 2 / 2 * 0.02 = 0.02 along z. The second step leaves the velocity alone, so the sum was
    // cleared.
    EXPECT_NEAR(body->velocity.x, 2.f * kDt, 1e-6f);
    EXPECT_NEAR(body->velocity.z, 1.f * kDt, 1e-6f);
    t.Step();
    EXPECT_NEAR(body->velocity.x, 2.f * kDt, 1e-6f);
}

TEST_F(Forces, ImpulseChangesVelocityAtOnce) {
    body->AddImpulse({3, 0, 0});
    // 3 / 2 = 1.5, with no step taken and no dt involved.
    EXPECT_FLOAT_EQ(body->velocity.x, 1.5f);
    // From here neither the impulse nor the force may count. The body keeps its velocity of 1.5
    // but is not moved by it.
    body->isKinematic = true;
    body->AddImpulse({3, 0, 0});
    body->AddForce({100, 0, 0});
    t.Step();
    EXPECT_FLOAT_EQ(body->velocity.x, 1.5f);
    EXPECT_EQ(body->transform().Position(), vec3(0.f));
}

TEST_F(Forces, ForceOnAKinematicBodyIsDroppedNotSaved) {
    body->isKinematic = true;
    body->AddForce({100, 0, 0});
    // This step must discard the force. Had it been saved, the next one would give 100 / 2 * 0.02
    // = 1.
    t.Step();
    body->isKinematic = false;
    t.Step();
    EXPECT_FLOAT_EQ(body->velocity.x, 0.f);
}

TEST_F(Forces, AngularVelocitySpinsAboutTheWorldAxis) {
    // Drag is switched off so that the spin stays at pi radians per second for the whole second.
    body->angularDrag = 0.f;
    body->angularVelocity = {0, glm::pi<float>(), 0};
    for (int i = 0; i < 50; ++i) t.Step();  // one second: half a turn
    vec3 forward = body->transform().Forward();
    EXPECT_NEAR(forward.z, -1.f, 1e-4f);
    EXPECT_NEAR(forward.x, 0.f, 1e-4f);
}

// The child has no body of its own, so its movement can only come through its parent's transform:
// 1 * 0.02 along x after one step.
TEST_F(Forces, BodyCarriesItsChildren) {
    Object& child = Make("Child", {0, 1, 0}, &body->object());
    body->velocity = {1, 0, 0};
    t.Step();
    EXPECT_NEAR(child.transform.Position().x, kDt, 1e-6f);
}

}  // namespace
}  // namespace physics_test
