// Track: arc length, the distance <-> time table and the sampling queries.
#include "game/track/bezier.h"
#include "game/track/lut_search.h"
#include "game/track/track.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace game {

using engine::vec3;

namespace {

// Past this many steps per segment a float parameter no longer advances reliably.
constexpr float kMaxPointSteps = 1 << 22;

vec3 Sample(const std::array<vec3, 4>& p, float t) {
    return Bezier::EvaluateSpace(p[0], p[1], p[2], p[3], t);
}

struct NearestSample {
    float time = 0.f;
    vec3 position{0.f};
};

// Tries the given number of samples on each segment and keeps the closest, so the answer is only
// as fine as the sample spacing. The strict comparison keeps the earliest of equally near samples.
// If nothing is sampled, the result is time 0 at the origin.
NearestSample FindNearestSample(const Track& track, vec3 pos, int resolution) {
    NearestSample nearest;
    float best = std::numeric_limits<float>::max();
    for (int s = 0; s < track.SegmentCount(); ++s) {
        auto p = track.GetPointsInSegment(s);
        for (int j = 0; j < resolution; ++j) {
            float t = Track::SampleParameter(j, resolution);
            vec3 q = Sample(p, t);
            float d = glm::length(pos - q);
            if (d < best) {
                best = d;
                // Track time is the segment index plus the parameter inside it: 0.5 on segment 2
                // is 2.5.
                nearest = {t + static_cast<float>(s), q};
            }
        }
    }
    return nearest;
}

}  // namespace

void Track::SetLUT(std::vector<LUTElement> lut) {
    LUT = std::move(lut);
    // GetTimeFromDistance chooses its search by this flag, so it must be worked out again whenever
    // the table changes.
    _lutAscending = DistancesAscending(LUT);
}

// Adds up the straight distances between neighbouring samples, which comes out slightly short of
// the true curve. The sum runs on across segments: steps of 2, 3 and 1 give table distances 2, 5
// and 6. Without calculateLUT only the length changes and the table stays.
void Track::EvaluateParameters(int resolution, bool calculateLUT) {
    if (calculateLUT) LUT.clear();
    _length = 0.f;
    for (int s = 0; s < SegmentCount(); ++s) {
        auto p = GetPointsInSegment(s);
        vec3 prev = p[0];
        for (int j = 0; j < resolution; ++j) {
            float t = SampleParameter(j, resolution);
            vec3 q = Sample(p, t);
            _length += glm::length(q - prev);
            if (calculateLUT) LUT.emplace_back(t + static_cast<float>(s), _length);
            prev = q;
        }
    }
    if (calculateLUT) _lutAscending = DistancesAscending(LUT);
}

// A length of 0 means not measured yet, so the first call also replaces the table, at 32 samples
// per segment. A track whose real length is 0 is measured again on each call.
float Track::Length() {
    if (_length != 0.f) return _length;
    EvaluateParameters(32, true);
    return _length;
}

float Track::GetTimeFromDistance(float dx) const {
    return _lutAscending ? TimeFromDistanceAscending(LUT, dx) : TimeFromDistanceLinear(LUT, dx);
}

float Track::GetTimeFromDistanceLinear(float dx) const {
    return TimeFromDistanceLinear(LUT, dx);
}

float Track::GetDistanceFromTime(float tx) const {
    return DistanceFromTimeLinear(LUT, tx);
}

vec3 Track::EvaluateTime(float t) const {
    float segment = std::floor(t);
    // The negated test also catches NaN, which fails both comparisons. The end is excluded: with
    // two segments, 1.75 samples segment 1 at 0.75, while 2.0 throws.
    if (!(segment >= 0.f && segment < static_cast<float>(SegmentCount()))) {
        throw std::out_of_range("track time " + std::to_string(t) + " outside 0.." +
                                std::to_string(SegmentCount()));
    }
    return Sample(GetPointsInSegment(static_cast<int>(segment)), engine::FMod(t, 1.f));
}

