/*
 * Checks how Track turns its cubic segments into a table of time and distance rows, and how the
 * lookups and samplers behave around it. Time runs from 0 up to the number of segments: the whole
 * part chooses the segment and the fraction is the curve parameter. EvaluateParameters fills the
 * table that GetTimeFromDistance and GetDistanceFromTime read, so it has to run before them;
 * without it they throw. Sampling at resolution r stops 1/r short of a segment's end, which is why
 * many expected times have the form n - 1/r.
 */
#include "game/track/bezier.h"
#include "game/track/track.h"
#include "tests/game/track/track_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace game {
namespace {

using engine::vec3;
using testing::TrackOf;
using testing::TwoSegmentTrack;

// NaN compares unequal even to itself, so results that should be NaN are checked with std::isnan
// instead of EXPECT_EQ.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(TrackSampling, TableOfTheStraightTrackAtResolution4) {
    Track track(vec3(0.f));
    track.EvaluateParameters(4, true);
    // The distances fit z(t) = 1.5t + 1.5t² - t³, the cubic with z controls 0, 0.5, 1.5 and 2. At
    // t = 0.25 that gives 0.375 + 0.09375 - 0.015625 = 0.453125. These fractions are exact in
    // binary, so exact comparison works.
    EXPECT_EQ(
        track.GetLUT(),
        (std::vector<LUTElement>{{0.f, 0.f}, {0.25f, 0.453125f}, {0.5f, 1.f}, {0.75f, 1.546875f}}));
    EXPECT_EQ(track.StoredLength(), 1.546875f);
    EXPECT_EQ(track.Length(), 1.546875f);  // a filled cache is returned as it is
}

TEST(TrackSampling, LengthFillsAnEmptyCacheAtResolution32) {
    Track track(vec3(0.f));
    // The last sample is at t = 31/32, where the same cubic reaches about 1.95169. The length
    // therefore stays below the curve's full 2.
    EXPECT_NEAR(track.Length(), 1.95169f, 1e-5f);
    EXPECT_EQ(track.GetLUT().size(), 32u);
    EXPECT_FLOAT_EQ(track.GetLUT().back().Time, 31.f / 32.f);
}

TEST(TrackSampling, LengthWithoutTableKeepsTheOldTable) {
    Track track(vec3(0.f));
    track.EvaluateParameters(4, true);
    // With false only the stored length is renewed, so the table and the length can come from
    // different resolutions: 4 rows here beside a length measured with 8 samples.
    track.EvaluateParameters(8, false);
    EXPECT_EQ(track.GetLUT().size(), 4u);
    EXPECT_GT(track.StoredLength(), 1.546875f);
}

TEST(TrackSampling, TableShapeOnSeveralSegments) {
    Track track = testing::WindingTrack(5);
    const int r = 16;
    track.EvaluateParameters(r, true);
    const auto& lut = track.GetLUT();
    ASSERT_EQ(lut.size(), 5u * r);
    EXPECT_EQ(lut[0], LUTElement(0.f, 0.f));
    for (std::size_t i = 1; i < lut.size(); ++i) {
        EXPECT_LT(lut[i - 1].Time, lut[i].Time);
        EXPECT_LE(lut[i - 1].Distance, lut[i].Distance);
    }
    // The stretch between a segment's last sample and the joint adds no distance, so the first row
    // of the next segment repeats the previous distance. Two rows then share one distance at
    // different times, which is why distances may be equal above while times must rise.
    for (int s = 1; s < 5; ++s) EXPECT_EQ(lut[s * r].Distance, lut[s * r - 1].Distance) << s;
    EXPECT_EQ(lut.back().Time, 5.f - 1.f / r);
    EXPECT_EQ(lut.back().Distance, track.StoredLength());
}

