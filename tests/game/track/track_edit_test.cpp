/*
 * Pins how editing a Track changes its points and segment flags, together with the small helpers
 * and enums kept beside it. Points are stored as anchor, control, control, anchor, so anchors sit
 * at multiples of three and neighbouring segments share one. Most tests take a snapshot of the
 * points, make one edit and compare the whole list, which also catches points that should have
 * stayed put. The flag list has to stay in step with the segments through adding, splitting and
 * deleting.
 */
#include "game/track/float_extension.h"
#include "game/track/follow_behaviour.h"
#include "game/track/material_viz.h"
#include "game/track/profile_shape.h"
#include "game/track/tb_colors.h"
#include "game/track/track.h"
#include "tests/game/track/track_fixtures.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace game {
namespace {

using engine::vec3;
using testing::TrackOf;
using testing::TwoSegmentTrack;

// Returns a copy, so a snapshot taken before an edit does not change with the track.
std::vector<vec3> Points(const Track& t) {
    return t.Points();
}

TEST(Track, NewTrackIsOneStraightSegmentFromTheCentre) {
    Track track(vec3(1, 2, 3));
    EXPECT_EQ(Points(track), (std::vector<vec3>{{1, 2, 3}, {1, 2, 3.5f}, {1, 2, 4.5f}, {1, 2, 5}}));
    EXPECT_EQ(track.SegmentCount(), 1);
    EXPECT_EQ(track.SegmentStatus(), std::vector<bool>{true});
    EXPECT_FALSE(track.AutoSetControlPoints());
    EXPECT_TRUE(track.GetLUT().empty());
    EXPECT_EQ(track.StoredLength(), 0.f);
}

// The table agrees with (n - 4) / 3 + 1 in truncating integer division: 7 points give 3 / 3 + 1 =
// 2, and 2 points give -2 / 3 + 1 = 1.
TEST(Track, SegmentCountFromPointCount) {
    const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {2, 1}, {4, 1},
                                         {6, 1}, {7, 2}, {9, 2}, {10, 3}};
    for (auto [points, segments] : cases) {
        EXPECT_EQ(TrackOf(std::vector<vec3>(points, vec3(0.f))).SegmentCount(), segments) << points;
    }
}

TEST(Track, IndexingIsBoundsChecked) {
    Track track(vec3(0.f));
    EXPECT_EQ(track[3], vec3(0, 0, 2));
    EXPECT_THROW((void)track[4], std::out_of_range);
    EXPECT_THROW((void)track[-1], std::out_of_range);
    EXPECT_THROW((void)track.GetPointsInSegment(1), std::out_of_range);
    // Two points count as one segment in the table above, yet a segment's points cannot be fetched
    // until all four exist.
    EXPECT_THROW((void)TrackOf({vec3(0.f), vec3(1.f)}).GetPointsInSegment(0), std::out_of_range);
}

TEST(Track, AddSegmentMirrorsTheLastControl) {
    Track track(vec3(0.f));
    // The last control (0, 0, 1.5) is mirrored through the anchor (0, 0, 2) to give z = 2.5. The
    // second new control is the midpoint of that and the new anchor: (2.5 + 6) / 2 = 4.25.
    track.AddSegment({0, 0, 6});
    EXPECT_EQ(track.PointCount(), 7);
    EXPECT_EQ(track[4], vec3(0, 0, 2.5f));
    EXPECT_EQ(track[5], vec3(0, 0, 4.25f));
    EXPECT_EQ(track[6], vec3(0, 0, 6));
    EXPECT_EQ(track.SegmentStatus(), (std::vector<bool>{true, true}));
}

TEST(Track, MovingAnAnchorCarriesItsControls) {
    Track first = TwoSegmentTrack();
    std::vector<vec3> before = Points(first);
    first.MovePoint(0, before[0] + vec3(1, 0, 0));
    std::vector<vec3> expected = before;
    expected[0] += vec3(1, 0, 0);
    expected[1] += vec3(1, 0, 0);
    EXPECT_EQ(Points(first), expected);

    Track middle = TwoSegmentTrack();
    middle.MovePoint(3, before[3] + vec3(0, 1, 0));
    expected = before;
    // A middle anchor has a control on either side, and both must shift by the same offset or the
    // curve would change shape at the anchor.
    for (int i : {2, 3, 4}) expected[i] += vec3(0, 1, 0);
    EXPECT_EQ(Points(middle), expected);

    Track last = TwoSegmentTrack();
    last.MovePoint(6, {5, 0, 5});
    expected = before;
    expected[5] += vec3(5, 0, 5) - before[6];
    expected[6] = {5, 0, 5};
    EXPECT_EQ(Points(last), expected);
}

