#pragma once
// What both track followers share: the fields of the same meaning, binding to a TrackInfo and the
// Move core. The two copies differ only in how they find the track and in how far each move goes
// toward its target (see Follow).

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/core/math.h"
#include "game/track/follow_behaviour.h"
#include "game/track/track_info.h"

namespace game {

class FollowCore : public engine::Component {
  public:
    // Samples per segment of the arc-length table rebuilt at binding, and of the snap search.
    static constexpr int kResolution = 64;

    engine::Ref<game::TrackInfo> TrackInfo;
    FollowBehaviour Behaviour = FollowBehaviour::Clamp;
    bool LookForward = false;
    // Start from the nearest sampled track point to where the object stands when binding.
    bool SnapToCurve = false;
    // Euler degrees applied in the local frame after every move.
    engine::vec3 Rotation{0.f};

  protected:
    // Back to distance 0 without a track.
    void Unbind();
    // Rebuilds holder's table and restarts at distance 0, or at the snapped point. The snap
    // searches and places in the track's own coordinates, without the holder object's offset.
    // Until it succeeds the follower is unbound.
    void Bind(game::TrackInfo& holder);

    // Advances by a signed distance and moves toward the track point there (plus the holder
    // object's position), covering the fraction `ease` of the way; ease >= 1 lands exactly.
    // Throws engine::MissingReferenceError when unbound, std::invalid_argument for a non-finite
    // distance; either way nothing changes.
    //
    // With LookForward on, the object turns toward its motion by the same fraction. When it did
    // not move (a stop, the clamped end, ease 0) it keeps its rotation as it is, without the
    // extra Rotation either: a standing runner keeps facing its last direction instead of
    // snapping to the world's forward or spinning.
    void Follow(float distance, float ease);

    float _dist = 0.f;

  private:
    float Limited(float dist) const;
    engine::quat ExtraRotation();

    // The holder of the track in use; reads empty when its level is destroyed.
    engine::Ref<game::TrackInfo> _track;
    float _maxDist = 0.f;
    // EulerDegrees(Rotation), for the Rotation it was worked out for.
    engine::vec3 _extraDegrees{0.f};
    engine::quat _extra = engine::kIdentity;
    bool _extraKnown = false;
};

}  // namespace game