TEST(TrackSampling, TimeFromDistanceAtJointsAndEnds) {
    Track track = TwoSegmentTrack();
    const int r = 8;
    track.EvaluateParameters(r, true);
    float joint = track.GetLUT()[r].Distance;
    // The joint distance belongs to rows 7 and 8, with times 0.875 and 1. The lookup must settle
    // on the earlier one; the smallest step beyond it lands just past time 1, in the next segment.
    EXPECT_FLOAT_EQ(track.GetTimeFromDistance(joint), 1.f - 1.f / r);
    float after = track.GetTimeFromDistance(std::nextafter(joint, 100.f));
    EXPECT_GT(after, 1.f);
    EXPECT_LT(after, 1.001f);
    EXPECT_EQ(track.GetTimeFromDistance(0.f), 0.f);
    EXPECT_FLOAT_EQ(track.GetTimeFromDistance(track.StoredLength()), 2.f - 1.f / r);
}

TEST(TrackSampling, TimeFromDistanceOutsideTheTableIsClamped) {
    Track one(vec3(0.f));
    one.EvaluateParameters(8, true);
    Track two = TwoSegmentTrack();
    two.EvaluateParameters(8, true);
    for (Track* track : {&one, &two}) {
        float end = track->GetLUT().back().Time;
        EXPECT_EQ(track->GetTimeFromDistance(track->StoredLength() * 1.5f), end);
        EXPECT_EQ(track->GetTimeFromDistance(std::numeric_limits<float>::infinity()), end);
        EXPECT_EQ(track->GetTimeFromDistance(-0.5f), 0.f);
        // Clamping must not turn NaN into a valid time; it has to come out as NaN so that the
        // caller can notice it.
        EXPECT_TRUE(std::isnan(track->GetTimeFromDistance(kNaN)));
        // A negative time would make EvaluateTime throw, so the clamp to 0 is what keeps this
        // chain of calls working.
        EXPECT_NO_THROW(track->EvaluateTime(track->GetTimeFromDistance(-0.5f)));
    }
}

TEST(TrackSampling, TimeFromDistanceOnADegenerateStartIsTheStart) {
    // Zero length everywhere: every interval has zero width; 0/0 must not leak out as NaN.
    Track track = TrackOf(std::vector<vec3>(4, vec3(1, 2, 3)));
    track.EvaluateParameters(8, true);
    EXPECT_EQ(track.GetTimeFromDistance(0.f), 0.f);
    EXPECT_EQ(track.GetTimeFromDistanceLinear(0.f), 0.f);
}

TEST(TrackSampling, EmptyTableThrows) {
    Track track(vec3(0.f));
    // Construction leaves the table empty, and unlike Length these lookups do not fill it on
    // demand.
    EXPECT_THROW((void)track.GetTimeFromDistance(0.f), std::out_of_range);
    EXPECT_THROW((void)track.GetDistanceFromTime(0.f), std::out_of_range);
}

TEST(TrackSampling, DistanceFromTimeInsideAndOutsideTheTable) {
    Track track = TwoSegmentTrack();
    const int r = 8;
    track.EvaluateParameters(r, true);
    const auto& lut = track.GetLUT();
    for (std::size_t i = 0; i < lut.size(); ++i)
        EXPECT_EQ(track.GetDistanceFromTime(lut[i].Time), lut[i].Distance);
    // Halfway between the rows at 0.375 and 0.5 is 0.4375. The distance there is the mean of the
    // two rows, because the lookup interpolates linearly instead of measuring the curve again.
    float half = (lut[3].Time + lut[4].Time) * 0.5f;
    EXPECT_FLOAT_EQ(track.GetDistanceFromTime(half), (lut[3].Distance + lut[4].Distance) * 0.5f);
    // Before the start: the start. Between the last sample and the final anchor, or beyond:
    // the length, the farthest distance the table knows.
    EXPECT_EQ(track.GetDistanceFromTime(-1.f), 0.f);
    EXPECT_EQ(track.GetDistanceFromTime(2.f - 0.5f / r), track.StoredLength());
    EXPECT_EQ(track.GetDistanceFromTime(2.f), track.StoredLength());
    EXPECT_EQ(track.GetDistanceFromTime(7.f), track.StoredLength());
    EXPECT_TRUE(std::isnan(track.GetDistanceFromTime(kNaN)));
    // Round trip through the time the follower gets back.
    for (float d : {0.f, 0.7f, 2.5f, track.StoredLength()}) {
        // The comparison is made on distance, not time, because at a joint two times stand for the
        // same distance.
        EXPECT_NEAR(track.GetDistanceFromTime(track.GetTimeFromDistance(d)), d, 1e-5f) << d;
    }
}

