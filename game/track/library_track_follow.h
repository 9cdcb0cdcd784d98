#pragma once

#include "engine/data/type_registry.h"
#include "game/track/follow_core.h"

namespace game::library {

// The track library's own follower: takes its track from the TrackInfo field once before its
// first frame and lands exactly on each new place. Registered as "LibraryTrackFollow"; in the
// game only PlayerController drives it.
class TrackFollow : public FollowCore {
  public:
    void Start() override;
    void Move(float distance);

  private:
    IMMUNE_REFLECT(TrackFollow);
};

}  // namespace game::library
