/*
 * Carries an object along a track by distance travelled. Bind picks the starting distance and
 * records the track and its length; Follow then advances the distance, converts it to a track time
 * and that to a position. Follow therefore needs a Bind that succeeded, and the length it limits
 * by is the one read at binding.
 */
#include "game/track/follow_core.h"

#include "engine/core/errors.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace game {

using engine::vec3;

void FollowCore::Unbind() {
    _dist = 0.f;
    _track.Reset();
}

void FollowCore::Bind(game::TrackInfo& holder) {
    Unbind();
    game::Track& track = holder.Track;
    track.EvaluateParameters(kResolution, true);
    float dist = 0.f;
    if (SnapToCurve) {
        float t = track.EvaluateNearestTimeOnCurve(transform().Position(), kResolution);
        dist = track.GetDistanceFromTime(t);
        transform().SetPosition(track.EvaluateTime(t));
    }
    _dist = dist;
    _maxDist = track.Length();
    // Set last: if a step above throws, Follow still finds no track instead of a half-finished
    // binding.
    _track = &holder;
}

float FollowCore::Limited(float dist) const {
    switch (Behaviour) {
        case FollowBehaviour::Warp:
            // A zero-length track would wrap to NaN and lose the distance for good.
            if (!(_maxDist > 0.f)) return 0.f;
            // With a length of 100, -30 becomes 70 and 250 becomes 50, while -250 goes to -150,
            // then -50, and ends at 50.
            if (dist < 0.f) dist += _maxDist;
            dist = engine::FMod(dist, _maxDist);
            // Still negative only after more than a whole lap backward in one call.
            return dist < 0.f ? dist + _maxDist : dist;
        case FollowBehaviour::Clamp:
            return std::max(std::min(dist, _maxDist), 0.f);
    }
    return dist;
}

void FollowCore::Follow(float distance, float ease) {
    // Checked before _dist is touched, since a NaN added to it would stay in every later sum.
    if (!std::isfinite(distance)) {
        throw std::invalid_argument("Move by a non-finite distance " + std::to_string(distance));
    }
    if (!_track) {
        throw engine::MissingReferenceError(
            "no track to follow: not bound yet, or its level is gone");
    }
    const game::Track& track = _track->Track;
    vec3 offset = TrackInfo->object().transform.Position();

    engine::Transform& tr = transform();
    vec3 old = tr.Position();
    // The distance advances in full whatever the ease, so only the object lags: with ease 0.25 and
    // a target 4 units away it moves 1.
    _dist = Limited(_dist + distance);
    vec3 target = track.EvaluateTime(track.GetTimeFromDistance(_dist)) + offset;
    vec3 position = ease >= 1.f ? target : old + (target - old) * ease;
    tr.SetPosition(position);

    if (LookForward) {
        vec3 dir = position - old;
        if (engine::Normalize(dir) == vec3(0.f)) return;
        engine::quat look = engine::LookRotation(dir, engine::kUp);
        tr.SetRotation(ease >= 1.f ? look : engine::Nlerp(tr.Rotation(), look, ease));
    }
    // Multiplied on the right, so the extra turn is about the object's own axes.
    tr.SetRotation(tr.Rotation() * ExtraRotation());
}

engine::quat FollowCore::ExtraRotation() {
    // Rotation rarely changes: its quaternion is worked out once per value, not three sines a
    // move.
    if (!_extraKnown || _extraDegrees != Rotation) {
        _extra = engine::EulerDegrees(Rotation);
        _extraDegrees = Rotation;
        _extraKnown = true;
    }
    return _extra;
}

}  // namespace game
