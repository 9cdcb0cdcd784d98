/*
 * Construction and editing of the segment chain, kept in two flat lists, points and segment flags,
 * which adding, splitting and deleting change together. Indices are checked first because the
 * later steps address the points directly. Control points are either placed by the caller or
 * derived from the neighbouring anchors by the AutoSet methods, which all build on
 * AutoSetAnchorControlPoints except for the two end controls.
 */
#include "game/track/track.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace game {

using engine::vec3;

namespace {

std::size_t Index(int i) {
    return static_cast<std::size_t>(i);
}  // negative -> huge -> at() throws

}  // namespace

Track::Track(vec3 centre)
    : _points{centre, centre + vec3(0.f, 0.f, 0.5f), centre + vec3(0.f, 0.f, 1.5f),
              centre + vec3(0.f, 0.f, 2.f)},
      _segmentStatus{true} {}

Track::Track(std::vector<vec3> points, bool autoSetControlPoints, std::vector<LUTElement> lut,
             float length, std::vector<bool> segmentStatus)
    : _points(std::move(points)),
      _autoSetControlPoints(autoSetControlPoints),
      _length(length),
      _segmentStatus(std::move(segmentStatus)) {
    SetLUT(std::move(lut));
}

const vec3& Track::operator[](int i) const {
    return _points.at(Index(i));
}

vec3& Track::PointAt(int i) {
    return _points.at(Index(i));
}

void Track::SetAutoSetControlPoints(bool value) {
    if (value == _autoSetControlPoints) return;
    if (value && PointCount() < 3) {
        throw std::out_of_range("automatic control points need at least 3 points");
    }
    _autoSetControlPoints = value;
    if (value) AutoSetAllControlPoints();
}

std::array<vec3, 4> Track::GetPointsInSegment(int i) const {
    if (i < 0 || i >= SegmentCount()) {
        throw std::out_of_range("segment " + std::to_string(i) + " of a track with " +
                                std::to_string(SegmentCount()) + " segments");
    }
    return {(*this)[3 * i], (*this)[3 * i + 1], (*this)[3 * i + 2], (*this)[3 * i + 3]};
}

void Track::AddSegment(vec3 anchor) {
    if (PointCount() < 2) throw std::out_of_range("adding a segment needs at least 2 points");
    vec3 last = _points.back();
    vec3 beforeLast = _points[_points.size() - 2];
    // Mirrors the last control through the last anchor so that the tangent runs on: with the
    // control at z = 1.5 and the anchor at z = 2, c1 is at 2.5. For a new anchor at z = 4, c2 is
    // then at 3.25.
    vec3 c1 = 2.f * last - beforeLast;
    vec3 c2 = (c1 + anchor) * 0.5f;
    _points.insert(_points.end(), {c1, c2, anchor});
    _segmentStatus.push_back(true);
}

void Track::SplitSegment(vec3 pos, int index) {
    if (index < 0 || index >= SegmentCount() || Index(3 * index + 2) > _points.size() ||
        Index(index) > _segmentStatus.size()) {
        throw std::out_of_range("cannot split segment " + std::to_string(index));
    }
    // The new points go between the segment's two controls, which puts pos at 3 * index + 3, an
    // anchor index. The zero vectors are placeholders for its controls and are overwritten by
    // either call below.
    _points.insert(_points.begin() + (3 * index + 2), {vec3(0.f), pos, vec3(0.f)});
    _segmentStatus.insert(_segmentStatus.begin() + index, true);
    // In automatic mode the anchors on both sides are redone too; otherwise only the new anchor
    // gets controls and the others stay as placed.
    if (_autoSetControlPoints) {
        AutoSetAffectedControlPoints(3 * index + 3);
    } else {
        AutoSetAnchorControlPoints(3 * index + 3);
    }
}

void Track::DeleteSegment(int anchorIndex) {
    if (SegmentCount() == 1) return;
    int last = PointCount() - 1;
    if (anchorIndex < 0 || anchorIndex > last || anchorIndex % 3 != 0) {
        throw std::out_of_range("point " + std::to_string(anchorIndex) + " is not an anchor");
    }
    // Three points go: an inner anchor with the control on each side, or an end anchor with the
    // two controls next to it. Of 7 points, anchor 0 takes 0..2, anchor 3 takes 2..4 and anchor 6
    // takes 4..6.
    int first = anchorIndex == 0 ? 0 : anchorIndex == last ? anchorIndex - 2 : anchorIndex - 1;
    int flag = (anchorIndex - 4) / 3 + 1;
    if (first + 3 > PointCount() || Index(flag) >= _segmentStatus.size()) {
        throw std::out_of_range("anchor " + std::to_string(anchorIndex) + " cannot be removed");
    }
    _points.erase(_points.begin() + first, _points.begin() + first + 3);
    _segmentStatus.erase(_segmentStatus.begin() + flag);
}

