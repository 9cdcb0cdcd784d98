/*
 * Exercises movement along a track for the two followers, the game copy that eases toward its
 * target and the library copy that lands on it at once. Two helpers return a follower already
 * bound, since Move throws before that. Each test then moves by a distance and compares the
 * travelled distance, position or rotation with values taken from the track itself. Distances are
 * measured along the track, while positions also include the track object's own position. The
 * frame time is fixed at 1/60 s by FollowWorld, and the eased fractions rely on it.
 */
#include "game/track/track_follow.h"
#include "engine/core/math.h"
#include "game/track/library_track_follow.h"
#include "tests/game/track_follow/follow_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace follow_test {
namespace {

using engine::quat;
using game::FollowBehaviour;

// Calls the handler directly instead of raising a signal. The track object must already be in the
// world, which FollowWorld sees to. With lookSpeed 60 or more, one Move covers the whole way at
// 1/60 s.
game::TrackFollow& BoundGameFollower(FollowWorld& w, float lookSpeed) {
    auto& follow = w.runner.AddComponent<game::TrackFollow>();
    follow.lookSpeed = lookSpeed;
    follow.OnLevelLoaded();
    return follow;
}

// TrackInfo has to be set before the step, because the follower reads it when it starts.
game::library::TrackFollow& BoundLibraryFollower(FollowWorld& w) {
    auto& follow = w.runner.AddComponent<game::library::TrackFollow>();
    follow.TrackInfo = &w.info;
    w.t.world.Step();  // binds before the first frame
    return follow;
}

// Distances on a track of length 10: where the follower stands, how far it is told to go, and
// where the end rule should leave it.
struct EndRuleCase {
    FollowBehaviour behaviour;
    float start;
    float move;
    float expected;
};

class EndRules : public testing::TestWithParam<EndRuleCase> {};

TEST_P(EndRules, KeepTheDistanceOnALengthTenTrack) {
    const EndRuleCase& c = GetParam();
    FollowWorld w(StraightTrackOfLength(10.f));
    auto& follow = BoundGameFollower(w, 1000.f);
    // The expected values assume this length, so a track of another length stops the test here
    // instead of failing every comparison.
    ASSERT_NEAR(w.info.Track.Length(), 10.f, 1e-4f);
    follow.Behaviour = c.behaviour;
    // Sets the starting distance without moving the runner; the high lookSpeed brings it to the
    // right place in the single Move below.
    follow._dist = c.start;

    follow.Move(c.move);

    EXPECT_NEAR(follow._dist, c.expected, 1e-4f);
    ExpectNear(w.runner.transform.Position(), vec3(0.f, 0.f, c.expected), 1e-3f);
}

// Clamp holds 9.5 + 1 at 10. Warp takes off whole lengths: 9.5 + 1 = 10.5 becomes 0.5, and 3 + 20
// = 23 comes back to 3. Backward, 0.5 - 25 = -24.5 needs three lengths added to give 5.5.
INSTANTIATE_TEST_SUITE_P(
    TrackFollow, EndRules,
    testing::Values(EndRuleCase{FollowBehaviour::Clamp, 9.5f, 1.f, 10.f},
                    EndRuleCase{FollowBehaviour::Clamp, 0.5f, -1.f, 0.f},
                    EndRuleCase{FollowBehaviour::Warp, 9.5f, 1.f, 0.5f},
                    EndRuleCase{FollowBehaviour::Warp, 0.5f, -1.f, 9.5f},
                    EndRuleCase{FollowBehaviour::Warp, 3.f, 20.f, 3.f},
                    // More than a lap backward in one call still lands on the track.
                    EndRuleCase{FollowBehaviour::Warp, 0.5f, -25.f, 5.5f}));

TEST(TrackFollow, ClampRestsAtTheLastSampleAndTheFirstAnchor) {
    FollowWorld w(CurvedTrack());
    auto& follow = BoundLibraryFollower(w);
    const game::Track& track = w.info.Track;

    follow.Move(1000.f);
    // The table's last sample lies 1/64 before the end of the third segment, so a clamped follower
    // never reaches the last anchor. The final control leg is 4 long, so the curve runs at about 3
    // * 4 = 12 per unit of t there, and the gap is near 12/64 = 0.19.
    vec3 lastSample = track.EvaluateTime(3.f - 1.f / 64.f);
    ExpectNear(w.runner.transform.Position(), lastSample);
    EXPECT_GT(glm::length(lastSample - track[track.PointCount() - 1]), 0.1f);

    follow.Move(-2000.f);
    ExpectNear(w.runner.transform.Position(), track[0]);
}

struct EaseCase {
    float lookSpeed;
    float fraction;  // of the way to the target covered in one frame of 1/60 s
};

class GameCopyEase : public testing::TestWithParam<EaseCase> {};

// The start lies off the track, so the share of the way covered shows in all three coordinates.
// The travelled distance advances by the full 4 whatever the easing does; only the transform lags
// behind.
TEST_P(GameCopyEase, CoversLookSpeedTimesFrameTime) {
    FollowWorld w(CurvedTrack());
    auto& follow = BoundGameFollower(w, GetParam().lookSpeed);
    const vec3 start(3.f, 2.f, 1.f);
    w.runner.transform.SetPosition(start);

    follow.Move(4.f);

    EXPECT_FLOAT_EQ(follow._dist, 4.f);
    ExpectNear(w.runner.transform.Position(),
               start + (w.TrackPoint(4.f) - start) * GetParam().fraction);
}

// The fraction is lookSpeed / 60 held between 0 and 1: 30 gives 0.5, 600 would give 10 and stops
// at 1, and -5 stops at 0 rather than moving away from the target.
INSTANTIATE_TEST_SUITE_P(TrackFollow, GameCopyEase,
                         testing::Values(EaseCase{0.f, 0.f}, EaseCase{-5.f, 0.f},
                                         EaseCase{30.f, 0.5f}, EaseCase{60.f, 1.f},
                                         EaseCase{600.f, 1.f}));

TEST(TrackFollow, ReachingTheTargetLandsOnItExactly) {
    FollowWorld w(CurvedTrack());
    auto& follow = BoundGameFollower(w, 60.f);
    follow.Move(4.f);
    // Compares exactly, without a tolerance, so a blend that leaves a rounding error at fraction 1
    // would fail here.
    EXPECT_EQ(w.runner.transform.Position(), w.TrackPoint(4.f));
}

TEST(TrackFollow, TrackObjectPositionOffsetsEveryMoveTarget) {
    const vec3 offset(5.f, 0.f, 0.f);
    FollowWorld w(CurvedTrack(), offset);
    auto& library = BoundLibraryFollower(w);
    library.Move(7.f);
    ExpectNear(w.runner.transform.Position(), w.TrackPoint(7.f) + offset);

    // The second follower starts at the origin, so half of the way to its target is simply half of
    // the target, object offset included.
    engine::Object& rival = w.t.world.CreateObject("Rival");
    auto& eased = rival.AddComponent<game::TrackFollow>();
    eased.lookSpeed = 30.f;  // half way per frame
    eased.OnLevelLoaded();
    eased.Move(7.f);
    ExpectNear(rival.transform.Position(), (w.TrackPoint(7.f) + offset) * 0.5f);
}

class SnapToCurve : public testing::TestWithParam<vec3> {};

// Snapping compares the runner's position with the samples as the track stores them and ignores
// the object's position, unlike Move, which adds it. The second parameter moves the track object
// by 5 and expects the same result.
TEST_P(SnapToCurve, StartsAtTheNearestSampleInTheTracksOwnCoordinates) {
    FollowWorld w(CurvedTrack(), GetParam());
    vec3 middleOfSegment2 = w.info.Track.EvaluateTime(2.5f);
    // Set before OnLevelLoaded, where the snap happens. The track lies in the plane y = 0, so
    // lifting the runner by 0.3 leaves the same sample nearest.
    w.runner.transform.SetPosition(middleOfSegment2 + vec3(0.f, 0.3f, 0.f));
    auto& follow = w.runner.AddComponent<game::TrackFollow>();
    follow.SnapToCurve = true;

    follow.OnLevelLoaded();

    // Time 2.5 is two full segments of 64 samples plus half of the third, which is index 160.
    EXPECT_FLOAT_EQ(follow._dist, w.info.Track.GetLUT().at(2 * 64 + 32).Distance);
    ExpectNear(w.runner.transform.Position(), middleOfSegment2, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(TrackFollow, SnapToCurve, testing::Values(vec3(0.f), vec3(5.f, 0.f, 0.f)));

// With LookForward off, each Move turns the runner by Rotation once more, so three moves of 10
// degrees make 30.
TEST(TrackFollow, ExtraRotationAddsUpWithLookForwardOff) {
    FollowWorld w(CurvedTrack());
    auto& follow = BoundLibraryFollower(w);
    follow.Rotation = vec3(0.f, 10.f, 0.f);
    for (int i = 0; i < 3; ++i) follow.Move(1.f);
    EXPECT_LT(engine::Angle(w.runner.transform.Rotation(), engine::EulerDegrees(0.f, 30.f, 0.f)),
              0.01f);
}

// With LookForward on, the facing is computed afresh from the motion and Rotation is added once,
// so it stays at 10 degrees after three moves, not 30.
TEST(TrackFollow, LibraryCopyFacesTheMotionWithAConstantExtraRotation) {
    FollowWorld w(StraightTrack(vec3(0.f), vec3(12.f, 0.f, 0.f)));
    auto& follow = BoundLibraryFollower(w);
    follow.LookForward = true;
    follow.Rotation = vec3(0.f, 10.f, 0.f);
    for (int i = 0; i < 3; ++i) follow.Move(1.f);
    quat expected =
        engine::LookRotation(vec3(1.f, 0.f, 0.f)) * engine::EulerDegrees(0.f, 10.f, 0.f);
    EXPECT_LT(engine::Angle(w.runner.transform.Rotation(), expected), 0.01f);
}

// 30/60 puts the rotation half of the way from the identity to the direction of motion, by the
// same fraction as the position.
TEST(TrackFollow, GameCopyEasesItsRotationTowardTheMotion) {
    FollowWorld w(StraightTrack(vec3(0.f), vec3(12.f, 0.f, 0.f)));
    auto& follow = BoundGameFollower(w, 30.f);
    follow.LookForward = true;
    follow.Move(1.f);
    quat expected =
        engine::Nlerp(engine::kIdentity, engine::LookRotation(vec3(1.f, 0.f, 0.f)), 0.5f);
    EXPECT_LT(engine::Angle(w.runner.transform.Rotation(), expected), 0.01f);
}

// No motion means no direction to face, and Rotation must not pile up in such frames either.
TEST(TrackFollow, StandingStillWithLookForwardKeepsTheRotation) {
    FollowWorld w(CurvedTrack());
    auto& follow = BoundLibraryFollower(w);
    follow.LookForward = true;
    follow.Rotation = vec3(0.f, 10.f, 0.f);
    follow.Move(1.f);
    quat facing = w.runner.transform.Rotation();

    follow.Move(0.f);
    EXPECT_EQ(w.runner.transform.Rotation(), facing);

    // Runs into the end first, so that the next Move has a distance to cover but leaves the runner
    // where it is.
    follow.Move(1000.f);
    facing = w.runner.transform.Rotation();
    follow.Move(1.f);  // held at the clamped end
    EXPECT_EQ(w.runner.transform.Rotation(), facing);

    // A game copy that never moves keeps whatever rotation it was given.
    engine::Object& rival = w.t.world.CreateObject("Rival");
    rival.transform.SetRotation(engine::EulerDegrees(0.f, 45.f, 0.f));
    facing = rival.transform.Rotation();
    // lookSpeed keeps its default of 0, so the runner covers none of the way and the Move gives no
    // direction to face.
    auto& still = rival.AddComponent<game::TrackFollow>();
    still.LookForward = true;
    still.Rotation = vec3(0.f, 10.f, 0.f);
    still.OnLevelLoaded();
    still.Move(1.f);
    EXPECT_EQ(rival.transform.Rotation(), facing);
}

// The distance and the transform must both be untouched after the throw, so the check has to come
// before either is written. A NaN stored in _dist would spoil every later sum.
TEST(TrackFollow, RejectsANonFiniteDistanceWithoutLosingItsPlace) {
    FollowWorld w(CurvedTrack());
    auto& follow = BoundGameFollower(w, 60.f);
    follow.Behaviour = FollowBehaviour::Warp;
    follow.Move(2.f);
    vec3 position = w.runner.transform.Position();
    for (float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        EXPECT_THROW(follow.Move(bad), std::invalid_argument);
        EXPECT_FLOAT_EQ(follow._dist, 2.f);
        EXPECT_EQ(w.runner.transform.Position(), position);
    }
}

// All four controls coincide, so the length is 0 and there is no lap to wrap by. The distance must
// come out as 0 and not as the NaN that a remainder by zero gives.
TEST(TrackFollow, WarpOnAZeroLengthTrackStaysAtItsOnlyPoint) {
    const vec3 point(1.f, 2.f, 3.f);
    FollowWorld w(StraightTrack(point, point));
    auto& follow = BoundGameFollower(w, 60.f);
    follow.Behaviour = FollowBehaviour::Warp;
    follow.Move(1.f);
    EXPECT_EQ(follow._dist, 0.f);
    EXPECT_EQ(w.runner.transform.Position(), point);
}

}  // namespace
}  // namespace follow_test
