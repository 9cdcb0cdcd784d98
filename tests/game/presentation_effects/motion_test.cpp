// The per-frame motions of decor and pickups: spin, swinging lamp, held orientation, bobbing.

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/presentation/auto_rotator.h"
#include "game/presentation/lamp_animator.h"
#include "game/presentation/lock_rotation.h"
#include "game/presentation/ping_pong_mover.h"
#include "tests/support/expect_near.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using nlohmann::json;

using testing_support::ExpectNear;

TEST(AutoRotator, SpinsAboutItsOwnAxesAtItsSpeed) {
    testing_support::TestWorld t;
    t.LoadScene(json::parse(R"({"scene": "spin", "objects": [
      {"name": "Flat", "components": [{"type": "AutoRotator", "fields": {"Speed": [0, 90, 0]}}]},
      {"name": "Tilted", "rotation": [0, 0, 90], "components": [{"type": "AutoRotator",
        "fields": {"Speed": [0, 90, 0]}}]},
      {"name": "Still", "components": [{"type": "AutoRotator"}]}]})"));
    // Sixty steps make one second, so 90 degrees per second comes to a quarter turn.
    t.Step(60);
    const Transform& flat = t.world.Find("Flat")->transform;
    // A quarter turn about up: forward now points along +x.
    ExpectNear(flat.Forward(), vec3(1, 0, 0));
    const Transform& tilted = t.world.Find("Tilted")->transform;
    // Its own up is world -x: it turns about that axis, which stays put.
    ExpectNear(tilted.Up(), vec3(-1, 0, 0));
    // The spin is multiplied on the right, which applies it in the object's own axes. On the left
    // it would turn about world up and carry the tilted axis round.
    EXPECT_NEAR(Angle(tilted.Rotation(), EulerDegrees(0, 0, 90) * AngleAxis(90, kUp)), 0.f, 0.05f);
    // Without a Speed field the rotation stays exactly identity, hence the comparison without
    // tolerance.
    EXPECT_EQ(t.world.Find("Still")->transform.Rotation(), kIdentity);
}

TEST(LampAnimator, SwingsBodyThirtyDegreesEachWayAboutItsLocalXAtItsOwnPhase) {
    testing_support::TestWorld t;
    // The lamps take their phases from the world's random, so it is seeded before they are loaded
    // to keep the run repeatable.
    t.services.random.Seed(4);
    t.LoadScene(json::parse(R"({"scene": "lamps", "objects": [
      {"name": "LampA", "children": [{"name": "Body", "rotation": [0, 40, 0]}],
       "components": [{"type": "LampAnimator", "fields": {"Body": "LampA/Body"}}]},
      {"name": "LampB", "children": [{"name": "Body"}],
       "components": [{"type": "LampAnimator", "fields": {"Body": "LampB/Body"}}]}]})"));
    // This body is authored with a 40 degree yaw, yet the loop expects its right axis to match the
    // parent's: the swing replaces the authored rotation and does not add to it.
    const Transform& a = t.world.Find("LampA/Body")->transform;
    const Transform& b = t.world.Find("LampB/Body")->transform;
    float largest = 0.f;
    bool apart = false;
    // 400 steps last about 6.67 seconds, longer than the 6.28 second period, so the peak is passed
    // whatever the phase.
    for (int i = 0; i < 400; ++i) {
        t.Step();
        // About x only: the body's local right stays the parent's right.
        ExpectNear(a.LocalRotation() * kRight, kRight);
        // This angle has no sign, so a swing of -30 degrees also reads as 30 and one limit covers
        // both directions.
        const float angle = glm::degrees(glm::angle(a.LocalRotation()));
        EXPECT_LE(angle, 30.001f);
        largest = std::max(largest, angle);
        // Kept once true, because two swings of different phase still cross and match for a
        // moment.
        apart |= Angle(a.LocalRotation(), b.LocalRotation()) > 5.f;
    }
    EXPECT_GT(largest, 29.9f);
    EXPECT_TRUE(apart) << "two lamps swing in step";
}

// The angle is 30 * sin(time + offset) degrees: a quarter period, 1.5708, gives 30, and the same
// amount as a negative offset gives -30.
TEST(LampAnimator, TheAngleFollowsTheSineOfGameTimeAndPhase) {
    const struct {
        double time;
        float offset, degrees;
    } cases[] = {
        {0.0, 0.f, 0.f},
        {1.5707963, 0.f, 30.f},
        {0.0, -1.5707963f, -30.f},
        {3.1415927, 0.f, 0.f},
        {6.2831853 + 1.5707963, 0.f, 30.f},  // a period of 2π seconds
    };
    for (const auto& c : cases)
        EXPECT_NEAR(game::LampAnimator::SwingAngle(c.time, c.offset), c.degrees, 1e-4f)
            << c.time << " " << c.offset;
}

