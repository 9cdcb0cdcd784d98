#pragma once

#include "engine/data/type_registry.h"
#include "game/track/follow_core.h"

namespace game {

// The follower on the runners: binds to the level's track at every level load and eases toward
// each new place. Registered as "TrackFollow".
class TrackFollow : public FollowCore {
  public:
    // Stored with the scene; nothing reads it.
    bool allowHorizontal = false;
    // Per second, for position and rotation; 0 never moves the object (the distance still
    // advances).
    float lookSpeed = 0.f;
    using FollowCore::_dist;

    // Bound to the level-loaded signal: binds to the first active object tagged "Track".
    void OnLevelLoaded();
    void Move(float distance);

  private:
    IMMUNE_REFLECT(TrackFollow);
};

}  // namespace game
