/*
 * Measures a track's length and per-segment facts and renders them as readable text or as JSON.
 * CollectTrackFacts does the measuring on its own copy of the track and fills a TrackFacts; the
 * two formatters only read that struct, so both outputs rest on the same values. A segment with no
 * usable curvature carries NaN from MaxCurvature to the formatters, which turn it into words or
 * null.
 */
#include "tools/track/track_report.h"

#include "game/track/bezier.h"
#include "game/track/json_float.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace game {

namespace {

// Samples both ends, so resolution 64 takes 65 samples at t = 0, 1/64, ... 1. resolution must be
// positive, as it is the divisor.
float MaxCurvature(const std::array<engine::vec3, 4>& p, int resolution) {
    // NaN stands for "no sample yet" and is returned if every sample was NaN, which keeps that
    // case apart from a real 0.
    float best = std::numeric_limits<float>::quiet_NaN();
    for (int j = 0; j <= resolution; ++j) {
        float t = static_cast<float>(j) / static_cast<float>(resolution);
        float k = std::fabs(Bezier::EvaluateCurvature(p[0], p[1], p[2], p[3], t));
        // k > NaN is false, so without the isnan(best) test the first valid sample would never be
        // taken.
        if (!std::isnan(k) && (std::isnan(best) || k > best)) best = k;
    }
    return best;
}

std::string Point(engine::vec3 p) {
    return fmt::format("({:g}, {:g}, {:g})", p.x, p.y, p.z);
}

nlohmann::ordered_json PointJson(engine::vec3 p) {
    return {JsonFloatValue(p.x), JsonFloatValue(p.y), JsonFloatValue(p.z)};
}

}  // namespace

TrackFacts CollectTrackFacts(const Track& stored, int resolution) {
    Track track = stored;
    // Runs on the copy and before the reads below: the table indices further down rely on this
    // resolution, while `stored` still has the length it came with.
    track.EvaluateParameters(resolution, true);
    TrackFacts facts;
    facts.points = track.PointCount();
    facts.segments = track.SegmentCount();
    facts.autoSetControlPoints = track.AutoSetControlPoints();
    facts.resolution = resolution;
    facts.length = track.StoredLength();
    facts.storedLength = stored.StoredLength();
    const auto& lut = track.GetLUT();
    for (int s = 0; s < track.SegmentCount(); ++s) {
        auto p = track.GetPointsInSegment(s);
        SegmentFacts seg;
        seg.index = s;
        seg.enabled = track.GetSegmentStatus(s);
        seg.start = p[0];
        seg.end = p[3];
        // The table has `resolution` steps per segment: at 64, segment 2 starts at entry 128 and
        // ends at entry 192, where segment 3 starts. The last segment has no successor, so it ends
        // at the track's whole length.
        seg.startDistance = lut[static_cast<std::size_t>(s * resolution)].Distance;
        float endDistance = s + 1 < track.SegmentCount()
                                ? lut[static_cast<std::size_t>((s + 1) * resolution)].Distance
                                : track.StoredLength();
        seg.length = endDistance - seg.startDistance;
        seg.maxCurvature = MaxCurvature(p, resolution);
        facts.segmentList.push_back(seg);
    }
    return facts;
}

std::string FormatTrackFacts(const TrackFacts& facts, const std::string& where) {
    std::string text = fmt::format(
        "{}\npoints {}, segments {}, automatic control points {}\n"
        "length {:g} at {} samples per segment (stored: {:g})\n",
        where, facts.points, facts.segments, facts.autoSetControlPoints ? "on" : "off",
        facts.length, facts.resolution, facts.storedLength);
    for (const SegmentFacts& s : facts.segmentList) {
        // Zero is singled out before the division, so 1/0 never occurs; a curvature of 0.05 prints
        // radius 20.
        std::string curvature =
            std::isnan(s.maxCurvature) ? std::string("none (vertical)")
            : s.maxCurvature == 0.f
                ? std::string("0 (straight)")
                : fmt::format("{:g} (radius {:g})", s.maxCurvature, 1.f / s.maxCurvature);
        text += fmt::format(
            "segment {}: {}, anchors {}-{}, {} -> {}, from {:g}, length {:g}, max curvature {}\n",
            s.index, s.enabled ? "enabled" : "disabled", s.index, s.index + 1, Point(s.start),
            Point(s.end), s.startDistance, s.length, curvature);
    }
    return text;
}

nlohmann::ordered_json TrackFactsJson(const TrackFacts& facts, const std::string& file,
                                      const std::string& pointer) {
    nlohmann::ordered_json segments = nlohmann::ordered_json::array();
    for (const SegmentFacts& s : facts.segmentList) {
        // A brace list whose elements are all pairs led by a string becomes a JSON object; other
        // lists, as in PointJson, become arrays. startAnchor and endAnchor are anchor numbers, not
        // point indices.
        segments.push_back(
            {{"index", s.index},
             {"enabled", s.enabled},
             {"startAnchor", s.index},
             {"endAnchor", s.index + 1},
             {"start", PointJson(s.start)},
             {"end", PointJson(s.end)},
             {"startDistance", JsonFloatValue(s.startDistance)},
             {"length", JsonFloatValue(s.length)},
             {"maxCurvature", std::isnan(s.maxCurvature)
                                  ? nlohmann::ordered_json(nullptr)
                                  : nlohmann::ordered_json(JsonFloatValue(s.maxCurvature))}});
    }
    return {{"file", file},
            {"pointer", pointer},
            {"points", facts.points},
            {"segments", facts.segments},
            {"autoSetControlPoints", facts.autoSetControlPoints},
            {"resolution", facts.resolution},
            {"length", JsonFloatValue(facts.length)},
            {"storedLength", JsonFloatValue(facts.storedLength)},
            {"segmentList", std::move(segments)}};
}

}  // namespace game
