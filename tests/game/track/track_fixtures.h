#pragma once
// Tracks shared by the track library tests.

#include "game/track/track.h"

#include <vector>

namespace game::testing {

inline Track TrackOf(std::vector<engine::vec3> points, std::vector<bool> flags = {}) {
    Track track(std::move(points), false, {}, 0.f, std::move(flags));
    track.RebuildSegmentStatus();
    return track;
}

// Two segments: the default straight piece, then one bending right to (2, 0, 4).
inline Track TwoSegmentTrack() {
    Track track(engine::vec3(0.f));
    track.AddSegment({2.f, 0.f, 4.f});
    return track;
}

// A winding track of `segments` segments (reproducible, no randomness).
inline Track WindingTrack(int segments) {
    Track track(engine::vec3(0.f));
    for (int s = 1; s < segments; ++s) {
        float x = (s % 4 == 1 ? 3.f : s % 4 == 3 ? -3.f : 0.f) + 0.37f * static_cast<float>(s % 3);
        track.AddSegment({x, 0.2f * static_cast<float>(s % 5), 2.f + 4.f * static_cast<float>(s)});
    }
    return track;
}

// Wide sweeping bends, gentle enough for a road 4 units wide.
inline Track GentleTrack(int segments) {
    Track track(engine::vec3(0.f));
    for (int s = 1; s < segments; ++s) {
        float x = s % 2 == 1 ? 5.f : -3.f;
        track.AddSegment({x, 0.3f * static_cast<float>(s % 3), 2.f + 14.f * static_cast<float>(s)});
    }
    track.AutoSetAllControlPoints();
    return track;
}

}  // namespace game::testing
