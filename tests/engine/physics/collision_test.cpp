/*
 * Runs physics frames on balls and boxes around a static floor and checks positions, velocities
 * and contact messages. The fixture sets up the floor with a listener, Ball adds a sphere with a
 * body, and Listen gives back a log of the last collision. Frame advances the world and returns
 * the messages of that step, one for each listening side: hit when contact starts, touch while it
 * lasts, part when it ends, and enter for triggers.
 */
#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

class Collisions : public PhysicsTest {
  protected:
    // A static floor whose top face is at y = 0.
    Collisions() {
        floor = &Make("Floor", {0, -0.5f, 0});
        AddBox(*floor, {10, 1, 10});
        floorLog = &Listen(*floor);
    }
    // The position is the sphere's centre, so a ball of the default radius rests on the floor at y
    // = 0.5.
    Rigidbody& Ball(const std::string& name, vec3 position, float radius = 0.5f) {
        Object& o = Make(name, position);
        AddSphere(o, radius);
        return o.AddComponent<Rigidbody>();
    }

    Object* floor = nullptr;
    ContactLog* floorLog = nullptr;
};

TEST_F(Collisions, FallingBallLandsAndRestsOnTheFloor) {
    Rigidbody& ball = Ball("Ball", {0, 0.6f, 0});
    ContactLog& log = Listen(ball.object());
    // The count ends the loop if the ball does not land, so the test fails instead of hanging.
    int frames = 0;
    while (!log.lastCollision && frames++ < 100) Frame();
    ASSERT_TRUE(log.lastCollision);
    EXPECT_EQ(events, (Events{"Floor hit Ball", "Ball hit Floor"}));

    const Collision& hit = *log.lastCollision;
    EXPECT_EQ(hit.collider, floor->GetComponent<BoxCollider>());
    // The floor has no body, only a collider. The floor's own log names the ball's body.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.normal.y, 1.f, 1e-5f);  // from the floor toward the ball
    ASSERT_EQ(hit.points.size(), 1u);
    EXPECT_NEAR(hit.points[0].y, 0.f, 0.01f);
    // The floor's velocity minus the ball's: the ball was falling.
    EXPECT_GT(hit.relativeVelocity.y, 0.f);
    // Both sides describe the same contact from opposite ends, so velocity and normal change sign
    // between them.
    EXPECT_FLOAT_EQ(hit.relativeVelocity.y, -floorLog->lastCollision->relativeVelocity.y);
    EXPECT_EQ(floorLog->lastCollision->rigidbody, &ball);
    EXPECT_NEAR(floorLog->lastCollision->normal.y, -1.f, 1e-5f);

    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(Frame(), (Events{"Floor touch Ball", "Ball touch Floor"}));
    EXPECT_NEAR(ball.transform().Position().y, 0.5f, 1e-3f);
    EXPECT_NEAR(ball.velocity.y, 0.f, 1e-4f);  // the approach was taken away this step
}

TEST_F(Collisions, BallOnTheSeamOfTwoFloorsIsLiftedOnce) {
    Object& second = Make("Second floor", {10, -0.5f, 0});
    AddBox(second, {10, 1, 10});
    // The floors meet at x = 5, right under the ball, and both touch it. Adding up their two
    // pushes would lift it twice as far as needed.
    Rigidbody& ball = Ball("Ball", {5, 0.5f, 0});
    for (int i = 0; i < 20; ++i) {
        Frame();
        EXPECT_NEAR(ball.transform().Position().y, 0.5f, 1e-4f) << "frame " << i;
    }
}

TEST_F(Collisions, LiftedBallPartsWithNoContactPoints) {
    Rigidbody& ball = Ball("Ball", {0, 0.5f, 0});
    ContactLog& log = Listen(ball.object());
    Frame();
    ball.transform().SetPosition({0, 3, 0});
    ball.velocity = {0, 2, 0};
    EXPECT_EQ(Frame(), (Events{"Floor part Ball", "Ball part Floor"}));
    EXPECT_TRUE(log.lastCollision->points.empty());
    // Compared with the velocity after the frame, since gravity has changed the 2 set above.
    EXPECT_FLOAT_EQ(log.lastCollision->relativeVelocity.y, -ball.velocity.y);
}

TEST_F(Collisions, KinematicAndStaticBodiesDoNotCollide) {
    // The centre lies on the floor's top face, so half the ball is inside it. There is still no
    // message and no push, and gravity does not move it.
    Rigidbody& ghost = Ball("Ghost", {0, 0, 0});
    ghost.isKinematic = true;
    Listen(ghost.object());
    EXPECT_EQ(Frame(), Events{});
    EXPECT_EQ(ghost.transform().Position(), vec3(0.f));
}

