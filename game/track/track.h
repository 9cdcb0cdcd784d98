#pragma once
// A race track: an open chain of cubic Bezier segments.
//
// Points are A0, C0a, C0b, A1, C1a, C1b, ..., An: index i is an anchor when i % 3 == 0, and
// segment s runs through points 3s .. 3s+3. Track time T runs from 0 to SegmentCount(): its
// integer part is the segment, its fractional part the Bezier parameter in that segment.
//
// The arc-length table samples each segment at t = 0, 1/r, ..., (r-1)/r and stores the
// cumulative polyline distance; t = 1 is never sampled, so the last row has time n - 1/r and
// the piece from there to the final anchor counts nowhere. Editing does not refresh the table:
// run EvaluateParameters again after an edit.
//
// Every index is bounds-checked (std::out_of_range). The editing operations check their
// arguments before they change anything, so a failed call leaves the track as it was.

#include "engine/core/math.h"
#include "game/track/lut_element.h"
#include "game/track/point_info.h"

#include <array>
#include <vector>

namespace game {

class Track {
  public:
    // One straight segment of length 2 from centre along +z.
    explicit Track(engine::vec3 centre);
    // A track as stored with a level, kept exactly as given (see ReadTrack for the checks).
    Track(std::vector<engine::vec3> points, bool autoSetControlPoints, std::vector<LUTElement> lut,
          float length, std::vector<bool> segmentStatus);

    const engine::vec3& operator[](int i) const;
    int PointCount() const { return static_cast<int>(_points.size()); }
    // (PointCount - 4) / 3 + 1, truncating: 1 point gives 0, 2..6 give 1, 7..9 give 2.
    int SegmentCount() const { return (PointCount() - 4) / 3 + 1; }

    bool AutoSetControlPoints() const { return _autoSetControlPoints; }
    // Turning it on recomputes every control point; turning it off changes no point.
    void SetAutoSetControlPoints(bool value);

    std::array<engine::vec3, 4> GetPointsInSegment(int i) const;

    // Appends a segment ending at anchor, its first control mirroring the previous one.
    void AddSegment(engine::vec3 anchor);
    // Splits segment `index` at a new anchor pos; the new first half gets an enabled flag.
    void SplitSegment(engine::vec3 pos, int index);
    // Removes an anchor (a point index) with its controls; a one-segment track is left alone.
    void DeleteSegment(int anchorIndex);
    // Moving an anchor carries its controls along; moving a control swings the opposite control
    // of the same anchor onto the same line, keeping its length.
    void MovePoint(int i, engine::vec3 pos);

    void ToggleSegmentStatus(int segmentIndex);
    // Restores one flag per segment, all enabled, when the count is wrong.
    void RebuildSegmentStatus();
    // The flag list always exists here (a stored track without one is repaired when read), so
    // this is a bounds-checked read.
    bool GetSegmentStatus(int i) const;

    // Automatic control points, used by SplitSegment, the AutoSetControlPoints setter and the
    // authoring tool: each anchor's controls lie on the common tangent, half way to the
    // neighbouring anchors.
    void AutoSetAllControlPoints();
    void AutoSetAnchorControlPoints(int anchorIndex);
    void AutoSetEndsControls();
    void AutoSetAffectedControlPoints(int index);

    // --- Sampling and queries ---

    // Local parameter of sample j at `resolution` samples per segment, as the table uses it.
    static float SampleParameter(int j, int resolution) {
        return (1.f / static_cast<float>(resolution)) * static_cast<float>(j);
    }

    // Recomputes the length, and the table when calculateLUT is true, at `resolution` samples
    // per segment.
    void EvaluateParameters(int resolution, bool calculateLUT);
    // The cached length; computed at resolution 32 when the cache is exactly 0.
    float Length();

    // Distance -> track time through the table, clamped to the table's range (see
    // lut_search.h). Binary search; same result as GetTimeFromDistanceLinear.
    float GetTimeFromDistance(float dx) const;
    float GetTimeFromDistanceLinear(float dx) const;
    // Track time -> distance through the table. A time before the first row gives its
    // distance (0); a time after the last row (up to SegmentCount()) gives the last row's
    // distance, which is the track length: the closest place the table can name.
    float GetDistanceFromTime(float tx) const;

    // Position at track time t; needs 0 <= t < SegmentCount() (std::out_of_range otherwise,
    // NaN included).
    engine::vec3 EvaluateTime(float t) const;
    // The nearest of the sampled points (table times at the same resolution); ties keep the
    // earlier sample. 0 and the zero vector when nothing is sampled.
    float EvaluateNearestTimeOnCurve(engine::vec3 pos, int resolution) const;
    engine::vec3 EvaluateNearestPointOnCurve(engine::vec3 pos, int resolution) const;

    // Points `spacing` apart along the curve, starting with point 0; each segment is stepped
    // in about 10 * resolution steps per unit of its estimated length. Needs spacing > 0 and
    // resolution > 0 (std::invalid_argument otherwise); segments of zero size are skipped.
    std::vector<engine::vec3> EvaluatePoints(float spacing, float resolution) const;
    // Rebuilds the table at `resolution`, then samples: per enabled segment `resolution`
    // records at the table's times, per disabled segment two disabled records with times s and
    // s + 1, both at the segment's first anchor.
    std::vector<PointInfo> EvaluateAll(int resolution);
    // The curve's values at the start anchor of segment i, Time 0. The final anchor starts no
    // segment and throws std::out_of_range like any index past the segments.
    PointInfo GetPointFromAnchorIndex(int i) const;

    // Stored fields, read-only.
    const std::vector<engine::vec3>& Points() const { return _points; }
    const std::vector<LUTElement>& GetLUT() const { return LUT; }
    float StoredLength() const { return _length; }
    const std::vector<bool>& SegmentStatus() const { return _segmentStatus; }

  private:
    engine::vec3& PointAt(int i);
    void SetLUT(std::vector<LUTElement> lut);

    std::vector<engine::vec3> _points;
    bool _autoSetControlPoints = false;
    std::vector<LUTElement> LUT;
    float _length = 0.f;
    std::vector<bool> _segmentStatus;
    // Cached DistancesAscending(LUT): the binary search is exact only on such tables.
    bool _lutAscending = true;
};

}  // namespace game
