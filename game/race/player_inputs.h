#pragma once
// Publishes the pointer as screen pixels and as a position across the track, with signals on the
// frames a press begins and ends.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/data/type_registry.h"
#include "engine/vars/const_value.h"
#include "engine/vars/shared_value.h"
#include "engine/vars/signal.h"

namespace game {

class PlayerInputs : public engine::Component {
  public:
    engine::AssetRef<engine::Signal> touchStarted;
    engine::AssetRef<engine::Signal> touchFinished;
    engine::AssetRef<engine::ConstFloat> sensitivity;
    engine::AssetRef<engine::ConstFloat> trackWidth;
    engine::AssetRef<engine::SharedVec2> touchPosUI;
    engine::AssetRef<engine::SharedVec2> touchPosWorld;

    void Awake() override;
    void Update() override;

    // x across the track (the left screen edge at -trackWidth/2), y the pixel row unchanged.
    engine::vec2 Map(engine::vec2 pointer) const;

  private:
    // Taken again whenever the screen changes size (a resize, a rotation).
    void FollowScreen();

    float width = 0.f;
    float height = 0.f;
    uint64_t screenVersion_ = 0;

    IMMUNE_REFLECT(PlayerInputs);
};

}  // namespace game