TEST(Track, MovingAControlSwingsTheOppositeControl) {
    Track track = TwoSegmentTrack();
    std::vector<vec3> before = Points(track);
    // The opposite control turns but keeps its own distance, here 0.5. Moving control 2 to (1, 0,
    // 1) points the line through anchor (0, 0, 2) along (-1, 0, 1), so control 4 lands near
    // (-0.354, 0, 2.354).
    float mirrorLength = glm::length(before[4] - before[3]);
    vec3 moved{1, 0, 1};
    track.MovePoint(2, moved);
    EXPECT_EQ(track[2], moved);
    vec3 toMirror = track[4] - track[3];
    EXPECT_NEAR(glm::length(toMirror), mirrorLength, 1e-5f);
    vec3 throughAnchor = glm::normalize(track[3] - moved);
    EXPECT_NEAR(glm::length(glm::normalize(toMirror) - throughAnchor), 0.f, 1e-5f);

    // The first and the last control have no opposite control.
    for (int i : {1, 5}) {
        Track t = TwoSegmentTrack();
        std::vector<vec3> expected = Points(t);
        expected[i] = {9, 9, 9};
        t.MovePoint(i, {9, 9, 9});
        EXPECT_EQ(Points(t), expected) << i;
    }
}

TEST(Track, ControlDroppedOnItsAnchorLeavesTheOppositeControl) {
    Track track = TwoSegmentTrack();
    vec3 mirror = track[4];
    // A control lying on its anchor gives no direction to mirror, so the other side has to keep
    // its place.
    track.MovePoint(2, track[3]);
    EXPECT_EQ(track[4], mirror);
}

TEST(Track, SplitSegmentInsertsAnAnchorWithAutomaticControls) {
    Track track(vec3(0.f));
    std::vector<vec3> before = Points(track);
    vec3 pos{1, 0, 1};
    // Three points go in between the old controls, so old points 2 and 3 move to 5 and 6. From (1,
    // 0, 1) both outer anchors are sqrt(2) away and the tangent is (0, 0, -1), which puts the new
    // controls near z = 0.293 and z = 1.707.
    track.SplitSegment(pos, 0);
    ASSERT_EQ(track.PointCount(), 7);
    EXPECT_EQ(track[3], pos);
    EXPECT_EQ(track.SegmentStatus(), (std::vector<bool>{true, true}));
    EXPECT_EQ(track[1], before[1]);
    EXPECT_EQ(track[5], before[2]);
    EXPECT_EQ(track[6], before[3]);
    // Anchor 3's controls lie on the tangent through it, half way toward anchors 0 and 6.
    vec3 dir =
        engine::Normalize(engine::Normalize(track[0] - pos) - engine::Normalize(track[6] - pos));
    EXPECT_EQ(track[2], pos + dir * glm::length(track[0] - pos) * 0.5f);
    EXPECT_EQ(track[4], pos + dir * -glm::length(track[6] - pos) * 0.5f);
}

TEST(Track, SplitWithAutomaticControlsAlsoRecomputesTheSplitSegmentsStart) {
    Track on = TwoSegmentTrack();
    on.SetAutoSetControlPoints(true);
    // Built from the points after the switch recomputed them, so both tracks start equal and
    // differ in the switch alone.
    Track off(on.Points(), false, {}, 0.f, on.SegmentStatus());
    const vec3 pos{1, 0, 2.5f};
    on.SplitSegment(pos, 1);
    off.SplitSegment(pos, 1);
    Track expected = off;
    // Segment 1 starts at anchor 3. Recomputing that anchor on the plain split must give the same
    // points as the automatic one, and it also moves control 2, which belongs to the segment
    // before the split.
    expected.AutoSetAnchorControlPoints(3);
    EXPECT_EQ(Points(on), Points(expected));
    EXPECT_NE(on[2], off[2]);
    EXPECT_EQ(on[6], pos);
    EXPECT_EQ(on.SegmentStatus(), (std::vector<bool>{true, true, true}));
}

TEST(Track, SplitKeepsTheOldFlagOnTheSecondHalf) {
    Track track = TwoSegmentTrack();
    track.ToggleSegmentStatus(1);
    // The new flag is true and goes in front of the old one: [true, false] becomes [true, true,
    // false].
    track.SplitSegment({1, 0, 3}, 1);
    EXPECT_EQ(track.SegmentStatus(), (std::vector<bool>{true, true, false}));
}