TEST(TrackSampling, EvaluateTime) {
    Track track = TwoSegmentTrack();
    // Time 1 is the start of segment 1, whose first point is index 3. Segments share their joint,
    // so segment s starts at point 3s.
    EXPECT_EQ(track.EvaluateTime(1.f), track[3]);
    EXPECT_EQ(track.EvaluateTime(0.f), track[0]);
    auto p = track.GetPointsInSegment(1);
    EXPECT_EQ(track.EvaluateTime(1.25f), Bezier::EvaluateSpace(p[0], p[1], p[2], p[3], 0.25f));
    // The valid range is half open: with two segments, time 2 is already outside, although the
    // curve ends there.
    for (float bad : {2.f, -0.25f, 5.f, kNaN, std::numeric_limits<float>::infinity()}) {
        EXPECT_THROW((void)track.EvaluateTime(bad), std::out_of_range) << bad;
    }
}

TEST(TrackSampling, NearestTimeOnCurve) {
    Track track = TwoSegmentTrack();
    const int r = 16;
    EXPECT_EQ(track.EvaluateNearestTimeOnCurve(track[3], r), 1.f);
    EXPECT_EQ(track.EvaluateNearestPointOnCurve(track[3], r), track[3]);
    vec3 endDirection = glm::normalize(track[6] - track[5]);
    // The final anchor is not a sample, so a point far beyond the end gets the last sampled time,
    // 2 - 1/16 = 1.9375.
    EXPECT_EQ(track.EvaluateNearestTimeOnCurve(track[6] + endDirection * 100.f, r), 2.f - 1.f / r);
    // The answer is one of the table's times at the same resolution.
    track.EvaluateParameters(r, true);
    float t = track.EvaluateNearestTimeOnCurve({1.5f, 0.f, 3.f}, r);
    EXPECT_NE(std::find_if(track.GetLUT().begin(), track.GetLUT().end(),
                           [&](const LUTElement& e) { return e.Time == t; }),
              track.GetLUT().end());
    // Nothing sampled.
    EXPECT_EQ(track.EvaluateNearestTimeOnCurve({1, 1, 1}, 0), 0.f);
    EXPECT_EQ(track.EvaluateNearestPointOnCurve({1, 1, 1}, 0), vec3(0.f));
}

TEST(TrackSampling, NearestTimeTiesKeepTheEarlierSample) {
    // A straight segment out along +z and back: every point is sampled twice.
    Track track =
        TrackOf({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {0, 0, 2}, {0, 0, 1}, {0, 0, 0}});
    // On the way out z is 3t, so t = 0.25 gives 0.75. On the way back z is 3 - 3t, so t = 0.75
    // gives 0.75 again, at time 1.75.
    EXPECT_EQ(track.EvaluateNearestTimeOnCurve({0, 0, 0.75f}, 4), 0.25f);  // also at 1.75
    // At resolution 2 the samples have z 0, 1.5, 3 and 1.5. The second and fourth are both 5 away
    // from the query, and the earlier one wins.
    EXPECT_EQ(track.EvaluateNearestTimeOnCurve({5, 0, 1.5f}, 2), 0.5f);
}

TEST(TrackSampling, EvaluatePointsOnTheStraightTrack) {
    Track track(vec3(0.f));
    // Spacing 1 over a length of 2 gives points at 0, 1 and 2, so the end counts when the spacing
    // divides the length. It is reached even though the table stops short of it.
    std::vector<vec3> points = track.EvaluatePoints(1.f, 1.f);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0], vec3(0.f));
    EXPECT_NEAR(glm::length(points[1] - vec3(0, 0, 1)), 0.f, 1e-4f);
    EXPECT_NEAR(glm::length(points[2] - vec3(0, 0, 2)), 0.f, 1e-4f);
}

TEST(TrackSampling, EvaluatePointsAreEvenlySpacedAcrossSegments) {
    Track track = testing::GentleTrack(4);
    std::vector<vec3> points = track.EvaluatePoints(0.5f, 4.f);
    ASSERT_GT(points.size(), 80u);
    for (std::size_t i = 1; i < points.size(); ++i) {
        // This measures the straight chord between neighbours, which is a little shorter than the
        // distance along a bend, hence the tolerance.
        EXPECT_NEAR(glm::length(points[i] - points[i - 1]), 0.5f, 0.02f) << i;
    }
}

