#pragma once
// What `immune-track FILE info` prints: length and per-segment facts.

#include "game/track/track.h"

#include <nlohmann/json.hpp>

#include <string>

namespace game {

struct SegmentFacts {
    int index = 0;
    bool enabled = true;
    engine::vec3 start{0.f}, end{0.f};
    float startDistance = 0.f;  // table distance at the segment's first anchor
    float length = 0.f;         // table distance covered inside the segment
    float maxCurvature = 0.f;   // largest |curvature| of the top view at the samples; NaN if none
};

struct TrackFacts {
    int points = 0;
    int segments = 0;
    bool autoSetControlPoints = false;
    int resolution = 0;
    float length = 0.f;        // at `resolution`, as the game computes it
    float storedLength = 0.f;  // as stored in the file
    std::vector<SegmentFacts> segmentList;
};

TrackFacts CollectTrackFacts(const Track& track, int resolution);
std::string FormatTrackFacts(const TrackFacts& facts, const std::string& where);
nlohmann::ordered_json TrackFactsJson(const TrackFacts& facts, const std::string& file,
                                      const std::string& pointer);

}  // namespace game