void Track::MovePoint(int i, vec3 pos) {
    vec3& point = PointAt(i);
    // Taken before the assignment below, because point refers to the stored value.
    vec3 delta = pos - point;
    point = pos;
    int count = PointCount();
    if (i % 3 == 0) {
        if (i + 1 < count) _points[Index(i + 1)] += delta;
        if (i - 1 >= 0) _points[Index(i - 1)] += delta;
        return;
    }
    // Points 2 and 4 both belong to anchor 3: moving 2 swings 4, and moving 4 swings 2.
    bool anchorFollows = (i + 1) % 3 == 0;
    int anchor = anchorFollows ? i + 1 : i - 1;
    int mirror = anchorFollows ? i + 2 : i - 2;
    // The outermost controls have no partner. Passing this check also puts the anchor in range, as
    // it lies between the two controls.
    if (mirror < 0 || mirror >= count) return;
    vec3 a = _points[Index(anchor)];
    vec3 dir = engine::Normalize(a - pos);
    // A control dropped onto its anchor gives no direction: the mirror keeps its place rather
    // than collapsing onto the anchor and losing its length.
    if (dir == vec3(0.f)) return;
    float dist = glm::length(a - _points[Index(mirror)]);
    _points[Index(mirror)] = a + dir * dist;
}

void Track::ToggleSegmentStatus(int segmentIndex) {
    _segmentStatus.at(Index(segmentIndex)).flip();
}

void Track::RebuildSegmentStatus() {
    // With a matching count the flags stay, so disabled segments survive; otherwise all old flags
    // are discarded.
    if (_segmentStatus.size() == Index(SegmentCount())) return;
    _segmentStatus.assign(Index(SegmentCount()), true);
}

bool Track::GetSegmentStatus(int i) const {
    return _segmentStatus.at(Index(i));
}

void Track::AutoSetAllControlPoints() {
    if (PointCount() < 3)
        throw std::out_of_range("automatic control points need at least 3 points");
    for (int anchor = 0; anchor < PointCount(); anchor += 3) AutoSetAnchorControlPoints(anchor);
    // Has to come after the loop: the end controls are set to midpoints that use the inner
    // controls placed there.
    AutoSetEndsControls();
}

void Track::AutoSetAnchorControlPoints(int anchorIndex) {
    vec3 a = (*this)[anchorIndex];
    vec3 dir(0.f);
    float dist[2] = {0.f, 0.f};
    if (anchorIndex - 3 >= 0) {
        vec3 off = _points[Index(anchorIndex - 3)] - a;
        dir += engine::Normalize(off);
        dist[0] = glm::length(off);
    }
    if (anchorIndex + 3 < PointCount()) {
        vec3 off = _points[Index(anchorIndex + 3)] - a;
        dir -= engine::Normalize(off);
        // Negative because dir points back towards the previous anchor, so the second control
        // lands ahead. For anchors at z = 0, 2, 6 the middle one gets dir -1 and distances 2 and
        // -4, which puts its controls at z = 1 and z = 4.
        dist[1] = -glm::length(off);
    }
    dir = engine::Normalize(dir);
    for (int k = 0; k < 2; ++k) {
        // k = 0 is the control before the anchor, k = 1 the one after; an end anchor lacks one of
        // them.
        int control = anchorIndex - 1 + 2 * k;
        if (control >= 0 && control < PointCount()) {
            _points[Index(control)] = a + dir * dist[k] * 0.5f;
        }
    }
}

void Track::AutoSetEndsControls() {
    if (PointCount() < 3) throw std::out_of_range("end controls need at least 3 points");
    std::size_t n = _points.size();
    _points[1] = (_points[0] + _points[2]) * 0.5f;
    _points[n - 2] = (_points[n - 1] + _points[n - 3]) * 0.5f;
}

void Track::AutoSetAffectedControlPoints(int index) {
    // 64-bit, so that adding 3 to an index near the int limit cannot overflow.
    const std::int64_t end = std::int64_t{index} + 3;
    for (std::int64_t anchor = std::int64_t{index} - 3; anchor < end; anchor += 3) {
        if (anchor >= 0 && anchor < PointCount()) {
            AutoSetAnchorControlPoints(static_cast<int>(anchor));
        }
    }
}

}  // namespace game