TEST(Track, DeleteSegmentRemovesAnAnchorWithItsControls) {
    struct Case {
        int anchor;
        std::vector<int> keptPoints;
        std::vector<bool> keptFlags;  // of flags [true, false]
    };
    // An end anchor goes with the two controls next to it inside its segment, while a middle
    // anchor goes with the control on each side. The outer controls 1 and 5 then shape the one
    // segment that is left.
    const Case cases[] = {
        {0, {3, 4, 5, 6}, {false}}, {3, {0, 1, 5, 6}, {true}}, {6, {0, 1, 2, 3}, {true}}};
    for (const Case& c : cases) {
        Track track = TwoSegmentTrack();
        track.ToggleSegmentStatus(1);
        std::vector<vec3> before = Points(track);
        track.DeleteSegment(c.anchor);
        std::vector<vec3> expected;
        for (int i : c.keptPoints) expected.push_back(before[i]);
        EXPECT_EQ(Points(track), expected) << c.anchor;
        EXPECT_EQ(track.SegmentStatus(), c.keptFlags) << c.anchor;
    }
}

TEST(Track, DeleteOnAOneSegmentTrackDoesNothing) {
    Track track(vec3(0.f));
    track.DeleteSegment(3);
    EXPECT_EQ(track.PointCount(), 4);
    EXPECT_EQ(track.SegmentStatus(), std::vector<bool>{true});
}

TEST(Track, DeleteOfAMiddleAnchorOfThreeSegmentsDropsTheEarlierFlag) {
    Track track = TwoSegmentTrack();
    track.AddSegment({0, 0, 8});
    track.ToggleSegmentStatus(2);  // flags [true, true, false]
    // Segments 1 and 2 meet at anchor 6, and the flag of segment 1 is dropped. For anchor 3 of the
    // table above the same sum is -1 / 3 + 1 = 1, as the division truncates to 0, so there the
    // later flag goes.
    track.DeleteSegment(6);        // entry (6 - 4) / 3 + 1 = 1
    EXPECT_EQ(track.SegmentStatus(), (std::vector<bool>{true, false}));
}

TEST(Track, FailedEditsChangeNothing) {
    Track track = TwoSegmentTrack();
    const std::vector<vec3> before = Points(track);
    const std::vector<bool> flags = track.SegmentStatus();
    EXPECT_THROW(track.DeleteSegment(4), std::out_of_range);  // a control, not an anchor
    EXPECT_THROW(track.DeleteSegment(9), std::out_of_range);
    EXPECT_THROW(track.DeleteSegment(-3), std::out_of_range);
    EXPECT_THROW(track.SplitSegment({1, 1, 1}, 2), std::out_of_range);
    EXPECT_THROW(track.SplitSegment({1, 1, 1}, -1), std::out_of_range);
    EXPECT_THROW(track.MovePoint(7, {1, 1, 1}), std::out_of_range);
    EXPECT_THROW(track.ToggleSegmentStatus(2), std::out_of_range);
    EXPECT_THROW((void)track.GetSegmentStatus(2), std::out_of_range);
    // Compared once after all the failed calls, so a check that came after a partial change in one
    // of them would show up here.
    EXPECT_EQ(Points(track), before);
    EXPECT_EQ(track.SegmentStatus(), flags);

    Track tiny = TrackOf({vec3(0.f)});
    EXPECT_THROW(tiny.AddSegment({1, 1, 1}), std::out_of_range);
    EXPECT_THROW(tiny.SetAutoSetControlPoints(true), std::out_of_range);
    // The switch must still read off after the throw, or the track would claim automatic controls
    // it never computed.
    EXPECT_FALSE(tiny.AutoSetControlPoints());
    EXPECT_EQ(tiny.PointCount(), 1);
}

TEST(Track, AutomaticControlPointsRunOnlyWhenSwitchedOn) {
    Track track = TwoSegmentTrack();
    // Moves a control off its automatic place, so that switching on has something to change.
    track.MovePoint(4, {3, 0, 2});
    track.SetAutoSetControlPoints(true);
    Track expected = TwoSegmentTrack();
    expected.MovePoint(4, {3, 0, 2});
    expected.AutoSetAllControlPoints();
    EXPECT_EQ(Points(track), Points(expected));

    // Setting the same value again does not recompute; switching off changes no point.
    track.MovePoint(4, {5, 0, 2});
    // The snapshot is taken after the move, so the checks below cover the switch calls alone.
    std::vector<vec3> hand = Points(track);
    track.SetAutoSetControlPoints(true);
    EXPECT_EQ(Points(track), hand);
    track.SetAutoSetControlPoints(false);
    EXPECT_EQ(Points(track), hand);
    EXPECT_FALSE(track.AutoSetControlPoints());
}