TEST(TrackSampling, EvaluatePointsRejectsEndlessWork) {
    Track track(vec3(0.f));
    // A spacing of 1e-30 is positive but would ask for about 2e30 points on this track, so a sign
    // check alone is not enough. NaN needs care too, since ordered comparisons with it are false.
    for (float spacing : {0.f, -1.f, kNaN, 1e-30f}) {
        EXPECT_THROW((void)track.EvaluatePoints(spacing, 1.f), std::invalid_argument) << spacing;
    }
    for (float resolution : {0.f, -1.f, kNaN, std::numeric_limits<float>::infinity(), 1e9f}) {
        EXPECT_THROW((void)track.EvaluatePoints(1.f, resolution), std::invalid_argument)
            << resolution;
    }
}

TEST(TrackSampling, EvaluatePointsSkipsASegmentOfOnePoint) {
    // Segment 1 is a single point: it adds no distance and the walk goes on after it.
    Track track = TrackOf({{0, 0, 0},
                           {0, 0, 0.5f},
                           {0, 0, 1.5f},
                           {0, 0, 2},
                           {0, 0, 2},
                           {0, 0, 2},
                           {0, 0, 2},
                           {0, 0, 2.5f},
                           {0, 0, 3.5f},
                           {0, 0, 4}});
    std::vector<vec3> points = track.EvaluatePoints(1.f, 1.f);
    // Segments 0 and 2 are 2 long each, so spacing 1 over a total of 4 gives five points.
    ASSERT_EQ(points.size(), 5u);
    EXPECT_NEAR(points[4].z, 4.f, 1e-3f);
    for (const vec3& p : points) EXPECT_TRUE(engine::IsFinite(p));
}

TEST(TrackSampling, EvaluateAllWithADisabledSegment) {
    Track track = TwoSegmentTrack();
    track.ToggleSegmentStatus(1);
    std::vector<PointInfo> all = track.EvaluateAll(8);
    // The enabled segment gives 8 samples and the disabled one only two, marking its start and end
    // times, 1 and 2. Both stay at its first anchor, so nothing moves along a disabled segment.
    ASSERT_EQ(all.size(), 10u);
    for (int j = 0; j < 8; ++j) {
        EXPECT_TRUE(all[j].Enabled);
        EXPECT_EQ(all[j].Time, (1.f / 8.f) * j);
    }
    EXPECT_FALSE(all[8].Enabled);
    EXPECT_FALSE(all[9].Enabled);
    EXPECT_EQ(all[8].Time, 1.f);
    EXPECT_EQ(all[9].Time, 2.f);
    EXPECT_EQ(all[8].Position, track[3]);
    EXPECT_EQ(all[9].Position, track[3]);
    EXPECT_EQ(track.GetLUT().size(), 16u);  // the table is left at resolution 8
}

TEST(TrackSampling, EvaluateAllNeedsAFlagPerSegment) {
    // The constructor accepts one flag for two segments; the mismatch shows up in EvaluateAll,
    // which must throw before it fills the table.
    Track track(TwoSegmentTrack().Points(), false, {}, 0.f, {true});
    EXPECT_THROW((void)track.EvaluateAll(8), std::out_of_range);
    EXPECT_TRUE(track.GetLUT().empty());
}

TEST(TrackSampling, PointFromAnchorIndex) {
    Track track = TwoSegmentTrack();
    PointInfo info = track.GetPointFromAnchorIndex(1);
    // Time here is local to the segment that starts at the anchor, so it is 0 and not 1. The final
    // anchor starts no segment and is refused.
    EXPECT_EQ(info.Time, 0.f);
    EXPECT_EQ(info.Position, track[3]);
    // The derivative of a cubic Bezier at t = 0 is three times the step from its first point to
    // its first control.
    EXPECT_EQ(info.Velocity, 3.f * (track[4] - track[3]));
    EXPECT_THROW((void)track.GetPointFromAnchorIndex(2), std::out_of_range);  // the final anchor
}

}  // namespace
}  // namespace game