TEST_F(Collisions, KinematicBodyPushesADynamicOneAndStaysPut) {
    physics->gravity = vec3(0.f);
    Rigidbody& pusher = Ball("Pusher", {0, 5, 0});
    pusher.isKinematic = true;
    pusher.velocity = {1, 0, 0};
    // Centres 0.8 apart with radii of 0.5 overlap by 0.2. The kinematic body gives no way, so the
    // ball takes it all and ends at x = 1.
    Rigidbody& ball = Ball("Ball", {0.8f, 5, 0});
    Frame();
    EXPECT_EQ(pusher.transform().Position(), vec3(0, 5, 0));
    EXPECT_NEAR(ball.transform().Position().x, 1.f, 1e-5f);
    EXPECT_NEAR(ball.velocity.x, 1.f, 1e-5f);  // carried along at the pusher's speed
}

// The values follow from momentum and inverse mass. For HeavyB the momentum is 1 - 3 = -2 over a
// mass of 4, so both end at -0.5, and A's share of the push is 1 / (1 + 1/3) = 0.75.
struct HeadOn {
    const char* name;
    float massA;
    float massB;
    float restitution;
    float velocityA;  // after the step
    float velocityB;
    float shareA;  // part of the overlap that A moved out
};

// The fixture is already a gtest Test, so the parameter comes from the plain interface;
// TestWithParam would bring in a second Test base.
class HeadOnCollisions : public Collisions, public ::testing::WithParamInterface<HeadOn> {};

TEST_P(HeadOnCollisions, SplitByInverseMass) {
    const HeadOn& c = GetParam();
    physics->gravity = vec3(0.f);
    physics->restitution = c.restitution;
    Rigidbody& a = Ball("A", {0, 5, 0});
    Rigidbody& b = Ball("B", {0.9f, 5, 0});
    a.mass = c.massA;
    b.mass = c.massB;
    a.velocity = {1, 0, 0};
    b.velocity = {-1, 0, 0};
    Frame();
    // Moved 0.02 toward each other first, then pushed apart until they just touch.
    float ax = a.transform().Position().x;
    float bx = b.transform().Position().x;
    EXPECT_NEAR(bx - ax, 1.f, 1e-5f);
    // After the step A is at 0.02 and B at 0.88, an overlap of 0.14. With HeavyB, A backs off by
    // 0.105 to -0.085.
    EXPECT_NEAR((0.02f - ax) / 0.14f, c.shareA, 1e-4f);
    EXPECT_NEAR(a.velocity.x, c.velocityA, 1e-5f);
    EXPECT_NEAR(b.velocity.x, c.velocityB, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Bodies, HeadOnCollisions,
                         ::testing::Values(HeadOn{"EqualStop", 1, 1, 0, 0, 0, 0.5f},
                                           HeadOn{"EqualBounce", 1, 1, 1, -1, 1, 0.5f},
                                           HeadOn{"HeavyB", 1, 3, 0, -0.5f, -0.5f, 0.75f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Collisions, TriggersOnBodiesAreNotPushed) {
    Rigidbody& ball = Ball("Ball", {0, 0.2f, 0});
    ball.object().GetComponent<SphereCollider>()->SetTrigger(true);
    Listen(ball.object());
    EXPECT_EQ(Frame(), (Events{"Floor enter Ball", "Ball enter Floor"}));
    // The ball is 0.3 deep in the floor and keeps falling, because a trigger reports contact
    // without being pushed out.
    EXPECT_LT(ball.transform().Position().y, 0.2f);
}

TEST_F(Collisions, SwitchingToATriggerEndsTheCollisionAndStartsATriggerContact) {
    Rigidbody& ball = Ball("Ball", {0, 0.45f, 0});
    Listen(ball.object());
    EXPECT_EQ(Frame(), (Events{"Floor hit Ball", "Ball hit Floor"}));
    ball.object().GetComponent<SphereCollider>()->SetTrigger(true);
    // The old collision is closed before the trigger contact opens, both within one frame.
    EXPECT_EQ(Frame(), (Events{"Floor part Ball", "Ball part Floor", "Floor enter Ball",
                               "Ball enter Floor"}));
}

TEST_F(Collisions, DestroyedBodyLeavesAStaticCollider) {
    Rigidbody& ball = Ball("Ball", {0, 0.45f, 0});
    Listen(ball.object());
    Frame();
    // Just the body is destroyed. The sphere collider stays and counts as static from then on, and
    // two static colliders report nothing to each other.
    t.world.Destroy(ball);
    // A body being destroyed stops acting at once, though it goes only at the end of the frame.
    EXPECT_EQ(Frame(), (Events{"Floor part Ball", "Ball part Floor"}));
    EXPECT_EQ(Frame(), Events{});
}

TEST_F(Collisions, BoxSettlesOnTheFloorWithFourCorners) {
    // The crate starts 0.05 deep in the floor and has to be raised to half its height, 0.5.
    Object& crate = Make("Crate", {0, 0.45f, 0});
    AddBox(crate, vec3(1.f));
    crate.AddComponent<Rigidbody>();
    ContactLog& log = Listen(crate);
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_NEAR(crate.transform.Position().y, 0.5f, 1e-3f);
    ASSERT_TRUE(log.lastCollision);
    // A face lying flat touches at its four corners, where a ball has a single point.
    EXPECT_EQ(log.lastCollision->points.size(), 4u);
}

}  // namespace
}  // namespace physics_test