TEST(Track, AutomaticControlsLieHalfWayAlongTheTangent) {
    Track track = TwoSegmentTrack();
    track.AutoSetAllControlPoints();
    vec3 a0 = track[0], a1 = track[3], a2 = track[6];
    // With anchors (0, 0, 0), (0, 0, 2) and (2, 0, 4) the tangent is about (-0.383, 0, -0.924).
    // The first distance is 2, so control 2 lies one unit along it, near (-0.383, 0, 1.076).
    vec3 tangent = engine::Normalize(engine::Normalize(a0 - a1) - engine::Normalize(a2 - a1));
    EXPECT_EQ(track[2], a1 + tangent * glm::length(a0 - a1) * 0.5f);
    EXPECT_EQ(track[4], a1 + tangent * -glm::length(a2 - a1) * 0.5f);
    // The end controls are the midpoints between their anchor and the segment's other control.
    EXPECT_EQ(track[1], (a0 + track[2]) * 0.5f);
    EXPECT_EQ(track[5], (a2 + track[4]) * 0.5f);
}

TEST(Track, SegmentStatusRebuildAndToggle) {
    Track track = TrackOf(std::vector<vec3>(10, vec3(0.f)));
    Track broken(track.Points(), false, {}, 0.f, {false, true});
    // Ten points need three flags and two are stored. The whole list is replaced with true, so the
    // stored false is lost too.
    broken.RebuildSegmentStatus();
    EXPECT_EQ(broken.SegmentStatus(), (std::vector<bool>{true, true, true}));
    broken.ToggleSegmentStatus(1);
    EXPECT_FALSE(broken.GetSegmentStatus(1));
    broken.RebuildSegmentStatus();  // right count: kept
    EXPECT_FALSE(broken.GetSegmentStatus(1));
    broken.ToggleSegmentStatus(1);
    EXPECT_TRUE(broken.GetSegmentStatus(1));
}

TEST(TBColors, SegmentColours) {
    // The first argument picks green or red, the second the brighter shade.
    EXPECT_EQ(TBColors::GetSegmentColor(true, true), engine::vec4(0, 1, 0, 1));
    EXPECT_EQ(TBColors::GetSegmentColor(true, false), engine::vec4(0, 0.75f, 0, 1));
    EXPECT_EQ(TBColors::GetSegmentColor(false, true), engine::vec4(1, 0, 0, 1));
    EXPECT_EQ(TBColors::GetSegmentColor(false, false), engine::vec4(0.5f, 0, 0, 1));
}

TEST(ProfileShape, IndexerLiftsPointsIntoThePlane) {
    ProfileShape shape{"Road", {{-1, 0}, {2, 3}}, {0, 1}};
    EXPECT_EQ(shape.Count(), 2);
    EXPECT_EQ(shape[1], vec3(2, 3, 0));
    EXPECT_THROW((void)shape[2], std::out_of_range);
}

TEST(FloatExtension, RoundBetweenRemap) {
    // Ties go to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4.
    EXPECT_EQ(FloatExtension::Round(2.5f, 0), 2.f);
    EXPECT_EQ(FloatExtension::Round(3.5f, 0), 4.f);
    EXPECT_EQ(FloatExtension::Round(-2.5f, 0), -2.f);
    EXPECT_FLOAT_EQ(FloatExtension::Round(1.2345f, 2), 1.23f);
    // A negative digit count rounds left of the decimal point, here to hundreds.
    EXPECT_FLOAT_EQ(FloatExtension::Round(1234.f, -2), 1200.f);
    EXPECT_TRUE(FloatExtension::Between(1, 1, 2));
    EXPECT_TRUE(FloatExtension::Between(2, 1, 2));
    EXPECT_FALSE(FloatExtension::Between(2.01f, 1, 2));
    EXPECT_EQ(FloatExtension::Remap(5, 0, 10, 0, 100), 50.f);
    EXPECT_EQ(FloatExtension::Remap(15, 0, 10, 0, 100), 150.f);  // no clamping
}

// Fixes the numbers themselves, so reordering the enumerators or inserting one in the middle fails
// here.
TEST(TrackEnums, StoredValues) {
    EXPECT_EQ(static_cast<int>(FollowBehaviour::Clamp), 0);
    EXPECT_EQ(static_cast<int>(FollowBehaviour::Warp), 1);
    EXPECT_EQ(static_cast<int>(MaterialViz::None), 0);
    EXPECT_EQ(static_cast<int>(MaterialViz::UV), 1);
    EXPECT_EQ(static_cast<int>(MaterialViz::Normal), 2);
    EXPECT_EQ(static_cast<int>(MaterialViz::Checker), 3);
}

}  // namespace
}  // namespace game
