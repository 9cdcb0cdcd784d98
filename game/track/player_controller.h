#pragma once

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/data/type_registry.h"
#include "game/track/library_track_follow.h"

namespace game {

// The track library's sample driver: moves the library follower on its object at a steady speed.
class PlayerController : public engine::Component {
  public:
    float Speed = 3.f;

    void Start() override;
    void Update() override;

  private:
    engine::Ref<library::TrackFollow> _follow;

    IMMUNE_REFLECT(PlayerController);
};

}  // namespace game
