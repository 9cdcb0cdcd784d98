#pragma once
// The scripted intro move: while canMove is set the object goes from point to point of pathList,
// from the last toward the first, reaching each in one frame at 100 frames per second or less
// and taking a frame more to register it. The point at index 0 is never approached when there are
// two or more. The index is set once, so a second intro goes on from where the first stopped.

#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/data/type_registry.h"
#include "engine/vars/list_asset.h"
#include "engine/vars/signal.h"

namespace game {

class CameraIntroAnimationController : public engine::Component {
  public:
    bool canMove = false;
    // World positions.
    engine::AssetRef<engine::Vec3List> pathList;
    // Raised when the intro ends by its animation's event.
    engine::AssetRef<engine::Signal> onIntroAnimationOver;

    void Start() override;
    void Update() override;

    void StartIntroAnimation();
    int CurrentPointIndex() const { return _currentPointIndex; }

  private:
    // Called by name from an event at the end of the intro animation.
    void EndIntroAnimation();

    int _currentPointIndex = 0;

    IMMUNE_REFLECT(CameraIntroAnimationController);
};

}  // namespace game