float Track::EvaluateNearestTimeOnCurve(vec3 pos, int resolution) const {
    return FindNearestSample(*this, pos, resolution).time;
}

vec3 Track::EvaluateNearestPointOnCurve(vec3 pos, int resolution) const {
    return FindNearestSample(*this, pos, resolution).position;
}

// Walks the curve in small steps and places a point whenever the distance gathered reaches the
// spacing. That distance carries over from one segment to the next, so the spacing does not start
// afresh at an anchor. The first anchor is always in the result; the last is not added specially.
std::vector<vec3> Track::EvaluatePoints(float spacing, float resolution) const {
    if (!(spacing > 0.f)) throw std::invalid_argument("point spacing must be above 0");
    if (!(resolution > 0.f) || !std::isfinite(resolution)) {
        throw std::invalid_argument("point resolution must be a finite number above 0");
    }
    std::vector<vec3> out{(*this)[0]};
    vec3 prev = out.front();
    float since = 0.f;
    for (int s = 0; s < SegmentCount(); ++s) {
        auto p = GetPointsInSegment(s);
        // Half the control polygon plus the straight chord estimates the segment's length. A
        // polygon of 12 and a chord of 8 give 14, which at resolution 1 makes 140 steps.
        float estimate =
            (glm::length(p[0] - p[1]) + glm::length(p[1] - p[2]) + glm::length(p[2] - p[3])) *
                0.5f +
            glm::length(p[0] - p[3]);
        float divisions = std::ceil(estimate * resolution * 10.f);
        if (!(divisions > 0.f)) continue;  // all four points coincide: nothing to walk
        if (divisions > kMaxPointSteps) {
            throw std::invalid_argument("segment " + std::to_string(s) +
                                        " needs too many steps at this resolution");
        }
        float step = 1.f / divisions;
        float t = 0.f;
        do {
            t += step;
            vec3 q = Sample(p, t);
            since += glm::length(prev - q);
            // One step can place several points. With spacing 1 and 2.5 gathered, points go 1.5
            // and 0.5 before q, and 0.5 is carried on.
            while (since >= spacing) {
                float over = since - spacing;
                // If the spacing is too small to change the float, the loop would never end.
                if (!(over < since)) throw std::invalid_argument("point spacing too small");
                vec3 placed = q + engine::Normalize(prev - q) * over;
                out.push_back(placed);
                since = over;
                prev = placed;
            }
            prev = q;
        } while (t <= 1.f);
    }
    return out;
}

std::vector<PointInfo> Track::EvaluateAll(int resolution) {
    // Checked before the table and length are rebuilt, so a throw leaves both as they were.
    // Surplus flags are accepted.
    if (_segmentStatus.size() < static_cast<std::size_t>(SegmentCount())) {
        throw std::out_of_range("segment flags missing: run RebuildSegmentStatus");
    }
    EvaluateParameters(resolution, true);
    std::vector<PointInfo> out;
    for (int s = 0; s < SegmentCount(); ++s) {
        auto p = GetPointsInSegment(s);
        float start = static_cast<float>(s);
        // An enabled segment gives one entry per sample, a disabled one only its two ends. Three
        // segments at resolution 32 with the middle one off give 32 + 2 + 32 = 66 entries.
        if (GetSegmentStatus(s)) {
            for (int j = 0; j < resolution; ++j) {
                out.emplace_back(p[0], p[1], p[2], p[3], SampleParameter(j, resolution) + start,
                                 true);
            }
        } else {
            out.emplace_back(p[0], p[1], p[2], p[3], start, false);
            out.emplace_back(p[0], p[1], p[2], p[3], static_cast<float>(s + 1), false);
        }
    }
    return out;
}

// Takes anchor i as the start of segment i. The time passed is the 0 inside that segment, not the
// track time i.
PointInfo Track::GetPointFromAnchorIndex(int i) const {
    auto p = GetPointsInSegment(i);
    return PointInfo(p[0], p[1], p[2], p[3], 0.f, true);
}

}  // namespace game