TEST(LockRotation, KeepsItsWorldOrientationWhileTheParentTurns) {
    testing_support::TestWorld t;
    t.LoadScene(json::parse(R"({"scene": "lock", "objects": [{"name": "Carrier", "children": [
      {"name": "Flag", "position": [0, 0, 2], "rotation": [10, 20, 30],
       "components": [{"type": "LockRotation"}]}]}]})"));
    Object& carrier = *t.world.Find("Carrier");
    const Transform& flag = t.world.Find("Carrier/Flag")->transform;
    // Taken before the first step, while the carrier is unturned, so this is the authored
    // orientation.
    const quat start = flag.Rotation();
    for (int i = 1; i <= 5; ++i) {
        // The carrier yaws and rolls by a growing amount, up to 175 and 25 degrees, so the flag
        // has to be corrected anew in each frame.
        carrier.transform.SetEulerAngles(vec3(0, 35.f * float(i), 5.f * float(i)));
        t.Step();
        EXPECT_NEAR(Angle(flag.Rotation(), start), 0.f, 1e-2f);
    }
    // It goes around with its parent all the same.
    ExpectNear(flag.Position(), carrier.transform.TransformPoint(vec3(0, 0, 2)));
}

namespace {

// One row is the mover's fields, how long it runs and the height it should then have.
struct BobCase {
    const char* what;
    json fields;
    float seconds;
    float height;  // above (below, when negative) where it stood
};

// GoogleTest finds this by argument type and shows the case's name when a test fails.
void PrintTo(const BobCase& c, std::ostream* os) {
    *os << c.what;
}

class PingPong : public testing::TestWithParam<BobCase> {};

// Height is magnitude * curve(triangle(speed * seconds)), with a default speed of 1 and magnitude
// of 0.5. The eased row takes 0.25 through 3t² - 2t³ = 0.1875 - 0.03125 = 0.15625, then halves it.
// The falling curve gives 0 at its end, and one without keys gives no movement.
const BobCase kBobs[] = {
    {"halfway up", json::object(), 0.5f, 0.25f},
    {"at the top after one second", json::object(), 1.f, 0.5f},
    {"halfway back", json::object(), 1.5f, 0.25f},
    {"back after two", json::object(), 2.f, 0.f},
    {"faster", {{"speed", 2}}, 0.5f, 0.5f},
    {"taller", {{"magnitude", 2}}, 1.f, 2.f},
    {"downward", {{"isReverse", true}}, 1.f, -0.5f},
    {"eased", {{"easeCurve", {{"smooth", true}}}}, 0.25f, 0.5f * 0.15625f},
    {"a curve of its own",
     {{"easeCurve", {{"keys", {{{"time", 0}, {"value", 1}}, {{"time", 1}, {"value", 0}}}}}}},
     1.f,
     0.f},
    {"without keys", {{"easeCurve", {{"keys", json::array()}}}}, 0.5f, 0.f},
};

}  // namespace

TEST_P(PingPong, BobsFromWhereItStood) {
    testing_support::TestWorld t;
    json mover = {{"type", "PingPongMover"}, {"fields", GetParam().fields}};
    t.LoadScene(
        {{"scene", "bob"},
         {"objects", {{{"name", "Pickup"}, {"position", {1, 2, 3}}, {"components", {mover}}}}}});
    // Rounded to whole frames, so 0.25 seconds is 15 steps and a product just under a whole number
    // does not lose one.
    t.Step(int(std::lround(GetParam().seconds * 60.f)));
    ExpectNear(t.world.Find("Pickup")->transform.Position(), vec3(1, 2 + GetParam().height, 3),
               1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Bobs, PingPong, testing::ValuesIn(kBobs));

TEST(PingPongMover, KeepsXAndZFromCreationAndMayPickItsDirectionAtRandom) {
    testing_support::TestWorld t;
    t.services.random.Seed(11);
    json objects = json::array();
    for (int i = 0; i < 12; ++i)
        objects.push_back(
            {{"name", "Bob" + std::to_string(i)},
             {"components", {{{"type", "PingPongMover"}, {"fields", {{"randomReverse", true}}}}}}});
    t.LoadScene({{"scene", "bobs"}, {"objects", objects}});
    Object& first = *t.world.Find("Bob0");
    // The push comes before any step, so returning to x and z of 0 proves those were stored at
    // creation.
    first.transform.SetPosition(vec3(5, 0, 5));  // pushed after creation
    t.Step(60);
    // Y is compared with itself on purpose, as the direction of this one is random.
    ExpectNear(first.transform.Position(), vec3(0, first.transform.Position().y, 0));
    int down = 0;
    // After one second each mover is at an extreme, so the sign of y tells its direction. The
    // strict bounds ask for at least one of each.
    for (int i = 0; i < 12; ++i)
        down += t.world.Find("Bob" + std::to_string(i))->transform.Position().y < 0.f;
    EXPECT_GT(down, 0);
    EXPECT_LT(down, 12);
}

TEST(PingPongMover, TheTriangleWaveRisesOverOneUnitAndFallsOverTheNext) {
    // The wave repeats every 2 units: 1.75 is on the way down at 2 - 1.75 = 0.25, and -0.5 matches
    // 1.5, giving 0.5.
    const float cases[][2] = {{0, 0}, {0.25f, 0.25f}, {1, 1},       {1.75f, 0.25f},
                              {2, 0}, {3, 1},         {-0.5f, 0.5f}};
    for (const auto& c : cases)
        EXPECT_NEAR(game::PingPongMover::TriangleWave(c[0]), c[1], 1e-6f) << c[0];
}
