/*
 * Drives the runner through level loads, gameplay starts, end poses and pauses, and checks where
 * its root and body end up. Each test builds its own MovementScene, loads a level, raises
 * OnGameplayStart and steps frames of 1/60 s, so an expected distance is speed times frames over
 * 60. The order matters: before the start signal the runner stays on its start pose, and another
 * load puts it back there. The pointer helpers step a frame each and count towards the timing. Win
 * and lose signals are raised by hand, not by reaching the end of the track.
 */
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tests/game/race_movement/movement_scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace movement_test {
namespace {

// The runner faces +x while it follows the track.
const quat kRunningHeading = engine::LookRotation({1.f, 0.f, 0.f});

// The distance is playerSpeed * multiplier * frames / 60: the third case below gives 4 * 0.5 * 90
// / 60 = 3.
struct ForwardCase {
    float playerSpeed;
    float multiplier;
    int frames;
    float distance;
};

class ForwardMotion : public testing::TestWithParam<ForwardCase> {};

TEST_P(ForwardMotion, CoversPlayerSpeedTimesTheRungMultiplierPerSecondOfGameTime) {
    const ForwardCase& c = GetParam();
    MovementScene s;
    s.Float("playerSpeed").SetValue(c.playerSpeed);
    s.Float("rung0Speed").SetValue(c.multiplier);
    s.LoadLevel();
    s.StartGameplay();
    s.Step(c.frames);
    // The track is straight along +x, so the follower's distance and the root's x must be the same
    // number.
    EXPECT_NEAR(s.follow->_dist, c.distance, 1e-3f);
    ExpectNear(s.player->transform.Position(), {c.distance, 0.f, 0.f});
}

INSTANTIATE_TEST_SUITE_P(Speeds, ForwardMotion,
                         testing::Values(ForwardCase{6.f, 1.f, 60, 6.f},
                                         ForwardCase{6.f, 2.f, 30, 6.f},
                                         ForwardCase{4.f, 0.5f, 90, 3.f}));

TEST(PlayerTrackMovvement, ARungChangeChangesTheSpeedFromTheNextFrameWithoutARamp) {
    MovementScene s;
    s.LoadLevel();
    s.StartGameplay();
    s.Step(30);
    EXPECT_NEAR(s.follow->_dist, 3.f, 1e-3f);

    s.Data().currentPlayerLevel = &s.rung1;
    s.Step();
    // The first 30 frames ran at 6 units per second (3 units in half a second). At 12 units per
    // second one frame adds 0.2, so a ramp would fall short of 3.2 here; 30 such frames add 6 and
    // give 9.
    EXPECT_NEAR(s.follow->_dist, 3.f + 12.f / 60.f, 1e-3f);
    s.Step(29);
    EXPECT_NEAR(s.follow->_dist, 9.f, 1e-3f);
}

TEST(PlayerTrackMovvement, WaitsAtItsStartPoseFromALevelLoadUntilGameplayStarts) {
    MovementScene s;
    s.LoadLevel();
    s.Step(10);
    EXPECT_FLOAT_EQ(s.follow->_dist, 0.f);
    ExpectNear(s.player->transform.Position(), kStartPosition);

    s.StartGameplay();
    s.Step(30);
    ExpectSameRotation(s.player->transform.Rotation(), kRunningHeading);
    // Turns the body away from its rest pose, so that the checks after the next load prove a reset
    // and not an untouched value.
    s.body->transform.SetLocalEulerAngles({0.f, 40.f, 0.f});

    // The next level comes while the finger is still dragging.
    s.Press(500.f);
    s.DragTo(600.f);
    s.LoadLevel();
    s.DragTo(900.f);
    s.Step(10);
    ExpectNear(s.player->transform.Position(), kStartPosition);
    ExpectSameRotation(s.player->transform.Rotation(), kStartRotation);
    // This is the world rotation. The root is yawed by -30 degrees at the start pose, so the
    // body's local yaw has to be +30 to cancel it.
    ExpectSameRotation(s.body->transform.Rotation(), engine::kIdentity);
    EXPECT_FLOAT_EQ(s.follow->_dist, 0.f);
    EXPECT_FLOAT_EQ(s.Offset(), 0.f);

    s.StartGameplay();
    s.Step();
    // One frame at 6 units per second is 0.1, which shows that the distance restarted from zero
    // and kept nothing of the first run.
    EXPECT_NEAR(s.follow->_dist, 0.1f, 1e-4f);
}

// The body starts at a yaw of -150 and ends at 180. The short way is 30 degrees and the long way
// 330, so an angle above 30 from the start gives away a turn in the wrong direction.
TEST(PlayerTrackMovvement, WinPoseStopsAtTheFinishCentreWithTheBodyTurnedTheShortWay) {
    MovementScene s;
    s.LoadLevel();
    s.StartGameplay();
    s.Step(30);
    // 30 degrees short of facing back: the short way never turns further than that.
    const quat bodyStart = engine::EulerDegrees(0.f, -150.f, 0.f);
    s.body->transform.SetLocalRotation(bodyStart);
    const vec3 crossing = s.player->transform.Position();
    const float distance = s.follow->_dist;

    s.Raise("ReachedEndTrack");
    s.Step(30);
    const vec3 halfway = s.player->transform.Position();
    // Half a second in, the runner must have left the crossing point without having arrived, which
    // rules out a jump to the finish centre.
    EXPECT_GT(glm::distance(halfway, crossing), 0.1f);
    EXPECT_GT(glm::distance(halfway, kFinishCenter), 0.1f);
    for (int frame = 0; frame < 40; ++frame) {
        EXPECT_LE(engine::Angle(s.body->transform.LocalRotation(), bodyStart), 30.01f);
        s.Step();
    }

    ExpectNear(s.player->transform.Position(), kFinishCenter);
    ExpectSameRotation(s.body->transform.LocalRotation(), engine::EulerDegrees(0.f, 180.f, 0.f));
    // The pose moves the root by itself; the follower's distance must stay where the signal found
    // it.
    EXPECT_FLOAT_EQ(s.follow->_dist, distance);
}

TEST(PlayerTrackMovvement, LosePoseStopsAtTheFinishCentreWithTheBodyTurnedAgainstTheHeading) {
    MovementScene s;
    s.LoadLevel();
    s.StartGameplay();
    s.Step(30);
    const quat heading = s.player->transform.Rotation();

    s.Raise("OnLevelFail");
    // One frame more than a second, by which time the pose must have ended.
    s.Step(61);
    ExpectNear(s.player->transform.Position(), kFinishCenter);
    ExpectSameRotation(s.player->transform.Rotation(), heading);
    // The heading is a quarter turn about the up axis and its inverse the opposite quarter turn,
    // so in world space the body ends up facing back along the track.
    ExpectSameRotation(s.body->transform.Rotation(), glm::inverse(heading));
}

TEST(PlayerTrackMovvement, ALaterPoseReplacesOneUnderWay) {
    MovementScene s;
    s.LoadLevel();
    s.StartGameplay();
    s.Step(30);
    s.Raise("ReachedEndTrack");
    s.Step(10);
    s.Raise("OnLevelFail");
    s.Step(61);
    ExpectNear(s.player->transform.Position(), kFinishCenter);
    ExpectSameRotation(s.body->transform.Rotation(), glm::inverse(kRunningHeading));
}

TEST(PlayerTrackMovvement, ALevelLoadDuringAPoseKeepsTheRunnerOnItsStartPose) {
    MovementScene s;
    s.LoadLevel();
    s.StartGameplay();
    s.Step(30);
    s.Raise("ReachedEndTrack");
    s.Step(10);
    s.LoadLevel();
    // With the ten frames before the load this is more than a second, so a pose motion that
    // survived the load would have carried the runner off its start by now.
    s.Step(60);
    ExpectNear(s.player->transform.Position(), kStartPosition);
    ExpectSameRotation(s.body->transform.Rotation(), engine::kIdentity);
}

TEST(PlayerTrackMovvement, APausedGameDoesNotMoveTheRunner) {
    MovementScene s;
    s.LoadLevel();
    s.StartGameplay();
    s.Step(30);
    const vec3 before = s.player->transform.Position();

    s.t.world.time.timeScale = 0.f;
    // Pointer events still arrive while the time scale is 0, so the drag of 400 pixels must leave
    // the body's offset alone.
    s.Press(500.f);
    s.DragTo(700.f);
    s.DragTo(900.f);
    s.Step(30);
    ExpectNear(s.player->transform.Position(), before);
    EXPECT_FLOAT_EQ(s.Offset(), 0.f);

    s.t.world.time.timeScale = 1.f;
    s.Step();
    EXPECT_GT(s.player->transform.Position().x, before.x);
}

// The signal is what the test raises; the handler is the method name expected in the error text.
struct PoseCase {
    std::string signal;
    std::string handler;
};

class PoseWithoutFinishCentre : public testing::TestWithParam<PoseCase> {};

TEST_P(PoseWithoutFinishCentre, IsReportedAndTheRunnerStillStops) {
    MovementScene s;
    s.LoadLevel("LevelWithoutFinish");
    s.StartGameplay();
    s.Step(30);
    const float distance = s.follow->_dist;

    s.Raise(GetParam().signal);
    s.Step(30);
    EXPECT_TRUE(s.t.log.Contains(engine::LogLevel::Error,
                                 "PlayerTrackMovvement." + GetParam().handler + " on Player"));
    EXPECT_TRUE(s.t.log.Contains("no active object tagged \"EndTrackCenter\""));
    EXPECT_FLOAT_EQ(s.follow->_dist, distance);
}

INSTANTIATE_TEST_SUITE_P(Poses, PoseWithoutFinishCentre,
                         testing::Values(PoseCase{"ReachedEndTrack", "OnReachedEndTrack"},
                                         PoseCase{"OnLevelFail", "OnLose"}));

struct BrokenRunnerCase {
    std::string name;
    std::function<void(MovementScene&)> breakIt;
    std::string reason;
};

class BrokenRunner : public testing::TestWithParam<BrokenRunnerCase> {};

// The break comes before the level load, with a frame in between. Steering must still work: a drag
// of 100 pixels, a tenth of kScreenWidth, shifts the body by 0.5. The first case destroys the
// component behind s.follow, so the checks read only the transform and the offset.
TEST_P(BrokenRunner, ForwardMotionFailsWithTheRunnerNamedAndSteeringGoesOn) {
    MovementScene s;
    GetParam().breakIt(s);
    s.Step();
    s.LoadLevel();
    s.StartGameplay();
    s.Press(500.f);
    s.DragTo(600.f);
    EXPECT_TRUE(
        s.t.log.Contains(engine::LogLevel::Error,
                         "Update on Player (PlayerTrackMovvement) failed: " + GetParam().reason));
    ExpectNear(s.player->transform.Position(), kStartPosition);
    EXPECT_NEAR(s.Offset(), 0.5f, 1e-4f);
}

// The last argument makes each case's name part of the test name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Wiring, BrokenRunner,
    testing::Values(
        BrokenRunnerCase{"NoTrackFollower", [](MovementScene& s) { s.t.world.Destroy(*s.follow); },
                         "missing reference to TrackFollow"},
        BrokenRunnerCase{"NoRung", [](MovementScene& s) { s.Data().currentPlayerLevel = nullptr; },
                         "'levelData' has no current player level"}),
    [](const testing::TestParamInfo<BrokenRunnerCase>& info) { return info.param.name; });

}  // namespace
}  // namespace movement_test
