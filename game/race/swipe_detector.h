#pragma once
// Raises onSwipe with up, down, left or right when a touch travels past a threshold, while the
// finger moves (unless told to wait for the release) and when it lifts.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/data/type_registry.h"
#include "engine/vars/signal.h"

namespace game {

class SwipeDetector : public engine::Component {
  public:
    engine::AssetRef<engine::Vec2Signal> onSwipe;
    bool detectSwipeAfterRelease = false;
    // Pixels along the longer axis.
    float SWIPE_THRESHOLD = 20.f;

    void Update() override;

  private:
    void Detect(engine::vec2 position);

    engine::vec2 fingerDownPosition{0.f};
};

}  // namespace game
