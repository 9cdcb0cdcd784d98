#pragma once
// Tracks and a small world with a track holder and a runner, for the follower tests.

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/track/track.h"
#include "game/track/track_info.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <vector>

namespace follow_test {

using engine::vec3;

// One straight segment with evenly spaced controls: the point at parameter t is from + t·(to −
// from), so travelled distance maps linearly onto the line.
inline game::Track StraightTrack(vec3 from, vec3 to) {
    vec3 step = (to - from) / 3.f;
    return game::Track({from, from + step, from + 2.f * step, to}, false, {}, 0.f, {true});
}

// A straight track along +z whose table length (63 of its 64 samples) is `length`.
inline game::Track StraightTrackOfLength(float length) {
    return StraightTrack(vec3(0.f), vec3(0.f, 0.f, length * 64.f / 63.f));
}

// Three curved segments in the x-z plane, far from crossing themselves.
inline game::Track CurvedTrack() {
    std::vector<vec3> points = {
        {0, 0, 0},  {0, 0, 4},  {6, 0, 10},  {10, 0, 10},  {14, 0, 10},
        {20, 0, 4}, {20, 0, 0}, {20, 0, -4}, {26, 0, -10}, {30, 0, -10},
    };
    return game::Track(std::move(points), false, {}, 0.f, {true, true, true});
}

inline void ExpectNear(vec3 actual, vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A track holder tagged "Track" and a runner, built in code.
struct FollowWorld {
    explicit FollowWorld(game::Track track, vec3 trackPosition = vec3(0.f))
        : trackObject(t.world.CreateObject("Track")),
          info(trackObject.AddComponent<game::TrackInfo>()),
          runner(t.world.CreateObject("Runner")) {
        trackObject.tag = "Track";
        trackObject.transform.SetPosition(trackPosition);
        info.Track = std::move(track);
        t.world.time.deltaTime = 1.f / 60.f;
    }

    // The point at travelled distance d of the bound track, in the track's own coordinates.
    vec3 TrackPoint(float d) const {
        return info.Track.EvaluateTime(info.Track.GetTimeFromDistance(d));
    }

    testing_support::TestWorld t;
    engine::Object& trackObject;
    game::TrackInfo& info;
    engine::Object& runner;
};

}  // namespace follow_test
